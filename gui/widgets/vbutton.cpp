#include "vbutton.h"

#include "vfont.h"
#include "vstyle.h"

#include <QActionEvent>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QStyleOption>
#include <QStylePainter>
#include <QTimer>

#include <algorithm>

namespace {

// Applies f to the red, green and blue of every pixel of a non-premultiplied copy, keeps alpha.
template <typename F> QPixmap VButton_transformPixmap(const QPixmap &pixmap, F f)
{
    if (pixmap.isNull())
        return QPixmap();
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgba(f(qRed(p)), f(qGreen(p)), f(qBlue(p)), qAlpha(p));
        }
    }
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace

VButton::VButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setAttribute(Qt::WA_Hover, true);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_MouseTracking, true);
}

VButton::~VButton() = default;

void VButton::setIcon(const QIcon &icon)
{
    QAbstractButton::setIcon(icon);
    if (!icon.isNull())
        setIconSize(icon.actualSize(QSize(128, 128), QIcon::Normal, QIcon::Off));
}

void VButton::setTextElideMode(Qt::TextElideMode mode)
{
    m_textElideMode = mode;
    update();
}

void VButton::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void VButton::setDrawTextAsLink(bool on)
{
    if (m_drawTextAsLink == on)
        return;
    m_drawTextAsLink = on;
    update();
}

void VButton::setUnderlineAtHover(bool on)
{
    if (m_underlineAtHover == on)
        return;
    m_underlineAtHover = on;
    update();
}

void VButton::setShadeIconAtHover(bool on)
{
    if (m_shadeIconAtHover == on)
        return;
    m_shadeIconAtHover = on;
    update();
}

void VButton::setIconTextGap(quint16 gap)
{
    if (m_iconTextGap == gap)
        return;
    m_iconTextGap = gap;
    update();
    updateGeometry();
}

void VButton::setLeftMargin(quint16 margin)
{
    m_leftMargin = margin;
    update();
}

void VButton::setOffsetThroughDown(QPoint offset)
{
    if (m_offsetThroughDown == offset)
        return;
    m_offsetThroughDown = offset;
    if (m_shownDown || isDown())
        update();
}

void VButton::setArrowType(Qt::ArrowType type)
{
    if (m_arrowType == type)
        return;
    m_arrowType = type;
    updateGeometry();
    if (isVisible())
        update();
}

void VButton::setColorIfDisabled(QColor color)
{
    if (m_colorIfDisabled == color)
        return;
    m_colorIfDisabled = color;
    if (isVisible())
        update();
}

void VButton::setBackgroundPicture(QPixmap picture)
{
    m_backgroundPicture = picture;
    m_backgroundPictureHovered = QPixmap();
    m_backgroundPictureDown = QPixmap();
    m_backgroundPictureDisabled = QPixmap();
    update();
}

void VButton::setBackgroundPictureHovered(QPixmap picture)
{
    m_backgroundPictureHovered = picture;
    if (testAttribute(Qt::WA_UnderMouse))
        update();
}

void VButton::setBackgroundPictureDown(QPixmap picture)
{
    m_backgroundPictureDown = picture;
    if (m_shownDown || isDown())
        update();
}

void VButton::setBackgroundPictureDisabled(QPixmap picture)
{
    m_backgroundPictureDisabled = picture;
    if (!isEnabled())
        update();
}

QPixmap VButton::createHoverPixmap(const QPixmap &pixmap)
{
    return VButton_transformPixmap(pixmap, [](int v) { return std::min(int(v * 1.15), 255); });
}

QPixmap VButton::createDownPixmap(const QPixmap &pixmap)
{
    return VButton_transformPixmap(pixmap, [](int v) { return int(v * 0.95); });
}

QPixmap VButton::createDisabledPixmap(const QPixmap &pixmap)
{
    return VButton_transformPixmap(pixmap, [](int v) {
        const int r = int(192.0 + (v - 192.0) * v / 255.0);
        return std::clamp(r, 0, 255);
    });
}

