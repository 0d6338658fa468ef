#include "vtestchatservers.h"
#include "vtestextendedprofiles.h"
#include "vtestprofilechat.h"
#include "vtestprotocol.h"

#include <QtTest>

using namespace vorlyn;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 Anna = 5;
constexpr quint32 Bert = 6;
constexpr quint32 Carl = 7;
constexpr quint32 SingleType = 4;
constexpr quint32 CommunityType = 1;

VTestMessage profileChatRequest(quint16 command, quint16 serverId = 0xFFFF)
{
    VTestMessage request(ts::APPL_PROFILECHAT, command);
    request.applicationServerId = serverId;
    return request;
}

VTestMessage profileChatInvitation(quint32 type, qint64 profileId)
{
    return profileChatRequest(ts::CMD_CL_PC_INVITATION)
        .add(ts::DT_UINT32, ts::DF_PROFILETYPE, type)
        .add(ts::DT_INT64, ts::DF_PARTNERPROFILEID, qlonglong(profileId));
}

VTestMessage profileChatInSession(quint16 command, const QByteArray &key, quint16 serverId)
{
    return profileChatRequest(command, serverId).add(ts::DT_TEXT, ts::DF_PROFILECHATSESSION, key);
}

VTestMessage widgetAnswerRequest(
    const QByteArray &widget, const QByteArray &session, const QByteArray &text, quint16 serverId)
{
    VTestMessage request(ts::APPL_WEBWIDGET, ts::CMD_CL_WW_MESSAGE);
    request.applicationServerId = serverId;
    request.add(ts::DT_TEXT, ts::DF_WIDGETID, widget);
    request.add(ts::DT_TEXT, ts::DF_WIDGETSESSION, session);
    request.add(ts::DT_TEXT, ts::DF_MESSAGE, text);
    return request;
}

} // namespace

// The profile chats between two accounts and the widget visits of the test service, on their
// own: which requests they take, what they answer, which pushes they make for whom.
class tst_VTestProfileChat : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void staysOutOfTheWayWhenOff_data();
    void staysOutOfTheWayWhenOff();
    void invitationReachesTheProfilesOwner();
    void invitationWithoutBothProfilesFails_data();
    void invitationWithoutBothProfilesFails();
    void acceptOfTheInviteeReachesTheInviter();
    void messagesGoToTheOtherMemberOnly();
    void closeEndsTheSessionForBoth();
    void resumesAreCounted();
    void scriptedPartnerActsInTheSession();
    void widgetVisitPushesHaveTheRegistrysLayout();
    void widgetAnswersAreRecordedAndChecked_data();
    void widgetAnswersAreRecordedAndChecked();

private:
    // Anna invites Bert's single profile; returns the session key.
    QByteArray annaInvitesBert();

    VTestChatServers m_servers;
    VTestExtendedProfiles m_profiles;
    std::unique_ptr<VTestProfileChat> m_chats;
    qint64 m_annaSingle = 0;
    qint64 m_bertSingle = 0;
    qint64 m_bertCommunity = 0;
};

void tst_VTestProfileChat::init()
{
    m_servers = VTestChatServers();
    m_servers.setProfileChatServerId(44);
    m_profiles.clear();
    VTestExtendedProfiles::Profile profile;
    profile.type = SingleType;
    profile.owner = Anna;
    m_annaSingle = m_profiles.addProfile(profile);
    profile.owner = Bert;
    m_bertSingle = m_profiles.addProfile(profile);
    profile.type = CommunityType;
    m_bertCommunity = m_profiles.addProfile(profile);
    m_chats = std::make_unique<VTestProfileChat>(m_servers, m_profiles);
    m_chats->setEnabled(true);
}

QByteArray tst_VTestProfileChat::annaInvitesBert()
{
    const auto answer = m_chats->apply(Anna, profileChatInvitation(SingleType, m_bertSingle));
    if (!answer || answer->errorCode != ts::REQERR_NONE || answer->args.isEmpty())
        return QByteArray();
    return answer->args.first().value.toByteArray();
}

void tst_VTestProfileChat::staysOutOfTheWayWhenOff_data()
{
    QTest::addColumn<VTestMessage>("request");
    QTest::newRow("invitation") << profileChatInvitation(SingleType, 1);
    QTest::newRow("widget answer") << widgetAnswerRequest("w", "s", "x", 3);
    QTest::newRow("chat message") << VTestMessage(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE);
    QTest::newRow("authorization") << profileChatRequest(ts::CMD_CL_PC_AUTHORIZATION);
}

