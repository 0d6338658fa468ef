// The screenshot tool: the full-screen cutter on an injected screen picture, the countdown, the
// now-button, and delivery to the caller's slots. The explanation dialog shows a web page: its
// tests are in web/.

#include "screenshotfixture.h"
#include "vlinkbutton.h"
#include "vscreenshooter.h"
#include "vscreenshooterfullscreencutter.h"
#include "vsettings.h"

#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace vorlyn;
using namespace screenshotfixture;

class tst_VScreenShooter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void newSelectionNeedsThreePixels_data();
    void newSelectionNeedsThreePixels();
    void dragsEditTheSelection_data();
    void dragsEditTheSelection();
    void cursorFollowsWhatIsUnderThePointer_data();
    void cursorFollowsWhatIsUnderThePointer();
    void deliversTheOutlinedPart_data();
    void deliversTheOutlinedPart();
    void endsWithoutResult_data();
    void endsWithoutResult();
    void releaseBesideTheActionButtonKeepsTheSelection();
    void sharingDeliversTheAreaInDesktopCoordinates();
    void buttonBarStaysOnTheScreen();
    void hintShowsOnlyWithoutSelection();
    void paintsTheSelectionClearAndTheRestShaded();

    void immediateShotNeedsNoDialog();
    void nowButtonEndsAZeroCountdown_data();
    void nowButtonEndsAZeroCountdown();
    void countdownShowsTheSecondsLeft();

private:
    VScreenShooter_FullscreenCutter *openCutter(bool sharing = false);
    static void drag(QWidget *widget, QPoint from, QPoint to);
    static VScreenShooter_FullscreenCutter *findCutter();
    static void setExplanation(const QString &file, bool show);

    QTemporaryDir m_folder;
    QPixmap m_screen;
    QPointer<VScreenShooter_FullscreenCutter> m_cutter;
};

void tst_VScreenShooter::initTestCase()
{
    QVERIFY(registerPictures(m_folder.path()));
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 60 + (y / 256) * 20));
    }
    m_screen = QPixmap::fromImage(image);
}

void tst_VScreenShooter::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

void tst_VScreenShooter::cleanup()
{
    delete m_cutter.data();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<VScreenShooter_FullscreenCutter *>(widget))
            delete widget;
    }
}

VScreenShooter_FullscreenCutter *tst_VScreenShooter::openCutter(bool sharing)
{
    m_cutter = new VScreenShooter_FullscreenCutter(m_screen, 0, sharing);
    m_cutter->show();
    if (!QTest::qWaitForWindowExposed(m_cutter))
        return nullptr;
    return m_cutter;
}

void tst_VScreenShooter::drag(QWidget *widget, QPoint from, QPoint to)
{
    QTest::mousePress(widget, Qt::LeftButton, {}, from);
    QTest::mouseMove(widget, (from + to) / 2);
    QTest::mouseMove(widget, to);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, to);
}

VScreenShooter_FullscreenCutter *tst_VScreenShooter::findCutter()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *cutter = qobject_cast<VScreenShooter_FullscreenCutter *>(widget)) {
            if (cutter->isVisible())
                return cutter;
        }
    }
    return nullptr;
}

void tst_VScreenShooter::setExplanation(const QString &file, bool show)
{
    VSettings settings(file, vorlyn::UserScope);
    settings.setValue(QStringLiteral("showhintdialog"), show);
}

void tst_VScreenShooter::newSelectionNeedsThreePixels_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("valid");
    QTest::newRow("3 x 40 pixels") << QPoint(102, 139) << false;
    QTest::newRow("40 x 3 pixels") << QPoint(139, 102) << false;
    QTest::newRow("4 x 4 pixels") << QPoint(103, 103) << true;
    QTest::newRow("dragged up and left") << QPoint(50, 60) << true;
}

