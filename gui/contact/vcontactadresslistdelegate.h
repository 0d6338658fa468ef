#ifndef VORLYN_VCONTACTADRESSLISTDELEGATE_H
#define VORLYN_VCONTACTADRESSLISTDELEGATE_H

#include "gui_export.h"
#include "vabstractcontactdelegate.h"

#include <QPointer>
#include <QRect>

class tst_VContactAdressListView;

namespace vorlyn {

class VContactAdressListView;

/*
 * The rows of the address list: a plain line with the channel icon and the nickname, and for
 * the view's current row a card with the nickname in large type, the full and office names and
 * three links for the default landline, mobile number and e-mail address. A click on a link
 * asks the feature launcher for a call, an SMS or an e-mail; a right click offers to delete the
 * contact; a double click asks for the contact's action menu.
 *
 * The card's line rectangles are laid out while sizes are computed and rows painted; the link
 * rectangles are where the links were last drawn, in viewport coordinates. GUI thread only.
 */
class GUI_EXPORT VContactAdressListDelegate : public VAbstractContactDelegate
{
    Q_OBJECT

public:
    explicit VContactAdressListDelegate(VContactAdressListView *view);
    ~VContactAdressListDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    bool mouseDoubleClickEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index) override;
    bool mouseMoveEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index) override;
    bool mousePressEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index) override;

private Q_SLOTS:
    void deleteContact();

private:
    friend class ::tst_VContactAdressListView;

    bool isCurrent(const QModelIndex &index) const;
    int viewportWidth(const QStyleOptionViewItem &option) const;
    // Lays the card's lines out for the option's font and returns the card's size.
    QSize layoutCard(const QStyleOptionViewItem &option) const;
    void paintCard(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
        const QRect &inner) const;
    void paintLine(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index,
        const QRect &inner) const;

    QPointer<VContactAdressListView> m_view;
    mutable QRect m_nicknameRect;
    mutable QRect m_fullNameRect;
    mutable QRect m_officeNameRect;
    mutable QRect m_connectionRect;
    mutable QRect m_landlineLinkRect;
    mutable QRect m_mobileLinkRect;
    mutable QRect m_emailLinkRect;
    bool m_emailHovered = false;
    bool m_landlineHovered = false;
    bool m_mobileHovered = false;
    QModelIndex m_menuIndex;
};

} // namespace vorlyn

#endif
