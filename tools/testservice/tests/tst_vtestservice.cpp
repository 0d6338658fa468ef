#include "tstopenssl.h"
#include "vtestcrypto.h"
#include "vtestframecodec.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QTcpSocket>
#include <QtTest>

Q_DECLARE_METATYPE(QList<vorlyn::VTestService::AdvertisementSlot>)

#include <algorithm>
#include <functional>
#include <optional>

using namespace vorlyn;
using namespace vorlyn::testservice;

namespace {

QByteArray reversed(QByteArray bytes)
{
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

// A bare client on a socket, written for these tests: it sends frames and collects what comes
// back. It waits by spinning the event loop, so the service in the same thread answers meanwhile.
class RawClient
{
public:
    bool connectTo(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        return m_socket.waitForConnected(5000);
    }

    // Sends the message; a request without an id gets the next one. Returns its request id.
    quint32 send(VTestMessage message)
    {
        if (message.requestId == 0 && message.responseId == 0)
            message.requestId = m_nextRequestId++;
        m_socket.write(VTestFrameCodec::encodeFrame(message, key));
        m_socket.flush();
        return message.requestId;
    }

    void sendRaw(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }

    std::optional<VTestMessage> waitFor(const std::function<bool(const VTestMessage &)> &matches)
    {
        QDeadlineTimer deadline(5000);
        for (;;) {
            pump();
            const auto it = std::find_if(inbox.begin(), inbox.end(), matches);
            if (it != inbox.end()) {
                const VTestMessage found = *it;
                inbox.erase(it);
                return found;
            }
            if (deadline.hasExpired())
                return std::nullopt;
            QTest::qWait(5);
        }
    }

    std::optional<VTestMessage> answerTo(quint32 requestId)
    {
        return waitFor([requestId](const VTestMessage &m) { return m.responseId == requestId; });
    }

    std::optional<VTestMessage> request(const VTestMessage &message)
    {
        return answerTo(send(message));
    }

    // Reads what has arrived; false once the stream is unreadable.
    bool pump()
    {
        m_buffer.append(m_socket.readAll());
        for (;;) {
            VTestMessage message;
            switch (VTestFrameCodec::takeFrame(&m_buffer, key, &message)) {
            case VTestFrameCodec::Result::Message:
                inbox.append(message);
                continue;
            case VTestFrameCodec::Result::DroppedFrame:
                continue;
            case VTestFrameCodec::Result::NeedMore:
                return true;
            case VTestFrameCodec::Result::Broken:
                return false;
            }
        }
    }

    bool isConnected() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    void close() { m_socket.disconnectFromHost(); }

    QByteArray key;
    QList<VTestMessage> inbox;

private:
    QTcpSocket m_socket;
    QByteArray m_buffer;
    quint32 m_nextRequestId = 2;
};

} // namespace

class tst_VTestService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void walksTheLoginRoad();
    void loginByEmailNamesTheUserId();
    void shortLoginAnswerHasThreeArguments();
    void loginAnswerNamesTheChosenMessageServer();
    void answersWithChosenErrorCodeOnce_data();
    void answersWithChosenErrorCodeOnce();
    void refusesWrongCredentials_data();
    void refusesWrongCredentials();
    void messageServerRefusesUnknownLogin();
    void messageServerRefusesRequestsBeforeLogin();
    void refusesLoginSentInClear();
    void refusesKeyExchangeWithoutModulus_data();
    void refusesKeyExchangeWithoutModulus();
    void scriptedArgumentsReplaceTheAnswer();
    void sessionKeyOffsetMovesTheKey();
    void silentReplyLeavesRequestUnanswered();
    void registersNewAccount_data();
    void registersNewAccount();
    void looksUpUsersByEmail_data();
    void looksUpUsersByEmail();
    void looksUpSeveralAddressesAtOnce();
    void activationMarksTheAccountAndTellsTheClient();
    void answersThePublicUserName_data();
    void answersThePublicUserName();
    void recordsRecommendationAndProfileRequests_data();
    void recordsRecommendationAndProfileRequests();
    void recordsResetMailForKnownUser_data();
    void recordsResetMailForKnownUser();
    void refusesLostPasswordRequestsOfAnotherLayout_data();
    void refusesLostPasswordRequestsOfAnotherLayout();
    void pushKeepsItsHeaderValue_data();
    void pushKeepsItsHeaderValue();
    void pushNeedsLoggedInClient();
    void reloginUsesTheNewSessionKey();
    void externalLoginIdsAreFreshAndNeedALogin();
    void brokenFrameClosesTheConnection_data();
    void brokenFrameClosesTheConnection();
    void unreadableFrameIsDroppedAndConnectionStays();
    void stopsAndResumesListening();
    void answersTheAdvertisementSlots_data();
    void answersTheAdvertisementSlots();

private:
    // The steps of the road, as the client walks them. Each returns the server's answer, or
    // nothing when none came.
    std::optional<VTestMessage> exchangeKeys(RawClient &client);
    std::optional<VTestMessage> loginAtLoginServer(
        RawClient &client, const VTestArg &name, const QByteArray &password);
    std::optional<VTestMessage> loginAtMessageServer(
        RawClient &client, quint32 userId, const QByteArray &loginId, int status = 1);
    // The whole road for the numeric test account; false when a step fails.
    bool walkToMessageServer(RawClient &loginClient, RawClient &messageClient);

    static VTestArg userIdArg(quint32 id) { return VTestArg { DT_UINT32, DF_USERID, uint(id) }; }

    QTemporaryDir m_dir;
    tstopenssl::RsaKey m_rsa;
    std::unique_ptr<VTestService> m_service;
    int m_sessionKeyOffset = VTestCrypto::DefaultSessionKeyOffset;
};

void tst_VTestService::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(tstopenssl::generateRsaKey(m_dir.path(), &m_rsa));
}

void tst_VTestService::init()
{
    m_service = std::make_unique<VTestService>();
    VTestService::Account alice;
    alice.userId = 12345;
    alice.email = QStringLiteral("alice@example.org");
    alice.password = "secret";
    alice.country = QStringLiteral("DE");
    alice.text2 = QStringLiteral("two");
    alice.text3 = QStringLiteral("three");
    alice.text4 = QStringLiteral("four");
    m_service->addAccount(alice);
    QVERIFY(m_service->start(2));
    QVERIFY(m_service->loginPort() != 0);
    QVERIFY(m_service->messageServerPort(0) != 0);
    QVERIFY(m_service->messageServerPort(1) != 0);
    m_sessionKeyOffset = VTestCrypto::DefaultSessionKeyOffset;
}

void tst_VTestService::cleanup()
{
    m_service.reset();
}

