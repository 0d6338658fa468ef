#ifndef VORLYN_VITEMDELEGATE_H
#define VORLYN_VITEMDELEGATE_H

#include "gui_export.h"

#include <QItemDelegate>

class QAbstractItemView;

namespace vorlyn {

/*
 * The base of the program's item delegates: the view of a style option and the skin
 * backgrounds of current, selected and hovered items. GUI thread only.
 */
class GUI_EXPORT VItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit VItemDelegate(QObject *parent = nullptr);
    ~VItemDelegate() override;

protected:
    // Qt 6 has one view item option; kept for the delegates that ask for it.
    const QStyleOptionViewItem *optionV3(const QStyleOptionViewItem &option) const
    {
        return &option;
    }
    // The option's widget as item view; null when the option comes from no item view.
    const QAbstractItemView *view(const QStyleOptionViewItem &option) const;
    // The skin background of the item, under the program style only.
    void drawBackground(
        QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};

/*
 * A plain text delegate for simple program lists: bold when selected, no background.
 */
class GUI_EXPORT VDefaultItemDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit VDefaultItemDelegate(QObject *parent = nullptr);
    ~VDefaultItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    virtual QString getDrawString(const QModelIndex &index) const;
};

} // namespace vorlyn

#endif