void tst_VTestProfileChat::staysOutOfTheWayWhenOff()
{
    QFETCH(VTestMessage, request);
    m_chats->setEnabled(false);
    QVERIFY(!m_chats->apply(Anna, request));
    QVERIFY(m_chats->widgetAnswers().isEmpty());
    QVERIFY(m_servers.profileChats().isEmpty());
    // Switched on, only its own requests are taken.
    m_chats->setEnabled(true);
    const bool own
        = request.applicationId != ts::APPL_CHAT && request.command != ts::CMD_CL_PC_AUTHORIZATION;
    QCOMPARE(m_chats->apply(Anna, request).has_value(), own);
}

void tst_VTestProfileChat::invitationReachesTheProfilesOwner()
{
    const auto answer = m_chats->apply(Anna, profileChatInvitation(SingleType, m_bertSingle));
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, quint32(ts::REQERR_NONE));
    QCOMPARE(answer->applicationServerId, quint16(44));
    QCOMPARE(answer->args.first().field, quint16(ts::DF_PROFILECHATSESSION));
    const QByteArray key = answer->args.first().value.toByteArray();
    QVERIFY(m_servers.profileChat(key));

    QCOMPARE(answer->pushes.size(), 1);
    const VTestProfileChat::Push push = answer->pushes.first();
    QCOMPARE(push.recipient, Bert);
    QCOMPARE(push.message.applicationId, quint16(ts::APPL_PROFILECHAT));
    QCOMPARE(push.message.command, quint16(VTestProfileChat::PushInvitation));
    QCOMPARE(push.message.applicationServerId, quint16(44));
    QCOMPARE(push.message.valueAt(0).toByteArray(), key);
    QCOMPARE(push.message.valueAt(1).toUInt(), SingleType);
    QCOMPARE(push.message.valueAt(2).toByteArray(), QByteArray::number(m_annaSingle));

    const auto session = m_chats->session(key);
    QVERIFY(session);
    QCOMPARE(session->inviter, Anna);
    QCOMPARE(session->invitee, Bert);
    QCOMPARE(session->inviteeProfileId, m_bertSingle);
    QVERIFY(!session->accepted);
    QCOMPARE(m_chats->pushesTo(Bert).size(), 1);
}

void tst_VTestProfileChat::invitationWithoutBothProfilesFails_data()
{
    QTest::addColumn<quint32>("inviter");
    QTest::addColumn<quint32>("type");
    QTest::addColumn<int>("profile");
    // profile: 0 Bert's single profile, 1 Bert's community profile, 2 no profile at all.
    QTest::newRow("unknown profile") << Anna << SingleType << 2;
    QTest::newRow("inviter without a profile") << Carl << SingleType << 0;
    QTest::newRow("inviter without one of the type") << Anna << CommunityType << 1;
    QTest::newRow("type other than the profile's") << Anna << CommunityType << 0;
}

void tst_VTestProfileChat::invitationWithoutBothProfilesFails()
{
    QFETCH(quint32, inviter);
    QFETCH(quint32, type);
    QFETCH(int, profile);
    const qint64 id = profile == 0 ? m_bertSingle : profile == 1 ? m_bertCommunity : 77;
    const auto answer = m_chats->apply(inviter, profileChatInvitation(type, id));
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, quint32(ts::REQERR_COMMANDFAILED));
    QVERIFY(answer->pushes.isEmpty());
    QVERIFY(m_chats->sessions().isEmpty());
    QVERIFY(m_servers.profileChats().isEmpty());
}

void tst_VTestProfileChat::acceptOfTheInviteeReachesTheInviter()
{
    const QByteArray key = annaInvitesBert();
    QVERIFY(!key.isEmpty());
    // The inviter's own join tells nobody.
    const auto own = m_chats->apply(Anna, profileChatInSession(ts::CMD_CL_PC_JOIN, key, 44));
    QCOMPARE(own->errorCode, quint32(ts::REQERR_NONE));
    QVERIFY(own->pushes.isEmpty());
    const auto accepted = m_chats->apply(Bert, profileChatInSession(ts::CMD_CL_PC_JOIN, key, 44));
    QCOMPARE(accepted->errorCode, quint32(ts::REQERR_NONE));
    QCOMPARE(accepted->pushes.size(), 1);
    QCOMPARE(accepted->pushes.first().recipient, Anna);
    QCOMPARE(accepted->pushes.first().message.command, quint16(VTestProfileChat::PushAccepted));
    QCOMPARE(accepted->pushes.first().message.valueAt(0).toByteArray(), key);
    QVERIFY(m_chats->session(key)->accepted);
}

