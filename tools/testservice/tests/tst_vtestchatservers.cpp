#include "vtestchatservers.h"
#include "vtestprotocol.h"

#include <QtTest>

using namespace vorlyn;
namespace ts = vorlyn::testservice;

namespace {

VTestMessage chatServersRequest(quint16 application, quint16 command, quint16 serverId = 0xFFFF)
{
    VTestMessage request(application, command);
    request.applicationServerId = serverId;
    return request;
}

VTestMessage chatServersCreate(const QByteArray &topic)
{
    return chatServersRequest(ts::APPL_CHAT, ts::CMD_CL_CH_CREATEMULTICHAT)
        .add(ts::DT_TEXT, ts::DF_MULTICHATTOPIC, topic)
        .add(ts::DT_UINT8, ts::DF_MULTICHATCREATE, 1);
}

} // namespace

// The chat servers' table on its own: which requests it takes, what its answers carry, and how
// its sessions change.
class tst_VTestChatServers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leavesOtherRequestsAlone_data();
    void leavesOtherRequestsAlone();
    void createdMultiChatsLiveOnTheMultiChatServer();
    void creationWithoutTopicIsRefused();
    void membersJoinAndLeave();
    void profileChatSessionsLiveOnTheirServer();
    void ownProfileAnswerHasHeadThenFields();
    void ownProfileOfAnotherUserIsUnknown();
};

void tst_VTestChatServers::leavesOtherRequestsAlone_data()
{
    QTest::addColumn<int>("application");
    QTest::addColumn<int>("command");

    QTest::newRow("chat message") << int(ts::APPL_CHAT) << int(ts::CMD_CL_CH_SENDMESSAGE);
    QTest::newRow("typing") << int(ts::APPL_CHAT) << int(ts::CMD_CL_CH_TYPING);
    QTest::newRow("shake") << int(ts::APPL_CHAT) << int(ts::CMD_CL_CH_CHATACTION);
    QTest::newRow("profile chat authorization")
        << int(ts::APPL_PROFILECHAT) << int(ts::CMD_CL_PC_AUTHORIZATION);
    QTest::newRow("profile data") << int(ts::APPL_EXPROFILES) << int(ts::CMD_CL_EP_PROFILEDATA);
    QTest::newRow("widget message") << int(ts::APPL_WEBWIDGET) << int(ts::CMD_CL_WW_MESSAGE);
    QTest::newRow("user data") << int(ts::APPL_USERDATA) << int(ts::CMD_CL_UD_GETUSERDATA);
}

void tst_VTestChatServers::leavesOtherRequestsAlone()
{
    QFETCH(int, application);
    QFETCH(int, command);

    VTestChatServers servers;
    QVERIFY(!servers.apply(1, chatServersRequest(quint16(application), quint16(command), 12)));
    QVERIFY(servers.multiChats().isEmpty());
    QVERIFY(servers.profileChats().isEmpty());
}

void tst_VTestChatServers::createdMultiChatsLiveOnTheMultiChatServer()
{
    VTestChatServers servers;
    servers.setMultiChatServerId(33);
    const auto first = servers.apply(5, chatServersCreate("One"));
    const auto second = servers.apply(5, chatServersCreate(QString::fromUtf8("Zwei ü").toUtf8()));
    QVERIFY(first && second);
    QCOMPARE(first->errorCode, quint32(ts::REQERR_NONE));
    QCOMPARE(first->applicationServerId, quint16(33));
    QCOMPARE(second->applicationServerId, quint16(33));
    QCOMPARE(first->args.size(), 3);
    QCOMPARE(first->args.at(0).field, quint16(ts::DF_MULTICHATID));
    QCOMPARE(first->args.at(1).field, quint16(ts::DF_ACCESSKEY));
    const quint32 one = first->args.at(0).value.toUInt();
    const quint32 two = second->args.at(0).value.toUInt();
    QVERIFY(one != two);
    QCOMPARE(servers.multiChat(two)->topic, QString::fromUtf8("Zwei ü"));
    QCOMPARE(servers.multiChat(one)->owner, 5u);
    QCOMPARE(servers.multiChat(one)->accessKey, first->args.at(1).value.toByteArray());

    // Closing one leaves the other.
    const auto closed = servers.apply(5,
        chatServersRequest(ts::APPL_CHAT, ts::CMD_CL_CH_CLOSEMULTICHAT, 33)
            .add(ts::DT_UINT32, ts::DF_MULTICHATID, one));
    QCOMPARE(closed->errorCode, quint32(ts::REQERR_NONE));
    QVERIFY(!servers.multiChat(one));
    QVERIFY(servers.multiChat(two));
}

void tst_VTestChatServers::creationWithoutTopicIsRefused()
{
    VTestChatServers servers;
    const auto answer = servers.apply(5,
        chatServersRequest(ts::APPL_CHAT, ts::CMD_CL_CH_CREATEMULTICHAT)
            .add(ts::DT_UINT8, ts::DF_MULTICHATCREATE, 1));
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, quint32(ts::REQERR_INVALIDMESSAGE));
    QVERIFY(servers.multiChats().isEmpty());
}

