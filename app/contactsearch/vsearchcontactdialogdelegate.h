#ifndef VORLYN_VSEARCHCONTACTDIALOGDELEGATE_H
#define VORLYN_VSEARCHCONTACTDIALOGDELEGATE_H

#include "vmouseawaredelegate.h"
#include "vorlynapp_export.h"

#include <QFont>
#include <QList>
#include <QRect>

namespace vorlyn {

/*
 * Paints the cards of the search result view (184 x 96 pixels each): frame, avatar, status
 * icon, up to three text lines, last login, age, gender and the links "Chat", "Show Profile"
 * and "Add Contact", all read from the search result roles. Its areas are the avatar (0, only
 * with a picture) and the three links (1 to 3); a click on one becomes one of its signals. The
 * card font is the item font made smaller, once, until four lines fit beside the avatar.
 * GUI thread only.
 */
class VORLYNAPP_EXPORT VSearchContactDialogDelegate : public VMouseAwareDelegate
{
    Q_OBJECT

public:
    enum Area { AreaNone = -1, AreaAvatar = 0, AreaChat = 1, AreaProfile = 2, AreaAdd = 3 };

    explicit VSearchContactDialogDelegate(QAbstractItemView *view);
    ~VSearchContactDialogDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    int areaAtPos(const QStyleOptionViewItem &option, const QModelIndex &index, QPoint pos,
        VMouseAwareDelegateCause cause) const override;
    Qt::CursorShape areaCursor(const QStyleOptionViewItem &option, const QModelIndex &index,
        int area, VMouseAwareDelegateCause cause) const override;
    void areaInteract(const QStyleOptionViewItem &option, const QModelIndex &index, int area,
        VMouseAwareDelegateCause cause) override;

    // The points the item font loses on the cards; 0 until the first paint.
    int fontSizeOffset() const { return m_fontSizeOffset; }

Q_SIGNALS:
    void signalOnProfile(const QModelIndex &index);
    void signalOnChat(const QModelIndex &index);
    void signalOnAdd(const QModelIndex &index);
    void signalOnZoom(const QModelIndex &index, QRect rect);

private:
    struct Link
    {
        int id;
        QString text;
        QRect rect;
    };

    void calibrateFont(const QFont &itemFont) const;
    QFont cardFont(const QFont &itemFont) const;
    QList<Link> layoutLinks(const QModelIndex &index, QRect area, QFont *font) const;

    mutable int m_fontSizeOffset = 0;
    mutable bool m_fontCalibrated = false;
};

} // namespace vorlyn

#endif