std::optional<VTestMessage> tst_VTestService::exchangeKeys(RawClient &client)
{
    VTestMessage request(APPL_LOGIN, CMD_CL_LS_KEYEXCHANGE, 0);
    request.add(DT_BINARY, DF_RSAKEY, reversed(m_rsa.modulus));
    const std::optional<VTestMessage> answer = client.request(request);
    if (!answer || answer->errorCode != 0 || answer->args.isEmpty())
        return answer;
    const QByteArray cipher = answer->valueAt(0).toByteArray();
    if (cipher.size() == 128) {
        const QByteArray block = reversed(tstopenssl::rsaRaw(false, m_rsa, reversed(cipher)));
        client.key = block.mid(m_sessionKeyOffset, 32);
    }
    return answer;
}

std::optional<VTestMessage> tst_VTestService::loginAtLoginServer(
    RawClient &client, const VTestArg &name, const QByteArray &password)
{
    VTestMessage login(APPL_LOGIN, CMD_CL_LS_LOGIN, 1);
    login.args.append(name);
    login.add(DT_ASCII, DF_PASSWORD, password)
        .add(DT_UINT16, DF_CLIENTTYPE, 1)
        .add(DT_UINT32, DF_CLIENTVERSION, 0x05000000u)
        .add(DT_UINT16, DF_LANGUAGEID, 1);
    return client.request(login);
}

std::optional<VTestMessage> tst_VTestService::loginAtMessageServer(
    RawClient &client, quint32 userId, const QByteArray &loginId, int status)
{
    VTestMessage login(APPL_GENERAL, CMD_CL_MS_SENDLOGIN, 0);
    login.requestId = 2;
    login.add(DT_UINT32, DF_USERID, uint(userId))
        .add(DT_BINARY, DF_LOGINID, loginId)
        .add(DT_UINT8, DF_USERSTATUS, status);
    return client.request(login);
}

bool tst_VTestService::walkToMessageServer(RawClient &loginClient, RawClient &messageClient)
{
    if (!loginClient.connectTo(m_service->loginPort()))
        return false;
    const auto keys = exchangeKeys(loginClient);
    if (!keys || keys->errorCode != 0)
        return false;
    const auto login = loginAtLoginServer(loginClient, userIdArg(12345), "secret");
    if (!login || login->errorCode != 0 || login->args.size() < 3)
        return false;
    messageClient.key = loginClient.key;
    loginClient.close();
    if (!messageClient.connectTo(quint16(login->valueAt(2).toUInt())))
        return false;
    const auto online = loginAtMessageServer(messageClient, 12345, login->valueAt(0).toByteArray());
    return online && online->errorCode == 0;
}

void tst_VTestService::walksTheLoginRoad()
{
    QSignalSpy keyExchanged(m_service.get(), &VTestService::keyExchanged);
    QSignalSpy loggedIn(m_service.get(), &VTestService::loggedIn);

    // Key exchange: the modulus goes out plain, the session key comes back under raw RSA.
    RawClient loginClient;
    QVERIFY(loginClient.connectTo(m_service->loginPort()));
    const auto keys = exchangeKeys(loginClient);
    QVERIFY(keys);
    QCOMPARE(keys->headerValue, quint16(0));
    QCOMPARE(keys->applicationId, quint16(APPL_LOGIN));
    QCOMPARE(keys->command, quint16(0x8001));
    QCOMPARE(keys->requestId, 0u);
    QCOMPARE(keys->errorCode, 0u);
    QCOMPARE(keys->args.size(), 1);
    QCOMPARE(keys->args.first().value.toByteArray().size(), 128);
    QCOMPARE(keyExchanged.size(), 1);

    // Login at the login server, encrypted with that key.
    const auto login = loginAtLoginServer(loginClient, userIdArg(12345), "secret");
    QVERIFY(login);
    QCOMPARE(login->headerValue, quint16(1));
    QCOMPARE(login->command, quint16(0x8002));
    QCOMPARE(login->errorCode, 0u);
    QCOMPARE(login->args.size(), 9);
    QCOMPARE(login->valueAt(0).toByteArray().size(), 16);
    QCOMPARE(login->valueAt(1).toByteArray(), QByteArray("127.0.0.1"));
    QCOMPARE(login->valueAt(2).toUInt(), uint(m_service->messageServerPort(0)));
    QCOMPARE(login->valueAt(3).toUInt(), 1u);
    QCOMPARE(login->valueAt(4).toByteArray(), QByteArray("DE"));
    QCOMPARE(login->valueAt(5).toByteArray(), QByteArray("two"));
    QCOMPARE(login->valueAt(6).toByteArray(), QByteArray("three"));
    QCOMPARE(login->valueAt(7).toByteArray(), QByteArray("four"));
    QCOMPARE(login->valueAt(8).toUInt(), 12345u);
    QVERIFY(!m_service->isLoggedIn());

    // The move to the message server and the plain login there with the login id.
    loginClient.close();
    RawClient client;
    client.key = loginClient.key;
    QVERIFY(client.connectTo(quint16(login->valueAt(2).toUInt())));
    const auto online = loginAtMessageServer(client, 12345, login->valueAt(0).toByteArray(), 4);
    QVERIFY(online);
    QCOMPARE(online->headerValue, quint16(0));
    QCOMPARE(online->command, quint16(CMD_MS_CL_LOGINRESPONSE));
    QCOMPARE(online->responseId, 2u);
    QCOMPARE(online->errorCode, 0u);
    QCOMPARE(loggedIn.size(), 1);
    QCOMPARE(loggedIn.first().first().toUInt(), 12345u);
    QVERIFY(m_service->isLoggedIn());
    QCOMPARE(m_service->loggedInUserId(), 12345u);
    QCOMPARE(m_service->userStatus(), 4);

    // Keep-alive, encrypted with the session key of the login server.
    const auto alive = client.request(VTestMessage(APPL_GENERAL, CMD_CL_MS_ALIVE, 1));
    QVERIFY(alive);
    QCOMPARE(alive->headerValue, quint16(1));
    QCOMPARE(alive->errorCode, 0u);
    QCOMPARE(m_service->receivedCount(APPL_GENERAL, CMD_CL_MS_ALIVE), 1);

    // User status.
    VTestMessage status(APPL_GENERAL, CMD_CL_MS_SETUSERSTATUS, 1);
    status.add(DT_UINT8, DF_USERSTATUS, 2);
    QVERIFY(client.request(status));
    QCOMPARE(m_service->userStatus(), 2);

    // A push and the client's answer to it.
    VTestMessage push(APPL_USERDATA, CMD_UD_CL_USERACTIVATED);
    push.add(DT_UINT32, DF_USERID, 12345u);
    const quint32 pushId = m_service->sendPush(push);
    QVERIFY(pushId != 0);
    const auto received = client.waitFor([](const VTestMessage &m) { return m.responseId == 0; });
    QVERIFY(received);
    QCOMPARE(received->requestId, pushId);
    QCOMPARE(received->headerValue, quint16(1));
    QCOMPARE(received->command, quint16(CMD_UD_CL_USERACTIVATED));
    QCOMPARE(received->args, push.args);
    VTestMessage pushAnswer(0, 0, 1);
    pushAnswer.responseId = pushId;
    client.send(pushAnswer);
    QTRY_VERIFY(m_service->answerTo(pushId).has_value());
    QCOMPARE(m_service->answerTo(pushId)->errorCode, 0u);

    // A request with a scripted reply.
    VTestService::Reply reply;
    reply.args = QList<VTestArg> { { DT_TEXT, DF_MESSAGE, QStringLiteral("hello") } };
    m_service->setReply(APPL_USERDATA, 2, reply);
    const auto data = client.request(VTestMessage(APPL_USERDATA, 2, 1));
    QVERIFY(data);
    QCOMPARE(data->command, quint16(0x8002));
    QCOMPARE(data->errorCode, 0u);
    QCOMPARE(data->valueAt(0).toByteArray(), QByteArray("hello"));

    // The server ends the session.
    QSignalSpy disconnected(m_service.get(), &VTestService::clientDisconnected);
    m_service->disconnectClients();
    QTRY_VERIFY(!client.isConnected());
    QTRY_VERIFY(!disconnected.isEmpty());
    QVERIFY(!m_service->isLoggedIn());
    QCOMPARE(m_service->protocolErrors(), QStringList());
}

