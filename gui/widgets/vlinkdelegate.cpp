#include "vlinkdelegate.h"

#include <QPainter>

namespace vorlyn {

VLinkDelegate::VLinkDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

VLinkDelegate::~VLinkDelegate() = default;

void VLinkDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    QPalette::ColorGroup group = QPalette::Active;
    if (!(option.state & QStyle::State_Enabled))
        group = QPalette::Disabled;
    else if (!(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    QFont font = option.font;
    font.setUnderline(option.state & QStyle::State_MouseOver);
    painter->setFont(font);
    painter->setPen(option.palette.color(group, QPalette::Link));
    const QString text = QFontMetrics(font).elidedText(
        index.data(Qt::DisplayRole).toString(), Qt::ElideRight, option.rect.width());
    painter->drawText(option.rect, Qt::TextSingleLine | Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->restore();
}

} // namespace vorlyn
