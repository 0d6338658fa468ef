// The test service's one-to-one chat router: requests become the recipient's pushes with the
// sender's id, messages to an offline recipient are kept with their send time and handed over
// as stored messages, and nothing is routed while the router is off.
#include "tstopenssl.h"
#include "vtestchatrouter.h"
#include "vtestcrypto.h"
#include "vtestframecodec.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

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

QByteArray routerReversed(QByteArray bytes)
{
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

// One logged-in user on a socket of his own: walks the login road with the service's frames and
// collects what the message server sends him. Waits by spinning the event loop, so the service in
// the same thread answers meanwhile.
class RouterClient
{
public:
    bool logIn(VTestService &service, const tstopenssl::RsaKey &rsa, quint32 userId)
    {
        if (!connectTo(service.loginPort()))
            return false;
        VTestMessage keys(ts::APPL_LOGIN, ts::CMD_CL_LS_KEYEXCHANGE, 0);
        keys.add(ts::DT_BINARY, ts::DF_RSAKEY, routerReversed(rsa.modulus));
        const auto keyAnswer = request(keys);
        if (!keyAnswer || keyAnswer->errorCode != 0)
            return false;
        const QByteArray block = routerReversed(
            tstopenssl::rsaRaw(false, rsa, routerReversed(keyAnswer->valueAt(0).toByteArray())));
        m_key = block.mid(VTestCrypto::DefaultSessionKeyOffset, 32);
        VTestMessage login(ts::APPL_LOGIN, ts::CMD_CL_LS_LOGIN, 1);
        login.add(ts::DT_UINT32, ts::DF_USERID, userId)
            .add(ts::DT_ASCII, ts::DF_PASSWORD, QByteArray("secret"))
            .add(ts::DT_UINT16, ts::DF_CLIENTTYPE, 1)
            .add(ts::DT_UINT32, ts::DF_CLIENTVERSION, 0x05000000u)
            .add(ts::DT_UINT16, ts::DF_LANGUAGEID, 1);
        const auto answer = request(login);
        if (!answer || answer->errorCode != 0 || answer->args.size() < 3)
            return false;
        m_socket.disconnectFromHost();
        m_socket.waitForDisconnected(1000);
        m_buffer.clear();
        if (!connectTo(quint16(answer->valueAt(2).toUInt())))
            return false;
        VTestMessage online(ts::APPL_GENERAL, ts::CMD_CL_MS_SENDLOGIN, 0);
        online.add(ts::DT_UINT32, ts::DF_USERID, userId)
            .add(ts::DT_BINARY, ts::DF_LOGINID, answer->valueAt(0).toByteArray())
            .add(ts::DT_UINT8, ts::DF_USERSTATUS, 1);
        const auto onlineAnswer = request(online);
        return onlineAnswer && onlineAnswer->errorCode == 0;
    }

    quint32 send(VTestMessage message)
    {
        message.requestId = m_nextRequestId++;
        m_socket.write(VTestFrameCodec::encodeFrame(message, m_key));
        m_socket.flush();
        return message.requestId;
    }

    std::optional<VTestMessage> waitFor(const std::function<bool(const VTestMessage &)> &matches)
    {
        QDeadlineTimer deadline(5000);
        for (;;) {
            m_buffer.append(m_socket.readAll());
            VTestMessage message;
            while (VTestFrameCodec::takeFrame(&m_buffer, m_key, &message)
                == VTestFrameCodec::Result::Message)
                m_inbox.append(message);
            const auto it = std::find_if(m_inbox.begin(), m_inbox.end(), matches);
            if (it != m_inbox.end()) {
                const VTestMessage found = *it;
                m_inbox.erase(it);
                return found;
            }
            if (deadline.hasExpired())
                return std::nullopt;
            QTest::qWait(5);
        }
    }

    std::optional<VTestMessage> request(const VTestMessage &message)
    {
        const quint32 id = send(message);
        return waitFor([id](const VTestMessage &m) { return m.responseId == id; });
    }

    std::optional<VTestMessage> push(quint16 applicationId, quint16 command)
    {
        return waitFor([=](const VTestMessage &m) {
            return m.responseId == 0 && m.applicationId == applicationId && m.command == command;
        });
    }

    void close()
    {
        m_socket.disconnectFromHost();
        if (m_socket.state() != QAbstractSocket::UnconnectedState)
            m_socket.waitForDisconnected(1000);
    }

private:
    bool connectTo(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        return m_socket.waitForConnected(5000);
    }

    QTcpSocket m_socket;
    QByteArray m_buffer;
    QByteArray m_key;
    QList<VTestMessage> m_inbox;
    quint32 m_nextRequestId = 2;
};

} // namespace

