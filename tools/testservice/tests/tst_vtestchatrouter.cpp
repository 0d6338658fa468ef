// The test service's one-to-one chat router: requests become the recipient's pushes with the
// sender's id, messages to an offline recipient are kept with their send time and handed over
// as stored messages, and nothing is routed while the router is off.
#include "vtestchatrouter.h"
#include "vtestframecodec.h"
#include "vtestprotocol.h"

#include <QtTest>

using namespace vorlyn;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 RouterAda = 100001;
constexpr quint32 RouterBob = 100002;

VTestMessage routerRequest(quint16 command, const QList<VTestArg> &values)
{
    VTestMessage request(ts::APPL_CHAT, command);
    request.add(ts::DT_UINT32, ts::DF_TOUSERID, RouterBob);
    for (const VTestArg &value : values)
        request.args.append(value);
    return request;
}

bool routerBobOnline(quint32 userId)
{
    return userId == RouterBob;
}

bool routerNobodyOnline(quint32)
{
    return false;
}

} // namespace

class tst_VTestChatRouter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void relaysToTheRecipient_data();
    void relaysToTheRecipient();
    void keepsMessagesForAnOfflineRecipient();
    void dropsNoticesToAnOfflineRecipient();
    void offRoutesNothing();
    void aRequestWithoutRecipientFails();
};

void tst_VTestChatRouter::relaysToTheRecipient_data()
{
    QTest::addColumn<quint16>("command");
    QTest::addColumn<QList<VTestArg>>("values");
    QTest::addColumn<quint16>("push");

    const VTestArg text { ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("<b>hi</b>") };
    QTest::newRow("message") << quint16(ts::CMD_CL_CH_SENDMESSAGE) << QList<VTestArg> { text }
                             << quint16(VTestChatRouter::PushMessage);
    QTest::newRow("message with picture and flag")
        << quint16(ts::CMD_CL_CH_SENDMESSAGE)
        << QList<VTestArg> { text, { ts::DT_UINT16, ts::DF_ADDITIONALFIELDCOUNT, 2 },
               { ts::DT_BINARY, 0, QByteArray("PIC") }, { ts::DT_UINT32, 621, 1u } }
        << quint16(VTestChatRouter::PushMessage);
    QTest::newRow("typing") << quint16(ts::CMD_CL_CH_TYPING) << QList<VTestArg>()
                            << quint16(VTestChatRouter::PushTyping);
    QTest::newRow("shake") << quint16(ts::CMD_CL_CH_CHATACTION)
                           << QList<VTestArg> { { ts::DT_UINT32, ts::DF_ACTION, 1u } }
                           << quint16(VTestChatRouter::PushChatAction);
    QTest::newRow("private request") << quint16(ts::CMD_CL_CH_SENDNOLOGREQUEST) << QList<VTestArg>()
                                     << quint16(VTestChatRouter::PushNoLogRequest);
    QTest::newRow("private answer") << quint16(ts::CMD_CL_CH_SENDNOLOGRESPONSE)
                                    << QList<VTestArg> { { ts::DT_UINT8, ts::DF_NOLOG, 1 } }
                                    << quint16(VTestChatRouter::PushNoLogResponse);
}

void tst_VTestChatRouter::relaysToTheRecipient()
{
    QFETCH(quint16, command);
    QFETCH(QList<VTestArg>, values);
    QFETCH(quint16, push);
    VTestChatRouter router;
    router.setEnabled(true);
    const auto outcome = router.apply(RouterAda, routerRequest(command, values), routerBobOnline);
    QVERIFY(outcome.has_value());
    QCOMPARE(outcome->errorCode, 0u);
    QVERIFY(outcome->args.isEmpty());
    QCOMPARE(outcome->pushes.size(), 1);
    const VTestChatRouter::Push &sent = outcome->pushes.first();
    QCOMPARE(sent.recipient, RouterBob);
    QCOMPARE(sent.message.applicationId, quint16(ts::APPL_CHAT));
    QCOMPARE(sent.message.command, push);
    // The sender's id takes the recipient's place; the rest follows as it came.
    QCOMPARE(sent.message.args.size(), values.size() + 1);
    QCOMPARE(sent.message.valueAt(0).toUInt(), RouterAda);
    QCOMPARE(sent.message.args.mid(1), values);
    QVERIFY(router.kept(RouterBob).isEmpty());
}