void tst_VScreenShooter::newSelectionNeedsThreePixels()
{
    QFETCH(QPoint, to);
    QFETCH(bool, valid);
    VScreenShooter_FullscreenCutter *cutter = openCutter();
    QVERIFY(cutter);
    QSignalSpy failed(cutter, &VScreenShooter_FullscreenCutter::atFailed);
    drag(cutter, QPoint(100, 100), to);
    QCOMPARE(cutter->m_hasSelection, valid);
    QCOMPARE(cutter->m_selectionMade, valid);
    QCOMPARE(cutter->m_dragMode, 0);
    // Both corners stay where the user put them, whichever way the drag went.
    QCOMPARE(cutter->m_selection,
        QRect(QPoint(qMin(100, to.x()), qMin(100, to.y())),
            QPoint(qMax(100, to.x()), qMax(100, to.y()))));
    if (!valid) {
        // No buttons to press, and Return fails the capture.
        QCOMPARE(cutter->hitTest(QPoint(101, 101)), VScreenShooter_FullscreenCutter::HitOutside);
        QTest::keyClick(cutter, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(m_cutter.isNull(), 30000);
        QCOMPARE(failed.size(), 1);
    }
}

void tst_VScreenShooter::dragsEditTheSelection_data()
{
    // The selection starts as (100, 100) to (200, 160); the handles' centres lie one pixel
    // inside the corners and on the middles (149 and 129 are the integer halves).
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("top-left") << QPoint(101, 101) << QPoint(80, 90) << 5
                              << QRect(QPoint(80, 90), QPoint(200, 160));
    QTest::newRow("top-middle") << QPoint(151, 101) << QPoint(170, 70) << 6
                                << QRect(QPoint(100, 70), QPoint(200, 160));
    QTest::newRow("top-right") << QPoint(200, 101) << QPoint(230, 80) << 7
                               << QRect(QPoint(100, 80), QPoint(230, 160));
    QTest::newRow("middle-right") << QPoint(200, 131) << QPoint(260, 10) << 8
                                  << QRect(QPoint(100, 100), QPoint(260, 160));
    QTest::newRow("bottom-right") << QPoint(200, 160) << QPoint(250, 190) << 9
                                  << QRect(QPoint(100, 100), QPoint(250, 190));
    QTest::newRow("bottom-middle")
        << QPoint(151, 160) << QPoint(10, 200) << 10 << QRect(QPoint(100, 100), QPoint(200, 200));
    QTest::newRow("bottom-left") << QPoint(101, 160) << QPoint(60, 190) << 11
                                 << QRect(QPoint(60, 100), QPoint(200, 190));
    QTest::newRow("middle-left") << QPoint(101, 131) << QPoint(40, 131) << 12
                                 << QRect(QPoint(40, 100), QPoint(200, 160));
    QTest::newRow("middle-left past the right edge")
        << QPoint(101, 131) << QPoint(260, 131) << 12 << QRect(QPoint(200, 100), QPoint(260, 160));
    QTest::newRow("move") << QPoint(120, 110) << QPoint(140, 130) << 2
                          << QRect(QPoint(120, 120), QPoint(220, 180));
    QTest::newRow("new outside") << QPoint(300, 250) << QPoint(350, 280) << 1
                                 << QRect(QPoint(300, 250), QPoint(350, 280));
}

void tst_VScreenShooter::dragsEditTheSelection()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, release);
    QFETCH(int, mode);
    QFETCH(QRect, expected);
    VScreenShooter_FullscreenCutter *cutter = openCutter();
    QVERIFY(cutter);
    drag(cutter, QPoint(100, 100), QPoint(200, 160));
    QCOMPARE(cutter->m_selection, QRect(QPoint(100, 100), QPoint(200, 160)));

    QTest::mousePress(cutter, Qt::LeftButton, {}, press);
    QCOMPARE(cutter->m_dragMode, mode);
    QTest::mouseMove(cutter, release);
    QTest::mouseRelease(cutter, Qt::LeftButton, {}, release);
    QCOMPARE(cutter->m_dragMode, 0);
    QCOMPARE(cutter->m_selection, expected);
    QVERIFY(cutter->m_hasSelection);
}

void tst_VScreenShooter::cursorFollowsWhatIsUnderThePointer_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("shape");
    QTest::newRow("inside") << QPoint(120, 110) << int(Qt::SizeAllCursor);
    QTest::newRow("outside") << QPoint(400, 400) << int(Qt::CrossCursor);
    QTest::newRow("top-left") << QPoint(100, 100) << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom-middle") << QPoint(152, 161) << int(Qt::SizeVerCursor);
    QTest::newRow("top-right") << QPoint(199, 100) << int(Qt::SizeBDiagCursor);
    QTest::newRow("middle-left") << QPoint(99, 130) << int(Qt::SizeHorCursor);
    QTest::newRow("action button") << QPoint(140, 140) << int(Qt::PointingHandCursor);
    QTest::newRow("close button") << QPoint(180, 140) << int(Qt::PointingHandCursor);
}

