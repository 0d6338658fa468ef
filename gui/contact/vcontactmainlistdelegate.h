#ifndef VCONTACTMAINLISTDELEGATE_H
#define VCONTACTMAINLISTDELEGATE_H

#include "gui_export.h"
#include "vareabaseddelegate.h"

/*
 * The area-based delegate of the main contact list and tree. It creates the row layout that
 * the per-user "contactlist" settings name ("view2", else "view") and creates it afresh on
 * every settings change, so that options and font metrics are those of the last change. The
 * layout is a child of the delegate. GUI thread only.
 */
class GUI_EXPORT VContactMainListDelegate : public VAreaBasedDelegate
{
    Q_OBJECT

public:
    // The parent must be the view.
    explicit VContactMainListDelegate(QObject *parent);
    ~VContactMainListDelegate() override;

private Q_SLOTS:
    void loadSettings();
};

#endif
