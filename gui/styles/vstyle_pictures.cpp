#include "vmandatorconfig.h"
#include "vpalette.h"
#include "vstyle.h"

#include <QPixmapCache>
#include <QTransform>

#include <cmath>
#include <limits>
#include <memory>
#include <new>

namespace vorlyn {

namespace {

// Pixel work is done on straight (not premultiplied) ARGB32 images.
QImage VStylePictures_straight(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QPixmap VStylePictures_toPixmap(const QImage &straight)
{
    return QPixmap::fromImage(straight.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

int VStylePictures_toByte(double fraction)
{
    return qBound(0, int(fraction * 255), 255);
}

template <typename Function> void VStylePictures_forEachPixel(QImage &image, Function function)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = function(line[x]);
    }
}

// The colorize colours drawColoredPixmap has used, so that it can drop older coloured copies.
QList<QColor> VStylePictures_usedColorizeColors;

QString VStylePictures_coloredKey(const QPixmap &pixmap, const QColor &color, int mode)
{
    return QStringLiteral("vsdcp_%1_%2_%3").arg(pixmap.cacheKey()).arg(color.rgba()).arg(mode);
}

const int VStylePictures_windowWeights[16]
    = { 100, 96, 90, 86, 79, 74, 67, 62, 54, 48, 40, 33, 25, 18, 9, 5 };

} // namespace

void VStyle::changePixmapContrast(QPixmap &pixmap, int contrast)
{
    if (pixmap.isNull())
        return;
    contrast = qBound(-100, contrast, 100);
    float k = float(contrast + 100) / 100.0f;
    k = k * k;
    QImage image = VStylePictures_straight(pixmap);
    const auto channel = [k](int c) {
        const float fraction = float(c) / 255.0f;
        const float difference = fraction - 0.5f;
        const float product = difference * k;
        const float sum = product + 0.5f;
        return VStylePictures_toByte(sum);
    };
    VStylePictures_forEachPixel(image, [&](QRgb p) {
        return qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), qAlpha(p));
    });
    pixmap = VStylePictures_toPixmap(image);
}

void VStyle::changePixmapBrightness(QPixmap &pixmap, int brightness)
{
    if (pixmap.isNull())
        return;
    brightness = qBound(-100, brightness, 100);
    const float k = float(brightness + 100) / 100.0f;
    QImage image = VStylePictures_straight(pixmap);
    const auto channel = [k](int c) {
        const float fraction = float(c) / 255.0f;
        const float product = fraction * k;
        return VStylePictures_toByte(product);
    };
    VStylePictures_forEachPixel(image, [&](QRgb p) {
        return qRgba(channel(qRed(p)), channel(qGreen(p)), channel(qBlue(p)), qAlpha(p));
    });
    pixmap = VStylePictures_toPixmap(image);
}

void VStyle::blendColorInPixmap(QPixmap &pixmap, QColor color, double factor)
{
    if (pixmap.isNull() || factor <= 0)
        return;
    factor = qMin(factor, 1.0);
    QImage image = VStylePictures_straight(pixmap);
    const double red = color.redF(), green = color.greenF(), blue = color.blueF();
    const auto channel = [factor](int c, double target) {
        return VStylePictures_toByte(c / 255.0 * (1 - factor) + factor * target);
    };
    VStylePictures_forEachPixel(image, [&](QRgb p) {
        return qRgba(
            channel(qRed(p), red), channel(qGreen(p), green), channel(qBlue(p), blue), qAlpha(p));
    });
    pixmap = VStylePictures_toPixmap(image);
}

void VStyle::replaceColorInPixmap(QPixmap &pixmap, QColor from, QColor to)
{
    if (pixmap.isNull())
        return;
    const QRgb fromValue = from.rgba();
    const QRgb toValue = to.rgba();
    QImage image = VStylePictures_straight(pixmap);
    VStylePictures_forEachPixel(image, [&](QRgb p) { return p == fromValue ? toValue : p; });
    pixmap = VStylePictures_toPixmap(image);
}

