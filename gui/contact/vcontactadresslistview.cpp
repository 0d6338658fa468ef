#include "vcontactadresslistview.h"

#include "vcontactadresslistdelegate.h"
#include "vcontactdynamiclistmodel.h"
#include "vundoactivate.h"

#include <QUndoStack>

namespace vorlyn {

VContactAdressListView::VContactAdressListView(QWidget *parent)
    : VContactListView(parent)
    , m_undoStack(new QUndoStack(this))
{
    connect(
        m_undoStack, &QUndoStack::canRedoChanged, this, &VContactAdressListView::canRedoChanged);
    connect(
        m_undoStack, &QUndoStack::canUndoChanged, this, &VContactAdressListView::canUndoChanged);
    setSelectionMode(QAbstractItemView::NoSelection);
    setSelectionRectVisible(false);
    setItemDelegate(new VContactAdressListDelegate(this));
    setDragDropMode(QAbstractItemView::NoDragDrop);
    m_model = new VContactDynamicListModel(this, Vo::ContactListSorting(0));
    setModel(m_model);
    viewport()->setAttribute(Qt::WA_Hover, true);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, false);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    connect(m_model, &QAbstractItemModel::layoutChanged, this,
        &VContactAdressListView::updateCurrentIndex);
}

VContactAdressListView::~VContactAdressListView()
{
    // The model and the undo stack are children, deleted after this part of the object is gone:
    // what they signal while they go must not reach its slots any more.
    disconnect(m_model, nullptr, this, nullptr);
    disconnect(m_undoStack, nullptr, this, nullptr);
}

void VContactAdressListView::clear()
{
    m_undoStack->clear();
}

void VContactAdressListView::undo()
{
    step(true);
}

void VContactAdressListView::redo()
{
    step(false);
}

void VContactAdressListView::step(bool back)
{
    // A stack that cannot step changes no row, so no change would switch recording on again.
    if (back ? !m_undoStack->canUndo() : !m_undoStack->canRedo())
        return;
    m_recordCurrentChanges = false;
    for (;;) {
        const VUndoActivate *command = nullptr;
        if (back) {
            m_undoStack->undo();
            command
                = static_cast<const VUndoActivate *>(m_undoStack->command(m_undoStack->index()));
        } else {
            m_undoStack->redo();
            command = static_cast<const VUndoActivate *>(
                m_undoStack->command(m_undoStack->index() - 1));
        }
        if (!command || command->wasApplied())
            break;
        if (back ? !m_undoStack->canUndo() : !m_undoStack->canRedo())
            break;
    }
    // A step that set the row already current, or none at all, ran no currentChanged().
    m_recordCurrentChanges = true;
}

void VContactAdressListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The old current row closes and the new one opens into a card: both change their heights.
    scheduleDelayedItemsLayout();
    VContactListView::currentChanged(current, previous);
    if (m_recordCurrentChanges)
        m_undoStack->push(new VUndoActivate(current, previous, this));
    m_recordCurrentChanges = true;
}

void VContactAdressListView::updateCurrentIndex()
{
    if (currentIndex().isValid() || m_model->rowCount() != 1)
        return;
    setCurrentIndex(m_model->index(0, 0));
}

} // namespace vorlyn
