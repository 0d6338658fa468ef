#include "vcommmain.h"

#include "request.h"
#include "vcmconnectloginserver.h"
#include "vcmlogin.h"
#include "vcmregister.h"
#include "vcmstun.h"
#include "vcommmoduleinterface.h"
#include "vcommmsginterface.h"
#include "vcommnetinterface.h"
#include "vcommparameters.h"
#include "vdebug.h"
#include "vmainconfig.h"
#include "voperatingsystem.h"
#include "vorlynutilities.h"
#include "vsettings.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QTimer>
#include <QTimerEvent>

#include <mutex>
#include <new>

namespace vorlyn {

namespace {

// Recursive: the destructor runs under it and fails the requests still open, and their
// failure slots reach the facade through instance() from the same thread (to free them).
// Other threads still wait until the object is gone. A standard recursive mutex: Qt's
// QRecursiveMutex locks out of line, where a thread checker cannot see it.
std::recursive_mutex s_commMainMutex;
VCommMain *s_commMainInstance = nullptr;

// Command and field of the module black list; the dictionary has no keys for them.
const quint16 CommMainBlacklistCommand = 16;
const quint16 CommMainBlacklistField = 832;

} // namespace

VCommMain &VCommMain::Instance()
{
    VCommMain *instance = InstancePtr();
    if (!instance)
        throw 0;
    return *instance;
}

VCommMain &VCommMain::instance()
{
    return Instance();
}

VCommMain *VCommMain::instancePtr()
{
    return InstancePtr();
}

VCommMain *VCommMain::existingInstance()
{
    std::lock_guard<std::recursive_mutex> locker(s_commMainMutex);
    return s_commMainInstance;
}

VCommMain *VCommMain::InstancePtr()
{
    QMutexLocker locker(&s_commMainMutex);
    if (!s_commMainInstance) {
        s_commMainInstance = new (std::nothrow) VCommMain;
        QCoreApplication *application = QCoreApplication::instance();
        if (s_commMainInstance && application
            && s_commMainInstance->thread() != application->thread())
            s_commMainInstance->moveToThread(application->thread());
    }
    return s_commMainInstance;
}

VCommMain::VCommMain()
    : QObject(nullptr)
{
    registerCommMetaTypes();
    m_connectionData = new VConnectionData(this);
    m_moduleInterface = new VCommModuleInterface(m_connectionData, this);
    m_disposalTimer = startTimer(VCommParameters::current().disposalMs);
    VOperatingSystem &os = VOperatingSystem::instance();
    connect(&os, &VOperatingSystem::atSwitchToStandBy, this, &VCommMain::suspendVorlyn,
        Qt::DirectConnection);
    connect(&os, &VOperatingSystem::atWakeUpFromStandBy, this, &VCommMain::deSuspendVorlyn,
        Qt::DirectConnection);
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &VCommMain::quitComm);
}

VCommMain::~VCommMain()
{
    QMutexLocker locker(&s_commMainMutex);
    VDEBUG("vcomm") << "Deleting!";
    VOperatingSystem &os = VOperatingSystem::instance();
    disconnect(&os, &VOperatingSystem::atSwitchToStandBy, this, &VCommMain::suspendVorlyn);
    disconnect(&os, &VOperatingSystem::atWakeUpFromStandBy, this, &VCommMain::deSuspendVorlyn);
    if (m_keepAliveTimer) {
        VDEBUG("vcomm") << "Killing keepalive timer!";
        stopKeepAlive();
    }
    if (m_connectionModule) {
        VDEBUG("vcomm") << "Stop and remove connection  module!";
        stopConnectionModule();
    }
    if (m_stunModule) {
        VDEBUG("vcomm") << "Stop and remove stun  module!";
        m_stunModule->stopModule();
        m_stunModule->wait();
        delete m_stunModule;
        m_stunModule = nullptr;
    }
    VDEBUG("vcomm") << "Delete user proxy  module!";
    m_proxy.reset();
    if (m_network) {
        VDEBUG("vcomm") << "Shutdown network-interface!";
        m_network->shutdownAndWait();
        m_network->wait();
        delete m_network;
        m_network = nullptr;
        VDEBUG("vcomm") << "Network-interface is down!";
    }
    if (m_messages) {
        VDEBUG("vcomm") << "Shutdown message-interface!";
        m_messages->shutdownAndWait();
        m_messages->wait();
        // The receivers of the open requests hear of their failure while the facade and the
        // message thread are still whole, so that they can free them.
        m_messages->dropAllRequests();
        delete m_messages;
        m_messages = nullptr;
        VDEBUG("vcomm") << "Message-interface is down!";
    }
    VDEBUG("vcomm") << "Delete module-interface!";
    delete m_moduleInterface;
    m_moduleInterface = nullptr;
    VDEBUG("vcomm") << "module-interface deleted!";
    VDEBUG("vcomm") << "Killing delete timer!";
    killTimer(m_disposalTimer);
    VDEBUG("vcomm") << "Delete all not handeld messages!";
    if (m_connectionData) {
        VDEBUG("vcomm") << "Delete all not handeld received messages!";
        while (VProtocolMessage *message = m_connectionData->incoming.takeFirst())
            delete message;
        VDEBUG("vcomm") << "Delete all not handeld to send messages!";
        while (VProtocolMessage *message = m_connectionData->outgoing.takeFirst())
            delete message;
        VDEBUG("vcomm") << "Delete all to delete messages!";
        while (VProtocolMessage *message = m_connectionData->disposal.takeFirst())
            delete message;
        while (VProtocolMessage *message = m_connectionData->failedToSend.takeFirst())
            delete message;
    }
    VDEBUG("vcomm") << "Clear offline messages!";
    clearOfflineMessages();
    VDEBUG("vcomm") << "Clear message stack!";
    clearMessageStack();
    disconnect();
    m_password.fill('\0');
    s_commMainInstance = nullptr;
    VDEBUG("vcomm") << "Deleted!";
}

