#include "vlabel.h"

#include "vstyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace vorlyn {

VLabel::VLabel(QWidget *parent)
    : QLabel(parent)
{ }

VLabel::VLabel(bool elide, QWidget *parent)
    : QLabel(parent)
    , m_elide(elide)
{ }

VLabel::~VLabel() = default;

void VLabel::setText(const QString &text)
{
    m_fullText = text;
    reElide();
}

void VLabel::setFontType(VFont::VFontType type)
{
    m_fontType = type;
    VFont::adapt(this, type);
    reElide();
}

void VLabel::enableElide(bool on)
{
    m_elide = on;
    reElide();
}

void VLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    reElide();
}

void VLabel::reElide()
{
    const QString shown
        = m_elide ? fontMetrics().elidedText(m_fullText, m_elideMode, width(), 0) : m_fullText;
    if (QLabel::text() != shown)
        QLabel::setText(shown);
}

void VLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QLabel::mouseReleaseEvent(event);
}

void VLabel::enterEvent(QEnterEvent *event)
{
    if (m_link) {
        setCursor(Qt::PointingHandCursor);
        Q_EMIT hovered(true);
    }
    QLabel::enterEvent(event);
    update();
}

void VLabel::leaveEvent(QEvent *event)
{
    if (m_link) {
        setCursor(Qt::ArrowCursor);
        Q_EMIT hovered(false);
    }
    QLabel::leaveEvent(event);
    update();
}

void VLabel::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap();
    if (m_link && !picture.isNull() && testAttribute(Qt::WA_UnderMouse) && isEnabled()) {
        const QSize size = picture.size() / picture.devicePixelRatio();
        const QRect target
            = QStyle::alignedRect(layoutDirection(), alignment(), size, contentsRect());
        const QRect cut = target & contentsRect();
        QPainter painter(this);
        const QRect source(cut.x() - target.x(), cut.y() - target.y(), cut.width(), cut.height());
        VStyle::drawPictureShadow(painter, QRectF(cut.translated(2, 2)), picture, QRectF(source));
        painter.drawPixmap(cut.topLeft(), picture, source);
        return;
    }
    if (m_elide && fontMetrics().horizontalAdvance(QLabel::text()) > width())
        reElide();
    QLabel::paintEvent(event);
}

void VLabel::resizeEvent(QResizeEvent *event)
{
    reElide();
    QLabel::resizeEvent(event);
}

} // namespace vorlyn
