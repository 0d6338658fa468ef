#include "vmaincontactlistspecscurrent.h"

#include "vcomponentlauncher.h"
#include "vcontactavatar.h"
#include "vfont.h"
#include "vstyle.h"
#include "vtooltip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <memory>

using namespace vorlyn;

namespace {

constexpr auto VStyle_PhoneNumberIcon = VStyle::VStyleStandardPixmap(0xF0000084);
constexpr auto VStyle_EmailIcon = VStyle::VStyleStandardPixmap(0xF000007F);
constexpr auto VStyle_AddIcon = VStyle::VStyleStandardPixmap(0xF0000001);

// Clicks that arrive this soon after a menu of the row closed do not act on the row.
constexpr qint64 VMainContactListSpecsCurrent_MenuGuard = 250;

QRect VMainContactListSpecsCurrent_rect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

VMainContactListSpecsCurrent::VMainContactListSpecsCurrent(QObject *parent)
    : VMainContactListSpecs(parent)
    , m_buttonLeft(QStringLiteral(":/contactlist_actions_button_side.png"))
    , m_buttonMiddle(QStringLiteral(":/contactlist_actions_button_body.png"))
    , m_buttonRight(VStyle::mirrorPicture(m_buttonLeft, Qt::Horizontal))
    , m_buttonText(tr("actions", "button in hovered item of contactlist"))
    , m_standardActions(this)
    , m_addressActions(this)
    , m_linkLineHeight(QFontMetrics(VFont::font(VFont::Link_hover)).height())
    , m_addNumberText(tr("Add number", "telephone number"))
    , m_addEmailText(tr("Add E-mail", "email address"))
{
    m_buttonWidth = std::max(
        QFontMetrics(VFont::font(VFont::Medium)).horizontalAdvance(m_buttonText) + 26, 79);
    m_buttonHeight = m_buttonMiddle.height();
    m_standardActions.loadStandard();
    m_addressActions.loadForAddressContact(false, false);
}

VMainContactListSpecsCurrent::~VMainContactListSpecsCurrent() = default;

VAreaBasedDelegateSpecs *VMainContactListSpecsCurrent::instateItem(const QModelIndex &index)
{
    VAreaBasedDelegateSpecs *relevant = VMainContactListSpecs::instateItem(index);
    m_addressContact = isContactAddressContact();
    if (m_addressContact) {
        const QFontMetrics metrics(VFont::font(VFont::Link_hover));
        const QString phone = defaultPhoneNumberOfContact();
        m_hasPhone = !phone.isEmpty();
        m_phoneText = m_hasPhone ? phone : m_addNumberText;
        m_phoneTextWidth = metrics.horizontalAdvance(m_phoneText);
        const QString email = defaultEmailAddressOfContact();
        m_hasEmail = !email.isEmpty();
        m_emailText = m_hasEmail ? email : m_addEmailText;
        m_emailTextWidth = metrics.horizontalAdvance(m_emailText);
    }
    return relevant;
}

int VMainContactListSpecsCurrent::heightForWidth(int)
{
    return firstLineHeight() + secondLineHeight() + thirdLineHeight() + 8;
}

unsigned int VMainContactListSpecsCurrent::areaCount()
{
    return 13;
}

void VMainContactListSpecsCurrent::smallIconReserves(int &a, int &s, int &c)
{
    a = showRovedavovTypeInStatusIcon() ? 0 : 1;
    s = showSystemType(true) ? 1 : 0;
    c = defaultCommunicationChannelOfContact().status() != Vo::ChannelOffline ? 1 : 0;
}

QRect VMainContactListSpecsCurrent::pressedOffset(int area, QRect rect) const
{
    return isAreaPressed(area) && rect.isValid() ? rect.translated(0, 1) : rect;
}

QRect VMainContactListSpecsCurrent::firstModeAreaRect(int area, QRect inner)
{
    const int L = inner.left(), T = inner.top(), R = inner.right(), B = inner.bottom();
    const int h1 = firstLineHeight(), h2 = secondLineHeight(), h3 = thirdLineHeight();
    const int bw = m_buttonWidth, bh = m_buttonHeight;
    const bool A = m_addressContact;
    int a = 0, s = 0, c = 0;
    smallIconReserves(a, s, c);
    switch (area) {
    case 0:
        return A ? VMainContactListSpecsCurrent_rect(L, T - 2, L + 15, T + 13)
                 : VMainContactListSpecsCurrent_rect(L, T, L + 15, T + 15);
    case 1:
        return A ? VMainContactListSpecsCurrent_rect(L + 19, T - 2, R - bw - 4, T - 2 + h1)
                 : VMainContactListSpecsCurrent_rect(L + 57, T, R - bw - 4, T + h1);
    case 2:
        return A ? QRect()
                 : VMainContactListSpecsCurrent_rect(L + 57, T + h1, R - bw - 4, T + h1 + h2);
    case 3:
        return A ? QRect() : VMainContactListSpecsCurrent_rect(L + 19, T + 2, L + 52, T + 35);
    case 4:
        return A ? QRect()
                 : VMainContactListSpecsCurrent_rect(
                     L + 57, T + h1 + h2, R - 19 * a - 19 * c - 19, T + h1 + h2 + h3);
    case 5:
        return a ? VMainContactListSpecsCurrent_rect(R - 15, B - 15, R, B) : QRect();
    case 6: {
        const int r = R - 19 * a;
        return s ? VMainContactListSpecsCurrent_rect(r - 15, B - 15, r, B) : QRect();
    }
    case 7: {
        const int r = R - 19 * a - 19 * s;
        if (!showCamera(true))
            return QRect();
        return pressedOffset(7, VMainContactListSpecsCurrent_rect(r - 15, B - 15, r, B));
    }
    case 8:
        return pressedOffset(8, VMainContactListSpecsCurrent_rect(R - bw, T + 1, R, T + 1 + bh));
    default:
        return QRect();
    }
}

QRect VMainContactListSpecsCurrent::areaRect(int area, QRect whole)
{
    if (area < 9 || area > 12 || !m_addressContact)
        return QRect();
    const QRect n = areaRect(1, whole);
    QRect k = areaRect(8, whole);
    if (isAreaPressed(8) && k.isValid())
        k.translate(0, -1);
    k.setLeft(k.left() - 4);
    const int lim = k.left() - 12;
    const int lh = m_linkLineHeight;
    QRect rect;
    switch (area) {
    case 9: {
        int right = n.left() + m_phoneTextWidth;
        if (m_hasPhone && n.bottom() < k.bottom() && right > lim)
            right = lim;
        rect = VMainContactListSpecsCurrent_rect(n.left(), n.bottom(), right, n.bottom() + lh);
        break;
    }
    case 10: {
        if (!m_hasPhone)
            return QRect();
        int x = n.left() + m_phoneTextWidth;
        if (n.bottom() < k.bottom() && x > lim)
            x = lim;
        rect = VMainContactListSpecsCurrent_rect(x, n.bottom(), x + 12, n.bottom() + lh);
        break;
    }
    case 11: {
        int right = n.left() + m_emailTextWidth;
        if (m_hasEmail && n.bottom() + lh < k.bottom() && right > lim)
            right = lim;
        rect = VMainContactListSpecsCurrent_rect(
            n.left(), n.bottom() + lh, right, n.bottom() + 2 * lh);
        break;
    }
    case 12: {
        if (!m_hasEmail)
            return QRect();
        int x = n.left() + m_emailTextWidth;
        if (n.bottom() + lh < k.bottom() && x > lim)
            x = lim;
        rect = VMainContactListSpecsCurrent_rect(x, n.bottom() + lh, x + 12, n.bottom() + 2 * lh);
        break;
    }
    }
    return pressedOffset(area, rect);
}

QString VMainContactListSpecsCurrent::areaTooltip(int area, int &delay)
{
    const QString text = VMainContactListSpecs::areaTooltip(area, delay);
    if (!text.isEmpty())
        return text;
    delay = 500;
    switch (area) {
    case 7:
        return tr("Video chat");
    case 9:
        return tr("Default phone number");
    case 10:
        return tr("Change default phone number");
    case 11:
        return tr("Default E-mail address");
    case 12:
        return tr("Change default E-mail address");
    default:
        delay = 1500;
        return VToolTip::compose(contact(), QString());
    }
}

Qt::CursorShape VMainContactListSpecsCurrent::areaCursor(int area)
{
    if (area == 3 || (area >= 7 && area <= 12))
        return Qt::PointingHandCursor;
    return VMainContactListSpecs::areaCursor(area);
}

bool VMainContactListSpecsCurrent::isAreaMouseSensitive(int area)
{
    if (m_menuClosedTime.isValid()
        && m_menuClosedTime.elapsed() < VMainContactListSpecsCurrent_MenuGuard)
        return false;
    return VMainContactListSpecs::isAreaMouseSensitive(area);
}

void VMainContactListSpecsCurrent::repaintArea(int area)
{
    QWidget *port = viewport();
    if (!port)
        return;
    // The area moves one pixel down while pressed: cover both places.
    port->update(areaRect(area, wholeRect()).adjusted(0, -1, 0, 1));
}

void VMainContactListSpecsCurrent::onAreaBecomeHovered(int area)
{
    if (area >= 9 && area <= 12)
        repaintArea(area);
}

void VMainContactListSpecsCurrent::onAreaCeasedHovered(int area)
{
    if (area >= 9 && area <= 12)
        repaintArea(area);
}

void VMainContactListSpecsCurrent::onAreaBecomePressed(int area)
{
    if (area >= 7 && area <= 12)
        repaintArea(area);
}

void VMainContactListSpecsCurrent::onAreaCeasedPressed(int area)
{
    if (area >= 7 && area <= 12)
        repaintArea(area);
}

void VMainContactListSpecsCurrent::onItemBecomeCurrent()
{
    // The current row has another height, and the hover state follows the new layout.
    relayoutView();
    m_standardActions.setContact(contact());
    m_addressActions.setContact(contact());
}

void VMainContactListSpecsCurrent::areaDraw(int area, QPainter *painter, QRect rect)
{
    VMainContactListSpecs::areaDraw(area, painter, rect);
    if (!painter || !rect.isValid())
        return;
    switch (area) {
    case 8:
        drawActionsButton(painter, rect);
        break;
    case 9:
        drawDefaultPhoneNumber(painter, rect);
        break;
    case 10:
    case 12:
        drawLinkArrow(painter, rect);
        break;
    case 11:
        drawDefaultEmailAddress(painter, rect);
        break;
    default:
        break;
    }
}

void VMainContactListSpecsCurrent::drawActionsButton(QPainter *painter, QRect rect)
{
    VStyle::drawFragmentedArea3H(*painter, rect, m_buttonLeft, m_buttonMiddle, m_buttonRight);
    VFont::adapt(painter, VFont::Toolbar);
    painter->drawText(rect.adjusted(0, 0, -14, 0),
        Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, m_buttonText);
    QStyleOption option;
    QAbstractItemView *itemView = view();
    if (itemView)
        option.initFrom(itemView);
    option.palette.setBrush(QPalette::All, QPalette::ButtonText, painter->pen().color());
    option.rect
        = QRect(QPoint(rect.right() - 16, rect.top()), QPoint(rect.right() - 9, rect.bottom()));
    QStyle *style = itemView ? itemView->style() : QApplication::style();
    style->drawPrimitive(m_menuOpen ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
        &option, painter, itemView);
}

void VMainContactListSpecsCurrent::drawLink(
    QPainter *painter, QRect rect, int area, const QString &text)
{
    if (text.isEmpty())
        return;
    VFont::adapt(painter, isAreaHovered(area) ? VFont::Link_hover : VFont::Link);
    const QString elided
        = QFontMetrics(painter->font()).elidedText(text, Qt::ElideRight, rect.width());
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, elided);
}

