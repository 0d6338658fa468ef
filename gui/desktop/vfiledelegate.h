#ifndef VORLYN_VFILEDELEGATE_H
#define VORLYN_VFILEDELEGATE_H

#include "gui_export.h"
#include "vmouseawaredelegate.h"

#include <QModelIndex>
#include <QPixmap>

/*
 * Paints one file entry of an item view: the file's icon, its name as a link, a size text and a
 * small remove button, and reports clicks on the name and on the button. The model gives the
 * name (display role), the icon (decoration role, a pixmap) and the size text (the first user
 * role plus one). Areas: 0 the remove button, 1 the name. The signals are emitted from the event
 * loop after the mouse release has been handled. GUI thread only.
 */
class GUI_EXPORT VFileDelegate : public vorlyn::VMouseAwareDelegate
{
    Q_OBJECT

public:
    explicit VFileDelegate(QAbstractItemView *view = nullptr);
    ~VFileDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    int areaAtPos(const QStyleOptionViewItem &option, const QModelIndex &index, QPoint pos,
        VMouseAwareDelegateCause cause) const override;
    Qt::CursorShape areaCursor(const QStyleOptionViewItem &option, const QModelIndex &index,
        int area, VMouseAwareDelegateCause cause) const override;
    void areaInteract(const QStyleOptionViewItem &option, const QModelIndex &index, int area,
        VMouseAwareDelegateCause cause) override;

Q_SIGNALS:
    void atRemoveButtonClicked(const QModelIndex &index);
    void atOpenLinkClicked(const QModelIndex &index);

private:
    QPixmap m_removeButton;
};

#endif