void tst_VTestService::loginByEmailNamesTheUserId()
{
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    QVERIFY(exchangeKeys(client));
    // The address travels as ASCII under type code 32; letter case does not matter.
    const auto login = loginAtLoginServer(
        client, VTestArg { DT_ASCII, DF_EMAIL, QStringLiteral("Alice@Example.org") }, "secret");
    QVERIFY(login);
    QCOMPARE(login->errorCode, 0u);
    QCOMPARE(login->valueAt(8).toUInt(), 12345u);
    const VTestMessage sent = m_service->received(APPL_LOGIN, CMD_CL_LS_LOGIN).constFirst();
    QCOMPARE(sent.args.first().type, quint8(DT_BINARY));
}

void tst_VTestService::shortLoginAnswerHasThreeArguments()
{
    m_service->setExtendedLoginAnswer(false);
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    QVERIFY(exchangeKeys(client));
    const auto login = loginAtLoginServer(client, userIdArg(12345), "secret");
    QVERIFY(login);
    QCOMPARE(login->errorCode, 0u);
    QCOMPARE(login->args.size(), 3);
}

void tst_VTestService::loginAnswerNamesTheChosenMessageServer()
{
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    QVERIFY(exchangeKeys(client));

    m_service->setLoginMessageServer(1);
    auto login = loginAtLoginServer(client, userIdArg(12345), "secret");
    QVERIFY(login);
    QCOMPARE(login->valueAt(2).toUInt(), uint(m_service->messageServerPort(1)));

    m_service->setAnnouncedMessageServer(QStringLiteral("192.0.2.1"), 7001);
    login = loginAtLoginServer(client, userIdArg(12345), "secret");
    QVERIFY(login);
    QCOMPARE(login->valueAt(1).toByteArray(), QByteArray("192.0.2.1"));
    QCOMPARE(login->valueAt(2).toUInt(), 7001u);

    // The second message server accepts the login too.
    m_service->setAnnouncedMessageServer(QString(), 0);
    login = loginAtLoginServer(client, userIdArg(12345), "secret");
    QVERIFY(login);
    RawClient messageClient;
    messageClient.key = client.key;
    QVERIFY(messageClient.connectTo(m_service->messageServerPort(1)));
    const auto online = loginAtMessageServer(messageClient, 12345, login->valueAt(0).toByteArray());
    QVERIFY(online);
    QCOMPARE(online->errorCode, 0u);
    QCOMPARE(m_service->received().constLast().serverIndex, 1);
}

void tst_VTestService::answersWithChosenErrorCodeOnce_data()
{
    QTest::addColumn<int>("application");
    QTest::addColumn<int>("command");
    QTest::addColumn<uint>("errorCode");
    QTest::newRow("key exchange") << int(APPL_LOGIN) << int(CMD_CL_LS_KEYEXCHANGE) << 10u;
    QTest::newRow("login, login error") << int(APPL_LOGIN) << int(CMD_CL_LS_LOGIN) << 13u;
    QTest::newRow("login, user blocked") << int(APPL_LOGIN) << int(CMD_CL_LS_LOGIN) << 26u;
    QTest::newRow("message server, login error")
        << int(APPL_GENERAL) << int(CMD_CL_MS_SENDLOGIN) << 13u;
    QTest::newRow("message server, local failure code")
        << int(APPL_GENERAL) << int(CMD_CL_MS_SENDLOGIN) << 0xFFFFFFFFu;
}

void tst_VTestService::answersWithChosenErrorCodeOnce()
{
    QFETCH(int, application);
    QFETCH(int, command);
    QFETCH(uint, errorCode);
    m_service->failNext(quint16(application), quint16(command), errorCode);

    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    std::optional<VTestMessage> answer;
    std::function<std::optional<VTestMessage>()> step;
    if (command == CMD_CL_LS_KEYEXCHANGE) {
        step = [&] { return exchangeKeys(client); };
    } else {
        QVERIFY(exchangeKeys(client));
        step = [&] { return loginAtLoginServer(client, userIdArg(12345), "secret"); };
    }
    RawClient messageClient;
    if (command == CMD_CL_MS_SENDLOGIN) {
        const auto login = step();
        QVERIFY(login);
        messageClient.key = client.key;
        QVERIFY(messageClient.connectTo(m_service->messageServerPort(0)));
        const QByteArray loginId = login->valueAt(0).toByteArray();
        step = [&, loginId] { return loginAtMessageServer(messageClient, 12345, loginId); };
    }

    answer = step();
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, errorCode);
    QVERIFY(answer->args.isEmpty());
    QVERIFY(!m_service->isLoggedIn());

    // Only once: the same step succeeds the next time.
    answer = step();
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, 0u);
    QVERIFY(!answer->args.isEmpty() || command == CMD_CL_MS_SENDLOGIN);
    QCOMPARE(m_service->isLoggedIn(), command == CMD_CL_MS_SENDLOGIN);
}

void tst_VTestService::refusesWrongCredentials_data()
{
    QTest::addColumn<VTestArg>("name");
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("wrong password") << userIdArg(12345) << QByteArray("Secret");
    QTest::newRow("empty password") << userIdArg(12345) << QByteArray();
    QTest::newRow("unknown user id") << userIdArg(12346) << QByteArray("secret");
    QTest::newRow("name that is no number") << userIdArg(0) << QByteArray("secret");
    QTest::newRow("unknown address")
        << VTestArg { DT_ASCII, DF_EMAIL, QStringLiteral("bob@example.org") }
        << QByteArray("secret");
}

