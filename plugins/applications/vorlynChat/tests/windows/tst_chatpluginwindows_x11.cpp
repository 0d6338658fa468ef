// The chat plug-in's windows on a real X server: where the windows of "All chats in own window"
// and "Show chat in own window" land without a window manager, and, under a window manager, the
// window of a new chat shown minimised without taking the focus and flagged for attention, and
// a message into a window in the background flagging it too.
#include "chatwindowstestsupport.h"
#include "vtestdaemon.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

using namespace vorlyn;
using namespace chatwindowstest;

namespace {

constexpr quint32 X11FirstId = 100500;

// Whether the window manager was asked to draw the user's attention to the window.
bool x11DemandsAttention(const QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
        { QStringLiteral("-id"), QString::number(window->winId()),
            QStringLiteral("_NET_WM_STATE") });
    if (!xprop.waitForFinished(5000))
        return false;
    return xprop.readAllStandardOutput().contains("_NET_WM_STATE_DEMANDS_ATTENTION");
}

} // namespace

class tst_ChatPluginWindowsX11 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Without a window manager, in this order.
    void allChatsInOwnWindowCascade_data();
    void allChatsInOwnWindowCascade();
    void tabInOwnWindowBesideTheOld();
    // Under the window manager.
    void newChatOpensMinimisedWithoutFocus();
    void messageIntoABackgroundWindowAsksForAttention();

private:
    VChat *windowWithTabs(int tabs, QPoint at, int firstContact = 0);
    bool startWindowManager();
    QWidget *focusedElsewhere();

    Fixture m_fixture;
    ChatPlugin *m_plugin = nullptr;
    VTestDaemon m_windowManager;
    std::unique_ptr<QWidget> m_elsewhere;
    QList<VContact> m_contacts;
};

void tst_ChatPluginWindowsX11::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of the test runner");
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty());
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty());
    QVERIFY(m_fixture.start());
    for (int i = 0; i < 13; ++i)
        m_contacts.append(serviceContact(QStringLiteral("X%1").arg(i), X11FirstId + i));
}

void tst_ChatPluginWindowsX11::cleanupTestCase()
{
    m_elsewhere.reset();
    m_fixture.stop();
    m_windowManager.stop(3000);
}

void tst_ChatPluginWindowsX11::init()
{
    setChatSetting(QStringLiteral("tabbedchat"), true);
    m_plugin = m_fixture.newPlugin();
}

void tst_ChatPluginWindowsX11::cleanup()
{
    m_fixture.unloadPlugin();
    m_plugin = nullptr;
}

VChat *tst_ChatPluginWindowsX11::windowWithTabs(int tabs, QPoint at, int firstContact)
{
    VChat *window = m_plugin->createChatWindow();
    for (int i = 0; i < tabs; ++i)
        m_plugin->openChatTab(m_contacts.at(firstContact + i), false, window);
    window->resize(320, 240);
    window->move(at);
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return nullptr;
    return window;
}

bool tst_ChatPluginWindowsX11::startWindowManager()
{
    if (m_windowManager.state() == QProcess::Running)
        return true;
    m_windowManager.start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    if (!m_windowManager.waitForStarted())
        return false;
    QTest::qWait(1000); // openbox takes the screen
    return true;
}

// Another window of the program that has the focus.
QWidget *tst_ChatPluginWindowsX11::focusedElsewhere()
{
    if (!m_elsewhere) {
        m_elsewhere = std::make_unique<QWidget>();
        m_elsewhere->setWindowTitle(QStringLiteral("elsewhere"));
        m_elsewhere->resize(200, 150);
        m_elsewhere->move(900, 600);
        m_elsewhere->show();
    }
    m_elsewhere->activateWindow();
    m_elsewhere->raise();
    if (!QTest::qWaitForWindowActive(m_elsewhere.get()))
        return nullptr;
    return m_elsewhere.get();
}

void tst_ChatPluginWindowsX11::allChatsInOwnWindowCascade_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QList<QPoint>>("expected");
    // The test runner's screen is 1280 x 1024.
    QTest::newRow("top left") << QPoint(0, 0) << 4
                              << QList<QPoint> { { 50, 50 }, { 100, 100 }, { 150, 150 } };
    // Up and left; 550 pixels of room upwards give eleven steps, the rest share the last.
    QList<QPoint> upLeft;
    for (int i = 1; i <= 12; ++i) {
        const int step = qMin(i, 11) * 50;
        upLeft.append(QPoint(900 - step, 700 - step));
    }
    QTest::newRow("bottom right, limited") << QPoint(900, 700) << 13 << upLeft;
}

