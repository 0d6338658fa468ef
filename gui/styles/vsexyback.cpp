#include "vsexyback.h"

#include "vorlynutilitiesgui.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>
#include <QTimer>

namespace vorlyn {

VSexyBack::VSexyBack(QWidget *parent)
    : QWidget(parent)
{
    if (isVisible()) {
        applyOpaquePaintRule();
        update();
    }
    // Dragging starts switched off: a background moves its window only when asked to.
    VorlynUtilitiesGui::enableDragWidgetWithMouse(this, m_draggingEnabled);
}

VSexyBack::~VSexyBack() = default;

bool VSexyBack::isContactListType() const
{
    return m_type == VStyle::VPE_ContactListBack || m_type == VStyle::VPE_ContactListBackT;
}

void VSexyBack::applyOpaquePaintRule()
{
    const bool transparentElement = m_type == VStyle::VPE_Nothing
        || m_type == VStyle::VPE_StatusBarShadow || m_type == VStyle::VPE_ShadowTopDown;
    QWidget *parent = parentWidget();
    setAttribute(Qt::WA_OpaquePaintEvent, !transparentElement && parent && parent->isWindow());
}

void VSexyBack::setType(VStyle::VStylePrimitiveElement type)
{
    if (type == m_type)
        return;
    m_type = type;
    if (isVisible()) {
        applyOpaquePaintRule();
        update();
    }
}

void VSexyBack::setDraggingEnabled(bool enabled)
{
    m_draggingEnabled = enabled;
    VorlynUtilitiesGui::enableDragWidgetWithMouse(this, enabled);
}

QRect VSexyBack::innerCore() const
{
    return rect().adjusted(m_innerCoreLeft, m_innerCoreTop, -m_innerCoreRight, -m_innerCoreBottom);
}

void VSexyBack::setInnerCore(QRect core)
{
    if (core == innerCore())
        return;
    const QRect r = rect();
    m_innerCoreLeft = core.left() - r.left();
    m_innerCoreTop = core.top() - r.top();
    m_innerCoreRight = r.right() - core.right();
    m_innerCoreBottom = r.bottom() - core.bottom();
    if (isVisible())
        update();
}

void VSexyBack::addLine(VLine line)
{
    m_lines.append(line);
    update();
}

void VSexyBack::clearLines()
{
    m_lines.clear();
    update();
}

bool VSexyBack::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest && isContactListType())
        QTimer::singleShot(0, this, &VSexyBack::adaptInnerCore);
    return QWidget::event(event);
}

void VSexyBack::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (VStyle::isStyleFitForVorlyn()) {
        QStyleOption option(1, QStyleOption::SO_Default);
        option.initFrom(this);
        option.rect = event->rect();
        option.state = QStyle::State_Mini;
        if (isEnabled())
            option.state |= QStyle::State_Enabled;
        if (window()->isActiveWindow())
            option.state |= QStyle::State_Active;
        if (rect().contains(mapFromGlobal(QCursor::pos())))
            option.state |= QStyle::State_MouseOver;
        style()->drawPrimitive(QStyle::PrimitiveElement(m_type), &option, &painter, this);
    }
    for (const VLine &line : std::as_const(m_lines))
        VLine(line).draw(&painter, rect());
    painter.end();
    QWidget::paintEvent(event);
}

void VSexyBack::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (isContactListType())
        adaptInnerCore();
}

void VSexyBack::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applyOpaquePaintRule();
}

QAbstractItemView *VSexyBack::findContactListView(QWidget *widget)
{
    const QObjectList children = widget->children();
    for (QObject *child : children) {
        auto *childWidget = qobject_cast<QWidget *>(child);
        if (!childWidget)
            continue;
        // The contact list views belong to the contact list presentation; they are known here by
        // their class names only.
        if (child->inherits("vorlyn::VContactMainListView")
            || child->inherits("vorlyn::VContactMainTreeView")) {
            if (auto *view = qobject_cast<QAbstractItemView *>(child))
                return view;
        }
        if (QAbstractItemView *found = findContactListView(childWidget))
            return found;
    }
    return nullptr;
}

void VSexyBack::adaptInnerCore()
{
    if (!isContactListType())
        return;
    QAbstractItemView *view = findContactListView(this);
    if (view && view->viewport() && view->isVisible()) {
        const QRect viewport = view->viewport()->rect();
        const QPoint topLeft = view->viewport()->mapTo(this, viewport.topLeft());
        const QPoint bottomRight = view->viewport()->mapTo(this, viewport.bottomRight());
        setInnerCore(QRect(topLeft, bottomRight));
    } else if (m_innerCoreLeft == 0 && m_innerCoreTop == 0 && m_innerCoreRight == 0
        && m_innerCoreBottom == 0) {
        setInnerCore(rect().adjusted(0, 175, 0, -120));
    }
}

} // namespace vorlyn