void VStyle::colorizeGrayscalePicture(QImage &image, QColor color, QPainter::CompositionMode mode)
{
    if (image.isNull())
        return;
    QImage layer(image.size(), QImage::Format_ARGB32);
    layer.fill(color);
    if (image.hasAlphaChannel()) {
        const QImage straight = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < layer.height(); ++y) {
            auto *target = reinterpret_cast<QRgb *>(layer.scanLine(y));
            const auto *source = reinterpret_cast<const QRgb *>(straight.constScanLine(y));
            for (int x = 0; x < layer.width(); ++x)
                target[x] = (target[x] & 0x00FFFFFFu) | (source[x] & 0xFF000000u);
        }
    }
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(0, 0, layer);
        painter.setCompositionMode(mode);
        painter.drawImage(0, 0, image);
    }
    image = result;
}

void VStyle::colorizeGrayscalePicture(QPixmap &pixmap, QColor color, QPainter::CompositionMode mode)
{
    if (pixmap.isNull())
        return;
    QImage image = pixmap.toImage();
    colorizeGrayscalePicture(image, color, mode);
    pixmap = QPixmap::fromImage(image);
}

QPixmap VStyle::createFactoredColorPicture(
    QPixmap pixmap, float red, float green, float blue, float alpha)
{
    if (pixmap.isNull())
        return QPixmap();
    if (red == 1 && green == 1 && blue == 1 && alpha == 1)
        return pixmap;
    QImage image = VStylePictures_straight(pixmap);
    const auto channel
        = [](int c, float factor) { return VStylePictures_toByte(c / 255.0 * factor); };
    VStylePictures_forEachPixel(image, [&](QRgb p) {
        return qRgba(channel(qRed(p), red), channel(qGreen(p), green), channel(qBlue(p), blue),
            channel(qAlpha(p), alpha));
    });
    return VStylePictures_toPixmap(image);
}

QPixmap VStyle::createGrayScalePicture(QPixmap pixmap)
{
    if (pixmap.isNull())
        return pixmap;
    QImage image = VStylePictures_straight(pixmap);
    VStylePictures_forEachPixel(image, [](QRgb p) {
        const int gray = (11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) / 32;
        return qRgba(gray, gray, gray, qAlpha(p));
    });
    return VStylePictures_toPixmap(image);
}

QPixmap VStyle::createDisabledPicture(QPixmap pixmap)
{
    if (pixmap.isNull())
        return pixmap;
    QImage image = VStylePictures_straight(pixmap);
    VStylePictures_forEachPixel(image, [](QRgb p) {
        const int gray = (11 * qRed(p) + 16 * qGreen(p) + 5 * qBlue(p)) / 32;
        return qRgba(gray, gray, gray, qAlpha(p));
    });
    return QPixmap::fromImage(image);
}

QPixmap VStyle::createFramedPicture(QPixmap pixmap, int width, QColor color)
{
    if (pixmap.isNull())
        return QPixmap();
    if (width <= 0)
        return pixmap;
    QImage image(pixmap.width() + 2 * width, pixmap.height() + 2 * width,
        QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return QPixmap();
    image.fill(color);
    QPainter painter(&image);
    painter.drawPixmap(width, width, pixmap);
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap VStyle::createBorderlineOfPicture(
    QPixmap pixmap, int width, QColor background, QColor line, unsigned char threshold)
{
    if (pixmap.isNull() || width <= 0)
        return QPixmap();
    const QImage source = VStylePictures_straight(pixmap);
    const int w = source.width();
    const int h = source.height();
    std::unique_ptr<bool[]> inside(new (std::nothrow) bool[size_t(w) * size_t(h)]);
    QImage result(w + 2 * width, h + 2 * width, QImage::Format_ARGB32_Premultiplied);
    if (!inside || result.isNull())
        return QPixmap();
    for (int y = 0; y < h; ++y) {
        const auto *scan = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < w; ++x)
            inside[size_t(y) * w + x] = qAlpha(scan[x]) >= threshold;
    }
    const auto isInside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && inside[size_t(y) * w + x];
    };
    result.fill(Qt::transparent);
    result.fill(background);
    QPainter painter(&result);
    painter.setPen(Qt::NoPen);
    painter.setBrush(line);
    const int diameter = 2 * width + 1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (isInside(x, y)
                && (!isInside(x - 1, y) || !isInside(x + 1, y) || !isInside(x, y - 1)
                    || !isInside(x, y + 1)))
                painter.drawEllipse(QRect(x, y, diameter, diameter));
        }
    }
    painter.end();
    return QPixmap::fromImage(result);
}

