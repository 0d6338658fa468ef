#ifndef VORLYN_SELECTBOXDELEGATE_H
#define VORLYN_SELECTBOXDELEGATE_H

#include "vorlynapp_export.h"

#include <QAbstractItemDelegate>

namespace vorlyn {

/*
 * Paints a row of the address model as a check box and its text, and turns a left-button
 * release anywhere in the row into a tick change. No editor. GUI thread only.
 */
class VORLYNAPP_EXPORT SelectBoxDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    SelectBoxDelegate();
    ~SelectBoxDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;

    // Shared with the messenger delegate: the 12 x 12 check box at (4, 4) of the item and the
    // display text in textRect (both relative to the item's rectangle); the state is not
    // saved here.
    static void paintTickedItem(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index, const QRect &textRect);
    // Toggles the check state on a left-button release; false only for that release on an
    // invalid index.
    static bool toggleOnLeftRelease(
        QEvent *event, QAbstractItemModel *model, const QModelIndex &index);
};

} // namespace vorlyn

#endif
