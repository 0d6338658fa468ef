#ifndef VORLYN_VCONTACTMAINTREEDELEGATE_H
#define VORLYN_VCONTACTMAINTREEDELEGATE_H

#include "gui_export.h"
#include "vcontactmainlistdelegate.h"

namespace vorlyn {

/*
 * The delegate of the main contact tree: contact rows as in the main list, indented by 15
 * pixels; tag rows with a branch indicator, the translated tag name and the counter
 * "[online/all] ", bold while the current row is the tag or one of its contacts.
 */
class GUI_EXPORT VContactMainTreeDelegate : public VContactMainListDelegate
{
    Q_OBJECT

public:
    // The parent must be the view.
    explicit VContactMainTreeDelegate(QObject *parent);
    ~VContactMainTreeDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    static bool indexIsContact(const QModelIndex &index);
};

} // namespace vorlyn

#endif
