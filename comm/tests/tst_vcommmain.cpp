#include "commtestsupport.h"
#include "vcommmain.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

// The server connection end to end: the facade logs in at the local test service over
// 127.0.0.1 (key exchange, login server, move to the message server, login there), sends
// requests, takes pushes and logs out.
class tst_VCommMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void logsInWithUserId();
    void logsInWithEmailAndReportsTheUserId();
    void loginRefusedByTheLoginServerEndsTheAttempt_data();
    void loginRefusedByTheLoginServerEndsTheAttempt();
    void loginRefusedByTheMessageServerStartsAgain();
    void unansweredLoginTimesOutAndStartsAgain();
    void logoutWhileOnlineClosesTheConnection();
    void logoutWithoutConnectionCompletesAtOnce();
    void pushReachesItsHandler();
    void secondHandlerForThePairReplacesTheFirst();
    void unknownPushIsAnsweredWithUnknownCommand();
    void unknownPushGoesToConnectedReceiver();
    void requestWhileOfflineIsHeldAndSentAfterLogin();
    void uncacheableRequestWhileOfflineFailsAtOnce();
    void serverErrorFailsTheRequest();
    void lostConnectionLogsInAgain();
    void disconnectAnnouncedByServerEndsTheSession();
    void unansweredPushIsReportedAsTimedOut();
    void registersNewUser();

private:
    bool loginAndWait(const QString &userId = QStringLiteral("100001"),
        const QByteArray &password = QByteArrayLiteral("secret"));

    std::unique_ptr<VTestService> m_service;
};

void tst_VCommMain::init()
{
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = 100001;
    account.email = QStringLiteral("ada@example.org");
    account.password = QByteArrayLiteral("secret");
    account.activated = false;
    account.country = QStringLiteral("DE");
    account.text2 = QStringLiteral("two");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
}

void tst_VCommMain::cleanup()
{
    QVERIFY(destroyFacade());
    QVERIFY2(m_service->protocolErrors().isEmpty(),
        qPrintable(m_service->protocolErrors().join(QLatin1Char('\n'))));
    m_service.reset();
    VCommParameters::reset();
}

bool tst_VCommMain::loginAndWait(const QString &userId, const QByteArray &password)
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    if (!comm.login(userId, password, VProtocolDef::US_ONLINE, nullptr,
            QHostAddress(QHostAddress::LocalHost)))
        return false;
    return success.wait(15000) || success.count() == 1;
}

void tst_VCommMain::logsInWithUserId()
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy states(&comm, &VCommMain::onStateChanged);
    QSignalSpy status(&comm, &VCommMain::onCurrentUserStatusChanged);
    QSignalSpy preLogin(&comm, &VCommMain::onPreLoginSuccess);
    QSignalSpy gotUserId(&comm, &VCommMain::onGotUserId);
    QVERIFY(loginAndWait());

    QVERIFY(comm.isOnline());
    QCOMPARE(comm.connectionState(), mcsConnected);
    QCOMPARE(comm.extConnectionState(), ecsLoggedIn);
    QCOMPARE(comm.currentUserId(), 100001u);
    QCOMPARE(comm.currentUserStatus(), VProtocolDef::US_ONLINE);
    QCOMPARE(preLogin.count(), 1);
    QCOMPARE(status.count(), 1);
    QCOMPARE(gotUserId.count(), 0);
    QTRY_COMPARE(m_service->loggedInUserId(), 100001u);
    QCOMPARE(m_service->userStatus(), int(VProtocolDef::US_ONLINE));

    QList<quint32> seen;
    for (const QList<QVariant> &args : std::as_const(states))
        seen.append(args.first().toUInt());
    const QList<quint32> road { ecsGeneratingKey, ecsConnectingLoginServer, ecsLoginServerConnected,
        ecsExchangingKeys, ecsLoginServerConnected, ecsSendingLoginData,
        ecsConnectingMessageServer };
    QCOMPARE(seen, road);

    // The key exchange went plain, the login encrypted, the message-server login plain with
    // the request id 2.
    const QList<VTestMessage> exchange
        = m_service->received(ts::APPL_LOGIN, ts::CMD_CL_LS_KEYEXCHANGE);
    QCOMPARE(exchange.size(), 1);
    QCOMPARE(exchange.first().headerValue, quint16(0));
    QCOMPARE(exchange.first().applicationServerId, quint16(0xFFFF));
    const QList<VTestMessage> login = m_service->received(ts::APPL_LOGIN, ts::CMD_CL_LS_LOGIN);
    QCOMPARE(login.size(), 1);
    QCOMPARE(login.first().headerValue, quint16(1));
    const QList<VTestMessage> msLogin
        = m_service->received(ts::APPL_GENERAL, ts::CMD_CL_MS_SENDLOGIN);
    QCOMPARE(msLogin.size(), 1);
    QCOMPARE(msLogin.first().headerValue, quint16(0));
    QCOMPARE(msLogin.first().requestId, 2u);

    // The account data of the login answer.
    bool activated = true;
    QString country, text2, text3, text4;
    comm.getExtUserData(activated, country, text2, text3, text4);
    QVERIFY(!activated);
    QCOMPARE(country, QStringLiteral("DE"));
    QCOMPARE(text2, QStringLiteral("two"));
    QCOMPARE(comm.getExtUserData(VCommMain::eudActivated), QVariant(0u));

    // After the login the client asks for its stored messages and its black list.
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_USERDATA, 32), 1);
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_USERDATA, 10), 1);
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_NEWUPDATE, 16), 1);
}

