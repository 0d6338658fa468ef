#include "vtagseditdialogdelegate.h"

#include <QPainter>

namespace vorlyn {

VTagsEditDialogDelegate::VTagsEditDialogDelegate(QObject *parent)
    : QItemDelegate(parent)
{ }

VTagsEditDialogDelegate::~VTagsEditDialogDelegate() = default;

QSize VTagsEditDialogDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QItemDelegate::sizeHint(option, index) + QSize(6, 2);
}

void VTagsEditDialogDelegate::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option,
    const QRect &rect, const QString &text) const
{
    QStyleOptionViewItem plain(option);
    if (option.state & QStyle::State_Selected) {
        // The bar covers the whole item; the text keeps the colour of an unselected item.
        painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
        plain.state &= ~QStyle::State_Selected;
    }
    QItemDelegate::drawDisplay(painter, plain, rect.translated(6, 0), text);
}

void VTagsEditDialogDelegate::drawFocus(
    QPainter *, const QStyleOptionViewItem &, const QRect &) const
{ }

} // namespace vorlyn