class tst_VTestChatRouter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void relaysToTheRecipient_data();
    void relaysToTheRecipient();
    void keepsMessagesForAnOfflineRecipient();
    void dropsNoticesToAnOfflineRecipient();
    void offRoutesNothing();
    void aRequestWithoutRecipientFails();
    void twoLoggedInUsersChatThroughTheService();
    void aKeptMessageArrivesAtTheNextLogin();

private:
    bool startService();

    QTemporaryDir m_dir;
    tstopenssl::RsaKey m_rsa;
    std::unique_ptr<VTestService> m_service;
};

void tst_VTestChatRouter::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(tstopenssl::generateRsaKey(m_dir.path(), &m_rsa));
}

// A service with the two accounts, both with the password "secret".
bool tst_VTestChatRouter::startService()
{
    m_service = std::make_unique<VTestService>();
    for (quint32 id : { RouterAda, RouterBob }) {
        VTestService::Account account;
        account.userId = id;
        account.password = "secret";
        m_service->addAccount(account);
    }
    return m_service->start(1);
}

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

void tst_VTestChatRouter::twoLoggedInUsersChatThroughTheService()
{
    QVERIFY(startService());
    m_service->chatRouter().setEnabled(true);
    RouterClient ada;
    RouterClient bob;
    QVERIFY(ada.logIn(*m_service, m_rsa, RouterAda));
    QVERIFY(bob.logIn(*m_service, m_rsa, RouterBob));

    VTestMessage message(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE);
    message.add(ts::DT_UINT32, ts::DF_TOUSERID, RouterBob);
    message.add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("Hallo Bob"));
    const auto answer = ada.request(message);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->errorCode, 0u);
    QVERIFY(answer->args.isEmpty());
    const auto arrived = bob.push(ts::APPL_CHAT, VTestChatRouter::PushMessage);
    QVERIFY(arrived.has_value());
    QCOMPARE(arrived->valueAt(0).toUInt(), RouterAda);
    QCOMPARE(arrived->valueAt(1).toByteArray(), QByteArray("Hallo Bob"));

    // The other way round, a typing notice.
    VTestMessage typing(ts::APPL_CHAT, ts::CMD_CL_CH_TYPING);
    typing.add(ts::DT_UINT32, ts::DF_TOUSERID, RouterAda);
    QVERIFY(bob.request(typing).has_value());
    const auto typed = ada.push(ts::APPL_CHAT, VTestChatRouter::PushTyping);
    QVERIFY(typed.has_value());
    QCOMPARE(typed->valueAt(0).toUInt(), RouterBob);
    QVERIFY(m_service->protocolErrors().isEmpty());
    m_service.reset();
}

void tst_VTestChatRouter::aKeptMessageArrivesAtTheNextLogin()
{
    QVERIFY(startService());
    m_service->chatRouter().setEnabled(true);
    RouterClient ada;
    QVERIFY(ada.logIn(*m_service, m_rsa, RouterAda));
    VTestMessage message(ts::APPL_CHAT, ts::CMD_CL_CH_SENDMESSAGE);
    message.add(ts::DT_UINT32, ts::DF_TOUSERID, RouterBob);
    message.add(ts::DT_TEXT, ts::DF_MESSAGE, QByteArray("Bis morgen"));
    const auto answer = ada.request(message);
    QVERIFY(answer.has_value());
    QCOMPARE(answer->valueAt(0).toUInt(), VTestChatRouter::DeliveredLater);
    QCOMPARE(m_service->chatRouter().kept(RouterBob).size(), 1);

    RouterClient bob;
    QVERIFY(bob.logIn(*m_service, m_rsa, RouterBob));
    const auto stored = bob.push(ts::APPL_USERDATA, VTestChatRouter::StoredMessages);
    QVERIFY(stored.has_value());
    QCOMPARE(stored->valueAt(2).toInt(), 1);
    VTestMessage kept;
    QByteArray frame = stored->valueAt(3).toByteArray();
    QCOMPARE(
        VTestFrameCodec::takeFrame(&frame, QByteArray(), &kept), VTestFrameCodec::Result::Message);
    QCOMPARE(kept.command, quint16(VTestChatRouter::PushMessage));
    QCOMPARE(kept.valueAt(0).toUInt(), RouterAda);
    QCOMPARE(kept.valueAt(1).toByteArray(), QByteArray("Bis morgen"));
    QVERIFY(qAbs(kept.valueAt(2).toDouble()
                - VTestChatRouter::windowsTime(QDateTime::currentDateTimeUtc()))
        < 60.0 / 86400.0);
    QVERIFY(m_service->chatRouter().kept(RouterBob).isEmpty());
    m_service.reset();
}

QTEST_GUILESS_MAIN(tst_VTestChatRouter)
#include "tst_vtestchatrouter.moc"
