#include "commtestsupport.h"
#include "vcommmain.h"
#include "vdir.h"
#include "vhandoff.h"
#include "voperatingsystem.h"
#include "vtestframecodec.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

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
    void offlineMessagesPushIsStoredAndSaved();
    void messageStackIsKeptUnderTheNumericUserId();
    void statusChangeIsSentWhileOnline();
    void statusChangeWhileOfflineIsUsedByTheNextLogin();
    void keepAliveIsSentWhileOnline();
    void moduleBlacklistComesWithTheLogin();
    void activationPushSetsTheActivatedFlag();
    void standByLogsOutAndWakeUpLogsInAgain();
    void moduleBusCarriesRequestsBetweenComponents();
    void releasedMessagesAreDeletedByTheDisposalTimer();
    void reloginPushClosesAndLogsInAgain();
    void connectToTheLoginServerOnly();
    void failedRegistrationBlocksUntilLogout_data();
    void failedRegistrationBlocksUntilLogout();
    void pendingRequestFreedByItsFailureSlotAtShutdown();
    void requestWhoseReceiverIsGoneIsFreed_data();
    void requestWhoseReceiverIsGoneIsFreed();
    void floodOfFramesDoesNotHoldUpTheLogout();
    void answerQueuedToTheDefaultSlotAtShutdownIsFreed();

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
    // The answered push is deleted while the message thread keeps running.
    QTRY_VERIFY(receiver.pushGuards.first().isNull());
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

static QByteArray storedMessage(quint16 applicationId, quint16 command, const QString &text)
{
    VTestMessage message(applicationId, command, 0);
    message.add(ts::DT_TEXT, ts::DF_MESSAGE, text);
    return VTestFrameCodec::encodeFrame(message);
}

void tst_VCommMain::offlineMessagesPushIsStoredAndSaved()
{
    QVERIFY(loginAndWait());
    VCommMain &comm = VCommMain::instance();
    QSignalSpy got(&comm, &VCommMain::onGotOfflineMessages);
    VTestMessage push(ts::APPL_USERDATA, ts::CMD_UD_CL_OFFLINEMESSAGES);
    push.add(ts::DT_UINT16, 1, 2);
    push.add(ts::DT_UINT16, 25, 52).add(ts::DT_UINT16, 2, 2);
    push.add(ts::DT_BINARY, 3, storedMessage(4, 1, QStringLiteral("one")));
    push.add(ts::DT_BINARY, 3, storedMessage(4, 1, QStringLiteral("two")));
    push.add(ts::DT_UINT16, 25, 24).add(ts::DT_UINT16, 2, 0);
    const quint32 pushId = m_service->sendPush(push);
    QVERIFY(got.wait(5000));
    QTRY_VERIFY(m_service->answerTo(pushId).has_value());
    QCOMPARE(m_service->answerTo(pushId)->errorCode, 0u);
    QList<VProtocolMessage *> messages;
    QVERIFY(comm.getOfflineMessages(52, messages));
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.at(1)->args().first().utf8String(), QStringLiteral("two"));
    QList<VProtocolMessage *> untouched { nullptr };
    QVERIFY(!comm.getOfflineMessages(4, untouched));
    QCOMPARE(untouched.size(), 1);
    QFile file(VDir::userdbDataPath(false) + QStringLiteral("/100001.offlinemsgdb"));
    QVERIFY(file.exists());
    QCOMPARE(file.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
        QFileDevice::Permissions());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("<Messages count=\"2\">"));
    // Removing them all removes the entry and writes the file.
    comm.removeOfflineMessages(52, messages, true);
    QVERIFY(!comm.getOfflineMessages(52, messages));
}

