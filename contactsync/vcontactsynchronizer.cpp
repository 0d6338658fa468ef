#include "vcontactsynchronizer.h"

#include "request.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontactsearchrequest.h"
#include "vdebug.h"
#include "vhandoff.h"
#include "vidlestate.h"
#include "vimcommcontactsynchronizer.h"

#include <QAbstractState>
#include <QAbstractTransition>
#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QState>
#include <QStateMachine>
#include <QThread>
#include <QTimer>

#define SYNCDEBUG VDEBUG("vcontactsynchronizer")

namespace vorlyn {

QPointer<VContactSynchronizer> VContactSynchronizer::m_Instance;
QThread *VContactSynchronizer::synchronizerThread = nullptr;

namespace {

// What the log may say about a request: its ids, application, command and error code; never
// its arguments, which carry channel lists and profile values.
QString describeRequest(const Request *request)
{
    if (!request)
        return QStringLiteral("no request");
    QString text = QStringLiteral("request %1").arg(request->requestId());
    if (const VProtocolMessage *message = request->requestMessage()) {
        const vprotocol::ProtocolCommand command = message->command();
        text += QStringLiteral(" (application %1, command 0x%2)")
                    .arg(command.applicationId())
                    .arg(command.command(), 0, 16);
    }
    if (const VProtocolMessage *response = request->responseMessage())
        text += QStringLiteral(", error %1").arg(response->command().errorCode());
    else if (request->requestFlag() != 0)
        text += QStringLiteral(", error %1").arg(request->requestFlag());
    return text;
}

} // namespace

VContactSynchronizer *VContactSynchronizer::instance()
{
    if (m_Instance)
        return m_Instance;
    // The IM bridge lives in the GUI thread: made here first, before any IM worker asks for it.
    VImcommContactSynchronizer::instance();

    static const bool registered = [] {
        qRegisterMetaType<VContactSearchRequestList>("VContactSearchRequestList");
        qRegisterMetaType<Vo::SearchOptions>("vorlyn::Vo::SearchOptions");
        return true;
    }();
    Q_UNUSED(registered);

    SYNCDEBUG << "Create instance";
    synchronizerThread = new QThread;
    synchronizerThread->setObjectName(QStringLiteral("VContactSynchronizer"));
    m_Instance = new VContactSynchronizer;
    m_Instance->moveToThread(synchronizerThread);
    synchronizerThread->start(QThread::InheritPriority);

    VComponentLauncher::instance();
    VComponentCommunication::instance();

    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, synchronizerThread, &QThread::quit);
    m_Instance->connectSessionSignals();

    // What this thread made ready above is handed to the synchronizer's thread by the call.
    handOffRelease(m_Instance);
    QMetaObject::invokeMethod(m_Instance, "init", Qt::BlockingQueuedConnection);
    handOffAcquire(m_Instance);
    return m_Instance;
}

VContactSynchronizer::VContactSynchronizer(QObject *parent)
    : VContactSynchronizer(Intervals(), parent)
{ }

VContactSynchronizer::VContactSynchronizer(const Intervals &intervals, QObject *parent)
    : QObject(parent)
    , m_stateMachine(new QStateMachine(this))
    , m_intervals(intervals)
{
    m_stateMachine->setObjectName(QStringLiteral("Synchronizer"));
    connect(m_stateMachine, &QStateMachine::started, this, &VContactSynchronizer::onMachineStarted);
    connect(m_stateMachine, &QStateMachine::stopped, this, &VContactSynchronizer::onMachineStopped);
}

VContactSynchronizer::~VContactSynchronizer()
{
    // The held answers are left to the server connection, which may be gone by now.
    delete m_recheckTimer;
    delete m_loginBackupTimer;
}

void VContactSynchronizer::connectSessionSignals()
{
    VCommMain *comm = &VCommMain::instance();
    connect(comm, &VCommMain::onLogout, this, &VContactSynchronizer::restart);
    connect(comm, &VCommMain::onRelogin, this, &VContactSynchronizer::restart);
    connect(comm, &VCommMain::onDisconnectedByServer, this, &VContactSynchronizer::restart);
    connect(comm, &VCommMain::onStandByResume, this, &VContactSynchronizer::restart);
    // A change of user also empties the queues, so that nothing of the previous user's store
    // runs in the new session; a cleaned store stops the machine and empties them too.
    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store, &VBaseUserModel::currentUserChanged, this,
        &VContactSynchronizer::onStoreUserChanged);
    connect(store, &VBaseUserModel::aboutToBeCleaned, this,
        &VContactSynchronizer::onStoreAboutToBeCleaned);
}

