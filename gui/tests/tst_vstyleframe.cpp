#include "vpalette.h"
#include "vstyle.h"
#include "vstyleframe.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;

class tst_VStyleFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hitTest_data();
    void hitTest();
    void clientRectInsetsTheFrame();
    void shapeRoundsTheCorners();
    void windowsGetTheFrame();
    void windowsBeforeActivationKeepTheirs();
    void paintsTheFrame();
    void disabledCloseButtonDoesNotClose();
    void closeButtonCloses();
    void extensionIsWithdrawnOnlyByTheZeroRectangle();

private:
    static VStyleFrame::Geometry geometry();
    static void click(QWidget *window, QPoint pos)
    {
        QMouseEvent press(QEvent::MouseButtonPress, pos, window->mapToGlobal(pos), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, pos, window->mapToGlobal(pos),
            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &release);
    }
};

// A 400 x 300 window with a 28-pixel caption, 4-pixel side borders, a 6-pixel bottom border,
// 8-pixel corners, buttons of 26 x 18 (close 38 x 18) and a 20 x 16 logo.
VStyleFrame::Geometry tst_VStyleFrame::geometry()
{
    VStyleFrame::Geometry g;
    g.windowSize = QSize(400, 300);
    g.closeBack = QSize(38, 18);
    g.maximizeBack = QSize(26, 18);
    g.minimizeBack = QSize(26, 18);
    g.logo = QSize(20, 16);
    g.captionHeight = 28;
    g.leftBorderWidth = 4;
    g.rightBorderWidth = 4;
    g.bottomBorderHeight = 6;
    g.topLeftWidth = 8;
    g.topRightWidth = 8;
    return g;
}

void tst_VStyleFrame::initTestCase()
{
    QVERIFY(VStyle::init(QStringLiteral("heron")));
    QVERIFY(VStyleFrame::instance().isActive());
    QVERIFY(VStyle::hasStyledFrame());
    QCOMPARE(VStyleFrame::instance().lowerFrameShift(), 6);
}

void tst_VStyleFrame::hitTest_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("expected");
    // Normal window: buttons from x = 392 leftwards: close 354-391, maximise 328-353,
    // minimise 302-327, each at y 0-17; logo at (8, 6) 20 x 16.
    QTest::newRow("client") << "normal" << QPoint(200, 150) << int(VStyleFrame::HitClient);
    QTest::newRow("close") << "normal" << QPoint(360, 5) << int(VStyleFrame::HitCloseButton);
    QTest::newRow("close last column")
        << "normal" << QPoint(391, 17) << int(VStyleFrame::HitCloseButton);
    QTest::newRow("maximise") << "normal" << QPoint(340, 5) << int(VStyleFrame::HitMaximizeButton);
    QTest::newRow("minimise") << "normal" << QPoint(310, 5) << int(VStyleFrame::HitMinimizeButton);
    QTest::newRow("logo") << "normal" << QPoint(10, 10) << int(VStyleFrame::HitSystemMenu);
    QTest::newRow("top left") << "normal" << QPoint(1, 1) << int(VStyleFrame::HitTopLeft);
    QTest::newRow("top left side") << "normal" << QPoint(2, 20) << int(VStyleFrame::HitTopLeft);
    QTest::newRow("top right") << "normal" << QPoint(398, 2) << int(VStyleFrame::HitTopRight);
    QTest::newRow("bottom left") << "normal" << QPoint(1, 298) << int(VStyleFrame::HitBottomLeft);
    QTest::newRow("bottom right") << "normal" << QPoint(399, 299)
                                  << int(VStyleFrame::HitBottomRight);
    QTest::newRow("top edge") << "normal" << QPoint(150, 2) << int(VStyleFrame::HitTop);
    QTest::newRow("bottom edge") << "normal" << QPoint(150, 297) << int(VStyleFrame::HitBottom);
    QTest::newRow("left edge") << "normal" << QPoint(1, 150) << int(VStyleFrame::HitLeft);
    QTest::newRow("right edge") << "normal" << QPoint(398, 150) << int(VStyleFrame::HitRight);
    QTest::newRow("caption") << "normal" << QPoint(150, 15) << int(VStyleFrame::HitCaption);
    QTest::newRow("outside") << "normal" << QPoint(400, 150) << int(VStyleFrame::HitNowhere);

    // Maximised (frame extent 0): W = (-3, -3, 403, 300), client from y = 25; buttons are hit
    // from y = 0.
    QTest::newRow("max client") << "maximized" << QPoint(200, 25) << int(VStyleFrame::HitClient);
    QTest::newRow("max close") << "maximized" << QPoint(360, 0) << int(VStyleFrame::HitCloseButton);
    QTest::newRow("max caption") << "maximized" << QPoint(150, 20) << int(VStyleFrame::HitCaption);

    // Fixed size: no maximise button (minimise moves right), corners are borders, the top edge
    // is caption and the bottom edge border.
    QTest::newRow("fixed maximise place")
        << "fixed" << QPoint(340, 5) << int(VStyleFrame::HitMinimizeButton);
    QTest::newRow("fixed corner") << "fixed" << QPoint(1, 1) << int(VStyleFrame::HitBorder);
    QTest::newRow("fixed top") << "fixed" << QPoint(150, 2) << int(VStyleFrame::HitCaption);
    QTest::newRow("fixed bottom") << "fixed" << QPoint(150, 297) << int(VStyleFrame::HitBorder);
    QTest::newRow("fixed left") << "fixed" << QPoint(1, 150) << int(VStyleFrame::HitBorder);

    // No close button: the others move to the right end.
    QTest::newRow("no close maximise")
        << "noclose" << QPoint(380, 5) << int(VStyleFrame::HitMaximizeButton);
    QTest::newRow("no close minimise")
        << "noclose" << QPoint(360, 5) << int(VStyleFrame::HitMinimizeButton);
    QTest::newRow("no close former close place")
        << "noclose" << QPoint(332, 5) << int(VStyleFrame::HitCaption);
}

