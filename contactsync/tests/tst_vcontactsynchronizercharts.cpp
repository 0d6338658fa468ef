#include "synctestsupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::synctest;
namespace ts = vorlyn::testservice;

// The synchronizer's charts end to end: it logs in at the local test service and walks its
// login chain into the lazy-request region, restarts on the session's signals and skips the
// steps whose requests fail.
class tst_VContactSynchronizerCharts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void walksTheLoginChainInOrder();
    void backupTimerTakesTheLoginWithoutTheServersSignal();
    void furtherLoginSignalsOnlyLog();
    void restartBeforeAnyLoginDoesNothing();
    void restartsAndWalksTheChainAgain_data();
    void restartsAndWalksTheChainAgain();
    void failedRequestSkipsItsStep_data();
    void failedRequestSkipsItsStep();
    void failureOfAnotherRequestLeavesTheWaitingStepAlone();

private:
    void makeSynchronizer(bool connectLoginSignal);
    QStringList statesSince(const QString &name) const;

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<RecordingSynchronizer> m_sync;
    std::unique_ptr<QSignalSpy> m_states;
    std::unique_ptr<QSignalSpy> m_display;
};

void tst_VContactSynchronizerCharts::init()
{
    m_service = std::make_unique<VTestService>();
    startSession(*m_service);
}

void tst_VContactSynchronizerCharts::cleanup()
{
    m_states.reset();
    m_display.reset();
    m_sync.reset();
    QVERIFY(commtest::destroyFacade());
    VBaseUserModel::cleanup();
    m_service.reset();
    VCommParameters::reset();
}

void tst_VContactSynchronizerCharts::makeSynchronizer(bool connectLoginSignal)
{
    VContactSynchronizer::Intervals intervals;
    intervals.loginBackupMs = 50;
    intervals.recheckMs = 50;
    intervals.idleMs = 200;
    m_sync = std::make_unique<RecordingSynchronizer>(intervals);
    m_sync->connectSessionSignals();
    if (connectLoginSignal) {
        connect(&VCommMain::instance(), &VCommMain::onLoginSuccess, m_sync.get(),
            &VContactSynchronizer::onLoginSuccess);
    }
    m_states = std::make_unique<QSignalSpy>(m_sync.get(), &VContactSynchronizer::stateEntered);
    m_display
        = std::make_unique<QSignalSpy>(m_sync.get(), &VContactSynchronizer::displayStateChanged);
    m_sync->init();
    QTRY_VERIFY_WITH_TIMEOUT(m_sync->stateMachine()->isRunning(), 30000);
}

QStringList tst_VContactSynchronizerCharts::statesSince(const QString &name) const
{
    const QStringList all = texts(*m_states);
    const qsizetype from = all.lastIndexOf(name);
    return from < 0 ? QStringList() : all.mid(from + 1);
}

void tst_VContactSynchronizerCharts::walksTheLoginChainInOrder()
{
    makeSynchronizer(true);
    QSignalSpy ownData(m_sync.get(), &VContactSynchronizer::ownUserDataReady);
    QTRY_COMPARE_WITH_TIMEOUT(
        texts(*m_display), QStringList { QStringLiteral("waiting for login") }, 30000);
    QVERIFY(!m_sync->private_isLoggedIn());

    QVERIFY(login());
    QTRY_VERIFY_WITH_TIMEOUT(texts(*m_states).contains(QStringLiteral("LR: idle")), 30000);
    QCOMPARE(statesSince(QStringLiteral("waiting for login")), loginChainStates());
    QCOMPARE(m_sync->steps, loginChainSteps());
    // No known users: the profile check is skipped, each text comes once.
    QCOMPARE(texts(*m_display),
        QStringList({ QStringLiteral("waiting for login"), QStringLiteral("loading contactlist"),
            QStringLiteral("loading your own profile"), QStringLiteral("contactlist loaded") }));
    QCOMPARE(ownData.count(), 1);
    QVERIFY(m_sync->property("loggedIn").toBool());
    // The user's own service channel is online.
    const VContact own = VBaseUserModel::currentUser();
    QCOMPARE(VBaseUserModel::defaultCommunicationChannel(own, Vo::VorlynRovedavov).status(),
        Vo::ChannelOnline);

    // Resting in "LR: idle", the synchronizer says idle() once.
    QSignalSpy idle(m_sync.get(), &VContactSynchronizer::idle);
    QVERIFY(idle.wait(5000));
    QVERIFY(!idle.wait(600));
    QCOMPARE(idle.count(), 1);
}

