#include "vstatuslistviewdelegate.h"

#include "vfont.h"
#include "vstatuslistviewmodel.h"
#include "vstatusviewitem.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionMenuItem>

namespace vorlyn {

VStatusListViewDelegate::VStatusListViewDelegate(QObject *parent)
    : VItemDelegate(parent)
{ }

VStatusListViewDelegate::~VStatusListViewDelegate() = default;

QString VStatusListViewDelegate::closeMarkPicture()
{
    return QStringLiteral(":/tabclose-10x10.png");
}

QRect VStatusListViewDelegate::closeMarkRect(const QRect &row)
{
    return QRect(row.left() + row.width() - 12, row.top() + (row.height() - 10) / 2, 10, 10);
}

QSize VStatusListViewDelegate::sizeHint(
    const QStyleOptionViewItem &, const QModelIndex &index) const
{
    if (!index.isValid())
        return QSize(-1, -1);
    return index.data(Qt::SizeHintRole).toSize();
}

void VStatusListViewDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const VStatusViewItem *item
        = index.data(VStatusListViewModel::ItemRole).value<QPointer<VStatusViewItem>>().data();
    if (!item)
        return;
    const QWidget *widget = option.widget ? option.widget : qobject_cast<QWidget *>(parent());
    QStyle *style = QApplication::style();
    painter->save();

    const QFont bold = VFont::font(VFont::Bold);
    QStyleOptionMenuItem menuItem;
    menuItem.direction = option.direction;
    menuItem.rect = option.rect;
    menuItem.state = option.state;
    menuItem.palette = option.palette;
    menuItem.fontMetrics = QFontMetrics(bold);
    menuItem.font = bold;
    menuItem.checkType = QStyleOptionMenuItem::NotCheckable;
    menuItem.checked = false;
    menuItem.menuHasCheckableItems = item->type() == VStatusViewItem::StatusKind;
    menuItem.menuItemType = item->type() == VStatusViewItem::LineKind
        ? QStyleOptionMenuItem::Separator
        : QStyleOptionMenuItem::Normal;
    menuItem.menuRect = QRect();
    const QString text = item->text().trimmed();
    menuItem.text = text;
    if (item->type() == VStatusViewItem::StatusKind)
        menuItem.icon = index.data(Qt::DecorationRole).value<QIcon>();
    menuItem.maxIconWidth = 0;
    menuItem.reservedShortcutWidth = 0;

    if (item->type() != VStatusViewItem::TextKind) {
        menuItem.rect.setLeft(menuItem.rect.left() - 16);
        style->drawControl(QStyle::CE_MenuItem, &menuItem, painter, widget);
    } else {
        // The style paints the background and highlight; the text and the close mark are ours.
        menuItem.text.clear();
        style->drawControl(QStyle::CE_MenuItem, &menuItem, painter, widget);
        const QRect row = option.rect;
        const QString elided
            = menuItem.fontMetrics.elidedText(text, Qt::ElideRight, row.width() - 20);
        // The font type brings its colour: a disabled text is light grey.
        VFont::adapt(painter,
            item->isEnabled() ? VFont::VFontType(VFont::Bold)
                              : VFont::VFontType(VFont::Bold | VFont::LightGray));
        const QRect textRect(
            QPoint(row.left() + 8, row.top()), QPoint(row.right() - 16, row.bottom()));
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, elided);
        if (option.state & (QStyle::State_MouseOver | QStyle::State_HasFocus))
            painter->drawPixmap(closeMarkRect(row).topLeft(), QPixmap(closeMarkPicture()));
    }
    painter->restore();
}

} // namespace vorlyn