void tst_VTestService::refusesWrongCredentials()
{
    QFETCH(VTestArg, name);
    QFETCH(QByteArray, password);
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    QVERIFY(exchangeKeys(client));
    const auto login = loginAtLoginServer(client, name, password);
    QVERIFY(login);
    QCOMPARE(login->errorCode, uint(REQERR_LOGINFAILED));
    QVERIFY(login->args.isEmpty());
}

void tst_VTestService::messageServerRefusesUnknownLogin()
{
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    QVERIFY(exchangeKeys(client));
    const auto login = loginAtLoginServer(client, userIdArg(12345), "secret");
    QVERIFY(login);

    RawClient messageClient;
    QVERIFY(messageClient.connectTo(m_service->messageServerPort(0)));
    auto online = loginAtMessageServer(messageClient, 12345, QByteArray(16, 'x'));
    QVERIFY(online);
    QCOMPARE(online->errorCode, uint(REQERR_LOGIN_ERROR));
    // The right login id for another user.
    online = loginAtMessageServer(messageClient, 4711, login->valueAt(0).toByteArray());
    QVERIFY(online);
    QCOMPARE(online->errorCode, uint(REQERR_LOGIN_ERROR));
    QVERIFY(!m_service->isLoggedIn());
}

void tst_VTestService::messageServerRefusesRequestsBeforeLogin()
{
    RawClient client;
    QVERIFY(client.connectTo(m_service->messageServerPort(0)));
    const auto alive = client.request(VTestMessage(APPL_GENERAL, CMD_CL_MS_ALIVE, 0));
    QVERIFY(alive);
    QCOMPARE(alive->errorCode, uint(REQERR_NOT_LOGGEDIN));
}

void tst_VTestService::refusesLoginSentInClear()
{
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    QVERIFY(exchangeKeys(client));
    VTestMessage login(APPL_LOGIN, CMD_CL_LS_LOGIN, 0);
    login.add(DT_UINT32, DF_USERID, 12345u).add(DT_ASCII, DF_PASSWORD, QByteArray("secret"));
    const auto answer = client.request(login);
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, uint(REQERR_INVALIDMESSAGE));
    QCOMPARE(m_service->protocolErrors().size(), 1);
    QVERIFY(m_service->protocolErrors().first().contains(QLatin1String("login sent in clear")));
}

void tst_VTestService::refusesKeyExchangeWithoutModulus_data()
{
    QTest::addColumn<QList<VTestArg>>("args");
    QTest::newRow("no argument") << QList<VTestArg>();
    QTest::newRow("127 bytes") << QList<VTestArg> { { DT_BINARY, DF_RSAKEY,
        QByteArray(127, '\x81') } };
    QTest::newRow("129 bytes") << QList<VTestArg> { { DT_BINARY, DF_RSAKEY,
        QByteArray(129, '\x81') } };
    QTest::newRow("integer") << QList<VTestArg> { { DT_UINT32, DF_RSAKEY, 5u } };
    QTest::newRow("below 1024 bits")
        << QList<VTestArg> { { DT_BINARY, DF_RSAKEY, QByteArray(128, '\x01') } };
}

void tst_VTestService::refusesKeyExchangeWithoutModulus()
{
    QFETCH(QList<VTestArg>, args);
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    VTestMessage request(APPL_LOGIN, CMD_CL_LS_KEYEXCHANGE, 0);
    request.args = args;
    const auto answer = client.request(request);
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, uint(REQERR_INVALIDMESSAGE));
    QCOMPARE(answer->headerValue, quint16(0));
    QVERIFY(!m_service->protocolErrors().isEmpty());
}

void tst_VTestService::scriptedArgumentsReplaceTheAnswer()
{
    // A key-exchange answer one byte short, as a client test needs it.
    VTestService::Reply reply;
    reply.args = QList<VTestArg> { { DT_BINARY, DF_AESKEY, QByteArray(127, 'c') } };
    m_service->setReply(APPL_LOGIN, CMD_CL_LS_KEYEXCHANGE, reply, 1);
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    auto answer = exchangeKeys(client);
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, 0u);
    QCOMPARE(answer->args, reply.args.value());
    // Used up: the next exchange is the real one.
    answer = exchangeKeys(client);
    QVERIFY(answer);
    QCOMPARE(answer->valueAt(0).toByteArray().size(), 128);
    QVERIFY(loginAtLoginServer(client, userIdArg(12345), "secret"));
}

void tst_VTestService::sessionKeyOffsetMovesTheKey()
{
    m_service->setSessionKeyOffset(0);
    m_sessionKeyOffset = 0;
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    QVERIFY(exchangeKeys(client));
    const auto login = loginAtLoginServer(client, userIdArg(12345), "secret");
    QVERIFY(login);
    QCOMPARE(login->errorCode, 0u);

    // A client that looks at the usual place has the wrong key: its login cannot be read.
    m_service->setSessionKeyOffset(VTestCrypto::DefaultSessionKeyOffset);
    m_sessionKeyOffset = 0;
    QVERIFY(exchangeKeys(client));
    client.send(VTestMessage(APPL_LOGIN, CMD_CL_LS_LOGIN, 1));
    QTRY_COMPARE(m_service->protocolErrors().size(), 1);
    QVERIFY(m_service->protocolErrors().first().contains(QLatin1String("frame dropped")));
}

void tst_VTestService::silentReplyLeavesRequestUnanswered()
{
    RawClient loginClient;
    RawClient client;
    QVERIFY(walkToMessageServer(loginClient, client));
    VTestService::Reply silence;
    silence.silent = true;
    m_service->setReply(APPL_USERDATA, 2, silence, 1);

    const quint32 unanswered = client.send(VTestMessage(APPL_USERDATA, 2, 1));
    // Answers come in order: once the second is here, the first would be too.
    QVERIFY(client.request(VTestMessage(APPL_USERDATA, 3, 1)));
    QVERIFY(client.pump());
    QVERIFY(std::none_of(client.inbox.cbegin(), client.inbox.cend(),
        [unanswered](const VTestMessage &m) { return m.responseId == unanswered; }));
    QCOMPARE(m_service->receivedCount(APPL_USERDATA, 2), 1);
    // Only once.
    QVERIFY(client.request(VTestMessage(APPL_USERDATA, 2, 1)));
}

void tst_VTestService::looksUpUsersByEmail_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QList<quint32>>("userIds");
    QTest::newRow("one account") << QStringLiteral("carla@example.org")
                                 << QList<quint32> { 100002 };
    QTest::newRow("letter case ignored")
        << QStringLiteral("CARLA@Example.org") << QList<quint32> { 100002 };
    QTest::newRow("two accounts") << QStringLiteral("shared@example.org")
                                  << QList<quint32> { 100003, 100004 };
    QTest::newRow("nobody") << QStringLiteral("nobody@example.org") << QList<quint32> {};
    QTest::newRow("empty") << QString() << QList<quint32> {};
}

