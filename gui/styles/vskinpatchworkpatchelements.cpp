#include "vskinpatchworkpatchelements.h"

#include "vpalette.h"
#include "vskinpatchwork.h"
#include "vstyle.h"

#include <QDomElement>
#include <QFileInfo>
#include <QLocale>
#include <QPainter>

#include <cmath>

namespace vorlyn {

namespace {

Qt::Alignment VSkinPatchworkPatchElement_withoutExtraFlags(Qt::Alignment alignment)
{
    return alignment & ~Qt::Alignment(Qt::AlignJustify | Qt::AlignAbsolute);
}

} // namespace

VSkinPatchworkPatchElementBase::VSkinPatchworkPatchElementBase() = default;

QPoint VSkinPatchworkPatchElementBase::pointOfAlignment(QRect rect, Qt::Alignment alignment)
{
    QPoint point = rect.topLeft();
    if (alignment & Qt::AlignLeft)
        point.setX(rect.left());
    else if (alignment & Qt::AlignRight)
        point.setX(rect.right());
    else if (alignment & Qt::AlignHCenter)
        point.setX((rect.left() + rect.right()) / 2);
    if (alignment & Qt::AlignTop)
        point.setY(rect.top());
    else if (alignment & Qt::AlignBottom)
        point.setY(rect.bottom());
    else if (alignment & Qt::AlignVCenter)
        point.setY((rect.top() + rect.bottom()) / 2);
    return point;
}

void VSkinPatchworkPatchElementBase::readColor(const QDomElement &element, int &role, QColor &color)
{
    QString roleText = element.attribute(QStringLiteral("role"));
    if (roleText.isEmpty())
        roleText = element.attribute(QStringLiteral("colorrole"));
    role = roleText.isEmpty() ? -1 : VPalette::colorRoleFromString(roleText);
    QString colorText = element.attribute(QStringLiteral("value"));
    if (colorText.isEmpty())
        colorText = element.attribute(QStringLiteral("color"));
    color = colorText.isEmpty() ? QColor() : VPalette::colorFromText(colorText);
}

QColor VSkinPatchworkPatchElementBase::effectiveColor(int role, const QColor &color)
{
    const QColor fromRole = VPalette::color(role);
    return fromRole.isValid() ? fromRole : color;
}

// Line

VSkinPatchworkPatchElementLine::VSkinPatchworkPatchElementLine() = default;

VSkinPatchworkPatchElementLine::VSkinPatchworkPatchElementLine(Qt::PenStyle style, int width,
    Qt::Alignment alignmentStart, QPoint offsetStart, Qt::Alignment alignmentEnd, QPoint offsetEnd,
    QColor color, int colorRole)
    : m_style(style)
    , m_width(width)
    , m_alignmentStart(VSkinPatchworkPatchElement_withoutExtraFlags(alignmentStart))
    , m_offsetStart(offsetStart)
    , m_alignmentEnd(VSkinPatchworkPatchElement_withoutExtraFlags(alignmentEnd))
    , m_offsetEnd(offsetEnd)
    , m_color(color)
    , m_colorRole(colorRole)
{ }

bool VSkinPatchworkPatchElementLine::load(QDomElement &element, VSkinPatchwork *patchwork)
{
    Q_UNUSED(patchwork)
    const QString type = element.attribute(QStringLiteral("type")).toLower();
    if (type == QLatin1String("solid"))
        m_style = Qt::SolidLine;
    else if (type == QLatin1String("dash"))
        m_style = Qt::DashLine;
    else if (type == QLatin1String("dot"))
        m_style = Qt::DotLine;
    else if (type == QLatin1String("dashdot"))
        m_style = Qt::DashDotLine;
    else if (type == QLatin1String("dashdotdot"))
        m_style = Qt::DashDotDotLine;
    m_width = VSkinPatchwork::readWholeNumber(element.attribute(QStringLiteral("width")), nullptr);

    VSkinPatchwork::readOffsetAndAlignmentFromElement(
        element, m_alignmentStart, m_offsetStart, false);
    VSkinPatchwork::readOffsetAndAlignmentFromElement(element, m_alignmentEnd, m_offsetEnd, true);
    m_alignmentStart = VSkinPatchworkPatchElement_withoutExtraFlags(m_alignmentStart);
    m_alignmentEnd = VSkinPatchworkPatchElement_withoutExtraFlags(m_alignmentEnd);
    if (!m_alignmentStart || !m_alignmentEnd)
        return false;
    readColor(element, m_colorRole, m_color);
    return m_colorRole != -1 || m_color.isValid();
}

void VSkinPatchworkPatchElementLine::draw(QPainter *painter, QRect rect, QRect clipRect)
{
    Q_UNUSED(clipRect)
    const QColor color = effectiveColor(m_colorRole, m_color);
    if (!color.isValid())
        return;
    const QPoint start = pointOfAlignment(rect, m_alignmentStart) + m_offsetStart;
    const QPoint end = pointOfAlignment(rect, m_alignmentEnd) + m_offsetEnd;
    const QPen oldPen = painter->pen();
    painter->setPen(QPen(QBrush(color), qreal(m_width), m_style, Qt::SquareCap, Qt::BevelJoin));
    painter->drawLine(start, end);
    painter->setPen(oldPen);
}

// Rectangle

VSkinPatchworkPatchElementRect::VSkinPatchworkPatchElementRect() = default;

VSkinPatchworkPatchElementRect::VSkinPatchworkPatchElementRect(Qt::Alignment alignmentStart,
    QPoint offsetStart, Qt::Alignment alignmentEnd, QPoint offsetEnd, QColor color, int colorRole)
    : m_alignmentStart(VSkinPatchworkPatchElement_withoutExtraFlags(alignmentStart))
    , m_offsetStart(offsetStart)
    , m_alignmentEnd(VSkinPatchworkPatchElement_withoutExtraFlags(alignmentEnd))
    , m_offsetEnd(offsetEnd)
    , m_color(color)
    , m_colorRole(colorRole)
{ }

bool VSkinPatchworkPatchElementRect::load(QDomElement &element, VSkinPatchwork *patchwork)
{
    Q_UNUSED(patchwork)
    VSkinPatchwork::readOffsetAndAlignmentFromElement(
        element, m_alignmentStart, m_offsetStart, false);
    VSkinPatchwork::readOffsetAndAlignmentFromElement(element, m_alignmentEnd, m_offsetEnd, true);
    m_alignmentStart = VSkinPatchworkPatchElement_withoutExtraFlags(m_alignmentStart);
    m_alignmentEnd = VSkinPatchworkPatchElement_withoutExtraFlags(m_alignmentEnd);
    if (!m_alignmentStart || !m_alignmentEnd)
        return false;
    readColor(element, m_colorRole, m_color);
    return m_colorRole != -1 || m_color.isValid();
}

void VSkinPatchworkPatchElementRect::draw(QPainter *painter, QRect rect, QRect clipRect)
{
    Q_UNUSED(clipRect)
    const QColor color = effectiveColor(m_colorRole, m_color);
    if (!color.isValid())
        return;
    const QPoint corner1 = pointOfAlignment(rect, m_alignmentStart) + m_offsetStart;
    const QPoint corner2 = pointOfAlignment(rect, m_alignmentEnd) + m_offsetEnd;
    painter->fillRect(QRect(corner1, corner2), color);
}

// Picture

VSkinPatchworkPatchElementPicture::VSkinPatchworkPatchElementPicture() = default;

VSkinPatchworkPatchElementPicture::VSkinPatchworkPatchElementPicture(const QString &source,
    Qt::Alignment alignment, QPoint offset, Qt::Alignment alignment2, QPoint offset2,
    VSkinPatchworkPatchElementPictureCoverStyle coverStyle, bool colored)
    : m_source(source)
    , m_alignment(VSkinPatchworkPatchElement_withoutExtraFlags(alignment))
    , m_offset(offset)
    , m_alignment2(VSkinPatchworkPatchElement_withoutExtraFlags(alignment2))
    , m_offset2(offset2)
    , m_coverStyle(coverStyle)
    , m_colored(colored)
{ }

bool VSkinPatchworkPatchElementPicture::load(QDomElement &element, VSkinPatchwork *patchwork)
{
    m_source = element.attribute(QStringLiteral("source"));
    if (m_source.isEmpty())
        m_source = element.attribute(QStringLiteral("src"));
    if (patchwork && patchwork->documentFolder() && !m_source.isEmpty()) {
        const QFileInfo file(patchwork->documentFolder()->filePath(m_source));
        if (file.exists())
            m_source = file.absoluteFilePath();
    }
    if (m_source.isEmpty())
        return false;

    VSkinPatchwork::readOffsetAndAlignmentFromElement(element, m_alignment, m_offset, false);
    VSkinPatchwork::readOffsetAndAlignmentFromElement(element, m_alignment2, m_offset2, true);

    QString cover = element.attribute(QStringLiteral("cover"));
    if (cover.isEmpty())
        cover = element.attribute(QStringLiteral("coverstyle"));
    if (cover.isEmpty())
        cover = element.attribute(QStringLiteral("propagation"));
    cover = cover.toLower();
    if (cover == QLatin1String("tile") || cover == QLatin1String("tiled"))
        m_coverStyle = Tile;
    else if (cover == QLatin1String("stretch") || cover == QLatin1String("stretched"))
        m_coverStyle = Stretch;
    else if (cover == QLatin1String("spread") || cover == QLatin1String("spreaded"))
        m_coverStyle = Spread;

    QString colored = element.attribute(QStringLiteral("colored"));
    if (colored.isEmpty())
        colored = element.attribute(QStringLiteral("iscolored"));
    colored = colored.toLower();
    if (colored == QLatin1String("1") || colored == QLatin1String("true"))
        m_colored = true;
    return true;
}

QRect VSkinPatchworkPatchElementPicture::calcArea(QRect rect) const
{
    const int middleX = (rect.left() + rect.right()) / 2;
    const int middleY = (rect.top() + rect.bottom()) / 2;
    int left = rect.left();
    if (m_alignment & Qt::AlignRight)
        left = rect.right();
    else if (m_alignment & Qt::AlignHCenter)
        left = middleX;
    left += m_offset.x();
    int top = rect.top();
    if (m_alignment & Qt::AlignBottom)
        top = rect.bottom();
    else if (m_alignment & Qt::AlignVCenter)
        top = middleY;
    top += m_offset.y();

    int right = rect.right();
    if (m_alignment2 & Qt::AlignLeft)
        right = rect.left() + m_offset2.x();
    else if (m_alignment2 & Qt::AlignRight)
        right = rect.right() + m_offset2.x();
    else if (m_alignment2 & Qt::AlignHCenter)
        right = middleX + m_offset2.x();
    int bottom = rect.bottom();
    if (m_alignment2 & Qt::AlignTop)
        bottom = rect.top() + m_offset2.y();
    else if (m_alignment2 & Qt::AlignBottom)
        bottom = rect.bottom() + m_offset2.y();
    else if (m_alignment2 & Qt::AlignVCenter)
        bottom = middleY + m_offset2.y();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void VSkinPatchworkPatchElementPicture::draw(QPainter *painter, QRect rect, QRect clipRect)
{
    QColor wanted;
    if (m_colored) {
        wanted = VPalette::color(VPalette::Colorize);
        if (m_cache && m_cacheColor != wanted)
            m_cache.reset();
    }
    if (!m_cache) {
        m_cache = std::make_unique<QPixmap>(m_source);
        if (m_colored && !m_cache->isNull()) {
            m_cacheColor = wanted;
            VStyle::colorizeGrayscalePicture(*m_cache, wanted, QPainter::CompositionMode_HardLight);
        }
    }
    const QPixmap &picture = *m_cache;
    if (picture.isNull())
        return;

    const QRect area = calcArea(rect);
    const bool areaEmpty = area.right() < area.left() || area.bottom() < area.top();
    const QPoint anchor = pointOfAlignment(rect, m_alignment) + m_offset;
    switch (m_coverStyle) {
    case None:
        if (m_alignment2 && !areaEmpty) {
            if (area.intersects(clipRect)) {
                painter->drawPixmap(area.topLeft(), picture,
                    QRect(0, 0, qMin(picture.width(), area.width()),
                        qMin(picture.height(), area.height())));
            }
        } else {
            VStyle::drawPixmapClipped(*painter, picture, anchor, clipRect);
        }
        break;
    case Stretch:
        if (!areaEmpty)
            painter->drawPixmap(area, picture);
        break;
    case Tile:
        if (!areaEmpty)
            painter->drawTiledPixmap(area, picture);
        break;
    case Spread:
        if (!areaEmpty && m_alignment2)
            VStyle::drawSpreadedPixmap(*painter, picture, area.topLeft(), area, clipRect, true, 1);
        else
            VStyle::drawSpreadedPixmap(*painter, picture, anchor, rect, clipRect, true, 1);
        break;
    }
}

// Gradient

VSkinPatchworkPatchElementGradientStop::VSkinPatchworkPatchElementGradientStop(
    double position, QColor color, int colorRole)
    : m_position(position)
    , m_color(color)
    , m_colorRole(colorRole)
{ }

VSkinPatchworkPatchElementGradient::VSkinPatchworkPatchElementGradient() = default;

VSkinPatchworkPatchElementGradient::VSkinPatchworkPatchElementGradient(QGradient::Type type,
    QGradient::Spread spread, int radius, Qt::Alignment alignmentStart, QPoint offsetStart,
    Qt::Alignment alignmentEnd, QPoint offsetEnd,
    const QList<VSkinPatchworkPatchElementGradientStop *> &stops)
    : m_type(type)
    , m_spread(spread)
    , m_radius(radius)
    , m_alignmentStart(alignmentStart)
    , m_offsetStart(offsetStart)
    , m_alignmentEnd(alignmentEnd)
    , m_offsetEnd(offsetEnd)
    , m_stops(stops)
{ }

VSkinPatchworkPatchElementGradient::~VSkinPatchworkPatchElementGradient()
{
    qDeleteAll(m_stops);
}

bool VSkinPatchworkPatchElementGradient::load(QDomElement &element, VSkinPatchwork *patchwork)
{
    Q_UNUSED(patchwork)
    const QString type = element.attribute(QStringLiteral("type")).toLower();
    if (type == QLatin1String("linear"))
        m_type = QGradient::LinearGradient;
    else if (type == QLatin1String("radial"))
        m_type = QGradient::RadialGradient;
    else if (type == QLatin1String("conical"))
        m_type = QGradient::ConicalGradient;
    const QString spread = element.attribute(QStringLiteral("spread")).toLower();
    if (spread == QLatin1String("pad"))
        m_spread = QGradient::PadSpread;
    else if (spread == QLatin1String("repeat"))
        m_spread = QGradient::RepeatSpread;
    else if (spread == QLatin1String("reflect"))
        m_spread = QGradient::ReflectSpread;
    bool ok = false;
    m_radius = VSkinPatchwork::readWholeNumber(element.attribute(QStringLiteral("radius")), &ok);
    if (!ok)
        m_radius = -1;

    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName().toLower();
        if (tag == QLatin1String("start") || tag == QLatin1String("startpoint")) {
            VSkinPatchwork::readOffsetAndAlignmentFromElement(
                child, m_alignmentStart, m_offsetStart, false);
        } else if (tag == QLatin1String("end") || tag == QLatin1String("endpoint")) {
            VSkinPatchwork::readOffsetAndAlignmentFromElement(
                child, m_alignmentEnd, m_offsetEnd, false);
        } else if (tag == QLatin1String("color") || tag == QLatin1String("colorpoint")
            || tag == QLatin1String("stop") || tag == QLatin1String("stoppoint")) {
            int role = -1;
            QColor color;
            readColor(child, role, color);
            QString positionText = child.attribute(QStringLiteral("position"));
            if (positionText.isEmpty())
                positionText = child.attribute(QStringLiteral("pos"));
            bool positionOk = false;
            const double position = QLocale::c().toDouble(positionText, &positionOk);
            if (positionOk && position >= 0 && position <= 1 && (color.isValid() || role != -1))
                m_stops.append(new VSkinPatchworkPatchElementGradientStop(position, color, role));
        }
    }
    return !m_stops.isEmpty();
}

void VSkinPatchworkPatchElementGradient::draw(QPainter *painter, QRect rect, QRect clipRect)
{
    const QPointF start = pointOfAlignment(rect, m_alignmentStart) + m_offsetStart;
    const QPointF end = pointOfAlignment(rect, m_alignmentEnd) + m_offsetEnd;
    QGradient gradient;
    switch (m_type) {
    case QGradient::RadialGradient: {
        const double radius = m_radius >= 1
            ? double(m_radius)
            : qMin(rect.right() - rect.left() + 1, rect.bottom() - rect.top() + 1) / 3.0;
        gradient = QRadialGradient(start, radius, end);
        break;
    }
    case QGradient::ConicalGradient: {
        const double dx = end.x() - start.x();
        const double dy = end.y() - start.y();
        const double length = std::hypot(dx, dy);
        double angle = length > 0 ? std::acos(qBound(-1.0, dx / length, 1.0)) * 180.0 / M_PI : 0.0;
        if (end.y() > start.y())
            angle = 360.0 - angle;
        gradient = QConicalGradient(start, angle);
        break;
    }
    default:
        gradient = QLinearGradient(start, end);
        break;
    }
    gradient.setSpread(m_spread);
    for (const VSkinPatchworkPatchElementGradientStop *stop : std::as_const(m_stops)) {
        const QColor color = effectiveColor(stop->colorRole(), stop->color());
        if (color.isValid())
            gradient.setColorAt(stop->position(), color);
    }
    painter->fillRect(clipRect, QBrush(gradient));
}

} // namespace vorlyn