void tst_VStyleFrame::hitTest()
{
    QFETCH(QString, kind);
    QFETCH(QPoint, pos);
    QFETCH(int, expected);
    VStyleFrame::Geometry g = geometry();
    if (kind == QLatin1String("maximized")) {
        g.maximized = true;
    } else if (kind == QLatin1String("fixed")) {
        g.horizontallyResizable = false;
        g.verticallyResizable = false;
        g.hasMaximizeButton = false;
    } else if (kind == QLatin1String("noclose")) {
        g.hasCloseButton = false;
    }
    QCOMPARE(int(VStyleFrame::determineHitArea(g, pos)), expected);
}

void tst_VStyleFrame::clientRectInsetsTheFrame()
{
    VStyleFrame::Geometry g = geometry();
    QCOMPARE(VStyleFrame::clientRect(g), QRect(4, 28, 392, 266));
    g.maximized = true;
    QCOMPARE(VStyleFrame::clientRect(g), QRect(0, 25, 400, 275));
}

void tst_VStyleFrame::shapeRoundsTheCorners()
{
    const QRegion shape = VStyleFrame::windowShape(QSize(200, 100));
    QVERIFY(!shape.contains(QPoint(0, 0)));
    QVERIFY(!shape.contains(QPoint(199, 0)));
    QVERIFY(!shape.contains(QPoint(0, 99)));
    QVERIFY(!shape.contains(QPoint(199, 99)));
    QVERIFY(shape.contains(QPoint(6, 0)));
    QVERIFY(shape.contains(QPoint(100, 50)));
    QVERIFY(shape.contains(QPoint(0, 50)));
    QVERIFY(!shape.contains(QPoint(200, 50)));
}

