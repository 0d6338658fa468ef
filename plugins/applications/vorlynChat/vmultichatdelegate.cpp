#include "vmultichatdelegate.h"

#include "vbaseusermodel.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vcontactactionlist.h"
#include "vcontactavatar.h"
#include "vfont.h"
#include "vo.h"
#include "vstyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

using namespace vorlyn;

namespace {

constexpr int authorizationWidth = 30; // the picture's place beside the member's picture
constexpr int waitingForAuthorization = 9; // Vo::ChannelWaitingForAuthorization

QAbstractItemView *viewOf(const QStyleOptionViewItem &option)
{
    return const_cast<QAbstractItemView *>(qobject_cast<const QAbstractItemView *>(option.widget));
}

QPixmap authorizationPicture()
{
    return QPixmap(QStringLiteral(":/authorisierung-24x24.png"));
}

} // namespace

VMultiChatDelegate::VMultiChatDelegate(QObject *parent, QUuid typingId)
    : VAbstractContactDelegate(parent)
    , m_typingId(typingId)
    , m_buttonLeft(QStringLiteral(":/contactlist_actions_button_side.png"))
    , m_buttonBody(QStringLiteral(":/contactlist_actions_button_body.png"))
    , m_actions(new VContactActionList(this))
{
    m_buttonHeight = m_buttonBody.height();
    m_buttonRight = VStyle::mirrorPicture(m_buttonLeft, Qt::Horizontal);
    m_actions->loadStandard();
    if (parent)
        parent->installEventFilter(this);
}

VMultiChatDelegate::~VMultiChatDelegate() = default;

QSize VMultiChatDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(200, 45);
}

bool VMultiChatDelegate::eventFilter(QObject *object, QEvent *event)
{
    // The base filters editors: taken for one, the list itself would lose Tab, Escape and
    // focus changes to it.
    if (object == parent())
        return false;
    return VAbstractContactDelegate::eventFilter(object, event);
}

void VMultiChatDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect &row = option.rect;
    painter->save();
    painter->fillRect(QRect(row.topLeft(), QPoint(row.right(), row.bottom() - 2)),
        option.palette.brush(QPalette::Midlight));

    const QRect inner(
        QPoint(row.left() + 6, row.top() + 4), QPoint(row.right() - 2, row.bottom() - 7));
    const QRect avatar(inner.topLeft(), QPoint(inner.left() + inner.height() - 1, inner.bottom()));

    const VContact contact = vModelIndexToContact(index);
    const bool highlight = option.state.testFlag(QStyle::State_MouseOver)
        && avatar.contains(m_mousePos) && contact.isValid() && !contact.smallPicture().isNull();
    VContactAvatar::draw(contact, painter, avatar, true, true, highlight, 2, false,
        Qt::AlignLeft | Qt::AlignTop, QPixmap(), QPixmap(), QPixmap(), VContactAvatar::avtStandard,
        true);

    QRect text = inner;
    if (option.state.testFlag(QStyle::State_Selected)) {
        m_avatarRect = avatar;
        m_buttonRect = inner;
        const VContact member(index.data(Vo::LocalIdRole).toInt());
        const bool inList = VBaseUserModel::hasAllTag(member);
        const bool waiting = VBaseUserModel::composedValue(member, Vo::StatusRole).toInt()
            == waitingForAuthorization;
        if (!inList || waiting) {
            m_buttonRect.setLeft(avatar.right() + 2);
            m_buttonRect.setRight(avatar.right() + 1 + authorizationWidth);
            text.setLeft(m_buttonRect.right() + 7);
            drawAuthorizationPicture(painter);
            // Waiting for the answer: the picture shows the state but takes no clicks.
            if (waiting)
                m_buttonRect = QRect();
        } else {
            m_buttonRect = QRect(
                QPoint(avatar.right() + 5, inner.top()), QSize(m_buttonWidth, m_buttonHeight));
            text.setLeft(m_buttonRect.right() + 7);
            drawArrowButton(painter, option);
        }
    } else {
        text.setLeft(avatar.right() + 7);
    }

    if (index.data(Vo::InternalIsTypingRole).toString() == m_typingId.toString()) {
        const QRect pen(QPoint(inner.right() - inner.bottom() + inner.top() - 1, inner.top()),
            inner.bottomRight());
        painter->drawPixmap(pen, QPixmap(QStringLiteral(":/write-32x32.png")));
        text.setRight(pen.left() - 2);
    }

    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
    VFont::adapt(painter, VFont::Delegate_selUsername);
    const QString name = painter->fontMetrics().elidedText(
        index.data(Vo::NicknameRole).toString(), Qt::ElideRight, text.width());
    QRect firstLine;
    painter->drawText(text, flags, name, &firstLine);
    VFont::adapt(painter, VFont::Delegate_selName);
    const QString fullName = painter->fontMetrics().elidedText(
        index.data(Vo::FullNameRole).toString(), Qt::ElideRight, text.width());
    painter->drawText(
        QRect(QPoint(text.left(), firstLine.bottom()), text.bottomRight()), flags, fullName);
    painter->restore();
}

