#include "vlistviewmodelitemdelegate.h"

#include "vlistviewmodel.h"
#include "vpalette.h"

#include <QAbstractItemView>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QPainter>

using vorlyn::VPalette;

VListViewModelItemDelegate::VListViewModelItemDelegate(QObject *parent)
    : QAbstractItemDelegate(parent)
{ }

VListViewModelItemDelegate::~VListViewModelItemDelegate() = default;

VAbstractListViewModelItem *VListViewModelItemDelegate::cellOf(const QModelIndex &index)
{
    // Only indexes of the list view model carry cells as internal pointers.
    if (!index.isValid() || !qobject_cast<const VAbstractListViewModel *>(index.model()))
        return nullptr;
    auto *cell = static_cast<VListViewModelItem *>(index.internalPointer());
    return cell;
}

void VListViewModelItemDelegate::setModelView(QAbstractItemModel *model, QAbstractItemView *view)
{
    if (m_view && m_view->viewport())
        m_view->viewport()->removeEventFilter(this);
    m_model = model;
    m_view = view;
    m_hoverRow = -1;
    m_hoverColumn = -1;
    if (!view)
        return;
    // The cells follow the pointer through the viewport's hover events.
    view->viewport()->setAttribute(Qt::WA_Hover, true);
    view->viewport()->installEventFilter(this);
    view->setItemDelegate(this);
}

void VListViewModelItemDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (option.state & QStyle::State_Selected) {
        QColor color = VPalette::color(VPalette::UsersChoice);
        color.setAlpha(200);
        painter->fillRect(option.rect, color);
    }
    VAbstractListViewModelItem *cell = cellOf(index);
    if (!cell)
        return;
    cell->m_rect = option.rect;
    cell->paint(painter, option);
}

QSize VListViewModelItemDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid())
        return QSize(18, m_view ? m_view->width() : 0);
    VAbstractListViewModelItem *cell = cellOf(index);
    return cell ? cell->sizeHint(option) : QSize(-1, -1);
}

bool VListViewModelItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    VAbstractListViewModelItem *cell = cellOf(index);
    if (!cell || !event)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint p = mouse->position().toPoint();
        if (mouse->buttons() == Qt::LeftButton && cell->m_rect.contains(p, true))
            cell->mouseDown(p.x(), p.y());
        return false;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint p = mouse->position().toPoint();
        if (cell->m_rect.contains(p, true))
            cell->mouseUp(p.x(), p.y());
        return false;
    }
    return cell->doEvent(event, option);
}

bool VListViewModelItemDelegate::eventFilter(QObject *watched, QEvent *event)
{
    // The viewport still sends events while its view is being destroyed, when the view is no
    // longer a QAbstractItemView: reach the view through the watched viewport's parent, so the
    // guarded pointer is used only once its view is known to be whole.
    QAbstractItemView *view
        = watched->isWidgetType() ? qobject_cast<QAbstractItemView *>(watched->parent()) : nullptr;
    if (!m_model || !view || view != m_view || watched != view->viewport())
        return QAbstractItemDelegate::eventFilter(watched, event);

    const QModelIndex old = m_model->index(m_hoverRow, m_hoverColumn);
    if (event->type() == QEvent::Leave) {
        if (VAbstractListViewModelItem *cell = cellOf(old))
            cell->mouseLeave();
        m_hoverRow = -1;
        m_hoverColumn = -1;
    } else if (event->type() == QEvent::HoverMove) {
        const QPoint p = static_cast<QHoverEvent *>(event)->position().toPoint();
        QModelIndex current = view->indexAt(p);
        VAbstractListViewModelItem *oldCell = cellOf(old);
        // Leaving the old cell's rectangle leaves it first; the next move enters the new cell.
        if (oldCell && !oldCell->m_rect.contains(p))
            current = QModelIndex();
        if (current.isValid() && current == old) {
            if (oldCell)
                oldCell->mouseMove(p.x(), p.y());
        } else if (current.isValid()) {
            if (oldCell)
                oldCell->mouseLeave();
            if (VAbstractListViewModelItem *cell = cellOf(current))
                cell->mouseEnter(p.x(), p.y());
            m_hoverRow = current.row();
            m_hoverColumn = current.column();
        } else {
            if (oldCell)
                oldCell->mouseLeave();
            m_hoverRow = -1;
            m_hoverColumn = -1;
        }
    }
    // The pointer's events always go on to the view.
    return QAbstractItemDelegate::eventFilter(watched, event);
}