void VMainContactListSpecsCurrent::drawDefaultPhoneNumber(QPainter *painter, QRect rect)
{
    drawLink(painter, rect, 9, m_phoneText);
}

void VMainContactListSpecsCurrent::drawDefaultEmailAddress(QPainter *painter, QRect rect)
{
    drawLink(painter, rect, 11, m_emailText);
}

void VMainContactListSpecsCurrent::drawLinkArrow(QPainter *painter, QRect rect)
{
    QStyleOption option;
    QAbstractItemView *itemView = view();
    if (itemView)
        option.initFrom(itemView);
    option.palette.setBrush(QPalette::All, QPalette::ButtonText, VFont::color(VFont::Link));
    option.rect = rect.adjusted(2, 0, 0, 0);
    QStyle *style = itemView ? itemView->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, painter, itemView);
}

void VMainContactListSpecsCurrent::onAreaClicked(int area)
{
    if (!contact().isValid())
        return;
    switch (area) {
    case 3:
        if (contactHasSmallPicture())
            VContactAvatar::zoom(
                contact(), viewport(), areaRect(3, wholeRect()), QPixmap(), nullptr, -1);
        break;
    case 7:
        VComponentLauncher::emitOpenVideoChat(contact(), false);
        break;
    case 8:
        onActionsButtonClicked();
        break;
    case 9:
    case 10:
        onPhoneClicked(area);
        break;
    case 11:
    case 12:
        onEmailClicked(area);
        break;
    default:
        break;
    }
}