void tst_VTestService::looksUpUsersByEmail()
{
    QFETCH(QString, email);
    QFETCH(QList<quint32>, userIds);
    for (const auto &[id, address] :
        { std::pair { 100002u, "carla@example.org" }, std::pair { 100003u, "shared@example.org" },
            std::pair { 100004u, "Shared@example.org" } }) {
        VTestService::Account account;
        account.userId = id;
        account.email = QString::fromLatin1(address);
        account.password = "pw";
        account.firstName = QStringLiteral("First %1").arg(id);
        account.lastName = QStringLiteral("L\u00e4st %1").arg(id);
        m_service->addAccount(account);
    }
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    QVERIFY(exchangeKeys(client));
    VTestMessage lookUp(APPL_USERDATA, CMD_CL_UD_CHECKIFUSERSEXISTS, 1);
    lookUp.add(DT_UINT32, DF_USERCOUNT, 1u)
        .add(DT_ASCII, DF_EMAIL, email)
        .add(DT_TEXT, DF_FIRSTNAME, QString())
        .add(DT_TEXT, DF_LASTNAME, QString());
    const auto answer = client.request(lookUp);
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, 0u);
    // The count, then per account the address as asked, user id, first and last name.
    QCOMPARE(answer->args.size(), 1 + 4 * userIds.size());
    QCOMPARE(answer->args.at(0).field, quint16(DF_USERCOUNT));
    QCOMPARE(answer->valueAt(0).toUInt(), uint(userIds.size()));
    for (int i = 0; i < userIds.size(); ++i) {
        QCOMPARE(answer->args.at(1 + 4 * i).field, quint16(DF_EMAIL));
        QCOMPARE(answer->valueAt(1 + 4 * i).toByteArray(), email.toUtf8());
        QCOMPARE(answer->args.at(2 + 4 * i).field, quint16(DF_USERID));
        QCOMPARE(answer->valueAt(2 + 4 * i).toUInt(), userIds.at(i));
        QCOMPARE(answer->args.at(3 + 4 * i).field, quint16(DF_FIRSTNAME));
        QCOMPARE(QString::fromUtf8(answer->valueAt(3 + 4 * i).toByteArray()),
            QStringLiteral("First %1").arg(userIds.at(i)));
        QCOMPARE(answer->args.at(4 + 4 * i).field, quint16(DF_LASTNAME));
        QCOMPARE(QString::fromUtf8(answer->valueAt(4 + 4 * i).toByteArray()),
            QStringLiteral("L\u00e4st %1").arg(userIds.at(i)));
    }
    QVERIFY(m_service->resetMails().isEmpty());
}

void tst_VTestService::looksUpSeveralAddressesAtOnce()
{
    VTestService::Account carla;
    carla.userId = 100002;
    carla.email = QStringLiteral("carla@example.org");
    carla.firstName = QStringLiteral("Carla");
    m_service->addAccount(carla);
    RawClient loginClient;
    RawClient client;
    QVERIFY(walkToMessageServer(loginClient, client));
    VTestMessage lookUp(APPL_USERDATA, CMD_CL_UD_CHECKIFUSERSEXISTS, 1);
    lookUp.add(DT_UINT32, DF_USERCOUNT, 3u);
    for (const char *address : { "nobody@example.org", "Carla@Example.org", "ALICE@example.org" }) {
        lookUp.add(DT_TEXT, DF_EMAIL, QString::fromLatin1(address))
            .add(DT_TEXT, DF_FIRSTNAME, QStringLiteral("x"))
            .add(DT_TEXT, DF_LASTNAME, QStringLiteral("y"));
    }
    const auto answer = client.request(lookUp);
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, 0u);
    QCOMPARE(answer->args.size(), 9);
    QCOMPARE(answer->valueAt(0).toUInt(), 2u);
    QCOMPARE(answer->valueAt(1).toByteArray(), QByteArray("Carla@Example.org"));
    QCOMPARE(answer->valueAt(2).toUInt(), 100002u);
    QCOMPARE(answer->valueAt(3).toByteArray(), QByteArray("Carla"));
    QCOMPARE(answer->valueAt(5).toByteArray(), QByteArray("ALICE@example.org"));
    QCOMPARE(answer->valueAt(6).toUInt(), 12345u);

    // A count that does not match the rows is refused.
    VTestMessage short_(APPL_USERDATA, CMD_CL_UD_CHECKIFUSERSEXISTS, 1);
    short_.add(DT_UINT32, DF_USERCOUNT, 2u)
        .add(DT_TEXT, DF_EMAIL, QStringLiteral("a@b.c"))
        .add(DT_TEXT, DF_FIRSTNAME, QString())
        .add(DT_TEXT, DF_LASTNAME, QString())
        .add(DT_TEXT, DF_EMAIL, QStringLiteral("d@e.f"));
    const auto refused = client.request(short_);
    QVERIFY(refused);
    QCOMPARE(refused->errorCode, quint32(REQERR_INVALIDMESSAGE));
}

void tst_VTestService::activationMarksTheAccountAndTellsTheClient()
{
    VTestService::Account bert;
    bert.userId = 100007;
    bert.activated = false;
    m_service->addAccount(bert);
    // Unknown accounts and accounts nobody is logged in as get no push.
    QCOMPARE(m_service->activate(4242), 0u);
    QVERIFY(!m_service->account(4242));
    QCOMPARE(m_service->activate(100007), 0u);
    QVERIFY(m_service->account(100007)->activated);

    m_service->addAccount([] {
        VTestService::Account waiting;
        waiting.userId = 12346;
        waiting.password = "secret";
        waiting.activated = false;
        return waiting;
    }());
    RawClient loginClient;
    QVERIFY(loginClient.connectTo(m_service->loginPort()));
    QVERIFY(exchangeKeys(loginClient));
    const auto login = loginAtLoginServer(loginClient, userIdArg(12346), "secret");
    QVERIFY(login);
    QCOMPARE(login->valueAt(3).toUInt(), 0u);
    RawClient client;
    client.key = loginClient.key;
    QVERIFY(client.connectTo(quint16(login->valueAt(2).toUInt())));
    const auto online = loginAtMessageServer(client, 12346, login->valueAt(0).toByteArray());
    QVERIFY(online);
    QCOMPARE(online->errorCode, 0u);

    // An activation mail asked at the message server counts for the logged-in account.
    VTestMessage mail(APPL_USERDATA, CMD_CL_UD_SENDACTIVATIONMAIL, 1);
    mail.add(DT_TEXT, DF_EMAIL, QStringLiteral("neu@example.org")).add(DT_UINT16, DF_LANGUAGEID, 2);
    QVERIFY(client.request(mail));
    QCOMPARE(m_service->activationMails(12346).size(), 1);
    QCOMPARE(m_service->activationMails(12346).first().languageId, quint16(2));

    const quint32 pushId = m_service->activate(12346);
    QVERIFY(pushId != 0);
    const auto push
        = client.waitFor([pushId](const VTestMessage &m) { return m.requestId == pushId; });
    QVERIFY(push);
    QCOMPARE(push->applicationId, quint16(APPL_USERDATA));
    QCOMPARE(push->command, quint16(CMD_UD_CL_USERACTIVATED));
    QVERIFY(m_service->account(12346)->activated);

    // The next login says so.
    RawClient again;
    QVERIFY(again.connectTo(m_service->loginPort()));
    QVERIFY(exchangeKeys(again));
    const auto later = loginAtLoginServer(again, userIdArg(12346), "secret");
    QVERIFY(later);
    QCOMPARE(later->valueAt(3).toUInt(), 1u);
}

