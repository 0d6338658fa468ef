#ifndef VORLYN_ROVEDAVOVITEMDELEGATE_H
#define VORLYN_ROVEDAVOVITEMDELEGATE_H

#include "vorlynapp_export.h"

#include <QAbstractItemDelegate>

/*
 * Paints the messenger tree: a network as its name, a contact as a check box and its text; a
 * left-button release anywhere on a row toggles its tick. No editor. GUI thread only.
 */
class VORLYNAPP_EXPORT RovedavovItemDelegate : public QAbstractItemDelegate
{
    Q_OBJECT

public:
    RovedavovItemDelegate();
    ~RovedavovItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
        const QModelIndex &index) override;
};

#endif
