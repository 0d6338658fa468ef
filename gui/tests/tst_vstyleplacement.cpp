#include "vstyle.h"

#include <QApplication>
#include <QPainter>
#include <QtTest>

using namespace vorlyn;

namespace {

QPixmap solid(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return QPixmap::fromImage(image);
}

// A picture whose every pixel names its own place: red = x * 10, green = y * 10.
QPixmap coordinates(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 10, y * 10, 0));
    return QPixmap::fromImage(image);
}

QImage placementCanvas(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

const QRgb white = qRgb(255, 255, 255);

} // namespace

class tst_VStylePlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void threeFragments_data();
    void threeFragments();
    void threeFragmentsHorizontal();
    void nineFragments();
    void spreadFillsTheArea();
    void spreadKeepsColumnsUnderAClip();
    void spreadCornersIgnoreTheClip();
    void clippedPicture();
    void alignedPictureIsCut();
    void insertsPictureIntoPicture();
};

void tst_VStylePlacement::threeFragments_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("topRows");
    QTest::addColumn<int>("middleRows");
    QTest::newRow("room for the middle") << 100 << 30 << 40;
    QTest::newRow("ends shrink") << 40 << 20 << 0;
}

void tst_VStylePlacement::threeFragments()
{
    QFETCH(int, height);
    QFETCH(int, topRows);
    QFETCH(int, middleRows);
    QImage image = placementCanvas(QSize(5, height + 10));
    QPainter painter(&image);
    VStyle::drawFragmentedArea3V(painter, QRect(0, 5, 5, height), solid(QSize(5, 30), Qt::red),
        solid(QSize(5, 7), Qt::green), solid(QSize(5, 30), Qt::blue));
    painter.end();
    QCOMPARE(image.pixel(2, 4), white);
    QCOMPARE(image.pixel(2, 5), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(2, 5 + topRows - 1), qRgb(255, 0, 0));
    if (middleRows > 0) {
        QCOMPARE(image.pixel(2, 5 + topRows), qRgb(0, 255, 0));
        QCOMPARE(image.pixel(2, 5 + topRows + middleRows - 1), qRgb(0, 255, 0));
    }
    QCOMPARE(image.pixel(2, 5 + topRows + middleRows), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(2, 5 + height - 1), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(2, 5 + height), white);
}

void tst_VStylePlacement::threeFragmentsHorizontal()
{
    QImage image = placementCanvas(QSize(30, 3));
    QPainter painter(&image);
    VStyle::drawFragmentedArea3H(painter, QRect(0, 0, 30, 3), solid(QSize(4, 3), Qt::red),
        solid(QSize(1, 3), Qt::green), solid(QSize(6, 3), Qt::blue));
    painter.end();
    QCOMPARE(image.pixel(3, 1), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(4, 1), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(23, 1), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(24, 1), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(29, 1), qRgb(0, 0, 255));
}

void tst_VStylePlacement::nineFragments()
{
    QImage image = placementCanvas(QSize(30, 30));
    QPainter painter(&image);
    const QPixmap c = solid(QSize(1, 1), Qt::gray);
    // Row and column sizes follow the largest fragment: top 4 (from topRight), left 3.
    VStyle::drawFragmentedArea9(painter, QRect(2, 2, 20, 20), solid(QSize(3, 2), Qt::red), c,
        solid(QSize(2, 4), Qt::blue), c, solid(QSize(1, 1), Qt::green), c, c, c,
        solid(QSize(5, 5), Qt::yellow));
    painter.end();
    QCOMPARE(image.pixel(2, 2), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(4, 5), qRgb(255, 0, 0)); // the top-left corner stretched to 3 x 4
    QCOMPARE(image.pixel(5, 6), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(16, 16), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(17, 2), qRgb(0, 0, 255)); // right column 5 wide: 17..21
    QCOMPARE(image.pixel(21, 21), qRgb(255, 255, 0)); // ends at rect.right inclusive
    QCOMPARE(image.pixel(22, 21), white);
}

void tst_VStylePlacement::spreadFillsTheArea()
{
    QImage image = placementCanvas(QSize(20, 20));
    QPainter painter(&image);
    const QPixmap picture = coordinates(QSize(6, 6));
    // An invalid clip counts as the whole area.
    VStyle::drawSpreadedPixmap(
        painter, picture, QPoint(8, 8), QRect(2, 2, 15, 15), QRect(), true, 1);
    painter.end();
    // The strips reach one row (column) into the picture: its inner pixels stay unscaled.
    QCOMPARE(image.pixel(10, 10), qRgb(20, 20, 0));
    QCOMPARE(image.pixel(11, 11), qRgb(30, 30, 0));
    QCOMPARE(image.pixel(10, 3), qRgb(20, 0, 0)); // the top row spread upwards, column for column
    QCOMPARE(image.pixel(16, 10), qRgb(50, 20, 0)); // the right column spread to the right
    QCOMPARE(image.pixel(2, 2), qRgb(0, 0, 0)); // the top-left corner
    QCOMPARE(image.pixel(16, 16), qRgb(50, 50, 0)); // the bottom-right corner
    QCOMPARE(image.pixel(1, 1), white);
    QCOMPARE(image.pixel(17, 17), white);
}