void tst_VTestChatServers::membersJoinAndLeave()
{
    VTestChatServers servers;
    const auto created = servers.apply(5, chatServersCreate("Team"));
    const quint32 id = created->args.at(0).value.toUInt();
    const QByteArray key = created->args.at(1).value.toByteArray();
    const auto joined = servers.apply(6,
        chatServersRequest(ts::APPL_CHAT, ts::CMD_CL_CH_JOINMULTICHAT, 12)
            .add(ts::DT_UINT32, ts::DF_MULTICHATID, id)
            .add(ts::DT_TEXT, ts::DF_ACCESSKEY, key));
    QCOMPARE(joined->errorCode, quint32(ts::REQERR_NONE));
    QCOMPARE(joined->applicationServerId, quint16(12));
    QCOMPARE(servers.multiChat(id)->members, (QList<quint32> { 5, 6 }));
    const auto left = servers.apply(5,
        chatServersRequest(ts::APPL_CHAT, ts::CMD_CL_CH_LEAVEMULTICHAT, 12)
            .add(ts::DT_UINT32, ts::DF_MULTICHATID, id));
    QCOMPARE(left->errorCode, quint32(ts::REQERR_NONE));
    QCOMPARE(servers.multiChat(id)->members, QList<quint32> { 6 });
    // Without its multichat id a request cannot be routed.
    const auto lost
        = servers.apply(6, chatServersRequest(ts::APPL_CHAT, ts::CMD_CL_CH_MULTICHATTYPING, 12));
    QCOMPARE(lost->errorCode, quint32(ts::REQERR_MULTICHATNOTEXISTS));
}

void tst_VTestChatServers::profileChatSessionsLiveOnTheirServer()
{
    VTestChatServers servers;
    servers.setProfileChatServerId(44);
    const auto created = servers.apply(5,
        chatServersRequest(ts::APPL_PROFILECHAT, ts::CMD_CL_PC_INVITATION)
            .add(ts::DT_UINT32, ts::DF_PROFILETYPE, 1)
            .add(ts::DT_INT64, ts::DF_PARTNERPROFILEID, qlonglong(-7)));
    QVERIFY(created);
    QCOMPARE(created->applicationServerId, quint16(44));
    const QByteArray session = created->args.at(0).value.toByteArray();
    QVERIFY(!session.isEmpty());
    QCOMPARE(servers.profileChat(session)->profileId, qint64(-7));

    const auto message = servers.apply(5,
        chatServersRequest(ts::APPL_PROFILECHAT, ts::CMD_CL_PC_MESSAGE, 44)
            .add(ts::DT_TEXT, ts::DF_PROFILECHATSESSION, session)
            .add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("hi")));
    QCOMPARE(message->errorCode, quint32(ts::REQERR_NONE));
    QCOMPARE(servers.profileChat(session)->messages, QList<QByteArray> { "hi" });

    const auto incomplete = servers.apply(5,
        chatServersRequest(ts::APPL_PROFILECHAT, ts::CMD_CL_PC_INVITATION)
            .add(ts::DT_UINT32, ts::DF_PROFILETYPE, 1));
    QCOMPARE(incomplete->errorCode, quint32(ts::REQERR_INVALIDMESSAGE));
    QCOMPARE(servers.profileChats().size(), 1);
}

void tst_VTestChatServers::ownProfileAnswerHasHeadThenFields()
{
    VTestChatServers servers;
    const QList<VTestArg> fields { { ts::DT_UINT32, ts::DF_PROFILEKEY, 100u },
        { ts::DT_TEXT, ts::DF_PROFILEVALUE, QByteArray("Nick") } };
    servers.setOwnProfile(5, 4, fields);
    const auto answer = servers.apply(5,
        chatServersRequest(ts::APPL_EXPROFILES, ts::CMD_CL_EP_OWNPROFILE)
            .add(ts::DT_UINT32, ts::DF_USERID, 5)
            .add(ts::DT_UINT32, ts::DF_FLAGS, 0)
            .add(ts::DT_UINT32, ts::DF_PROFILETYPE, 4));
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, quint32(ts::REQERR_NONE));
    QCOMPARE(answer->args.size(), 6);
    QCOMPARE(answer->args.at(0).field, quint16(ts::DF_USERID));
    QCOMPARE(answer->args.at(0).value.toUInt(), 5u);
    QCOMPARE(answer->args.at(2).value.toUInt(), 4u);
    QCOMPARE(answer->args.mid(4), fields);
}

void tst_VTestChatServers::ownProfileOfAnotherUserIsUnknown()
{
    VTestChatServers servers;
    servers.setOwnProfile(5, 4, {});
    const VTestMessage request = chatServersRequest(ts::APPL_EXPROFILES, ts::CMD_CL_EP_OWNPROFILE)
                                     .add(ts::DT_UINT32, ts::DF_PROFILETYPE, 4);
    QCOMPARE(servers.apply(6, request)->errorCode, quint32(ts::REQERR_COMMANDFAILED));
    QCOMPARE(servers.apply(5, request)->errorCode, quint32(ts::REQERR_NONE));
    servers.clear();
    QCOMPARE(servers.apply(5, request)->errorCode, quint32(ts::REQERR_COMMANDFAILED));
}

QTEST_MAIN(tst_VTestChatServers)
#include "tst_vtestchatservers.moc"
