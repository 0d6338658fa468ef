#include "selectboxdelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

namespace vorlyn {

SelectBoxDelegate::SelectBoxDelegate() = default;

SelectBoxDelegate::~SelectBoxDelegate() = default;

void SelectBoxDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    paintTickedItem(painter, option, index, QRect(25, 4, 275, 275));
    painter->restore();
}

QSize SelectBoxDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return { 300, 20 };
}

bool SelectBoxDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
    const QStyleOptionViewItem &, const QModelIndex &index)
{
    return toggleOnLeftRelease(event, model, index);
}

void SelectBoxDelegate::paintTickedItem(QPainter *painter, const QStyleOptionViewItem &option,
    const QModelIndex &index, const QRect &textRect)
{
    const QPoint origin = option.rect.topLeft();
    QStyleOptionButton box;
    box.state = QStyle::State_Enabled;
    if (index.data(Qt::CheckStateRole) == QVariant(int(Qt::Checked)))
        box.state |= QStyle::State_On;
    if (option.state & QStyle::State_MouseOver)
        box.state |= QStyle::State_MouseOver;
    box.rect = QRect(origin + QPoint(4, 4), QSize(12, 12));
    painter->drawText(textRect.translated(origin), 0, index.data(Qt::DisplayRole).toString());
    QPaintDevice *device = painter->device();
    QWidget *widget = device && device->devType() == QInternal::Widget
        ? static_cast<QWidget *>(device)
        : nullptr;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_CheckBox, &box, painter, widget);
}

bool SelectBoxDelegate::toggleOnLeftRelease(
    QEvent *event, QAbstractItemModel *model, const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease
        || static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return true;
    if (!index.isValid())
        return false;
    const bool ticked = index.data(Qt::CheckStateRole).toBool();
    model->setData(index, !ticked, Qt::CheckStateRole);
    return true;
}

} // namespace vorlyn