bool VContactSynchronizer::private_isLoggedIn() const
{
    return m_loggedIn;
}

void VContactSynchronizer::private_setLoggedIn(bool loggedIn)
{
    m_loggedIn = loggedIn;
}

void VContactSynchronizer::init()
{
    handOffAcquire(this);
    // The caller waits for this call and goes on with what it made.
    const auto handBack = qScopeGuard([this] { handOffRelease(this); });
    if (m_loginBackupTimer) {
        SYNCDEBUG << "Already initialized";
        return;
    }
    initNotifies();
    createStates();

    VComponentCommunication *bus = VComponentCommunication::instance();
    connect(this, &VContactSynchronizer::allVorlynUserStatesReady, bus,
        [bus] { bus->setKnownVorlynUserReady(); });
    connect(
        this, &VContactSynchronizer::ownUserDataReady, bus, [bus] { bus->setOwnUserDataReady(); });
    connectValueUpdates();
    connectAuthorizationSignals();
    connectTagSignals();
    initSearch();

    m_recheckTimer = new QTimer;
    m_recheckTimer->setSingleShot(true);
    m_recheckTimer->setInterval(m_intervals.recheckMs);
    connect(m_recheckTimer, &QTimer::timeout, this, &VContactSynchronizer::private_recheckQueues);

    m_loginBackupTimer = new QTimer;
    m_loginBackupTimer->setInterval(m_intervals.loginBackupMs);
    connect(m_loginBackupTimer, &QTimer::timeout, this, &VContactSynchronizer::onLoginSuccess);

    SYNCDEBUG << "Statemachine starting";
    m_stateMachine->start();
    m_loginBackupTimer->start();
}

void VContactSynchronizer::connectAuthorizationSignals()
{
    VComponentCommunication *bus = VComponentCommunication::instance();
    connect(bus, &VComponentCommunication::requestAuthorization, this,
        &VContactSynchronizer::sendQuestAuthorization);
    connect(bus, &VComponentCommunication::rejectAuthorization, this,
        &VContactSynchronizer::sendNegativeAuthorizationReply);
    connect(bus, &VComponentCommunication::allowAuthorization, this,
        &VContactSynchronizer::sendPositiveAuthorizationReply);
    // The relays to the launcher; the dialogs open wherever its signals are handled.
    VComponentLauncher *launcher = VComponentLauncher::instance();
    connect(this, &VContactSynchronizer::incommingRequestAuthorization, launcher,
        qOverload<const VCommunicationChannel &, const QString &>(
            &VComponentLauncher::openRequestAuthorizationDialog));
    connect(this, &VContactSynchronizer::incommingNegativeAuthorizationReply, launcher,
        &VComponentLauncher::openNegativeAuthorizationReplyDialog);
    connect(this, &VContactSynchronizer::incommingPositiveAuthorizationReply, launcher,
        &VComponentLauncher::openPostiveAuthorizationReplyDialog);
    connect(bus, &VComponentCommunication::allowAuthorization, this,
        &VContactSynchronizer::onAllowAuthorization);
    connect(this, &VContactSynchronizer::incommingPositiveAuthorizationReply, this,
        &VContactSynchronizer::onAllowAuthorization);
    connect(this, &VContactSynchronizer::incommingContactDeleteNotice, launcher,
        &VComponentLauncher::openDeleteContactNoteDialog);
}

void VContactSynchronizer::onLoginSuccess()
{
    const bool online = VCommMain::instance().isOnline();
    const VContact own = VBaseUserModel::currentUser();
    if (!online || own.toLocalId() <= 0 || m_loggedIn) {
        SYNCDEBUG << "not really online wating for second signal";
        return;
    }

    VCommunicationChannel channel
        = VBaseUserModel::defaultCommunicationChannel(own, Vo::VorlynRovedavov);
    channel.setStatus(Vo::ChannelOnline);
    channel.setDefault(Vo::DefaultChannel);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel, VBaseUserModel::NoSenderId);

    // A stopped or stopping machine would lose the signal: it is raised again once the
    // machine waits for the login.
    if (m_restartPending || !m_stateMachine->isRunning()) {
        m_loginWhenStarted = true;
        if (!m_restartPending && !m_stateMachine->isRunning())
            m_stateMachine->start();
        return;
    }
    Q_EMIT private_loginSuccess();
}

