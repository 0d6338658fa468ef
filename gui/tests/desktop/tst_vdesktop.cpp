// The desktop helpers on one screen of a virtual X server: placement, full screen and background
// without a window manager, then attention and bringing minimised windows back with openbox.

#include "desktoptestutil.h"
#include "vdesktop.h"
#include "vtestdaemon.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace desktoptestutil;

namespace tst_vdesktop_helpers {

// Counts the events a widget gets that show it was hidden, moved or resized.
class WindowEventCounter : public QObject
{
public:
    int hides = 0;
    int moves = 0;
    int resizes = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            ++hides;
        else if (event->type() == QEvent::Move)
            ++moves;
        else if (event->type() == QEvent::Resize)
            ++resizes;
        return QObject::eventFilter(watched, event);
    }
};

const QString s_demandsAttention = QStringLiteral("_NET_WM_STATE_DEMANDS_ATTENTION");

} // namespace tst_vdesktop_helpers

using namespace tst_vdesktop_helpers;

class tst_VDesktop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    // Without a window manager.
    void nullWindowChangesNothing();
    void copiesDoNothing();
    void screenNumbersOnOneScreen();
    void centresOnTheScreen_data();
    void centresOnTheScreen();
    void centringACentredWindowLeavesItAlone();
    void setDesktopLeavesTheWindowWhereItIs_data();
    void setDesktopLeavesTheWindowWhereItIs();
    void backgroundColour_data();
    void backgroundColour();
    void fullScreenOnOneScreenIsTheSameForBothModes_data();
    void fullScreenOnOneScreenIsTheSameForBothModes();
    void fullScreenOnAWindowShownSoOnlyMovesIt();

    // With openbox.
    void flashAsksForAttentionUntilActivated();
    void foregroundBringsMinimisedWindowsBack_data();
    void foregroundBringsMinimisedWindowsBack();
    void foregroundShowsAHiddenWindow();

private:
    void startWindowManager();

    std::unique_ptr<VTestDaemon> m_windowManager;
};

void tst_VDesktop::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xwininfo")).isEmpty());
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty());
    QCOMPARE(QGuiApplication::screens().size(), 1);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1280, 1024));
}

void tst_VDesktop::cleanup()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows << widget;
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
}

void tst_VDesktop::cleanupTestCase()
{
    if (m_windowManager)
        m_windowManager->stop(3000);
}

void tst_VDesktop::startWindowManager()
{
    if (m_windowManager)
        return;
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty());
    m_windowManager = std::make_unique<VTestDaemon>();
    m_windowManager->start(QStringLiteral("openbox"), { QStringLiteral("--sm-disable") });
    QVERIFY(m_windowManager->waitForStarted());
    // openbox announces itself on the root window before it is ready, and a window mapped in
    // between may stay unmapped: a probe window shows when it really manages windows (framed).
    bool managing = false;
    for (int attempt = 0; attempt < 30 && !managing; ++attempt) {
        QWidget probe;
        probe.setGeometry(20, 20, 60, 40);
        probe.show();
        managing = QTest::qWaitForWindowExposed(&probe, 3000)
            && runXTool(QStringLiteral("xprop"),
                { QStringLiteral("-id"), QString::number(probe.winId()),
                    QStringLiteral("_NET_FRAME_EXTENTS") })
                   .contains(QLatin1Char('='));
    }
    QVERIFY(managing);
}

void tst_VDesktop::nullWindowChangesNothing()
{
    const QWidgetList before = QApplication::topLevelWidgets();
    VDesktop::flashWindow(nullptr, true);
    VDesktop::setDesktop(nullptr, 1);
    VDesktop::setBackgroundColor(nullptr, QColor(Qt::red));
    VDesktop::setCentered(nullptr);
    VDesktop::setForeground(nullptr);
    VDesktop::showFullscreen(nullptr, true);
    VDesktop::showFullscreen(nullptr, false);
    QCOMPARE(VDesktop::currentDesktop(nullptr), 0);
    QCOMPARE(QApplication::topLevelWidgets(), before);
}

void tst_VDesktop::copiesDoNothing()
{
    VDesktop first;
    VDesktop second(first);
    second = first;
    QWidget window;
    window.setGeometry(40, 50, 200, 100);
    QCOMPARE(window.geometry(), QRect(40, 50, 200, 100));
}