void tst_VContactSynchronizerCharts::backupTimerTakesTheLoginWithoutTheServersSignal()
{
    makeSynchronizer(false);
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression("not really online wating for second signal"));
    m_sync->onLoginSuccess();
    QCOMPARE(texts(*m_states), QStringList { QStringLiteral("waiting for login") });

    QVERIFY(login());
    QTRY_VERIFY_WITH_TIMEOUT(texts(*m_states).contains(QStringLiteral("LR: idle")), 30000);
    QCOMPARE(statesSince(QStringLiteral("waiting for login")), loginChainStates());
}

void tst_VContactSynchronizerCharts::furtherLoginSignalsOnlyLog()
{
    makeSynchronizer(true);
    QVERIFY(login());
    QTRY_VERIFY_WITH_TIMEOUT(texts(*m_states).contains(QStringLiteral("LR: idle")), 30000);
    const int before = m_states->count();
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression("not really online wating for second signal"));
    m_sync->onLoginSuccess();
    QCoreApplication::processEvents();
    QCOMPARE(texts(*m_states).count(QStringLiteral("login success")), 1);
    QCOMPARE(m_states->count(), before);
}

void tst_VContactSynchronizerCharts::restartBeforeAnyLoginDoesNothing()
{
    makeSynchronizer(true);
    QSignalSpy stopped(m_sync->stateMachine(), &QStateMachine::stopped);
    m_sync->restart();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(stopped.count(), 0);
    QCOMPARE(texts(*m_states), QStringList { QStringLiteral("waiting for login") });
    QVERIFY(m_sync->stateMachine()->isRunning());
}

void tst_VContactSynchronizerCharts::restartsAndWalksTheChainAgain_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::newRow("logout") << QStringLiteral("logout");
    QTest::newRow("relogin") << QStringLiteral("relogin");
    QTest::newRow("disconnected by the server") << QStringLiteral("disconnect");
    QTest::newRow("user changed") << QStringLiteral("user");
}

void tst_VContactSynchronizerCharts::restartsAndWalksTheChainAgain()
{
    QFETCH(QString, trigger);
    makeSynchronizer(true);
    QVERIFY(login());
    QTRY_VERIFY_WITH_TIMEOUT(texts(*m_states).contains(QStringLiteral("LR: idle")), 30000);

    // A contact that is online until the restart.
    const VContact friendContact
        = VBaseUserModel::createContact(QStringLiteral("Friend"), QStringLiteral("all"));
    VCommunicationChannel channel;
    channel.setContact(friendContact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QStringLiteral("100077"));
    channel.setAccountId(QStringLiteral("100001"));
    channel.setStatus(Vo::ChannelOnline);
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));
    m_states->clear();
    m_display->clear();
    m_sync->steps.clear();

    VCommMain &comm = VCommMain::instance();
    if (trigger == QLatin1String("logout")) {
        QVERIFY(comm.logout());
    } else if (trigger == QLatin1String("relogin")) {
        QVERIFY(m_service->sendPush(VTestMessage(ts::APPL_GENERAL, ts::CMD_MS_CL_RELOGIN)) != 0);
    } else if (trigger == QLatin1String("disconnect")) {
        VTestMessage push(ts::APPL_LOGIN, ts::CMD_DISCONNECTEDBYSERVER);
        push.add(ts::DT_UINT16, ts::DF_USERSTATUS, 3);
        QVERIFY(m_service->sendPush(push) != 0);
    } else {
        QVERIFY(VBaseUserModel::initialize(QStringLiteral("100002")));
    }
    QTRY_VERIFY_WITH_TIMEOUT(texts(*m_states).contains(QStringLiteral("waiting for login")), 30000);
    QVERIFY(texts(*m_display).contains(QStringLiteral("waiting for login")));
    if (trigger != QLatin1String("user")) {
        QCOMPARE(VBaseUserModel::communicationChannelStatus(
                     friendContact, Vo::VorlynRovedavov, QStringLiteral("100077")),
            Vo::ChannelOffline);
    }

    if (trigger == QLatin1String("logout") || trigger == QLatin1String("disconnect")) {
        if (trigger == QLatin1String("disconnect"))
            m_service->disconnectClients();
        QTRY_VERIFY_WITH_TIMEOUT(!comm.isOnline(), 30000);
        QVERIFY(login());
    }
    QTRY_VERIFY_WITH_TIMEOUT(texts(*m_states).contains(QStringLiteral("LR: idle")), 30000);
    QCOMPARE(statesSince(QStringLiteral("waiting for login")), loginChainStates());
    QCOMPARE(m_sync->steps, loginChainSteps());
    QCOMPARE(texts(*m_display).count(QStringLiteral("loading contactlist")), 1);
}