// ---- accessors ----

quint32 VCommMain::currentUserId() const
{
    bool ok = false;
    const quint32 id = m_userId.toUInt(&ok);
    return ok ? id : 0;
}

bool VCommMain::isOnline() const
{
    return m_connectionData && m_connectionData->connectionState == mcsConnected;
}

bool VCommMain::isConnectedToLoginServer() const
{
    return m_connectionData && m_connectionData->extConnectionState == ecsLoginServerConnected;
}

bool VCommMain::isLoggedIntern() const
{
    return m_connectionData && m_connectionData->loggedIntern;
}

VMainConnectionState VCommMain::connectionState() const
{
    return m_connectionData ? VMainConnectionState(m_connectionData->connectionState.load())
                            : mcsDisconnected;
}

VExtConnectionState VCommMain::extConnectionState() const
{
    return m_connectionData ? VExtConnectionState(m_connectionData->extConnectionState.load())
                            : ecsNone;
}

VProtocolDef::UserStatus VCommMain::currentUserStatus(bool evenWhenOffline) const
{
    if (!m_connectionData || (!isOnline() && !evenWhenOffline))
        return VProtocolDef::US_OFFLINE;
    return VProtocolDef::UserStatus(m_connectionData->userStatus.load());
}

QNetworkProxy VCommMain::usingProxy() const
{
    QNetworkProxy proxy;
    if (m_connectionData)
        m_connectionData->proxyCopy(&proxy);
    return proxy;
}

QString VCommMain::privateIp()
{
    QString ip;
    if (isOnline())
        ip = m_network ? m_network->localAddress() : QString();
    else
        ip = VProtocolMessage::getLocalIp();
    VDEBUG("vcomm") << "Current private ip << " << ip;
    return VProtocolMessage::isValidIp(ip) ? ip : QString();
}

void VCommMain::getExtUserData(
    bool &activated, QString &country, QString &text2, QString &text3, QString &text4) const
{
    getExtUserData(&activated, &country, &text2, &text3, &text4);
}

void VCommMain::getExtUserData(
    bool *activated, QString *country, QString *text2, QString *text3, QString *text4) const
{
    if (!isOnline())
        return;
    if (activated)
        *activated = m_connectionData->activated;
    if (country)
        *country = m_connectionData->extendedUserData(eudCountry);
    if (text2)
        *text2 = m_connectionData->extendedUserData(eudText2);
    if (text3)
        *text3 = m_connectionData->extendedUserData(eudText3);
    if (text4)
        *text4 = m_connectionData->extendedUserData(eudText4);
}

QVariant VCommMain::getExtUserData(ExtendedUserData which) const
{
    if (!m_connectionData)
        return QVariant();
    switch (which) {
    case eudActivated:
        return QVariant(uint(m_connectionData->activated ? 1 : 0));
    case eudCountry:
    case eudText2:
    case eudText3:
    case eudText4:
        return m_connectionData->extendedUserData(which);
    default:
        return QVariant();
    }
}

// ---- threads, requests, pushes, module bus ----

