#ifndef VORLYN_VCONTACTADRESSLISTVIEW_H
#define VORLYN_VCONTACTADRESSLISTVIEW_H

#include "gui_export.h"
#include "vcontactlistview.h"

class QUndoStack;

namespace vorlyn {

class VContactDynamicListModel;

/*
 * A list of contacts shown as address-book entries: one line per contact, and the current row
 * opened into a card with names, numbers and the e-mail address. Every change of the current
 * row is recorded on an undo stack, so the window around the view can offer back and forward
 * through the contacts the user looked at. The view owns its model, delegate and stack.
 * GUI thread only.
 */
class GUI_EXPORT VContactAdressListView : public VContactListView
{
    Q_OBJECT

public:
    explicit VContactAdressListView(QWidget *parent = nullptr);
    ~VContactAdressListView() override;

    VContactDynamicListModel *model() const { return m_model; }
    // Drops the navigation history.
    void clear();

public Q_SLOTS:
    void redo();
    void undo();

Q_SIGNALS:
    void canRedoChanged(bool canRedo);
    void canUndoChanged(bool canUndo);

protected Q_SLOTS:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private Q_SLOTS:
    void updateCurrentIndex();

private:
    // Steps through the history without recording; a step whose row has gone is passed over.
    void step(bool back);

    QUndoStack *m_undoStack;
    bool m_recordCurrentChanges = true;
    VContactDynamicListModel *m_model;
};

} // namespace vorlyn

#endif
