#include "vcmconnectloginserver.h"

#include "request.h"
#include "vcipher.h"
#include "vcommmsginterface.h"
#include "vcommnetinterface.h"
#include "vcommparameters.h"
#include "vconnectiondata.h"
#include "vdebug.h"
#include "vloginprotocolmessage.h"
#include "vrsa1024cipher.h"
#include "vrsakey.h"
#include "vsettings.h"

#include <QHostAddress>
#include <QNetworkProxy>

#include <algorithm>

#include <openssl/crypto.h>

namespace vorlyn {

VCMConnectLoginServer::VCMConnectLoginServer(VConnectionData *connectionData,
    VCommNetInterface *network, VCommMsgInterface *messages, QNetworkProxy *userProxy,
    const QString &loginServer, QObject *parent)
    : VConnectionModule(connectionData, network, messages, parent)
    , m_loginServer(loginServer)
    , m_proxyTargetPort(VCommParameters::current().loginPortHttps)
    , m_keyPair(std::make_unique<VRSAKey>())
{
    if (userProxy)
        m_userProxy = std::make_unique<QNetworkProxy>(*userProxy);
    connect(network, &VCommNetInterface::onConnectSuccess, this,
        &VCMConnectLoginServer::doOnConnectSuccess);
    connect(network, &VCommNetInterface::onConnectFailed, this,
        &VCMConnectLoginServer::doOnConnectFailed);
    VDEBUG("vcomm") << "VCMConnectLoginServer >> Created!";
}

VCMConnectLoginServer::~VCMConnectLoginServer()
{
    VDEBUG("vcomm") << "VCMConnectLoginServer >> Deleting!";
    m_userProxy.reset();
    m_proxyInUse.reset();
    m_keyPair.reset();
    VDEBUG("vcomm") << "VCMConnectLoginServer >> Deleted!";
}

void VCMConnectLoginServer::startModule()
{
    if (m_active)
        return;
    VDEBUG("vcomm") << "VCMConnectLoginServer >>Started!";
    if (m_connectionData) {
        m_connectionData->incomingPaused = false;
        m_connectionData->connectionState = mcsDisconnected;
        m_connectionData->extConnectionState = ecsNone;
    }
    readStoredConnectionMethod();
    m_pendingRequest = nullptr;
    m_state = 1;
    m_active = true;
    VConnectionModule::startModule();
}

void VCMConnectLoginServer::stopModule()
{
    VDEBUG("vcomm") << "VCMConnectLoginServer >>Stopped!";
    VConnectionModule::stopModule();
    QMutexLocker locker(&m_stateMutex);
    if (m_active) {
        m_active = false;
        m_state = 0;
        if (m_pendingRequest && m_messages)
            m_messages->cancelRequest(m_pendingRequest);
        m_pendingRequest = nullptr;
    }
}

void VCMConnectLoginServer::process()
{
    if (!m_active)
        return;
    switch (m_state) {
    case 1:
        processGenerateKey();
        break;
    case 2:
        processStartConnect();
        break;
    case 3:
        processSetupProxyData();
        break;
    case 4:
        processStartConnectingOverProxy();
        break;
    case 6:
        processStartConnectToLoginServer();
        break;
    case 8:
        processSendRSAKey();
        break;
    case 9:
        processKeyExchange();
        break;
    default:
        break;
    }
}

void VCMConnectLoginServer::processGenerateKey()
{
    VDEBUG("vcomm") << "VCMConnectLoginServer >> Generate rsa key!";
    if (m_connectionData)
        m_connectionData->connectionState = mcsConnecting;
    setExtState(ecsGeneratingKey);
    if (m_keyPair->generate(1024)) {
        VDEBUG("vcomm") << "VCMConnectLoginServer >> Key generated!";
        m_state = 2;
    } else {
        VDEBUG("vcomm") << "VCMConnectLoginServer >> Generating rsa key failed!";
        QThread::msleep(ulong(VCommParameters::current().keyRetryPauseMs));
    }
}

bool VCMConnectLoginServer::hasUsableUserProxy() const
{
    return m_userProxy && !m_userProxy->hostName().isEmpty() && m_userProxy->port() > 0;
}

void VCMConnectLoginServer::processStartConnect()
{
    // A login server on this machine is reached without any other network interface.
    if (VCommParameters::current().requireNetworkInterface
        && !QHostAddress(m_loginServer).isLoopback() && !VProtocolMessage::gotValidInterface()) {
        VDEBUG("vcomm")
            << "VCMConnectLoginServer >> No valid network interface found, wait 3 secs!";
        QThread::msleep(ulong(VCommParameters::current().noInterfacePauseMs));
        return;
    }
    VDEBUG("vcomm") << "VCMConnectLoginServer >> Set up last connection typ!";
    if (m_connectionMethod == -1)
        m_connectionMethod = hasUsableUserProxy() ? 2 : 0;
    m_state = (m_connectionMethod == 2 || m_connectionMethod == 3) ? 3 : 6;
    setExtState(ecsConnectingLoginServer);
}

void VCMConnectLoginServer::processSetupProxyData()
{
    VDEBUG("vcomm") << "VCMConnectLoginServer >> Setup proxy data!";
    m_currentHost
        = m_loginServer.isEmpty() ? VCommNetInterface::defaultLoginServer() : m_loginServer;
    if (m_connectionMethod == 2) {
        if (!hasUsableUserProxy()) {
            m_connectionMethod = -1;
            m_state = 2;
            return;
        }
        m_proxyInUse = std::make_unique<QNetworkProxy>(*m_userProxy);
    } else if (m_connectionMethod == 3) {
        if (!m_proxyInUse)
            m_proxyInUse = std::make_unique<QNetworkProxy>();
        VDEBUG("vcomm") << "VCMConnectLoginServer >> Read system proxy settings!";
        if (!VCommNetInterface::nextSystemProxy(m_currentHost, m_proxyInUse.get())) {
            VDEBUG("vcomm") << "VCMConnectLoginServer >> Can not find any system proxy settings!";
            m_connectionMethod = -1;
            m_state = 2;
            return;
        }
    }
    if (m_proxyInUse) {
        VDEBUG("vcomm") << "VCMConnectLoginServer >> Using proxy : ";
        VDEBUG("vcomm") << "VCMConnectLoginServer >> proxy adress : " << m_proxyInUse->hostName()
                        << ":" << m_proxyInUse->port();
        VDEBUG("vcomm") << "VCMConnectLoginServer >> proxy type : " << int(m_proxyInUse->type());
        m_state = 4;
    }
}

void VCMConnectLoginServer::processStartConnectingOverProxy()
{
    VDEBUG("vcomm") << "VCMConnectLoginServer >> Start connecting to login server over proxy!";
    VDEBUG("vcomm") << "VCMConnectLoginServer >> Connecting to : " << m_currentHost << ":"
                    << m_proxyTargetPort << "!";
    m_network->setProxy(m_proxyInUse.get());
    // Waiting before asking: the network thread may report the connection at once.
    m_state = 5;
    if (!m_network->connectTo(m_currentHost, m_proxyTargetPort,
            VCommParameters::current().loginServerConnectTimeoutMs))
        m_state = 4;
}

void VCMConnectLoginServer::processStartConnectToLoginServer()
{
    VDEBUG("vcomm") << "VCMConnectLoginServer >> Start connecting to login server!";
    const VCommParameters &parameters = VCommParameters::current();
    m_currentHost
        = m_loginServer.isEmpty() ? VCommNetInterface::defaultLoginServer() : m_loginServer;
    quint16 port;
    switch (m_connectionMethod) {
    case 0:
        port = parameters.loginPortDirect;
        break;
    case 1:
        port = parameters.loginPortHttp;
        break;
    case 4:
        port = parameters.loginPortHttps;
        break;
    default:
        return;
    }
    VDEBUG("vcomm") << "VCMConnectLoginServer >> Connecting to : " << m_currentHost << ":" << port
                    << "!";
    m_network->setProxy(nullptr);
    // Waiting before asking: the network thread may report the connection at once.
    m_state = 7;
    if (!m_network->connectTo(m_currentHost, port, parameters.loginServerConnectTimeoutMs))
        m_state = 6;
}

void VCMConnectLoginServer::readStoredConnectionMethod()
{
    const QString localIp = VProtocolMessage::getLocalIp();
    if (localIp.isEmpty())
        return;
    VSettings settings(QStringLiteral("core"), ProgramScope);
    settings.beginGroup(QStringLiteral("connection"));
    m_connectionMethod = settings.value(localIp, -1).toInt();
    settings.endGroup();
}

void VCMConnectLoginServer::saveConnectionMethod(int method)
{
    const QString localIp = VProtocolMessage::getLocalIp();
    if (!VProtocolMessage::isValidIp(localIp))
        return;
    VSettings settings(QStringLiteral("core"), ProgramScope);
    settings.beginGroup(QStringLiteral("connection"));
    settings.setValue(localIp, method);
    if (method == 3 && m_proxyInUse) {
        if (m_proxyInUse->type() == QNetworkProxy::Socks5Proxy)
            settings.setValue(QStringLiteral("type"), 2);
        else if (m_proxyInUse->type() == QNetworkProxy::HttpProxy)
            settings.setValue(QStringLiteral("type"), 0);
        settings.setValue(QStringLiteral("hostname"), m_proxyInUse->hostName());
        settings.setValue(QStringLiteral("port"), m_proxyInUse->port());
        settings.setValue(QStringLiteral("enableAuth"), !m_proxyInUse->user().isEmpty());
        settings.setValue(QStringLiteral("mUserName"), m_proxyInUse->user());
    }
    settings.endGroup();
}

void VCMConnectLoginServer::doOnConnectSuccess()
{
    if (!m_active || (m_state != 5 && m_state != 7))
        return;
    VDEBUG("vcomm") << (m_state == 5 ? "VCommNetInterface >> Connected to login server over proxy!"
                                     : "VCommNetInterface >> Connected to login server!");
    setExtState(ecsLoginServerConnected);
    if (m_connectionData)
        m_connectionData->connectionMethod = m_connectionMethod.load();
    m_state = 8;
}

void VCMConnectLoginServer::doOnConnectFailed(const QString &error)
{
    saveConnectionMethod(-1);
    if (!m_active || (m_state != 5 && m_state != 7))
        return;
    const VCommParameters &parameters = VCommParameters::current();
    QThread::msleep(ulong(parameters.failurePauseMs));
    QString port;
    switch (m_connectionMethod) {
    case 0:
        port = QStringLiteral(":%1 failed!").arg(parameters.loginPortDirect);
        break;
    case 4:
        port = QStringLiteral(":%1 failed!").arg(parameters.loginPortHttps);
        break;
    case 1:
        port = QStringLiteral(":%1 failed!").arg(parameters.loginPortHttp);
        break;
    default:
        port = QStringLiteral(":%1 failed!").arg(m_proxyTargetPort);
        break;
    }
    VDEBUG("vcomm") << "VCommNetInterface >> Connecting to : " << m_currentHost << port;
    VDEBUG("vcomm") << "VCommNetInterface >> Error : " << error;
    switch (m_connectionMethod) {
    case 0:
        m_connectionMethod = 4;
        m_state = 6;
        break;
    case 4:
        m_connectionMethod = 1;
        m_state = 6;
        break;
    case 1:
        m_connectionMethod = 3;
        m_state = 3;
        break;
    case 2:
        m_connectionMethod = 0;
        m_state = 2;
        break;
    default:
        m_connectionMethod = -1;
        m_state = 2;
        break;
    }
}

void VCMConnectLoginServer::processSendRSAKey()
{
    if (!m_network->isConnected()) {
        VDEBUG("vcomm") << "VCMConnectLoginServer >> Key exchange failed, because disconnected "
                           "from login server!";
        m_state = 1;
        QThread::msleep(ulong(VCommParameters::current().failurePauseMs));
        return;
    }
    VDEBUG("vcomm") << "VCMConnectLoginServer >> Starting with key exchange!";
    setExtState(ecsExchangingKeys);
    unsigned char modulus[128] = {};
    m_keyPair->publicKey()->toBinary(modulus, sizeof modulus, true);
    auto *message = new VLoginProtocolMessage(VLoginProtocolMessage::CMD_CL_LS_KEYEXCHANGE);
    message->setHeader(vprotocol::ProtocolHeader(0));
    message->addArg(VProtocolDef::DT_BINARY, VProtocolDef::DF_RSAKEY,
        QByteArray(reinterpret_cast<const char *>(modulus), sizeof modulus));
    QMutexLocker locker(&m_stateMutex);
    m_pendingRequest
        = m_messages->sendRequest(message, nullptr, this, SLOT(doOnKeyExchangeSuccess(Request *)),
            this, SLOT(doOnKeyExchangeFailed(Request *)), nullptr, nullptr, Qt::AutoConnection);
    VDEBUG("vcomm") << "VCMConnectLoginServer >> RSA-key send!";
    m_state = 9;
    m_keyExchangeTimer.start();
}

void VCMConnectLoginServer::processKeyExchange()
{
    const VCommParameters &parameters = VCommParameters::current();
    {
        QMutexLocker locker(&m_stateMutex);
        if (m_state != 9)
            return;
        const bool inTime = m_keyExchangeTimer.elapsed() <= parameters.keyExchangeTimeoutMs;
        const bool connected = m_network->isConnected();
        if (inTime && connected)
            return;
        if (inTime) {
            VDEBUG("vcomm") << "VCMConnectLoginServer >> Key exchange failed, because "
                               "disconnected from login server!";
            if (m_connectionMethod == 2 || m_connectionMethod == 3) {
                if (m_proxyTargetPort == parameters.loginPortHttps)
                    m_proxyTargetPort = parameters.loginPortDirect;
                else if (m_proxyTargetPort == parameters.loginPortDirect)
                    m_proxyTargetPort = parameters.loginPortHttp;
                else
                    m_proxyTargetPort = parameters.loginPortHttps;
            }
        } else {
            VDEBUG("vcomm") << "VCMConnectLoginServer >> Key exchange timeouted!";
        }
        if (m_pendingRequest)
            m_messages->cancelRequest(m_pendingRequest);
        m_pendingRequest = nullptr;
        m_state = 1;
        m_connectionMethod = -1;
    }
    saveConnectionMethod(-1);
    QThread::msleep(ulong(parameters.failurePauseMs));
}

void VCMConnectLoginServer::doOnKeyExchangeSuccess(Request *request)
{
    if (!m_active)
        return;
    bool succeeded = false;
    {
        QMutexLocker locker(&m_stateMutex);
        if (m_state != 9 || request != m_pendingRequest)
            return;
        VDEBUG("vcomm") << "VCMConnectLoginServer >> Got AES-key!";
        VProtocolMessage *response = request->responseMessage();
        const QList<vprotocol::ProtocolArg> args
            = response ? response->args() : QList<vprotocol::ProtocolArg>();
        QByteArray block = args.isEmpty() ? QByteArray() : args.first().variant().toByteArray();
        QByteArray plain;
        unsigned error = 0;
        bool decrypted = false;
        if (block.size() == 128) {
            std::reverse(block.begin(), block.end());
            VRSA1024Cipher cipher;
            decrypted
                = cipher.decrypt(block, *m_keyPair, plain, &error, nullptr, VCipher::cmChained)
                && plain.size() == 128;
        }
        if (!decrypted) {
            VDEBUG("vcomm") << "VCMConnectLoginServer >> Cannot read AES-key (RSA decrypt error)!";
            VDEBUG("vcomm") << "VCMConnectLoginServer >> OpenSLL Error : " << getErrorString(error);
            m_state = 1;
        } else {
            std::reverse(plain.begin(), plain.end());
            QByteArray sessionKey = plain.mid(SessionKeyOffset, SessionKeySize);
            if (m_connectionData) {
                VBasicKey *key = m_connectionData->sessionKey();
                key->lock();
                key->fromBinary(
                    reinterpret_cast<unsigned char *>(sessionKey.data()), SessionKeySize, false);
                key->unlock();
            }
            OPENSSL_cleanse(sessionKey.data(), size_t(sessionKey.size()));
            m_state = 0;
            m_active = false;
            succeeded = true;
        }
        if (!plain.isEmpty())
            OPENSSL_cleanse(plain.data(), size_t(plain.size()));
        m_messages->freeRequest(request);
        m_pendingRequest = nullptr;
    }
    if (!succeeded) {
        QThread::msleep(ulong(VCommParameters::current().failurePauseMs));
        return;
    }
    setExtState(ecsLoginServerConnected);
    if (m_connectionData)
        m_connectionData->connectionMethod = m_connectionMethod.load();
    saveConnectionMethod(m_connectionMethod);
    Q_EMIT onSuccess();
}

void VCMConnectLoginServer::doOnKeyExchangeFailed(Request *request)
{
    if (!m_active)
        return;
    saveConnectionMethod(-1);
    {
        QMutexLocker locker(&m_stateMutex);
        if (request != m_pendingRequest)
            return;
        VDEBUG("vcomm") << "VCMConnectLoginServer >> Key exchange failed!";
        m_state = 1;
        m_messages->freeRequest(request);
        m_pendingRequest = nullptr;
    }
    QThread::msleep(ulong(VCommParameters::current().failurePauseMs));
}

} // namespace vorlyn
