#include "syncsession.h"

#include "vcomponentcommunication.h"
#include "vimcommcontactsynchronizer.h"

#include <QStateMachine>
#include <QtTest>

using namespace vorlyn;
using namespace vorlyn::synctest;
using Msg = VSynchronizerProtocolMessage;

namespace {

VCommunicationChannel imChannel()
{
    const VContact contact = VBaseUserModel::createContact(QStringLiteral("Buddy"), QString());
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::CommunicationChannelType(30));
    channel.setId(QStringLiteral("4711"));
    channel.setAccountId(QStringLiteral("55555"));
    channel.setDefault(Vo::DefaultChannel);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel);
    return channel;
}

} // namespace

// What the user's authorization dialogs decide, sent to the server through the bus, and the
// downloads queued once an authorization is granted; end to end through the local test
// service, whose directory keeps the requests and answers for the next login.
class tst_VContactSynchronizerAuth : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void askingSendsTheRequestAndMarksTheContactWaiting_data();
    void askingSendsTheRequestAndMarksTheContactWaiting();
    void rejectingSendsTheTextOnlyWhenThereIsOne_data();
    void rejectingSendsTheTextOnlyWhenThereIsOne();
    void allowingQueuesProfileRecordAndStatus();
    void allowedByTheOtherUserQueuesWithoutSending();
    void anotherNetworksContactGoesToTheBridge_data();
    void anotherNetworksContactGoesToTheBridge();
    void failedRequestOnlyLogs();

private:
    // Stops the charts, so that the queues stay as the slots left them.
    void holdQueues();

    std::unique_ptr<SyncSession> m_session;
};

void tst_VContactSynchronizerAuth::init()
{
    m_session = std::make_unique<SyncSession>();
    m_session->addUser(100002);
    m_session->addUser(100003);
    m_session->directory().setList(OwnId, VTestDirectory::KnownUsers, { 100003 });
    QVERIFY(m_session->start());
}

void tst_VContactSynchronizerAuth::cleanup()
{
    m_session.reset();
}

void tst_VContactSynchronizerAuth::holdQueues()
{
    QSignalSpy stopped(m_session->sync->stateMachine(), &QStateMachine::stopped);
    m_session->sync->stateMachine()->stop();
    QVERIFY(stopped.wait());
}

void tst_VContactSynchronizerAuth::askingSendsTheRequestAndMarksTheContactWaiting_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("with text") << QStringLiteral("Hallo, ich bin's – Jörg");
    QTest::newRow("empty text") << QString();
}

void tst_VContactSynchronizerAuth::askingSendsTheRequestAndMarksTheContactWaiting()
{
    QFETCH(QString, text);
    // A user found by a search: known to the store, not yet a contact.
    const VContact stranger = VBaseUserModel::createContact(QString(), QStringLiteral("all"));
    VCommunicationChannel channel;
    channel.setContact(stranger);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(QStringLiteral("100002"));
    channel.setAccountId(QString::number(OwnId));
    channel.setRole(Vo::AccountIdRole);
    channel.setStatus(Vo::ChannelStatusUnknown);
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(channel));

    VComponentCommunication::emitRequestAuthorization(channel, text);
    QTRY_COMPARE_WITH_TIMEOUT(m_session->received(Msg::CMD_CL_UD_SENDAUTHREQUEST).size(), 1, 30000);
    const VTestMessage sent = m_session->received(Msg::CMD_CL_UD_SENDAUTHREQUEST).first();
    QCOMPARE(argValues(sent, Msg::DF_TOUSERID), QVariantList { 100002u });
    // The text goes as UTF-8, also when it is empty.
    QCOMPARE(argValues(sent, VProtocolDef::DF_AUTHINFOTEXT), QVariantList { text.toUtf8() });
    QCOMPARE(
        m_session->directory().list(OwnId, VTestDirectory::AuthWaiting), QList<quint32> { 100002 });
    QCOMPARE(m_session->directory().lastText(100002, OwnId), std::optional<QString>(text));

    QTRY_COMPARE_WITH_TIMEOUT(VBaseUserModel::communicationChannelStatus(
                                  stranger, Vo::VorlynRovedavov, QStringLiteral("100002")),
        Vo::ChannelWaitingForAuthorization, 30000);
    QCOMPARE(SyncSession::channelOfUser(100002).isDefault(), Vo::DefaultChannel);

    // The server kept the request: the next login shows the contact still waiting.
    QVERIFY(m_session->relogin());
    QCOMPARE(VBaseUserModel::communicationChannelStatus(
                 stranger, Vo::VorlynRovedavov, QStringLiteral("100002")),
        Vo::ChannelWaitingForAuthorization);
}

