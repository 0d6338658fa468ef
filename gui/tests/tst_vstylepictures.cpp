#include "vpalette.h"
#include "vstyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmapCache>
#include <QtTest>

using namespace vorlyn;

namespace {

QPixmap filled(QSize size, QColor color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return QPixmap::fromImage(image);
}

QRgb pixelAt(const QPixmap &pixmap, int x, int y)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

enum class PaintFamily { Shadow, Gloriole, Colored };

// A 16 x 12 picture whose every column has its own grey level and whose right part is
// transparent, so that each source part and size paints differently.
QPixmap formsPicture()
{
    QImage image(16, 12, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 11; ++x)
            image.setPixel(x, y, qRgb(20 * x + 10, 20 * x + 10, 20 * x + 10));
    }
    return QPixmap::fromImage(image);
}

void paintFullForm(
    PaintFamily family, QPainter &painter, QRectF target, const QPixmap &pixmap, QRectF source)
{
    switch (family) {
    case PaintFamily::Shadow:
        VStyle::drawPictureShadow(painter, target, pixmap, source);
        break;
    case PaintFamily::Gloriole:
        VStyle::drawPictureGloriole(painter, target, pixmap, source, QColor(0, 0, 255));
        break;
    case PaintFamily::Colored:
        VStyle::drawColoredPixmap(
            painter, target, pixmap, source, QPainter::CompositionMode_Multiply);
        break;
    }
}

// Paints with argument form `form` (the order of the forms of the painting families).
template <typename Family> void paintForm(int form, QPainter &p, const QPixmap &pm, Family draw)
{
    switch (form) {
    case 0:
        draw(p, QRect(3, 4, 20, 14), pm, QRect(2, 1, 10, 8));
        break;
    case 1:
        draw(p, 3, 4, 20, 14, pm, 2, 1, 10, 8);
        break;
    case 2:
        draw(p, 5, 6, pm, 2, 1, 10, 8);
        break;
    case 3:
        draw(p, QPointF(5.5, 6.5), pm, QRectF(2, 1, 10, 8));
        break;
    case 4:
        draw(p, QPoint(5, 6), pm, QRect(2, 1, 10, 8));
        break;
    case 5:
        draw(p, QPointF(5.5, 6.5), pm);
        break;
    case 6:
        draw(p, QPoint(5, 6), pm);
        break;
    case 7:
        draw(p, 5, 6, pm);
        break;
    case 8:
        draw(p, QRect(3, 4, 20, 14), pm);
        break;
    case 9:
        draw(p, 3, 4, 20, 14, pm);
        break;
    }
}

void paintShortForm(PaintFamily family, int form, QPainter &painter, const QPixmap &pixmap)
{
    switch (family) {
    case PaintFamily::Shadow:
        paintForm(form, painter, pixmap,
            [](QPainter &p, auto... args) { VStyle::drawPictureShadow(p, args...); });
        break;
    case PaintFamily::Gloriole:
        paintForm(form, painter, pixmap, [](QPainter &p, auto... args) {
            VStyle::drawPictureGloriole(p, args..., QColor(0, 0, 255));
        });
        break;
    case PaintFamily::Colored:
        paintForm(form, painter, pixmap, [](QPainter &p, auto... args) {
            VStyle::drawColoredPixmap(p, args..., QPainter::CompositionMode_Multiply);
        });
        break;
    }
}

QImage picturesCanvas()
{
    QImage image(48, 40, QImage::Format_ARGB32);
    image.fill(qRgb(255, 255, 255));
    return image;
}

} // namespace

class tst_VStylePictures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void contrastAndBrightness_data();
    void contrastAndBrightness();
    void blendsAColor();
    void replacesExactColorsOnly();
    void factorsChannels();
    void makesGreyPictures();
    void framesAPicture();
    void outlinesASilhouette();
    void shadowBlursTheAlpha();
    void nullPicturesPassThrough();
    void glowIsComputedOnce();
    void coloredPixmapFollowsTheUsersColor();
    void dominatingColor_data();
    void dominatingColor();
    void rotatesAndMirrors();
    void paintingFormsReduceToTheFullForm_data();
    void paintingFormsReduceToTheFullForm();
    void shadowAtAPointUsesTheWholePicture();
    void colorChanges_data();
    void colorChanges();
    void contrastColor_data();
    void contrastColor();
};