void tst_VCommMain::messageStackIsKeptUnderTheNumericUserId()
{
    QVERIFY(loginAndWait(QStringLiteral("ada@example.org")));
    VCommMain &comm = VCommMain::instance();
    VProtocolMessage given(VProtocolDef::APPL_DISCUSSION, 3);
    given.addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_MESSAGE, QStringLiteral("kept"));
    VProtocolMessage *stored = comm.saveToMessageStack(52, &given);
    QVERIFY(stored && stored != &given);
    QSignalSpy loggedOut(&comm, &VCommMain::onLogout);
    QVERIFY(comm.logout());
    QVERIFY(loggedOut.wait(5000));
    QVERIFY(QFile::exists(VDir::userdbDataPath(false) + QStringLiteral("/100001.msgstackdb")));
    QVERIFY(!QFile::exists(
        VDir::userdbDataPath(false) + QStringLiteral("/ada@example.org.msgstackdb")));
    QList<VProtocolMessage *> messages;
    QVERIFY(!comm.getFromMessageStack(52, messages));
    // The next login with the e-mail address finds the stack again.
    QVERIFY(loginAndWait(QStringLiteral("ada@example.org")));
    QVERIFY(comm.getFromMessageStack(52, messages));
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.first()->args().first().variant().toString(), QStringLiteral("kept"));
}

void tst_VCommMain::statusChangeIsSentWhileOnline()
{
    QVERIFY(loginAndWait());
    VCommMain &comm = VCommMain::instance();
    QSignalSpy status(&comm, &VCommMain::onCurrentUserStatusChanged);
    QVERIFY(!comm.setCurrentUserStatus(VProtocolDef::US_ONLINE));
    QVERIFY(comm.setCurrentUserStatus(VProtocolDef::US_AWAY));
    QVERIFY(status.wait(5000));
    QCOMPARE(
        status.first().first().value<VProtocolMessage::UserStatus>(), VProtocolMessage::US_AWAY);
    QCOMPARE(m_service->userStatus(), int(VProtocolDef::US_AWAY));
    QCOMPARE(comm.currentUserStatus(), VProtocolDef::US_AWAY);
}

void tst_VCommMain::statusChangeWhileOfflineIsUsedByTheNextLogin()
{
    VCommMain &comm = VCommMain::instance();
    QVERIFY(comm.setUserData(QStringLiteral("100001"), QByteArrayLiteral("secret"), nullptr,
        QHostAddress(QHostAddress::LocalHost)));
    QVERIFY(comm.setCurrentUserStatus(VProtocolDef::US_BUSY));
    QCOMPARE(comm.currentUserStatus(), VProtocolDef::US_OFFLINE);
    QCOMPARE(comm.currentUserStatus(true), VProtocolDef::US_BUSY);
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QVERIFY(comm.login(VProtocolDef::UserStatus(comm.currentUserStatus(true))));
    QVERIFY(success.wait(15000));
    QCOMPARE(m_service->userStatus(), int(VProtocolDef::US_BUSY));
    QCOMPARE(m_service->receivedCount(ts::APPL_GENERAL, ts::CMD_CL_MS_SETUSERSTATUS), 0);
}

void tst_VCommMain::keepAliveIsSentWhileOnline()
{
    VCommParameters::current().keepAliveMs = 100;
    QVERIFY(loginAndWait());
    QTRY_VERIFY(m_service->receivedCount(ts::APPL_GENERAL, ts::CMD_CL_MS_ALIVE) >= 2);
    const VTestMessage alive = m_service->received(ts::APPL_GENERAL, ts::CMD_CL_MS_ALIVE).first();
    QCOMPARE(alive.headerValue, quint16(1));
    QCOMPARE(alive.applicationServerId, quint16(0xFFFF));
    QVERIFY(alive.args.isEmpty());
}

void tst_VCommMain::moduleBlacklistComesWithTheLogin()
{
    VTestService::Reply reply;
    reply.args = QList<VTestArg> { { ts::DT_UINT32, 1, 2u },
        { ts::DT_TEXT, 2, QStringLiteral("voip") }, { ts::DT_TEXT, 2, QStringLiteral("imcomm") } };
    m_service->setReply(ts::APPL_NEWUPDATE, 16, reply);
    VCommMain &comm = VCommMain::instance();
    QSignalSpy blacklist(&comm, &VCommMain::onGotModuleBlacklist);
    QVERIFY(loginAndWait());
    QVERIFY(blacklist.count() == 1 || blacklist.wait(5000));
    QCOMPARE(
        comm.moduleBlacklist(), QStringList({ QStringLiteral("voip"), QStringLiteral("imcomm") }));
    const VTestMessage asked = m_service->received(ts::APPL_NEWUPDATE, 16).first();
    QCOMPARE(asked.args.size(), 3);
    QCOMPARE(asked.args.at(0).field, quint16(832));
    QCOMPARE(asked.args.at(0).value.toUInt(), 1u);
    QCOMPARE(asked.args.at(1).field, quint16(157));
}

