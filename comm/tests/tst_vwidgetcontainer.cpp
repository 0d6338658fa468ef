// Web widget sessions over a real session with the local test service: the service pushes the
// widget messages, the container answers each push once (success or its error code), keeps the
// records and re-emits the pushes; its own messages reach the service.
#include "commtestsupport.h"
#include "vwidgetcontainer.h"

#include <QtTest>

using namespace vorlyn;
using namespace vorlyn::commtest;

namespace {

VTestMessage widgetPush(quint16 command, const QList<QVariant> &values, quint16 serverId = 0xFFFF)
{
    VTestMessage push(64, command);
    push.applicationServerId = serverId;
    for (const QVariant &value : values) {
        if (value.typeId() == QMetaType::UInt)
            push.add(6, 935, value);
        else
            push.add(32, 100, value.toByteArray());
    }
    return push;
}

} // namespace

class tst_VWidgetContainer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void initializedCreatesRecordAndConfirms();
    void secondInitializedChangesOnlyWithNewTitle();
    void chatBeforeLoginIsRefused();
    void loggedInVisitorChats();
    void signalCodes_data();
    void signalCodes();
    void ringKeepsOnlyWebUrls_data();
    void ringKeepsOnlyWebUrls();
    void sendSignalReachesServer();
    void closedSessionStaysReadableDuringSignal();
    void unknownWidgetCodes_data();
    void unknownWidgetCodes();
    void statusZeroDeletesRecords();

private:
    // Sends the push and waits for the client's answer; returns its error code.
    quint32 push(const VTestMessage &message);
    void initWidget(const QByteArray &widget, const QByteArray &session, const QByteArray &title);
    void loginVisitor(const QByteArray &widget, const QByteArray &session);

    std::unique_ptr<VTestService> m_service;
    VWidgetContainer *m_container = nullptr;
};

quint32 tst_VWidgetContainer::push(const VTestMessage &message)
{
    const quint32 id = m_service->sendPush(message);
    if (id == 0)
        return 0xFFFFFFFF;
    if (!QTest::qWaitFor([&] { return m_service->answerTo(id).has_value(); }, 10000))
        return 0xFFFFFFFE;
    return m_service->answerTo(id)->errorCode;
}

void tst_VWidgetContainer::initWidget(
    const QByteArray &widget, const QByteArray &session, const QByteArray &title)
{
    QCOMPARE(push(widgetPush(0x8010, { widget, session, QByteArray("Shop"), title }, 7)), 0u);
}

void tst_VWidgetContainer::loginVisitor(const QByteArray &widget, const QByteArray &session)
{
    QCOMPARE(push(widgetPush(0x8012,
                 { widget, session, QByteArray("Eve <b>"), QByteArray("eve@example.org") })),
        0u);
}

void tst_VWidgetContainer::initTestCase()
{
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start(1));
    VTestService::Account account;
    account.userId = 100001;
    account.password = QByteArrayLiteral("secret");
    m_service->addAccount(account);
    useShortIntervals(*m_service);
    m_container = VWidgetContainer::instance();
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QVERIFY(comm.login(QStringLiteral("100001"), "secret", VProtocolDef::US_ONLINE, nullptr,
        QHostAddress(QHostAddress::LocalHost)));
    QVERIFY(success.wait(60000) || success.count() == 1);
}

void tst_VWidgetContainer::init()
{
    QTest::failOnWarning(QRegularExpression("QObject::connect"));
    // A fresh table for each test: the status change that a logout reports.
    QMetaObject::invokeMethod(m_container, "slotCurrentUserStatusChanged",
        Q_ARG(VProtocolMessage::UserStatus, VProtocolMessage::UserStatus(0)));
    m_service->clearReceived();
}

void tst_VWidgetContainer::cleanupTestCase()
{
    QVERIFY(destroyFacade());
    m_service.reset();
    VCommParameters::reset();
}

void tst_VWidgetContainer::initializedCreatesRecordAndConfirms()
{
    QSignalSpy initialized(m_container, &VWidgetContainer::widgetInitialized);
    QSignalSpy changed(m_container, &VWidgetContainer::widgetChanged);
    QCOMPARE(push(widgetPush(
                 0x8010, { QByteArray("w1"), QByteArray("s1"), QByteArray(), QByteArray() }, 7)),
        0u);
    QCOMPARE(initialized.size(), 1);
    QCOMPARE(changed.size(), 0);
    VWidgetInfo *info = m_container->widgetInfo("w1");
    QVERIFY(info);
    QCOMPARE(info->sessions(), QStringList { "s1" });
    QCOMPARE(info->serverIds(), QList<quint16> { 7 });
    QTRY_COMPARE(m_service->receivedCount(64, 4), 1);
    const VTestMessage confirm = m_service->received(64, 4).first();
    QCOMPARE(confirm.find(861)->value.toByteArray(), QByteArray("w1"));
    QCOMPARE(confirm.find(862)->value.toByteArray(), QByteArray("s1"));
    QCOMPARE(confirm.applicationServerId, quint16(0));
}