void VCommMain::ensureMessageThread()
{
    if (!m_messages) {
        m_messages = new VCommMsgInterface(m_connectionData);
        connect(
            m_messages, &VCommMsgInterface::onUnknownRequest, this, &VCommMain::doOnUnknownRequest);
        connect(m_messages, &VCommMsgInterface::onRequestTimeouted, this,
            &VCommMain::onRequestTimeouted);
        m_messages->setRequestHandler(VProtocolDef::APPL_LOGIN, 0x8005, this,
            SLOT(doOnDisconnectedByServer(Request *)), nullptr);
        m_messages->setRequestHandler(VProtocolDef::APPL_USERDATA,
            VProtocolDef::CMD_UD_CL_SYSTEMNOTICES, this, SLOT(doOnSystemNotices(Request *)),
            nullptr);
        m_messages->setRequestHandler(VProtocolDef::APPL_USERDATA,
            VProtocolDef::CMD_UD_CL_OFFLINEMESSAGES, this, SLOT(doOnOfflineMessages(Request *)),
            nullptr);
        m_messages->setRequestHandler(VProtocolDef::APPL_USERDATA,
            VProtocolDef::CMD_UD_CL_USERACTIVATED, this, SLOT(doOnIsActivated(Request *)), nullptr);
        m_messages->setRequestHandler(VProtocolDef::APPL_GENERAL, VProtocolDef::CMD_MS_CL_RELOGIN,
            this, SLOT(doOnNeedRelogin(Request *)), nullptr);
    }
    if (!m_messages->isRunning())
        m_messages->start(QThread::InheritPriority);
}

void VCommMain::ensureThreads()
{
    if (!m_network) {
        m_network = new VCommNetInterface(m_connectionData);
        connect(m_network, &VCommNetInterface::onDisconnected, this, &VCommMain::doOnDisconnected);
        connect(m_network, &VCommNetInterface::onDisconnectedByUser, this,
            &VCommMain::doOnDisconnectedByUser);
    }
    if (!m_network->isRunning())
        m_network->start(QThread::InheritPriority);
    ensureMessageThread();
}

Request *VCommMain::sendMessage(VProtocolMessage *message, void *userData, QObject *receiver,
    const char *successSlot, const char *failedSlot, const char *holdSlot, Qt::ConnectionType type)
{
    ensureThreads();
    return m_messages->sendRequest(
        message, userData, receiver, successSlot, receiver, failedSlot, receiver, holdSlot, type);
}

bool VCommMain::setRequestHandler(
    quint16 applicationId, quint16 command, QObject *receiver, const char *slot, void *userData)
{
    ensureMessageThread();
    return m_messages->setRequestHandler(applicationId, command, receiver, slot, userData);
}

Request *VCommMain::sendMessageToModule(VProtocolMessage *message, void *userData,
    QObject *receiver, const char *successSlot, const char *failedSlot, Qt::ConnectionType type)
{
    return m_moduleInterface->sendRequest(
        message, userData, receiver, successSlot, receiver, failedSlot, type);
}

bool VCommMain::setModuleRequestHandler(
    quint16 applicationId, quint16 command, QObject *receiver, const char *slot, void *userData)
{
    return m_moduleInterface->setRequestHandler(applicationId, command, receiver, slot, userData);
}

void VCommMain::requestSucceeded(Request *request, VProtocolMessage *response)
{
    // The answer goes back to the message thread (or the module bus) from here.
    if (request)
        request->handOff(response);
    if (request && request->isModuleRequest())
        m_moduleInterface->requestSucceeded(request, response);
    else if (m_messages)
        m_messages->requestSucceeded(request, response);
}

void VCommMain::requestFailed(Request *request, quint32 errorCode, VProtocolMessage *response)
{
    if (request)
        request->handOff(response);
    if (request && request->isModuleRequest())
        m_moduleInterface->requestFailed(request, errorCode, response);
    else if (m_messages)
        m_messages->requestFailed(request, errorCode, response);
}

void VCommMain::freeRequest(Request *request)
{
    if (request)
        request->handOff();
    if (request && request->isModuleRequest())
        m_moduleInterface->freeRequest(request);
    else if (m_messages)
        m_messages->freeRequest(request);
}

void VCommMain::doOnUnknownRequest(Request *request)
{
    if (request)
        VDEBUG("vcomm") << "Unknown request received from server: " << *request;
    if (isSignalConnected(QMetaMethod::fromSignal(&VCommMain::onUnknownRequest))) {
        Q_EMIT onUnknownRequest(request);
        return;
    }
    VDEBUG("vcomm") << "Faile unknown request";
    requestFailed(request, VProtocolDef::REQERR_UNKNOWNCOMMAND, nullptr);
}

