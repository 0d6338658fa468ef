#include "vcontactadresslistdelegate.h"

#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vcontactadresslistview.h"
#include "vdebug.h"
#include "vfont.h"
#include "vo.h"
#include "vstyle.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace vorlyn {

namespace {

constexpr int VContactAdressListDelegate_textFlags = Qt::AlignLeft | Qt::TextSingleLine;

VCommunicationChannel VContactAdressListDelegate_channel(const QModelIndex &index, int role)
{
    return index.data(role).value<VCommunicationChannel>();
}

int VContactAdressListDelegate_lineSpacing(VFont::VFontTypeFlag type)
{
    return QFontMetrics(VFont::font(VFont::VFontType(type))).lineSpacing();
}

// Draws the text elided to the rectangle's width in the painter's font and returns the bounding
// rectangle of what was drawn; null when there was nothing to draw.
QRect VContactAdressListDelegate_drawText(
    QPainter *painter, const QRect &rect, const QString &text, int width)
{
    const QString elided = painter->fontMetrics().elidedText(text, Qt::ElideRight, qMax(width, 0));
    QRect bounds;
    painter->drawText(rect, VContactAdressListDelegate_textFlags, elided, &bounds);
    return elided.isEmpty() ? QRect() : bounds;
}

} // namespace

VContactAdressListDelegate::VContactAdressListDelegate(VContactAdressListView *view)
    : VAbstractContactDelegate(view)
    , m_view(view)
{ }

VContactAdressListDelegate::~VContactAdressListDelegate() = default;

bool VContactAdressListDelegate::isCurrent(const QModelIndex &index) const
{
    return m_view && index.isValid() && index == m_view->currentIndex();
}

int VContactAdressListDelegate::viewportWidth(const QStyleOptionViewItem &option) const
{
    return m_view ? m_view->viewport()->width() : option.rect.width();
}

QSize VContactAdressListDelegate::sizeHint(
    const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!isCurrent(index))
        return QSize(viewportWidth(option), option.fontMetrics.lineSpacing() + 4);
    return layoutCard(option);
}

QSize VContactAdressListDelegate::layoutCard(const QStyleOptionViewItem &option) const
{
    const int width = viewportWidth(option);
    const int line = option.fontMetrics.lineSpacing();
    const int bigLine = VContactAdressListDelegate_lineSpacing(VFont::Delegate_selUsername);
    const int smallLine = VContactAdressListDelegate_lineSpacing(VFont::Tab_Bodytext);

    const int y0 = line / 4;
    // Narrower than the other lines: the channel icon sits to the right of the nickname.
    m_nicknameRect = QRect(QPoint(0, y0), QPoint(width - 51, y0 + bigLine - 1));
    const int y1 = y0 + bigLine + line / 4;
    m_fullNameRect = QRect(QPoint(0, y1), QPoint(width - 1, y1 + line - 1));
    const int y2 = y1 + line;
    m_officeNameRect = QRect(QPoint(0, y2), QPoint(width - 1, y2 + line - 1));
    const int y3 = y2 + line + line / 4;
    m_connectionRect = QRect(QPoint(0, y3), QPoint(width - 1, y3 + smallLine - 1));
    return QSize(width, y3 + 3 * (smallLine + 2) + line / 4);
}

void VContactAdressListDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QRect &rect = option.rect;
    const QRect inner(
        QPoint(rect.left() + 12, rect.top() + 5), QPoint(rect.right() - 2, rect.bottom() - 5));
    if (isCurrent(index))
        paintCard(painter, option, index, inner);
    else
        paintLine(painter, option, index, inner);
}

void VContactAdressListDelegate::paintCard(QPainter *painter, const QStyleOptionViewItem &option,
    const QModelIndex &index, const QRect &inner) const
{
    if (VStyle::isStyleFitForVorlyn()) {
        QApplication::style()->drawPrimitive(
            QStyle::PrimitiveElement(VStyle::VPE_AddressCurrentBack), &option, painter, m_view);
    }
    // The lines follow the width the row has now, even when no size was asked since it changed.
    layoutCard(option);
    const QPoint origin = inner.topLeft();

    painter->save();
    VFont::adapt(painter, VFont::VFontType(VFont::Delegate_selUsername));
    const QRect nickname = m_nicknameRect.translated(origin);
    QRect bounds;
    painter->drawText(nickname, VContactAdressListDelegate_textFlags,
        painter->fontMetrics().elidedText(
            index.data(Vo::UserNameRole).toString(), Qt::ElideRight, m_nicknameRect.width()),
        &bounds);
    const QPixmap icon
        = VContactAdressListDelegate_channel(index, Vo::DefaultCommunicationChannelRole)
              .typeIcon()
              .pixmap(24, QIcon::Normal, QIcon::Off);
    painter->drawPixmap(
        inner.right() - 35, bounds.top() + (bounds.bottom() - bounds.top()) / 2 - 10, icon);
    painter->restore();

    painter->save();
    VFont::adapt(painter, VFont::VFontType(VFont::Headline));
    VContactAdressListDelegate_drawText(painter, m_fullNameRect.translated(origin),
        index.data(Vo::FullNameRole).toString(), m_fullNameRect.width() - 40);
    painter->restore();

    VContactAdressListDelegate_drawText(painter, m_officeNameRect.translated(origin),
        index.data(Vo::OfficeNameRole).toString(), m_officeNameRect.width() - 40);

    painter->save();
    VFont::adapt(painter, VFont::VFontType(VFont::Tab_Bodytext));
    const int xHeight = painter->fontMetrics().xHeight();
    QRect line = m_connectionRect.translated(origin);
    QRect labels;
    const QString texts[] = { tr("Tel"), tr("Mobil"), tr("eMail") };
    for (const QString &text : texts) {
        QRect drawn;
        painter->drawText(line, VContactAdressListDelegate_textFlags, text, &drawn);
        labels |= drawn;
        line.translate(0, line.height());
    }

    line = m_connectionRect.translated(origin);
    line.setLeft(labels.right() + 2 * xHeight);
    const struct
    {
        int role;
        bool hovered;
        QRect *drawn;
    } links[] = {
        { Vo::DefaultLandlinePhoneNumberRole, m_landlineHovered, &m_landlineLinkRect },
        { Vo::DefaultMobilePhoneNumberRole, m_mobileHovered, &m_mobileLinkRect },
        { Vo::DefaultEmailRole, m_emailHovered, &m_emailLinkRect },
    };
    const QColor linkColor = VFont::color(VFont::VFontType(VFont::Link));
    for (const auto &link : links) {
        QFont font = VFont::font(VFont::VFontType(VFont::Link));
        font.setUnderline(link.hovered);
        painter->setFont(font);
        painter->setPen(linkColor);
        *link.drawn = VContactAdressListDelegate_drawText(
            painter, line, VContactAdressListDelegate_channel(index, link.role).id(), line.width());
        line.translate(0, line.height());
    }
    painter->restore();
}