void tst_VScreenShooter::cursorFollowsWhatIsUnderThePointer()
{
    QFETCH(QPoint, at);
    QFETCH(int, shape);
    VScreenShooter_FullscreenCutter *cutter = openCutter();
    QVERIFY(cutter);
    QCOMPARE(cutter->cursor().shape(), Qt::CrossCursor);
    drag(cutter, QPoint(100, 100), QPoint(200, 160));
    QTest::mouseMove(cutter, at);
    QCOMPARE(int(cutter->cursor().shape()), shape);
}

void tst_VScreenShooter::deliversTheOutlinedPart_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("return") << 0;
    QTest::newRow("enter") << 1;
    QTest::newRow("action button") << 2;
    QTest::newRow("double click inside") << 3;
}

void tst_VScreenShooter::deliversTheOutlinedPart()
{
    QFETCH(int, how);
    VScreenShooter_FullscreenCutter *cutter = openCutter();
    QVERIFY(cutter);
    QSignalSpy succeeded(cutter, qOverload<QPixmap>(&VScreenShooter_FullscreenCutter::atSucceeded));
    QSignalSpy failed(cutter, &VScreenShooter_FullscreenCutter::atFailed);
    const QRect selection(QPoint(300, 200), QPoint(420, 290));
    drag(cutter, selection.topLeft(), selection.bottomRight());
    switch (how) {
    case 0:
        QTest::keyClick(cutter, Qt::Key_Return);
        break;
    case 1:
        QTest::keyClick(cutter, Qt::Key_Enter);
        break;
    case 2: {
        const QPoint button = cutter->actionRect().center();
        QTest::mouseMove(cutter, button);
        QVERIFY(cutter->m_actionHovered);
        QTest::mousePress(cutter, Qt::LeftButton, {}, button);
        QCOMPARE(cutter->m_dragMode, 3);
        QTest::mouseRelease(cutter, Qt::LeftButton, {}, button);
        break;
    }
    case 3:
        // Qt delivers a double click as press, release, press, double click, release.
        QTest::mouseClick(cutter, Qt::LeftButton, {}, QPoint(320, 220));
        QTest::mousePress(cutter, Qt::LeftButton, {}, QPoint(320, 220));
        QTest::mouseDClick(cutter, Qt::LeftButton, {}, QPoint(320, 220));
        break;
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_cutter.isNull(), 30000);
    QCOMPARE(failed.size(), 0);
    QCOMPARE(succeeded.size(), 1);
    const QImage picture = succeeded.first().first().value<QPixmap>().toImage();
    QCOMPARE(picture.size(), selection.size());
    QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
        m_screen.copy(selection).toImage().convertToFormat(QImage::Format_RGB32));
}

void tst_VScreenShooter::endsWithoutResult_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("escape") << 0;
    QTest::newRow("close button") << 1;
    QTest::newRow("double click outside") << 2;
    QTest::newRow("focus lost") << 3;
}

void tst_VScreenShooter::endsWithoutResult()
{
    QFETCH(int, how);
    VScreenShooter_FullscreenCutter *cutter = openCutter();
    QVERIFY(cutter);
    QSignalSpy succeeded(cutter, qOverload<QPixmap>(&VScreenShooter_FullscreenCutter::atSucceeded));
    QSignalSpy failed(cutter, &VScreenShooter_FullscreenCutter::atFailed);
    drag(cutter, QPoint(300, 200), QPoint(420, 290));
    switch (how) {
    case 0:
        QTest::keyClick(cutter, Qt::Key_Escape);
        break;
    case 1: {
        const QPoint button = cutter->closeRect().center();
        QTest::mousePress(cutter, Qt::LeftButton, {}, button);
        QCOMPARE(cutter->m_dragMode, 4);
        QTest::mouseRelease(cutter, Qt::LeftButton, {}, button);
        break;
    }
    case 2:
        QTest::mouseClick(cutter, Qt::LeftButton, {}, QPoint(600, 500));
        QTest::mousePress(cutter, Qt::LeftButton, {}, QPoint(600, 500));
        QTest::mouseDClick(cutter, Qt::LeftButton, {}, QPoint(600, 500));
        break;
    case 3: {
        QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(cutter, &out);
        break;
    }
    }
    QTRY_VERIFY_WITH_TIMEOUT(m_cutter.isNull(), 30000);
    QCOMPARE(succeeded.size(), 0);
    QCOMPARE(failed.size(), 1);
}