void tst_VContactSynchronizerCharts::failedRequestSkipsItsStep_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("heldState");
    QTest::addColumn<QString>("nextState");
    QTest::addColumn<bool>("seedOwnPicture");

    QTest::newRow("known users") << QStringLiteral("requestKnownUsers")
                                 << QStringLiteral("request user List")
                                 << QStringLiteral("request unathorized user List") << false;
    QTest::newRow("requests the user sent") << QStringLiteral("requestAuthRequestedUsers")
                                            << QStringLiteral("request unathorized user List")
                                            << QStringLiteral("request auth waiting list") << false;
    QTest::newRow("requests the user received")
        << QStringLiteral("requestAuthWaitingList") << QStringLiteral("request auth waiting list")
        << QStringLiteral("finished") << false;
    QTest::newRow("own profile revision")
        << QStringLiteral("requestOwnProfileId") << QStringLiteral("check own Profile (1/3)")
        << QStringLiteral("request own user data") << false;
    QTest::newRow("own user data")
        << QStringLiteral("requestOwnUserData") << QStringLiteral("request own user data")
        << QStringLiteral("remove auth waiting channels for extendeduser data") << false;
    QTest::newRow("other user data ids of users")
        << QStringLiteral("requestOtherUserDataIdVorlyn")
        << QStringLiteral("otheruserdata: request other user data ID (vorlyn user)")
        << QStringLiteral("otheruserdata: request other user data ID (address user)") << false;
    QTest::newRow("other user data ids of address entries")
        << QStringLiteral("requestOtherUserDataIdAddress")
        << QStringLiteral("otheruserdata: request other user data ID (address user)")
        << QStringLiteral("otheruserdata: finished") << false;
    QTest::newRow("blocked users")
        << QStringLiteral("requestBlockList") << QStringLiteral("LR-ST: fetch blocked users (1/3)")
        << QStringLiteral("LR-ST: fetch \"visible on invisible\" users (1/3)") << false;
    QTest::newRow("visible users")
        << QStringLiteral("requestVisibleList")
        << QStringLiteral("LR-ST: fetch \"visible on invisible\" users (1/3)")
        << QStringLiteral("LR-ST: fetch stealth users (1/3)") << false;
    QTest::newRow("hidden users") << QStringLiteral("requestHiddenList")
                                  << QStringLiteral("LR-ST: fetch hidden users (1/3)")
                                  << QStringLiteral("LR-ST: finished") << false;
    QTest::newRow("own picture") << QStringLiteral("requestOwnImage")
                                 << QStringLiteral("LR-oimg: fetch own image (1/3)")
                                 << QStringLiteral("LR-oimg: finished") << true;
}