void tst_VTestService::answersThePublicUserName_data()
{
    QTest::addColumn<quint32>("userId");
    QTest::addColumn<quint32>("errorCode");
    QTest::addColumn<QString>("userName");
    QTest::newRow("account") << 100008u << 0u << QStringLiteral("D\u00f6ra");
    QTest::newRow("unknown") << 4242u << quint32(REQERR_UNKNOWNUSER) << QString();
}

void tst_VTestService::answersThePublicUserName()
{
    QFETCH(quint32, userId);
    QFETCH(quint32, errorCode);
    QFETCH(QString, userName);
    VTestService::Account dora;
    dora.userId = 100008;
    dora.userName = QStringLiteral("D\u00f6ra");
    m_service->addAccount(dora);
    RawClient loginClient;
    RawClient client;
    QVERIFY(walkToMessageServer(loginClient, client));
    VTestMessage ask(APPL_USERDATA, CMD_CL_UD_GETPUBLICUSERDATA, 1);
    ask.add(DT_UINT32, DF_USERID, uint(userId))
        .add(DT_UINT16, DF_USERDATAFIELDCOUNT, 1)
        .add(DT_UINT16, DF_USERDATAFIELD, DF_USERNAME);
    const auto answer = client.request(ask);
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, errorCode);
    if (errorCode != 0)
        return;
    QCOMPARE(answer->args.size(), 2);
    QCOMPARE(answer->valueAt(0).toUInt(), userId);
    QCOMPARE(QString::fromUtf8(answer->valueAt(1).toByteArray()), userName);
}

void tst_VTestService::recordsRecommendationAndProfileRequests_data()
{
    QTest::addColumn<quint16>("applicationId");
    QTest::addColumn<quint16>("command");
    for (quint16 command = 4; command <= 7; ++command)
        QTest::addRow("recommendation %d", command) << quint16(APPL_RECOMMENDATION) << command;
    QTest::newRow("chat-community profile") << quint16(APPL_EXPROFILES) << quint16(2);
}

void tst_VTestService::recordsRecommendationAndProfileRequests()
{
    QFETCH(quint16, applicationId);
    QFETCH(quint16, command);
    RawClient loginClient;
    RawClient client;
    QVERIFY(walkToMessageServer(loginClient, client));
    VTestMessage request(applicationId, command, 1);
    request.add(DT_UINT32, DF_USERID, 777u).add(DT_TEXT, DF_EMAIL, QStringLiteral("\u00e4@b.de"));
    const auto answer = client.request(request);
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, 0u);
    const QList<VTestMessage> kept = m_service->received(applicationId, command);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first().find(DF_USERID)->value.toUInt(), 777u);
    QCOMPARE(
        kept.first().find(DF_EMAIL)->value.toByteArray(), QStringLiteral("\u00e4@b.de").toUtf8());
}

void tst_VTestService::recordsResetMailForKnownUser_data()
{
    QTest::addColumn<quint32>("userId");
    QTest::addColumn<quint32>("errorCode");
    QTest::newRow("account") << 12345u << 0u;
    QTest::newRow("unknown user") << 4242u << quint32(REQERR_UNKNOWNUSER);
    QTest::newRow("user 0") << 0u << quint32(REQERR_UNKNOWNUSER);
}

void tst_VTestService::recordsResetMailForKnownUser()
{
    QFETCH(quint32, userId);
    QFETCH(quint32, errorCode);
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    QVERIFY(exchangeKeys(client));
    VTestMessage mail(APPL_USERDATA, CMD_CL_UD_SENDRESETPASSWORDMAIL, 1);
    mail.add(DT_UINT32, DF_USERID, uint(userId))
        .add(DT_UINT16, DF_LANGUAGEID, 3)
        .add(DT_ASCII, DF_MANDATORID, QStringLiteral("brand"))
        .add(DT_TEXT, DF_MAILSUBJECT, QStringLiteral("Betreff \u00e4"))
        .add(DT_TEXT, DF_MAILTEXT, QStringLiteral("Hello %a,\n\n"));
    const auto answer = client.request(mail);
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, errorCode);
    if (errorCode != 0) {
        QVERIFY(m_service->resetMails().isEmpty());
        return;
    }
    QCOMPARE(m_service->resetMails().size(), 1);
    const VTestService::ResetMail sent = m_service->resetMails().first();
    QCOMPARE(sent.userId, userId);
    QCOMPARE(sent.languageId, quint16(3));
    QCOMPARE(sent.mandator, QByteArray("brand"));
    QCOMPARE(sent.subject, QStringLiteral("Betreff \u00e4"));
    QCOMPARE(sent.text, QStringLiteral("Hello %a,\n\n"));
}

void tst_VTestService::refusesLostPasswordRequestsOfAnotherLayout_data()
{
    QTest::addColumn<VTestMessage>("request");
    VTestMessage lookUp(APPL_USERDATA, CMD_CL_UD_CHECKIFUSERSEXISTS, 1);
    lookUp.add(DT_UINT32, DF_USERCOUNT, 1u).add(DT_ASCII, DF_EMAIL, QStringLiteral("a@b.c"));
    QTest::newRow("look-up without names") << lookUp;
    VTestMessage swapped(APPL_USERDATA, CMD_CL_UD_CHECKIFUSERSEXISTS, 1);
    swapped.add(DT_ASCII, DF_EMAIL, QStringLiteral("a@b.c"))
        .add(DT_UINT32, DF_USERCOUNT, 1u)
        .add(DT_TEXT, DF_FIRSTNAME, QString())
        .add(DT_TEXT, DF_LASTNAME, QString());
    QTest::newRow("look-up in another order") << swapped;
    VTestMessage twoUsers(APPL_USERDATA, CMD_CL_UD_CHECKIFUSERSEXISTS, 1);
    twoUsers.add(DT_UINT32, DF_USERCOUNT, 2u)
        .add(DT_ASCII, DF_EMAIL, QStringLiteral("a@b.c"))
        .add(DT_TEXT, DF_FIRSTNAME, QString())
        .add(DT_TEXT, DF_LASTNAME, QString());
    QTest::newRow("look-up count not 1") << twoUsers;
    VTestMessage wideLanguage(APPL_USERDATA, CMD_CL_UD_SENDRESETPASSWORDMAIL, 1);
    wideLanguage.add(DT_UINT32, DF_USERID, 12345u)
        .add(DT_UINT32, DF_LANGUAGEID, 3u)
        .add(DT_ASCII, DF_MANDATORID, QString())
        .add(DT_TEXT, DF_MAILSUBJECT, QStringLiteral("s"))
        .add(DT_TEXT, DF_MAILTEXT, QStringLiteral("t"));
    QTest::newRow("reset mail with 32-bit language") << wideLanguage;
    VTestMessage noText(APPL_USERDATA, CMD_CL_UD_SENDRESETPASSWORDMAIL, 1);
    noText.add(DT_UINT32, DF_USERID, 12345u)
        .add(DT_UINT16, DF_LANGUAGEID, 3)
        .add(DT_ASCII, DF_MANDATORID, QString())
        .add(DT_TEXT, DF_MAILSUBJECT, QStringLiteral("s"));
    QTest::newRow("reset mail without text") << noText;
}