void tst_VCommMain::activationPushSetsTheActivatedFlag()
{
    QVERIFY(loginAndWait());
    VCommMain &comm = VCommMain::instance();
    QCOMPARE(comm.getExtUserData(VCommMain::eudActivated), QVariant(0u));
    QSignalSpy activated(&comm, &VCommMain::onUserIsActivated);
    const quint32 pushId
        = m_service->sendPush(VTestMessage(ts::APPL_USERDATA, ts::CMD_UD_CL_USERACTIVATED));
    QVERIFY(activated.wait(5000));
    QCOMPARE(comm.getExtUserData(VCommMain::eudActivated), QVariant(1u));
    QTRY_VERIFY(m_service->answerTo(pushId).has_value());
}

void tst_VCommMain::standByLogsOutAndWakeUpLogsInAgain()
{
    QVERIFY(loginAndWait());
    VCommMain &comm = VCommMain::instance();
    QVERIFY(comm.setCurrentUserStatus(VProtocolDef::US_AWAY));
    QSignalSpy standBy(&comm, &VCommMain::onStandBy);
    QSignalSpy resume(&comm, &VCommMain::onStandByResume);
    QSignalSpy loggedOut(&comm, &VCommMain::onLogout);
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    Q_EMIT VOperatingSystem::instance().atSwitchToStandBy();
    QCOMPARE(standBy.count(), 1);
    QVERIFY(comm.isSuspending());
    // The wake-up comes before the logout has closed the connection.
    Q_EMIT VOperatingSystem::instance().atWakeUpFromStandBy();
    QCOMPARE(resume.count(), 1);
    QVERIFY(loggedOut.wait(5000));
    QVERIFY(success.wait(15000));
    QVERIFY(comm.isOnline());
    QTRY_COMPARE(m_service->userStatus(), int(VProtocolDef::US_AWAY));
    // A stand-by report while offline changes nothing.
    QVERIFY(comm.logout());
    QVERIFY(loggedOut.wait(5000));
    Q_EMIT VOperatingSystem::instance().atSwitchToStandBy();
    QCOMPARE(standBy.count(), 1);
}