void VCommMain::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_disposalTimer) {
        // Everything that is on the list at this tick; more may come while deleting.
        if (!m_connectionData)
            return;
        int count = m_connectionData->disposal.count();
        while (count-- > 0) {
            VProtocolMessage *message = m_connectionData->disposal.takeFirst();
            if (!message)
                break;
            delete message;
        }
    } else if (event->timerId() == m_keepAliveTimer && m_keepAliveTimer) {
        if (!isOnline())
            return;
        VDEBUG("vcomm") << "Send a keepalive messages!";
        sendMessage(
            new VProtocolMessage(VProtocolDef::APPL_GENERAL, VProtocolDef::CMD_CL_MS_ALIVE));
    } else {
        QObject::timerEvent(event);
    }
}

// ---- STUN ----

bool VCommMain::stunTest(const QString &host, int port, const QString &localIp)
{
    if (m_stunModule)
        return false;
    m_stunModule = new VCMStun(m_connectionData, m_network, m_messages, host, port,
        localIp.isEmpty() ? VProtocolMessage::getLocalIp() : localIp);
    connect(m_stunModule, &VCMStun::onSuccess, this, &VCommMain::doOnStunSucceeded,
        Qt::QueuedConnection);
    connect(
        m_stunModule, &VCMStun::onFailed, this, &VCommMain::doOnStunFailed, Qt::QueuedConnection);
    m_stunModule->startModule();
    return true;
}

void VCommMain::doOnStunSucceeded()
{
    if (!m_stunModule)
        return;
    m_natType = NatType(m_stunModule->natType());
    m_publicIp = m_stunModule->publicAddress();
    m_publicPort = m_stunModule->publicPort();
    m_stunModule->stopModule();
    m_stunModule->wait();
    m_stunModule->deleteLater();
    m_stunModule = nullptr;
    Q_EMIT onStunDone();
}

void VCommMain::doOnStunFailed(quint32)
{
    if (!m_stunModule)
        return;
    m_natType = ntUnknown;
    m_publicIp = QStringLiteral("0.0.0.0");
    m_publicPort = 0;
    m_stunModule->stopModule();
    m_stunModule->wait();
    m_stunModule->deleteLater();
    m_stunModule = nullptr;
}

void VCommMain::doOnStateChanged(int state)
{
    Q_EMIT onStateChanged(quint32(state));
}

void VCommMain::quitComm()
{
    VDEBUG("vcomm") << "About to shutdown application!";
    if (sender() && QCoreApplication::instance())
        VDEBUG("vcomm") << "Signal from : " << QCoreApplication::applicationFilePath();
    deleteLater();
}

// ---- login, registration, logout ----

bool VCommMain::loginGuardFails() const
{
    return m_loginRunning || m_registerRunning || m_logoutRunning || isOnline();
}

void VCommMain::storeProxyAndServer(QNetworkProxy *proxy, const QHostAddress &loginServer)
{
    const bool atLoginServer = isConnectedToLoginServer();
    if (!atLoginServer) {
        if (proxy && proxy->type() != QNetworkProxy::NoProxy)
            m_proxy = std::make_unique<QNetworkProxy>(*proxy);
        else
            m_proxy.reset();
    }
    if (!loginServer.isNull())
        m_loginServerAddress = loginServer.toString();
    else if (!atLoginServer)
        m_loginServerAddress.clear();
}

void VCommMain::storeLoginData(const QString &userId, const QByteArray &password,
    const QString &clearPassword, QNetworkProxy *proxy, const QHostAddress &loginServer)
{
    m_userId = userId;
    m_password = password;
    m_clearPassword = clearPassword;
    if (VMainConfig *config = VMainConfig::instance()) {
        m_mandator = config->mandator();
        m_webmaster = config->webmaster();
    }
    storeProxyAndServer(proxy, loginServer);
}

void VCommMain::updateLoggedIntern()
{
    VSettings settings(QStringLiteral("core"), ProgramScope);
    settings.beginGroup(QStringLiteral("connection"));
    const QString intern = settings.value(QStringLiteral("internalLoginServer")).toString();
    settings.endGroup();
    m_connectionData->loggedIntern = !intern.isEmpty() && intern == m_loginServerAddress;
}

bool VCommMain::setUserData(const QString &userId, const QByteArray &password, QNetworkProxy *proxy,
    const QHostAddress &loginServer, const QString &clearPassword)
{
    if (loginGuardFails())
        return false;
    VDEBUG("vcomm") << "Save user data!";
    storeLoginData(userId, password, clearPassword, proxy, loginServer);
    return true;
}