void tst_VTestProfileChat::messagesGoToTheOtherMemberOnly()
{
    const QByteArray key = annaInvitesBert();
    for (const quint32 sender : { Anna, Bert }) {
        const QByteArray text = "<b>von " + QByteArray::number(sender) + "</b>";
        const auto sent = m_chats->apply(sender,
            profileChatInSession(ts::CMD_CL_PC_MESSAGE, key, 44)
                .add(ts::DT_TEXT, ts::DF_MESSAGE, text));
        QCOMPARE(sent->errorCode, quint32(ts::REQERR_NONE));
        QCOMPARE(sent->pushes.size(), 1);
        QCOMPARE(sent->pushes.first().recipient, sender == Anna ? Bert : Anna);
        QCOMPARE(sent->pushes.first().message.command, quint16(VTestProfileChat::PushMessage));
        QCOMPARE(sent->pushes.first().message.valueAt(0).toByteArray(), key);
        QCOMPARE(sent->pushes.first().message.valueAt(1).toByteArray(), text);
    }
    QCOMPARE(m_chats->session(key)->messages.size(), 2);
    QCOMPARE(m_chats->session(key)->messages.first().first, Anna);

    // Nobody else speaks in the session, and it lives on its own server only.
    const auto outsider = m_chats->apply(Carl,
        profileChatInSession(ts::CMD_CL_PC_MESSAGE, key, 44).add(ts::DT_TEXT, ts::DF_MESSAGE, "x"));
    QCOMPARE(outsider->errorCode, quint32(ts::REQERR_DISTSESSIONIDUNKNOWN));
    const auto elsewhere = m_chats->apply(Anna,
        profileChatInSession(ts::CMD_CL_PC_MESSAGE, key, 45).add(ts::DT_TEXT, ts::DF_MESSAGE, "x"));
    QCOMPARE(elsewhere->errorCode, quint32(ts::REQERR_DISTSESSIONIDUNKNOWN));
    QVERIFY(outsider->pushes.isEmpty() && elsewhere->pushes.isEmpty());
    QCOMPARE(m_chats->session(key)->messages.size(), 2);
}

void tst_VTestProfileChat::closeEndsTheSessionForBoth()
{
    const QByteArray key = annaInvitesBert();
    const auto closed = m_chats->apply(Bert, profileChatInSession(ts::CMD_CL_PC_CLOSE, key, 44));
    QCOMPARE(closed->errorCode, quint32(ts::REQERR_NONE));
    QCOMPARE(closed->pushes.size(), 1);
    QCOMPARE(closed->pushes.first().recipient, Anna);
    QCOMPARE(closed->pushes.first().message.command, quint16(VTestProfileChat::PushClosed));
    QVERIFY(!m_chats->session(key)->open);
    QVERIFY(!m_servers.profileChat(key));
    const auto late = m_chats->apply(Anna,
        profileChatInSession(ts::CMD_CL_PC_MESSAGE, key, 44).add(ts::DT_TEXT, ts::DF_MESSAGE, "x"));
    QCOMPARE(late->errorCode, quint32(ts::REQERR_DISTSESSIONIDUNKNOWN));
}

void tst_VTestProfileChat::resumesAreCounted()
{
    const QByteArray key = annaInvitesBert();
    for (int i = 0; i < 2; ++i) {
        const auto resumed
            = m_chats->apply(Anna, profileChatInSession(ts::CMD_CL_PC_RESUME, key, 44));
        QCOMPARE(resumed->errorCode, quint32(ts::REQERR_NONE));
        QVERIFY(resumed->pushes.isEmpty());
    }
    QCOMPARE(m_chats->session(key)->resumes, 2);
}

void tst_VTestProfileChat::scriptedPartnerActsInTheSession()
{
    // Bert's single profile invites Anna's: Anna gets the invitation.
    const auto invitation = m_chats->invite(Bert, m_annaSingle);
    QVERIFY(invitation);
    QCOMPARE(invitation->recipient, Anna);
    QCOMPARE(invitation->message.valueAt(2).toByteArray(), QByteArray::number(m_bertSingle));
    const QByteArray key = invitation->message.valueAt(0).toByteArray();
    QVERIFY(m_servers.profileChat(key));
    QVERIFY(!m_chats->invite(Bert, 77));

    const auto said = m_chats->say(key, Bert, "hallo");
    QVERIFY(said);
    QCOMPARE(said->recipient, Anna);
    QCOMPARE(said->message.valueAt(1).toByteArray(), QByteArray("hallo"));
    QVERIFY(!m_chats->say(key, Carl, "x"));
    const auto offline = m_chats->goOffline(key, Bert);
    QCOMPARE(offline->recipient, Anna);
    QCOMPARE(offline->message.command, quint16(VTestProfileChat::PushOffline));

    // Anna's invitation to Bert, refused by the script: the inviter hears of it, the session ends.
    const QByteArray other = annaInvitesBert();
    const auto refused = m_chats->reject(other);
    QVERIFY(refused);
    QCOMPARE(refused->recipient, Anna);
    QCOMPARE(refused->message.command, quint16(VTestProfileChat::PushRejected));
    QCOMPARE(m_chats->pushes().last().message.command, quint16(VTestProfileChat::PushRejected));
    QVERIFY(!m_chats->session(other)->open);
    QVERIFY(!m_servers.profileChat(other));
    QVERIFY(!m_chats->accept(other));
    QVERIFY(!m_chats->close(other, Bert));
}

