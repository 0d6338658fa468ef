#include "rovedavovitemdelegate.h"

#include "selectboxdelegate.h"

#include <QPainter>

RovedavovItemDelegate::RovedavovItemDelegate() = default;

RovedavovItemDelegate::~RovedavovItemDelegate() = default;

void RovedavovItemDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    if (!index.parent().isValid()) {
        painter->drawText(QRect(option.rect.topLeft() + QPoint(10, 4), QSize(230, 20)), 0,
            index.data(Qt::DisplayRole).toString());
    } else {
        vorlyn::SelectBoxDelegate::paintTickedItem(painter, option, index, QRect(25, 4, 205, 20));
    }
    painter->restore();
}

QSize RovedavovItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return { 250, 20 };
}

bool RovedavovItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
    const QStyleOptionViewItem &, const QModelIndex &index)
{
    return vorlyn::SelectBoxDelegate::toggleOnLeftRelease(event, model, index);
}
