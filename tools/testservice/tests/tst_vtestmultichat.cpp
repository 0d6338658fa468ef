// The test service's multichat server: sessions of several users, with each member's events
// carried to the other members who are logged in, and the refusals of unknown sessions, wrong
// keys and outsiders.
#include "vtestmultichat.h"
#include "vtestprotocol.h"

#include <QtTest>

using namespace vorlyn;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 McAda = 100001;
constexpr quint32 McBob = 100002;
constexpr quint32 McCleo = 100003;

bool mcEveryoneOnline(quint32)
{
    return true;
}

VTestMessage mcRequest(quint16 command, quint32 multiChatId, quint16 serverId = 12)
{
    VTestMessage request(ts::APPL_CHAT, command);
    request.applicationServerId = serverId;
    request.add(ts::DT_UINT32, ts::DF_MULTICHATID, multiChatId);
    return request;
}

VTestMessage mcCreate(const QString &topic)
{
    VTestMessage request(ts::APPL_CHAT, ts::CMD_CL_CH_CREATEMULTICHAT);
    request.add(ts::DT_TEXT, ts::DF_MULTICHATTOPIC, topic.toUtf8());
    request.add(ts::DT_UINT8, ts::DF_MULTICHATCREATE, 1);
    return request;
}

VTestMessage mcJoin(quint32 id, const QByteArray &key)
{
    VTestMessage request = mcRequest(ts::CMD_CL_CH_JOINMULTICHAT, id);
    request.add(ts::DT_TEXT, ts::DF_ACCESSKEY, key);
    request.add(ts::DT_UINT32, 636, 0);
    return request;
}

QList<quint32> mcRecipients(const VTestMultiChat::Outcome &outcome)
{
    QList<quint32> recipients;
    for (const VTestMultiChat::Push &push : outcome.pushes)
        recipients.append(push.recipient);
    return recipients;
}

} // namespace

class tst_VTestMultiChat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void offLeavesEverythingToOthers();
    void createAnswersIdKeyAndServer();
    void invitationReachesTheInviteeOnly();
    void joinAnswersMembersAndEarlierMessages();
    void eventsReachTheOtherMembers_data();
    void eventsReachTheOtherMembers();
    void closeEndsTheSession();
    void refusals_data();
    void refusals();
    void offlineMembersMissThePushes();

private:
    // A session of Ada that Bob joined; returns its id.
    quint32 adaAndBob();

    VTestMultiChat m_chat;
};

void tst_VTestMultiChat::init()
{
    m_chat = VTestMultiChat();
    m_chat.setEnabled(true);
}

quint32 tst_VTestMultiChat::adaAndBob()
{
    const auto created = m_chat.apply(McAda, mcCreate(QStringLiteral("Plan")), mcEveryoneOnline);
    const quint32 id = created->args.value(0).value.toUInt();
    const QByteArray key = m_chat.session(id)->accessKey;
    m_chat.apply(McBob, mcJoin(id, key), mcEveryoneOnline);
    return id;
}

void tst_VTestMultiChat::offLeavesEverythingToOthers()
{
    m_chat.setEnabled(false);
    QVERIFY(!m_chat.apply(McAda, mcCreate(QStringLiteral("x")), mcEveryoneOnline));
    m_chat.setEnabled(true);
    // One-to-one messages are not the module's.
    QVERIFY(!m_chat.apply(McAda, VTestMessage(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE),
        mcEveryoneOnline));
}

void tst_VTestMultiChat::createAnswersIdKeyAndServer()
{
    m_chat.setServerId(33);
    const auto created
        = m_chat.apply(McAda, mcCreate(QStringLiteral("Grüße")), mcEveryoneOnline);
    QVERIFY(created);
    QCOMPARE(created->errorCode, 0u);
    QCOMPARE(created->applicationServerId, quint16(33));
    QCOMPARE(created->args.value(0).field, quint16(ts::DF_MULTICHATID));
    const auto session = m_chat.session(created->args.value(0).value.toUInt());
    QVERIFY(session);
    QCOMPARE(session->topic, QStringLiteral("Grüße"));
    QCOMPARE(session->owner, McAda);
    QCOMPARE(session->members, QList<quint32> { McAda });
    QCOMPARE(created->args.value(1).value.toByteArray(), session->accessKey);
    QVERIFY(created->pushes.isEmpty());

    VTestMessage noFlag(ts::APPL_CHAT, ts::CMD_CL_CH_CREATEMULTICHAT);
    noFlag.add(ts::DT_TEXT, ts::DF_MULTICHATTOPIC, QByteArray("t"));
    QCOMPARE(m_chat.apply(McAda, noFlag, mcEveryoneOnline)->errorCode,
        quint32(ts::REQERR_INVALIDMESSAGE));
}