QPixmap VStyle::createShadowOfPicture(QPixmap pixmap, int intensity, QColor color)
{
    if (pixmap.isNull())
        return QPixmap();
    if (intensity < 0 || intensity > 100)
        intensity = 50;
    const float strength = float(intensity) / 100.0f;
    const QImage source = VStylePictures_straight(pixmap);
    const int w = source.width();
    const int h = source.height();
    std::unique_ptr<float[]> alpha(new (std::nothrow) float[size_t(w) * size_t(h)]);
    QImage result(w, h, QImage::Format_ARGB32);
    if (!alpha || result.isNull())
        return QPixmap();
    for (int y = 0; y < h; ++y) {
        const auto *scan = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = float(qAlpha(scan[x])) / 255.0f;
    }
    static const float weights[5][5] = {
        { 2, 4, 4, 4, 2 },
        { 4, 8, 16, 8, 4 },
        { 4, 16, 103, 16, 4 },
        { 4, 8, 16, 8, 4 },
        { 2, 4, 4, 4, 2 },
    };
    const QRgb rgb = color.rgb() & 0x00FFFFFFu;
    for (int y = 0; y < h; ++y) {
        auto *scan = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < w; ++x) {
            float sum = 0;
            for (int dy = -2; dy <= 2; ++dy) {
                const int sy = y + dy;
                if (sy < 0 || sy >= h)
                    continue;
                for (int dx = -2; dx <= 2; ++dx) {
                    const int sx = x + dx;
                    if (sx < 0 || sx >= w)
                        continue;
                    sum += weights[dy + 2][dx + 2] * alpha[size_t(sy) * w + sx];
                }
            }
            const int a = qBound(0, int(strength * sum), 255);
            scan[x] = (QRgb(a) << 24) | rgb;
        }
    }
    return VStylePictures_toPixmap(result);
}

QPixmap VStyle::rotatePicture(QPixmap pixmap, double angle)
{
    if (pixmap.isNull())
        return pixmap;
    const Qt::TransformationMode mode = std::fmod(std::fabs(angle), 90.0) != 0
        ? Qt::SmoothTransformation
        : Qt::FastTransformation;
    return QPixmap::fromImage(pixmap.toImage().transformed(QTransform().rotate(-angle), mode));
}

QPixmap VStyle::mirrorPicture(QPixmap pixmap, Qt::Orientation orientation)
{
    if (pixmap.isNull())
        return pixmap;
    return QPixmap::fromImage(
        pixmap.toImage().mirrored(orientation == Qt::Horizontal, orientation == Qt::Vertical));
}

QColor VStyle::assessDominatingColorInPicture(QPixmap pixmap, float tolerance)
{
    if (pixmap.isNull())
        return QColor(0, 0, 0);
    const QImage image = VStylePictures_straight(pixmap);

    qint64 bins[360] = {};
    qint64 achromatic = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *scan = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int h, s, v, a;
            QColor::fromRgba(scan[x]).getHsv(&h, &s, &v, &a);
            if (h == -1)
                achromatic += a;
            else
                bins[h] += a;
        }
    }

    // 1672 is the sum of the window weights over the distances -15 to +15.
    double limit = double(achromatic) * 1672.0 / double(tolerance);
    if (std::isnan(limit))
        limit = 0;
    const qint64 threshold = limit >= double(std::numeric_limits<qint64>::max())
        ? std::numeric_limits<qint64>::max()
        : qint64(limit);
    int weights[16];
    std::copy(
        std::begin(VStylePictures_windowWeights), std::end(VStylePictures_windowWeights), weights);
    const int dominant = determineHighestScopeIndex(bins, 360, weights, 16, threshold, true);

    qint64 hueSum = 0, hueWeight = 0, saturationSum = 0, valueSum = 0, alphaSum = 0, weightSum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *scan = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int h, s, v, a;
            QColor::fromRgba(scan[x]).getHsv(&h, &s, &v, &a);
            qint64 f;
            if (dominant == -1) {
                f = h == -1 ? 100 : 0;
            } else {
                const int distance = std::abs(dominant - h);
                f = distance <= 15 ? VStylePictures_windowWeights[distance] : 0;
            }
            if (h != -1) {
                hueSum += f * h;
                hueWeight += f;
            }
            saturationSum += f * s;
            valueSum += f * v;
            alphaSum += f * a;
            weightSum += f;
        }
    }
    int hue = (dominant != -1 && hueWeight != 0) ? int(hueSum / hueWeight) : dominant;
    int saturation = weightSum ? int(saturationSum / weightSum) : 255;
    int value = weightSum ? int(valueSum / weightSum) : 255;
    int alpha = weightSum ? int(alphaSum / weightSum) : 255;
    if (hue < -1 || hue > 359)
        hue = -1;
    if (saturation < 0 || saturation > 255)
        saturation = 255;
    if (value < 0 || value > 255)
        value = 255;
    if (alpha < 0 || alpha > 255)
        alpha = 255;
    return QColor::fromHsv(hue, saturation, value, alpha);
}

