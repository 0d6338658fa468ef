#include "vcommmsginterface.h"

#include "request.h"
#include "requesthandler.h"
#include "vcommparameters.h"
#include "vconnectiondata.h"
#include "vdebug.h"
#include "vprotocolmessage.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaType>
#include <QSet>

#include <chrono>

namespace vorlyn {

namespace {
// The completion signals, as bits.
const int MsgInterfaceSuccess = 1;
const int MsgInterfaceFailure = 2;
} // namespace

/*
 * Completions on their way to a receiver that is watched (see watchReceivers). An entry is made
 * just before the completion signal is emitted and goes when the receiver has had it (the note
 * connected after its slot ran), when the request is freed, or when the receiver is destroyed
 * first; in that last case the queued call died with the receiver and the request is freed here.
 * While the message thread is still emitting, a dying receiver only marks the entry, and the
 * emitting thread frees the request when it is done.
 */
struct VCommMsgInterface::Deliveries
{
    struct Entry
    {
        quint64 serial = 0;
        int completion = 0;
        bool emitting = false;
        bool orphaned = false;
    };

    std::mutex mutex;
    // Null once the message thread object is being destroyed.
    VCommMsgInterface *owner = nullptr;
    QHash<const Request *, Entry> pending;

    // Every request whose completion signal the message thread is emitting right now. Qt still
    // reads the sender while it posts the queued calls, so a receiver in another thread that
    // frees the request meanwhile leaves its deletion to the emitting thread. Taken after
    // mutex when both are held, never the other way round.
    std::mutex emitMutex;
    QSet<const Request *> emitting;
    QSet<const Request *> deleteAfterEmit;
};

void registerCommMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<vorlyn::Request *>("Request*");
        qRegisterMetaType<vorlyn::Request *>("vorlyn::Request*");
        qRegisterMetaType<vorlyn::VProtocolMessage *>("VProtocolMessage*");
        qRegisterMetaType<vorlyn::VProtocolMessage *>("vorlyn::VProtocolMessage*");
        return true;
    }();
    Q_UNUSED(registered)
}

VCommMsgInterface::VCommMsgInterface(VConnectionData *connectionData, QObject *parent)
    : QThread(parent)
    , m_connectionData(connectionData)
    , m_deliveries(std::make_shared<Deliveries>())
{
    m_deliveries->owner = this;
    registerCommMetaTypes();
    if (m_connectionData)
        m_connectionData->setMessageThread(this);
    VDEBUG("vcomm") << "VCommMsgInterface >> Created!";
}

VCommMsgInterface::~VCommMsgInterface()
{
    VDEBUG("vcomm") << "VCommMsgInterface >> Deleting!";
    VDEBUG("vcomm") << "VCommMsgInterface >> Removing all command handler!";
    QList<RequestHandler *> handlers;
    {
        QMutexLocker locker(&m_tableMutex);
        handlers.swap(m_handlers);
    }
    for (RequestHandler *handler : std::as_const(handlers)) {
        disconnect(handler, &QObject::destroyed, this, nullptr);
        delete handler;
    }
    VDEBUG("vcomm") << "VCommMsgInterface >> Removing all waiting requests!";
    // Completions that the message thread queued to the default slots would die with this
    // object and leave their requests behind: deliver them, so that the slots free them.
    if (thread() == QThread::currentThread())
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    dropAllRequests();
    {
        std::lock_guard<std::mutex> locker(m_deliveries->mutex);
        m_deliveries->owner = nullptr;
        m_deliveries->pending.clear();
    }
    if (m_connectionData) {
        m_connectionData->setMessageThread(nullptr);
        m_connectionData->incoming.setWakeUp(nullptr);
        m_connectionData->failedToSend.setWakeUp(nullptr);
    }
    // Pushes released after the thread ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    VDEBUG("vcomm") << "VCommMsgInterface >> Deleted!";
}