void tst_VScreenShooter::releaseBesideTheActionButtonKeepsTheSelection()
{
    VScreenShooter_FullscreenCutter *cutter = openCutter();
    QVERIFY(cutter);
    QSignalSpy succeeded(cutter, qOverload<QPixmap>(&VScreenShooter_FullscreenCutter::atSucceeded));
    const QRect selection(QPoint(300, 200), QPoint(420, 290));
    drag(cutter, selection.topLeft(), selection.bottomRight());
    const QPoint button = cutter->actionRect().center();
    QTest::mousePress(cutter, Qt::LeftButton, {}, button);
    QTest::mouseMove(cutter, QPoint(500, 500));
    QTest::mouseRelease(cutter, Qt::LeftButton, {}, QPoint(500, 500));
    QCOMPARE(cutter->m_selection, selection);
    QVERIFY(cutter->m_hasSelection);
    QCOMPARE(cutter->m_dragMode, 0);
    QVERIFY(cutter->isVisible());
    QCOMPARE(succeeded.size(), 0);
}

void tst_VScreenShooter::sharingDeliversTheAreaInDesktopCoordinates()
{
    VScreenShooter_FullscreenCutter *cutter = openCutter(true);
    QVERIFY(cutter);
    QSignalSpy area(
        cutter, qOverload<QRect, qint32>(&VScreenShooter_FullscreenCutter::atSucceeded));
    QSignalSpy picture(cutter, qOverload<QPixmap>(&VScreenShooter_FullscreenCutter::atSucceeded));
    const QRect selection(QPoint(30, 40), QPoint(130, 90));
    drag(cutter, selection.topLeft(), selection.bottomRight());
    QTest::keyClick(cutter, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(m_cutter.isNull(), 30000);
    QCOMPARE(picture.size(), 0);
    QCOMPARE(area.size(), 1);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(area.first().at(0).toRect(), selection.translated(screen.topLeft()));
    QCOMPARE(area.first().at(1).toInt(), 0);
}

void tst_VScreenShooter::buttonBarStaysOnTheScreen()
{
    VScreenShooter_FullscreenCutter *cutter = openCutter();
    QVERIFY(cutter);
    const QRect screen = cutter->contentsRect();
    for (const QRect &selection :
        { QRect(QPoint(2, 2), QPoint(30, 30)), QRect(QPoint(700, 500), screen.bottomRight()) }) {
        drag(cutter, QPoint(400, 300), QPoint(410, 310)); // leave the handles of the former one
        drag(cutter, selection.topLeft(), selection.bottomRight());
        QVERIFY(cutter->m_hasSelection);
        QVERIFY2(screen.contains(cutter->actionRect()),
            qPrintable(QDebug::toString(cutter->actionRect())));
        QVERIFY(screen.contains(cutter->closeRect()));
        QVERIFY(!cutter->actionRect().intersects(cutter->closeRect()));
    }
}

void tst_VScreenShooter::hintShowsOnlyWithoutSelection()
{
    VScreenShooter_FullscreenCutter *cutter = openCutter();
    QVERIFY(cutter);
    QVERIFY(!cutter->m_hintVisible);
    QTRY_VERIFY_WITH_TIMEOUT(cutter->m_hintVisible, 4000);
    QVERIFY(cutter->m_hintText.contains(QStringLiteral("as an image")));
    drag(cutter, QPoint(100, 100), QPoint(200, 160));
    QVERIFY(!cutter->m_hintVisible);

    // Once a selection exists, the timer shows nothing.
    VScreenShooter_FullscreenCutter second(m_screen, 0, true);
    QVERIFY(second.m_hintText.contains(QStringLiteral("share")));
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    drag(&second, QPoint(100, 100), QPoint(200, 160));
    QVERIFY(QMetaObject::invokeMethod(&second, "slotOnUserIsAnIdiot"));
    QVERIFY(!second.m_hintVisible);
    second.m_resultDelivered = true;
}

void tst_VScreenShooter::paintsTheSelectionClearAndTheRestShaded()
{
    VScreenShooter_FullscreenCutter *cutter = openCutter();
    QVERIFY(cutter);
    const auto shaded = [](QRgb c) {
        return qRgb((qRed(c) + 0x60) / 2, (qGreen(c) + 0x60) / 2, (qBlue(c) + 0x60) / 2);
    };
    const auto near = [](QRgb a, QRgb b) {
        return qAbs(qRed(a) - qRed(b)) <= 2 && qAbs(qGreen(a) - qGreen(b)) <= 2
            && qAbs(qBlue(a) - qBlue(b)) <= 2;
    };
    const QImage source = m_screen.toImage();
    QImage painted = cutter->grab().toImage();
    QVERIFY(near(painted.pixel(150, 120), shaded(source.pixel(150, 120))));

    drag(cutter, QPoint(100, 100), QPoint(300, 250));
    painted = cutter->grab().toImage();
    for (const QPoint inside : { QPoint(150, 120), QPoint(120, 200) })
        QVERIFY(near(painted.pixel(inside), source.pixel(inside)));
    for (const QPoint outside : { QPoint(50, 50), QPoint(350, 200), QPoint(150, 300) })
        QVERIFY(near(painted.pixel(outside), shaded(source.pixel(outside))));
    // The top-left handle is black.
    QCOMPARE(painted.pixel(100, 100), qRgb(0, 0, 0));
    // The action button sits inside the selection's bottom-right corner.
    QCOMPARE(painted.pixel(cutter->actionRect().center()), QColor(Qt::green).rgb());
}

void tst_VScreenShooter::immediateShotNeedsNoDialog()
{
    setExplanation(QStringLiteral("screenshot"), true);
    Receiver receiver;
    VScreenShooter::shootDelayed(
        0, false, &receiver, SLOT(soonScreenshotSucceeded(QPixmap)), SLOT(soonScreenshotFailed()));
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(receiver.pictures.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(receiver.pictures.size(), 1, 30000);
    QCOMPARE(receiver.failures, 0);
    QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(
        receiver.pictures.first().size(), screen->geometry().size() * screen->devicePixelRatio());
}

void tst_VScreenShooter::nowButtonEndsAZeroCountdown_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("success");
    QTest::newRow("button clicked") << 0 << true;
    QTest::newRow("return") << 1 << true;
    QTest::newRow("escape") << 2 << false;
}

void tst_VScreenShooter::nowButtonEndsAZeroCountdown()
{
    QFETCH(int, how);
    QFETCH(bool, success);
    Receiver receiver;
    VScreenShooter::shootDelayed(
        0, true, &receiver, SLOT(soonScreenshotSucceeded(QPixmap)), SLOT(soonScreenshotFailed()));
    QPointer<VLinkButton> button;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *link = qobject_cast<VLinkButton *>(widget))
            button = link;
    }
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QCOMPARE(button->size(), QSize(64, 64));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(button->pos(), QPoint((screen.width() - 64) / 2, screen.height() / 2 + 5));
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    // It waits for the user.
    QTest::qWait(400);
    QVERIFY(receiver.pictures.isEmpty());
    QCOMPARE(receiver.failures, 0);

    const QKeySequence wanted(how == 2 ? Qt::Key_Escape : Qt::Key_Return);
    if (how == 0) {
        button->click();
    } else {
        QAction *action = nullptr;
        for (QAction *candidate : button->actions()) {
            if (candidate->shortcuts().contains(wanted))
                action = candidate;
        }
        QVERIFY(action);
        QCOMPARE(action->shortcutContext(), Qt::ApplicationShortcut);
        action->trigger();
    }
    if (success) {
        QTRY_COMPARE_WITH_TIMEOUT(receiver.pictures.size(), 1, 30000);
        QCOMPARE(receiver.failures, 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(receiver.failures, 1, 30000);
        QVERIFY(receiver.pictures.isEmpty());
    }
    QTRY_VERIFY_WITH_TIMEOUT(button.isNull(), 30000);
}

void tst_VScreenShooter::countdownShowsTheSecondsLeft()
{
    setExplanation(QStringLiteral("screenshot"), false);
    Receiver receiver;
    QElapsedTimer clock;
    clock.start();
    VScreenShooter::shootDelayed(2000, false, &receiver, SLOT(soonScreenshotSucceeded(QPixmap)),
        SLOT(soonScreenshotFailed()));
    const auto countWidth = [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *label = qobject_cast<QLabel *>(widget);
            if (label && label->isVisible() && !label->pixmap().isNull())
                return label->pixmap().width();
        }
        return 0;
    };
    QCOMPARE(countWidth(), 20);
    QTRY_COMPARE_WITH_TIMEOUT(countWidth(), 10, 30000);
    QVERIFY(clock.elapsed() >= 900);
    QTRY_COMPARE_WITH_TIMEOUT(receiver.pictures.size(), 1, 30000);
    // Coarse timers may fire up to 5 % early.
    QVERIFY(clock.elapsed() >= 2100);
    QTRY_COMPARE_WITH_TIMEOUT(countWidth(), 0, 30000);
}

QTEST_MAIN(tst_VScreenShooter)
#include "tst_vscreenshooter.moc"