void tst_VWidgetContainer::secondInitializedChangesOnlyWithNewTitle()
{
    initWidget("w1", "s1", "Title <i>");
    QSignalSpy initialized(m_container, &VWidgetContainer::widgetInitialized);
    QSignalSpy changed(m_container, &VWidgetContainer::widgetChanged);
    initWidget("w1", "s1", "Title <i>");
    QCOMPARE(changed.size(), 0);
    QCOMPARE(initialized.size(), 1);
    initWidget("w1", "s1", "New title");
    QCOMPARE(changed.size(), 1);
    QCOMPARE(initialized.size(), 2);
    QCOMPARE(m_container->widgetInfo("w1")->title(), QString("New title"));
    QCOMPARE(m_container->widgetInfo("w1")->sessions().size(), 1);
}

void tst_VWidgetContainer::chatBeforeLoginIsRefused()
{
    initWidget("w1", "s1", "T");
    QSignalSpy chat(m_container, &VWidgetContainer::widgetChatMessage);
    QCOMPARE(
        push(widgetPush(0x8011, { QByteArray("w1"), QByteArray("s1"), QByteArray("hi") })), 6u);
    QCOMPARE(chat.size(), 0);
}

void tst_VWidgetContainer::loggedInVisitorChats()
{
    initWidget("w1", "s1", "T");
    QSignalSpy loggedIn(m_container, &VWidgetContainer::widgetUserLoggedIn);
    loginVisitor("w1", "s1");
    QCOMPARE(loggedIn.size(), 1);
    VWidgetInfo *info = m_container->widgetInfo("w1");
    QCOMPARE(info->currentUser(), QString("Eve &lt;b&gt;"));
    QCOMPARE(info->currentEmail(), QString("eve@example.org"));
    QCOMPARE(info->currentServerId(), quint16(7));

    QSignalSpy chat(m_container, &VWidgetContainer::widgetChatMessage);
    QCOMPARE(
        push(widgetPush(0x8011,
            { QByteArray("w1"), QByteArray("s1"), QByteArray("<script>x</script> & \xC3\xA4") })),
        0u);
    QCOMPARE(chat.size(), 1);
    QCOMPARE(chat.first().at(1).toString(),
        QString::fromUtf8("&lt;script&gt;x&lt;/script&gt; &amp; \xC3\xA4"));
    QCOMPARE(m_container->widgetInfo("w1", "s1"), info);
    QCOMPARE(m_container->widgetInfo("w1", "nope"), nullptr);
}

void tst_VWidgetContainer::signalCodes_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<QByteArray>("signal");
    QTest::newRow("ring") << 1u << QByteArray(SIGNAL(widgetVideochatRing(VWidgetInfo *)));
    QTest::newRow("cancel") << 2u << QByteArray(SIGNAL(widgetVideochatCancel(VWidgetInfo *)));
    QTest::newRow("timeout") << 3u << QByteArray(SIGNAL(widgetVideochatTimeout(VWidgetInfo *)));
    QTest::newRow("hang-up") << 5u << QByteArray(SIGNAL(widgetVideochatHangUp(VWidgetInfo *)));
    QTest::newRow("4 generic") << 4u
                               << QByteArray(SIGNAL(widgetSignalMessage(VWidgetInfo *, uint)));
    QTest::newRow("6 generic") << 6u
                               << QByteArray(SIGNAL(widgetSignalMessage(VWidgetInfo *, uint)));
}

void tst_VWidgetContainer::signalCodes()
{
    QFETCH(uint, code);
    QFETCH(QByteArray, signal);
    initWidget("w1", "s1", "T");
    loginVisitor("w1", "s1");
    QSignalSpy spy(m_container, signal.constData());
    QVERIFY(spy.isValid());
    QCOMPARE(
        push(widgetPush(0x8014, { QByteArray("w1"), QByteArray("s1"), code, QByteArray("x") })),
        0u);
    QCOMPARE(spy.size(), 1);
    if (signal.contains("widgetSignalMessage"))
        QCOMPARE(spy.first().at(1).toUInt(), code);
    QCOMPARE(m_container->widgetInfo("w1")->currentUrl(), QString());
}