Request *VCommMsgInterface::sendRequest(VProtocolMessage *message, void *userData,
    QObject *successReceiver, const char *successSlot, QObject *failureReceiver,
    const char *failureSlot, QObject *holdReceiver, const char *holdSlot, Qt::ConnectionType type)
{
    if (!isRunning())
        start(QThread::InheritPriority);
    if (!successSlot) {
        successReceiver = this;
        successSlot = "1defaultOnSuccess(Request*)";
    }
    if (!failureSlot) {
        failureReceiver = this;
        failureSlot = "1defaultOnFailed(Request*)";
    }
    const quint32 id = ++m_requestCounter;
    auto *request = new Request(id, 0, userData, successReceiver, successSlot, failureReceiver,
        failureSlot, holdReceiver, holdSlot, type);
    watchReceivers(request, successReceiver, failureReceiver, type);
    request->setRequestMessage(message);
    message->commandptr()->setRequestId(id);

    const int state = m_connectionData ? m_connectionData->connectionState.load() : 0;
    const int ext = m_connectionData ? m_connectionData->extConnectionState.load() : 0;
    if (state == mcsConnected || ext == ecsLoginServerConnected || ext == ecsExchangingKeys
        || ext == ecsSendingLoginData || ext == ecsConnectingMessageServer) {
        QMutexLocker locker(&m_tableMutex);
        m_live.insert(request);
        m_table.insert(id, request);
        m_connectionData->outgoing.append(message);
        return request;
    }

    const vprotocol::ProtocolCommand command = message->command();
    VDEBUG("vcomm") << "VCommMsgInterface >> Caching request for message: ";
    VDEBUG("vcomm") << "VCommMsgInterface >> command: " << command.command();
    VDEBUG("vcomm") << "VCommMsgInterface >> reqid: " << command.requestId();
    VDEBUG("vcomm") << "VCommMsgInterface >> appid : " << command.applicationId();
    VDEBUG("vcomm") << "VCommMsgInterface >> serverid : " << command.applicationServerId();
    VDEBUG("vcomm") << "VCommMsgInterface >> errorcode : " << command.errorCode();
    if (message->isMessageCachingEnabled()) {
        {
            QMutexLocker locker(&m_tableMutex);
            m_live.insert(request);
            m_held.append(request);
        }
        request->callOnHold();
        return request;
    }
    {
        QMutexLocker locker(&m_tableMutex);
        m_live.insert(request);
    }
    giveLocalFailure(request);
    complete(request, false);
    return nullptr;
}

bool VCommMsgInterface::setRequestHandler(
    quint16 appId, quint16 command, QObject *receiver, const char *slot, void *userData)
{
    QMutexLocker locker(&m_tableMutex);
    for (qsizetype i = m_handlers.size() - 1; i >= 0; --i) {
        RequestHandler *handler = m_handlers.at(i);
        if (handler->appID() == appId && handler->commandID() == command) {
            VDEBUG("vcomm")
                << "VCommMsgInterface >> Request handler already exists remove old one first!";
            m_handlers.removeAt(i);
            // Deleted in its own thread, never while the message thread may be emitting it.
            handler->deleteLater();
        }
    }
    VDEBUG("vcomm") << "VCommMsgInterface >> Create request handler : ";
    VDEBUG("vcomm") << "VCommMsgInterface >> Appid : " << appId;
    VDEBUG("vcomm") << "VCommMsgInterface >> Cmd : " << command;
    auto *handler = new RequestHandler(appId, command, userData, receiver, slot);
    // A receiver that goes away takes its handler with it.
    if (receiver)
        connect(receiver, &QObject::destroyed, handler, &QObject::deleteLater);
    connect(
        handler, &QObject::destroyed, this,
        [this, handler] {
            QMutexLocker locker(&m_tableMutex);
            m_handlers.removeAll(handler);
        },
        Qt::DirectConnection);
    m_handlers.append(handler);
    return true;
}

void VCommMsgInterface::giveLocalFailure(Request *request)
{
    if (!request->responseMessage()) {
        auto *response = new VProtocolMessage(0, 0);
        response->commandptr()->setErrorCode(LocalFailure);
        request->setResponseMessage(response);
    }
    request->setRequestFlag(LocalFailure);
}

void VCommMsgInterface::requestSucceeded(Request *push, VProtocolMessage *response)
{
    answerPush(push, 0, response);
}

void VCommMsgInterface::requestFailed(Request *push, quint32 errorCode, VProtocolMessage *response)
{
    answerPush(push, errorCode, response);
}