void tst_VCommMain::moduleBusCarriesRequestsBetweenComponents()
{
    VCommMain &comm = VCommMain::instance();
    CommTestReceiver handler;
    CommTestReceiver replaced;
    CommTestReceiver sender;
    QVERIFY(comm.setModuleRequestHandler(
        VProtocolDef::APPL_WEBDRIVE, 5, &replaced, SLOT(onPush(Request *))));
    QVERIFY(comm.setModuleRequestHandler(
        VProtocolDef::APPL_WEBDRIVE, 5, &handler, SLOT(onPush(Request *))));
    Request *first = comm.sendMessageToModule(new VProtocolMessage(VProtocolDef::APPL_WEBDRIVE, 5),
        nullptr, &sender, SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
    QCOMPARE(first->requestId(), 1u);
    QVERIFY(first->isModuleRequest());
    QTRY_COMPARE(sender.succeeded, QList<quint32> { 1u });
    handler.answer = CommTestReceiver::Fail;
    handler.failCode = VProtocolDef::REQERR_UNKNOWNCOMMAND;
    Request *second = comm.sendMessageToModule(new VProtocolMessage(VProtocolDef::APPL_WEBDRIVE, 5),
        nullptr, &sender, SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
    QCOMPARE(second->requestId(), 2u);
    QTRY_COMPARE(sender.failedCodes, QList<quint32> { 4u });
    QCOMPARE(replaced.pushes.size(), 0);
    QCOMPARE(handler.pushes.size(), 2);
    // Nobody handles this pair: the request is never answered.
    comm.sendMessageToModule(new VProtocolMessage(VProtocolDef::APPL_WEBDRIVE, 6), nullptr, &sender,
        SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
    QTest::qWait(100);
    QCOMPARE(sender.succeeded.size() + sender.failed.size(), 2);
}

namespace {

// Which of the counted messages are gone, and whether any went outside the GUI thread.
struct TstDeletions
{
    QMutex mutex;
    QSet<const void *> deleted;
    int elsewhere = 0;

    int count()
    {
        QMutexLocker locker(&mutex);
        return int(deleted.size());
    }
    bool contains(const void *message)
    {
        QMutexLocker locker(&mutex);
        return deleted.contains(message);
    }
};

// A request message that notes where it is deleted.
class TstCountedMessage : public VProtocolMessage
{
public:
    explicit TstCountedMessage(TstDeletions *deletions)
        : VProtocolMessage(VProtocolDef::APPL_USERDATA, 2)
        , m_deletions(deletions)
    { }
    ~TstCountedMessage() override
    {
        QMutexLocker locker(&m_deletions->mutex);
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++m_deletions->elsewhere;
        m_deletions->deleted.insert(this);
    }

private:
    TstDeletions *m_deletions;
};

// Frees each answered request and notes whether its message was deleted right away.
class TstFreeingReceiver : public QObject
{
    Q_OBJECT

public:
    TstDeletions *deletions = nullptr;
    int answered = 0;
    int deletedWhenFreed = 0;

public Q_SLOTS:
    void onAnswer(Request *request)
    {
        ++answered;
        const void *message = request->requestMessage();
        VCommMain::instance().freeRequest(request);
        if (deletions->contains(message))
            ++deletedWhenFreed;
    }
};

} // namespace

void tst_VCommMain::releasedMessagesAreDeletedByTheDisposalTimer()
{
    VCommParameters::current().disposalMs = 100;
    QVERIFY(loginAndWait());
    VCommMain &comm = VCommMain::instance();
    TstDeletions deletions;
    TstFreeingReceiver receiver;
    receiver.deletions = &deletions;
    const int count = 10;
    for (int i = 0; i < count; ++i) {
        comm.sendMessage(new TstCountedMessage(&deletions), nullptr, &receiver,
            SLOT(onAnswer(Request *)), SLOT(onAnswer(Request *)));
    }
    QTRY_COMPARE(receiver.answered, count);
    // Freeing a request only hands its messages to the disposal list.
    QCOMPARE(receiver.deletedWhenFreed, 0);
    QTRY_COMPARE_WITH_TIMEOUT(deletions.count(), count, 3000);
    // Deleted in the GUI thread, where they were made.
    QCOMPARE(deletions.elsewhere, 0);
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, 2), count);
}

void tst_VCommMain::reloginPushClosesAndLogsInAgain()
{
    QVERIFY(loginAndWait());
    VCommMain &comm = VCommMain::instance();
    QSignalSpy disconnected(&comm, &VCommMain::onDisconnected);
    QSignalSpy relogin(&comm, &VCommMain::onRelogin);
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QSignalSpy byServer(&comm, &VCommMain::onDisconnectedByServer);
    const quint32 pushId
        = m_service->sendPush(VTestMessage(ts::APPL_GENERAL, ts::CMD_MS_CL_RELOGIN));
    QVERIFY(pushId != 0);
    QVERIFY(relogin.wait(5000));
    QCOMPARE(disconnected.count(), 1);
    QVERIFY(success.wait(15000));
    QVERIFY(comm.isOnline());
    QCOMPARE(comm.currentUserStatus(), VProtocolDef::US_ONLINE);
    QCOMPARE(m_service->receivedCount(ts::APPL_GENERAL, ts::CMD_CL_MS_SENDLOGIN), 2);
    QCOMPARE(m_service->receivedCount(ts::APPL_LOGIN, ts::CMD_CL_LS_KEYEXCHANGE), 2);
    QTest::qWait(200);
    // One relogin, and the push itself is released without an answer.
    QCOMPARE(relogin.count(), 1);
    QCOMPARE(success.count(), 1);
    QCOMPARE(byServer.count(), 0);
    QVERIFY(!m_service->answerTo(pushId).has_value());
}

void tst_VCommMain::connectToTheLoginServerOnly()
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QSignalSpy preLogin(&comm, &VCommMain::onPreLoginSuccess);
    QVERIFY(comm.login(nullptr, QHostAddress(QHostAddress::LocalHost)));
    QVERIFY(success.wait(15000));
    QVERIFY(comm.isConnectedToLoginServer());
    QVERIFY(!comm.isOnline());
    QCOMPARE(preLogin.count(), 0);
    QCOMPARE(m_service->receivedCount(ts::APPL_LOGIN, ts::CMD_CL_LS_KEYEXCHANGE), 1);
    QCOMPARE(m_service->receivedCount(ts::APPL_LOGIN, ts::CMD_CL_LS_LOGIN), 0);
    // Standing at the login server, a second connect is refused.
    QVERIFY(!comm.login(nullptr, QHostAddress(QHostAddress::LocalHost)));

    // The login then uses the standing connection: no second key exchange.
    QVERIFY(comm.setUserData(
        QStringLiteral("100001"), QByteArrayLiteral("secret"), nullptr, QHostAddress()));
    QVERIFY(comm.login(VProtocolDef::US_ONLINE));
    QVERIFY(success.wait(15000));
    QVERIFY(comm.isOnline());
    QCOMPARE(preLogin.count(), 1);
    QCOMPARE(m_service->receivedCount(ts::APPL_LOGIN, ts::CMD_CL_LS_KEYEXCHANGE), 1);
    QCOMPARE(m_service->receivedCount(ts::APPL_LOGIN, ts::CMD_CL_LS_LOGIN), 1);
    QTRY_COMPARE(m_service->loggedInUserId(), 100001u);
}

