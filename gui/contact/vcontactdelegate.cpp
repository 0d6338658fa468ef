#include "vcontactdelegate.h"

#include "vcontactlistview.h"
#include "vo.h"

#include <QPainter>

namespace vorlyn {

namespace {

QString VContactDelegate_text(const QModelIndex &index)
{
    return index.data(Vo::NicknameAndFullNameRole).toString();
}

} // namespace

VContactDelegate::VContactDelegate(VContactListView *view)
    : VItemDelegate(view)
{ }

VContactDelegate::~VContactDelegate() = default;

QSize VContactDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect bounds = option.fontMetrics.boundingRect(VContactDelegate_text(index));
    // A contact without nickname and full name still gets a row of one text line, so that it
    // can be seen and clicked.
    return QSize(bounds.width() + 4, std::max(bounds.height(), option.fontMetrics.height()));
}

void VContactDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    drawBackground(painter, option, index);
    const QRect textRect = option.rect.adjusted(2, 0, -2, 0);
    if (textRect.width() <= 0)
        return;
    const QString text = option.fontMetrics.elidedText(
        VContactDelegate_text(index), Qt::ElideRight, textRect.width());
    painter->save();
    QPalette::ColorGroup group = QPalette::Active;
    if (!(option.state & QStyle::State_Enabled))
        group = QPalette::Disabled;
    else if (!(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(option.palette.color(group, QPalette::Text));
    painter->setFont(option.font);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

} // namespace vorlyn