QSize VButton::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const QRect b = fm.boundingRect(text());
    int width = b.width() + 3 + m_leftMargin;
    if (m_arrowType != Qt::NoArrow)
        width += fm.height() / 2 + 7;
    int height = b.height() + 1;
    const QSize is = iconSize();
    if (!icon().isNull() && is.isValid()) {
        height = std::max(height, is.height());
        width += is.width();
        if (!text().isEmpty())
            width += m_iconTextGap;
    }
    if (!m_backgroundPicture.isNull() && m_backgroundPicture.size().isValid()) {
        width = std::max(width, m_backgroundPicture.width());
        height = std::max(height, m_backgroundPicture.height());
    }
    return QSize(width, height);
}

void VButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    const bool shownDown = m_shownDown || isDown();
    const bool hovered = testAttribute(Qt::WA_UnderMouse);
    const bool enabled = m_keepEnabledLook || isEnabled();

    QRect r = contentsRect();
    if (shownDown)
        r.translate(m_offsetThroughDown);

    if (!m_backgroundPicture.isNull()) {
        QPixmap back = m_backgroundPicture;
        if (!enabled) {
            if (m_backgroundPictureDisabled.isNull())
                m_backgroundPictureDisabled = createDisabledPixmap(m_backgroundPicture);
            back = m_backgroundPictureDisabled;
        } else if (shownDown) {
            if (m_backgroundPictureDown.isNull())
                m_backgroundPictureDown = createDownPixmap(m_backgroundPicture);
            back = m_backgroundPictureDown;
        } else if (hovered) {
            if (m_backgroundPictureHovered.isNull())
                m_backgroundPictureHovered = createHoverPixmap(m_backgroundPicture);
            back = m_backgroundPictureHovered;
        }
        painter.drawTiledPixmap(r, back, QPoint(0, 0));
    }

    const QFontMetrics fm = fontMetrics();
    QRect t = r;
    if (!text().isEmpty())
        t.setLeft(t.left() + m_leftMargin);
    if (m_arrowType != Qt::NoArrow)
        t.setRight(t.right() - (fm.height() / 2 + 7));

    if (!icon().isNull()) {
        QIcon::Mode mode = QIcon::Normal;
        if (!enabled)
            mode = QIcon::Disabled;
        else if (shownDown)
            mode = QIcon::Selected;
        else if (hovered)
            mode = QIcon::Active;
        QSize s = iconSize();
        if (t.width() < s.width() || t.height() < s.height())
            s = icon().actualSize(t.size(), mode, QIcon::Off);
        const Qt::Alignment align = text().isEmpty() ? (Qt::AlignHCenter | Qt::AlignVCenter)
                                                     : (Qt::AlignLeft | Qt::AlignVCenter);
        const QRect iconRect = QStyle::alignedRect(painter.layoutDirection(), align, s, t);
        const QPixmap pixmap = icon().pixmap(s, mode, QIcon::Off);
        if (hovered && m_shadeIconAtHover) {
            vorlyn::VStyle::drawPictureGloriole(
                painter, iconRect.adjusted(-1, -1, 2, 2), pixmap, QColor(Qt::gray));
        }
        painter.drawPixmap(iconRect, pixmap);
        t.translate(s.width() + (text().isEmpty() ? 0 : m_iconTextGap), 0);
    }

    if (m_drawTextAsLink && enabled)
        painter.setPen(vorlyn::VFont::color(vorlyn::VFont::Link));
    if (m_underlineAtHover && hovered && enabled) {
        QFont f = painter.font();
        f.setUnderline(true);
        painter.setFont(f);
    }
    if (!enabled && m_colorIfDisabled.isValid())
        painter.setPen(m_colorIfDisabled);

    QRect bounding;
    const QString shown = fm.elidedText(text(), m_textElideMode, t.width());
    painter.drawText(t, int(m_alignment), shown, &bounding);

    if (m_arrowType != Qt::NoArrow) {
        QStyleOption option(1, QStyleOption::SO_Default);
        option.initFrom(this);
        const int x = bounding.right() + fm.height() / 2 - 2;
        option.rect = QRect(QPoint(x, bounding.top() + 1), QPoint(x + 8, bounding.bottom() + 1));
        const QBrush pen(painter.pen().color());
        for (int g = 0; g < QPalette::NColorGroups; ++g) {
            const auto group = QPalette::ColorGroup(g);
            option.palette.setBrush(group, QPalette::WindowText, pen);
            option.palette.setBrush(group, QPalette::Text, pen);
            option.palette.setBrush(group, QPalette::ButtonText, pen);
            option.palette.setBrush(group, QPalette::HighlightedText, pen);
        }
        QStyle::PrimitiveElement element = QStyle::PE_IndicatorArrowDown;
        switch (m_arrowType) {
        case Qt::UpArrow:
            element = QStyle::PE_IndicatorArrowUp;
            break;
        case Qt::LeftArrow:
            element = QStyle::PE_IndicatorArrowLeft;
            break;
        case Qt::RightArrow:
            element = QStyle::PE_IndicatorArrowRight;
            break;
        default:
            break;
        }
        painter.style()->drawPrimitive(element, &option, &painter, this);
    }
}