void VMultiChatDelegate::drawAuthorizationPicture(QPainter *painter) const
{
    static const QPixmap picture = authorizationPicture();
    if (m_buttonRect.contains(m_mousePos))
        VStyle::drawPictureGloriole(*painter, m_buttonRect, picture, QColor(Qt::darkGray));
    painter->drawPixmap(m_buttonRect.topLeft(), picture);
}

void VMultiChatDelegate::drawArrowButton(
    QPainter *painter, const QStyleOptionViewItem &option) const
{
    VStyle::drawFragmentedArea3H(*painter, m_buttonRect, m_buttonLeft, m_buttonBody, m_buttonRight);
    QStyleOptionViewItem arrow = option;
    arrow.palette.setBrush(QPalette::All, QPalette::ButtonText, VFont::color(VFont::White));
    arrow.rect = QRect(QPoint(m_buttonRect.right() - 16, m_buttonRect.top()),
        QPoint(m_buttonRect.right() - 9, m_buttonRect.bottom()));
    QApplication::style()->drawPrimitive(
        m_menuOpen ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &arrow, painter);
}

bool VMultiChatDelegate::mouseMoveEvent(
    QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    m_mousePos = event->position().toPoint();
    if (QAbstractItemView *view = viewOf(option))
        view->update(index);
    return true;
}

bool VMultiChatDelegate::mousePressEvent(
    QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QPoint pos = event->position().toPoint();
    const VContact member(index.data(Vo::LocalIdRole).toInt());
    if (!m_menuOpen && m_buttonRect.contains(pos)) {
        if (!VBaseUserModel::hasAllTag(member))
            VComponentLauncher::emitOpenRequestAuthorizationDialog(member);
        return true;
    }
    if (m_avatarRect.contains(pos)) {
        VContactAvatar::zoom(member, viewOf(option), m_avatarRect, QPixmap(), nullptr, -1);
    }
    return false;
}

bool VMultiChatDelegate::mouseReleaseEvent(
    QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QPoint pos = event->position().toPoint();
    const VContact member(index.data(Vo::LocalIdRole).toInt());
    if (!m_menuOpen && m_buttonRect.contains(pos)) {
        if (!VBaseUserModel::hasAllTag(member)) {
            VComponentLauncher::emitOpenRequestAuthorizationDialog(member);
            return true;
        }
        QMenu menu;
        m_actions->setContact(member);
        m_actions->setMenu(&menu);
        QPoint at = m_buttonRect.bottomRight();
        if (QAbstractItemView *view = viewOf(option))
            at = view->viewport()->mapToGlobal(at);
        at.rx() -= menu.sizeHint().width() - 16;
        m_menuOpen = true;
        Q_EMIT sendUpdate();
        menu.exec(at);
        m_menuOpen = false;
        Q_EMIT sendUpdate();
        return true;
    }
    if (m_avatarRect.contains(pos))
        VContactAvatar::zoom(member, viewOf(option), m_avatarRect, QPixmap(), nullptr, -1);
    return false;
}