void tst_VCommMain::logsInWithEmailAndReportsTheUserId()
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy gotUserId(&comm, &VCommMain::onGotUserId);
    QVERIFY(loginAndWait(QStringLiteral("Ada@Example.org")));
    QCOMPARE(gotUserId.count(), 1);
    QCOMPARE(gotUserId.first().first().toUInt(), 100001u);
    QCOMPARE(comm.currentUserId(), 100001u);
    const QList<VTestMessage> msLogin
        = m_service->received(ts::APPL_GENERAL, ts::CMD_CL_MS_SENDLOGIN);
    QCOMPARE(msLogin.size(), 1);
    QCOMPARE(msLogin.first().find(ts::DF_USERID)->value.toUInt(), 100001u);
}

void tst_VCommMain::loginRefusedByTheLoginServerEndsTheAttempt_data()
{
    QTest::addColumn<quint32>("serverError");
    QTest::addColumn<QByteArray>("password");
    QTest::newRow("wrong password") << 0u << QByteArrayLiteral("wrong");
    QTest::newRow("login failed") << quint32(ts::REQERR_LOGINFAILED) << QByteArrayLiteral("secret");
    QTest::newRow("login error") << quint32(ts::REQERR_LOGIN_ERROR) << QByteArrayLiteral("secret");
    QTest::newRow("unknown user") << 8u << QByteArrayLiteral("secret");
    QTest::newRow("not logged in")
        << quint32(ts::REQERR_NOT_LOGGEDIN) << QByteArrayLiteral("secret");
}

void tst_VCommMain::loginRefusedByTheLoginServerEndsTheAttempt()
{
    QFETCH(quint32, serverError);
    QFETCH(QByteArray, password);
    if (serverError)
        m_service->failNext(ts::APPL_LOGIN, ts::CMD_CL_LS_LOGIN, serverError);
    VCommMain &comm = VCommMain::instance();
    QSignalSpy failed(&comm, &VCommMain::onLoginFailed);
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QVERIFY(comm.login(QStringLiteral("100001"), password, VProtocolDef::US_ONLINE, nullptr,
        QHostAddress(QHostAddress::LocalHost)));
    QVERIFY(failed.wait(15000));
    QCOMPARE(failed.first().first().toUInt(), 4u);
    QCOMPARE(comm.connectionState(), mcsDisconnected);
    QCOMPARE(comm.extConnectionState(), ecsNone);
    QVERIFY(!comm.isOnline());
    QTest::qWait(100);
    QCOMPARE(success.count(), 0);
    QCOMPARE(m_service->receivedCount(ts::APPL_LOGIN, ts::CMD_CL_LS_KEYEXCHANGE), 1);
    // Idle again: a new login is accepted.
    QVERIFY(loginAndWait());
}

void tst_VCommMain::loginRefusedByTheMessageServerStartsAgain()
{
    m_service->failNext(ts::APPL_GENERAL, ts::CMD_CL_MS_SENDLOGIN, ts::REQERR_LOGIN_ERROR);
    VCommMain &comm = VCommMain::instance();
    QSignalSpy failed(&comm, &VCommMain::onLoginFailed);
    QVERIFY(loginAndWait());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toUInt(), 3u);
    QCOMPARE(m_service->receivedCount(ts::APPL_LOGIN, ts::CMD_CL_LS_KEYEXCHANGE), 2);
}

