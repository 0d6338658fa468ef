#ifndef VORLYN_VTAGSEDITDIALOGDELEGATE_H
#define VORLYN_VTAGSEDITDIALOGDELEGATE_H

#include "vorlynapp_export.h"

#include <QItemDelegate>

namespace vorlyn {

/*
 * Draws the tags of the two lists of the tags edit dialog: a little more room around each tag,
 * the text moved right, a selected tag on a full highlight bar with its usual text colour, and
 * no focus frame. GUI thread only.
 */
class VORLYNAPP_EXPORT VTagsEditDialogDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit VTagsEditDialogDelegate(QObject *parent = nullptr);
    ~VTagsEditDialogDelegate() override;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
        const QString &text) const override;
    void drawFocus(
        QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect) const override;
};

} // namespace vorlyn

#endif