void VStyle::drawPictureShadow(
    QPainter &painter, const QRectF &target, const QPixmap &pixmap, const QRectF &source)
{
    if (pixmap.isNull())
        return;
    const QString key = QStringLiteral("vsdps_%1").arg(pixmap.cacheKey());
    QPixmap shadow;
    if (!QPixmapCache::find(key, &shadow)) {
        shadow = createShadowOfPicture(pixmap, 50, QColor(0, 0, 0));
        if (!shadow.isNull())
            QPixmapCache::insert(key, shadow);
    }
    if (!shadow.isNull())
        painter.drawPixmap(target, shadow, source);
}

void VStyle::drawPictureGloriole(QPainter &painter, const QRectF &target, const QPixmap &pixmap,
    const QRectF &source, QColor color)
{
    if (pixmap.isNull())
        return;
    QRect src = source.toRect();
    if (!src.isValid())
        src = pixmap.rect();
    const QString key = QStringLiteral("vsdpg_%1_%2_%3_%4_%5_%6_%7_%8")
                            .arg(pixmap.cacheKey())
                            .arg(src.left())
                            .arg(src.top())
                            .arg(src.width())
                            .arg(src.height())
                            .arg(target.width(), 0, 'g')
                            .arg(target.height(), 0, 'g')
                            .arg(color.rgba());
    QPixmap piece;
    if (!QPixmapCache::find(key, &piece)) {
        const double border
            = qMin((target.width() - src.width()) / 2.0, (target.height() - src.height()) / 2.0);
        const int width = qMax(1, int(border));
        piece = createFramedPicture(pixmap.copy(src), 2, Qt::transparent);
        piece = createBorderlineOfPicture(piece, width, Qt::transparent, Qt::white, 128);
        for (int i = 0; i < 4; ++i)
            piece = createShadowOfPicture(piece, 100, color);
        if (color.alpha() < 255)
            piece = createFactoredColorPicture(piece, 1, 1, 1, float(color.alpha()) / 255.0f);
        if (!piece.isNull())
            QPixmapCache::insert(key, piece);
    }
    if (!piece.isNull())
        painter.drawPixmap(QPointF(target.left() - 2, target.top() - 2), piece);
}

void VStyle::drawColoredPixmap(QPainter &painter, const QRectF &target, const QPixmap &pixmap,
    const QRectF &source, QPainter::CompositionMode mode)
{
    if (pixmap.isNull())
        return;
    const QColor color = VPalette::color(VPalette::Colorize);
    if (VStylePictures_usedColorizeColors.isEmpty()
        || VStylePictures_usedColorizeColors.last() != color)
        VStylePictures_usedColorizeColors.append(color);
    const QString key = VStylePictures_coloredKey(pixmap, color, int(mode));
    QPixmap piece;
    if (!QPixmapCache::find(key, &piece)) {
        for (const QColor &used : std::as_const(VStylePictures_usedColorizeColors)) {
            if (used != color)
                QPixmapCache::remove(VStylePictures_coloredKey(pixmap, used, int(mode)));
        }
        const auto brandedMode = QPainter::CompositionMode(VMandatorConfig::instance()->dimension(
            QStringLiteral("colorize_compositionmodewidth"), int(mode)));
        piece = pixmap;
        colorizeGrayscalePicture(piece, color, brandedMode);
        if (!piece.isNull())
            QPixmapCache::insert(key, piece);
    }
    if (!piece.isNull())
        painter.drawPixmap(target, piece, source);
}

