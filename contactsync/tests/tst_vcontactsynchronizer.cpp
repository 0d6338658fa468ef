#include "synctestsupport.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::synctest;
namespace ts = vorlyn::testservice;

namespace {

QStringList s_log;

void collectLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    s_log.append(text);
}

} // namespace

// The synchronizer's request plumbing against the local test service: which answers reach the
// reply queue, which failures end a step of the charts, and what a session change leaves.
class tst_VContactSynchronizer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void answerIsTakenByItsCommandAndOthersAreReleased();
    void failureEndsAStepOnlyForTheChartsOwnRequests_data();
    void failureEndsAStepOnlyForTheChartsOwnRequests();
    void answerToAnotherSenderIsReleasedUnread();
    void answersOfAnEarlierSessionAreReleasedUnread_data();
    void answersOfAnEarlierSessionAreReleasedUnread();
    void workQueuesAreEmptiedOnlyWhenTheUserChanges_data();
    void workQueuesAreEmptiedOnlyWhenTheUserChanges();
    void failureLogNamesTheRequestWithoutItsValues();

private:
    void endSession(const QString &how);

    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<RecordingSynchronizer> m_sync;
};

void tst_VContactSynchronizer::init()
{
    m_service = std::make_unique<VTestService>();
    startSession(*m_service);
    // The chart waits for a login nobody announces: only the plumbing runs.
    VContactSynchronizer::Intervals intervals;
    intervals.loginBackupMs = 3600 * 1000;
    m_sync = std::make_unique<RecordingSynchronizer>(intervals);
    m_sync->connectSessionSignals();
    m_sync->init();
    QVERIFY(login());
}

void tst_VContactSynchronizer::cleanup()
{
    m_sync.reset();
    QVERIFY(commtest::destroyFacade());
    VBaseUserModel::cleanup();
    m_service.reset();
    VCommParameters::reset();
}

void tst_VContactSynchronizer::endSession(const QString &how)
{
    if (how == QLatin1String("user changed")) {
        QVERIFY(VBaseUserModel::initialize(QStringLiteral("100002")));
    } else if (how == QLatin1String("store cleaned")) {
        QVERIFY(VBaseUserModel::cleanup());
    } else {
        // A reconnect of the same user: what the server connection's logout or relogin runs.
        m_sync->setProperty("loggedIn", true);
        m_sync->restart();
    }
}

void tst_VContactSynchronizer::answerIsTakenByItsCommandAndOthersAreReleased()
{
    QSignalSpy received(m_sync.get(), &VContactSynchronizer::private_dataReceived);
    m_sync->sendRequestMessage(VSynchronizerProtocolMessage::createAuthWaitingUsersRequest());
    m_sync->sendRequestMessage(VSynchronizerProtocolMessage::createAuthRequestedUsersRequest());
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 2, 30000);
    QCOMPARE(m_sync->replyQueueSize(), 2);

    Request *answer = m_sync->takeAnswer(
        VProtocolDef::APPL_USERDATA, VSynchronizerProtocolMessage::CMD_CL_UD_GETAUTHREQUESTEDLIST);
    QVERIFY(answer);
    QCOMPARE(answer->requestMessage()->command().command(),
        quint16(VSynchronizerProtocolMessage::CMD_CL_UD_GETAUTHREQUESTEDLIST));
    QVERIFY(answer->responseMessage());
    // The other answer went with it, unread.
    QCOMPARE(m_sync->replyQueueSize(), 0);
    QVERIFY(!m_sync->takeAnswer(
        VProtocolDef::APPL_USERDATA, VSynchronizerProtocolMessage::CMD_CL_UD_GETAUTHWAITINGLIST));
    QPointer<Request> taken = answer;
    m_sync->releaseAnswer(answer);
    QTRY_VERIFY_WITH_TIMEOUT(taken.isNull(), 30000);
}

void tst_VContactSynchronizer::failureEndsAStepOnlyForTheChartsOwnRequests_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<int>("chartFailures");
    QTest::newRow("request of the charts") << QStringLiteral("chart") << 1;
    QTest::newRow("push") << QStringLiteral("push") << 0;
    QTest::newRow("request of another sender") << QStringLiteral("other") << 0;
}

void tst_VContactSynchronizer::failureEndsAStepOnlyForTheChartsOwnRequests()
{
    QFETCH(QString, sender);
    QFETCH(int, chartFailures);
    const quint16 command = VSynchronizerProtocolMessage::CMD_CL_UD_GETBLOCKLIST;
    m_service->failNext(ts::APPL_USERDATA, command, ts::REQERR_UNKNOWNCOMMAND);
    QSignalSpy failed(m_sync.get(), &VContactSynchronizer::private_receiveFailed);
    QSignalSpy received(m_sync.get(), &VContactSynchronizer::private_dataReceived);
    const VSynchronizerProtocolMessage message(
        VProtocolDef::APPL_USERDATA, VSynchronizerProtocolMessage::Command(command));

    QPointer<Request> other;
    if (sender == QLatin1String("chart")) {
        m_sync->sendRequestMessage(message);
    } else if (sender == QLatin1String("push")) {
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("Push Request failed"));
        m_sync->sendPushMessage(message);
    } else {
        other = VCommMain::instance().sendMessage(new VSynchronizerProtocolMessage(message),
            nullptr, m_sync.get(), SLOT(receiveRequest(Request *)), SLOT(receiveFailed(Request *)));
        QVERIFY(other);
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_service->receivedCount(ts::APPL_USERDATA, command), 1, 30000);
    if (chartFailures)
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), chartFailures, 30000);
    if (other)
        QTRY_VERIFY_WITH_TIMEOUT(other.isNull(), 30000);
    // Whatever else was on its way has arrived by now.
    QVERIFY(!failed.wait(200));
    QCOMPARE(failed.count(), chartFailures);
    QCOMPARE(received.count(), 0);
    QCOMPARE(m_sync->replyQueueSize(), 0);
}