void tst_VDesktop::screenNumbersOnOneScreen()
{
    QCursor::setPos(1000, 900);
    QTRY_COMPARE(QCursor::pos(), QPoint(1000, 900));
    QCOMPARE(VDesktop::currentActiveDesktop(), 0);
    QWidget window;
    window.setGeometry(900, 700, 200, 100);
    QCOMPARE(VDesktop::currentDesktop(&window), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(VDesktop::currentDesktop(&window), 0);
}

void tst_VDesktop::centresOnTheScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("position");

    QTest::newRow("even differences") << QSize(200, 100) << QPoint(540, 462);
    QTest::newRow("odd differences") << QSize(201, 101) << QPoint(539, 461);
    QTest::newRow("as large as the screen") << QSize(1280, 1024) << QPoint(0, 0);
    // A window larger than the screen: the offset is negative and truncated toward zero.
    QTest::newRow("one pixel larger") << QSize(1281, 1025) << QPoint(0, 0);
    QTest::newRow("five pixels larger") << QSize(1285, 1029) << QPoint(-2, -2);
    QTest::newRow("six pixels larger") << QSize(1286, 1030) << QPoint(-3, -3);
}

void tst_VDesktop::centresOnTheScreen()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, position);

    QCursor::setPos(100, 100);
    QWidget window;
    window.resize(size);
    window.move(7, 9);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VDesktop::setCentered(&window);
    QCOMPARE(window.geometry(), QRect(position, size));
    QTRY_COMPARE(serverGeometry(&window), QRect(position, size));
}

void tst_VDesktop::centringACentredWindowLeavesItAlone()
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VDesktop::setCentered(&window);
    QTRY_COMPARE(serverGeometry(&window), QRect(490, 412, 300, 200));
    QCoreApplication::processEvents();

    WindowEventCounter counter;
    window.installEventFilter(&counter);
    VDesktop::setCentered(&window);
    QCoreApplication::processEvents();
    QCOMPARE(counter.moves, 0);
    QCOMPARE(counter.resizes, 0);
    QCOMPARE(window.geometry(), QRect(490, 412, 300, 200));
}

void tst_VDesktop::setDesktopLeavesTheWindowWhereItIs_data()
{
    QTest::addColumn<int>("screen");
    QTest::newRow("this screen") << 0;
    QTest::newRow("a second screen that does not exist") << 1;
    QTest::newRow("a far screen") << 7;
    QTest::newRow("a negative number") << -1;
}

void tst_VDesktop::setDesktopLeavesTheWindowWhereItIs()
{
    QFETCH(int, screen);
    QWidget window;
    window.setGeometry(300, 200, 250, 150);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(serverGeometry(&window), QRect(300, 200, 250, 150));
    VDesktop::setDesktop(&window, screen);
    QCoreApplication::processEvents();
    QCOMPARE(window.geometry(), QRect(300, 200, 250, 150));
    QCOMPARE(serverGeometry(&window), QRect(300, 200, 250, 150));
    QCOMPARE(VDesktop::currentDesktop(&window), 0);
    QVERIFY(window.isVisible());
}

void tst_VDesktop::backgroundColour_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("applied");

    QTest::newRow("green") << QColor(10, 200, 30) << true;
    QTest::newRow("half transparent blue") << QColor(0, 0, 255, 128) << true;
    QTest::newRow("invalid") << QColor() << false;
    QTest::newRow("invalid name") << QColor(QStringLiteral("no such colour")) << false;
}

void tst_VDesktop::backgroundColour()
{
    QFETCH(QColor, colour);
    QFETCH(bool, applied);

    QWidget widget;
    widget.resize(40, 30);
    widget.setBackgroundRole(QPalette::Base);
    const QPalette before = widget.palette();
    VDesktop::setBackgroundColor(&widget, colour);
    QCOMPARE(widget.autoFillBackground(), applied);
    if (!applied) {
        QCOMPARE(widget.palette(), before);
        QCOMPARE(widget.backgroundRole(), QPalette::Base);
        return;
    }
    QCOMPARE(widget.backgroundRole(), QPalette::Window);
    for (auto group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        QCOMPARE(widget.palette().brush(group, QPalette::Window).color(), colour);
        QCOMPARE(widget.palette().brush(group, QPalette::Window).style(), Qt::SolidPattern);
    }
}

void tst_VDesktop::fullScreenOnOneScreenIsTheSameForBothModes_data()
{
    QTest::addColumn<bool>("oneScreen");
    QTest::newRow("one screen") << true;
    QTest::newRow("all screens") << false;
}