void VMainContactListSpecsCurrent::onActionsButtonClicked()
{
    // A settings change while the menu runs replaces the row layouts, this object included.
    QPointer<VMainContactListSpecsCurrent> self(this);
    auto menu = std::make_unique<QMenu>();
    VContactActionList &actions
        = contact().isAddressContact() ? m_addressActions : m_standardActions;
    // A layout made after the row became current (settings change) has not met the contact yet.
    actions.setContact(contact());
    actions.setMenu(menu.get());
    m_menuOpen = true;
    updateArea(8);
    menu->exec(alignedMenuPos(8, menu.get()));
    if (!self)
        return;
    actions.setMenu(nullptr);
    m_menuOpen = false;
    m_menuClosedTime.start();
    updateArea(8);
}

void VMainContactListSpecsCurrent::onPhoneClicked(int area)
{
    const VContact person = contact();
    if (person.communicationChannelList({ Vo::MobilePhone, Vo::LandlinePhone }, QString())
            .isEmpty()) {
        VComponentLauncher::emitOpenAdressManager(person);
        return;
    }
    QPointer<VMainContactListSpecsCurrent> self(this);
    if (area == 10) {
        QMenu menu;
        const QIcon numberIcon = VStyle::standardIcon(VStyle_PhoneNumberIcon);
        for (Vo::CommunicationChannelType type : { Vo::LandlinePhone, Vo::MobilePhone }) {
            const QList<VCommunicationChannel> channels = person.communicationChannelList(type);
            for (const VCommunicationChannel &channel : channels) {
                if (!channel.isValid())
                    continue;
                QAction *action = menu.addAction(numberIcon, channel.id());
                action->setData(channel.id());
            }
        }
        menu.addSeparator();
        QAction *add = menu.addAction(VStyle::standardIcon(VStyle_AddIcon), m_addNumberText);
        QAction *chosen = menu.exec(alignedMenuPos(10, &menu));
        if (!self)
            return;
        if (!chosen || chosen == add) {
            if (chosen)
                VComponentLauncher::emitOpenAdressManager(person);
            m_menuClosedTime.start();
            return;
        }
        person.setDefaultPhoneNumber(chosen->data().toString());
    }
    if (person.communicationChannel(Vo::MobilePhone, person.defaultPhoneNumber()).isValid()) {
        execAddressContactMenu(area, true, false);
        return;
    }
    VContactActionList::execute(VContactActionList::etCallDefaultNumber, person);
}