void VCommMsgInterface::answerPush(Request *push, quint32 errorCode, VProtocolMessage *response)
{
    {
        QMutexLocker locker(&m_tableMutex);
        if (!push || !m_live.remove(push))
            return;
        if (m_table.value(push->requestId()) == push)
            m_table.remove(push->requestId());
    }
    VProtocolMessage *answer = response;
    if (!answer) {
        answer = push->responseMessage() ? push->responseMessage() : new VProtocolMessage;
        answer->commandptr()->setApplicationServerId(0xFFFF);
        if (push->requestMessage())
            answer->setHeader(push->requestMessage()->header());
    } else if (push->responseMessage() && push->responseMessage() != response) {
        m_connectionData->disposal.append(push->responseMessage());
    }
    vprotocol::ProtocolCommand *command = answer->commandptr();
    command->setRequestId(0);
    command->setResponseId(push->requestId());
    command->setErrorCode(errorCode);
    if (m_connectionData) {
        if (push->requestMessage())
            m_connectionData->disposal.append(push->requestMessage());
        m_connectionData->outgoing.append(answer);
    }
    push->setRequestMessage(nullptr);
    push->setResponseMessage(nullptr);
    {
        QMutexLocker locker(&m_pushMutex);
        m_pushTimes.remove(push);
    }
    // Deleted in its own thread by a posted event.
    push->handOff();
    push->deleteLater();
}

void VCommMsgInterface::freeRequest(Request *request)
{
    forgetDelivery(request);
    release(request, false);
}

void VCommMsgInterface::cancelRequest(Request *request)
{
    forgetDelivery(request);
    release(request, true);
}

void VCommMsgInterface::watchReceivers(
    Request *request, QObject *successReceiver, QObject *failureReceiver, Qt::ConnectionType type)
{
    // This object's own default slots free the request themselves.
    const bool success = successReceiver && successReceiver != this && request->m_successConnection;
    const bool failure = failureReceiver && failureReceiver != this && request->m_failedConnection;
    if (!success && !failure)
        return;
    const quint64 serial = ++m_serialCounter;
    request->m_serial = serial;
    request->m_watchedCompletions
        = (success ? MsgInterfaceSuccess : 0) | (failure ? MsgInterfaceFailure : 0);
    // The connections hold the shared record, never this object: they may run after it is gone.
    const std::shared_ptr<Deliveries> deliveries = m_deliveries;

    // Connected after the receiver's own slot, the same way and with the receiver as context, the
    // note reaches the receiver's thread right after that slot, or dies with the receiver.
    const auto noteType
        = Qt::ConnectionType(type & ~(Qt::UniqueConnection | Qt::SingleShotConnection));
    const auto delivered
        = [deliveries, request, serial] { noteDelivered(deliveries.get(), request, serial); };
    if (success)
        connect(request, &Request::onSuccess, successReceiver, delivered, noteType);
    if (failure)
        connect(request, &Request::onFailed, failureReceiver, delivered, noteType);

    // Runs in the receiver's thread while it is destroyed. The request is the context, so the
    // connection goes with the request.
    const auto watch = [&](QObject *receiver, int completions) {
        connect(
            receiver, &QObject::destroyed, request,
            [deliveries, request, serial, completions] {
                noteReceiverGone(deliveries.get(), request, serial, completions);
            },
            Qt::DirectConnection);
    };
    if (success && failure && successReceiver == failureReceiver) {
        watch(successReceiver, MsgInterfaceSuccess | MsgInterfaceFailure);
    } else {
        if (success)
            watch(successReceiver, MsgInterfaceSuccess);
        if (failure)
            watch(failureReceiver, MsgInterfaceFailure);
    }
}

void VCommMsgInterface::complete(Request *request, bool success)
{
    if (!request->isCompletionConnected(success)) {
        VDEBUG("vcomm") << "VCommMsgInterface >> No receiver left for the request, free it!";
        freeRequest(request);
        return;
    }
    const int completion = success ? MsgInterfaceSuccess : MsgInterfaceFailure;
    const quint64 serial = request->m_serial;
    const bool watched = serial != 0 && (request->m_watchedCompletions & completion);
    {
        std::lock_guard<std::mutex> locker(m_deliveries->emitMutex);
        m_deliveries->emitting.insert(request);
    }
    if (watched) {
        std::lock_guard<std::mutex> locker(m_deliveries->mutex);
        Deliveries::Entry &entry = m_deliveries->pending[request];
        entry.serial = serial;
        entry.completion = completion;
        entry.emitting = true;
        entry.orphaned = false;
    }
    if (success)
        request->callOnSuccess();
    else
        request->callOnFailed();
    bool freedMeanwhile = false;
    {
        std::lock_guard<std::mutex> locker(m_deliveries->emitMutex);
        m_deliveries->emitting.remove(request);
        freedMeanwhile = m_deliveries->deleteAfterEmit.remove(request);
    }
    if (freedMeanwhile) {
        request->handOff();
        request->deleteLater();
        return;
    }
    if (!watched)
        return;
    bool orphaned = false;
    {
        std::lock_guard<std::mutex> locker(m_deliveries->mutex);
        const auto it = m_deliveries->pending.find(request);
        if (it != m_deliveries->pending.end() && it->serial == serial) {
            orphaned = it->orphaned;
            if (orphaned)
                m_deliveries->pending.erase(it);
            else
                it->emitting = false;
        }
    }
    if (orphaned) {
        VDEBUG("vcomm") << "VCommMsgInterface >> Receiver gone before the answer reached it, free "
                           "the request!";
        release(request, false);
    }
}