void tst_VWidgetContainer::ringKeepsOnlyWebUrls_data()
{
    QTest::addColumn<QByteArray>("url");
    QTest::addColumn<QString>("kept");
    QTest::newRow("https") << QByteArray("https://example.org/chat?x=1")
                           << "https://example.org/chat?x=1";
    QTest::newRow("http") << QByteArray("http://example.org/") << "http://example.org/";
    QTest::newRow("javascript") << QByteArray("javascript:alert(1)") << "";
    QTest::newRow("file") << QByteArray("file:///etc/passwd") << "";
}

void tst_VWidgetContainer::ringKeepsOnlyWebUrls()
{
    QFETCH(QByteArray, url);
    QFETCH(QString, kept);
    initWidget("w1", "s1", "T");
    loginVisitor("w1", "s1");
    QCOMPARE(
        push(widgetPush(0x8014, { QByteArray("w1"), QByteArray("s1"), 1u, QByteArray("x"), url })),
        0u);
    QCOMPARE(m_container->widgetInfo("w1")->currentUrl(), kept);
}

void tst_VWidgetContainer::sendSignalReachesServer()
{
    initWidget("w1", "s1", "T");
    loginVisitor("w1", "s1");
    VWidgetInfo *info = m_container->widgetInfo("w1", "s1");
    QVERIFY(info);
    m_container->sendSignal(info, 6);
    QTRY_COMPARE(m_service->receivedCount(64, 12), 1);
    const VTestMessage sent = m_service->received(64, 12).first();
    QCOMPARE(sent.applicationServerId, quint16(7));
    QCOMPARE(sent.find(861)->value.toByteArray(), QByteArray("w1"));
    QCOMPARE(sent.find(862)->value.toByteArray(), QByteArray("s1"));
    QCOMPARE(sent.find(935)->value.toUInt(), 6u);
    QCOMPARE(sent.find(637)->value.toUInt(), 0u);
}

void tst_VWidgetContainer::closedSessionStaysReadableDuringSignal()
{
    initWidget("w1", "s1", "T");
    loginVisitor("w1", "s1");
    QString seenUser;
    QString seenSession;
    connect(m_container, &VWidgetContainer::widgetSessionClosed, this, [&](VWidgetInfo *info) {
        seenUser = info->currentUser();
        seenSession = info->currentSession();
    });
    QCOMPARE(push(widgetPush(0x8013, { QByteArray("w1"), QByteArray("s1") })), 0u);
    QCOMPARE(seenUser, QString("Eve &lt;b&gt;"));
    QCOMPARE(seenSession, QString("s1"));
    VWidgetInfo *info = m_container->widgetInfo("w1");
    QVERIFY(info);
    QVERIFY(!info->setCurrentSession("s1"));
    QVERIFY(info->sessions().isEmpty());
    QCOMPARE(push(widgetPush(0x8013, { QByteArray("w1"), QByteArray("s1") })), 4u);
    disconnect(m_container, &VWidgetContainer::widgetSessionClosed, this, nullptr);
}

void tst_VWidgetContainer::unknownWidgetCodes_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<uint>("code");
    QTest::newRow("user logged in") << 0x8012 << 1u;
    QTest::newRow("session closed") << 0x8013 << 3u;
    QTest::newRow("chat message") << 0x8011 << 5u;
    QTest::newRow("signal") << 0x8014 << 7u;
}

void tst_VWidgetContainer::unknownWidgetCodes()
{
    QFETCH(int, command);
    QFETCH(uint, code);
    QCOMPARE(push(widgetPush(quint16(command),
                 { QByteArray("none"), QByteArray("s1"), QByteArray("a"), QByteArray("b") })),
        code);
    // A known widget with an unknown session: userLoggedIn answers 2.
    if (command == 0x8012) {
        initWidget("w1", "s1", "T");
        QCOMPARE(push(widgetPush(0x8012,
                     { QByteArray("w1"), QByteArray("other"), QByteArray("a"), QByteArray("b") })),
            2u);
    }
}

void tst_VWidgetContainer::statusZeroDeletesRecords()
{
    initWidget("w1", "s1", "T");
    loginVisitor("w1", "s1");
    QVERIFY(m_container->widgetInfo("w1"));
    QMetaObject::invokeMethod(m_container, "slotCurrentUserStatusChanged",
        Q_ARG(VProtocolMessage::UserStatus, VProtocolMessage::UserStatus(0)));
    QCOMPARE(m_container->widgetInfo("w1"), nullptr);
    QCOMPARE(
        push(widgetPush(0x8011, { QByteArray("w1"), QByteArray("s1"), QByteArray("hi") })), 5u);
}

QTEST_GUILESS_MAIN(tst_VWidgetContainer)
#include "tst_vwidgetcontainer.moc"
