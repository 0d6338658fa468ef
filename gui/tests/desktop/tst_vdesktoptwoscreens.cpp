// The desktop helpers on two screens side by side: one 2560 x 1024 screen of the virtual X server
// split into two monitors of 1280 x 1024 before the application connects. No window manager.

#include "desktoptestutil.h"
#include "vdesktop.h"

#include <QApplication>
#include <QCursor>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include <cstdlib>

using namespace vorlyn;
using namespace desktoptestutil;

namespace tst_vdesktoptwoscreens_helpers {

const QRect s_left(0, 0, 1280, 1024);
const QRect s_right(1280, 0, 1280, 1024);

// Moves the pointer and waits until the server has it there.
bool movePointer(const QPoint &position)
{
    QCursor::setPos(position);
    return QTest::qWaitFor([&position] { return QCursor::pos() == position; }, 5000);
}

} // namespace tst_vdesktoptwoscreens_helpers

using namespace tst_vdesktoptwoscreens_helpers;

class tst_VDesktopTwoScreens : public QObject
{
    Q_OBJECT

public:
    // The monitors must exist when Qt reads the screens, that is before the application object.
    static void initMain()
    {
        std::system("xrandr --setmonitor left 1280/338x1024/270+0+0 screen"
                    " && xrandr --setmonitor right 1280/338x1024/270+1280+0 none");
    }

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void activeScreenFollowsThePointer_data();
    void activeScreenFollowsThePointer();
    void windowIsOnTheScreenOfItsCentre_data();
    void windowIsOnTheScreenOfItsCentre();
    void centresADialogOnItsParentsScreen_data();
    void centresADialogOnItsParentsScreen();
    void centresALoneWindowUnderThePointer_data();
    void centresALoneWindowUnderThePointer();
    void setDesktopLeavesTheWindowWhereItIs_data();
    void setDesktopLeavesTheWindowWhereItIs();
    void fullScreenOverAllScreens();
    void fullScreenOnOneScreen_data();
    void fullScreenOnOneScreen();
};

void tst_VDesktopTwoScreens::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QList<QScreen *> screens = QGuiApplication::screens();
    QVERIFY2(screens.size() == 2,
        "the test's X server has not been split into two monitors: it needs xrandr and a screen "
        "of 2560 x 1024 (VORLYN_XVFB_SERVER_ARGS)");
    QCOMPARE(screens.at(0)->geometry(), s_left);
    QCOMPARE(screens.at(1)->geometry(), s_right);
    QCOMPARE(screens.at(0)->virtualSiblings().size(), 2);
}

void tst_VDesktopTwoScreens::cleanup()
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *widget : QApplication::topLevelWidgets())
        windows << widget;
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
}

void tst_VDesktopTwoScreens::activeScreenFollowsThePointer_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<int>("screen");

    QTest::newRow("top left corner") << QPoint(0, 0) << 0;
    QTest::newRow("last column of the left screen") << QPoint(1279, 500) << 0;
    QTest::newRow("first column of the right screen") << QPoint(1280, 500) << 1;
    QTest::newRow("bottom right corner") << QPoint(2559, 1023) << 1;
}

void tst_VDesktopTwoScreens::activeScreenFollowsThePointer()
{
    QFETCH(QPoint, pointer);
    QFETCH(int, screen);
    QVERIFY(movePointer(pointer));
    QCOMPARE(VDesktop::currentActiveDesktop(), screen);
}

void tst_VDesktopTwoScreens::windowIsOnTheScreenOfItsCentre_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("screen");

    QTest::newRow("left") << QRect(100, 100, 300, 200) << 0;
    QTest::newRow("right") << QRect(1500, 100, 300, 200) << 1;
    QTest::newRow("across, mostly right") << QRect(1200, 100, 300, 200) << 1;
    QTest::newRow("across, mostly left") << QRect(1100, 100, 300, 200) << 0;
}

void tst_VDesktopTwoScreens::windowIsOnTheScreenOfItsCentre()
{
    QFETCH(QRect, geometry);
    QFETCH(int, screen);
    // The pointer on the other screen: the window's own place counts.
    QVERIFY(movePointer(screen == 0 ? QPoint(2000, 500) : QPoint(200, 500)));
    QWidget window;
    window.setGeometry(geometry);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(VDesktop::currentDesktop(&window), screen);
}

void tst_VDesktopTwoScreens::centresADialogOnItsParentsScreen_data()
{
    QTest::addColumn<QRect>("parentGeometry");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QRect>("centred");

    QTest::newRow("parent right, pointer left")
        << QRect(1400, 100, 600, 400) << QPoint(300, 300) << QRect(1280 + 490, 412, 300, 200);
    QTest::newRow("parent left, pointer right")
        << QRect(100, 100, 600, 400) << QPoint(2000, 300) << QRect(490, 412, 300, 200);
}

