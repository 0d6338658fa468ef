#ifndef VORLYN_VLINKDELEGATE_H
#define VORLYN_VLINKDELEGATE_H

#include "gui_export.h"

#include <QStyledItemDelegate>

namespace vorlyn {

/*
 * Draws an item's display text as a link: in the palette's link colour, elided at the right and
 * underlined while the pointer is over it. GUI thread only.
 */
class GUI_EXPORT VLinkDelegate : public QStyledItemDelegate
{
public:
    explicit VLinkDelegate(QObject *parent = nullptr);
    ~VLinkDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
};

} // namespace vorlyn

#endif