void VCommMsgInterface::forgetDelivery(Request *request)
{
    std::lock_guard<std::mutex> locker(m_deliveries->mutex);
    m_deliveries->pending.remove(request);
}

void VCommMsgInterface::noteDelivered(
    Deliveries *deliveries, const Request *request, quint64 serial)
{
    std::lock_guard<std::mutex> locker(deliveries->mutex);
    const auto it = deliveries->pending.find(request);
    if (it != deliveries->pending.end() && it->serial == serial)
        deliveries->pending.erase(it);
}

void VCommMsgInterface::noteReceiverGone(
    Deliveries *deliveries, Request *request, quint64 serial, int completions)
{
    // Held while freeing, so that the owner stays while it is used.
    std::lock_guard<std::mutex> locker(deliveries->mutex);
    const auto it = deliveries->pending.find(request);
    if (it == deliveries->pending.end() || it->serial != serial || !(it->completion & completions))
        return;
    if (it->emitting) {
        it->orphaned = true;
        return;
    }
    deliveries->pending.erase(it);
    if (!deliveries->owner)
        return;
    VDEBUG("vcomm") << "VCommMsgInterface >> Receiver gone before the answer reached it, free the "
                       "request!";
    deliveries->owner->release(request, false);
}

void VCommMsgInterface::release(Request *request, bool cancel)
{
    {
        QMutexLocker locker(&m_tableMutex);
        if (!request || !m_live.remove(request))
            return;
        if (m_table.value(request->requestId()) == request)
            m_table.remove(request->requestId());
        m_held.removeAll(request);
    }
    {
        QMutexLocker locker(&m_pushMutex);
        m_pushTimes.remove(request);
    }
    if (m_connectionData) {
        VProtocolMessage *message = request->requestMessage();
        if (message) {
            if (!m_connectionData->outgoing.contains(message)) {
                m_connectionData->disposal.append(message);
            } else if (cancel) {
                m_connectionData->outgoing.remove(message);
                m_connectionData->disposal.append(message);
            }
        }
        if (request->responseMessage())
            m_connectionData->disposal.append(request->responseMessage());
    }
    request->setRequestMessage(nullptr);
    request->setResponseMessage(nullptr);
    {
        std::lock_guard<std::mutex> locker(m_deliveries->emitMutex);
        if (m_deliveries->emitting.contains(request)) {
            m_deliveries->deleteAfterEmit.insert(request);
            return;
        }
    }
    // Deleted in its own thread by a posted event.
    request->handOff();
    request->deleteLater();
}

void VCommMsgInterface::cacheRequests()
{
    VDEBUG("vcomm") << "VCommMsgInterface >> Cache waiting requests!";
    QList<Request *> held;
    QList<Request *> failed;
    {
        QMutexLocker locker(&m_tableMutex);
        const QList<Request *> open = m_table.values();
        m_table.clear();
        for (Request *request : open) {
            if (!m_live.contains(request))
                continue;
            VProtocolMessage *message = request->requestMessage();
            if (message && m_connectionData && m_connectionData->outgoing.contains(message)) {
                m_connectionData->outgoing.remove(message);
                if (message->isMessageCachingEnabled()) {
                    m_held.append(request);
                    held.append(request);
                } else {
                    failed.append(request);
                }
            } else {
                VDEBUG("vcomm")
                    << "VCommMsgInterface >> Faile the messages because it is already send!";
                failed.append(request);
            }
        }
    }
    for (Request *request : std::as_const(held))
        request->callOnHold();
    for (Request *request : std::as_const(failed)) {
        giveLocalFailure(request);
        complete(request, false);
    }
}

