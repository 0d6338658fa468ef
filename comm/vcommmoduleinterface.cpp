#include "vcommmoduleinterface.h"

#include "request.h"
#include "requesthandler.h"
#include "vcommmsginterface.h"
#include "vcommparameters.h"
#include "vconnectiondata.h"
#include "vdebug.h"
#include "vprotocolmessage.h"

#include <QTimerEvent>

namespace vorlyn {

VCommModuleInterface::VCommModuleInterface(VConnectionData *connectionData, QObject *parent)
    : QObject(parent)
    , m_connectionData(connectionData)
{
    registerCommMetaTypes();
    m_timer.start(VCommParameters::current().moduleBusTickMs, this);
    VDEBUG("vcomm") << "VCommModuleInterface >> Created!";
}

VCommModuleInterface::~VCommModuleInterface()
{
    VDEBUG("vcomm") << "VCommModuleInterface >> Deleting!";
    m_timer.stop();
    VDEBUG("vcomm") << "VCommModuleInterface >> Removing all command handler!";
    for (const QPointer<RequestHandler> &handler : std::as_const(m_handlers))
        delete handler.data();
    m_handlers.clear();
    m_handlerTable.clear();
    VDEBUG("vcomm") << "VCommModuleInterface >> Removing all waiting requests!";
    dropAllRequests();
    VDEBUG("vcomm") << "VCommModuleInterface >> Deleted!";
}

Request *VCommModuleInterface::sendRequest(VProtocolMessage *message, void *userData,
    QObject *successReceiver, const char *successSlot, QObject *failureReceiver,
    const char *failureSlot, Qt::ConnectionType type)
{
    if (!successSlot) {
        successReceiver = this;
        successSlot = "1defaultOnSuccess(Request*)";
    }
    if (!failureSlot) {
        failureReceiver = this;
        failureSlot = "1defaultOnFailed(Request*)";
    }
    QMutexLocker locker(&m_mutex);
    const int id = m_requestCounter++;
    auto *request = new Request(quint32(id), 0, userData, successReceiver, successSlot,
        failureReceiver, failureSlot, nullptr, nullptr, type);
    request->setModuleRequest(true);
    request->setRequestMessage(message);
    if (message)
        message->commandptr()->setRequestId(quint32(id));
    m_waiting.append(request);
    m_live.append(request);
    return request;
}

bool VCommModuleInterface::setRequestHandler(
    quint16 appId, quint16 command, QObject *receiver, const char *slot, void *userData)
{
    VDEBUG("vcomm") << "VCommMsgInterface >> Create request handler : ";
    VDEBUG("vcomm") << "VCommMsgInterface >> Appid : " << appId;
    VDEBUG("vcomm") << "VCommMsgInterface >> Cmd : " << command;
    QMutexLocker locker(&m_mutex);
    QPointer<RequestHandler> old = m_handlerTable.value(appId).value(command);
    if (old) {
        VDEBUG("vcomm") << "VCommMsgInterface >> Request handler already exists remove it first! ";
        m_handlers.removeAll(old);
        old->deleteLater();
    }
    auto *handler = new RequestHandler(appId, command, userData, receiver, slot);
    m_handlerTable[appId][command] = handler;
    m_handlers.append(handler);
    return true;
}

void VCommModuleInterface::requestSucceeded(Request *request, VProtocolMessage *response)
{
    answer(request, 0, response);
}

void VCommModuleInterface::requestFailed(
    Request *request, quint32 errorCode, VProtocolMessage *response)
{
    answer(request, errorCode, response);
}

void VCommModuleInterface::answer(Request *request, quint32 errorCode, VProtocolMessage *response)
{
    {
        QMutexLocker locker(&m_mutex);
        if (!request || !m_live.contains(request))
            return;
        VProtocolMessage *answer = response;
        if (answer) {
            if (request->responseMessage() && request->responseMessage() != answer
                && m_connectionData)
                m_connectionData->disposal.append(request->responseMessage());
        } else {
            answer = request->responseMessage() ? request->responseMessage() : new VProtocolMessage;
            answer->commandptr()->setApplicationServerId(0xFFFF);
            if (request->requestMessage())
                answer->setHeader(request->requestMessage()->header());
        }
        request->setResponseMessage(answer);
        vprotocol::ProtocolCommand *command = answer->commandptr();
        command->setRequestId(0);
        command->setResponseId(request->requestId());
        command->setErrorCode(errorCode);
        request->setRequestFlag(errorCode);
    }
    if (errorCode == 0)
        request->callOnSuccess();
    else
        request->callOnFailed();
}

void VCommModuleInterface::freeRequest(Request *request)
{
    {
        QMutexLocker locker(&m_mutex);
        if (!request || !m_live.removeOne(request))
            return;
        m_waiting.removeAll(request);
    }
    if (m_connectionData) {
        if (request->requestMessage())
            m_connectionData->disposal.append(request->requestMessage());
        if (request->responseMessage())
            m_connectionData->disposal.append(request->responseMessage());
    } else {
        request->freeMessages();
    }
    request->setRequestMessage(nullptr);
    request->setResponseMessage(nullptr);
    // Deleted in its own thread by a posted event.
    request->handOff();
    request->deleteLater();
}

void VCommModuleInterface::dropAllRequests()
{
    VDEBUG("vcomm") << "VCommModuleInterface >> Drop all waiting requests!";
    QList<Request *> waiting;
    {
        QMutexLocker locker(&m_mutex);
        waiting = m_waiting;
    }
    for (Request *request : std::as_const(waiting))
        freeRequest(request);
}

void VCommModuleInterface::defaultOnSuccess(Request *request)
{
    freeRequest(request);
}

void VCommModuleInterface::defaultOnFailed(Request *request)
{
    freeRequest(request);
}

void VCommModuleInterface::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    if (m_busy)
        return;
    m_busy = true;
    Request *request = nullptr;
    QPointer<RequestHandler> handler;
    {
        QMutexLocker locker(&m_mutex);
        while (!m_waiting.isEmpty() && !request) {
            Request *candidate = m_waiting.takeFirst();
            if (m_live.contains(candidate))
                request = candidate;
        }
        if (request && request->requestMessage()) {
            const vprotocol::ProtocolCommand command = request->requestMessage()->command();
            handler = m_handlerTable.value(command.applicationId()).value(command.command());
            if (!handler) {
                VDEBUG("vcomm") << QStringLiteral(
                    "kein requesthandler fuer diese nachricht vorhanden.\napplicationid = "
                    "%1\ncommandid = %2\neventuell setRequestHandler anstatt "
                    "setModuleRequestHandler benutzt?")
                                       .arg(command.applicationId())
                                       .arg(command.command());
            }
        }
    }
    if (request && handler) {
        request->handOff();
        Q_EMIT handler->onInvoke(request);
    }
    m_busy = false;
}

} // namespace vorlyn