// The convenience forms: a point draws unscaled (width and height -1), no source the whole picture.

void VStyle::drawPictureShadow(QPainter &painter, const QPointF &point, const QPixmap &pixmap)
{
    drawPictureShadow(painter, QRectF(point.x(), point.y(), -1, -1), pixmap, QRectF());
}

void VStyle::drawPictureShadow(QPainter &painter, const QPoint &point, const QPixmap &pixmap)
{
    drawPictureShadow(painter, QPointF(point), pixmap);
}

void VStyle::drawPictureShadow(QPainter &painter, const QRect &target, const QPixmap &pixmap)
{
    drawPictureShadow(painter, QRectF(target), pixmap, QRectF());
}

void VStyle::drawPictureShadow(QPainter &painter, int x, int y, const QPixmap &pixmap)
{
    drawPictureShadow(painter, QPointF(x, y), pixmap);
}

void VStyle::drawPictureShadow(QPainter &painter, int x, int y, int w, int h, const QPixmap &pixmap)
{
    drawPictureShadow(painter, QRectF(x, y, w, h), pixmap, QRectF());
}

void VStyle::drawPictureGloriole(
    QPainter &painter, const QPointF &point, const QPixmap &pixmap, QColor color)
{
    drawPictureGloriole(painter, QRectF(point.x(), point.y(), -1, -1), pixmap, QRectF(), color);
}

void VStyle::drawPictureGloriole(
    QPainter &painter, const QPoint &point, const QPixmap &pixmap, QColor color)
{
    drawPictureGloriole(painter, QPointF(point), pixmap, color);
}

void VStyle::drawPictureGloriole(
    QPainter &painter, const QRect &target, const QPixmap &pixmap, QColor color)
{
    drawPictureGloriole(painter, QRectF(target), pixmap, QRectF(), color);
}

void VStyle::drawPictureGloriole(
    QPainter &painter, int x, int y, const QPixmap &pixmap, QColor color)
{
    drawPictureGloriole(painter, QPointF(x, y), pixmap, color);
}

void VStyle::drawPictureGloriole(
    QPainter &painter, int x, int y, int w, int h, const QPixmap &pixmap, QColor color)
{
    drawPictureGloriole(painter, QRectF(x, y, w, h), pixmap, QRectF(), color);
}

void VStyle::drawColoredPixmap(
    QPainter &painter, const QPointF &point, const QPixmap &pixmap, QPainter::CompositionMode mode)
{
    drawColoredPixmap(painter, QRectF(point.x(), point.y(), -1, -1), pixmap, QRectF(), mode);
}

void VStyle::drawColoredPixmap(
    QPainter &painter, const QPoint &point, const QPixmap &pixmap, QPainter::CompositionMode mode)
{
    drawColoredPixmap(painter, QPointF(point), pixmap, mode);
}

void VStyle::drawColoredPixmap(
    QPainter &painter, const QRect &target, const QPixmap &pixmap, QPainter::CompositionMode mode)
{
    drawColoredPixmap(painter, QRectF(target), pixmap, QRectF(), mode);
}

void VStyle::drawColoredPixmap(
    QPainter &painter, int x, int y, const QPixmap &pixmap, QPainter::CompositionMode mode)
{
    drawColoredPixmap(painter, QPointF(x, y), pixmap, mode);
}

void VStyle::drawColoredPixmap(QPainter &painter, int x, int y, int w, int h, const QPixmap &pixmap,
    QPainter::CompositionMode mode)
{
    drawColoredPixmap(painter, QRectF(x, y, w, h), pixmap, QRectF(), mode);
}

void VStyle::drawPictureShadow(
    QPainter &painter, const QRect &target, const QPixmap &pixmap, const QRect &source)
{
    drawPictureShadow(painter, QRectF(target), pixmap, QRectF(source));
}

