#include "vsimpletoolboxbutton.h"

#include "vsimpletoolbox.h"
#include "vstyle.h"

#include <QDragEnterEvent>
#include <QStyleOption>
#include <QStylePainter>
#include <QTimer>

#include <algorithm>

namespace vorlyn {

VSimpleToolBoxButton::VSimpleToolBoxButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_dragHoverTimer(new QTimer(this))
{
    setCheckable(true);
    setAcceptDrops(true);
    m_dragHoverTimer->setSingleShot(true);
    connect(m_dragHoverTimer, &QTimer::timeout, this, &QAbstractButton::click);
    connect(this, &QAbstractButton::toggled, this, &VSimpleToolBoxButton::soonSizeHintChanged);
}

VSimpleToolBoxButton::~VSimpleToolBoxButton() = default;

void VSimpleToolBoxButton::setDrawHighlight(bool on)
{
    m_drawHighlight = on;
    update();
}

QSize VSimpleToolBoxButton::sizeHint() const
{
    return minimumSizeHint();
}

QSize VSimpleToolBoxButton::minimumSizeHint() const
{
    const QIcon::Mode mode = isChecked() ? QIcon::Active : QIcon::Normal;
    const QSize iconSize
        = icon().isNull() ? QSize(0, 0) : icon().actualSize(QSize(48, 48), mode, QIcon::Off);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    const QFontMetrics fm(bold);
    const int width = fm.horizontalAdvance(text()) + iconSize.width() + 10;
    const int height = std::max(iconSize.height(), fm.height()) + 12 + (isChecked() ? 1 : 0);
    return QSize(width, height);
}

void VSimpleToolBoxButton::soonSizeHintChanged()
{
    updateGeometry();
}

void VSimpleToolBoxButton::showArea()
{
    auto *area = qobject_cast<VSimpleToolBoxArea *>(parentWidget());
    if (area && !qobject_cast<VSimpleToolBox *>(area))
        area->showArea();
}

void VSimpleToolBoxButton::hideArea()
{
    auto *area = qobject_cast<VSimpleToolBoxArea *>(parentWidget());
    if (area && !qobject_cast<VSimpleToolBox *>(area))
        area->hideArea();
}

void VSimpleToolBoxButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    if (auto *box = qobject_cast<VSimpleToolBox *>(parentWidget())) {
        QStyleOption option(1);
        option.initFrom(this);
        const int element = (m_drawHighlight && isChecked()) ? VStyle::VPE_ToolBoxButtonBackSelected
                                                             : VStyle::VPE_ToolBoxButtonBack;
        painter.drawPrimitive(QStyle::PrimitiveElement(element), option);
        const QList<QAbstractButton *> buttons = box->buttonList();
        if (buttons.isEmpty() || buttons.first() != this)
            painter.fillRect(QRect(0, 0, width(), 1), Qt::white);
    }
    QRect content = rect().adjusted(4, 0, -4, 0);
    if (!icon().isNull()) {
        const QIcon::Mode mode = isChecked() ? QIcon::Active : QIcon::Normal;
        const QSize size = icon().actualSize(content.size(), mode, QIcon::Off);
        const QRect iconRect = QStyle::alignedRect(
            layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, size, content);
        icon().paint(&painter, iconRect, Qt::AlignCenter, mode, QIcon::Off);
        content.setLeft(content.left() + size.width() + 4);
    }
    QFont f = font();
    if (isChecked())
        f.setWeight(QFont::Bold);
    painter.setFont(f);
    painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter, text());
}

void VSimpleToolBoxButton::dragEnterEvent(QDragEnterEvent *event)
{
    m_dragHoverTimer->start(500);
    event->acceptProposedAction();
}

void VSimpleToolBoxButton::dragLeaveEvent(QDragLeaveEvent *)
{
    m_dragHoverTimer->stop();
}

} // namespace vorlyn
