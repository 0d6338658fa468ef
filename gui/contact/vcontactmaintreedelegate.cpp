#include "vcontactmaintreedelegate.h"

#include "vbaseusermodel.h"
#include "vcontactdynamictreemodel.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyle>

namespace vorlyn {

VContactMainTreeDelegate::VContactMainTreeDelegate(QObject *parent)
    : VContactMainListDelegate(parent)
{
    // Contact rows stand indented under their tag.
    setItemMargins(15, 0, 0, 0);
}

VContactMainTreeDelegate::~VContactMainTreeDelegate() = default;

bool VContactMainTreeDelegate::indexIsContact(const QModelIndex &index)
{
    if (qobject_cast<const VContactDynamicTreeModel *>(index.model()))
        return index.parent().isValid();
    return true;
}

QSize VContactMainTreeDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid())
        return QSize(-1, -1);
    if (indexIsContact(index))
        return VContactMainListDelegate::sizeHint(option, index);
    return QSize(100, 20);
}

void VContactMainTreeDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid())
        return;
    if (indexIsContact(index)) {
        VContactMainListDelegate::paint(painter, option, index);
        return;
    }

    const QRect row = option.rect;
    painter->save();

    int total = 0;
    int online = 0;
    for (QModelIndex child = index.model()->index(0, 0, index); child.isValid();
         child = index.model()->index(total, 0, index)) {
        ++total;
        // A child without a status reads as 0 and counts as online.
        if (child.data(Vo::StatusRole).toInt() < Vo::ChannelOffline)
            ++online;
    }

    auto *view = qobject_cast<QAbstractItemView *>(parent());
    QStyleOptionViewItem branch(option);
    branch.rect = QRect(QPoint(row.left() + 2, row.top()), QPoint(row.left() + 19, row.bottom()));
    if (total > 0)
        branch.state |= QStyle::State_Children;
    QStyle *style = view ? view->style() : option.widget ? option.widget->style() : nullptr;
    if (style)
        style->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, painter, view);

    if (view) {
        const QModelIndex current = view->currentIndex();
        if (current.isValid() && (current == index || current.parent() == index)) {
            QFont bold(painter->font());
            bold.setWeight(QFont::Bold);
            painter->setFont(bold);
        }
    }

    const QString name = VBaseUserModel::translatedTag(index.data(Qt::DisplayRole).toString());
    const QString counter = QStringLiteral("[%1/%2] ").arg(online).arg(total);
    QRect text(row);
    text.setLeft(row.left() + 20);
    QRect bounds;
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, name, &bounds);
    text.setLeft(bounds.right() + 7);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, counter);

    painter->restore();
}

} // namespace vorlyn
