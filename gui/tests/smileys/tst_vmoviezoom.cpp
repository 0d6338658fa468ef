// The animation zoom popup: its placement beside the source area, the fade in and out, a
// stalled event loop, the time-out and the frame drawing.
#include "smileytestutil.h"
#include "vmoviezoom.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMovie>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using vorlyn::VMovieZoom;
using namespace smileytest;

class tst_VMovieZoom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void placesBesideTheSource_data();
    void placesBesideTheSource();
    void isASquareAroundTheAnimation();
    void fadesInStepByStep();
    void stalledLoopCompletesTheFadeInOneStep();
    void clickFadesOutAndCloses();
    void timeoutClosesAtOnce_data();
    void timeoutClosesAtOnce();
    void drawsAFramedBoxWithThePictureCentred();

private:
    QTemporaryDir m_folder;
    QString m_gif; // 40 x 40 frames: the popup is 48 x 48
};

void tst_VMovieZoom::initTestCase()
{
    const QByteArray gif = animatedGif(m_folder.path(), 40);
    QVERIFY(!gif.isEmpty());
    m_gif = m_folder.filePath(QStringLiteral("zoom.gif"));
    QVERIFY(writeBytes(m_gif, gif));
}

void tst_VMovieZoom::placesBesideTheSource_data()
{
    // Source rectangles relative to the screen's available geometry, and the corner the popup
    // (48 x 48) takes. "right" and "bottom" count from the available area's far edges.
    QTest::addColumn<QRect>("source"); // x, y from the left/top; negative: from the right/bottom
    QTest::addColumn<int>("candidate");
    QTest::newRow("room everywhere") << QRect(100, 100, 26, 26) << 1;
    QTest::newRow("near the right edge") << QRect(-30, 100, 26, 26) << 2;
    QTest::newRow("near the bottom right") << QRect(-30, -30, 26, 26) << 3;
    QTest::newRow("near the bottom left") << QRect(10, -30, 26, 26) << 4;
    QTest::newRow("nowhere fits") << QRect(-20, -20, 26, 26) << 1;
}

void tst_VMovieZoom::placesBesideTheSource()
{
    QFETCH(QRect, source);
    QFETCH(int, candidate);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QRect rect = source;
    if (source.x() < 0)
        rect.moveLeft(available.right() + 1 + source.x());
    else
        rect.moveLeft(available.left() + source.x());
    if (source.y() < 0)
        rect.moveTop(available.bottom() + 1 + source.y());
    else
        rect.moveTop(available.top() + source.y());
    VMovieZoom popup(m_gif, rect);
    const int w = popup.width();
    const int h = popup.height();
    const QPoint corners[]
        = { QPoint(rect.left(), rect.top()), QPoint(rect.right() - w, rect.top()),
              QPoint(rect.right() - w, rect.bottom() - h), QPoint(rect.left(), rect.bottom() - h) };
    QCOMPARE(popup.pos(), corners[candidate - 1]);
    // Every candidate taken lies strictly inside the available area; the fallback does not.
    const QRect taken(popup.pos(), popup.size());
    if (candidate != 1 || source.x() >= 0)
        QVERIFY(available.contains(taken.adjusted(-1, -1, 1, 1)));
    else
        QVERIFY(!available.contains(taken.adjusted(-1, -1, 1, 1)));
}