void tst_VTestProfileChat::widgetVisitPushesHaveTheRegistrysLayout()
{
    const auto initialized = m_chats->widgetInitialized(Anna, "w1", "s1", "Shop", "Titel", 9);
    QCOMPARE(initialized.recipient, Anna);
    QCOMPARE(initialized.message.applicationId, quint16(ts::APPL_WEBWIDGET));
    QCOMPARE(initialized.message.command, quint16(VTestProfileChat::WidgetInitialized));
    QCOMPARE(initialized.message.applicationServerId, quint16(9));
    QCOMPARE(initialized.message.args.size(), 4);
    QCOMPARE(initialized.message.valueAt(0).toByteArray(), QByteArray("w1"));
    QCOMPARE(initialized.message.valueAt(1).toByteArray(), QByteArray("s1"));
    QCOMPARE(initialized.message.valueAt(2).toByteArray(), QByteArray("Shop"));
    QCOMPARE(initialized.message.valueAt(3).toByteArray(), QByteArray("Titel"));

    const auto login = m_chats->visitorLoggedIn(Anna, "w1", "s1", "Eve", "eve@example.org");
    QCOMPARE(login.message.command, quint16(VTestProfileChat::WidgetUserLoggedIn));
    QCOMPARE(login.message.valueAt(2).toByteArray(), QByteArray("Eve"));
    QCOMPARE(login.message.valueAt(3).toByteArray(), QByteArray("eve@example.org"));
    const auto said = m_chats->visitorSays(Anna, "w1", "s1", "hallo");
    QCOMPARE(said.message.command, quint16(VTestProfileChat::WidgetChatMessage));
    QCOMPARE(said.message.args.size(), 3);
    QCOMPARE(said.message.valueAt(2).toByteArray(), QByteArray("hallo"));
    const auto left = m_chats->visitorLeft(Anna, "w1", "s1");
    QCOMPARE(left.message.command, quint16(VTestProfileChat::WidgetSessionClosed));
    QCOMPARE(left.message.args.size(), 2);
    QCOMPARE(m_chats->pushesTo(Anna).size(), 4);
}

void tst_VTestProfileChat::widgetAnswersAreRecordedAndChecked_data()
{
    QTest::addColumn<quint32>("user");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<int>("serverId");
    QTest::addColumn<bool>("visitLeft");
    QTest::addColumn<quint32>("errorCode");
    const quint32 ok = ts::REQERR_NONE;
    const quint32 unknown = ts::REQERR_DISTSESSIONIDUNKNOWN;
    QTest::newRow("open session") << Anna << QByteArray("s1") << 9 << false << ok;
    QTest::newRow("other server") << Anna << QByteArray("s1") << 10 << false << unknown;
    QTest::newRow("other session") << Anna << QByteArray("s2") << 9 << false << unknown;
    QTest::newRow("other user") << Bert << QByteArray("s1") << 9 << false << unknown;
    QTest::newRow("visit over") << Anna << QByteArray("s1") << 9 << true << unknown;
}

void tst_VTestProfileChat::widgetAnswersAreRecordedAndChecked()
{
    QFETCH(quint32, user);
    QFETCH(QByteArray, session);
    QFETCH(int, serverId);
    QFETCH(bool, visitLeft);
    m_chats->widgetInitialized(Anna, "w1", "s1", "Shop", "Titel", 9);
    if (visitLeft)
        m_chats->visitorLeft(Anna, "w1", "s1");
    const auto answer
        = m_chats->apply(user, widgetAnswerRequest("w1", session, "Guten Tag", quint16(serverId)));
    QVERIFY(answer);
    QTEST(answer->errorCode, "errorCode");
    QVERIFY(answer->pushes.isEmpty());
    const QList<VTestProfileChat::WidgetAnswer> recorded = m_chats->widgetAnswers();
    QCOMPARE(recorded.size(), 1);
    QCOMPARE(recorded.first().userId, user);
    QCOMPARE(recorded.first().widgetId, QByteArray("w1"));
    QCOMPARE(recorded.first().session, session);
    QCOMPARE(recorded.first().serverId, quint16(serverId));
    QCOMPARE(recorded.first().text, QByteArray("Guten Tag"));
    QTEST(recorded.first().errorCode, "errorCode");
}

QTEST_MAIN(tst_VTestProfileChat)
#include "tst_vtestprofilechat.moc"