void VCommMsgInterface::dropAllRequests()
{
    VDEBUG("vcomm") << "VCommMsgInterface >> Drop all waiting requests!";
    QList<Request *> failed;
    {
        QMutexLocker locker(&m_tableMutex);
        const QList<Request *> open = m_table.values();
        m_table.clear();
        for (Request *request : open) {
            if (!m_live.contains(request))
                continue;
            VProtocolMessage *message = request->requestMessage();
            if (message && m_connectionData)
                m_connectionData->outgoing.remove(message);
            failed.append(request);
        }
    }
    for (Request *request : std::as_const(failed)) {
        giveLocalFailure(request);
        complete(request, false);
    }
}

void VCommMsgInterface::shutdownAndWait()
{
    if (m_stop || isFinished() || !isRunning())
        return;
    VDEBUG("vcomm") << "VCommMsgInterface >> Shutdown!";
    m_stop = true;
    wake();
    QMutexLocker locker(&m_runMutex);
}

void VCommMsgInterface::wake()
{
    std::lock_guard<std::mutex> locker(m_wakeMutex);
    m_woken = true;
    m_wakeCondition.notify_all();
}

void VCommMsgInterface::waitForWork(qint64 timeoutMs)
{
    std::unique_lock<std::mutex> locker(m_wakeMutex);
    if (timeoutMs > 0) {
        m_wakeCondition.wait_for(
            locker, std::chrono::milliseconds(timeoutMs), [this] { return m_woken || m_stop; });
    }
    m_woken = false;
}

void VCommMsgInterface::resetRequestCounter()
{
    m_requestCounter = 1;
}

int VCommMsgInterface::openRequestCount()
{
    QMutexLocker locker(&m_tableMutex);
    return int(m_table.size());
}

int VCommMsgInterface::heldRequestCount()
{
    QMutexLocker locker(&m_tableMutex);
    return int(m_held.size());
}

void VCommMsgInterface::defaultOnSuccess(Request *request)
{
    freeRequest(request);
}

void VCommMsgInterface::defaultOnFailed(Request *request)
{
    if (request)
        VDEBUG("vcomm") << "Request failed : " << *request;
    freeRequest(request);
}

