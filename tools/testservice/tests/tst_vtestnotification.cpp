#include "commtestsupport.h"
#include "vcommmain.h"
#include "vtestnotification.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
namespace ts = vorlyn::testservice;

namespace {

// One argument as "field/type=value"; byte values read as UTF-8 text in quotes.
QString pushArgText(int field, int type, const QVariant &value)
{
    const QString text = value.typeId() == QMetaType::QByteArray
        ? QLatin1Char('"') + QString::fromUtf8(value.toByteArray()) + QLatin1Char('"')
        : value.toString();
    return QStringLiteral("%1/%2=%3").arg(field).arg(type).arg(text);
}

} // namespace

// Takes the pushes of the registered notifications, writes down where each came in and what it
// carried, and answers them as handled.
class TstNotificationHandler : public QObject
{
    Q_OBJECT

public:
    struct Push
    {
        quint16 applicationId = 0;
        quint16 command = 0;
        QStringList args;
    };
    QList<Push> pushes;

public Q_SLOTS:
    void onPush(Request *request)
    {
        Push push;
        if (const VProtocolMessage *message = request->requestMessage()) {
            push.applicationId = message->command().applicationId();
            push.command = message->command().command();
            for (const vprotocol::ProtocolArg &a : message->args())
                push.args.append(pushArgText(a.field(), a.type(), a.variant()));
        }
        pushes.append(push);
        VCommMain::instance().requestSucceeded(request);
    }
};

// The notifications of the test service, sent to the logged-in user over the real server
// connection and taken by the handlers the client registers for them.
class tst_VTestNotification : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void eachNotificationReachesItsHandler_data();
    void eachNotificationReachesItsHandler();
    void notificationsInQuickSuccessionArriveInOrder();
    void pushToAUserWhoIsNotLoggedInSendsNothing();

private:
    std::unique_ptr<VTestService> m_service;
    std::unique_ptr<TstNotificationHandler> m_handler;
};

void tst_VTestNotification::initTestCase()
{
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = 100001;
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
    m_handler = std::make_unique<TstNotificationHandler>();

    VCommMain &comm = VCommMain::instance();
    const QList<QPair<quint16, quint16>> kinds { { ts::APPL_GENERAL, ts::CMD_MS_CL_USERSTATUS },
        { ts::APPL_USERDATA, ts::CMD_UD_CL_USERDATACHANGED },
        { ts::APPL_USERDATA, ts::CMD_UD_CL_AUTHALLOWED },
        { ts::APPL_USERDATA, ts::CMD_UD_CL_AUTHREJECTED },
        { ts::APPL_USERDATA, ts::CMD_UD_CL_AUTHREQUEST },
        { ts::APPL_USERDATA, ts::CMD_UD_CL_DELETEDBYUSER } };
    for (const auto &kind : kinds) {
        QVERIFY(comm.setRequestHandler(
            kind.first, kind.second, m_handler.get(), SLOT(onPush(Request *))));
    }
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QVERIFY(comm.login(QStringLiteral("100001"), QByteArrayLiteral("secret"),
        VProtocolDef::US_ONLINE, nullptr, QHostAddress(QHostAddress::LocalHost)));
    QVERIFY(success.wait(15000) || success.count() == 1);
    QTRY_VERIFY(m_service->isLoggedIn());
}

void tst_VTestNotification::cleanupTestCase()
{
    QVERIFY(destroyFacade());
    m_handler.reset();
    m_service.reset();
    VCommParameters::reset();
}

void tst_VTestNotification::init()
{
    m_handler->pushes.clear();
    m_service->clearReceived();
}

