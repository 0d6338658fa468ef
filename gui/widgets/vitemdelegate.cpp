#include "vitemdelegate.h"

#include "vstyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

namespace vorlyn {

VItemDelegate::VItemDelegate(QObject *parent)
    : QItemDelegate(parent)
{ }

VItemDelegate::~VItemDelegate() = default;

const QAbstractItemView *VItemDelegate::view(const QStyleOptionViewItem &option) const
{
    return qobject_cast<const QAbstractItemView *>(option.widget);
}

void VItemDelegate::drawBackground(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!VStyle::isStyleFitForVorlyn())
        return;
    const QAbstractItemView *itemView = view(option);
    QStyle *style = QApplication::style();
    if (itemView && index.isValid() && index == itemView->currentIndex()) {
        style->drawPrimitive(
            QStyle::PrimitiveElement(VStyle::VPE_ItemCurrentBack), &option, painter, itemView);
        return;
    }
    if (option.state & QStyle::State_Selected) {
        style->drawPrimitive(
            QStyle::PrimitiveElement(VStyle::VPE_ItemSelectedBack), &option, painter, itemView);
    }
    if (option.state & QStyle::State_MouseOver) {
        style->drawPrimitive(
            QStyle::PrimitiveElement(VStyle::VPE_ItemHoveredBack), &option, painter, itemView);
    }
}

VDefaultItemDelegate::VDefaultItemDelegate(QObject *parent)
    : QItemDelegate(parent)
{ }

VDefaultItemDelegate::~VDefaultItemDelegate() = default;

QString VDefaultItemDelegate::getDrawString(const QModelIndex &index) const
{
    return index.data(Qt::DisplayRole).toString();
}

void VDefaultItemDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    if (option.state & QStyle::State_Selected) {
        QFont font = option.font;
        font.setWeight(QFont::Bold);
        painter->setFont(font);
    }
    QPalette::ColorGroup group = QPalette::Active;
    if (!(option.state & QStyle::State_Enabled))
        group = QPalette::Disabled;
    else if (!(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(option.palette.color(group, QPalette::Text));
    painter->drawText(
        QPoint(option.rect.left() + 5, option.rect.bottom() - 2), getDrawString(index));
    painter->restore();
}

QSize VDefaultItemDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect bounds = option.fontMetrics.boundingRect(getDrawString(index));
    return QSize(bounds.width() + 5, bounds.height() + 5);
}

} // namespace vorlyn