void VCommMsgInterface::run()
{
    m_stop = false;
    QMutexLocker runLocker(&m_runMutex);
    const VCommParameters &parameters = VCommParameters::current();
    const QPointer<VConnectionData> connectionData = m_connectionData;
    if (connectionData) {
        connectionData->incoming.setWakeUp([this] { wake(); });
        connectionData->failedToSend.setWakeUp([this] { wake(); });
    }
    QElapsedTimer idleTimer;
    idleTimer.start();
    // Passes of at least messagePassMs, with at most one incoming message each: the next
    // incoming message waits until then. Otherwise the thread waits for work and starts its
    // pass as soon as some arrives, looking again after one pass at the latest.
    QElapsedTimer clock;
    clock.start();
    qint64 nextIncomingAt = 0; // nanoseconds on the clock
    while (!m_stop) {
        if (idleTimer.elapsed() > parameters.messageIdleMs && heldRequestCount() == 0
            && (!m_connectionData || m_connectionData->incoming.isEmpty())) {
            VDEBUG("vcomm") << "VCommMsgInterface >> Got nothing to do so go sleep!";
            break;
        }
        qint64 timeout = parameters.messagePassMs;
        if (m_connectionData && !m_connectionData->failedToSend.isEmpty())
            timeout = 0;
        else if (m_connectionData && !m_connectionData->incoming.isEmpty()
            && !m_connectionData->incomingPaused)
            timeout = qMin(timeout, (nextIncomingAt - clock.nsecsElapsed() + 999999) / 1000000);
        waitForWork(timeout);
        if (m_stop)
            break;
        // The pushes released since the last pass.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!m_connectionData)
            continue;
        handleFailedSends();
        resendHeldRequests(idleTimer);
        if (!m_connectionData->incoming.isEmpty() && !m_connectionData->incomingPaused
            && clock.nsecsElapsed() >= nextIncomingAt) {
            nextIncomingAt = clock.nsecsElapsed() + qint64(parameters.messagePassMs) * 1000000;
            idleTimer.restart();
            handleIncoming();
        }
    }
    if (connectionData) {
        connectionData->incoming.setWakeUp(nullptr);
        connectionData->failedToSend.setWakeUp(nullptr);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void VCommMsgInterface::handleFailedSends()
{
    while (VProtocolMessage *message = m_connectionData->failedToSend.takeFirst()) {
        const quint32 id = message->command().requestId();
        if (id == 0) {
            VDEBUG("vcomm") << "VCommMsgInterface >> Droping failed message!";
            m_connectionData->disposal.append(message);
            continue;
        }
        VDEBUG("vcomm") << "VCommMsgInterface >> Failing request because send message failed!";
        Request *failed = nullptr;
        {
            QMutexLocker locker(&m_tableMutex);
            const auto it = m_table.constFind(id);
            if (it == m_table.cend()) {
                VDEBUG("vcomm") << "VCommMsgInterface >> Request not found, drop the message!!!";
            } else if (!m_live.contains(it.value()) || it.value()->requestMessage() != message) {
                VDEBUG("vcomm") << "VCommMsgInterface >> Request is invalid, drop the message!!!";
            } else {
                failed = it.value();
                m_table.erase(it);
            }
        }
        if (!failed) {
            m_connectionData->disposal.append(message);
            continue;
        }
        giveLocalFailure(failed);
        complete(failed, false);
    }
}

void VCommMsgInterface::resendHeldRequests(QElapsedTimer &idleTimer)
{
    QMutexLocker locker(&m_tableMutex);
    if (m_held.isEmpty() || m_connectionData->connectionState != mcsConnected)
        return;
    idleTimer.restart();
    VDEBUG("vcomm") << "VCommMsgInterface >> Go's Online send all holding requests!";
    while (!m_held.isEmpty()) {
        if (m_connectionData->connectionState != mcsConnected)
            break;
        Request *request = m_held.takeFirst();
        if (!m_live.contains(request) || !request->requestMessage())
            continue;
        m_table.insert(request->requestId(), request);
        m_connectionData->outgoing.append(request->requestMessage());
        if (!m_held.isEmpty())
            QThread::msleep(ulong(VCommParameters::current().messageResendGapMs));
    }
}

void VCommMsgInterface::handleIncoming()
{
    VProtocolMessage *message = m_connectionData->incoming.takeFirst();
    if (!message)
        return;
    const vprotocol::ProtocolCommand command = message->command();
    if (command.responseId() != 0) {
        Request *answered = nullptr;
        {
            QMutexLocker locker(&m_tableMutex);
            const auto it = m_table.constFind(command.responseId());
            if (it != m_table.cend() && m_live.contains(it.value())) {
                answered = it.value();
                m_table.erase(it);
                answered->setRequestFlag(command.errorCode());
                if (answered->responseMessage())
                    m_connectionData->disposal.append(answered->responseMessage());
                answered->setResponseMessage(message);
            }
        }
        if (!answered) {
            VDEBUG("vcomm") << "VCommMsgInterface >> Got an unexpected response message drop it!";
            m_connectionData->disposal.append(message);
        } else {
            complete(answered, command.errorCode() == 0);
        }
    } else {
        auto *push = new Request(
            command.requestId(), 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        push->setRequestMessage(message);
        RequestHandler *target = nullptr;
        {
            QMutexLocker locker(&m_tableMutex);
            m_live.insert(push);
            for (RequestHandler *handler : std::as_const(m_handlers)) {
                if (handler->appID() == command.applicationId()
                    && handler->commandID() == command.command()) {
                    target = handler;
                    break;
                }
            }
            if (target) {
                QMutexLocker pushLocker(&m_pushMutex);
                m_pushTimes[push].start();
            }
        }
        push->handOff();
        if (target)
            Q_EMIT target->onInvoke(push);
        else
            Q_EMIT onUnknownRequest(push);
    }
    reportLatePushes();
}

void VCommMsgInterface::reportLatePushes()
{
    QList<Request *> late;
    {
        QMutexLocker locker(&m_pushMutex);
        const qint64 limit = VCommParameters::current().pushTimeoutMs;
        for (auto it = m_pushTimes.cbegin(); it != m_pushTimes.cend(); ++it) {
            if (it.value().elapsed() > limit)
                late.append(it.key());
        }
    }
    for (Request *request : std::as_const(late)) {
        qWarning() << "Request timeouted: " << *request;
        request->handOff();
        Q_EMIT onRequestTimeouted(request);
    }
}

} // namespace vorlyn