void tst_VCommMain::failedRegistrationBlocksUntilLogout_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("error");
    QTest::newRow("refused by the server") << 0 << 3u;
    QTest::newRow("no answer") << 1 << 1u;
}

void tst_VCommMain::failedRegistrationBlocksUntilLogout()
{
    QFETCH(int, kind);
    QFETCH(quint32, error);
    if (kind == 0) {
        m_service->failNext(ts::APPL_LOGIN, ts::CMD_CL_LS_REGISTER, 17);
    } else {
        VCommParameters::current().registerAnswerTimeoutMs = 300;
        VTestService::Reply silent;
        silent.silent = true;
        m_service->setReply(ts::APPL_LOGIN, ts::CMD_CL_LS_REGISTER, silent, 1);
    }
    const int accounts = int(m_service->accounts().size());
    VCommMain &comm = VCommMain::instance();
    QSignalSpy failed(&comm, &VCommMain::onRegisterFailed);
    QSignalSpy registered(&comm, &VCommMain::onRegisterSuccess);
    const auto registerNeo = [&comm] {
        return comm.registerUser(QStringLiteral("neo"), QStringLiteral("Thomas"),
            QStringLiteral("Anderson"), QStringLiteral("pw"), QStringLiteral("neo@example.org"),
            nullptr, QHostAddress(QHostAddress::LocalHost));
    };
    QVERIFY(registerNeo());
    QVERIFY(failed.wait(15000));
    QCOMPARE(failed.first().first().toUInt(), error);
    QCOMPARE(registered.count(), 0);
    QCOMPARE(m_service->accounts().size(), accounts);
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, 33), 0);

    // Until a logout nothing else may start.
    QVERIFY(!registerNeo());
    QVERIFY(!comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"),
        VProtocolDef::US_ONLINE, nullptr, QHostAddress(QHostAddress::LocalHost)));
    QVERIFY(!comm.login(VProtocolDef::US_ONLINE));
    QVERIFY(!comm.login(nullptr, QHostAddress(QHostAddress::LocalHost)));
    QVERIFY(!comm.setUserData(QStringLiteral("100001"), QByteArrayLiteral("secret"), nullptr,
        QHostAddress(QHostAddress::LocalHost)));

    QSignalSpy loggedOut(&comm, &VCommMain::onLogout);
    comm.logout();
    QVERIFY(loggedOut.count() == 1 || loggedOut.wait(5000));
    QVERIFY(registerNeo());
    QVERIFY(registered.wait(15000));
    QCOMPARE(m_service->accounts().size(), accounts + 1);
}