void tst_VStylePictures::initTestCase()
{
    VPalette::init();
}

void tst_VStylePictures::contrastAndBrightness_data()
{
    QTest::addColumn<bool>("contrast");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QColor>("input");
    QTest::addColumn<QColor>("output");
    QTest::newRow("contrast -100 is mid grey")
        << true << -100 << QColor(10, 200, 250, 200) << QColor(127, 127, 127, 200);
    QTest::newRow("contrast clamped")
        << true << -300 << QColor(10, 200, 250) << QColor(127, 127, 127);
    QTest::newRow("contrast 100 quadruples")
        << true << 100 << QColor(120, 140, 128) << QColor(97, 177, 129);
    QTest::newRow("brightness -100 is black")
        << false << -100 << QColor(10, 200, 250) << QColor(0, 0, 0);
    QTest::newRow("brightness 100 doubles")
        << false << 100 << QColor(10, 100, 200) << QColor(20, 200, 255);
}

void tst_VStylePictures::contrastAndBrightness()
{
    QFETCH(bool, contrast);
    QFETCH(int, amount);
    QFETCH(QColor, input);
    QFETCH(QColor, output);
    QPixmap pixmap = filled(QSize(3, 3), input);
    if (contrast)
        VStyle::changePixmapContrast(pixmap, amount);
    else
        VStyle::changePixmapBrightness(pixmap, amount);
    const QRgb p = pixelAt(pixmap, 1, 1);
    QVERIFY2(qAbs(qRed(p) - output.red()) <= 1 && qAbs(qGreen(p) - output.green()) <= 1
            && qAbs(qBlue(p) - output.blue()) <= 1 && qAbs(qAlpha(p) - output.alpha()) <= 1,
        qPrintable(QColor::fromRgba(p).name(QColor::HexArgb)));
}

void tst_VStylePictures::blendsAColor()
{
    QPixmap pixmap = filled(QSize(2, 2), QColor(10, 20, 30, 255));
    VStyle::blendColorInPixmap(pixmap, QColor(200, 100, 0), 0);
    QCOMPARE(pixelAt(pixmap, 0, 0), qRgba(10, 20, 30, 255));
    VStyle::blendColorInPixmap(pixmap, QColor(200, 100, 0), 2.5); // counts as 1
    QCOMPARE(pixelAt(pixmap, 0, 0), qRgba(200, 100, 0, 255));
}

void tst_VStylePictures::replacesExactColorsOnly()
{
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(255, 0, 0, 254));
    QPixmap pixmap = QPixmap::fromImage(image);
    VStyle::replaceColorInPixmap(pixmap, QColor(255, 0, 0), QColor(0, 255, 0));
    QCOMPARE(pixelAt(pixmap, 0, 0), qRgba(0, 255, 0, 255));
    QCOMPARE(qRed(pixelAt(pixmap, 1, 0)), 255);
}

void tst_VStylePictures::factorsChannels()
{
    const QPixmap pixmap = filled(QSize(2, 2), QColor(100, 150, 200, 200));
    QCOMPARE(VStyle::createFactoredColorPicture(pixmap, 1, 1, 1, 1).cacheKey(), pixmap.cacheKey());
    const QPixmap half = VStyle::createFactoredColorPicture(pixmap, 1, 1, 1, 0.5f);
    QCOMPARE(qAlpha(pixelAt(half, 1, 1)), 100);
    QVERIFY(qAbs(qRed(pixelAt(half, 1, 1)) - 100) <= 1);
}