void tst_VTestNotification::eachNotificationReachesItsHandler_data()
{
    QTest::addColumn<VTestMessage>("notification");
    QTest::addColumn<quint16>("application");
    QTest::addColumn<quint16>("command");
    QTest::addColumn<QStringList>("args");

    QTest::newRow("status, offline without the optional arguments")
        << VTestNotification::userStatus(100002, 0) << quint16(1) << quint16(0xC003)
        << QStringList { "1/6=100002", "21/2=0" };
    QTest::newRow("status with every optional argument")
        << VTestNotification::userStatus(100002, 5, 2, 0x05020000, 7, 1) << quint16(1)
        << quint16(0xC003)
        << QStringList { "1/6=100002", "21/2=5", "153/4=2", "154/6=84017152", "986/6=7",
               "987/4=1" };
    QTest::newRow("status with the temporary flag alone")
        << VTestNotification::userStatus(100003, 1, std::nullopt, std::nullopt, 3) << quint16(1)
        << quint16(0xC003) << QStringList { "1/6=100003", "21/2=1", "986/6=3" };
    QTest::newRow("profile change")
        << VTestNotification::userDataChanged(100002,
               { VTestArg { ts::DT_TEXT, 813, QByteArrayLiteral("busy") },
                   VTestArg { ts::DT_DOUBLE, 59, 36000.5 },
                   VTestArg { ts::DT_UINT16, ts::DF_COUNTRYID, 49u } })
        << quint16(7) << quint16(0x801C)
        << QStringList { "8/6=100002", "12/4=3", "813/32=\"busy\"", "59/17=36000.5", "64/4=49" };
    QTest::newRow("profile change without fields") << VTestNotification::userDataChanged(100002,
        {}) << quint16(7) << quint16(0x801C) << QStringList { "8/6=100002", "12/4=0" };
    QTest::newRow("authorization request, UTF-8 text")
        << VTestNotification::authRequest(100004, QStringLiteral("Grüße, Ünal")) << quint16(7)
        << quint16(0x8005) << QStringList { "8/6=100004", "87/32=\"Grüße, Ünal\"" };
    QTest::newRow("authorization request, empty text") << VTestNotification::authRequest(100004,
        QString()) << quint16(7) << quint16(0x8005) << QStringList { "8/6=100004", "87/32=\"\"" };
    QTest::newRow("authorization allowed") << VTestNotification::authAllowed(100005) << quint16(7)
                                           << quint16(0x8006) << QStringList { "8/6=100005" };
    QTest::newRow("authorization rejected without message") << VTestNotification::authRejected(
        100005) << quint16(7) << quint16(0x8007) << QStringList { "8/6=100005" };
    QTest::newRow("authorization rejected with message")
        << VTestNotification::authRejected(100005, QStringLiteral("no, thanks")) << quint16(7)
        << quint16(0x8007) << QStringList { "8/6=100005", "10/32=\"no, thanks\"" };
    QTest::newRow("deleted without message")
        << VTestNotification::deletedByUser(100003) << quint16(7) << quint16(0x800B)
        << QStringList { "1/6=100003" };
    QTest::newRow("deleted with message")
        << VTestNotification::deletedByUser(100003, QStringLiteral("bye")) << quint16(7)
        << quint16(0x800B) << QStringList { "1/6=100003", "10/32=\"bye\"" };
}

void tst_VTestNotification::eachNotificationReachesItsHandler()
{
    QFETCH(VTestMessage, notification);
    QFETCH(quint16, application);
    QFETCH(quint16, command);
    QFETCH(QStringList, args);
    const quint32 pushId = m_service->sendPushTo(100001, notification);
    QVERIFY(pushId != 0);
    QTRY_COMPARE(m_handler->pushes.size(), 1);
    const TstNotificationHandler::Push &push = m_handler->pushes.first();
    QCOMPARE(push.applicationId, application);
    QCOMPARE(push.command, command);
    QCOMPARE(push.args, args);
    // The client answers the push as handled.
    QTRY_VERIFY(m_service->answerTo(pushId).has_value());
    QCOMPARE(m_service->answerTo(pushId)->errorCode, 0u);
    QVERIFY(m_service->protocolErrors().isEmpty());
}

void tst_VTestNotification::notificationsInQuickSuccessionArriveInOrder()
{
    const QList<VTestMessage> notifications { VTestNotification::userStatus(100002, 1),
        VTestNotification::authAllowed(100003), VTestNotification::deletedByUser(100004) };
    for (const VTestMessage &notification : notifications)
        QVERIFY(m_service->sendPush(notification) != 0);
    QTRY_COMPARE(m_handler->pushes.size(), 3);
    QCOMPARE(m_handler->pushes.at(0).args.first(), QStringLiteral("1/6=100002"));
    QCOMPARE(m_handler->pushes.at(1).args.first(), QStringLiteral("8/6=100003"));
    QCOMPARE(m_handler->pushes.at(2).args.first(), QStringLiteral("1/6=100004"));
}

void tst_VTestNotification::pushToAUserWhoIsNotLoggedInSendsNothing()
{
    QCOMPARE(m_service->sendPushTo(100002, VTestNotification::authAllowed(100001)), 0u);
    // The logged-in user gets nothing either: a later push to him is the first to arrive.
    QVERIFY(m_service->sendPushTo(100001, VTestNotification::authAllowed(100005)) != 0);
    QTRY_COMPARE(m_handler->pushes.size(), 1);
    QCOMPARE(m_handler->pushes.first().args, QStringList { "8/6=100005" });
}

QTEST_MAIN(tst_VTestNotification)
#include "tst_vtestnotification.moc"