void tst_VTestService::refusesLostPasswordRequestsOfAnotherLayout()
{
    QFETCH(VTestMessage, request);
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    QVERIFY(exchangeKeys(client));
    const auto answer = client.request(request);
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, quint32(REQERR_INVALIDMESSAGE));
    QVERIFY(m_service->resetMails().isEmpty());
}

void tst_VTestService::registersNewAccount_data()
{
    QTest::addColumn<QString>("password");
    QTest::newRow("ascii") << QStringLiteral("pw");
    QTest::newRow("latin-1") << QStringLiteral("gr\u00fc\u00dfe");
    QTest::newRow("cyrillic") << QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c12");
}

void tst_VTestService::registersNewAccount()
{
    QFETCH(QString, password);
    QSignalSpy registered(m_service.get(), &VTestService::registered);
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    QVERIFY(exchangeKeys(client));
    VTestMessage registration(APPL_LOGIN, CMD_CL_LS_REGISTER, 1);
    registration.add(DT_TEXT, DF_USERNAME, QStringLiteral("b\u00f6b"))
        .add(DT_TEXT, DF_FIRSTNAME, QStringLiteral("Bob"))
        .add(DT_TEXT, DF_LASTNAME, QStringLiteral("B\u00e4r"))
        .add(DT_TEXT, DF_PASSWORD, password)
        .add(DT_ASCII, DF_EMAIL, QStringLiteral("bob@example.org"));
    const auto answer = client.request(registration);
    QVERIFY(answer);
    QCOMPARE(answer->command, quint16(0x8004));
    QCOMPARE(answer->errorCode, 0u);
    QCOMPARE(answer->valueAt(0).toUInt(), 500000u);
    QCOMPARE(registered.size(), 1);
    const std::optional<VTestService::Account> account = m_service->account(500000);
    QVERIFY(account);
    QCOMPARE(account->userName, QStringLiteral("b\u00f6b"));
    QCOMPARE(account->firstName, QStringLiteral("Bob"));
    QCOMPARE(account->lastName, QStringLiteral("B\u00e4r"));
    QCOMPARE(account->email, QStringLiteral("bob@example.org"));
    QVERIFY(!account->activated);
    QVERIFY(account->password != password.toUtf8());

    // The activation mail the client asks for next is recorded for the new account.
    VTestMessage mail(APPL_USERDATA, CMD_CL_UD_SENDACTIVATIONMAIL, 1);
    mail.add(DT_TEXT, DF_EMAIL, QStringLiteral("bob@example.org")).add(DT_UINT16, DF_LANGUAGEID, 1);
    const auto mailAnswer = client.request(mail);
    QVERIFY(mailAnswer);
    QCOMPARE(mailAnswer->errorCode, 0u);
    QCOMPARE(m_service->activationMails(500000).size(), 1);
    QCOMPARE(m_service->activationMails(500000).first().email, QByteArray("bob@example.org"));
    QCOMPARE(m_service->activationMails(500000).first().languageId, quint16(1));
    QVERIFY(m_service->activationMails(12345).isEmpty());

    // The clear text does not sign in; the MD5 digest of its UTF-8 bytes (as the openssl
    // command line computes it) does, and the account is not activated yet.
    const auto clear = loginAtLoginServer(client, userIdArg(500000), password.toUtf8());
    QVERIFY(clear);
    QCOMPARE(clear->errorCode, quint32(REQERR_LOGINFAILED));
    const QByteArray digest = tstopenssl::run(
        { QStringLiteral("dgst"), QStringLiteral("-md5"), QStringLiteral("-binary") },
        password.toUtf8());
    QCOMPARE(digest.size(), 16);
    const auto login = loginAtLoginServer(client, userIdArg(500000), digest);
    QVERIFY(login);
    QCOMPARE(login->errorCode, 0u);
    QCOMPARE(login->valueAt(3).toUInt(), 0u); // not activated yet
}

void tst_VTestService::pushKeepsItsHeaderValue_data()
{
    QTest::addColumn<int>("headerValue");
    QTest::newRow("plain") << 0;
    QTest::newRow("encrypted") << 1;
}

void tst_VTestService::pushKeepsItsHeaderValue()
{
    QFETCH(int, headerValue);
    RawClient loginClient;
    RawClient client;
    QVERIFY(walkToMessageServer(loginClient, client));
    VTestMessage push(APPL_GENERAL, CMD_MS_CL_RELOGIN, quint16(headerValue));
    push.requestId = 77;
    QCOMPARE(m_service->sendPush(push), 77u);
    const auto received = client.waitFor([](const VTestMessage &m) { return m.requestId == 77; });
    QVERIFY(received);
    QCOMPARE(received->headerValue, quint16(headerValue));
    QCOMPARE(received->responseId, 0u);
}

