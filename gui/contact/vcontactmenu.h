#ifndef VORLYN_VCONTACTMENU_H
#define VORLYN_VCONTACTMENU_H

#include "gui_export.h"
#include "vcontactactionlist.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QPointer>

class tst_VContactMenu;

namespace vorlyn {

/*
 * The context menu of a contact in a contact view: the actions of the contact action list,
 * loaded for the contact in the served view's current row (the address-contact set for an
 * address-book entry, the standard set otherwise). One shared instance serves the main contact
 * views; a view that opens it names itself first with setContactView(). Building, enabling and
 * running the actions is the action list's work. GUI thread only.
 */
class GUI_EXPORT VContactMenu : public QMenu
{
    Q_OBJECT

public:
    explicit VContactMenu(QWidget *parent = nullptr);
    ~VContactMenu() override;

    static VContactMenu *instance();

    void setContactView(QAbstractItemView *view);
    // Opens the menu modally at the global position; the action the user chose, or null.
    QAction *exec(const QPoint &globalPos);

protected:
    QModelIndex actualIndex() const;
    void showEvent(QShowEvent *event) override;

private:
    friend class ::tst_VContactMenu;

    QPointer<QAbstractItemView> m_contactView;
    VContactActionList m_actionList;
};

} // namespace vorlyn

#endif
