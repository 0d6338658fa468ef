#include "vcmlogin.h"

#include "request.h"
#include "vcommmsginterface.h"
#include "vcommnetinterface.h"
#include "vcommparameters.h"
#include "vconnectiondata.h"
#include "vdebug.h"
#include "vlanguage.h"
#include "vloginprotocolmessage.h"
#include "vorlynutilities.h"

namespace vorlyn {

namespace {

QString loginAnswerText(const vprotocol::ProtocolArg &arg)
{
    const QVariant value = arg.variant();
    if (value.metaType().id() == QMetaType::QString)
        return value.toString();
    return arg.utf8String();
}

} // namespace

VCMLogin::VCMLogin(VConnectionData *connectionData, VCommNetInterface *network,
    VCommMsgInterface *messages, const QString &loginName, const QByteArray &password,
    int userStatus, const QString &mandator, const QString &webmaster, const QString &clearPassword,
    int temporaryLoginFlags, const QList<QVariant> &temporaryLoginData, QObject *parent)
    : VCMRequestModule("VCMLogin", connectionData, network, messages, parent)
    , m_loginName(loginName)
    , m_userId(loginName)
    , m_password(password)
    , m_clearPassword(clearPassword)
    , m_userStatus(userStatus)
    , m_mandator(mandator)
    , m_webmaster(webmaster)
    , m_temporaryLoginFlags(temporaryLoginFlags)
    , m_temporaryLoginData(temporaryLoginData)
{
    connect(network, &VCommNetInterface::onConnectSuccess, this, &VCMLogin::doOnConnectSuccess);
    connect(network, &VCommNetInterface::onConnectFailed, this, &VCMLogin::doOnConnectFailed);
    VDEBUG("vcomm") << "VCMLogin >> Created!";
}

VCMLogin::~VCMLogin()
{
    m_password.fill('\0');
    VDEBUG("vcomm") << "VCMLogin >> Deleted!";
}

QString VCMLogin::userId() const
{
    QMutexLocker locker(&m_stateMutex);
    return m_userId;
}

void VCMLogin::process()
{
    if (!m_active)
        return;
    switch (m_state) {
    case 1:
        processSendLoginDataToLoginServer();
        break;
    case 2:
        processWaitForLoginOnLoginServer();
        break;
    case 3:
        processStartConnectToMessageServer();
        break;
    case 5:
        processSendLoginDataToMessageServer();
        break;
    case 6:
        processWaitForLoginOnMessageServer();
        break;
    default:
        break;
    }
}

void VCMLogin::fail(quint32 code)
{
    m_active = false;
    m_state = 0;
    Q_EMIT onFailed(code);
}

void VCMLogin::processSendLoginDataToLoginServer()
{
    if (!m_network->isConnected()) {
        VDEBUG("vcomm")
            << "VCMLogin >> Sending login data failed, because disconnected from login server!";
        fail(0);
        return;
    }
    auto *message = new VLoginProtocolMessage(VLoginProtocolMessage::createLoginServerLogin(
        m_loginName, m_password, m_clearPassword, m_mandator, m_webmaster,
        VorlynUtilities::vorlynVersionNumber(), VLanguage::current().serverId()));
    setExtState(ecsSendingLoginData);
    QMutexLocker locker(&m_stateMutex);
    m_state = 2;
    m_pendingRequest = m_messages->sendRequest(message, nullptr, this,
        SLOT(doOnLoginOnLoginServerSuccess(Request *)), this,
        SLOT(doOnLoginOnLoginServerFailed(Request *)), nullptr, nullptr, Qt::AutoConnection);
    VDEBUG("vcomm") << "VCMLogin >> Login data send!";
    m_waitTimer.start();
}

void VCMLogin::processWaitForLoginOnLoginServer()
{
    QMutexLocker locker(&m_stateMutex);
    if (m_state != 2)
        return;
    const bool inTime = m_waitTimer.elapsed() <= VCommParameters::current().loginAnswerTimeoutMs;
    if (inTime && m_network->isConnected())
        return;
    quint32 code;
    if (inTime) {
        VDEBUG("vcomm") << "VCMLogin >> Waiting for login response failed, because disconnected "
                           "from login server!";
        code = 0;
    } else {
        VDEBUG("vcomm") << "VCMLogin >> Send login data timeouted!";
        code = 1;
    }
    if (m_pendingRequest)
        m_messages->cancelRequest(m_pendingRequest);
    m_pendingRequest = nullptr;
    fail(code);
}

void VCMLogin::doOnLoginOnLoginServerSuccess(Request *request)
{
    if (!m_active)
        return;
    QMutexLocker locker(&m_stateMutex);
    if (m_state != 2 || request != m_pendingRequest)
        return;
    VDEBUG("vcomm") << "VCMLogin >>  Login  succeeded!";
    VProtocolMessage *response = request->responseMessage();
    if (!response)
        return;
    const QList<vprotocol::ProtocolArg> args = response->args();
    if (args.size() < 3) {
        // Without login id, host and port there is no message server to go to.
        VDEBUG("vcomm") << "VCMLogin >> Login answer without message server, login failed!";
        m_messages->freeRequest(request);
        m_pendingRequest = nullptr;
        locker.unlock();
        fail(4);
        return;
    }
    m_loginId = args.at(0).variant().toByteArray();
    m_messageServerHost = loginAnswerText(args.at(1));
    m_messageServerPort = quint16(args.at(2).variant().toUInt());
    const VCommParameters &parameters = VCommParameters::current();
    switch (m_connectionData ? m_connectionData->connectionMethod.load() : 0) {
    case 1:
        m_messageServerPort = parameters.loginPortHttp;
        break;
    case 4:
        m_messageServerPort = parameters.loginPortHttps;
        break;
    case 2:
    case 3:
        m_messageServerPort = m_network->port();
        break;
    default:
        break;
    }
    VDEBUG("vcomm") << "VCMLogin >> Message server connect port set to: " << m_messageServerPort;
    if (args.size() > 3 && m_connectionData)
        m_connectionData->activated = args.at(3).variant().toUInt() == 1;
    for (int position = 4; position <= 7 && position < args.size(); ++position) {
        if (m_connectionData)
            m_connectionData->setExtendedUserData(position - 3, loginAnswerText(args.at(position)));
    }
    if (args.size() > 8)
        m_userId = QString::number(args.at(8).variant().toUInt());
    m_state = 3;
    m_messages->freeRequest(request);
    m_pendingRequest = nullptr;
}

void VCMLogin::doOnLoginOnLoginServerFailed(Request *request)
{
    if (!m_active)
        return;
    {
        QMutexLocker locker(&m_stateMutex);
        if (m_state != 2 || request != m_pendingRequest)
            return;
        VDEBUG("vcomm") << "VCMLogin >> Login failed!";
        m_messages->freeRequest(request);
        m_pendingRequest = nullptr;
    }
    fail(4);
}

void VCMLogin::processStartConnectToMessageServer()
{
    const VCommParameters &parameters = VCommParameters::current();
    quint16 port = m_messageServerPort;
    if (port == parameters.loginPortDirect && m_connectionData && m_connectionData->proxy())
        port = parameters.loginPortHttps;
    VDEBUG("vcomm") << "VCMLogin >> Relay to message server :";
    VDEBUG("vcomm") << "VCMLogin >> ip : " << m_messageServerHost << ":" << port;
    setExtState(ecsConnectingMessageServer);
    // Waiting before asking: the network thread may report the connection at once.
    m_state = 4;
    if (!m_network->connectTo(m_messageServerHost, port, parameters.messageServerConnectTimeoutMs))
        m_state = 3;
    m_waitTimer.start();
}

void VCMLogin::doOnConnectSuccess()
{
    if (m_active)
        m_state = 5;
}

void VCMLogin::doOnConnectFailed(const QString &error)
{
    if (!m_active)
        return;
    VDEBUG("vcomm") << "VCMLogin >> Connecting to message server timeouted!";
    VDEBUG("vcomm") << "VCMLogin >> Error : " << error;
    fail(1);
}

void VCMLogin::processSendLoginDataToMessageServer()
{
    if (!m_network->isConnected()) {
        VDEBUG("vcomm")
            << "VCMLogin >> Sending login data failed, because disconnected from login server!";
        fail(0);
        QThread::msleep(ulong(VCommParameters::current().failurePauseMs));
        return;
    }
    if (m_connectionData)
        m_connectionData->userStatus = quint32(m_userStatus);
    m_messages->resetRequestCounter();
    QString userId;
    {
        QMutexLocker locker(&m_stateMutex);
        userId = m_userId;
    }
    auto *message = new VLoginProtocolMessage(VLoginProtocolMessage::createMessageServerLogin(
        userId, m_loginId, m_userStatus, m_temporaryLoginFlags, m_temporaryLoginData));
    QMutexLocker locker(&m_stateMutex);
    m_state = 6;
    m_pendingRequest = m_messages->sendRequest(message, nullptr, this,
        SLOT(doOnLoginOnMessageServerSuccess(Request *)), this,
        SLOT(doOnLoginOnMessageServerFailed(Request *)), nullptr, nullptr, Qt::AutoConnection);
    VDEBUG("vcomm") << "VCMLogin >> Login data send to message server!";
    m_waitTimer.start();
}

void VCMLogin::processWaitForLoginOnMessageServer()
{
    {
        QMutexLocker locker(&m_stateMutex);
        if (m_state != 6)
            return;
        const bool inTime
            = m_waitTimer.elapsed() <= VCommParameters::current().loginAnswerTimeoutMs;
        if (inTime && m_network->isConnected())
            return;
        quint32 code;
        if (inTime) {
            VDEBUG("vcomm") << "VCMLogin >> Waiting for login response from message server "
                               "failed, because disconnected from message server!";
            code = 0;
        } else {
            VDEBUG("vcomm") << "VCMLogin >> Send login data to message server timeouted!";
            code = 1;
        }
        if (m_pendingRequest)
            m_messages->cancelRequest(m_pendingRequest);
        m_pendingRequest = nullptr;
        fail(code);
    }
    QThread::msleep(ulong(VCommParameters::current().failurePauseMs));
}

void VCMLogin::doOnLoginOnMessageServerSuccess(Request *request)
{
    if (!m_active)
        return;
    {
        QMutexLocker locker(&m_stateMutex);
        if (m_state != 6 || request != m_pendingRequest)
            return;
        VDEBUG("vcomm") << "VCMLogin >> Login on message server succeeded!";
        if (m_connectionData) {
            m_connectionData->connectionState = mcsConnected;
            m_connectionData->extConnectionState = ecsLoggedIn;
        }
        m_active = false;
        m_state = 0;
        m_messages->freeRequest(request);
        m_pendingRequest = nullptr;
    }
    Q_EMIT onSuccess();
}

void VCMLogin::doOnLoginOnMessageServerFailed(Request *request)
{
    if (!m_active)
        return;
    {
        QMutexLocker locker(&m_stateMutex);
        if (m_state != 6 || request != m_pendingRequest)
            return;
        const quint32 error
            = request->responseMessage() ? request->responseMessage()->command().errorCode() : 0;
        VDEBUG("vcomm") << "VCMLogin >> Login on message server failed, server error id : " << error
                        << "!";
        m_messages->freeRequest(request);
        m_pendingRequest = nullptr;
    }
    fail(3);
}

} // namespace vorlyn
