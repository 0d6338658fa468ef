#ifndef VORLYN_VCONTACTFILTERMENUDELEGATE_H
#define VORLYN_VCONTACTFILTERMENUDELEGATE_H

#include "vitemdelegate.h"
#include "vorlynapp_export.h"

namespace vorlyn {

/*
 * Draws the rows of the action popup as the application style draws menu entries, and sizes
 * them by the model's size hint. GUI thread only.
 */
class VORLYNAPP_EXPORT VContactFilterMenuDelegate : public VItemDelegate
{
    Q_OBJECT

public:
    explicit VContactFilterMenuDelegate(QObject *parent = nullptr);
    ~VContactFilterMenuDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace vorlyn

#endif