void tst_VCommMain::unansweredLoginTimesOutAndStartsAgain()
{
    VCommParameters::current().loginAnswerTimeoutMs = 300;
    VTestService::Reply silent;
    silent.silent = true;
    m_service->setReply(ts::APPL_LOGIN, ts::CMD_CL_LS_LOGIN, silent, 1);
    VCommMain &comm = VCommMain::instance();
    QSignalSpy failed(&comm, &VCommMain::onLoginFailed);
    QVERIFY(loginAndWait());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toUInt(), 1u);
}

void tst_VCommMain::logoutWhileOnlineClosesTheConnection()
{
    QVERIFY(loginAndWait());
    VCommMain &comm = VCommMain::instance();
    QSignalSpy states(&comm, &VCommMain::onStateChanged);
    QSignalSpy status(&comm, &VCommMain::onCurrentUserStatusChanged);
    QSignalSpy loggedOut(&comm, &VCommMain::onLogout);
    QVERIFY(comm.logout());
    QCOMPARE(status.count(), 1);
    QCOMPARE(
        status.first().first().value<VProtocolMessage::UserStatus>(), VProtocolMessage::US_OFFLINE);
    QCOMPARE(states.count(), 1);
    QCOMPARE(states.first().first().toUInt(), quint32(ecsLoggingOut));
    QCOMPARE(loggedOut.count(), 0);
    QVERIFY(loggedOut.wait(5000));
    QCOMPARE(comm.connectionState(), mcsDisconnected);
    QCOMPARE(comm.extConnectionState(), ecsNone);
    QTRY_COMPARE(m_service->connectionCount(), 0);
}

void tst_VCommMain::logoutWithoutConnectionCompletesAtOnce()
{
    VCommMain &comm = VCommMain::instance();
    // No network thread yet: nothing to log out from.
    QVERIFY(!comm.logout());
    QSignalSpy loggedOut(&comm, &VCommMain::onLogout);
    QSignalSpy states(&comm, &VCommMain::onStateChanged);
    comm.sendMessage(new VProtocolMessage(VProtocolDef::APPL_USERDATA, 2));
    // The network thread is up with its unconnected socket.
    QTest::qWait(100);
    QVERIFY(!comm.logout());
    QCOMPARE(states.count(), 1);
    QCOMPARE(loggedOut.count(), 1);
}

void tst_VCommMain::pushReachesItsHandler()
{
    VCommMain &comm = VCommMain::instance();
    CommTestReceiver receiver;
    QVERIFY(comm.setRequestHandler(
        VProtocolDef::APPL_CHAT, 0x8001, &receiver, SLOT(onPush(Request *))));
    QVERIFY(loginAndWait());
    VTestMessage push(VProtocolDef::APPL_CHAT, 0x8001);
    push.add(ts::DT_TEXT, ts::DF_MESSAGE, QStringLiteral("hällo"));
    push.add(ts::DT_UINT32, ts::DF_USERID, 4711u);
    const quint32 pushId = m_service->sendPush(push);
    QVERIFY(pushId != 0);
    QTRY_COMPARE(receiver.pushes.size(), 1);
    QCOMPARE(receiver.pushArgs.first().at(0).toByteArray(), QStringLiteral("hällo").toUtf8());
    QCOMPARE(receiver.pushArgs.first().at(1).toUInt(), 4711u);
    QTRY_VERIFY(m_service->answerTo(pushId).has_value());
    QCOMPARE(m_service->answerTo(pushId)->errorCode, 0u);
    QCOMPARE(m_service->answerTo(pushId)->requestId, 0u);
}

void tst_VCommMain::secondHandlerForThePairReplacesTheFirst()
{
    VCommMain &comm = VCommMain::instance();
    CommTestReceiver first;
    CommTestReceiver second;
    second.answer = CommTestReceiver::Fail;
    second.failCode = 42;
    QVERIFY(
        comm.setRequestHandler(VProtocolDef::APPL_CHAT, 0x8002, &first, SLOT(onPush(Request *))));
    QVERIFY(
        comm.setRequestHandler(VProtocolDef::APPL_CHAT, 0x8002, &second, SLOT(onPush(Request *))));
    QVERIFY(loginAndWait());
    const quint32 pushId = m_service->sendPush(VTestMessage(VProtocolDef::APPL_CHAT, 0x8002));
    QTRY_VERIFY(m_service->answerTo(pushId).has_value());
    QCOMPARE(m_service->answerTo(pushId)->errorCode, 42u);
    QCOMPARE(first.pushes.size(), 0);
    QCOMPARE(second.pushes.size(), 1);
}

