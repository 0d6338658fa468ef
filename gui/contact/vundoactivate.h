#ifndef VORLYN_VUNDOACTIVATE_H
#define VORLYN_VUNDOACTIVATE_H

#include "gui_export.h"
#include "vcontact.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QUndoCommand>

class QAbstractItemView;

namespace vorlyn {

/*
 * One step of a view's navigation history: the row that became current and the row that was
 * current before. Undo makes the earlier row current again, redo the later one.
 *
 * The rows are kept as persistent indexes together with the local id of the contact each one
 * showed, so a step still finds its contact after the model reordered its rows, and a step whose
 * row has gone or now shows another contact changes nothing (see wasApplied()). A row that was
 * no row at all when the step was recorded stands for "no current row". GUI thread only.
 */
class GUI_EXPORT VUndoActivate : public QUndoCommand
{
public:
    VUndoActivate(const QModelIndex &current, const QModelIndex &previous, QAbstractItemView *view);
    ~VUndoActivate() override;

    void undo() override;
    void redo() override;

    // Whether the latest undo() or redo() could set its row; false when the row no longer holds
    // the contact it held when the step was recorded, or the view is gone.
    bool wasApplied() const { return m_applied; }

private:
    struct Row
    {
        QPersistentModelIndex index;
        VContact contact; // the contact the row showed when the step was recorded
        bool none = true; // recorded as no row at all
    };

    static Row recordRow(const QModelIndex &index);
    bool activate(const Row &row) const;

    Row m_current;
    Row m_previous;
    QPointer<QAbstractItemView> m_view;
    bool m_applied = false;
};

} // namespace vorlyn

#endif
