#include "vcontactfiltermenudelegate.h"

#include "vcontactfiltermenumodel.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace vorlyn {

VContactFilterMenuDelegate::VContactFilterMenuDelegate(QObject *parent)
    : VItemDelegate(parent)
{ }

VContactFilterMenuDelegate::~VContactFilterMenuDelegate() = default;

void VContactFilterMenuDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto action = index.data(VContactFilterMenuModel::ActionRole)
                            .value<QPointer<VContactFilterMenuAction>>();
    if (!action)
        return;

    QStyleOptionMenuItem item;
    item.state = option.state;
    item.direction = option.direction;
    item.rect = option.rect;
    item.fontMetrics = option.fontMetrics;
    item.palette = option.palette;
    item.icon = action->icon();
    item.text = action->text();
    item.menuItemType
        = action->isSeparator() ? QStyleOptionMenuItem::Separator : QStyleOptionMenuItem::Normal;
    item.checkType = QStyleOptionMenuItem::NotCheckable;
    item.checked = false;
    item.menuHasCheckableItems = true;
    item.menuRect = QRect();
    item.maxIconWidth = 0;
    item.reservedShortcutWidth = 0;

    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    painter->save();
    style->drawControl(QStyle::CE_MenuItem, &item, painter, option.widget);
    painter->restore();
}

QSize VContactFilterMenuDelegate::sizeHint(
    const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (!index.isValid())
        return QSize(-1, -1);
    return index.data(Qt::SizeHintRole).toSize();
}

} // namespace vorlyn
