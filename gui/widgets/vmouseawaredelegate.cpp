#include "vmouseawaredelegate.h"

#include <QAbstractItemView>
#include <QMouseEvent>

namespace vorlyn {

namespace {

const char VMouseAwareDelegate_CursorProperty[] = "vmad_cursorshape";
constexpr int VMouseAwareDelegate_NoCursor = int(Qt::CustomCursor);

QWidget *vmouseAwareDelegateViewport(const QStyleOptionViewItem &option)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    return view ? view->viewport() : nullptr;
}

} // namespace

VMouseAwareDelegate::VMouseAwareDelegate(QAbstractItemView *view)
    : VItemDelegate(view)
{
    qRegisterMetaType<VMouseAwareDelegateCause>("VMouseAwareDelegateCause");
    qRegisterMetaType<QStyleOptionViewItem>("QStyleOptionViewItemV3");
    connect(this, &VMouseAwareDelegate::signalOnAreaInteract, this,
        &VMouseAwareDelegate::slotOnAreaInteract, Qt::QueuedConnection);
    if (view)
        hookViewport(view);
}

VMouseAwareDelegate::~VMouseAwareDelegate() = default;

void VMouseAwareDelegate::hookViewport(const QAbstractItemView *view)
{
    if (m_viewportHooked || !view || !view->viewport())
        return;
    view->viewport()->setAttribute(Qt::WA_MouseTracking, true);
    view->viewport()->installEventFilter(this);
    m_viewportHooked = true;
}

int VMouseAwareDelegate::hoveredArea(const QModelIndex &index) const
{
    if (!index.isValid() || index != m_hoveredIndex)
        return -1;
    return m_hoveredArea;
}

int VMouseAwareDelegate::pressedArea(const QModelIndex &index) const
{
    if (!index.isValid() || index != m_pressedIndex)
        return -1;
    return m_pressedArea;
}

Qt::CursorShape VMouseAwareDelegate::cursor(const QStyleOptionViewItem &option) const
{
    QWidget *viewport = vmouseAwareDelegateViewport(option);
    if (!viewport)
        return Qt::CustomCursor;
    bool ok = false;
    const int recorded = viewport->property(VMouseAwareDelegate_CursorProperty).toInt(&ok);
    if (ok && recorded >= 0 && recorded <= 24)
        return Qt::CursorShape(recorded);
    return viewport->cursor().shape();
}

void VMouseAwareDelegate::setCursor(const QStyleOptionViewItem &option, Qt::CursorShape shape)
{
    QWidget *viewport = vmouseAwareDelegateViewport(option);
    if (!viewport)
        return;
    bool ok = false;
    int recorded = viewport->property(VMouseAwareDelegate_CursorProperty).toInt(&ok);
    if (!ok || recorded < 0 || recorded > VMouseAwareDelegate_NoCursor)
        recorded = VMouseAwareDelegate_NoCursor;
    if (recorded == int(shape))
        return;
    // A cursor that somebody else set stays while the areas ask for none.
    if (int(shape) == VMouseAwareDelegate_NoCursor)
        viewport->unsetCursor();
    else
        viewport->setCursor(QCursor(shape));
    viewport->setProperty(VMouseAwareDelegate_CursorProperty, int(shape));
}

Qt::CursorShape VMouseAwareDelegate::areaCursor(
    const QStyleOptionViewItem &, const QModelIndex &, int, VMouseAwareDelegateCause) const
{
    return Qt::CustomCursor;
}

void VMouseAwareDelegate::areaInteract(
    const QStyleOptionViewItem &, const QModelIndex &, int, VMouseAwareDelegateCause)
{ }

bool VMouseAwareDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (!m_viewportHooked)
        hookViewport(view(option));
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        mousePressEvent(static_cast<QMouseEvent *>(event), option, index);
        return false;
    case QEvent::MouseButtonRelease:
        mouseReleaseEvent(static_cast<QMouseEvent *>(event), option, index);
        return false;
    case QEvent::MouseButtonDblClick:
        mouseDoubleClickEvent(static_cast<QMouseEvent *>(event), option, index);
        return false;
    case QEvent::MouseMove:
        mouseMoveEvent(static_cast<QMouseEvent *>(event), option, index);
        return false;
    default:
        return QItemDelegate::editorEvent(event, model, option, index);
    }
}