void tst_VStylePlacement::spreadKeepsColumnsUnderAClip()
{
    QImage image = placementCanvas(QSize(20, 20));
    QPainter painter(&image);
    const QPixmap picture = coordinates(QSize(6, 6));
    VStyle::drawSpreadedPixmap(
        painter, picture, QPoint(5, 8), QRect(0, 0, 20, 20), QRect(7, 0, 13, 20), false, 1);
    painter.end();
    QCOMPARE(image.pixel(6, 9), white); // left of the clip
    QCOMPARE(image.pixel(7, 10), qRgb(20, 20, 0)); // centre: column 2 of the picture under x = 7
    QCOMPARE(image.pixel(7, 2), qRgb(20, 0, 0)); // top strip: the same column
    QCOMPARE(image.pixel(8, 18), qRgb(30, 50, 0)); // bottom strip: column 3, last row
}

void tst_VStylePlacement::spreadCornersIgnoreTheClip()
{
    QImage image = placementCanvas(QSize(20, 20));
    QPainter painter(&image);
    const QPixmap picture = coordinates(QSize(4, 4));
    VStyle::drawSpreadedPixmap(
        painter, picture, QPoint(8, 8), QRect(0, 0, 20, 20), QRect(8, 8, 4, 4), true, 1);
    painter.end();
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(19, 19), qRgb(30, 30, 0));
    QCOMPARE(image.pixel(12, 2), qRgb(30, 0, 0));
}

void tst_VStylePlacement::clippedPicture()
{
    const QPixmap picture = coordinates(QSize(4, 4));
    QImage image = placementCanvas(QSize(10, 10));
    QPainter painter(&image);
    VStyle::drawPixmapClipped(painter, picture, QPoint(2, 2), QRect(3, 3, 10, 10));
    VStyle::drawPixmapClipped(painter, picture, QPoint(20, 20), QRect(0, 0, 5, 5));
    painter.end();
    QCOMPARE(image.pixel(2, 2), white);
    QCOMPARE(image.pixel(3, 3), qRgb(10, 10, 0));
    QCOMPARE(image.pixel(5, 5), qRgb(30, 30, 0));
    QCOMPARE(image.pixel(6, 6), white);

    QImage whole = placementCanvas(QSize(10, 10));
    QPainter wholePainter(&whole);
    VStyle::drawPixmapClipped(wholePainter, picture, QPoint(1, 1), QRect());
    wholePainter.end();
    QCOMPARE(whole.pixel(1, 1), qRgb(0, 0, 0));
}

void tst_VStylePlacement::alignedPictureIsCut()
{
    const QPixmap picture = coordinates(QSize(20, 20));
    QImage image = placementCanvas(QSize(20, 20));
    QPainter painter(&image);
    VStyle::drawAlignedPixmap(&painter, QRect(5, 5, 10, 10), Qt::AlignCenter, picture);
    painter.end();
    // The middle 10 x 10 pixels of the picture at their own place.
    QCOMPARE(image.pixel(5, 5), qRgb(50, 50, 0));
    QCOMPARE(image.pixel(14, 14), qRgb(140, 140, 0));
    QCOMPARE(image.pixel(4, 4), white);
    QCOMPARE(image.pixel(15, 15), white);
}

void tst_VStylePlacement::insertsPictureIntoPicture()
{
    QPixmap target = solid(QSize(6, 6), Qt::white);
    VStyle::insertPictureIntoPicture(solid(QSize(3, 3), Qt::red), target, QPoint(4, 4));
    const QImage image = target.toImage();
    QCOMPARE(image.pixel(5, 5), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(3, 3), white);
    QPixmap untouched = solid(QSize(6, 6), Qt::white);
    const qint64 key = untouched.cacheKey();
    VStyle::insertPictureIntoPicture(solid(QSize(3, 3), Qt::red), untouched, QPoint(6, 6));
    QCOMPARE(untouched.cacheKey(), key);
}

QTEST_MAIN(tst_VStylePlacement)
#include "tst_vstyleplacement.moc"