void tst_VStylePictures::makesGreyPictures()
{
    const QPixmap pixmap = filled(QSize(2, 2), QColor(255, 0, 0, 255));
    const int grey = 11 * 255 / 32;
    QCOMPARE(pixelAt(VStyle::createGrayScalePicture(pixmap), 0, 0), qRgba(grey, grey, grey, 255));
    QCOMPARE(pixelAt(VStyle::createDisabledPicture(pixmap), 0, 0), qRgba(grey, grey, grey, 255));
}

void tst_VStylePictures::framesAPicture()
{
    const QPixmap framed = VStyle::createFramedPicture(filled(QSize(4, 3), Qt::red), 2, Qt::blue);
    QCOMPARE(framed.size(), QSize(8, 7));
    QCOMPARE(pixelAt(framed, 0, 0), qRgb(0, 0, 255));
    QCOMPARE(pixelAt(framed, 2, 2), qRgb(255, 0, 0));
    QCOMPARE(pixelAt(framed, 5, 4), qRgb(255, 0, 0));
    QCOMPARE(pixelAt(framed, 6, 4), qRgb(0, 0, 255));
    QCOMPARE(
        VStyle::createFramedPicture(filled(QSize(4, 3), Qt::red), 0, Qt::blue).size(), QSize(4, 3));
}

void tst_VStylePictures::outlinesASilhouette()
{
    const QPixmap outline = VStyle::createBorderlineOfPicture(
        filled(QSize(10, 10), Qt::red), 2, Qt::blue, Qt::white, 128);
    QCOMPARE(outline.size(), QSize(14, 14));
    const QImage image = outline.toImage().convertToFormat(QImage::Format_ARGB32);
    // A circle of diameter 5 at each rim pixel: its centre at (x + 2, y + 2) of the result.
    QCOMPARE(image.pixel(2, 2), qRgb(255, 255, 255)); // around the corner pixel (0, 0)
    QCOMPARE(image.pixel(12, 7), qRgb(255, 255, 255)); // right of the outermost column
    QCOMPARE(image.pixel(7, 1), qRgb(255, 255, 255)); // above the top row
    QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 255)); // outside every circle
    QCOMPARE(image.pixel(7, 7), qRgb(0, 0, 255)); // inside: the picture itself is not drawn
    QVERIFY(VStyle::createBorderlineOfPicture(
        filled(QSize(10, 10), Qt::red), 0, Qt::blue, Qt::white, 128)
                .isNull());
}

void tst_VStylePictures::shadowBlursTheAlpha()
{
    QImage image(9, 9, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    image.setPixel(4, 4, qRgba(0, 0, 0, 255));
    const QImage shadow
        = VStyle::createShadowOfPicture(QPixmap::fromImage(image), 100, QColor(255, 0, 0))
              .toImage()
              .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shadow.size(), QSize(9, 9));
    QCOMPARE(qAlpha(shadow.pixel(4, 4)), 103);
    QCOMPARE(qAlpha(shadow.pixel(3, 4)), 16);
    QCOMPARE(qAlpha(shadow.pixel(4, 5)), 16);
    QCOMPARE(qAlpha(shadow.pixel(3, 3)), 8);
    QCOMPARE(qAlpha(shadow.pixel(2, 2)), 2);
    QCOMPARE(qAlpha(shadow.pixel(1, 1)), 0);
    QCOMPARE(qRed(shadow.pixel(4, 4)), 255);
    // An intensity out of range counts as 50.
    const QImage half
        = VStyle::createShadowOfPicture(QPixmap::fromImage(image), 101, QColor(255, 0, 0))
              .toImage()
              .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(half.pixel(4, 4)), 51);
}

