#include "voperatingsystem.h"

#include <QtGui/qguiapplication_platform.h>
#include <QtTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace vorlyn;

// Input state read from a real X server (Xvfb), with input made by the XTest extension as a
// keyboard or mouse would make it.
class tst_VOperatingSystemInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void idleTimeRestartsOnInput();
    void followsCapsLock();
    void seesButtonsHeldDown_data();
    void seesButtonsHeldDown();
    void followsLeftHandedMapping();

private:
    void press(unsigned int button, bool down)
    {
        XTestFakeButtonEvent(m_display, button, down ? True : False, CurrentTime);
        XSync(m_display, False);
    }
    void tapKey(KeySym key)
    {
        const KeyCode code = XKeysymToKeycode(m_display, key);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        XSync(m_display, False);
    }

    Display *m_display = nullptr;
};

void tst_VOperatingSystemInput::initTestCase()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY2(x11, "needs the xcb platform");
    m_display = x11->display();
    QVERIFY(m_display);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    QVERIFY(XTestQueryExtension(m_display, &event, &error, &major, &minor));
}

void tst_VOperatingSystemInput::idleTimeRestartsOnInput()
{
    XTestFakeRelativeMotionEvent(m_display, 5, 5, CurrentTime);
    XSync(m_display, False);
    QCOMPARE(VOperatingSystem::idleTime(), 0);
    // Whole seconds pass without input.
    QTRY_VERIFY_WITH_TIMEOUT(VOperatingSystem::idleTime() >= 1, 5000);
    tapKey(XK_Shift_L);
    QCOMPARE(VOperatingSystem::idleTime(), 0);
}

void tst_VOperatingSystemInput::followsCapsLock()
{
    if (VOperatingSystem::isCapsLockToggled())
        tapKey(XK_Caps_Lock);
    QVERIFY(!VOperatingSystem::isCapsLockToggled());
    tapKey(XK_Caps_Lock);
    QVERIFY(VOperatingSystem::isCapsLockToggled());
    tapKey(XK_Caps_Lock);
    QVERIFY(!VOperatingSystem::isCapsLockToggled());
}

void tst_VOperatingSystemInput::seesButtonsHeldDown_data()
{
    QTest::addColumn<uint>("xButton");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << 1u << Qt::LeftButton;
    QTest::newRow("middle") << 2u << Qt::MiddleButton;
    QTest::newRow("right") << 3u << Qt::RightButton;
}

void tst_VOperatingSystemInput::seesButtonsHeldDown()
{
    QFETCH(uint, xButton);
    QFETCH(Qt::MouseButton, button);
    const QList<Qt::MouseButton> all { Qt::LeftButton, Qt::MiddleButton, Qt::RightButton };
    for (const Qt::MouseButton b : all)
        QVERIFY(!VOperatingSystem::isMouseButtonPressed(b));
    press(xButton, true);
    for (const Qt::MouseButton b : all)
        QCOMPARE(VOperatingSystem::isMouseButtonPressed(b), b == button);
    QVERIFY(!VOperatingSystem::isMouseButtonPressed(Qt::NoButton));
    press(xButton, false);
    QVERIFY(!VOperatingSystem::isMouseButtonPressed(button));
}

void tst_VOperatingSystemInput::followsLeftHandedMapping()
{
    unsigned char map[32];
    const int count = XGetPointerMapping(m_display, map, sizeof(map));
    QVERIFY(count >= 3);
    unsigned char swapped[32];
    memcpy(swapped, map, sizeof(map));
    std::swap(swapped[0], swapped[2]);
    QCOMPARE(XSetPointerMapping(m_display, swapped, count), MappingSuccess);
    XSync(m_display, False);
    // The user's primary button is the physical right one now.
    press(3, true);
    const bool primary = VOperatingSystem::isMouseButtonPressed(Qt::LeftButton);
    const bool secondary = VOperatingSystem::isMouseButtonPressed(Qt::RightButton);
    press(3, false);
    XSetPointerMapping(m_display, map, count);
    XSync(m_display, False);
    QVERIFY(primary);
    QVERIFY(!secondary);
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    tst_VOperatingSystemInput test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_voperatingsysteminput.moc"