void tst_VStyleFrame::windowsGetTheFrame()
{
    QWidget window;
    window.setContentsMargins(1, 2, 3, 4);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(VStyleFrame::instance().isStyledWindow(&window));
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window.contentsMargins(), QMargins(1 + 4, 2 + 28, 3 + 4, 4 + 6));
    QVERIFY(!window.mask().contains(QPoint(0, 0)));

    // Pop-ups and frameless windows keep what they have.
    QWidget popup(nullptr, Qt::Popup);
    popup.show();
    QVERIFY(!VStyleFrame::instance().isStyledWindow(&popup));
    QWidget frameless(nullptr, Qt::FramelessWindowHint);
    frameless.show();
    QVERIFY(!VStyleFrame::instance().isStyledWindow(&frameless));
    QCOMPARE(frameless.contentsMargins(), QMargins());
}

void tst_VStyleFrame::windowsBeforeActivationKeepTheirs()
{
    VStyleFrame::instance().setActive(false);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VStyleFrame::instance().setActive(true);
    window.hide();
    window.show();
    QVERIFY(!VStyleFrame::instance().isStyledWindow(&window));
}

void tst_VStyleFrame::paintsTheFrame()
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Framed"));
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);
    const QImage image = window.screen()->grabWindow(window.winId()).toImage();
    QCOMPARE(image.size(), window.size());
    // The frame is painted over the window's own background: the side border and the caption
    // buttons differ from the content, and the title is written into the caption.
    const QColor content = image.pixelColor(150, 100);
    QVERIFY(image.pixelColor(2, 100) != content);
    QVERIFY(image.pixelColor(297, 100) != content);
    const VStyleFrame::Geometry g = VStyleFrame::instance().geometryOf(&window);
    QVERIFY(image.pixelColor(VStyleFrame::closeButtonRect(g).center()) != content);
    const QColor caption = image.pixelColor(200, 14);
    bool text = false;
    for (int x = 30; x < 120 && !text; ++x)
        text = image.pixelColor(x, 14) != caption;
    QVERIFY(text);
}

void tst_VStyleFrame::disabledCloseButtonDoesNotClose()
{
    QWidget window;
    window.setProperty("vstyleframe_closedisabled", true);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const VStyleFrame::Geometry g = VStyleFrame::instance().geometryOf(&window);
    click(&window, VStyleFrame::closeButtonRect(g).center());
    QCoreApplication::processEvents();
    QVERIFY(window.isVisible());
}

void tst_VStyleFrame::closeButtonCloses()
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const VStyleFrame::Geometry g = VStyleFrame::instance().geometryOf(&window);
    QVERIFY(VStyleFrame::closeButtonRect(g).isValid());
    // A press on the close button and a release elsewhere does nothing.
    const QPoint close = VStyleFrame::closeButtonRect(g).center();
    QMouseEvent press(QEvent::MouseButtonPress, close, window.mapToGlobal(close), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QMouseEvent away(QEvent::MouseButtonRelease, QPoint(150, 100),
        window.mapToGlobal(QPoint(150, 100)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &away);
    QCoreApplication::processEvents();
    QVERIFY(window.isVisible());
    click(&window, close);
    QTRY_VERIFY(!window.isVisible());
}

void tst_VStyleFrame::extensionIsWithdrawnOnlyByTheZeroRectangle()
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    VStyleFrame &frame = VStyleFrame::instance();
    frame.extendIntoClientArea(&window, QRect(0, 0, 1, 21)); // bottom() = 20
    QCOMPARE(frame.m_clientAreaExtensions.value(&window).bottom(), 20);
    frame.extendIntoClientArea(&window, QRect()); // stored like any other
    QVERIFY(frame.m_clientAreaExtensions.contains(&window));
    frame.extendIntoClientArea(&window, QRect(QPoint(0, 0), QPoint(0, 0)));
    QVERIFY(!frame.m_clientAreaExtensions.contains(&window));
    // The style forwards the hint to the frame.
    QStyleOption option;
    option.rect = QRect(0, 0, 1, 11);
    QCOMPARE(window.style()->styleHint(VStyle::SH_ExtendFrameIntoClientArea, &option, &window), 1);
    QCOMPARE(frame.m_clientAreaExtensions.value(&window).bottom(), 10);
}

QTEST_MAIN(tst_VStyleFrame)
#include "tst_vstyleframe.moc"
