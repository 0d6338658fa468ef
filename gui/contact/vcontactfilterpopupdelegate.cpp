#include "vcontactfilterpopupdelegate.h"

#include "vfont.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionMenuItem>

using namespace vorlyn;

VContactFilterPopupDelegate::VContactFilterPopupDelegate(QObject *parent)
    : VItemDelegate(parent)
{ }

VContactFilterPopupDelegate::~VContactFilterPopupDelegate() = default;

void VContactFilterPopupDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid())
        return;
    painter->save();
    QStyleOptionMenuItem item;
    item.state = option.state;
    item.direction = option.direction;
    item.rect = option.rect;
    item.palette = option.palette;
    item.fontMetrics = QFontMetrics(VFont::font(VFont::Bold));
    item.menuItemType = QStyleOptionMenuItem::Normal;
    item.checkType = QStyleOptionMenuItem::NotCheckable;
    item.menuRect = QRect();
    item.text = index.data(Qt::DisplayRole).toString().trimmed();
    item.icon = qvariant_cast<QIcon>(index.data(Qt::DecorationRole));
    item.maxIconWidth = 0;
    item.reservedShortcutWidth = 0;
    // Menu entries leave room for a check mark on the left; the popup has none.
    item.rect.setLeft(item.rect.left() - 16);
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_MenuItem, &item, painter, option.widget);
    painter->restore();
}

QSize VContactFilterPopupDelegate::sizeHint(
    const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (!index.isValid())
        return QSize(-1, -1);
    return index.data(Qt::SizeHintRole).toSize();
}