bool VCommMain::login(const QString &userId, const QByteArray &password,
    VProtocolDef::UserStatus status, QNetworkProxy *proxy, const QHostAddress &loginServer,
    const QString &clearPassword)
{
    if (loginGuardFails())
        return false;
    VDEBUG("vcomm") << "Login!";
    storeLoginData(userId, password, clearPassword, proxy, loginServer);
    m_connectionData->userStatus = quint32(status);
    updateLoggedIntern();
    m_logoutRunning = false;
    m_reloginRunning = false;
    m_loginServerOnly = false;
    m_loginRunning = true;
    if (isConnectedToLoginServer())
        startLogin();
    else
        startConnectLoginServer();
    stunTest(QString(), 0, privateIp());
    clearMessageStack();
    // The stack is filed under the numeric user id; an e-mail login loads it once the server
    // has told the id.
    m_messageStackPending = currentUserId() == 0;
    if (!m_messageStackPending)
        loadMessageStack();
    return true;
}

bool VCommMain::login(VProtocolDef::UserStatus status)
{
    if (loginGuardFails() || m_reloginRunning)
        return false;
    VDEBUG("vcomm") << "Login with saved user data!";
    m_connectionData->userStatus = quint32(status);
    updateLoggedIntern();
    m_logoutRunning = false;
    m_reloginRunning = false;
    m_loginServerOnly = false;
    m_loginRunning = true;
    if (isConnectedToLoginServer())
        startLogin();
    else
        startConnectLoginServer();
    stunTest(QString(), 0, privateIp());
    return true;
}

bool VCommMain::login(QNetworkProxy *proxy, QHostAddress loginServer)
{
    if (loginGuardFails() || isConnectedToLoginServer())
        return false;
    VDEBUG("vcomm") << "Connect Login Server!";
    if (proxy && proxy->type() != QNetworkProxy::NoProxy)
        m_proxy = std::make_unique<QNetworkProxy>(*proxy);
    else
        m_proxy.reset();
    m_loginServerAddress = loginServer.isNull() ? QString() : loginServer.toString();
    m_logoutRunning = false;
    m_reloginRunning = false;
    m_loginRunning = true;
    m_loginServerOnly = true;
    startConnectLoginServer();
    stunTest(QString(), 0, privateIp());
    return true;
}

bool VCommMain::registerUser(const QString &userName, const QString &firstName,
    const QString &lastName, const QString &password, const QString &email, QNetworkProxy *proxy,
    QHostAddress loginServer)
{
    if (m_registerRunning || m_loginRunning || m_logoutRunning || isOnline())
        return false;
    VDEBUG("vcomm") << "Register new user";
    m_userName = userName;
    m_firstName = firstName;
    m_lastName = lastName;
    m_email = email;
    // Kept as UTF-8 so that every character reaches the request as typed; the sign-in digest
    // is taken over the same bytes.
    m_password = password.toUtf8();
    if (VMainConfig *config = VMainConfig::instance()) {
        m_mandator = config->mandator();
        m_webmaster = config->webmaster();
    }
    storeProxyAndServer(proxy, loginServer);
    ensureThreads();
    m_registerRunning = true;
    m_logoutRunning = false;
    m_reloginRunning = false;
    m_loginRunning = false;
    m_loginServerOnly = false;
    if (isConnectedToLoginServer())
        startRegister();
    else
        startConnectLoginServer();
    return true;
}

void VCommMain::setTemporaryLoginFlags(
    QFlags<vprotocol::TemporaryFlag> flags, const QList<QVariant> &data)
{
    m_temporaryLoginFlags = flags;
    m_temporaryLoginData = data;
}

void VCommMain::stopConnectionModule(bool deleteIt)
{
    if (!m_connectionModule)
        return;
    m_connectionModule->stopModule();
    m_connectionModule->wait();
    if (deleteIt) {
        m_connectionModule->deleteLater();
        m_connectionModule = nullptr;
    }
}

// Starts a login step in the connection thread; its outcome comes back queued to the GUI thread.
void VCommMain::runConnectionModule(
    VConnectionModule *module, void (VCommMain::*succeeded)(), void (VCommMain::*failed)(quint32))
{
    connect(module, &VConnectionModule::onSuccess, this, succeeded, Qt::QueuedConnection);
    connect(module, &VConnectionModule::onFailed, this, failed, Qt::QueuedConnection);
    connect(module, &VConnectionModule::onStateChanged, this, &VCommMain::doOnStateChanged,
        Qt::QueuedConnection);
    m_connectionModule = module;
    module->startModule();
}