void tst_VContactSynchronizer::answerToAnotherSenderIsReleasedUnread()
{
    QSignalSpy received(m_sync.get(), &VContactSynchronizer::private_dataReceived);
    QPointer<Request> request = VCommMain::instance().sendMessage(
        new VSynchronizerProtocolMessage(
            VSynchronizerProtocolMessage::createAuthWaitingUsersRequest()),
        nullptr, m_sync.get(), SLOT(receiveRequest(Request *)), SLOT(receiveFailed(Request *)));
    QVERIFY(request);
    QTRY_VERIFY_WITH_TIMEOUT(request.isNull(), 30000);
    QCOMPARE(received.count(), 0);
    QCOMPARE(m_sync->replyQueueSize(), 0);
}

void tst_VContactSynchronizer::answersOfAnEarlierSessionAreReleasedUnread_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answeredBefore");
    for (const char *how : { "user changed", "store cleaned", "reconnect" }) {
        QTest::addRow("%s, answer already queued", how) << QString::fromLatin1(how) << true;
        QTest::addRow("%s, answer still on its way", how) << QString::fromLatin1(how) << false;
    }
}

void tst_VContactSynchronizer::answersOfAnEarlierSessionAreReleasedUnread()
{
    QFETCH(QString, how);
    QFETCH(bool, answeredBefore);
    QSignalSpy received(m_sync.get(), &VContactSynchronizer::private_dataReceived);
    QSignalSpy failed(m_sync.get(), &VContactSynchronizer::private_receiveFailed);

    m_sync->sendRequestMessage(VSynchronizerProtocolMessage::createAuthWaitingUsersRequest());
    if (answeredBefore) {
        QTRY_COMPARE_WITH_TIMEOUT(m_sync->replyQueueSize(), 1, 30000);
        QCOMPARE(received.count(), 1);
    }
    const int receivedBefore = received.count();
    // Nothing here returns to the event loop: an answer not yet queued arrives afterwards.
    endSession(how);
    QCOMPARE(m_sync->replyQueueSize(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->receivedCount(ts::APPL_USERDATA,
                                  VSynchronizerProtocolMessage::CMD_CL_UD_GETAUTHWAITINGLIST),
        1, 30000);
    QVERIFY(!received.wait(300));
    QCOMPARE(received.count(), receivedBefore);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(m_sync->replyQueueSize(), 0);
    QVERIFY(!m_sync->takeAnswer(
        VProtocolDef::APPL_USERDATA, VSynchronizerProtocolMessage::CMD_CL_UD_GETAUTHWAITINGLIST));
}

void tst_VContactSynchronizer::workQueuesAreEmptiedOnlyWhenTheUserChanges_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("user changed") << QStringLiteral("user changed") << true;
    QTest::newRow("store cleaned") << QStringLiteral("store cleaned") << true;
    QTest::newRow("reconnect of the same user") << QStringLiteral("reconnect") << false;
}

void tst_VContactSynchronizer::workQueuesAreEmptiedOnlyWhenTheUserChanges()
{
    QFETCH(QString, how);
    QFETCH(bool, emptied);
    VCommunicationChannel channel;
    channel.setContact(VBaseUserModel::currentUser());
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QStringLiteral("100077"));
    channel.setAccountId(QStringLiteral("100001"));
    m_sync->statusChannels().append(channel);
    m_sync->knownUsers().append(channel);
    m_sync->imageHashes().insert(channel, QByteArrayLiteral("hash"));
    m_sync->pendingUserData().insert(
        qMakePair(VBaseUserModel::currentUser(), Vo::NicknameRole), QStringLiteral("Ada"));

    endSession(how);
    QCOMPARE(m_sync->statusChannels().isEmpty(), emptied);
    QCOMPARE(m_sync->knownUsers().isEmpty(), emptied);
    QCOMPARE(m_sync->imageHashes().isEmpty(), emptied);
    QCOMPARE(m_sync->pendingUserData().isEmpty(), emptied);
}

void tst_VContactSynchronizer::failureLogNamesTheRequestWithoutItsValues()
{
    const quint16 command = VSynchronizerProtocolMessage::CMD_CL_UD_GETUSERINFOS;
    m_service->failNext(ts::APPL_USERDATA, command, ts::REQERR_UNKNOWNCOMMAND);
    VCommunicationChannel channel;
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QStringLiteral("987654321"));
    QSignalSpy failed(m_sync.get(), &VContactSynchronizer::private_receiveFailed);
    s_log.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectLog);
    m_sync->sendRequestMessage(VSynchronizerProtocolMessage::createUserDataRequest(
        { channel }, { VSynchronizerProtocolMessage::DF_PROFILEID }));
    const bool got = failed.wait(5000);
    qInstallMessageHandler(previous);
    QVERIFY(got);
    const QString log = s_log.join(QLatin1Char('\n'));
    QVERIFY2(log.contains(QLatin1String("Request failed")), qPrintable(log));
    QVERIFY2(log.contains(QLatin1String("command 0x15")), qPrintable(log));
    QVERIFY2(!log.contains(QLatin1String("987654321")), qPrintable(log));
}

QTEST_GUILESS_MAIN(tst_VContactSynchronizer)
#include "tst_vcontactsynchronizer.moc"