void tst_VStylePictures::nullPicturesPassThrough()
{
    QPixmap none;
    VStyle::changePixmapContrast(none, 10);
    VStyle::changePixmapBrightness(none, 10);
    VStyle::blendColorInPixmap(none, Qt::red, 1);
    VStyle::colorizeGrayscalePicture(none, Qt::red, QPainter::CompositionMode_HardLight);
    QVERIFY(none.isNull());
    QVERIFY(VStyle::createShadowOfPicture(none, 50, Qt::black).isNull());
    QVERIFY(VStyle::createFramedPicture(none, 2, Qt::black).isNull());
    QVERIFY(VStyle::createGrayScalePicture(none).isNull());
    QCOMPARE(VStyle::assessDominatingColorInPicture(none, 1.0f), QColor(0, 0, 0));
    QImage target(4, 4, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    VStyle::drawPictureShadow(painter, QPoint(0, 0), none);
    VStyle::drawPictureGloriole(painter, QPoint(0, 0), none, Qt::red);
    VStyle::drawColoredPixmap(painter, QPoint(0, 0), none, QPainter::CompositionMode_HardLight);
    painter.end();
    QCOMPARE(target.pixel(0, 0), qRgb(255, 255, 255));
}

void tst_VStylePictures::glowIsComputedOnce()
{
    const QPixmap picture = filled(QSize(8, 8), Qt::red);
    QImage target(40, 40, QImage::Format_ARGB32);
    target.fill(Qt::white);
    QPainter painter(&target);
    const QRectF area(5, 5, 28, 28); // 20 wider and higher: border 10
    VStyle::drawPictureGloriole(painter, area.toRect(), picture, Qt::blue);
    const QString key = QStringLiteral("vsdpg_%1_0_0_8_8_28_28_%2")
                            .arg(picture.cacheKey())
                            .arg(QColor(Qt::blue).rgba());
    QPixmap glow;
    QVERIFY(QPixmapCache::find(key, &glow));
    QCOMPARE(glow.size(), QSize(8 + 2 * (2 + 10), 8 + 2 * (2 + 10)));
    // A second draw takes the cached glow (same picture object) instead of computing anew.
    QPixmapCache::insert(key, filled(glow.size(), Qt::green));
    VStyle::drawPictureGloriole(painter, area.toRect(), picture, Qt::blue);
    painter.end();
    QCOMPARE(target.pixel(3, 3), qRgb(0, 255, 0));
    // The shadow is cached under the picture's key.
    QImage other(20, 20, QImage::Format_ARGB32);
    QPainter shadowPainter(&other);
    VStyle::drawPictureShadow(shadowPainter, 2, 2, picture);
    shadowPainter.end();
    QVERIFY(QPixmapCache::find(QStringLiteral("vsdps_%1").arg(picture.cacheKey()), &glow));
}

void tst_VStylePictures::coloredPixmapFollowsTheUsersColor()
{
    const QPixmap picture = filled(QSize(4, 4), QColor(128, 128, 128));
    QImage target(4, 4, QImage::Format_ARGB32);
    QPainter painter(&target);
    VPalette::changeUsersChoice(QColor(0, 0, 255));
    VStyle::drawColoredPixmap(painter, 0, 0, picture, QPainter::CompositionMode_HardLight);
    const QString blueKey = QStringLiteral("vsdcp_%1_%2_%3")
                                .arg(picture.cacheKey())
                                .arg(QColor(0, 0, 255).rgba())
                                .arg(int(QPainter::CompositionMode_HardLight));
    QPixmap cached;
    QVERIFY(QPixmapCache::find(blueKey, &cached));
    QVERIFY(qBlue(target.pixel(1, 1)) >= 250);
    VPalette::changeUsersChoice(QColor(255, 0, 0));
    VStyle::drawColoredPixmap(painter, 0, 0, picture, QPainter::CompositionMode_HardLight);
    painter.end();
    QVERIFY(qRed(target.pixel(1, 1)) >= 250);
    QVERIFY(!QPixmapCache::find(blueKey, &cached)); // the copy for the old colour is gone
}

void tst_VStylePictures::dominatingColor_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QColor>("color");
    QImage transparent(4, 4, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    QTest::newRow("transparent") << transparent << QColor::fromHsv(-1, 0, 0, 0);
    QImage halves(4, 4, QImage::Format_ARGB32);
    halves.fill(Qt::blue);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            halves.setPixel(x, y, qRgb(255, 0, 0));
    QTest::newRow("red and blue halves: lower hue wins") << halves << QColor(255, 0, 0);
    QImage grey(4, 4, QImage::Format_ARGB32);
    grey.fill(QColor(100, 100, 100));
    grey.setPixel(0, 0, qRgb(0, 255, 0));
    QTest::newRow("mostly grey") << grey << QColor(100, 100, 100);
}

void tst_VStylePictures::dominatingColor()
{
    QFETCH(QImage, image);
    QFETCH(QColor, color);
    const QColor result = VStyle::assessDominatingColorInPicture(QPixmap::fromImage(image), 1.0f);
    QCOMPARE(result.toRgb().rgba(), color.toRgb().rgba());
}

void tst_VStylePictures::rotatesAndMirrors()
{
    QImage image(4, 2, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    const QPixmap pixmap = QPixmap::fromImage(image);
    const QPixmap rotated = VStyle::rotatePicture(pixmap, 90);
    QCOMPARE(rotated.size(), QSize(2, 4));
    // Counter-clockwise on screen: the top-left corner goes to the bottom-left.
    QCOMPARE(pixelAt(rotated, 0, 3), qRgb(255, 0, 0));
    QCOMPARE(VStyle::rotatePicture(pixmap, 45).size().width() > 4, true);
    QCOMPARE(pixelAt(VStyle::mirrorPicture(pixmap, Qt::Horizontal), 3, 0), qRgb(255, 0, 0));
    QCOMPARE(pixelAt(VStyle::mirrorPicture(pixmap, Qt::Vertical), 0, 1), qRgb(255, 0, 0));
}

void tst_VStylePictures::paintingFormsReduceToTheFullForm_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("form");
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<QRectF>("source");
    const QRectF part(2, 1, 10, 8);
    const QRectF whole; // the null rectangle: the whole picture
    const struct
    {
        const char *name;
        QRectF target;
        QRectF source;
    } forms[] = {
        { "rect and source rect", QRectF(3, 4, 20, 14), part },
        { "ints with source ints", QRectF(3, 4, 20, 14), part },
        { "point ints with source ints", QRectF(5, 6, -1, -1), part },
        { "pointf and source rectf", QRectF(5.5, 6.5, -1, -1), part },
        { "point and source rect", QRectF(5, 6, -1, -1), part },
        { "pointf", QRectF(5.5, 6.5, -1, -1), whole },
        { "point", QRectF(5, 6, -1, -1), whole },
        { "point ints", QRectF(5, 6, -1, -1), whole },
        { "rect", QRectF(3, 4, 20, 14), whole },
        { "rect ints", QRectF(3, 4, 20, 14), whole },
    };
    const char *families[] = { "shadow", "gloriole", "colored" };
    for (int family = 0; family < 3; ++family) {
        for (int form = 0; form < int(std::size(forms)); ++form) {
            QTest::addRow("%s, %s", families[family], forms[form].name)
                << family << form << forms[form].target << forms[form].source;
        }
    }
}

void tst_VStylePictures::paintingFormsReduceToTheFullForm()
{
    QFETCH(int, family);
    QFETCH(int, form);
    QFETCH(QRectF, target);
    QFETCH(QRectF, source);
    VPalette::changeUsersChoice(QColor(200, 60, 20));
    const QPixmap picture = formsPicture();

    QImage shortForm = picturesCanvas();
    {
        QPainter painter(&shortForm);
        paintShortForm(PaintFamily(family), form, painter, picture);
    }
    QImage fullForm = picturesCanvas();
    {
        QPainter painter(&fullForm);
        paintFullForm(PaintFamily(family), painter, target, picture, source);
    }
    QCOMPARE(shortForm, fullForm);
    QVERIFY(shortForm != picturesCanvas()); // something was painted

    // The source part matters: the same target with the other source paints differently.
    QImage otherSource = picturesCanvas();
    {
        QPainter painter(&otherSource);
        paintFullForm(PaintFamily(family), painter, target, picture,
            source.isNull() ? QRectF(2, 1, 10, 8) : QRectF());
    }
    QVERIFY(otherSource != fullForm);
}

void tst_VStylePictures::shadowAtAPointUsesTheWholePicture()
{
    QImage image(12, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 2; y < 8; ++y)
        for (int x = 3; x < 9; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    const QPixmap picture = QPixmap::fromImage(image);
    const QPixmap shadow = VStyle::createShadowOfPicture(picture, 50, Qt::black);
    QVERIFY(!shadow.isNull());

    QImage drawn = picturesCanvas();
    {
        QPainter painter(&drawn);
        VStyle::drawPictureShadow(painter, 10, 20, picture);
    }
    QImage expected = picturesCanvas();
    {
        QPainter painter(&expected);
        painter.drawPixmap(10, 20, shadow); // the whole shadow, at its own size
    }
    QCOMPARE(drawn, expected);
    QVERIFY(drawn != picturesCanvas());
}

void tst_VStylePictures::colorChanges_data()
{
    QTest::addColumn<QColor>("color");
    QTest::newRow("opaque red") << QColor(255, 0, 0);
    QTest::newRow("half transparent teal") << QColor(20, 140, 120, 128);
    QTest::newRow("dark violet") << QColor(60, 10, 90);
    QTest::newRow("grey") << QColor(128, 128, 128);
}

void tst_VStylePictures::colorChanges()
{
    QFETCH(QColor, color);
    // Factor 1 and offset 0 keep hue, saturation and value; the result is always opaque.
    const QColor tone = VPalette::changeColorTone(color, 1, 0);
    const QColor saturation = VPalette::changeColorSaturation(color, 1, 0);
    for (const QColor &unchanged : { tone, saturation }) {
        QCOMPARE(unchanged.hsvHue(), color.hsvHue());
        QVERIFY(qAbs(unchanged.hsvSaturation() - color.hsvSaturation()) <= 1);
        QVERIFY(qAbs(unchanged.value() - color.value()) <= 1);
        QCOMPARE(unchanged.alpha(), 255);
    }
    // Hue and tone are one change, value and brightness another.
    QCOMPARE(VPalette::changeColorHue(color, 0.5, 0.1), VPalette::changeColorTone(color, 0.5, 0.1));
    QCOMPARE(VPalette::changeColorValue(color, 0.5, 0.2),
        VPalette::changeColorBrightness(color, 0.5, 0.2));
    // Each change moves only its own component.
    const QColor darker = VPalette::changeColorValue(color, 0.5, 0);
    QVERIFY(qAbs(darker.value() - color.value() / 2) <= 1);
    if (color.hsvHue() >= 0) {
        QVERIFY(qAbs(darker.hsvHue() - color.hsvHue()) <= 1);
        const QColor paler = VPalette::changeColorSaturation(color, 0, 0.25);
        QVERIFY(qAbs(paler.hsvSaturation() - 64) <= 1);
        QVERIFY(qAbs(paler.value() - color.value()) <= 1);
        const QColor shifted = VPalette::changeColorHue(color, 1, 1.0 / 3);
        if (color.hsvHue() < 240)
            QVERIFY(qAbs(shifted.hsvHue() - (color.hsvHue() + 120)) <= 1);
    } else {
        QCOMPARE(VPalette::changeColorHue(color, 2, 0.5).hsvHue(), -1); // stays achromatic
    }
}

void tst_VStylePictures::contrastColor_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QColor>("contrast");
    QTest::newRow("white") << QColor(255, 255, 255) << QColor(0, 0, 0);
    QTest::newRow("dark") << QColor(10, 20, 30) << QColor(245, 235, 225);
    QTest::newRow("alpha kept") << QColor(0, 128, 255, 77) << QColor(255, 127, 0, 77);
    QTest::newRow("hsv given") << QColor::fromHsv(0, 255, 255) << QColor(0, 255, 255);
}

void tst_VStylePictures::contrastColor()
{
    QFETCH(QColor, color);
    QFETCH(QColor, contrast);
    QCOMPARE(VPalette::contrastColor(color).rgba(), contrast.rgba());
}

QTEST_MAIN(tst_VStylePictures)
#include "tst_vstylepictures.moc"