void tst_VTestService::pushNeedsLoggedInClient()
{
    RawClient client;
    QVERIFY(client.connectTo(m_service->messageServerPort(0)));
    QTRY_COMPARE(m_service->connectionCount(), 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No client logged in")));
    QCOMPARE(m_service->sendPush(VTestMessage(APPL_USERDATA, CMD_UD_CL_USERACTIVATED)), 0u);
}

void tst_VTestService::externalLoginIdsAreFreshAndNeedALogin()
{
    const VTestMessage ask(APPL_CONNECTION, CMD_CL_CONN_CREATEEXTERNLOGINID, 1);
    RawClient stranger;
    QVERIFY(stranger.connectTo(m_service->messageServerPort(0)));
    // Without a login there is no session key: asked in clear.
    const auto refused
        = stranger.request(VTestMessage(APPL_CONNECTION, CMD_CL_CONN_CREATEEXTERNLOGINID, 0));
    QVERIFY(refused);
    QCOMPARE(refused->errorCode, quint32(REQERR_NOT_LOGGEDIN));

    RawClient loginClient;
    RawClient client;
    QVERIFY(walkToMessageServer(loginClient, client));
    const auto first = client.request(ask);
    const auto second = client.request(ask);
    QVERIFY(first && second);
    QCOMPARE(first->errorCode, 0u);
    QCOMPARE(first->args.size(), 1);
    QCOMPARE(first->valueAt(0).toByteArray(), QByteArray("ext-12345-1"));
    QCOMPARE(second->valueAt(0).toByteArray(), QByteArray("ext-12345-2"));
    QCOMPARE(m_service->receivedCount(APPL_CONNECTION, CMD_CL_CONN_CREATEEXTERNLOGINID), 3);
}

void tst_VTestService::reloginUsesTheNewSessionKey()
{
    RawClient firstLogin;
    RawClient first;
    QVERIFY(walkToMessageServer(firstLogin, first));
    first.close();
    QTRY_VERIFY(!m_service->isLoggedIn());

    RawClient secondLogin;
    RawClient second;
    QVERIFY(walkToMessageServer(secondLogin, second));
    QVERIFY(second.key != first.key);
    const auto alive = second.request(VTestMessage(APPL_GENERAL, CMD_CL_MS_ALIVE, 1));
    QVERIFY(alive);
    QCOMPARE(alive->errorCode, 0u);
    QCOMPARE(m_service->protocolErrors(), QStringList());
}

void tst_VTestService::brokenFrameClosesTheConnection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("length above the limit") << QByteArray::fromHex("74000100000000000001");
    QTest::newRow("payload too short for a command part")
        << QByteArray::fromHex("74000100000004000000") + QByteArray(4, 'x');
    QTest::newRow("wrong identifier")
        << QByteArray::fromHex("54000100000012000000") + QByteArray(18, '\0');
}

void tst_VTestService::brokenFrameClosesTheConnection()
{
    QFETCH(QByteArray, bytes);
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("connection closed")));
    client.sendRaw(bytes);
    QTRY_VERIFY(!client.isConnected());
    QCOMPARE(m_service->protocolErrors().size(), 1);
    QVERIFY(m_service->received().isEmpty());
}

void tst_VTestService::unreadableFrameIsDroppedAndConnectionStays()
{
    RawClient client;
    QVERIFY(client.connectTo(m_service->loginPort()));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("encrypted frame without a session key")));
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("invalid binary data size")));
    // Encrypted before any key exchange.
    client.key = VTestCrypto::randomBytes(32);
    client.send(VTestMessage(APPL_LOGIN, CMD_CL_LS_LOGIN, 1));
    client.key.clear();
    // A byte count past the end of the payload.
    client.sendRaw(QByteArray::fromHex("74000100000019000000") + QByteArray(18, '\0')
        + QByteArray::fromHex("200a0009000000"));
    QVERIFY(exchangeKeys(client));
    QCOMPARE(m_service->protocolErrors().size(), 2);
    QVERIFY(client.isConnected());
}

void tst_VTestService::stopsAndResumesListening()
{
    const quint16 port = m_service->loginPort();
    QVERIFY(m_service->setListening(false));
    QVERIFY(!m_service->isListening());
    QTcpSocket refused;
    refused.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!refused.waitForConnected(5000));
    QCOMPARE(refused.error(), QAbstractSocket::ConnectionRefusedError);

    QVERIFY(m_service->setListening(true));
    QCOMPARE(m_service->loginPort(), port);
    RawClient client;
    QVERIFY(client.connectTo(port));
    QVERIFY(exchangeKeys(client));
}

void tst_VTestService::answersTheAdvertisementSlots_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QList<VTestService::AdvertisementSlot>>("adSlots");
    QTest::newRow("default: off, no slot") << false << QList<VTestService::AdvertisementSlot> {};
    VTestService::AdvertisementSlot list { 1, 0, QStringLiteral("http://127.0.0.1:81/ad.html"), 600,
        QByteArray() };
    VTestService::AdvertisementSlot start { 3, 17,
        QStringLiteral("http://127.0.0.1:81/s?l=$LANGUAGEIC"), 0, QByteArray("JAVASCRIPT=x") };
    QTest::newRow("contact list and start screen")
        << true << QList<VTestService::AdvertisementSlot> { list, start };
    QTest::newRow("start screen only") << true << QList<VTestService::AdvertisementSlot> { start };
}

void tst_VTestService::answersTheAdvertisementSlots()
{
    QFETCH(bool, enabled);
    QFETCH(QList<VTestService::AdvertisementSlot>, adSlots);
    if (!adSlots.isEmpty() || enabled)
        m_service->setAdvertisements(enabled, adSlots);
    RawClient loginClient;
    RawClient client;
    QVERIFY(walkToMessageServer(loginClient, client));
    VTestMessage request(APPL_MANDATOR, CMD_CL_MANDATOR_GETURLSANDINFOS, 1);
    request.add(DT_TEXT, DF_LONGMANDATORID, QStringLiteral("brand"))
        .add(DT_UINT16, DF_ADSLOTCOUNT, 3)
        .add(DT_UINT32, DF_ADSLOTID, 1u)
        .add(DT_UINT32, DF_ADSLOTID, 2u)
        .add(DT_UINT32, DF_ADSLOTID, 3u);
    const auto answer = client.request(request);
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, 0u);
    QCOMPARE(answer->args.size(), 2 + 5 * adSlots.size());
    QCOMPARE(answer->valueAt(0).toUInt() & 1u, enabled ? 0u : 1u);
    QCOMPARE(answer->valueAt(1).toInt(), adSlots.size());
    for (int i = 0; i < adSlots.size(); ++i) {
        const int at = 2 + 5 * i;
        QCOMPARE(answer->valueAt(at).toUInt(), adSlots.at(i).slot);
        QCOMPARE(answer->valueAt(at + 1).toUInt(), adSlots.at(i).value);
        QCOMPARE(
            QString::fromUtf8(answer->valueAt(at + 2).toByteArray()), adSlots.at(i).pageAddress);
        QCOMPARE(answer->valueAt(at + 3).toUInt(), adSlots.at(i).refreshSeconds);
        QCOMPARE(answer->valueAt(at + 4).toByteArray(), adSlots.at(i).serverData);
    }
    // Recorded like every request, with the client's arguments.
    const QList<VTestMessage> asked
        = m_service->received(APPL_MANDATOR, CMD_CL_MANDATOR_GETURLSANDINFOS);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().args.size(), 5);
    QCOMPARE(asked.first().find(DF_LONGMANDATORID)->value.toByteArray(), QByteArray("brand"));
    QCOMPARE(asked.first().valueAt(4).toUInt(), 3u);
}

QTEST_GUILESS_MAIN(tst_VTestService)
#include "tst_vtestservice.moc"