void VContactSynchronizer::restart()
{
    if (!m_loggedIn)
        return;
    SYNCDEBUG << "Synchronizer"
              << "Stop";
    if (m_loginBackupTimer)
        m_loginBackupTimer->stop();
    if (m_recheckTimer)
        m_recheckTimer->stop();
    stopIdleTimers();
    dropReplyQueues();
    VBaseUserModel::setAllContactsOffline(
        Vo::CommunicationChannelUnknown, QString(), VBaseUserModel::Synchronizer);
    m_loggedIn = false;
    m_loginWhenStarted = false;
    // stop() completes later; the machine starts again once it has stopped.
    if (m_stateMachine->isRunning()) {
        m_restartPending = true;
        m_stateMachine->stop();
    } else {
        m_stateMachine->start();
    }
}

void VContactSynchronizer::onMachineStarted()
{
    // The start enters "waiting for login" without a transition of ours: report it here.
    if (const QAbstractState *initial = m_stateMachine->initialState())
        reportEntered(initial);
    if (m_loginWhenStarted) {
        m_loginWhenStarted = false;
        onLoginSuccess();
    }
}

void VContactSynchronizer::onMachineStopped()
{
    // A stopped machine leaves its states without their exits.
    stopIdleTimers();
    if (m_restartPending) {
        m_restartPending = false;
        m_stateMachine->start();
    }
}

void VContactSynchronizer::onStoreUserChanged()
{
    dropAllQueues();
    restart();
}

void VContactSynchronizer::onStoreAboutToBeCleaned()
{
    dropAllQueues();
    if (m_stateMachine->isRunning())
        m_stateMachine->stop();
}

void VContactSynchronizer::stopIdleTimers()
{
    for (VIdleState *state : std::as_const(m_idleStates))
        state->stopTimer();
}

void VContactSynchronizer::startLoginBackupTimer()
{
    SYNCDEBUG << "start Timer";
    if (m_loginBackupTimer)
        m_loginBackupTimer->start();
}

void VContactSynchronizer::stopLoginBackupTimer()
{
    SYNCDEBUG << "stop Timer";
    if (m_loginBackupTimer)
        m_loginBackupTimer->stop();
}

// --- Requests and answers ------------------------------------------------------------------

void VContactSynchronizer::sendRequestMessage(const VSynchronizerProtocolMessage &message)
{
    const vprotocol::ProtocolCommand command = message.command();
    // Never makes a connection facade in this thread: without one (after it was destroyed at
    // shutdown) nothing is sent.
    VCommMain *comm = VCommMain::existingInstance();
    if (!comm) {
        SYNCDEBUG << "No connection: application" << command.applicationId() << "command"
                  << command.command() << "not sent";
        return;
    }
    Request *request = comm->sendMessage(new VSynchronizerProtocolMessage(message), nullptr, this,
        SLOT(receiveRequest(Request *)), SLOT(receiveFailed(Request *)), nullptr,
        Qt::AutoConnection);
    if (request)
        m_pendingRequests.insert(request, qMakePair(command.applicationId(), command.command()));
    else
        SYNCDEBUG << "Request not sent: application" << command.applicationId() << "command"
                  << command.command();
}

void VContactSynchronizer::sendPushMessage(const VSynchronizerProtocolMessage &message)
{
    VCommMain *comm = VCommMain::existingInstance();
    if (!comm) {
        SYNCDEBUG << "No connection: push" << message.command().command() << "not sent";
        return;
    }
    const Request *request
        = comm->sendMessage(new VSynchronizerProtocolMessage(message), nullptr, this,
            SLOT(pushSuccess(Request *)), SLOT(pushFailed(Request *)), nullptr, Qt::AutoConnection);
    if (!request)
        SYNCDEBUG << "Push not sent: command" << message.command().command();
}