void VMouseAwareDelegate::mouseMoveEvent(
    QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const int area = areaAtPos(option, index, event->position().toPoint(), CauseMove);
    setCursor(option, areaCursor(option, index, area, CauseMove));
    const QModelIndex old = m_hoveredIndex;
    const bool changed = area != m_hoveredArea || index != old;
    m_hoveredArea = area;
    m_hoveredIndex = index;
    if (changed)
        updateItems(option, index, old);
}

void VMouseAwareDelegate::mousePressEvent(
    QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const int area = areaAtPos(option, index, event->position().toPoint(), CauseClick);
    m_pressedArea = area;
    setCursor(option, areaCursor(option, index, area, CauseClick));
    const QModelIndex old = m_pressedIndex;
    m_pressedIndex = index;
    updateItems(option, index, old);
}

void VMouseAwareDelegate::mouseReleaseEvent(
    QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const int area = areaAtPos(option, index, event->position().toPoint(), CauseClick);
    setCursor(option, areaCursor(option, index, area, CauseClick));
    // The area numbers are compared, not the items.
    const bool click = area != -1 && area == m_pressedArea;
    const QModelIndex old = m_pressedIndex;
    m_pressedArea = -1;
    m_pressedIndex = QPersistentModelIndex();
    updateItems(option, QModelIndex(), old);
    if (click)
        Q_EMIT signalOnAreaInteract(option, index, area, CauseClick);
}

void VMouseAwareDelegate::mouseDoubleClickEvent(
    QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const int area = areaAtPos(option, index, event->position().toPoint(), CauseDoubleClick);
    setCursor(option, areaCursor(option, index, area, CauseDoubleClick));
    if (area != -1)
        Q_EMIT signalOnAreaInteract(option, index, area, CauseDoubleClick);
}

void VMouseAwareDelegate::slotOnAreaInteract(const QStyleOptionViewItem &option,
    const QModelIndex &index, qint32 area, VMouseAwareDelegateCause cause)
{
    areaInteract(option, index, area, cause);
}

void VMouseAwareDelegate::updateItems(
    const QStyleOptionViewItem &option, const QModelIndex &newIndex, const QModelIndex &oldIndex)
{
    const QAbstractItemView *itemView = view(option);
    if (!itemView || !itemView->viewport())
        return;
    if (newIndex.isValid())
        itemView->viewport()->update(itemView->visualRect(newIndex));
    if (oldIndex != newIndex && oldIndex.isValid())
        itemView->viewport()->update();
}

void VMouseAwareDelegate::clearHover(QWidget *viewport, bool wholeViewport)
{
    auto *itemView = qobject_cast<QAbstractItemView *>(viewport->parentWidget());
    const QModelIndex old = m_hoveredIndex;
    m_hoveredIndex = QPersistentModelIndex();
    m_hoveredArea = -1;
    if (wholeViewport || !itemView)
        viewport->update();
    else
        viewport->update(itemView->visualRect(old));
    viewport->unsetCursor();
    viewport->setProperty(VMouseAwareDelegate_CursorProperty, VMouseAwareDelegate_NoCursor);
}

bool VMouseAwareDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *viewport = qobject_cast<QWidget *>(watched);
    auto *itemView
        = viewport ? qobject_cast<QAbstractItemView *>(viewport->parentWidget()) : nullptr;
    // Editors go to the base class; the viewport is watched for the hover only.
    if (!itemView || viewport != itemView->viewport())
        return VItemDelegate::eventFilter(watched, event);
    if (m_hoveredArea == -1 || !m_hoveredIndex.isValid())
        return false;
    if (event->type() == QEvent::Leave) {
        clearHover(viewport, true);
    } else if (event->type() == QEvent::MouseMove) {
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (!itemView->indexAt(pos).isValid())
            clearHover(viewport, false);
    }
    // The view still gets every event.
    return false;
}

} // namespace vorlyn
