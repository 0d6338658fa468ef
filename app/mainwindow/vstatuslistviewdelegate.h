#ifndef VORLYN_VSTATUSLISTVIEWDELEGATE_H
#define VORLYN_VSTATUSLISTVIEWDELEGATE_H

#include "vitemdelegate.h"
#include "vorlynapp_export.h"

namespace vorlyn {

/*
 * Paints the rows of the status list as menu entries of the application style: the statuses
 * with their icons, the separator line, and the status texts cut to the row with a close mark
 * under the mouse. Row sizes come from the model. GUI thread only.
 */
class VORLYNAPP_EXPORT VStatusListViewDelegate : public VItemDelegate
{
    Q_OBJECT

public:
    explicit VStatusListViewDelegate(QObject *parent = nullptr);
    ~VStatusListViewDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The close mark of a text row and where it lies in a row of that rectangle.
    static QString closeMarkPicture();
    static QRect closeMarkRect(const QRect &row);
};

} // namespace vorlyn

#endif
