#include "vcontactlistview.h"

#include "vcontactdelegate.h"
#include "vcontactmenu.h"
#include "vdndeventhandler.h"

#include <QDropEvent>
#include <QMouseEvent>

namespace vorlyn {

VContactListView::VContactListView(QWidget *parent)
    : QListView(parent)
{
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionRectVisible(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new VContactDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(true);
    installEventFilter(VDndEventHandler::instance());
}

VContactListView::~VContactListView() = default;

void VContactListView::setContactMenuEnabled(bool enabled)
{
    if (enabled == m_contactMenuEnabled)
        return;
    m_contactMenuEnabled = enabled;
    disconnect(this, &QWidget::customContextMenuRequested, this,
        &VContactListView::onCustomContextMenuRequested);
    if (enabled) {
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this,
            &VContactListView::onCustomContextMenuRequested, Qt::QueuedConnection);
    }
}

void VContactListView::onCustomContextMenuRequested(const QPoint &pos)
{
    // The menu may have been switched off while the request waited in the event loop.
    if (!m_contactMenuEnabled)
        return;
    VContactMenu *menu = VContactMenu::instance();
    // The menu is shared: it must serve the view that asks, not the one named last elsewhere.
    menu->setContactView(this);
    // A scroll area reports the position in its viewport's coordinates.
    menu->exec(viewport()->mapToGlobal(pos));
}

void VContactListView::relayout()
{
    scheduleDelayedItemsLayout();
}

VContactList VContactListView::getSelectedContacts() const
{
    VContactList contacts;
    if (!selectionModel())
        return contacts;
    const QModelIndexList rows = selectionModel()->selectedRows(0);
    for (const QModelIndex &index : rows) {
        if (index.isValid() && qint64(index.internalId()) >= 0)
            contacts.append(VContact(int(index.internalId())));
    }
    return contacts;
}

QRect VContactListView::itemRect(const QModelIndex &index) const
{
    QRect rect = rectForIndex(index);
    // A single top-to-bottom column stretches its cells to the viewport's width; the item
    // itself is only as wide as its size hint, and the rest of the row is empty space.
    if (viewMode() == QListView::ListMode && flow() == QListView::TopToBottom && !isWrapping()) {
        const int itemWidth = sizeHintForIndex(index).width();
        if (itemWidth > 0 && itemWidth < rect.width())
            rect.setWidth(itemWidth);
    }
    // The offsets in pixels: under per-item scrolling the scroll bars count items.
    return rect.translated(-horizontalOffset(), -verticalOffset());
}

QModelIndex VContactListView::indexAt(const QPoint &point) const
{
    const QModelIndex index = QListView::indexAt(point);
    if (state() == QAbstractItemView::DraggingState
        || state() == QAbstractItemView::DragSelectingState)
        return index;
    if (index.isValid() && !itemRect(index).contains(point))
        return QModelIndex();
    return index;
}

void VContactListView::mouseReleaseEvent(QMouseEvent *event)
{
    QListView::mouseReleaseEvent(event);
    if (!selectionModel() || selectionModel()->selectedIndexes().size() >= 2)
        return;
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = QListView::indexAt(pos);
    if (!index.isValid())
        return;
    const QRect rect = itemRect(index);
    // A click in the blank part of a row still makes the row current.
    if (rect.isValid() && !rect.contains(pos))
        setCurrentIndex(index);
}

void VContactListView::dragEnterEvent(QDragEnterEvent *event)
{
    viewport()->setMouseTracking(false);
    VDndEventHandler::instance()->handleDragEnterEvent(event);
    QAbstractItemView::dragEnterEvent(event);
}

void VContactListView::dragLeaveEvent(QDragLeaveEvent *event)
{
    VDndEventHandler::instance()->handleDragLeaveEvent(event);
    QListView::dragLeaveEvent(event);
    viewport()->setMouseTracking(true);
}

void VContactListView::dropEvent(QDropEvent *event)
{
    VDndEventHandler::instance()->handleDropEvent(event);
    QListView::dropEvent(event);
    viewport()->setMouseTracking(true);
    emit sendContactDropped();
}

} // namespace vorlyn