void tst_VTestMultiChat::invitationReachesTheInviteeOnly()
{
    const quint32 id = adaAndBob();
    VTestMessage invite = mcRequest(ts::CMD_CL_CH_INVITETOMULTICHAT, id);
    invite.add(ts::DT_UINT32, ts::DF_TOUSERID, McCleo);
    const auto outcome = m_chat.apply(McBob, invite, mcEveryoneOnline);
    QCOMPARE(outcome->errorCode, 0u);
    QCOMPARE(mcRecipients(*outcome), QList<quint32> { McCleo });
    const VTestMessage push = outcome->pushes.first().message;
    QCOMPARE(push.command, quint16(VTestMultiChat::PushInvitation));
    QCOMPARE(push.applicationServerId, quint16(12));
    QCOMPARE(push.valueAt(0).toUInt(), McBob);
    QCOMPARE(push.valueAt(1).toUInt(), id);
    QCOMPARE(push.valueAt(2).toByteArray(), m_chat.session(id)->accessKey);
    QCOMPARE(m_chat.session(id)->invited, QList<quint32> { McCleo });
}

void tst_VTestMultiChat::joinAnswersMembersAndEarlierMessages()
{
    const quint32 id = adaAndBob();
    VTestMessage withPicture = mcRequest(ts::CMD_CL_CH_SENDMULTICHATMESSAGE, id);
    withPicture.add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("<img src=\"%1\">"));
    withPicture.add(ts::DT_UINT16, ts::DF_ADDITIONALFIELDCOUNT, 1);
    withPicture.add(ts::DT_TEXT, 0, QByteArray("PNGBYTES"));
    m_chat.apply(McAda, withPicture, mcEveryoneOnline);
    VTestMessage plain = mcRequest(ts::CMD_CL_CH_SENDMULTICHATMESSAGE, id);
    plain.add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("hallo"));
    m_chat.apply(McBob, plain, mcEveryoneOnline);

    const auto joined
        = m_chat.apply(McCleo, mcJoin(id, m_chat.session(id)->accessKey), mcEveryoneOnline);
    QCOMPARE(joined->errorCode, 0u);
    QCOMPARE(joined->applicationServerId, quint16(12));
    QList<QVariant> values;
    for (const VTestArg &arg : joined->args)
        values.append(arg.value);
    // Topic, two other members, the owner, two messages (the first with its attachment).
    QCOMPARE(values.value(0).toByteArray(), QByteArray("Plan"));
    QCOMPARE(values.value(1).toUInt(), 2u);
    QCOMPARE(values.value(2).toUInt(), McAda);
    QCOMPARE(values.value(3).toUInt(), McBob);
    QCOMPARE(values.value(4).toUInt(), McAda);
    QCOMPARE(values.value(5).toUInt(), 2u);
    QCOMPARE(values.value(6).toUInt(), McAda);
    QCOMPARE(values.value(7).toByteArray(), QByteArray("<img src=\"%1\">"));
    QCOMPARE(joined->args.value(8).field, quint16(ts::DF_ADDITIONALFIELDCOUNT));
    QCOMPARE(values.value(8).toUInt(), 1u);
    QCOMPARE(values.value(9).toByteArray(), QByteArray("PNGBYTES"));
    QCOMPARE(values.value(10).toUInt(), McBob);
    QCOMPARE(values.value(11).toByteArray(), QByteArray("hallo"));
    QCOMPARE(values.size(), 12);

    QCOMPARE(mcRecipients(*joined), (QList<quint32> { McAda, McBob }));
    for (const VTestMultiChat::Push &push : joined->pushes) {
        QCOMPARE(push.message.command, quint16(VTestMultiChat::PushJoined));
        QCOMPARE(push.message.valueAt(0).toUInt(), id);
        QCOMPARE(push.message.valueAt(1).toUInt(), McCleo);
    }
    // Joining again announces nobody twice.
    QVERIFY(m_chat.apply(McCleo, mcJoin(id, m_chat.session(id)->accessKey), mcEveryoneOnline)
                ->pushes.isEmpty());
}

void tst_VTestMultiChat::eventsReachTheOtherMembers_data()
{
    QTest::addColumn<quint16>("command");
    QTest::addColumn<quint16>("push");
    QTest::addRow("typing") << quint16(ts::CMD_CL_CH_MULTICHATTYPING)
                            << quint16(VTestMultiChat::PushTyping);
    QTest::addRow("leave") << quint16(ts::CMD_CL_CH_LEAVEMULTICHAT)
                           << quint16(VTestMultiChat::PushLeft);
    QTest::addRow("message") << quint16(ts::CMD_CL_CH_SENDMULTICHATMESSAGE)
                             << quint16(VTestMultiChat::PushMessage);
}

