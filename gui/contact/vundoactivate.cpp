#include "vundoactivate.h"

#include <QAbstractItemView>

namespace vorlyn {

VUndoActivate::VUndoActivate(
    const QModelIndex &current, const QModelIndex &previous, QAbstractItemView *view)
    : m_current(recordRow(current))
    , m_previous(recordRow(previous))
    , m_view(view)
{ }

VUndoActivate::~VUndoActivate() = default;

VUndoActivate::Row VUndoActivate::recordRow(const QModelIndex &index)
{
    Row row;
    row.index = index;
    row.none = !index.isValid();
    row.contact = vModelIndexToContact(index);
    return row;
}

void VUndoActivate::undo()
{
    m_applied = activate(m_previous);
}

void VUndoActivate::redo()
{
    m_applied = activate(m_current);
}

bool VUndoActivate::activate(const Row &row) const
{
    if (!m_view)
        return false;
    if (row.none) {
        m_view->setCurrentIndex(QModelIndex());
        return true;
    }
    // The model may have moved, replaced or dropped rows since the step was recorded: only a row
    // of the view's model that still shows the same contact is made current.
    const QModelIndex index = row.index;
    if (!index.isValid() || index.model() != m_view->model()
        || vModelIndexToContact(index) != row.contact)
        return false;
    m_view->setCurrentIndex(index);
    return true;
}

} // namespace vorlyn
