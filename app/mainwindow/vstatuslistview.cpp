#include "vstatuslistview.h"

#include "vstatuslistviewdelegate.h"
#include "vstatuslistviewmodel.h"
#include "vstatusviewitem.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace vorlyn {

VStatusListView::VStatusListView(QWidget *parent)
    : QListView(parent)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setLineWidth(0);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_delegate = new VStatusListViewDelegate(this);
    setItemDelegate(m_delegate);
    connect(this, &QAbstractItemView::activated, this, &VStatusListView::onItemActivated);
}

VStatusListView::~VStatusListView() = default;

QSize VStatusListView::sizeHint() const
{
    QAbstractItemDelegate *delegate = itemDelegate();
    if (!delegate)
        return QSize(140, 140);
    const int width = parentWidget() ? parentWidget()->width() : 140;
    int height = 0;
    if (QAbstractItemModel *itemModel = model()) {
        QStyleOptionViewItem option;
        option.initFrom(this);
        option.font = font();
        const int rows = itemModel->rowCount(rootIndex());
        for (int row = 0; row < rows; ++row)
            height += delegate->sizeHint(option, itemModel->index(row, 0, rootIndex())).height();
    }
    return QSize(width, height > 0 ? height + 4 : 20);
}

VStatusViewItem *VStatusListView::itemAtIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return nullptr;
    return index.data(VStatusListViewModel::ItemRole).value<QPointer<VStatusViewItem>>().data();
}

VStatusViewItem *VStatusListView::closeMarkItemAt(const QPoint &position) const
{
    VStatusViewItem *item = itemAtIndex(indexAt(position));
    if (!item || item->type() != VStatusViewItem::TextKind)
        return nullptr;
    const int width = viewport()->width();
    return position.x() > width - 12 && position.x() < width - 3 ? item : nullptr;
}

void VStatusListView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint position = event->position().toPoint();
    const QModelIndex index = indexAt(position);
    const VStatusViewItem *item = itemAtIndex(index);
    if (item && item->type() != VStatusViewItem::LineKind && isVisible()) {
        setFocus(Qt::OtherFocusReason);
        setCurrentIndex(index);
    }
    if (closeMarkItemAt(position))
        return;
    QListView::mouseMoveEvent(event);
}

void VStatusListView::mousePressEvent(QMouseEvent *event)
{
    // The close mark takes no selection: its release removes the row.
    m_closeMarkPressed = closeMarkItemAt(event->position().toPoint()) != nullptr;
    if (m_closeMarkPressed)
        return;
    QListView::mousePressEvent(event);
}

void VStatusListView::mouseReleaseEvent(QMouseEvent *event)
{
    if (VStatusViewItem *item = closeMarkItemAt(event->position().toPoint()))
        Q_EMIT removeItem(item);
    if (m_closeMarkPressed) {
        m_closeMarkPressed = false;
        // The list never saw this press: its release must not click the row that moved under
        // the mouse, nor one pressed before, when that row is still the list's last pressed row.
        QMouseEvent outside(event->type(), QPointF(-1, -1), event->scenePosition(),
            event->globalPosition(), event->button(), event->buttons(), event->modifiers(),
            event->pointingDevice());
        QListView::mouseReleaseEvent(&outside);
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void VStatusListView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        VStatusViewItem *item = itemAtIndex(currentIndex());
        if (item && item->type() == VStatusViewItem::TextKind)
            Q_EMIT removeItem(item);
    }
    QListView::keyPressEvent(event);
}

void VStatusListView::onItemActivated(const QModelIndex &index)
{
    VStatusViewItem *item = itemAtIndex(index);
    if (item && item->type() != VStatusViewItem::LineKind)
        Q_EMIT itemSelected(item);
}

} // namespace vorlyn