void VCommMain::startConnectLoginServer()
{
    ensureThreads();
    stopConnectionModule();
    auto *module = new VCMConnectLoginServer(
        m_connectionData, m_network, m_messages, m_proxy.get(), m_loginServerAddress, nullptr);
    runConnectionModule(
        module, &VCommMain::doOnLoginServerConnected, &VCommMain::doOnLoginServerCanNotConnect);
}

void VCommMain::startLogin()
{
    ensureThreads();
    stopConnectionModule();
    auto *module = new VCMLogin(m_connectionData, m_network, m_messages, m_userId, m_password,
        int(m_connectionData->userStatus.load()), m_mandator, m_webmaster, m_clearPassword,
        int(m_temporaryLoginFlags), m_temporaryLoginData, nullptr);
    runConnectionModule(module, &VCommMain::doOnLoginSucceeded, &VCommMain::doOnLoginFailed);
}

void VCommMain::startRegister()
{
    ensureThreads();
    stopConnectionModule();
    auto *module = new VCMRegister(m_connectionData, m_network, m_messages, m_userName, m_firstName,
        m_lastName, QString::fromUtf8(m_password), m_email, m_mandator, m_webmaster, nullptr);
    connect(module, &VConnectionModule::onSuccess, this, &VCommMain::doOnRegisterSucceeded,
        Qt::QueuedConnection);
    connect(module, &VConnectionModule::onFailed, this, &VCommMain::doOnRegisterFailed,
        Qt::QueuedConnection);
    m_connectionModule = module;
    module->startModule();
}

void VCommMain::doOnLoginServerConnected()
{
    VDEBUG("vcomm") << "Conected to login server!";
    if (m_loginRunning) {
        stopConnectionModule();
        if (m_loginServerOnly)
            Q_EMIT onLoginSuccess();
        else
            startLogin();
        m_reloginRunning = m_reloginRunning && !m_loginServerOnly;
        m_loginRunning = !m_loginServerOnly;
        m_loginServerOnly = false;
        if (m_reloginRunning)
            stunTest(QString(), 0, privateIp());
    } else if (m_registerRunning) {
        stopConnectionModule();
        startRegister();
    }
}

void VCommMain::doOnLoginServerCanNotConnect(quint32 error)
{
    VDEBUG("vcomm") << "Can not connect to login server!";
    VDEBUG("vcomm") << "Error: " << error;
    if (m_loginRunning) {
        stopConnectionModule();
        m_loginRunning = false;
        m_reloginRunning = false;
        m_loginServerOnly = false;
        Q_EMIT onLoginFailed(error);
    } else if (m_registerRunning) {
        stopConnectionModule();
        Q_EMIT onRegisterFailed(error);
    }
}

void VCommMain::doOnLoginSucceeded()
{
    if (!m_loginRunning)
        return;
    m_connectionData->connectionState = mcsConnected;
    m_connectionData->extConnectionState = ecsLoggedIn;
    m_loginRunning = false;
    m_reloginRunning = false;
    bool withEmail = false;
    if (m_connectionModule) {
        stopConnectionModule(false);
        withEmail = m_userId.contains(QLatin1Char('@'));
        if (auto *loginModule = qobject_cast<VCMLogin *>(m_connectionModule))
            m_userId = loginModule->userId();
        m_connectionModule->deleteLater();
        m_connectionModule = nullptr;
    }
    startKeepAlive();
    if (withEmail)
        Q_EMIT onGotUserId(currentUserId());
    if (m_messageStackPending && currentUserId() != 0) {
        m_messageStackPending = false;
        loadMessageStack();
    }
    if (isOnline()) {
        m_connectionData->userId = currentUserId();
        clearOfflineMessages();
        loadOfflineMessages();
        askForOfflineMessages();
        Q_EMIT onCurrentUserStatusChanged(
            VProtocolMessage::UserStatus(m_connectionData->userStatus.load()));
        askForModuleBlackList();
        Q_EMIT onPreLoginSuccess();
    }
    Q_EMIT onLoginSuccess();
}

void VCommMain::doOnLoginFailed(quint32 error)
{
    VDEBUG("vcomm") << "Login failed!";
    VDEBUG("vcomm") << "Error: " << error;
    if (!m_loginRunning)
        return;
    stopConnectionModule();
    if (error == 4) {
        m_connectionData->connectionState = mcsDisconnected;
        m_connectionData->extConnectionState = ecsNone;
        m_loginRunning = false;
        m_reloginRunning = false;
    } else {
        startConnectLoginServer();
    }
    Q_EMIT onLoginFailed(error);
}

