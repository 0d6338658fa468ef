#ifndef VORLYN_VABSTRACTCONTACTDELEGATE_H
#define VORLYN_VABSTRACTCONTACTDELEGATE_H

#include "gui_export.h"
#include "vitemdelegate.h"

class QMouseEvent;

namespace vorlyn {

/*
 * Base of the contact delegates: hands the mouse events that reach the delegate, with the item's
 * style option and index, to one virtual operation per kind of event. GUI thread only.
 */
class GUI_EXPORT VAbstractContactDelegate : public VItemDelegate
{
    Q_OBJECT

public:
    explicit VAbstractContactDelegate(QObject *parent = nullptr);
    ~VAbstractContactDelegate() override;

    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

protected Q_SLOTS:
    // Each answers whether it handled the event; the defaults handle nothing.
    virtual bool mouseDoubleClickEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index);
    virtual bool mouseMoveEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index);
    virtual bool mousePressEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index);
    virtual bool mouseReleaseEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index);
};

} // namespace vorlyn

#endif