void tst_VCommMain::unknownPushIsAnsweredWithUnknownCommand()
{
    QVERIFY(loginAndWait());
    const quint32 pushId = m_service->sendPush(VTestMessage(VProtocolDef::APPL_CHAT, 0x8123));
    QTRY_VERIFY(m_service->answerTo(pushId).has_value());
    QCOMPARE(m_service->answerTo(pushId)->errorCode, quint32(VProtocolDef::REQERR_UNKNOWNCOMMAND));
}

void tst_VCommMain::unknownPushGoesToConnectedReceiver()
{
    VCommMain &comm = VCommMain::instance();
    CommTestReceiver receiver;
    receiver.answer = CommTestReceiver::Keep;
    connect(&comm, &VCommMain::onUnknownRequest, &receiver, &CommTestReceiver::onPush);
    QVERIFY(loginAndWait());
    const quint32 pushId = m_service->sendPush(VTestMessage(VProtocolDef::APPL_CHAT, 0x8124));
    QTRY_COMPARE(receiver.pushes.size(), 1);
    QTest::qWait(100);
    QVERIFY(!m_service->answerTo(pushId).has_value());
    comm.requestSucceeded(receiver.pushes.first());
    QTRY_VERIFY(m_service->answerTo(pushId).has_value());
}

void tst_VCommMain::requestWhileOfflineIsHeldAndSentAfterLogin()
{
    VCommMain &comm = VCommMain::instance();
    CommTestReceiver receiver;
    auto *message = new VProtocolMessage(VProtocolDef::APPL_USERDATA, 2);
    message->enableMessageCaching(true);
    message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, 7u);
    VTestService::Reply reply;
    reply.args = QList<VTestArg> { { ts::DT_BINARY, ts::DF_MESSAGE, QByteArrayLiteral("data") } };
    m_service->setReply(ts::APPL_USERDATA, 2, reply);
    Request *request = comm.sendMessage(message, nullptr, &receiver, SLOT(onSuccess(Request *)),
        SLOT(onFailed(Request *)), SLOT(onHold(Request *)));
    QVERIFY(request);
    QCOMPARE(request->requestId(), 2u);
    QCOMPARE(receiver.held, QList<quint32> { 2u });
    QVERIFY(receiver.succeeded.isEmpty());
    QVERIFY(loginAndWait());
    QTRY_COMPARE(receiver.succeeded, QList<quint32> { 2u });
    QCOMPARE(receiver.responses, QList<QByteArray> { QByteArrayLiteral("data") });
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, 2), 1);
    // The held request was resent after the message-server login.
    const QList<VTestMessage> sent = m_service->received(ts::APPL_USERDATA, 2);
    QCOMPARE(sent.first().find(ts::DF_USERID)->value.toUInt(), 7u);
    QVERIFY(receiver.failed.isEmpty());
}

void tst_VCommMain::uncacheableRequestWhileOfflineFailsAtOnce()
{
    VCommMain &comm = VCommMain::instance();
    CommTestReceiver receiver;
    Request *request = comm.sendMessage(new VProtocolMessage(VProtocolDef::APPL_USERDATA, 2),
        nullptr, &receiver, SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)),
        SLOT(onHold(Request *)), Qt::DirectConnection);
    QVERIFY(!request);
    QCOMPARE(receiver.failed.size(), 1);
    QCOMPARE(receiver.failedCodes, QList<quint32> { 0xFFFFFFFFu });
    QVERIFY(receiver.held.isEmpty());
}