void VStyle::drawPictureShadow(QPainter &painter, int x, int y, int w, int h, const QPixmap &pixmap,
    int sx, int sy, int sw, int sh)
{
    drawPictureShadow(painter, QRectF(x, y, w, h), pixmap, QRectF(sx, sy, sw, sh));
}

void VStyle::drawPictureShadow(
    QPainter &painter, int x, int y, const QPixmap &pixmap, int sx, int sy, int sw, int sh)
{
    drawPictureShadow(painter, QRectF(x, y, -1, -1), pixmap, QRectF(sx, sy, sw, sh));
}

void VStyle::drawPictureShadow(
    QPainter &painter, const QPointF &point, const QPixmap &pixmap, const QRectF &source)
{
    drawPictureShadow(painter, QRectF(point.x(), point.y(), -1, -1), pixmap, source);
}

void VStyle::drawPictureShadow(
    QPainter &painter, const QPoint &point, const QPixmap &pixmap, const QRect &source)
{
    drawPictureShadow(painter, QRectF(point.x(), point.y(), -1, -1), pixmap, QRectF(source));
}

void VStyle::drawPictureGloriole(QPainter &painter, const QRect &target, const QPixmap &pixmap,
    const QRect &source, QColor color)
{
    drawPictureGloriole(painter, QRectF(target), pixmap, QRectF(source), color);
}

void VStyle::drawPictureGloriole(QPainter &painter, int x, int y, int w, int h,
    const QPixmap &pixmap, int sx, int sy, int sw, int sh, QColor color)
{
    drawPictureGloriole(painter, QRectF(x, y, w, h), pixmap, QRectF(sx, sy, sw, sh), color);
}

void VStyle::drawPictureGloriole(QPainter &painter, int x, int y, const QPixmap &pixmap, int sx,
    int sy, int sw, int sh, QColor color)
{
    drawPictureGloriole(painter, QRectF(x, y, -1, -1), pixmap, QRectF(sx, sy, sw, sh), color);
}

void VStyle::drawPictureGloriole(QPainter &painter, const QPointF &point, const QPixmap &pixmap,
    const QRectF &source, QColor color)
{
    drawPictureGloriole(painter, QRectF(point.x(), point.y(), -1, -1), pixmap, source, color);
}

void VStyle::drawPictureGloriole(QPainter &painter, const QPoint &point, const QPixmap &pixmap,
    const QRect &source, QColor color)
{
    drawPictureGloriole(
        painter, QRectF(point.x(), point.y(), -1, -1), pixmap, QRectF(source), color);
}

void VStyle::drawColoredPixmap(QPainter &painter, const QRect &target, const QPixmap &pixmap,
    const QRect &source, QPainter::CompositionMode mode)
{
    drawColoredPixmap(painter, QRectF(target), pixmap, QRectF(source), mode);
}

void VStyle::drawColoredPixmap(QPainter &painter, int x, int y, int w, int h, const QPixmap &pixmap,
    int sx, int sy, int sw, int sh, QPainter::CompositionMode mode)
{
    drawColoredPixmap(painter, QRectF(x, y, w, h), pixmap, QRectF(sx, sy, sw, sh), mode);
}

void VStyle::drawColoredPixmap(QPainter &painter, int x, int y, const QPixmap &pixmap, int sx,
    int sy, int sw, int sh, QPainter::CompositionMode mode)
{
    drawColoredPixmap(painter, QRectF(x, y, -1, -1), pixmap, QRectF(sx, sy, sw, sh), mode);
}

void VStyle::drawColoredPixmap(QPainter &painter, const QPointF &point, const QPixmap &pixmap,
    const QRectF &source, QPainter::CompositionMode mode)
{
    drawColoredPixmap(painter, QRectF(point.x(), point.y(), -1, -1), pixmap, source, mode);
}

void VStyle::drawColoredPixmap(QPainter &painter, const QPoint &point, const QPixmap &pixmap,
    const QRect &source, QPainter::CompositionMode mode)
{
    drawColoredPixmap(painter, QRectF(point.x(), point.y(), -1, -1), pixmap, QRectF(source), mode);
}

} // namespace vorlyn