void tst_VDesktopTwoScreens::centresADialogOnItsParentsScreen()
{
    QFETCH(QRect, parentGeometry);
    QFETCH(QPoint, pointer);
    QFETCH(QRect, centred);

    QWidget parent;
    parent.setGeometry(parentGeometry);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QVERIFY(movePointer(pointer));
    QWidget dialog(&parent, Qt::Dialog);
    dialog.resize(300, 200);
    VDesktop::setCentered(&dialog);
    QCOMPARE(dialog.geometry(), centred);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE(serverGeometry(&dialog), centred);
}

void tst_VDesktopTwoScreens::centresALoneWindowUnderThePointer_data()
{
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("centred");

    QTest::newRow("left") << QPoint(10, 10) << QSize(201, 101) << QRect(539, 461, 201, 101);
    QTest::newRow("right") << QPoint(2500, 1000) << QSize(201, 101)
                           << QRect(1280 + 539, 461, 201, 101);
    QTest::newRow("right, larger than the screen")
        << QPoint(1300, 10) << QSize(1285, 1029) << QRect(1280 - 2, -2, 1285, 1029);
}

void tst_VDesktopTwoScreens::centresALoneWindowUnderThePointer()
{
    QFETCH(QPoint, pointer);
    QFETCH(QSize, size);
    QFETCH(QRect, centred);

    QVERIFY(movePointer(pointer));
    QWidget window;
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VDesktop::setCentered(&window);
    QCOMPARE(window.geometry(), centred);
    QTRY_COMPARE(serverGeometry(&window), centred);
}

void tst_VDesktopTwoScreens::setDesktopLeavesTheWindowWhereItIs_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("asked");

    QTest::newRow("left, asked for right") << QRect(100, 100, 300, 200) << 0 << 1;
    QTest::newRow("right, asked for left") << QRect(1500, 100, 300, 200) << 1 << 0;
    QTest::newRow("right, asked for its own") << QRect(1500, 100, 300, 200) << 1 << 1;
    QTest::newRow("left, asked for a third") << QRect(100, 100, 300, 200) << 0 << 2;
}

void tst_VDesktopTwoScreens::setDesktopLeavesTheWindowWhereItIs()
{
    QFETCH(QRect, geometry);
    QFETCH(int, screen);
    QFETCH(int, asked);

    QWidget window;
    window.setGeometry(geometry);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(serverGeometry(&window), geometry);
    VDesktop::setDesktop(&window, asked);
    QCoreApplication::processEvents();
    QCOMPARE(window.geometry(), geometry);
    QCOMPARE(serverGeometry(&window), geometry);
    QCOMPARE(VDesktop::currentDesktop(&window), screen);
}

void tst_VDesktopTwoScreens::fullScreenOverAllScreens()
{
    QVERIFY(movePointer(QPoint(2000, 500)));
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    VDesktop::showFullscreen(&window, false);
    QVERIFY(window.isVisible());
    // As large as both screens together, without the full-screen state.
    QVERIFY(!window.windowState().testFlag(Qt::WindowFullScreen));
    const Qt::WindowFlags added = Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    QCOMPARE(window.windowFlags() & added, added);
    QCOMPARE(window.geometry(), QRect(0, 0, 2560, 1024));
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(serverGeometry(&window), QRect(0, 0, 2560, 1024));
    QTRY_VERIFY(window.isActiveWindow());
}

void tst_VDesktopTwoScreens::fullScreenOnOneScreen_data()
{
    QTest::addColumn<QRect>("parentGeometry");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QRect>("covered");

    QTest::newRow("no parent, pointer right") << QRect() << QPoint(2000, 500) << s_right;
    QTest::newRow("no parent, pointer left") << QRect() << QPoint(500, 500) << s_left;
    QTest::newRow("parent right, pointer left")
        << QRect(1500, 100, 300, 200) << QPoint(500, 500) << s_right;
}

void tst_VDesktopTwoScreens::fullScreenOnOneScreen()
{
    QFETCH(QRect, parentGeometry);
    QFETCH(QPoint, pointer);
    QFETCH(QRect, covered);

    std::unique_ptr<QWidget> parent;
    if (parentGeometry.isValid()) {
        parent = std::make_unique<QWidget>();
        parent->setGeometry(parentGeometry);
        parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(parent.get()));
    }
    QVERIFY(movePointer(pointer));
    auto *window = new QWidget(parent.get(), Qt::Dialog);
    std::unique_ptr<QWidget> owned(parent ? nullptr : window);
    window->resize(300, 200);
    VDesktop::showFullscreen(window, true);
    QVERIFY(window->isVisible());
    QVERIFY(window->windowState().testFlag(Qt::WindowFullScreen));
    QCOMPARE(window->geometry(), covered);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_COMPARE(serverGeometry(window), covered);
    QCOMPARE(VDesktop::currentDesktop(window), covered == s_left ? 0 : 1);
}

QTEST_MAIN(tst_VDesktopTwoScreens)
#include "tst_vdesktoptwoscreens.moc"