void VContactSynchronizer::receiveRequest(Request *request)
{
    if (!request)
        return;
    if (!m_pendingRequests.remove(request)) {
        // Sent before a restart, or by no step of the charts: nobody waits for it.
        SYNCDEBUG << "Answer nobody waits for, released unread:" << describeRequest(request);
        releaseAnswer(request);
        return;
    }
    m_receivedRequests.append(request);
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::receiveFailed(Request *request)
{
    if (!request)
        return;
    SYNCDEBUG << "Request failed" << describeRequest(request);
    const bool waitedFor = m_pendingRequests.remove(request);
    releaseAnswer(request);
    // Only the failure of the request a step of the charts waits for ends that step.
    if (waitedFor)
        Q_EMIT private_receiveFailed();
}

void VContactSynchronizer::pushSuccess(Request *request)
{
    releaseAnswer(request);
}

void VContactSynchronizer::pushFailed(Request *request)
{
    SYNCDEBUG << "Push Request failed" << describeRequest(request);
    releaseAnswer(request);
}

void VContactSynchronizer::onRequestTimeouted(Request *request)
{
    if (request)
        SYNCDEBUG << "Request not handled" << describeRequest(request);
}

Request *VContactSynchronizer::takeAnswer(quint16 applicationId, quint16 command)
{
    Request *found = nullptr;
    const QList<Request *> queued = std::exchange(m_receivedRequests, {});
    for (Request *request : queued) {
        const VProtocolMessage *sent = request->requestMessage();
        const bool matches = sent && sent->command().applicationId() == applicationId
            && sent->command().command() == command;
        if (!found && matches) {
            found = request;
            continue;
        }
        SYNCDEBUG << "Answer to another step released unread:" << describeRequest(request);
        releaseAnswer(request);
    }
    if (!found)
        SYNCDEBUG << "No answer to application" << applicationId << "command" << command;
    return found;
}

void VContactSynchronizer::releaseAnswer(Request *request)
{
    if (request) {
        // At shutdown the facade may be gone before its last answers reach this thread; it freed
        // its requests then, and a new facade must not be made here.
        if (VCommMain *comm = VCommMain::existingInstance())
            comm->freeRequest(request);
    }
}

void VContactSynchronizer::dropReplyQueues()
{
    for (Request *request : std::exchange(m_receivedRequests, {}))
        releaseAnswer(request);
    for (Request *request : std::exchange(m_searchResults, {})) {
        // A search answer carries its search id as a heap copy (see the search sender).
        delete static_cast<QUuid *>(request->userData());
        releaseAnswer(request);
    }
    for (Request *request : std::exchange(m_searchImageHashRequests, {}))
        releaseAnswer(request);
    m_pendingRequests.clear();
}

void VContactSynchronizer::dropAllQueues()
{
    dropReplyQueues();
    {
        QMutexLocker locker(&m_notifyMutex);
        m_notifyMessages.clear();
    }
    m_knownUsers.clear();
    m_authRequestedUsers.clear();
    m_authWaitingList.clear();
    m_userDataChannels.clear();
    m_statusChannels.clear();
    m_otherUserDataIds.clear();
    m_otherUserDataValues.clear();
    m_otherUserDataIndex.clear();
    m_imageChannel = VCommunicationChannel();
    m_imageHashes.clear();
    m_parsedChannels.clear();
    m_globalValuesToStore.clear();
    m_pendingUserData.clear();
    m_pendingOtherUserData.clear();
    m_blockList.clear();
    m_visibleList.clear();
    m_invisibleList.clear();
    m_autoAcceptList.clear();
    m_hiddenList.clear();
    m_pendingLists.clear();
    m_currentSearchId = QUuid();
    m_searchImageChannels.clear();
    m_activeSearches.clear();
    if (m_recheckTimer)
        m_recheckTimer->stop();
}

// --- Reporting -----------------------------------------------------------------------------

void VContactSynchronizer::onTransitionsTaken(const QList<QAbstractTransition *> &transitions)
{
    for (const QAbstractTransition *transition : transitions) {
        for (const QAbstractState *state : transition->targetStates())
            reportEntered(state);
    }
}

void VContactSynchronizer::reportEntered(const QAbstractState *state)
{
    const QString name = state->objectName();
    Q_EMIT stateEntered(name);
    SYNCDEBUG << "State changed:" << name;
    const QVariant display = state->property("displayName");
    if (display.isValid())
        Q_EMIT displayStateChanged(display.toString());

    // A compound state is entered with its initial state, a parallel one with all its regions.
    const auto *compound = qobject_cast<const QState *>(state);
    if (!compound)
        return;
    if (compound->childMode() == QState::ParallelStates) {
        for (const QObject *child : compound->children()) {
            if (const auto *region = qobject_cast<const QAbstractState *>(child))
                reportEntered(region);
        }
    } else if (const QAbstractState *initial = compound->initialState()) {
        reportEntered(initial);
    }
}

void VContactSynchronizer::watchTransition(QAbstractTransition *transition)
{
    // The machine reports no taken transitions of its own; each transition tells its own.
    connect(transition, &QAbstractTransition::triggered, this,
        [this, transition] { onTransitionsTaken({ transition }); });
}

void VContactSynchronizer::addEntrySlot(QAbstractState *state, const char *slot)
{
    connect(state, &QAbstractState::entered, this, [this, slot] {
        if (!QMetaObject::invokeMethod(this, slot, Qt::DirectConnection))
            SYNCDEBUG << "No step named" << slot;
    });
}

void VContactSynchronizer::addEntryLoggedIn(QAbstractState *state, bool loggedIn)
{
    // Set in the entry itself, before the entry's slots: an assigned property would only land
    // after the whole step.
    connect(state, &QAbstractState::entered, this,
        [this, loggedIn] { setProperty("loggedIn", loggedIn); });
}

} // namespace vorlyn