void tst_VContactSynchronizerAuth::rejectingSendsTheTextOnlyWhenThereIsOne_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("with text") << QStringLiteral("Nein, danke");
    QTest::newRow("empty text") << QString();
}

void tst_VContactSynchronizerAuth::rejectingSendsTheTextOnlyWhenThereIsOne()
{
    QFETCH(QString, text);
    m_session->directory().setList(OwnId, VTestDirectory::AuthRequested, { 100002 });
    QVERIFY(m_session->relogin());
    const VCommunicationChannel asking = SyncSession::channelOfUser(100002);
    QVERIFY(asking.isValid());

    VComponentCommunication::emitRejectAuthorization(asking, text);
    QTRY_COMPARE_WITH_TIMEOUT(m_session->received(Msg::CMD_CL_UD_SENDAUTHREJECT).size(), 1, 30000);
    const VTestMessage sent = m_session->received(Msg::CMD_CL_UD_SENDAUTHREJECT).first();
    QCOMPARE(argValues(sent, Msg::DF_USERID), QVariantList { 100002u });
    QCOMPARE(argValues(sent, Msg::DF_MESSAGE),
        text.isEmpty() ? QVariantList() : QVariantList { text.toUtf8() });
    QVERIFY(m_session->directory().list(OwnId, VTestDirectory::AuthRequested).isEmpty());
    // Nothing is queued for a rejected user.
    QVERIFY(m_session->waitForIdle());
    QVERIFY(!m_session->directory().list(OwnId, VTestDirectory::KnownUsers).contains(100002));
}

void tst_VContactSynchronizerAuth::allowingQueuesProfileRecordAndStatus()
{
    m_session->directory().setList(OwnId, VTestDirectory::AuthRequested, { 100002 });
    m_session->directory().setStatus(100002, 3);
    QVERIFY(m_session->relogin());
    const VCommunicationChannel asking = SyncSession::channelOfUser(100002);
    QVERIFY(asking.isValid());
    QVERIFY(asking.status() != Vo::ChannelAway);

    holdQueues();
    QSignalSpy rechecks(m_session->sync.get(), &VContactSynchronizer::private_recheckQueues);
    VComponentCommunication::emitAllowAuthorization(asking);
    QTRY_COMPARE_WITH_TIMEOUT(m_session->received(Msg::CMD_CL_UD_SENDAUTHALLOW).size(), 1, 30000);
    QCOMPARE(argValues(m_session->received(Msg::CMD_CL_UD_SENDAUTHALLOW).first(), Msg::DF_USERID),
        QVariantList { 100002u });
    QVERIFY(m_session->directory().list(OwnId, VTestDirectory::KnownUsers).contains(100002));

    // Both slots ran: twice for profile and status, once for the record.
    QCOMPARE(m_session->sync->userDataChannels().size(), 2);
    QCOMPARE(m_session->sync->statusChannels().size(), 2);
    for (const VCommunicationChannel &queued : m_session->sync->userDataChannels())
        QCOMPARE(queued.id(), QStringLiteral("100002"));
    QCOMPARE(m_session->sync->otherUserDataIds(),
        (QList<QPair<Msg::OtherUserDataStorageType, quint32>> {
            qMakePair(Msg::OUD_VORLYNUSERS, 100002u) }));
    QVERIFY(rechecks.count() >= 1);
    // The recheck timer was started too and raises one more recheck.
    QTRY_VERIFY_WITH_TIMEOUT(rechecks.count() >= 2, 30000);

    // Served by the main loop once it runs again.
    m_session->states->clear();
    m_session->sync->stateMachine()->start();
    QTRY_COMPARE_WITH_TIMEOUT(
        VBaseUserModel::communicationChannelStatus(
            SyncSession::contactOfUser(100002), Vo::VorlynRovedavov, QStringLiteral("100002")),
        Vo::ChannelAway, 30000);
}