void tst_VTestMultiChat::eventsReachTheOtherMembers()
{
    QFETCH(quint16, command);
    QFETCH(quint16, push);
    const quint32 id = adaAndBob();
    VTestMessage request = mcRequest(command, id);
    if (command == ts::CMD_CL_CH_SENDMULTICHATMESSAGE)
        request.add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("<b>hi</b>"));
    const auto outcome = m_chat.apply(McBob, request, mcEveryoneOnline);
    QCOMPARE(outcome->errorCode, 0u);
    QCOMPARE(mcRecipients(*outcome), QList<quint32> { McAda });
    const VTestMessage relayed = outcome->pushes.first().message;
    QCOMPARE(relayed.command, push);
    QCOMPARE(relayed.applicationServerId, quint16(12));
    QCOMPARE(relayed.valueAt(0).toUInt(), id);
    if (command == ts::CMD_CL_CH_SENDMULTICHATMESSAGE) {
        // id, topic, sender, text: no attachment count without attachments.
        QCOMPARE(relayed.args.size(), 4);
        QCOMPARE(relayed.valueAt(2).toUInt(), McBob);
        QCOMPARE(relayed.valueAt(3).toByteArray(), QByteArray("<b>hi</b>"));
    } else {
        QCOMPARE(relayed.valueAt(1).toUInt(), McBob);
    }
    QCOMPARE(m_chat.session(id)->members.contains(McBob),
        command != ts::CMD_CL_CH_LEAVEMULTICHAT);
}

void tst_VTestMultiChat::closeEndsTheSession()
{
    const quint32 id = adaAndBob();
    // Only the owner closes it.
    QCOMPARE(m_chat.apply(McBob, mcRequest(ts::CMD_CL_CH_CLOSEMULTICHAT, id), mcEveryoneOnline)
                 ->errorCode,
        quint32(ts::REQERR_COMMANDFAILED));
    QVERIFY(m_chat.session(id));
    const auto closed
        = m_chat.apply(McAda, mcRequest(ts::CMD_CL_CH_CLOSEMULTICHAT, id), mcEveryoneOnline);
    QCOMPARE(closed->errorCode, 0u);
    QCOMPARE(mcRecipients(*closed), QList<quint32> { McBob });
    QCOMPARE(closed->pushes.first().message.command, quint16(VTestMultiChat::PushClosed));
    QVERIFY(!m_chat.session(id));
    QCOMPARE(m_chat.kickPush(id).command, quint16(VTestMultiChat::PushKicked));
    QCOMPARE(m_chat.kickPush(id).valueAt(0).toUInt(), id);
}

void tst_VTestMultiChat::refusals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<quint32>("error");
    QTest::addRow("unknown id") << 0 << quint32(ts::REQERR_MULTICHATNOTEXISTS);
    QTest::addRow("other server") << 1 << quint32(ts::REQERR_MULTICHATNOTEXISTS);
    QTest::addRow("wrong key") << 2 << quint32(ts::REQERR_MULTICHATNOTEXISTS);
    QTest::addRow("message of an outsider") << 3 << quint32(ts::REQERR_COMMANDFAILED);
    QTest::addRow("invitation by an outsider") << 4 << quint32(ts::REQERR_COMMANDFAILED);
}

void tst_VTestMultiChat::refusals()
{
    QFETCH(int, kind);
    QFETCH(quint32, error);
    const quint32 id = adaAndBob();
    VTestMessage request;
    switch (kind) {
    case 0:
        request = mcRequest(ts::CMD_CL_CH_MULTICHATTYPING, id + 1000);
        break;
    case 1:
        request = mcRequest(ts::CMD_CL_CH_MULTICHATTYPING, id, 13);
        break;
    case 2:
        request = mcJoin(id, "mc-0");
        break;
    case 3:
        request = mcRequest(ts::CMD_CL_CH_SENDMULTICHATMESSAGE, id);
        request.add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("x"));
        break;
    default:
        request = mcRequest(ts::CMD_CL_CH_INVITETOMULTICHAT, id);
        request.add(ts::DT_UINT32, ts::DF_TOUSERID, McAda);
        break;
    }
    const auto outcome = m_chat.apply(McCleo, request, mcEveryoneOnline);
    QCOMPARE(outcome->errorCode, error);
    QVERIFY(outcome->pushes.isEmpty());
    const auto session = m_chat.session(id);
    QCOMPARE(session->members, (QList<quint32> { McAda, McBob }));
    QVERIFY(session->messages.isEmpty());
}

void tst_VTestMultiChat::offlineMembersMissThePushes()
{
    const quint32 id = adaAndBob();
    VTestMessage request = mcRequest(ts::CMD_CL_CH_SENDMULTICHATMESSAGE, id);
    request.add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("x"));
    const auto outcome = m_chat.apply(McBob, request, [](quint32) { return false; });
    QCOMPARE(outcome->errorCode, 0u);
    QVERIFY(outcome->pushes.isEmpty());
    // It is kept for later joiners all the same.
    QCOMPARE(m_chat.session(id)->messages.size(), 1);
}

QTEST_GUILESS_MAIN(tst_VTestMultiChat)
#include "tst_vtestmultichat.moc"
