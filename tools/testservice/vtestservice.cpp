#include "vtestservice.h"

#include "vtestcrypto.h"
#include "vtestframecodec.h"
#include "vtestprotocol.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <algorithm>

Q_LOGGING_CATEGORY(lcVTestService, "vorlyn.testservice", QtWarningMsg)

namespace vorlyn {

namespace {

constexpr int VTestServiceLoginIdSize = 16;

quint32 vtestServiceScriptKey(quint16 applicationId, quint16 command)
{
    return quint32(applicationId) << 16 | command;
}

const char *vtestServiceKindName(VTestService::ServerKind kind)
{
    return kind == VTestService::LoginServer ? "login server" : "message server";
}

} // namespace

struct VTestService::Connection
{
    int id = 0;
    ServerKind server = LoginServer;
    int serverIndex = 0;
    QPointer<QTcpSocket> socket;
    QByteArray buffer;
    QByteArray sessionKey;
    bool loggedIn = false;
    quint32 userId = 0;
    // The account the latest registration at this connection made.
    quint32 registeredUserId = 0;
};

VTestService::VTestService(QObject *parent)
    : QObject(parent)
{ }

VTestService::~VTestService()
{
    stop();
}

bool VTestService::start(int messageServers, quint16 loginPort)
{
    stop();
    m_loginPort = loginPort;
    m_messageServerPorts = QList<quint16>(qMax(messageServers, 1), 0);
    m_messageServerPorts[0] = m_firstMessageServerPort;
    if (!listenAll()) {
        stop();
        return false;
    }
    qCDebug(lcVTestService) << "Login server on port" << m_loginPort << "message servers on ports"
                            << m_messageServerPorts;
    return true;
}

void VTestService::stop()
{
    for (const auto &conn : m_connections) {
        if (conn->socket) {
            conn->socket->disconnect(this);
            conn->socket->abort();
            conn->socket->deleteLater();
        }
    }
    m_connections.clear();
    delete m_loginServer;
    m_loginServer = nullptr;
    qDeleteAll(m_messageServers);
    m_messageServers.clear();
}

bool VTestService::listenAll()
{
    auto listenOne = [this](ServerKind kind, int index, quint16 *port) -> QTcpServer * {
        auto *server = new QTcpServer(this);
        const QHostAddress address
            = kind == LoginServer ? QHostAddress(QHostAddress::LocalHost) : m_messageServerAddress;
        if (!server->listen(address, *port)) {
            qCWarning(lcVTestService) << "Cannot listen as" << vtestServiceKindName(kind)
                                      << "on port" << *port << server->errorString();
            delete server;
            return nullptr;
        }
        *port = server->serverPort();
        acceptConnections(server, kind, index);
        return server;
    };
    m_loginServer = listenOne(LoginServer, 0, &m_loginPort);
    if (!m_loginServer)
        return false;
    for (int i = 0; i < m_messageServerPorts.size(); ++i) {
        QTcpServer *server = listenOne(MessageServer, i, &m_messageServerPorts[i]);
        if (!server)
            return false;
        m_messageServers.append(server);
    }
    return true;
}

bool VTestService::setListening(bool listening)
{
    if (listening == isListening())
        return true;
    if (!listening) {
        delete m_loginServer;
        m_loginServer = nullptr;
        qDeleteAll(m_messageServers);
        m_messageServers.clear();
        return true;
    }
    if (m_messageServerPorts.isEmpty())
        return false;
    if (!listenAll()) {
        setListening(false);
        return false;
    }
    return true;
}

bool VTestService::isListening() const
{
    return m_loginServer && m_loginServer->isListening();
}

QHostAddress VTestService::address() const
{
    return QHostAddress(QHostAddress::LocalHost);
}

quint16 VTestService::loginPort() const
{
    return m_loginPort;
}

quint16 VTestService::messageServerPort(int index) const
{
    return m_messageServerPorts.value(index);
}

int VTestService::messageServerCount() const
{
    return int(m_messageServerPorts.size());
}

void VTestService::setMessageServerAddress(const QHostAddress &address, quint16 firstPort)
{
    m_messageServerAddress = address;
    m_firstMessageServerPort = firstPort;
}

VTestDirectory &VTestService::directory()
{
    return m_directory;
}

const VTestDirectory &VTestService::directory() const
{
    return m_directory;
}

VTestChatServers &VTestService::chatServers()
{
    return m_chatServers;
}

VTestChatRouter &VTestService::chatRouter()
{
    return m_chatRouter;
}

VTestMultiChat &VTestService::multiChat()
{
    return m_multiChat;
}

const VTestChatServers &VTestService::chatServers() const
{
    return m_chatServers;
}

void VTestService::addAccount(const Account &account)
{
    m_accounts.append(account);
}

void VTestService::addAccounts(std::initializer_list<quint32> userIds, const QByteArray &password)
{
    for (const quint32 userId : userIds) {
        Account account;
        account.userId = userId;
        account.password = password;
        addAccount(account);
    }
}

QList<VTestService::Account> VTestService::accounts() const
{
    return m_accounts;
}

std::optional<VTestService::Account> VTestService::account(quint32 userId) const
{
    for (const Account &candidate : m_accounts) {
        if (candidate.userId == userId)
            return candidate;
    }
    return std::nullopt;
}

quint32 VTestService::activate(quint32 userId)
{
    const auto it = std::find_if(m_accounts.begin(), m_accounts.end(),
        [userId](const Account &candidate) { return candidate.userId == userId; });
    if (it == m_accounts.end())
        return 0;
    it->activated = true;
    bool online = false;
    for (const auto &conn : m_connections) {
        online = online
            || (conn->server == MessageServer && conn->loggedIn && conn->userId == userId
                && conn->socket && conn->socket->state() == QAbstractSocket::ConnectedState);
    }
    if (!online)
        return 0;
    return sendPushTo(
        userId, VTestMessage(testservice::APPL_USERDATA, testservice::CMD_UD_CL_USERACTIVATED, 1));
}

QList<VTestService::ActivationMail> VTestService::activationMails(quint32 userId) const
{
    QList<ActivationMail> mails;
    for (const ActivationMail &mail : m_activationMails) {
        if (mail.userId == userId)
            mails.append(mail);
    }
    return mails;
}

void VTestService::setLoginMessageServer(int index)
{
    m_loginMessageServer = index;
}

void VTestService::setAnnouncedMessageServer(const QString &host, quint16 port)
{
    m_announcedHost = host;
    m_announcedPort = port;
}

void VTestService::setExtendedLoginAnswer(bool extended)
{
    m_extendedLoginAnswer = extended;
}

void VTestService::setSessionKeyOffset(int offset)
{
    m_sessionKeyOffset = offset;
}

void VTestService::setReply(quint16 applicationId, quint16 command, const Reply &reply, int times)
{
    m_scripts.insert(vtestServiceScriptKey(applicationId, command), Script { reply, times });
}

void VTestService::failNext(quint16 applicationId, quint16 command, quint32 errorCode)
{
    Reply reply;
    reply.errorCode = errorCode;
    setReply(applicationId, command, reply, 1);
}

void VTestService::clearReplies()
{
    m_scripts.clear();
}

std::optional<VTestService::Reply> VTestService::takeScript(quint16 applicationId, quint16 command)
{
    const auto it = m_scripts.find(vtestServiceScriptKey(applicationId, command));
    if (it == m_scripts.end())
        return std::nullopt;
    const Reply reply = it->reply;
    if (it->remaining > 0 && --it->remaining == 0)
        m_scripts.erase(it);
    return reply;
}

quint32 VTestService::sendPush(VTestMessage push)
{
    Connection *target = nullptr;
    for (const auto &conn : m_connections) {
        if (conn->server == MessageServer && conn->loggedIn && conn->socket
            && conn->socket->state() == QAbstractSocket::ConnectedState)
            target = conn.get();
    }
    if (!target) {
        qCWarning(lcVTestService) << "No client logged in for the push" << push.toString();
        return 0;
    }
    return pushTo(target, push);
}

quint32 VTestService::sendPushTo(quint32 userId, VTestMessage push)
{
    Connection *target = nullptr;
    for (const auto &conn : m_connections) {
        if (conn->server == MessageServer && conn->loggedIn && conn->userId == userId
            && conn->socket && conn->socket->state() == QAbstractSocket::ConnectedState)
            target = conn.get();
    }
    if (!target) {
        qCWarning(lcVTestService) << "User" << userId << "is not logged in for the push"
                                  << push.toString();
        return 0;
    }
    return pushTo(target, push);
}

quint32 VTestService::pushTo(Connection *target, VTestMessage push)
{
    if (push.requestId == 0)
        push.requestId = m_nextPushId++;
    push.responseId = 0;
    return write(target, push) ? push.requestId : 0;
}

bool VTestService::sendRaw(const QByteArray &bytes)
{
    for (auto it = m_connections.rbegin(); it != m_connections.rend(); ++it) {
        if ((*it)->socket && (*it)->socket->state() == QAbstractSocket::ConnectedState)
            return (*it)->socket->write(bytes) == bytes.size();
    }
    return false;
}

void VTestService::disconnectClients()
{
    for (const auto &conn : m_connections) {
        if (conn->socket)
            conn->socket->disconnectFromHost();
    }
}

int VTestService::connectionCount() const
{
    return int(std::count_if(m_connections.cbegin(), m_connections.cend(), [](const auto &conn) {
        return conn->socket && conn->socket->state() == QAbstractSocket::ConnectedState;
    }));
}

bool VTestService::isLoggedIn() const
{
    return loggedInUserId() != 0;
}

quint32 VTestService::loggedInUserId() const
{
    for (auto it = m_connections.crbegin(); it != m_connections.crend(); ++it) {
        const Connection *conn = it->get();
        if (conn->server == MessageServer && conn->loggedIn && conn->socket
            && conn->socket->state() == QAbstractSocket::ConnectedState)
            return conn->userId;
    }
    return 0;
}

int VTestService::userStatus() const
{
    return m_userStatus;
}

QList<VTestService::Received> VTestService::received() const
{
    return m_received;
}

QList<VTestMessage> VTestService::received(quint16 applicationId, quint16 command) const
{
    QList<VTestMessage> messages;
    for (const Received &r : m_received) {
        if (r.message.applicationId == applicationId && r.message.command == command)
            messages.append(r.message);
    }
    return messages;
}

int VTestService::receivedCount(quint16 applicationId, quint16 command) const
{
    return int(received(applicationId, command).size());
}

std::optional<VTestMessage> VTestService::answerTo(quint32 pushId) const
{
    for (const Received &r : m_received) {
        if (r.message.responseId == pushId)
            return r.message;
    }
    return std::nullopt;
}

void VTestService::clearReceived()
{
    m_received.clear();
    m_resetMails.clear();
    m_activationMails.clear();
}

QList<VTestService::ResetMail> VTestService::resetMails() const
{
    return m_resetMails;
}

QStringList VTestService::protocolErrors() const
{
    return m_protocolErrors;
}

void VTestService::acceptConnections(QTcpServer *server, ServerKind kind, int index)
{
    connect(server, &QTcpServer::newConnection, this, [this, server, kind, index] {
        while (QTcpSocket *socket = server->nextPendingConnection()) {
            socket->setParent(this);
            auto conn = std::make_unique<Connection>();
            conn->id = m_nextConnectionId++;
            conn->server = kind;
            conn->serverIndex = index;
            conn->socket = socket;
            const int id = conn->id;
            m_connections.push_back(std::move(conn));
            connect(socket, &QTcpSocket::readyRead, this, [this, id] { readFrames(id); });
            connect(socket, &QTcpSocket::disconnected, this, [this, id, kind, index] {
                qCDebug(lcVTestService) << "Connection" << id << "to the"
                                        << vtestServiceKindName(kind) << index << "closed";
                // Forget it once the current handler has returned: it may be reading this
                // connection's buffer right now.
                QMetaObject::invokeMethod(
                    this, [this, id] { forgetConnection(id); }, Qt::QueuedConnection);
                Q_EMIT clientDisconnected(kind, index);
            });
            qCDebug(lcVTestService)
                << "Connection" << id << "to the" << vtestServiceKindName(kind) << index;
            Q_EMIT clientConnected(kind, index);
        }
    });
}

VTestService::Connection *VTestService::connection(int connectionId) const
{
    for (const auto &conn : m_connections) {
        if (conn->id == connectionId)
            return conn.get();
    }
    return nullptr;
}

void VTestService::forgetConnection(int connectionId)
{
    const auto it = std::find_if(m_connections.begin(), m_connections.end(),
        [connectionId](const auto &conn) { return conn->id == connectionId; });
    if (it == m_connections.end())
        return;
    if ((*it)->socket)
        (*it)->socket->deleteLater();
    m_connections.erase(it);
}

void VTestService::readFrames(int connectionId)
{
    Connection *conn = connection(connectionId);
    if (!conn || !conn->socket)
        return;
    conn->buffer.append(conn->socket->readAll());
    for (;;) {
        VTestMessage message;
        QString error;
        switch (VTestFrameCodec::takeFrame(&conn->buffer, conn->sessionKey, &message, &error)) {
        case VTestFrameCodec::Result::NeedMore:
            return;
        case VTestFrameCodec::Result::DroppedFrame:
            reportError(conn, QStringLiteral("frame dropped: ") + error);
            continue;
        case VTestFrameCodec::Result::Broken:
            reportError(conn, QStringLiteral("connection closed: ") + error);
            conn->buffer.clear();
            conn->socket->abort();
            return;
        case VTestFrameCodec::Result::Message:
            break;
        }
        qCDebug(lcVTestService) << "Connection" << conn->id << "received" << message.toString();
        m_received.append(Received { conn->server, conn->serverIndex, conn->id, message });
        Q_EMIT messageReceived(message.applicationId, message.command);
        handle(conn, message);
        // A handler may have closed the connection.
        conn = connection(connectionId);
        if (!conn || !conn->socket || conn->socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

void VTestService::reportError(Connection *conn, const QString &text)
{
    const QString line = QStringLiteral("%1 %2, connection %3: %4")
                             .arg(QString::fromLatin1(vtestServiceKindName(conn->server)))
                             .arg(conn->serverIndex)
                             .arg(conn->id)
                             .arg(text);
    qCWarning(lcVTestService).noquote() << line;
    m_protocolErrors.append(line);
    Q_EMIT protocolError(line);
}

void VTestService::handle(Connection *conn, const VTestMessage &request)
{
    using namespace testservice;
    // An answer to a push: recorded, nothing to do.
    if (request.responseId != 0)
        return;

    const std::optional<Reply> script = takeScript(request.applicationId, request.command);
    const Reply reply = script.value_or(Reply());
    if (reply.silent)
        return;
    if (reply.errorCode != 0) {
        answer(conn, request, reply.errorCode, reply.args.value_or(QList<VTestArg>()));
        return;
    }

    if (request.applicationId == APPL_USERDATA && request.command == CMD_CL_UD_CHECKIFUSERSEXISTS) {
        handleUsersExist(conn, request, reply);
        return;
    }
    if (request.applicationId == APPL_USERDATA
        && request.command == CMD_CL_UD_SENDRESETPASSWORDMAIL) {
        handleLostPassword(conn, request, reply);
        return;
    }
    if (request.applicationId == APPL_USERDATA && request.command == CMD_CL_UD_SENDACTIVATIONMAIL
        && (conn->server == LoginServer || conn->loggedIn)) {
        handleActivationMail(conn, request, reply);
        return;
    }
    if (conn->server == LoginServer && request.applicationId == APPL_LOGIN) {
        switch (request.command) {
        case CMD_CL_LS_KEYEXCHANGE:
            handleKeyExchange(conn, request, reply);
            return;
        case CMD_CL_LS_LOGIN:
            handleLogin(conn, request, reply);
            return;
        case CMD_CL_LS_REGISTER:
            handleRegister(conn, request, reply);
            return;
        default:
            break;
        }
    }
    if (conn->server == MessageServer) {
        if (request.applicationId == APPL_GENERAL && request.command == CMD_CL_MS_SENDLOGIN) {
            handleMessageServerLogin(conn, request, reply);
            return;
        }
        if (!conn->loggedIn) {
            answer(conn, request, REQERR_NOT_LOGGEDIN);
            return;
        }
        if (request.applicationId == APPL_CONNECTION
            && request.command == CMD_CL_CONN_CREATEEXTERNLOGINID && !reply.args) {
            // A fresh one-time id for each request; the client reads only the first value.
            const QByteArray id = "ext-" + QByteArray::number(conn->userId) + '-'
                + QByteArray::number(++m_externLoginIds);
            answer(conn, request, REQERR_NONE,
                { VTestArg { DT_ASCII, DF_EXTERNPARTNERID, QVariant(id) } });
            return;
        }
        if (request.applicationId == APPL_GENERAL && request.command == CMD_CL_MS_SETUSERSTATUS) {
            if (const VTestArg *status = request.find(DF_USERSTATUS))
                m_userStatus = status->value.toInt();
        }
        if (request.applicationId == APPL_MANDATOR
            && request.command == CMD_CL_MANDATOR_GETURLSANDINFOS) {
            handleAdvertisementSlots(conn, request, reply);
            return;
        }
        if (request.applicationId == APPL_USERDATA
            && request.command == CMD_CL_UD_GETPUBLICUSERDATA) {
            handlePublicUserData(conn, request, reply);
            return;
        }
        if (const auto profiles = m_extendedProfiles.apply(conn->userId, request)) {
            answer(conn, request, profiles->errorCode, reply.args.value_or(profiles->args));
            return;
        }
        const auto webNameOwner
            = [this](const QString &name) { return m_userData.webNameOwner(name); };
        if (const auto web = m_webData.apply(conn->userId, request, webNameOwner)) {
            if (web->storedWebName)
                m_userData.setWebName(conn->userId, *web->storedWebName);
            answer(conn, request, web->errorCode, reply.args.value_or(web->args));
            return;
        }
        // The account's own data: password, login address, public-page fields.
        const auto emailOwner = [this](const QString &email) -> quint32 {
            for (const Account &candidate : std::as_const(m_accounts)) {
                if (!candidate.email.isEmpty()
                    && candidate.email.compare(email, Qt::CaseInsensitive) == 0)
                    return candidate.userId;
            }
            return 0;
        };
        if (const auto own = m_userData.accountApply(conn->userId, request, emailOwner)) {
            for (Account &account : m_accounts) {
                if (account.userId == conn->userId && own->passwordDigest)
                    account.password = *own->passwordDigest;
                if (account.userId == conn->userId && own->loginEmail)
                    account.email = *own->loginEmail;
            }
            answer(conn, request, own->errorCode, reply.args.value_or(own->args));
            return;
        }
        const auto online = [this](quint32 userId) {
            return std::any_of(
                m_connections.cbegin(), m_connections.cend(), [userId](const auto &c) {
                    return c->server == MessageServer && c->loggedIn && c->userId == userId;
                });
        };
        if (const auto relayed = m_profileChat.apply(conn->userId, request)) {
            answer(conn, request, relayed->errorCode, reply.args.value_or(relayed->args), -1,
                relayed->applicationServerId);
            for (const VTestProfileChat::Push &push : relayed->pushes)
                sendPushTo(push.recipient, push.message);
            return;
        }
        if (const auto routed = m_chatRouter.apply(conn->userId, request, online)) {
            answer(conn, request, routed->errorCode, reply.args.value_or(routed->args));
            for (const VTestChatRouter::Push &push : routed->pushes)
                sendPushTo(push.recipient, push.message);
            return;
        }
        if (const auto multi = m_multiChat.apply(conn->userId, request, online)) {
            answer(conn, request, multi->errorCode, reply.args.value_or(multi->args), -1,
                multi->applicationServerId);
            for (const VTestMultiChat::Push &push : multi->pushes)
                sendPushTo(push.recipient, push.message);
            return;
        }
        if (const auto chat = m_chatServers.apply(conn->userId, request)) {
            answer(conn, request, chat->errorCode, reply.args.value_or(chat->args), -1,
                chat->applicationServerId);
            return;
        }
        if (m_directory.knowsOwner(conn->userId)) {
            if (const auto found = m_directory.apply(conn->userId, request)) {
                answer(conn, request, found->errorCode, reply.args.value_or(found->args));
                return;
            }
        }
        if (const auto kept = m_userData.apply(
                conn->userId, request, !m_directory.knowsOwner(conn->userId))) {
            answer(conn, request, kept->errorCode, reply.args.value_or(kept->args));
            return;
        }
    }
    answer(conn, request, REQERR_NONE, reply.args.value_or(QList<VTestArg>()));
}

VTestExtendedProfiles &VTestService::extendedProfiles()
{
    return m_extendedProfiles;
}

const VTestExtendedProfiles &VTestService::extendedProfiles() const
{
    return m_extendedProfiles;
}

VTestUserData &VTestService::userData()
{
    return m_userData;
}

const VTestUserData &VTestService::userData() const
{
    return m_userData;
}

VTestWebData &VTestService::webData()
{
    return m_webData;
}

const VTestWebData &VTestService::webData() const
{
    return m_webData;
}

VTestProfileChat &VTestService::profileChat()
{
    return m_profileChat;
}

void VTestService::setAdvertisements(bool enabled, const QList<AdvertisementSlot> &adSlots)
{
    m_advertisementsEnabled = enabled;
    m_advertisementSlots = adSlots;
}

void VTestService::handleAdvertisementSlots(
    Connection *conn, const VTestMessage &request, const Reply &reply)
{
    using namespace testservice;
    // The client reads the answer by position; the field ids below are only labels.
    QList<VTestArg> args;
    args << VTestArg { DT_UINT32, DF_FLAGS, uint(m_advertisementsEnabled ? 0 : 1) };
    args << VTestArg { DT_UINT32, DF_ADSLOTCOUNT, uint(m_advertisementSlots.size()) };
    for (const AdvertisementSlot &slot : std::as_const(m_advertisementSlots)) {
        args << VTestArg { DT_UINT32, DF_ADSLOTID, slot.slot };
        args << VTestArg { DT_UINT32, DF_ADSLOTID, slot.value };
        args << VTestArg { DT_TEXT, DF_ADSLOTID, slot.pageAddress };
        args << VTestArg { DT_UINT32, DF_ADSLOTID, slot.refreshSeconds };
        args << VTestArg { DT_BINARY, DF_ADSLOTID, slot.serverData };
    }
    answer(conn, request, REQERR_NONE, reply.args.value_or(args));
}

void VTestService::handleKeyExchange(
    Connection *conn, const VTestMessage &request, const Reply &reply)
{
    using namespace testservice;
    const VTestArg *rsaKey = request.find(DF_RSAKEY);
    if (request.headerValue != 0)
        reportError(conn, QStringLiteral("key exchange sent encrypted"));
    if (!rsaKey || rsaKey->type != DT_BINARY
        || rsaKey->value.toByteArray().size() != VTestCrypto::RsaBlockSize) {
        reportError(conn, QStringLiteral("key exchange without a 128-byte RSA modulus"));
        answer(conn, request, REQERR_INVALIDMESSAGE, {}, 0);
        return;
    }
    const QByteArray sessionKey = VTestCrypto::randomBytes(VTestCrypto::SessionKeySize);
    const QByteArray cipher = VTestCrypto::keyExchangeAnswer(
        rsaKey->value.toByteArray(), sessionKey, m_sessionKeyOffset);
    if (cipher.isEmpty()) {
        reportError(
            conn, QStringLiteral("cannot encrypt the session key with the client's modulus"));
        answer(conn, request, REQERR_INVALIDMESSAGE, {}, 0);
        return;
    }
    // The answer travels in clear: the client has no key before it.
    answer(conn, request, REQERR_NONE,
        reply.args.value_or(QList<VTestArg> { VTestArg { DT_BINARY, DF_AESKEY, cipher } }), 0);
    conn->sessionKey = sessionKey;
    qCDebug(lcVTestService) << "Connection" << conn->id << "has a session key";
    Q_EMIT keyExchanged();
}

void VTestService::handleLogin(Connection *conn, const VTestMessage &request, const Reply &reply)
{
    using namespace testservice;
    if (request.headerValue != 1) {
        reportError(conn, QStringLiteral("login sent in clear"));
        answer(conn, request, REQERR_INVALIDMESSAGE);
        return;
    }
    const VTestArg *email = request.find(DF_EMAIL);
    const VTestArg *userId = request.find(DF_USERID);
    const VTestArg *password = request.find(DF_PASSWORD);
    const Account *account = nullptr;
    for (const Account &candidate : std::as_const(m_accounts)) {
        const bool nameMatches = email ? !candidate.email.isEmpty()
                && QString::fromLatin1(email->value.toByteArray())
                        .compare(candidate.email, Qt::CaseInsensitive)
                    == 0
                                       : userId && userId->value.toUInt() == candidate.userId;
        if (nameMatches && password && password->value.toByteArray() == candidate.password) {
            account = &candidate;
            break;
        }
    }
    if (!account) {
        qCDebug(lcVTestService) << "Connection" << conn->id << "login refused";
        answer(conn, request, REQERR_LOGINFAILED);
        return;
    }

    const QByteArray loginId = VTestCrypto::randomBytes(VTestServiceLoginIdSize);
    m_logins.insert(loginId, Login { account->userId, conn->sessionKey });
    const QString host
        = m_announcedHost.isEmpty() ? m_messageServerAddress.toString() : m_announcedHost;
    const quint16 port
        = m_announcedHost.isEmpty() ? messageServerPort(m_loginMessageServer) : m_announcedPort;
    QList<VTestArg> args { { DT_BINARY, DF_LOGINID, loginId },
        { DT_TEXT, DF_MESSAGERSERVERIP, host }, { DT_UINT16, DF_MESSAGESERVERPORT, port } };
    if (m_extendedLoginAnswer) {
        args += QList<VTestArg> { { DT_UINT32, DF_ACTIVE, uint(account->activated ? 1 : 0) },
            { DT_TEXT, DF_COUNTRYID, account->country }, { DT_TEXT, DF_TEXT, account->text2 },
            { DT_TEXT, DF_TEXT, account->text3 }, { DT_TEXT, DF_TEXT, account->text4 },
            { DT_UINT32, DF_USERID, uint(account->userId) } };
    }
    answer(conn, request, REQERR_NONE, reply.args.value_or(args));
    qCDebug(lcVTestService) << "Connection" << conn->id << "logged in user" << account->userId;
    Q_EMIT loggedInAtLoginServer(account->userId);
}

void VTestService::handleRegister(Connection *conn, const VTestMessage &request, const Reply &reply)
{
    using namespace testservice;
    if (request.headerValue != 1) {
        reportError(conn, QStringLiteral("registration sent in clear"));
        answer(conn, request, REQERR_INVALIDMESSAGE);
        return;
    }
    const VTestArg *password = request.find(DF_PASSWORD);
    if (!request.find(DF_USERNAME) || !password) {
        answer(conn, request, REQERR_INVALIDMESSAGE);
        return;
    }
    Account account;
    account.userId = m_nextRegisteredUserId++;
    // The client signs in with the MD5 digest of the password's UTF-8 bytes, which is how the
    // text arrives here.
    account.password
        = QCryptographicHash::hash(password->value.toByteArray(), QCryptographicHash::Md5);
    account.activated = false;
    account.userName = QString::fromUtf8(request.find(DF_USERNAME)->value.toByteArray());
    if (const VTestArg *firstName = request.find(DF_FIRSTNAME))
        account.firstName = QString::fromUtf8(firstName->value.toByteArray());
    if (const VTestArg *lastName = request.find(DF_LASTNAME))
        account.lastName = QString::fromUtf8(lastName->value.toByteArray());
    if (const VTestArg *email = request.find(DF_EMAIL))
        account.email = QString::fromLatin1(email->value.toByteArray());
    m_accounts.append(account);
    conn->registeredUserId = account.userId;
    answer(conn, request, REQERR_NONE,
        reply.args.value_or(QList<VTestArg> { { DT_UINT32, DF_USERID, uint(account.userId) } }));
    Q_EMIT registered(account.userId);
}

void VTestService::handleLostPassword(
    Connection *conn, const VTestMessage &request, const Reply &reply)
{
    using namespace testservice;
    // The request has a fixed layout; anything else is refused as the server would.
    const auto layoutIs = [&request](const QList<QPair<quint8, quint16>> &layout) {
        if (request.args.size() != layout.size())
            return false;
        for (int i = 0; i < layout.size(); ++i) {
            if (request.args.at(i).type != layout.at(i).first
                || request.args.at(i).field != layout.at(i).second)
                return false;
        }
        return true;
    };

    if (!layoutIs(
            { { DT_UINT32, DF_USERID }, { DT_UINT16, DF_LANGUAGEID }, { DT_BINARY, DF_MANDATORID },
                { DT_BINARY, DF_MAILSUBJECT }, { DT_BINARY, DF_MAILTEXT } })) {
        answer(conn, request, REQERR_INVALIDMESSAGE);
        return;
    }
    const quint32 userId = request.args.at(0).value.toUInt();
    const bool known = std::any_of(m_accounts.cbegin(), m_accounts.cend(),
        [userId](const Account &account) { return account.userId == userId; });
    if (!known) {
        answer(conn, request, REQERR_UNKNOWNUSER);
        return;
    }
    ResetMail mail;
    mail.userId = userId;
    mail.languageId = quint16(request.args.at(1).value.toUInt());
    mail.mandator = request.args.at(2).value.toByteArray();
    mail.subject = QString::fromUtf8(request.args.at(3).value.toByteArray());
    mail.text = QString::fromUtf8(request.args.at(4).value.toByteArray());
    m_resetMails.append(mail);
    answer(conn, request, REQERR_NONE, reply.args.value_or(QList<VTestArg>()));
}

void VTestService::handleUsersExist(
    Connection *conn, const VTestMessage &request, const Reply &reply)
{
    using namespace testservice;
    // The count, then per searched user e-mail address, first and last name. The answer holds
    // the count of accounts found, then per account the e-mail address as it was asked for,
    // the user id, first and last name.
    const qsizetype rows = (request.args.size() - 1) / 3;
    bool valid = !request.args.isEmpty() && (request.args.size() - 1) % 3 == 0
        && request.args.at(0).type == DT_UINT32 && request.args.at(0).field == DF_USERCOUNT
        && request.args.at(0).value.toUInt() == quint32(rows) && rows > 0;
    for (qsizetype row = 0; valid && row < rows; ++row) {
        const qsizetype at = 1 + row * 3;
        valid = request.args.at(at).type == DT_BINARY && request.args.at(at).field == DF_EMAIL
            && request.args.at(at + 1).type == DT_BINARY
            && request.args.at(at + 1).field == DF_FIRSTNAME
            && request.args.at(at + 2).type == DT_BINARY
            && request.args.at(at + 2).field == DF_LASTNAME;
    }
    if (!valid) {
        answer(conn, request, REQERR_INVALIDMESSAGE);
        return;
    }
    QList<VTestArg> found;
    uint count = 0;
    for (qsizetype row = 0; row < rows; ++row) {
        const QByteArray asked = request.args.at(1 + row * 3).value.toByteArray();
        const QString email = QString::fromUtf8(asked);
        for (const Account &account : std::as_const(m_accounts)) {
            if (email.isEmpty() || account.email.compare(email, Qt::CaseInsensitive) != 0)
                continue;
            found.append({ DT_ASCII, DF_EMAIL, asked });
            found.append({ DT_UINT32, DF_USERID, uint(account.userId) });
            found.append({ DT_TEXT, DF_FIRSTNAME, account.firstName });
            found.append({ DT_TEXT, DF_LASTNAME, account.lastName });
            ++count;
        }
    }
    found.prepend({ DT_UINT32, DF_USERCOUNT, count });
    answer(conn, request, REQERR_NONE, reply.args.value_or(found));
}

void VTestService::handleActivationMail(
    Connection *conn, const VTestMessage &request, const Reply &reply)
{
    using namespace testservice;
    ActivationMail mail;
    mail.userId = conn->loggedIn ? conn->userId : conn->registeredUserId;
    if (const VTestArg *email = request.find(DF_EMAIL))
        mail.email = email->value.toByteArray();
    if (const VTestArg *language = request.find(DF_LANGUAGEID))
        mail.languageId = quint16(language->value.toUInt());
    m_activationMails.append(mail);
    answer(conn, request, REQERR_NONE, reply.args.value_or(QList<VTestArg>()));
}

void VTestService::handlePublicUserData(
    Connection *conn, const VTestMessage &request, const Reply &reply)
{
    using namespace testservice;
    const VTestArg *userId = request.find(DF_USERID);
    const std::optional<Account> found = userId ? account(userId->value.toUInt()) : std::nullopt;
    if (!found) {
        answer(conn, request, userId ? REQERR_UNKNOWNUSER : REQERR_INVALIDMESSAGE);
        return;
    }
    answer(conn, request, REQERR_NONE,
        reply.args.value_or(QList<VTestArg> { { DT_UINT32, DF_USERID, uint(found->userId) },
            { DT_TEXT, DF_USERNAME, found->userName } }));
}

void VTestService::handleMessageServerLogin(
    Connection *conn, const VTestMessage &request, const Reply &reply)
{
    using namespace testservice;
    const VTestArg *userId = request.find(DF_USERID);
    const VTestArg *loginId = request.find(DF_LOGINID);
    const auto login = loginId ? m_logins.constFind(loginId->value.toByteArray()) : m_logins.cend();
    if (!userId || login == m_logins.cend() || login->userId != userId->value.toUInt()) {
        qCDebug(lcVTestService) << "Connection" << conn->id << "message-server login refused";
        answer(conn, request, REQERR_LOGIN_ERROR);
        return;
    }
    conn->sessionKey = login->sessionKey;
    conn->loggedIn = true;
    conn->userId = login->userId;
    if (const VTestArg *status = request.find(DF_USERSTATUS))
        m_userStatus = status->value.toInt();
    answer(conn, request, REQERR_NONE, reply.args.value_or(QList<VTestArg>()));
    qCDebug(lcVTestService) << "Connection" << conn->id << "user" << conn->userId << "online";
    Q_EMIT loggedIn(conn->userId);
    if (const auto stored = m_chatRouter.takeStoredMessages(conn->userId))
        pushTo(conn, *stored);
}

void VTestService::answer(Connection *conn, const VTestMessage &request, quint32 errorCode,
    const QList<VTestArg> &args, int headerValue, quint16 applicationServerId)
{
    VTestMessage response(request.applicationId, request.command | testservice::CMD_BASE_RESPONSE,
        headerValue < 0 ? request.headerValue : quint16(headerValue));
    response.responseId = request.requestId;
    response.applicationServerId = applicationServerId;
    response.errorCode = errorCode;
    response.args = args;
    write(conn, response);
}

bool VTestService::write(Connection *conn, const VTestMessage &message)
{
    if (!conn->socket)
        return false;
    VTestMessage out = message;
    // Without a session key nothing can go encrypted.
    if (out.headerValue == 1 && conn->sessionKey.isEmpty())
        out.headerValue = 0;
    const QByteArray frame = VTestFrameCodec::encodeFrame(out, conn->sessionKey);
    if (frame.isEmpty()) {
        reportError(conn, QStringLiteral("cannot encode ") + out.toString());
        return false;
    }
    qCDebug(lcVTestService) << "Connection" << conn->id << "sends" << out.toString();
    return conn->socket->write(frame) == frame.size();
}

} // namespace vorlyn