void VCommMain::doOnRegisterSucceeded()
{
    if (!m_registerRunning)
        return;
    quint32 userId = 0;
    if (auto *registerModule = qobject_cast<VCMRegister *>(m_connectionModule))
        userId = quint32(registerModule->registeredUserId());
    m_registerRunning = false;
    stopConnectionModule();
    Q_EMIT onRegisterSuccess(userId);
}

void VCommMain::doOnRegisterFailed(quint32 error)
{
    VDEBUG("vcomm") << "Register failed!";
    VDEBUG("vcomm") << "Error: " << error;
    if (!m_registerRunning)
        return;
    stopConnectionModule();
    Q_EMIT onRegisterFailed(error);
}

bool VCommMain::logout()
{
    m_suspended = false;
    m_resumePending = false;
    return internLogout();
}

bool VCommMain::internLogout()
{
    if (m_logoutRunning || !m_network)
        return false;
    if (!m_network->isRunning())
        m_network->start(QThread::InheritPriority);
    if (m_messages && !m_messages->isRunning())
        m_messages->start(QThread::InheritPriority);
    VDEBUG("vcomm") << "Logout! ";
    stopConnectionModule();
    m_logoutRunning = true;
    m_reloginRunning = false;
    m_loginRunning = false;
    m_registerRunning = false;
    m_loginServerOnly = false;
    // A disconnection the server announced belongs to this session: a later session that loses
    // its connection logs in again.
    m_disconnectedByServer = false;
    const bool wasOnline = isOnline();
    m_connectionData->incomingPaused = true;
    m_connectionData->extConnectionState = ecsLoggingOut;
    m_connectionData->userStatus = VProtocolDef::US_OFFLINE;
    m_temporaryLoginFlags = {};
    m_temporaryLoginData.clear();
    if (wasOnline)
        Q_EMIT onCurrentUserStatusChanged(VProtocolMessage::US_OFFLINE);
    Q_EMIT onStateChanged(ecsLoggingOut);
    if (m_messages)
        m_messages->dropAllRequests();
    saveOfflineMessages();
    clearOfflineMessages();
    saveMessageStack();
    clearMessageStack();
    m_messageStackPending = false;
    if (m_network->disconnectFrom())
        return true;
    doOnDisconnectedByUser();
    return false;
}

void VCommMain::doOnDisconnectedByUser()
{
    if (!m_logoutRunning)
        return;
    VDEBUG("vcomm") << "Loggedout!";
    stopKeepAlive();
    while (VProtocolMessage *message = m_connectionData->outgoing.takeFirst()) {
        if (message->command().requestId() == 0)
            m_connectionData->disposal.append(message);
    }
    while (VProtocolMessage *message = m_connectionData->incoming.takeFirst())
        m_connectionData->disposal.append(message);
    m_logoutRunning = false;
    m_connectionData->connectionState = mcsDisconnected;
    m_connectionData->userStatus = VProtocolDef::US_OFFLINE;
    m_connectionData->extConnectionState = ecsNone;
    Q_EMIT onLogout();
    if (m_resumePending) {
        m_resumePending = false;
        login(m_suspendStatus);
    }
}

void VCommMain::doOnDisconnected()
{
    if (m_loginRunning || m_logoutRunning)
        return;
    VDEBUG("vcomm") << "Disconnedted!";
    if (isOnline()) {
        VDEBUG("vcomm") << "Disconnedted from message server!";
        if (m_messages)
            m_messages->cacheRequests();
        m_connectionData->connectionState = mcsDisconnected;
        m_connectionData->extConnectionState = ecsNone;
        if (m_disconnectedByServer) {
            m_connectionData->userStatus = VProtocolDef::US_OFFLINE;
            m_disconnectedByServer = false;
            m_logoutRunning = false;
            m_reloginRunning = false;
            m_loginRunning = false;
        } else {
            m_reloginRunning = true;
            m_loginRunning = true;
            VDEBUG("vcomm") << "Relogin!";
            Q_EMIT onDisconnected();
            Q_EMIT onRelogin();
            startConnectLoginServer();
        }
        Q_EMIT onCurrentUserStatusChanged(VProtocolMessage::US_OFFLINE);
    } else if (isConnectedToLoginServer()) {
        VDEBUG("vcomm") << "Disconnedted from login server!";
        if (m_messages)
            m_messages->cacheRequests();
        m_connectionData->extConnectionState = ecsNone;
        m_reloginRunning = true;
        m_loginRunning = true;
        m_loginServerOnly = true;
        VDEBUG("vcomm") << "Relogin!";
        Q_EMIT onDisconnected();
        Q_EMIT onRelogin();
        startConnectLoginServer();
    }
}

