#include "vabstractcontactdelegate.h"

#include <QMouseEvent>

namespace vorlyn {

VAbstractContactDelegate::VAbstractContactDelegate(QObject *parent)
    : VItemDelegate(parent)
{ }

VAbstractContactDelegate::~VAbstractContactDelegate() = default;

bool VAbstractContactDelegate::editorEvent(QEvent *event, QAbstractItemModel *,
    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mousePressEvent(static_cast<QMouseEvent *>(event), option, index);
    case QEvent::MouseButtonRelease:
        return mouseReleaseEvent(static_cast<QMouseEvent *>(event), option, index);
    case QEvent::MouseButtonDblClick:
        return mouseDoubleClickEvent(static_cast<QMouseEvent *>(event), option, index);
    case QEvent::MouseMove:
        return mouseMoveEvent(static_cast<QMouseEvent *>(event), option, index);
    default:
        return false;
    }
}

bool VAbstractContactDelegate::mouseDoubleClickEvent(
    QMouseEvent *, const QStyleOptionViewItem &, const QModelIndex &)
{
    return false;
}

bool VAbstractContactDelegate::mouseMoveEvent(
    QMouseEvent *, const QStyleOptionViewItem &, const QModelIndex &)
{
    return false;
}

bool VAbstractContactDelegate::mousePressEvent(
    QMouseEvent *, const QStyleOptionViewItem &, const QModelIndex &)
{
    return false;
}

bool VAbstractContactDelegate::mouseReleaseEvent(
    QMouseEvent *, const QStyleOptionViewItem &, const QModelIndex &)
{
    return false;
}

} // namespace vorlyn