void tst_VTestChatRouter::keepsMessagesForAnOfflineRecipient()
{
    VTestChatRouter router;
    router.setEnabled(true);
    const QDateTime first(QDate(2026, 3, 14), QTime(9, 30), Qt::UTC);
    for (const QByteArray &text : { QByteArray("one"), QByteArray("two") }) {
        const auto outcome = router.apply(RouterAda,
            routerRequest(ts::CMD_CL_CH_SENDMESSAGE, { { ts::DT_TEXT, ts::DF_MESSAGE, text } }),
            routerNobodyOnline, first);
        QVERIFY(outcome.has_value());
        QVERIFY(outcome->pushes.isEmpty());
        QCOMPARE(outcome->args.size(), 1);
        QCOMPARE(outcome->args.first().value.toUInt(), VTestChatRouter::DeliveredLater);
    }
    const QList<VTestMessage> kept = router.kept(RouterBob);
    QCOMPARE(kept.size(), 2);
    QCOMPARE(kept.at(1).valueAt(0).toUInt(), RouterAda);
    QCOMPARE(kept.at(1).valueAt(1).toByteArray(), QByteArray("two"));
    // 14 March 2026, 09:30 UTC: day 46095 after 30 December 1899, and 0.3958... of a day.
    QCOMPARE(kept.at(1).valueAt(2).toDouble(), 46095.0 + 9.5 / 24.0);

    const auto stored = router.takeStoredMessages(RouterBob);
    QVERIFY(stored.has_value());
    QCOMPARE(stored->applicationId, quint16(ts::APPL_USERDATA));
    QCOMPARE(stored->command, quint16(VTestChatRouter::StoredMessages));
    QCOMPARE(stored->valueAt(0).toInt(), 1);
    QCOMPARE(stored->valueAt(1).toInt(), int(ts::APPL_CHAT));
    QCOMPARE(stored->valueAt(2).toInt(), 2);
    VTestMessage plain = kept.at(0);
    plain.headerValue = 0;
    QCOMPARE(stored->valueAt(3).toByteArray(), VTestFrameCodec::encodeFrame(plain));
    // Handed over once.
    QVERIFY(!router.takeStoredMessages(RouterBob).has_value());
    QVERIFY(!router.takeStoredMessages(RouterAda).has_value());
}

void tst_VTestChatRouter::dropsNoticesToAnOfflineRecipient()
{
    VTestChatRouter router;
    router.setEnabled(true);
    const auto outcome
        = router.apply(RouterAda, routerRequest(ts::CMD_CL_CH_TYPING, {}), routerNobodyOnline);
    QVERIFY(outcome.has_value());
    QCOMPARE(outcome->errorCode, 0u);
    QVERIFY(outcome->pushes.isEmpty());
    QVERIFY(outcome->args.isEmpty());
    QVERIFY(router.kept(RouterBob).isEmpty());
}

void tst_VTestChatRouter::offRoutesNothing()
{
    VTestChatRouter router;
    QVERIFY(!router.isEnabled());
    QVERIFY(!router.apply(RouterAda, routerRequest(ts::CMD_CL_CH_SENDMESSAGE, {}), routerBobOnline)
                 .has_value());
    router.setEnabled(true);
    // A multichat request is not the router's.
    QVERIFY(
        !router.apply(RouterAda, routerRequest(ts::CMD_CL_CH_CREATEMULTICHAT, {}), routerBobOnline)
             .has_value());
}

void tst_VTestChatRouter::aRequestWithoutRecipientFails()
{
    VTestChatRouter router;
    router.setEnabled(true);
    VTestMessage request(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE);
    request.add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("lost"));
    const auto outcome = router.apply(RouterAda, request, routerBobOnline);
    QVERIFY(outcome.has_value());
    QCOMPARE(outcome->errorCode, quint32(ts::REQERR_COMMANDFAILED));
    QVERIFY(outcome->pushes.isEmpty());
}

QTEST_GUILESS_MAIN(tst_VTestChatRouter)
#include "tst_vtestchatrouter.moc"
