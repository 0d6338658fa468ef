#include "vmultichatlistview.h"

#include <QMouseEvent>

VMultiChatListView::VMultiChatListView(QWidget *parent)
    : vorlyn::VContactListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionRectVisible(false);
    viewport()->setAttribute(Qt::WA_Hover);
    viewport()->setAttribute(Qt::WA_MouseTracking);
}

VMultiChatListView::~VMultiChatListView() = default;

void VMultiChatListView::mousePressEvent(QMouseEvent *event)
{
    QAbstractItemView::mousePressEvent(event);
    setCurrentIndex(indexAt(event->position().toPoint()));
}

void VMultiChatListView::mouseReleaseEvent(QMouseEvent *event)
{
    vorlyn::VContactListView::mouseReleaseEvent(event);
    // The item view clears the selection when a press on the empty area ends; the current
    // member stays selected, so that its row keeps its buttons.
    const QModelIndex current = currentIndex();
    if (current.isValid() && selectionModel() && !selectionModel()->isSelected(current))
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
}

void VMultiChatListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QModelIndex chosen = current;
    if (!chosen.isValid() && model())
        chosen = model()->index(0, 0);
    if (!current.isValid() && chosen.isValid() && selectionModel()) {
        // The first member becomes current and selected, so that its row shows its buttons.
        selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::ClearAndSelect);
        return;
    }
    setUpdatesEnabled(false);
    scheduleDelayedItemsLayout();
    QListView::currentChanged(chosen, previous);
    scrollTo(chosen, QAbstractItemView::EnsureVisible);
    setUpdatesEnabled(true);
}