void tst_ChatPluginWindowsX11::allChatsInOwnWindowCascade()
{
    QFETCH(QPoint, start);
    QFETCH(int, tabs);
    QFETCH(QList<QPoint>, expected);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 1024));
    VChat *window = windowWithTabs(tabs, start);
    QVERIFY(window);
    QCOMPARE(window->pos(), start);
    Q_EMIT window->sendCollapsChat();
    QCOMPARE(window->chatTabCount(), 1);
    for (int i = 1; i < tabs; ++i) {
        VChat *own = m_plugin->chatTab(m_contacts.at(i))->chat();
        QVERIFY(own && own != window);
        QVERIFY(QTest::qWaitForWindowExposed(own));
        QTRY_COMPARE(own->pos(), expected.at(i - 1));
        QCOMPARE(own->size(), window->size());
    }
}

void tst_ChatPluginWindowsX11::tabInOwnWindowBesideTheOld()
{
    VChat *near = windowWithTabs(2, QPoint(100, 100));
    QVERIFY(near);
    Q_EMIT near->sendCollapsChat(1, QPoint(0, 0));
    VChat *own = m_plugin->chatTab(m_contacts.at(1))->chat();
    QVERIFY(QTest::qWaitForWindowExposed(own));
    QTRY_COMPARE(own->pos(), QPoint(150, 150));

    // In the crowded corner the new window goes up and left.
    VChat *corner = windowWithTabs(2, QPoint(1100, 900), 2);
    QVERIFY(corner);
    QCOMPARE(corner->chatTabCount(), 2);
    Q_EMIT corner->sendCollapsChat(1, QPoint(0, 0));
    VChat *cornerOwn = m_plugin->chatTab(m_contacts.at(3))->chat();
    QVERIFY(cornerOwn != corner);
    QVERIFY(QTest::qWaitForWindowExposed(cornerOwn));
    QTRY_COMPARE(cornerOwn->pos(), QPoint(1050, 850));
}

void tst_ChatPluginWindowsX11::newChatOpensMinimisedWithoutFocus()
{
    QVERIFY(startWindowManager());
    QWidget *elsewhere = focusedElsewhere();
    QVERIFY(elsewhere);
    const VContact contact = m_contacts.at(0);
    QVERIFY(contact.setNewChatMessage(false));

    QVERIFY(m_fixture.push(chatPush(X11FirstId, "Guten Morgen")));
    VChatTab *tab = m_plugin->chatTab(contact);
    QVERIFY(tab && tab->chat());
    VChat *window = tab->chat();
    QTRY_VERIFY(window->isMinimized());
    QTRY_VERIFY(x11DemandsAttention(window));
    QTest::qWait(500);
    // The focus stayed where the user was working, and the message is still unread.
    QVERIFY(!window->isActiveWindow());
    QCOMPARE(QApplication::activeWindow(), elsewhere);
    QVERIFY(!contact.newChatMessage().isNull());

    // The user brings the chat up: it is read, and the window no longer asks for attention.
    window->showNormal();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTRY_VERIFY(contact.newChatMessage().isNull());
    QTRY_VERIFY(!x11DemandsAttention(window));
}

void tst_ChatPluginWindowsX11::messageIntoABackgroundWindowAsksForAttention()
{
    QVERIFY(startWindowManager());
    VChat *window = windowWithTabs(2, QPoint(100, 100));
    QVERIFY(window);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(!x11DemandsAttention(window));
    QVERIFY(focusedElsewhere());
    QTRY_VERIFY(!window->isActiveWindow());

    QVERIFY(m_fixture.push(chatPush(X11FirstId + 1, "Hallo nochmal")));
    QCOMPARE(m_plugin->chatTab(m_contacts.at(1))->chat(), window);
    QTRY_VERIFY(x11DemandsAttention(window));
    // An open window stays as it is: not minimised, not activated.
    QVERIFY(!window->isMinimized());
    QVERIFY(!window->isActiveWindow());
}

QTEST_MAIN(tst_ChatPluginWindowsX11)
#include "tst_chatpluginwindows_x11.moc"
