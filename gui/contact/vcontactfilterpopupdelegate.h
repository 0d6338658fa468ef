#ifndef VORLYN_VCONTACTFILTERPOPUPDELEGATE_H
#define VORLYN_VCONTACTFILTERPOPUPDELEGATE_H

#include "gui_export.h"
#include "vitemdelegate.h"

/*
 * Paints a row of the contact filter popup as a menu entry of the application style (icon of
 * the contact's default channel and its display name); the row's size comes from the model, so
 * that all rows are as wide as the widest. GUI thread only.
 */
class GUI_EXPORT VContactFilterPopupDelegate : public vorlyn::VItemDelegate
{
    Q_OBJECT

public:
    explicit VContactFilterPopupDelegate(QObject *parent = nullptr);
    ~VContactFilterPopupDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

#endif