void VMainContactListSpecsCurrent::onEmailClicked(int area)
{
    const VContact person = contact();
    if (person.communicationChannelList(Vo::Email).isEmpty()) {
        VComponentLauncher::emitOpenAdressManager(person);
        return;
    }
    QPointer<VMainContactListSpecsCurrent> self(this);
    if (area == 12) {
        QMenu menu;
        const QIcon emailIcon = VStyle::standardIcon(VStyle_EmailIcon);
        const QList<VCommunicationChannel> channels = person.communicationChannelList(Vo::Email);
        for (const VCommunicationChannel &channel : channels) {
            if (!channel.isValid())
                continue;
            QAction *action = menu.addAction(emailIcon, channel.id());
            action->setData(channel.id());
        }
        menu.addSeparator();
        QAction *add = menu.addAction(VStyle::standardIcon(VStyle_AddIcon), m_addEmailText);
        QAction *chosen = menu.exec(alignedMenuPos(12, &menu));
        if (!self)
            return;
        if (!chosen || chosen == add) {
            if (chosen)
                VComponentLauncher::emitOpenAdressManager(person);
            m_menuClosedTime.start();
            return;
        }
        person.setDefaultEmailAddress(chosen->data().toString());
    }
    execAddressContactMenu(area, false, true);
}

