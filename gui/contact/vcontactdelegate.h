#ifndef VORLYN_VCONTACTDELEGATE_H
#define VORLYN_VCONTACTDELEGATE_H

#include "gui_export.h"
#include "vitemdelegate.h"

namespace vorlyn {

class VContactListView;

/*
 * The plain row of a flat contact list: the skin background of the item and the contact's
 * nickname with its full name on one line, elided on the right. The contact list view base
 * installs it until a subclass sets a richer delegate. GUI thread only.
 */
class GUI_EXPORT VContactDelegate : public VItemDelegate
{
    Q_OBJECT

public:
    explicit VContactDelegate(VContactListView *view);
    ~VContactDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace vorlyn

#endif