void tst_VCommMain::serverErrorFailsTheRequest()
{
    QVERIFY(loginAndWait());
    VCommMain &comm = VCommMain::instance();
    CommTestReceiver receiver;
    m_service->failNext(ts::APPL_USERDATA, 2, 35);
    comm.sendMessage(new VProtocolMessage(VProtocolDef::APPL_USERDATA, 2), nullptr, &receiver,
        SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
    comm.sendMessage(new VProtocolMessage(VProtocolDef::APPL_USERDATA, 2), nullptr, &receiver,
        SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
    QTRY_COMPARE(receiver.failed.size() + receiver.succeeded.size(), 2);
    QCOMPARE(receiver.failedCodes, QList<quint32> { 35u });
    QCOMPARE(receiver.succeeded.size(), 1);
}

void tst_VCommMain::lostConnectionLogsInAgain()
{
    QVERIFY(loginAndWait());
    VCommMain &comm = VCommMain::instance();
    QSignalSpy disconnected(&comm, &VCommMain::onDisconnected);
    QSignalSpy relogin(&comm, &VCommMain::onRelogin);
    QSignalSpy status(&comm, &VCommMain::onCurrentUserStatusChanged);
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    m_service->disconnectClients();
    QVERIFY(relogin.wait(5000));
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(success.wait(15000));
    QVERIFY(comm.isOnline());
    // Offline first, then online again with the same status.
    QCOMPARE(
        status.first().first().value<VProtocolMessage::UserStatus>(), VProtocolMessage::US_OFFLINE);
    QCOMPARE(
        status.last().first().value<VProtocolMessage::UserStatus>(), VProtocolMessage::US_ONLINE);
    QCOMPARE(m_service->receivedCount(ts::APPL_GENERAL, ts::CMD_CL_MS_SENDLOGIN), 2);
}

void tst_VCommMain::disconnectAnnouncedByServerEndsTheSession()
{
    QVERIFY(loginAndWait());
    VCommMain &comm = VCommMain::instance();
    QSignalSpy byServer(&comm, &VCommMain::onDisconnectedByServer);
    QSignalSpy relogin(&comm, &VCommMain::onRelogin);
    QSignalSpy status(&comm, &VCommMain::onCurrentUserStatusChanged);
    VTestMessage push(ts::APPL_LOGIN, ts::CMD_DISCONNECTEDBYSERVER);
    push.add(ts::DT_UINT16, ts::DF_USERSTATUS, 3);
    const quint32 pushId = m_service->sendPush(push);
    QVERIFY(byServer.wait(5000));
    QCOMPARE(byServer.first().first().toUInt(), 3u);
    QTRY_VERIFY(m_service->answerTo(pushId).has_value());
    m_service->disconnectClients();
    QTRY_COMPARE(status.count(), 1);
    QCOMPARE(
        status.first().first().value<VProtocolMessage::UserStatus>(), VProtocolMessage::US_OFFLINE);
    QTest::qWait(200);
    QCOMPARE(relogin.count(), 0);
    QVERIFY(!comm.isOnline());
    QCOMPARE(comm.currentUserStatus(true), VProtocolDef::US_OFFLINE);
}

void tst_VCommMain::unansweredPushIsReportedAsTimedOut()
{
    VCommMain &comm = VCommMain::instance();
    CommTestReceiver receiver;
    receiver.answer = CommTestReceiver::Keep;
    QVERIFY(comm.setRequestHandler(
        VProtocolDef::APPL_CHAT, 0x8003, &receiver, SLOT(onPush(Request *))));
    QVERIFY(loginAndWait());
    QSignalSpy timedOut(&comm, &VCommMain::onRequestTimeouted);
    m_service->sendPush(VTestMessage(VProtocolDef::APPL_CHAT, 0x8003));
    QTRY_COMPARE(receiver.pushes.size(), 1);
    QTest::qWait(VCommParameters::current().pushTimeoutMs + 50);
    // Reported at the next handled message, and again at every later one.
    m_service->sendPush(VTestMessage(VProtocolDef::APPL_CHAT, 0x8123));
    QTRY_COMPARE(timedOut.count(), 1);
    QCOMPARE(timedOut.first().first().value<Request *>(), receiver.pushes.first());
    m_service->sendPush(VTestMessage(VProtocolDef::APPL_CHAT, 0x8124));
    QTRY_COMPARE(timedOut.count(), 2);
    comm.requestSucceeded(receiver.pushes.first());
    m_service->sendPush(VTestMessage(VProtocolDef::APPL_CHAT, 0x8125));
    QTest::qWait(100);
    QCOMPARE(timedOut.count(), 2);
}

void tst_VCommMain::registersNewUser()
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy registered(&comm, &VCommMain::onRegisterSuccess);
    QVERIFY(comm.registerUser(QStringLiteral("neo"), QStringLiteral("Thomas"),
        QStringLiteral("Anderson"), QStringLiteral("pw"), QStringLiteral("neo@example.org"),
        nullptr, QHostAddress(QHostAddress::LocalHost)));
    QVERIFY(registered.wait(15000));
    QCOMPARE(registered.first().first().toUInt(), 500000u);
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_USERDATA, 33), 1);
    const VTestMessage mail = m_service->received(ts::APPL_USERDATA, 33).first();
    QCOMPARE(mail.headerValue, quint16(1));
    QCOMPARE(mail.find(ts::DF_EMAIL)->value.toByteArray(), QByteArrayLiteral("neo@example.org"));
    QCOMPARE(m_service->accounts().last().email, QStringLiteral("neo@example.org"));
}

QTEST_GUILESS_MAIN(tst_VCommMain)
#include "tst_vcommmain.moc"