void VCommMain::doOnDisconnectedByServer(Request *request)
{
    VDEBUG("vcomm") << "Gos to disconnect by server!";
    m_disconnectedByServer = true;
    stopKeepAlive();
    quint32 reason = 0;
    if (request && request->requestMessage()) {
        const QList<vprotocol::ProtocolArg> args = request->requestMessage()->args();
        if (!args.isEmpty())
            reason = args.first().variant().toUInt();
    }
    requestSucceeded(request, nullptr);
    Q_EMIT onDisconnectedByServer(quint16(reason));
}

void VCommMain::doOnNeedRelogin(Request *request)
{
    VDEBUG("vcomm") << "Need relogin from server!";
    freeRequest(request);
    if (m_logoutRunning || !m_network)
        return;
    m_network->disconnectFrom();
    QTimer::singleShot(
        VCommParameters::current().serverReloginDelayMs, this, &VCommMain::doOnDisconnected);
}

// ---- keep-alive, stand-by, status, black list ----

void VCommMain::startKeepAlive()
{
    stopKeepAlive();
    m_keepAliveTimer = startTimer(VCommParameters::current().keepAliveMs);
}

void VCommMain::stopKeepAlive()
{
    if (m_keepAliveTimer)
        killTimer(m_keepAliveTimer);
    m_keepAliveTimer = 0;
}

bool VCommMain::setCurrentUserStatus(VProtocolDef::UserStatus status)
{
    if (m_connectionData->userStatus == quint32(status))
        return false;
    m_connectionData->userStatus = quint32(status);
    if (isOnline()) {
        auto *message = new VProtocolMessage(
            VProtocolDef::APPL_GENERAL, VProtocolDef::CMD_CL_MS_SETUSERSTATUS);
        message->addArg(VProtocolDef::DT_UINT8, VProtocolDef::DF_USERSTATUS, int(status));
        sendMessage(message, nullptr, this, SLOT(doOnStatusChangeSucceeded(Request *)));
    }
    return true;
}

void VCommMain::doOnStatusChangeSucceeded(Request *request)
{
    VDEBUG("vcomm") << "Status changed!";
    freeRequest(request);
    Q_EMIT onCurrentUserStatusChanged(
        VProtocolMessage::UserStatus(m_connectionData->userStatus.load()));
}

void VCommMain::doOnIsActivated(Request *request)
{
    VDEBUG("vcomm") << "Activated by server!";
    requestSucceeded(request, nullptr);
    m_connectionData->activated = true;
    Q_EMIT onUserIsActivated();
}

void VCommMain::askForModuleBlackList()
{
    if (!isOnline())
        return;
    auto *message = new VProtocolMessage(VProtocolDef::APPL_NEWUPDATE, CommMainBlacklistCommand);
    message->addArg(VProtocolDef::DT_UINT32, CommMainBlacklistField, 1u);
    message->addArg(VProtocolDef::DT_UINT32, VLoginProtocolMessage::DF_VERSION,
        VorlynUtilities::vorlynVersionNumber());
    message->addArg(VProtocolDef::DT_ASCII, VProtocolDef::DF_LONGMANDATORID, m_mandator);
    sendMessage(message, nullptr, this, SLOT(doOnAskFormModuleBlackListSucceeded(Request *)));
}

void VCommMain::doOnAskFormModuleBlackListSucceeded(Request *request)
{
    VDEBUG("vcomm") << "Module Black-list received!";
    m_moduleBlacklist.clear();
    if (request && request->responseMessage()) {
        const QList<vprotocol::ProtocolArg> args = request->responseMessage()->args();
        if (!args.isEmpty()) {
            const uint count = args.first().variant().toUInt();
            for (uint i = 1; i <= count && i < uint(args.size()); ++i)
                m_moduleBlacklist.append(args.at(i).utf8String());
        }
    }
    freeRequest(request);
    Q_EMIT onGotModuleBlacklist();
}

void VCommMain::suspendVorlyn()
{
    if (m_suspended || !isOnline())
        return;
    m_suspended = true;
    Q_EMIT onStandBy();
    VDEBUG("vcomm") << "Suspend! ";
    m_suspendStatus = VProtocolDef::UserStatus(m_connectionData->userStatus.load());
    internLogout();
}

void VCommMain::deSuspendVorlyn()
{
    if (!m_suspended)
        return;
    VDEBUG("vcomm") << "Wakeup!";
    m_suspended = false;
    Q_EMIT onStandByResume();
    // Refused while the stand-by logout still closes the connection: log in once it has.
    if (!login(m_suspendStatus) && m_logoutRunning)
        m_resumePending = true;
}

} // namespace vorlyn