void VContactAdressListDelegate::paintLine(QPainter *painter, const QStyleOptionViewItem &option,
    const QModelIndex &index, const QRect &inner) const
{
    if (VStyle::isStyleFitForVorlyn()) {
        QStyle *style = QApplication::style();
        if (option.state & QStyle::State_MouseOver) {
            style->drawPrimitive(
                QStyle::PrimitiveElement(VStyle::VPE_AddressHoveredBack), &option, painter, m_view);
        }
        if (option.state & QStyle::State_Selected) {
            style->drawPrimitive(QStyle::PrimitiveElement(VStyle::VPE_AddressSelectedBack), &option,
                painter, m_view);
        }
    }
    const QPixmap icon
        = VContactAdressListDelegate_channel(index, Vo::DefaultCommunicationChannelRole)
              .typeIcon()
              .pixmap(12);
    painter->drawPixmap(inner.left(), inner.top() + (inner.bottom() - inner.top()) / 2 - 6, icon);
    const QRect text(
        QPoint(inner.left() + 20, inner.top() - 3), QPoint(inner.right(), inner.bottom() + 3));
    VContactAdressListDelegate_drawText(
        painter, text, index.data(Vo::UserNameRole).toString(), text.width());
}

bool VContactAdressListDelegate::mouseMoveEvent(
    QMouseEvent *event, const QStyleOptionViewItem &, const QModelIndex &index)
{
    const QPoint pos = event->position().toPoint();
    // The links belong to the card: their last rectangles say nothing about the other rows.
    const bool card = isCurrent(index);
    m_emailHovered = card && m_emailLinkRect.contains(pos);
    m_landlineHovered = card && m_landlineLinkRect.contains(pos);
    m_mobileHovered = card && m_mobileLinkRect.contains(pos);
    if (m_view) {
        const bool overLink = m_emailHovered || m_landlineHovered || m_mobileHovered;
        m_view->viewport()->setCursor(overLink ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    return true;
}

bool VContactAdressListDelegate::mousePressEvent(
    QMouseEvent *event, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton && isCurrent(index)) {
        const VContact contact = vModelIndexToContact(index);
        if (m_landlineLinkRect.contains(pos)) {
            VDEBUG("core") << "call the landline number of contact" << contact.toLocalId();
            VComponentLauncher::emitOpenPhone(contact, false);
        } else if (m_mobileLinkRect.contains(pos)) {
            VDEBUG("core") << "SMS to the mobile number of contact" << contact.toLocalId();
            VComponentLauncher::emitOpenSms(contact);
        } else if (m_emailLinkRect.contains(pos)) {
            VComponentLauncher::emitOpenEmail(
                VContactAdressListDelegate_channel(index, Vo::DefaultEmailRole),
                VComponentLauncher::SendEmail);
        }
    } else if (event->button() == Qt::RightButton) {
        m_menuIndex = index;
        QMenu menu;
        QAction *remove = menu.addAction(tr("Delete"));
        connect(remove, &QAction::triggered, this, &VContactAdressListDelegate::deleteContact);
        const QPoint global
            = m_view ? m_view->viewport()->mapToGlobal(pos) : event->globalPosition().toPoint();
        menu.exec(global);
    }
    return VAbstractContactDelegate::mousePressEvent(event, option, index);
}

bool VContactAdressListDelegate::mouseDoubleClickEvent(
    QMouseEvent *, const QStyleOptionViewItem &, const QModelIndex &index)
{
    VComponentCommunication::emitRippleOpenActionMenu(
        VContact(index.data(Vo::LocalIdRole).toInt()));
    return true;
}

void VContactAdressListDelegate::deleteContact()
{
    VComponentLauncher::emitOpenDeleteContactDialog(vModelIndexToContact(m_menuIndex));
}

} // namespace vorlyn