void tst_VMovieZoom::isASquareAroundTheAnimation()
{
    VMovieZoom popup(m_gif, QRect(100, 100, 10, 10));
    QCOMPARE(popup.size(), QSize(48, 48));
    QCOMPARE(popup.minimumSize(), QSize(48, 48));
    QCOMPARE(popup.maximumSize(), QSize(48, 48));
    QVERIFY(popup.windowFlags() & Qt::Popup);
    QVERIFY(popup.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(popup.movie()->state(), QMovie::Running);
}

void tst_VMovieZoom::fadesInStepByStep()
{
    QPointer<VMovieZoom> popup = VMovieZoom::zoom(m_gif, nullptr, -1);
    QVERIFY(popup);
    const qreal start = popup->windowOpacity();
    QVERIFY(start < 0.15);
    // A tick right after the start raises the opacity by one small step.
    QVERIFY(QMetaObject::invokeMethod(popup, "slotOnFadingTimerTicked"));
    QVERIFY(popup->windowOpacity() > start + 0.02);
    QVERIFY(popup->windowOpacity() < start + 0.1);
    // The ticks go on until the popup is opaque.
    QTRY_COMPARE_WITH_TIMEOUT(popup->windowOpacity(), 1.0, 10000);
    popup->close();
}

void tst_VMovieZoom::stalledLoopCompletesTheFadeInOneStep()
{
    QPointer<VMovieZoom> popup = VMovieZoom::zoom(m_gif, nullptr, -1);
    QVERIFY(popup);
    const qreal start = popup->windowOpacity();
    // The GUI thread is blocked past the late-tick limit before the first tick runs.
    QThread::msleep(250);
    QTRY_VERIFY(popup->windowOpacity() != start);
    QCOMPARE(popup->windowOpacity(), 1.0);
    popup->close();
}

void tst_VMovieZoom::clickFadesOutAndCloses()
{
    QPointer<VMovieZoom> popup = VMovieZoom::zoom(m_gif, nullptr, -1);
    QTRY_COMPARE_WITH_TIMEOUT(popup->windowOpacity(), 1.0, 5000);
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(popup);
    QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), 5000);
}

void tst_VMovieZoom::timeoutClosesAtOnce_data()
{
    QTest::addColumn<int>("timeout");
    QTest::addColumn<bool>("closes");
    QTest::newRow("time-out") << 300 << true;
    QTest::newRow("no time-out") << -1 << false;
}

void tst_VMovieZoom::timeoutClosesAtOnce()
{
    QFETCH(int, timeout);
    QFETCH(bool, closes);
    QWidget owner;
    owner.resize(30, 30);
    owner.show();
    QPointer<VMovieZoom> popup = VMovieZoom::zoom(m_gif, &owner, timeout);
    QVERIFY(popup);
    QCOMPARE(popup->parentWidget(), &owner);
    if (closes) {
        QTRY_VERIFY_WITH_TIMEOUT(popup.isNull(), 5000);
        return;
    }
    // Without a time-out it stays after the fade (which takes over 400 ms) is over.
    QTRY_COMPARE_WITH_TIMEOUT(popup->windowOpacity(), 1.0, 5000);
    QTest::qWait(100);
    QVERIFY(popup && popup->isVisible());
    delete popup;
}

void tst_VMovieZoom::drawsAFramedBoxWithThePictureCentred()
{
    QImage target(30, 20, QImage::Format_ARGB32);
    target.fill(Qt::black);
    QPixmap picture(10, 4);
    picture.fill(Qt::red);
    QPainter painter(&target);
    VMovieZoom::draw(&painter, QRect(0, 0, 30, 20), picture);
    painter.end();
    const QRgb outline = QApplication::palette().color(QPalette::Mid).rgb();
    QCOMPARE(target.pixel(0, 0), outline);
    QCOMPARE(target.pixel(29, 19), outline);
    QCOMPARE(target.pixel(1, 1), QColor(Qt::white).rgb());
    // (30 - 10) / 2 = 10, (20 - 4) / 2 = 8
    QCOMPARE(target.pixel(10, 8), QColor(Qt::red).rgb());
    QCOMPARE(target.pixel(19, 11), QColor(Qt::red).rgb());
    QCOMPARE(target.pixel(9, 8), QColor(Qt::white).rgb());
    QCOMPARE(target.pixel(20, 11), QColor(Qt::white).rgb());
}

QTEST_MAIN(tst_VMovieZoom)
#include "tst_vmoviezoom.moc"