void VButton::setMenu(QMenu *menu)
{
    if (m_menuAction)
        removeAction(m_menuAction);
    disconnect(this, &QAbstractButton::pressed, this, &VButton::onButtonPressedForMenu);
    if (menu) {
        m_menuAction = menu->menuAction();
        addAction(m_menuAction);
        connect(this, &QAbstractButton::pressed, this, &VButton::onButtonPressedForMenu);
    } else {
        m_menuAction = nullptr;
    }
    update();
}

QMenu *VButton::menu() const
{
    return m_menuAction ? m_menuAction->menu() : nullptr;
}

void VButton::actionEvent(QActionEvent *event)
{
    if (event->type() == QEvent::ActionRemoved && event->action() == m_menuAction)
        m_menuAction = nullptr;
    QAbstractButton::actionEvent(event);
}

QPoint VButton::menuPosition(QSize ms) const
{
    const QScreen *s = screen();
    const QRect a = s ? s->availableGeometry() : QRect();
    const QRect r = rect();
    QPoint anchor(r.left(), r.bottom());
    if (mapToGlobal(QPoint(0, r.bottom())).y() + ms.height() > a.bottom())
        anchor.setY(r.top() - ms.height());
    int xShift = 0;
    if (layoutDirection() == Qt::RightToLeft) {
        anchor.setX(r.right());
        xShift = -ms.width();
    }
    const QPoint global = mapToGlobal(anchor);
    int x = global.x() + xShift;
    x = std::min(x, a.right() - ms.width());
    x = std::max(x, a.left());
    return QPoint(x, global.y() + 1);
}

void VButton::onButtonPressedForMenu()
{
    QMenu *m = menu();
    if (!m)
        return;
    const QPoint pos = menuPosition(m->sizeHint());
    const bool saved = m_shownDown;
    m_shownDown = true;
    repaint();
    m->exec(pos);
    m_shownDown = saved;
    update();
}

void VButton::fakeClicked(int msec)
{
    if (!isEnabled())
        return;
    m_shownDown = true;
    m_keepEnabledLook = true;
    update();
    QTimer::singleShot(msec, this, &VButton::slotFakeClickedTimerTimeout);
}

void VButton::slotFakeClickedTimerTimeout()
{
    if (isEnabled())
        m_keepEnabledLook = false;
    else
        QTimer::singleShot(150, this, &VButton::slotFakeClickedTimerTimeout2);
    m_shownDown = false;
    update();
}

void VButton::slotFakeClickedTimerTimeout2()
{
    m_keepEnabledLook = false;
    m_shownDown = false;
    update();
}
