#ifndef VORLYN_VMULTICHATDELEGATE_H
#define VORLYN_VMULTICHATDELEGATE_H

#include "vabstractcontactdelegate.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QUuid>

class VContactActionList;
class tst_VMultiChatDelegate;

/*
 * Draws the rows of the multichat member list (picture, name and full name, a pen for members
 * typing in this multichat) and, on the selected row, the button that opens the member's
 * contact menu or, for members outside the contact list, asks for their authorization. A press
 * on the member's picture shows it enlarged. GUI thread only.
 */
class VMultiChatDelegate : public vorlyn::VAbstractContactDelegate
{
    Q_OBJECT

public:
    VMultiChatDelegate(QObject *parent, QUuid typingId);
    ~VMultiChatDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
        const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool eventFilter(QObject *object, QEvent *event) override;

Q_SIGNALS:
    void sendUpdate();

protected Q_SLOTS:
    bool mouseMoveEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index) override;
    bool mousePressEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index) override;
    bool mouseReleaseEvent(
        QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index) override;

private:
    friend class ::tst_VMultiChatDelegate;

    void drawAuthorizationPicture(QPainter *painter) const;
    void drawArrowButton(QPainter *painter, const QStyleOptionViewItem &option) const;

    QUuid m_typingId;
    // Painting records where the selected row's parts went: the mouse handlers hit-test them.
    mutable QRect m_buttonRect;
    mutable QRect m_avatarRect;
    QPoint m_mousePos;
    bool m_menuOpen = false;
    int m_buttonWidth = 26;
    int m_buttonHeight = 0;
    QPixmap m_buttonLeft;
    QPixmap m_buttonBody;
    QPixmap m_buttonRight;
    VContactActionList *m_actions = nullptr;
};

#endif