void VMainContactListSpecsCurrent::execAddressContactMenu(
    int area, bool numbersOnly, bool byDefaultChannel)
{
    QPointer<VMainContactListSpecsCurrent> self(this);
    QMenu menu;
    VContactActionList actions;
    actions.loadForAddressContact(numbersOnly, byDefaultChannel);
    actions.setContact(contact());
    actions.setMenu(&menu);
    menu.exec(alignedMenuPos(area, &menu));
    if (!self)
        return;
    m_menuClosedTime.start();
}

// ---------------------------------------------------------------------------------------------
// The four modes

VMainContactListSpecsCurrent1::VMainContactListSpecsCurrent1(QObject *parent)
    : VMainContactListSpecsCurrent(parent)
{ }

VMainContactListSpecsCurrent1::~VMainContactListSpecsCurrent1() = default;

QRect VMainContactListSpecsCurrent1::areaRect(int area, QRect whole)
{
    if (area >= 0 && area <= 8)
        return firstModeAreaRect(area, whole.adjusted(2, 3, -6, -3));
    return VMainContactListSpecsCurrent::areaRect(area, whole);
}

VMainContactListSpecsCurrent2::VMainContactListSpecsCurrent2(QObject *parent)
    : VMainContactListSpecsCurrent(parent)
{ }

VMainContactListSpecsCurrent2::~VMainContactListSpecsCurrent2() = default;

int VMainContactListSpecsCurrent2::heightForWidth(int)
{
    return firstLineHeight() + secondLineHeight() + thirdLineHeight() + 4;
}

QRect VMainContactListSpecsCurrent2::areaRect(int area, QRect whole)
{
    const QRect inner = whole.adjusted(6, 2, -6, 0);
    const int L = inner.left(), T = inner.top();
    switch (area) {
    case 0:
        return isAddressContact() ? VMainContactListSpecsCurrent_rect(L, T - 2, L + 15, T + 13)
                                  : VMainContactListSpecsCurrent_rect(L + 37, T, L + 52, T + 15);
    case 3:
        return isAddressContact() ? QRect()
                                  : VMainContactListSpecsCurrent_rect(L, T + 2, L + 33, T + 35);
    default:
        if (area >= 0 && area <= 8)
            return firstModeAreaRect(area, inner);
        return VMainContactListSpecsCurrent::areaRect(area, whole);
    }
}

void VMainContactListSpecsCurrent2::areaDraw(int area, QPainter *painter, QRect rect)
{
    if (area == -1)
        rect.adjust(0, -1, 0, 1);
    VMainContactListSpecsCurrent::areaDraw(area, painter, rect);
}

VMainContactListSpecsCurrent3::VMainContactListSpecsCurrent3(QObject *parent)
    : VMainContactListSpecsCurrent(parent)
{ }

VMainContactListSpecsCurrent3::~VMainContactListSpecsCurrent3() = default;

QRect VMainContactListSpecsCurrent3::areaRect(int area, QRect whole)
{
    const QRect inner = whole.adjusted(4, 3, -6, -3);
    const int L = inner.left(), T = inner.top(), R = inner.right(), B = inner.bottom();
    const int h1 = firstLineHeight(), h2 = secondLineHeight(), h3 = thirdLineHeight();
    const int bw = buttonWidth(), bh = buttonHeight();
    const bool A = isAddressContact();
    int a = 0, s = 0, c = 0;
    smallIconReserves(a, s, c);
    switch (area) {
    case 0:
        return VMainContactListSpecsCurrent_rect(R - 15, B - 15, R, B);
    case 1:
        return A ? VMainContactListSpecsCurrent_rect(L, T - 2, R - bw - 4, T - 2 + h1)
                 : VMainContactListSpecsCurrent_rect(L + 38, T, R - bw - 4, T + h1);
    case 2:
        return A ? QRect()
                 : VMainContactListSpecsCurrent_rect(L + 38, T + h1, R - bw - 4, T + h1 + h2);
    case 3:
        return A ? QRect() : VMainContactListSpecsCurrent_rect(L, T + 2, L + 33, T + 35);
    case 4:
        return A ? QRect()
                 : VMainContactListSpecsCurrent_rect(
                     L + 38, T + h1 + h2, R - 19 - 19 * a - 19 * c - 19, T + h1 + h2 + h3);
    case 5:
        return a ? VMainContactListSpecsCurrent_rect(R - 34, B - 15, R - 19, B) : QRect();
    case 6: {
        const int r = R - 19 - 19 * a;
        return s ? VMainContactListSpecsCurrent_rect(r - 15, B - 15, r, B) : QRect();
    }
    case 7: {
        const int r = R - 19 - 19 * a - 19 * s;
        if (!showCamera(true))
            return QRect();
        return pressedOffset(7, VMainContactListSpecsCurrent_rect(r - 15, B - 15, r, B));
    }
    case 8:
        return pressedOffset(8, VMainContactListSpecsCurrent_rect(R - bw, T + 1, R, T + 1 + bh));
    default:
        return VMainContactListSpecsCurrent::areaRect(area, whole);
    }
}