void tst_VCommMain::pendingRequestFreedByItsFailureSlotAtShutdown()
{
    QVERIFY(loginAndWait());
    VTestService::Reply silent;
    silent.silent = true;
    m_service->setReply(ts::APPL_USERDATA, 2, silent);
    VCommMain &comm = VCommMain::instance();
    CommTestReceiver receiver;
    QPointer<Request> request
        = comm.sendMessage(new VProtocolMessage(VProtocolDef::APPL_USERDATA, 2), nullptr, &receiver,
            SLOT(onSuccess(Request *)), SLOT(onFailed(Request *)));
    QVERIFY(request);
    const quint32 id = request->requestId();
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_USERDATA, 2), 1);

    // The failure slot calls VCommMain::instance().freeRequest() while the facade is being
    // destroyed; a hang there would never return, so a watchdog ends the test.
    std::atomic<bool> done { false };
    std::thread watchdog([&done] {
        for (int i = 0; i < 300 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!done)
            qFatal("The server connection hangs while shutting down");
    });
    const bool destroyed = destroyFacade();
    done = true;
    watchdog.join();
    QVERIFY(destroyed);
    QCOMPARE(receiver.failed, QList<quint32> { id });
    QCOMPARE(receiver.failedCodes, QList<quint32> { 0xFFFFFFFFu });
    QVERIFY(receiver.succeeded.isEmpty());
    // Freed, not leaked.
    QTRY_VERIFY(request.isNull());
}

namespace {

// Lives in a worker thread and counts the completions that reach it, without freeing them.
class TstThreadReceiver : public QObject
{
    Q_OBJECT

public:
    std::atomic<int> *answers = nullptr;

public Q_SLOTS:
    void onAnswer(Request *) { ++*answers; }
};

} // namespace

void tst_VCommMain::requestWhoseReceiverIsGoneIsFreed_data()
{
    QTest::addColumn<int>("when");
    QTest::addColumn<bool>("serverError");
    QTest::addColumn<bool>("freed");
    // when: 0 before the answer arrives, 1 after its completion was queued to the receiver's
    // thread but before the slot ran, 2 after the slot ran (the request is the receiver's then).
    QTest::newRow("gone before the answer") << 0 << false << true;
    QTest::newRow("gone before a failing answer") << 0 << true << true;
    QTest::newRow("gone with the answer queued") << 1 << false << true;
    QTest::newRow("gone with the failure queued") << 1 << true << true;
    QTest::newRow("gone after its slot ran") << 2 << false << false;
}

void tst_VCommMain::requestWhoseReceiverIsGoneIsFreed()
{
    QFETCH(int, when);
    QFETCH(bool, serverError);
    QFETCH(bool, freed);
    QVERIFY(loginAndWait());
    VCommMain &comm = VCommMain::instance();
    if (serverError)
        m_service->failNext(ts::APPL_USERDATA, 2, 35);

    QThread worker;
    worker.start();
    const auto stopWorker = qScopeGuard([&worker] {
        // The worker's last reads of this function's locals come before it ends: say so, as
        // QThread::wait() does not tell a thread checker.
        QObject last;
        last.moveToThread(&worker);
        QMetaObject::invokeMethod(
            &last, [&worker] { handOffRelease(&worker); }, Qt::BlockingQueuedConnection);
        handOffAcquire(&worker);
        worker.quit();
        worker.wait();
    });
    std::atomic<int> answers { 0 };
    auto *receiver = new TstThreadReceiver;
    receiver->answers = &answers;
    receiver->moveToThread(&worker);
    QObject workerContext;
    workerContext.moveToThread(&worker);
    const auto deleteReceiver = [&] {
        QMetaObject::invokeMethod(
            &workerContext, [receiver] { delete receiver; }, Qt::BlockingQueuedConnection);
    };
    // Holds the worker's event loop, so that a completion stays queued, until the gate opens;
    // then the receiver is deleted before the queued completion can run.
    QSemaphore gate;
    if (when == 1) {
        QMetaObject::invokeMethod(
            &workerContext,
            [&gate, receiver] {
                gate.acquire();
                delete receiver;
            },
            Qt::QueuedConnection);
    }

    TstDeletions deletions;
    QPointer<Request> request = comm.sendMessage(new TstCountedMessage(&deletions), nullptr,
        receiver, SLOT(onAnswer(Request *)), SLOT(onAnswer(Request *)));
    QVERIFY(request);
    std::atomic<bool> emitted { false };
    if (when == 0) {
        deleteReceiver();
    } else if (when == 1) {
        // Reports the completion in the message thread, where it is emitted.
        const auto note = [&emitted] { emitted = true; };
        connect(request, &Request::onSuccess, note);
        connect(request, &Request::onFailed, note);
        QTRY_VERIFY(emitted);
        gate.release();
    } else {
        QTRY_COMPARE(answers.load(), 1);
        deleteReceiver();
    }
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_USERDATA, 2), 1);

    if (freed) {
        // The request and its messages are gone: the request message by the disposal timer,
        // the answer with it (ASan's leak check sees that one).
        QTRY_VERIFY(request.isNull());
        QTRY_COMPARE(deletions.count(), 1);
        QCOMPARE(answers.load(), 0);
        return;
    }
    // A completion that reached its slot belongs to the receiver; it is freed by calling
    // freeRequest, not behind its back.
    QTest::qWait(200);
    QVERIFY(!request.isNull());
    QCOMPARE(deletions.count(), 0);
    comm.freeRequest(request);
    QTRY_VERIFY(request.isNull());
    QTRY_COMPARE(deletions.count(), 1);
}