void tst_VContactSynchronizerAuth::allowedByTheOtherUserQueuesWithoutSending()
{
    const VCommunicationChannel known = SyncSession::channelOfUser(100003);
    holdQueues();
    const int requestsBefore = m_session->service->received().size();
    Q_EMIT m_session->sync->incommingPositiveAuthorizationReply(known);
    QCOMPARE(m_session->sync->userDataChannels().size(), 1);
    QCOMPARE(m_session->sync->statusChannels().size(), 1);
    QCOMPARE(m_session->sync->otherUserDataIds().size(), 1);
    QVERIFY(m_session->fence());
    // The fence is the only request.
    QCOMPARE(m_session->service->received().size(), requestsBefore + 1);
}

void tst_VContactSynchronizerAuth::anotherNetworksContactGoesToTheBridge_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("ask") << QStringLiteral("ask");
    QTest::newRow("allow") << QStringLiteral("allow");
    QTest::newRow("reject") << QStringLiteral("reject");
}

void tst_VContactSynchronizerAuth::anotherNetworksContactGoesToTheBridge()
{
    QFETCH(QString, action);
    const VCommunicationChannel channel = imChannel();
    VImcommContactSynchronizer *bridge = VImcommContactSynchronizer::instance();
    QSignalSpy asked(bridge, &VImcommContactSynchronizer::requestAuthorization);
    QSignalSpy replied(bridge, &VImcommContactSynchronizer::replyAuthorization);
    holdQueues();
    const int requestsBefore = m_session->service->received().size();

    if (action == QLatin1String("ask"))
        VComponentCommunication::emitRequestAuthorization(channel, QStringLiteral("Hi"));
    else if (action == QLatin1String("allow"))
        VComponentCommunication::emitAllowAuthorization(channel);
    else
        VComponentCommunication::emitRejectAuthorization(channel, QStringLiteral("secret reason"));

    if (action == QLatin1String("ask")) {
        QTRY_COMPARE_WITH_TIMEOUT(asked.count(), 1, 30000);
        QCOMPARE(asked.first().at(1).value<VMetaAuth>().text(), QStringLiteral("Hi"));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(replied.count(), 1, 30000);
        const VMetaAuth answer = replied.first().at(1).value<VMetaAuth>();
        QCOMPARE(answer.accepted(), action == QLatin1String("allow"));
        // The rejection's text is dropped.
        QVERIFY(answer.text().isEmpty());
    }
    QVERIFY(m_session->fence());
    QCOMPARE(m_session->service->received().size(), requestsBefore + 1);
    QVERIFY(m_session->sync->userDataChannels().isEmpty());
    QVERIFY(m_session->sync->statusChannels().isEmpty());
    QVERIFY(m_session->sync->otherUserDataIds().isEmpty());
    // The store keeps the channel as it was.
    QCOMPARE(
        VBaseUserModel::communicationChannelStatus(channel.contact(), channel.type(), channel.id()),
        channel.status());
}

void tst_VContactSynchronizerAuth::failedRequestOnlyLogs()
{
    m_session->service->failNext(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_SENDAUTHREQUEST, 7);
    QSignalSpy failed(m_session->sync.get(), &VContactSynchronizer::private_receiveFailed);
    const VCommunicationChannel known = SyncSession::channelOfUser(100003);
    VComponentCommunication::emitRequestAuthorization(known, QStringLiteral("again"));
    QTRY_COMPARE_WITH_TIMEOUT(m_session->received(Msg::CMD_CL_UD_SENDAUTHREQUEST).size(), 1, 30000);
    QVERIFY(m_session->fence());
    QCOMPARE(failed.count(), 0);
    // The status written for the request stays; the server changed nothing.
    QCOMPARE(SyncSession::channelOfUser(100003).status(), Vo::ChannelWaitingForAuthorization);
    QVERIFY(m_session->directory().list(OwnId, VTestDirectory::AuthWaiting).isEmpty());
}

QTEST_GUILESS_MAIN(tst_VContactSynchronizerAuth)
#include "tst_vcontactsynchronizerauth.moc"