VMainContactListSpecsCurrent4::VMainContactListSpecsCurrent4(QObject *parent)
    : VMainContactListSpecsCurrent(parent)
{ }

VMainContactListSpecsCurrent4::~VMainContactListSpecsCurrent4() = default;

int VMainContactListSpecsCurrent4::heightForWidth(int)
{
    return firstLineHeight() + secondLineHeight() + thirdLineHeight() + 4;
}

QRect VMainContactListSpecsCurrent4::areaRect(int area, QRect whole)
{
    const QRect inner = whole.adjusted(4, 2, -6, 0);
    const int L = inner.left(), T = inner.top(), R = inner.right(), B = inner.bottom();
    const int h1 = firstLineHeight(), h2 = secondLineHeight(), h3 = thirdLineHeight();
    const int bw = buttonWidth(), bh = buttonHeight();
    const bool A = isAddressContact();
    int a = 0, s = 0, c = 0;
    smallIconReserves(a, s, c);
    switch (area) {
    case 0:
        return A ? VMainContactListSpecsCurrent_rect(L, T - 2, L + 15, T + 13)
                 : VMainContactListSpecsCurrent_rect(L, T, L + 15, T + 15);
    case 1:
        return A ? VMainContactListSpecsCurrent_rect(L + 19, T - 3, R - bw - 4, T - 3 + h1)
                 : VMainContactListSpecsCurrent_rect(L + 19, T - 1, R - bw - 41, T + h1 - 1);
    case 2:
        if (A || fullnameOfContact().isEmpty())
            return QRect();
        return VMainContactListSpecsCurrent_rect(L + 19, T + h1 - 1, R - bw - 41, T + h1 + h2 - 1);
    case 3:
        return A ? QRect() : VMainContactListSpecsCurrent_rect(R - 33, T + 2, R, T + 35);
    case 4:
        if (A)
            return QRect();
        if (!fullnameOfContact().isEmpty())
            return VMainContactListSpecsCurrent_rect(
                L + 19, T + h1 + h2 - 1, R - 37 - 19 * a - 19 * c - 19, T + h1 + h2 + h3 - 1);
        return VMainContactListSpecsCurrent_rect(L + 19, T + h1 - 1, R - bw - 41, T + h1 + h3 - 1);
    case 5:
        return a ? VMainContactListSpecsCurrent_rect(R - 52, B - 15, R - 37, B) : QRect();
    case 6: {
        const int r = R - 37 - 19 * a;
        return s ? VMainContactListSpecsCurrent_rect(r - 15, B - 15, r, B) : QRect();
    }
    case 7: {
        const int r = R - 37 - 19 * a - 19 * s;
        if (!showCamera(true))
            return QRect();
        return pressedOffset(7, VMainContactListSpecsCurrent_rect(r - 15, B - 15, r, B));
    }
    case 8: {
        const int r = A ? R : R - 37;
        return pressedOffset(8, VMainContactListSpecsCurrent_rect(r - bw, T, r, T + bh));
    }
    default:
        return VMainContactListSpecsCurrent::areaRect(area, whole);
    }
}

void VMainContactListSpecsCurrent4::areaDraw(int area, QPainter *painter, QRect rect)
{
    if (area == -1)
        rect.adjust(0, -1, 0, 1);
    VMainContactListSpecsCurrent::areaDraw(area, painter, rect);
}