void tst_VCommMain::floodOfFramesDoesNotHoldUpTheLogout()
{
    // The pause the service expects between two frames: 5,000 frames take 50 s to read.
    VCommParameters::current().networkReceivePauseMs = 10;
    VCommMain &comm = VCommMain::instance();
    CommTestReceiver receiver;
    QVERIFY(comm.setRequestHandler(
        VProtocolDef::APPL_CHAT, 0x8001, &receiver, SLOT(onPush(Request *))));
    QVERIFY(loginAndWait());
    const int count = 5000;
    QByteArray flood;
    for (int i = 0; i < count; ++i) {
        VTestMessage push(VProtocolDef::APPL_CHAT, 0x8001, 0);
        push.requestId = quint32(10000 + i);
        push.add(ts::DT_UINT32, ts::DF_USERID, uint(i));
        flood += VTestFrameCodec::encodeFrame(push);
    }
    QVERIFY(m_service->sendRaw(flood));
    // The client is busy with the flood.
    QTRY_VERIFY(receiver.pushes.size() >= 5);

    QSignalSpy loggedOut(&comm, &VCommMain::onLogout);
    QVERIFY(comm.logout());
    QTRY_VERIFY_WITH_TIMEOUT(loggedOut.count() == 1, 15000);
    QCOMPARE(comm.connectionState(), mcsDisconnected);
    QTRY_COMPARE(m_service->connectionCount(), 0);
    // It stopped in the middle of the flood.
    QVERIFY(receiver.pushes.size() < count);
}

void tst_VCommMain::answerQueuedToTheDefaultSlotAtShutdownIsFreed()
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy blacklist(&comm, &VCommMain::onGotModuleBlacklist);
    QVERIFY(loginAndWait());
    // The answers to the requests that follow the login are in; the black list comes last.
    QTRY_COMPARE(blacklist.count(), 1);
    auto *data = comm.findChild<VConnectionData *>();
    QVERIFY(data);
    // The answer waits in the incoming queue until this thread no longer runs its events.
    data->incomingPaused = true;
    TstDeletions deletions;
    // No slots: the message thread's own default slots free the request.
    QPointer<Request> request = comm.sendMessage(new TstCountedMessage(&deletions));
    QVERIFY(request);
    std::atomic<bool> emitted { false };
    connect(request, &Request::onSuccess, [&emitted] { emitted = true; });
    QTRY_COMPARE(data->incoming.count(), 1);
    QCOMPARE(data->incoming.first()->command().responseId(), request->requestId());
    data->incomingPaused = false;
    // Without running this thread's events: the completion stays queued to the default slot.
    QElapsedTimer waited;
    waited.start();
    while (!emitted && waited.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    QVERIFY(emitted);
    // The facade goes before the queued completion has run.
    QPointer<VCommMain> facade = &comm;
    comm.quitComm();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(facade.isNull());
    QTRY_VERIFY(request.isNull());
    QTRY_COMPARE(deletions.count(), 1);
}

QTEST_GUILESS_MAIN(tst_VCommMain)
#include "tst_vcommmain.moc"