void tst_VDesktop::fullScreenOnOneScreenIsTheSameForBothModes()
{
    QFETCH(bool, oneScreen);

    QWidget window;
    window.setGeometry(50, 60, 300, 200);
    VDesktop::showFullscreen(&window, oneScreen);
    QVERIFY(window.isVisible());
    QVERIFY(window.windowState().testFlag(Qt::WindowFullScreen));
    const Qt::WindowFlags added = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    QCOMPARE(window.windowFlags() & added, added);
    QVERIFY(window.isWindow());
    QCOMPARE(window.geometry(), QRect(0, 0, 1280, 1024));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(serverGeometry(&window), QRect(0, 0, 1280, 1024));
    QTRY_VERIFY(window.isActiveWindow());
}

void tst_VDesktop::fullScreenOnAWindowShownSoOnlyMovesIt()
{
    QWidget window;
    VDesktop::showFullscreen(&window, true);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const WId id = window.winId();
    const Qt::WindowFlags flags = window.windowFlags();
    window.setGeometry(100, 100, 400, 300);
    QTRY_COMPARE(serverGeometry(&window), QRect(100, 100, 400, 300));

    WindowEventCounter counter;
    window.installEventFilter(&counter);
    VDesktop::showFullscreen(&window, true);
    QCOMPARE(window.winId(), id);
    QCOMPARE(window.windowFlags(), flags);
    QCOMPARE(counter.hides, 0);
    QVERIFY(window.isVisible());
    QTRY_COMPARE(serverGeometry(&window), QRect(0, 0, 1280, 1024));
    QCOMPARE(counter.hides, 0);
}

void tst_VDesktop::flashAsksForAttentionUntilActivated()
{
    startWindowManager();
    QWidget other;
    other.setWindowTitle(QStringLiteral("other"));
    other.setGeometry(700, 100, 300, 200);
    QWidget window;
    window.setWindowTitle(QStringLiteral("flashing"));
    window.setGeometry(100, 100, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other, 20000));
    other.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(other.isActiveWindow(), 10000);
    QVERIFY(!serverWindowStates(&window).contains(s_demandsAttention));

    VDesktop::flashWindow(&window, true);
    QTRY_VERIFY_WITH_TIMEOUT(serverWindowStates(&window).contains(s_demandsAttention), 10000);
    // The request lasts: it has no time limit.
    QTest::qWait(1500);
    QVERIFY(serverWindowStates(&window).contains(s_demandsAttention));

    VDesktop::setForeground(&window);
    QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!serverWindowStates(&window).contains(s_demandsAttention), 10000);
}

void tst_VDesktop::foregroundBringsMinimisedWindowsBack_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("minimised from the maximised state") << true;
    QTest::newRow("only minimised") << false;
}

void tst_VDesktop::foregroundBringsMinimisedWindowsBack()
{
    QFETCH(bool, maximised);
    startWindowManager();
    const QString hidden = QStringLiteral("_NET_WM_STATE_HIDDEN");
    const QString maximisedVertically = QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT");

    QWidget window;
    window.setWindowTitle(QStringLiteral("minimised"));
    window.setGeometry(200, 150, 320, 240);
    if (maximised)
        window.showMaximized();
    else
        window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    QTRY_COMPARE_WITH_TIMEOUT(
        serverWindowStates(&window).contains(maximisedVertically), maximised, 10000);
    window.showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(serverWindowStates(&window).contains(hidden), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window.isMinimized(), 10000);

    VDesktop::setForeground(&window);
    QTRY_VERIFY_WITH_TIMEOUT(!serverWindowStates(&window).contains(hidden), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!window.isMinimized(), 10000);
    QCOMPARE(window.isMaximized(), maximised);
    QTRY_COMPARE_WITH_TIMEOUT(
        serverWindowStates(&window).contains(maximisedVertically), maximised, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), 10000);
    QVERIFY(window.isVisible());
}

void tst_VDesktop::foregroundShowsAHiddenWindow()
{
    startWindowManager();
    QWidget other;
    other.setGeometry(700, 100, 300, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other, 20000));
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    VDesktop::setForeground(&window);
    QVERIFY(window.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&window, 20000));
    QVERIFY(!window.isMinimized());
    QVERIFY(!window.isMaximized());
    QTRY_VERIFY_WITH_TIMEOUT(window.isActiveWindow(), 10000);
}

QTEST_MAIN(tst_VDesktop)
#include "tst_vdesktop.moc"
