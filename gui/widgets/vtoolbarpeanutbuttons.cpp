#include "vtoolbarpeanutbuttons.h"

#include "vpalette.h"
#include "vstyle.h"
#include "vtoolbar.h"

#include <QAction>
#include <QActionEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolTip>

namespace vorlyn {

VToolBarPeanutButtons::VToolBarPeanutButtons(QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(0);
    setMouseTracking(true);
}

VToolBarPeanutButtons::~VToolBarPeanutButtons() = default;

int VToolBarPeanutButtons::separatorExtent() const
{
    QStyleOption option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    const_cast<VToolBarPeanutButtons *>(this)->m_separatorExtent
        = style()->pixelMetric(QStyle::PM_ToolBarSeparatorExtent, &option, parentWidget());
    return m_separatorExtent;
}

QList<VToolBarPeanutButtons::Segment> VToolBarPeanutButtons::segments() const
{
    QList<QAction *> taking;
    for (QAction *action : actions()) {
        if (action->isVisible() && !action->icon().isNull())
            taking.append(action);
    }
    QList<Segment> result;
    const int n = int(taking.size());
    int x = separatorExtent();
    for (int i = 0; i < n; ++i) {
        Segment segment;
        segment.action = taking.at(i);
        QString name = QStringLiteral(":/toolbar_peanut_mid.png");
        if (n > 1 && i == 0)
            name = QStringLiteral(":/toolbar_peanut_left.png");
        else if (n > 1 && i == n - 1)
            name = QStringLiteral(":/toolbar_peanut_right.png");
        segment.picture = QPixmap(name);
        segment.offset = n == 1 ? 0 : (i == 0 ? 1 : (i == n - 1 ? -1 : 0));
        segment.x = x;
        x += segment.picture.width();
        result.append(segment);
    }
    return result;
}

QSize VToolBarPeanutButtons::sizeHint() const
{
    const QList<Segment> all = segments();
    const QSize base = QWidget::sizeHint();
    if (all.isEmpty())
        return QSize(0, base.height());
    int width = 2 * separatorExtent();
    for (const Segment &segment : all)
        width += segment.picture.width();
    int height = base.height();
    if (auto *bar = qobject_cast<VToolBar *>(parentWidget()))
        height = std::max(height, bar->preferredHeight());
    return QSize(std::max(width, base.width()), height);
}

QRect VToolBarPeanutButtons::iconRect(const Segment &segment, bool pressed) const
{
    const int o = segment.offset + (pressed ? 1 : 0);
    const int p = pressed ? 1 : 0;
    return QRect(QPoint(segment.x + o - 10, p),
        QPoint(segment.x + o + segment.picture.width() + 9, p + height() - 1));
}

QAction *VToolBarPeanutButtons::actionAt(QPoint pos) const
{
    QSize size(32, 32);
    if (auto *bar = qobject_cast<QToolBar *>(parentWidget()))
        size = bar->iconSize();
    for (const Segment &segment : segments()) {
        const QRect r = iconRect(segment, false);
        const QSize actual = segment.action->icon().actualSize(size);
        const QRect sensitive = QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, actual, r);
        if (sensitive.contains(pos))
            return segment.action;
    }
    return nullptr;
}

void VToolBarPeanutButtons::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int h = height();
    struct Icon
    {
        QRect rect;
        QIcon::Mode mode;
        QIcon icon;
    };
    QList<Icon> icons;
    for (const Segment &segment : segments()) {
        painter.drawPixmap(segment.x, (h - segment.picture.height()) / 2, segment.picture);
        QAction *action = segment.action;
        const bool hovered = action == m_hovered && action->isEnabled();
        QIcon::Mode mode = QIcon::Normal;
        if (!action->isEnabled())
            mode = QIcon::Disabled;
        else if (hovered)
            mode = m_pressed ? QIcon::Selected : QIcon::Active;
        const QRect r = iconRect(segment, hovered && m_pressed);
        if (hovered) {
            const QPixmap pixmap = action->icon().pixmap(QSize(128, 128), mode, QIcon::Off);
            const QPoint c = r.center();
            const QRect glow(c.x() - segment.picture.width() / 2 - 3,
                c.y() - pixmap.height() / 2 - 4, segment.picture.width() + 8, pixmap.height() + 8);
            VStyle::drawPictureGloriole(painter, glow, pixmap,
                VPalette::lighter(VPalette::color(VPalette::UsersChoice), 150));
        }
        icons.append({ r, mode, action->icon() });
    }
    for (const Icon &icon : icons)
        icon.icon.paint(&painter, icon.rect, Qt::AlignCenter, icon.mode, QIcon::Off);
}

void VToolBarPeanutButtons::mousePressEvent(QMouseEvent *event)
{
    m_hovered = actionAt(event->position().toPoint());
    m_pressed = true;
    update();
}

void VToolBarPeanutButtons::mouseReleaseEvent(QMouseEvent *event)
{
    QAction *under = actionAt(event->position().toPoint());
    if (under && under == m_hovered && under->isEnabled())
        under->activate(QAction::Trigger);
    m_pressed = false;
    m_hovered = under;
    update();
}

void VToolBarPeanutButtons::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed)
        return;
    QAction *under = actionAt(event->position().toPoint());
    if (under != m_hovered) {
        m_hovered = under;
        update();
    }
    setCursor(under && under->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool VToolBarPeanutButtons::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        QAction *under = actionAt(help->pos());
        if (under && under->isEnabled() && !under->toolTip().isEmpty()) {
            QToolTip::showText(help->globalPos(), under->toolTip(), this);
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void VToolBarPeanutButtons::actionEvent(QActionEvent *event)
{
    QWidget::actionEvent(event);
    update();
    if (auto *bar = qobject_cast<VToolBar *>(parentWidget())) {
        if (bar->bestIconSize())
            bar->calcBestIconSize();
        bar->realignElements();
    }
}

} // namespace vorlyn