void tst_VContactSynchronizerCharts::failedRequestSkipsItsStep()
{
    QFETCH(QString, step);
    QFETCH(QString, heldState);
    QFETCH(QString, nextState);
    QFETCH(bool, seedOwnPicture);

    VTestService::Reply refused;
    refused.errorCode = ts::REQERR_UNKNOWNCOMMAND;
    m_service->setReply(HoldApplication, HoldCommand, refused);
    makeSynchronizer(true);
    m_sync->holdAt = step;
    m_sync->seedOwnPicture = seedOwnPicture;
    QSignalSpy failed(m_sync.get(), &VContactSynchronizer::private_receiveFailed);
    QSignalSpy ownData(m_sync.get(), &VContactSynchronizer::ownUserDataReady);

    QVERIFY(login());
    QTRY_VERIFY_WITH_TIMEOUT(texts(*m_states).contains(QStringLiteral("LR: idle")), 30000);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(m_service->receivedCount(HoldApplication, HoldCommand), 1);
    const QStringList states = texts(*m_states);
    const qsizetype held = states.indexOf(heldState);
    QVERIFY(held >= 0);
    QCOMPARE(states.value(held + 1), nextState);
    // The chain went on to the main loop; a picture that failed is not fetched again.
    QCOMPARE(ownData.count(), 1);
    QVERIFY(m_sync->imageHashes().isEmpty());
    QVERIFY(!states.contains(QStringLiteral("LR: fetch images")));
}

void tst_VContactSynchronizerCharts::failureOfAnotherRequestLeavesTheWaitingStepAlone()
{
    VTestService::Reply silent;
    silent.silent = true;
    m_service->setReply(HoldApplication, HoldCommand, silent);
    makeSynchronizer(true);
    m_sync->holdAt = QStringLiteral("requestOwnUserData");
    QSignalSpy failed(m_sync.get(), &VContactSynchronizer::private_receiveFailed);
    QSignalSpy received(m_sync.get(), &VContactSynchronizer::private_dataReceived);

    QVERIFY(login());
    QTRY_COMPARE_WITH_TIMEOUT(
        texts(*m_states).constLast(), QStringLiteral("request own user data"), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->receivedCount(HoldApplication, HoldCommand), 1, 30000);
    const int receivedBefore = received.count();

    // A failing push, and two requests of other senders that reach the synchronizer's
    // completion slots: one fails, one is answered.
    m_service->failNext(ts::APPL_USERDATA, VSynchronizerProtocolMessage::CMD_CL_UD_SETVISIBLELIST,
        ts::REQERR_UNKNOWNCOMMAND);
    m_sync->sendPushMessage(VSynchronizerProtocolMessage(
        VProtocolDef::APPL_USERDATA, VSynchronizerProtocolMessage::CMD_CL_UD_SETVISIBLELIST));
    m_service->failNext(ts::APPL_USERDATA,
        VSynchronizerProtocolMessage::CMD_CL_UD_REMOVESENTAUTHREQUEST, ts::REQERR_UNKNOWNCOMMAND);
    QPointer<Request> foreignFailure = VCommMain::instance().sendMessage(
        new VSynchronizerProtocolMessage(VProtocolDef::APPL_USERDATA,
            VSynchronizerProtocolMessage::CMD_CL_UD_REMOVESENTAUTHREQUEST),
        nullptr, m_sync.get(), SLOT(receiveRequest(Request *)), SLOT(receiveFailed(Request *)));
    QPointer<Request> foreignAnswer = VCommMain::instance().sendMessage(
        new VSynchronizerProtocolMessage(
            VProtocolDef::APPL_USERDATA, VSynchronizerProtocolMessage::CMD_CL_UD_DELETEUSER),
        nullptr, m_sync.get(), SLOT(receiveRequest(Request *)), SLOT(receiveFailed(Request *)));
    QVERIFY(foreignFailure);
    QVERIFY(foreignAnswer);
    QTRY_VERIFY_WITH_TIMEOUT(foreignFailure.isNull(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(foreignAnswer.isNull(), 30000);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->receivedCount(ts::APPL_USERDATA,
                                  VSynchronizerProtocolMessage::CMD_CL_UD_SETVISIBLELIST),
        1, 30000);

    QCOMPARE(failed.count(), 0);
    QCOMPARE(received.count(), receivedBefore);
    QCOMPARE(texts(*m_states).constLast(), QStringLiteral("request own user data"));
    QCOMPARE(m_sync->replyQueueSize(), 0);
}

QTEST_GUILESS_MAIN(tst_VContactSynchronizerCharts)
#include "tst_vcontactsynchronizercharts.moc"
