#include "vmaincontactlistspecs.h"

#include "vcomponentlauncher.h"
#include "vcontactavatar.h"
#include "vfont.h"
#include "vmaincontactlistspecscurrent.h"
#include "vsettings.h"
#include "vstyle.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

using namespace vorlyn;

namespace {

// The program's standard icon of the camera.
constexpr auto VStyle_CameraIcon = VStyle::VStyleStandardPixmap(0xF0000087);

// A rectangle from its corners, both included (as QRect counts them).
QRect VMainContactListSpecs_rect(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

int VMainContactListSpecs_lineHeight(VFont::VFontType type)
{
    return QFontMetrics(VFont::font(type)).height();
}

void VMainContactListSpecs_drawText(QPainter *painter, QRect rect, const QString &text)
{
    const QString elided
        = QFontMetrics(painter->font()).elidedText(text, Qt::ElideRight, rect.width());
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, elided);
}

void VMainContactListSpecs_drawIcon(QPainter *painter, QRect rect, const QIcon &icon)
{
    VStyle::drawAlignedPixmap(painter, rect, Qt::AlignCenter, icon.pixmap(rect.size()));
}

// The news pictures are loaded once and kept for the life of the program.
const QPixmap &VMainContactListSpecs_newChatPixmap()
{
    static const QPixmap pixmap(QStringLiteral(":/new_mail-12x12.png"));
    return pixmap;
}

const QPixmap &VMainContactListSpecs_newFilePixmap()
{
    static const QPixmap pixmap(QStringLiteral(":/new_save-12x12.png"));
    return pixmap;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// VMainContactListSpecs

VMainContactListSpecs::VMainContactListSpecs(QObject *parent)
    : VAbstractContactListSpecs(parent)
    , m_firstLineHeight(VMainContactListSpecs_lineHeight(VFont::Delegate_Online))
    , m_secondLineHeight(VMainContactListSpecs_lineHeight(VFont::Delegate_selName))
    , m_thirdLineHeight(VMainContactListSpecs_lineHeight(VFont::Delegate_selBodytext))
{
    VSettings settings(QStringLiteral("contactlist"), UserScope);
    m_showStatusText = settings.value(QStringLiteral("showStatusText"), true).toBool();
    m_showRovedavovType = settings.value(QStringLiteral("showRovedavovType"), true).toBool();
    m_showRovedavovTypeInStatusIcon
        = settings.value(QStringLiteral("showRovedavovTypeInStatusIcon"), true).toBool();
    m_showSystemType = settings.value(QStringLiteral("showSystemType"), false).toBool();
    m_showCamera = settings.value(QStringLiteral("showCamera"), true).toBool();
}

VMainContactListSpecs::~VMainContactListSpecs() = default;

unsigned int VMainContactListSpecs::areaCount()
{
    return 8;
}

QString VMainContactListSpecs::areaTooltip(int, int &)
{
    // The item delegate then shows the model's own tooltip.
    return QString();
}

bool VMainContactListSpecs::showStatusText() const
{
    return m_showStatusText;
}

bool VMainContactListSpecs::showRovedavovType() const
{
    return showRovedavovTypeInStatusIcon() ? false : m_showRovedavovType;
}

bool VMainContactListSpecs::showRovedavovTypeInStatusIcon() const
{
    return m_showRovedavovType ? m_showRovedavovTypeInStatusIcon : false;
}

bool VMainContactListSpecs::showSystemType(bool force)
{
    if (!m_showSystemType && !force)
        return false;
    const VCommunicationChannel &channel = defaultCommunicationChannelOfContact();
    return channel.isValid() && channel.clientType() != Vo::UnknownClientSystem;
}

bool VMainContactListSpecs::showCamera(bool force)
{
    if (!m_showCamera && !force)
        return false;
    const VCommunicationChannel &channel = defaultCommunicationChannelOfContact();
    return channel.isValid() && channel.tempFlags().testFlag(Vo::WebcamTempFlag);
}

QFont VMainContactListSpecs::fontByStatus()
{
    switch (defaultCommunicationChannelOfContact().status()) {
    case Vo::ChannelOnline:
        return VFont::font(VFont::Delegate_Online);
    case Vo::ChannelAway:
    case Vo::ChannelExtendedAway:
    case Vo::ChannelBusy:
    case Vo::ChannelDoNotDisturb:
        return VFont::font(VFont::Delegate_Abwesend);
    case Vo::ChannelWaitingForAuthorization:
        return VFont::font(VFont::Delegate_Autho);
    default:
        return VFont::font(VFont::Delegate_Offline);
    }
}

int VMainContactListSpecs::fontWidthOfNickname()
{
    const QString nickname = nicknameOfContact();
    const QString key = QChar(char16_t(defaultCommunicationChannelOfContact().status())) + nickname;
    auto it = m_nicknameWidths.constFind(key);
    if (it == m_nicknameWidths.constEnd())
        it = m_nicknameWidths.insert(key, QFontMetrics(fontByStatus()).horizontalAdvance(nickname));
    return it.value();
}

void VMainContactListSpecs::areaDraw(int area, QPainter *painter, QRect rect)
{
    VAbstractContactListSpecs::areaDraw(area, painter, rect);
    if (!painter || !rect.isValid())
        return;
    switch (area) {
    case 0:
        drawStatusIcon(painter, rect);
        break;
    case 1:
        drawNickname(painter, rect);
        break;
    case 2:
        drawFullname(painter, rect);
        break;
    case 3:
        drawAvatar(painter, rect);
        break;
    case 4:
        drawStatusText(painter, rect);
        break;
    case 5:
        drawRovedavovTypeIcon(painter, rect);
        break;
    case 6:
        drawSystemTypeIcon(painter, rect);
        break;
    case 7:
        drawCamera(painter, rect);
        break;
    default:
        break;
    }
}

void VMainContactListSpecs::onAreaDoubleClicked(int area)
{
    if (!contact().isValid()) {
        VAbstractContactListSpecs::onAreaDoubleClicked(area);
        return;
    }
    VComponentLauncher::emitOpenDefault(contact());
}

void VMainContactListSpecs::drawStatusIcon(QPainter *painter, QRect rect)
{
    const bool newChat = contactHasNewChat();
    const bool newFile = contactHasNewFile();
    if (newChat || newFile) {
        const int phase = blinkSequenceOfContactNews();
        if (phase % 2 == 0) {
            bool chat = newChat;
            if (newChat && newFile)
                chat = phase % 4 == 0;
            VStyle::drawAlignedPixmap(painter, rect, Qt::AlignCenter,
                chat ? VMainContactListSpecs_newChatPixmap()
                     : VMainContactListSpecs_newFilePixmap());
            return;
        }
    }
    VMainContactListSpecs_drawIcon(
        painter, rect, defaultCommunicationChannelOfContact().statusIcon());
}

void VMainContactListSpecs::drawNickname(QPainter *painter, QRect rect)
{
    painter->setFont(fontByStatus());
    VMainContactListSpecs_drawText(painter, rect, nicknameOfContact());
}

void VMainContactListSpecs::drawFullname(QPainter *painter, QRect rect)
{
    const QString fullName = fullnameOfContact();
    if (fullName.isEmpty())
        return;
    VFont::adapt(painter, VFont::Delegate_selName);
    VMainContactListSpecs_drawText(painter, rect, fullName);
}

void VMainContactListSpecs::drawAvatar(QPainter *painter, QRect rect)
{
    const int sizeClass = rect.width() > 16 && rect.height() > 16 ? 2 : 1;
    VContactAvatar::draw(contact(), painter, rect, true, true, false, sizeClass, false,
        Qt::AlignLeft | Qt::AlignTop, QPixmap(), QPixmap(), QPixmap(), VContactAvatar::avtStandard,
        true);
}

void VMainContactListSpecs::drawStatusText(QPainter *painter, QRect rect)
{
    VFont::adapt(painter, VFont::Delegate_selBodytext);
    VMainContactListSpecs_drawText(painter, rect, statusTextOfContact());
}

void VMainContactListSpecs::drawRovedavovTypeIcon(QPainter *painter, QRect rect)
{
    VMainContactListSpecs_drawIcon(
        painter, rect, defaultCommunicationChannelOfContact().typeIcon());
}

void VMainContactListSpecs::drawSystemTypeIcon(QPainter *painter, QRect rect)
{
    VMainContactListSpecs_drawIcon(
        painter, rect, defaultCommunicationChannelOfContact().clientTypeIcon());
}

void VMainContactListSpecs::drawCamera(QPainter *painter, QRect rect)
{
    VMainContactListSpecs_drawIcon(painter, rect, VStyle::standardIcon(VStyle_CameraIcon));
}

// ---------------------------------------------------------------------------------------------
// The four modes

VMainContactListSpecs1::VMainContactListSpecs1(QObject *parent)
    : VMainContactListSpecs(parent)
{
    setCurrentRowSpecs(new VMainContactListSpecsCurrent1(parent));
}

VMainContactListSpecs1::~VMainContactListSpecs1() = default;

int VMainContactListSpecs1::heightForWidth(int)
{
    return 19;
}

QRect VMainContactListSpecs1::areaRect(int area, QRect whole)
{
    const QRect inner = whole.adjusted(2, 0, -6, 0);
    const int L = inner.left(), T = inner.top(), R = inner.right(), B = inner.bottom();
    const int M = showRovedavovType() ? 1 : 0;
    const int S = showSystemType(false) ? 1 : 0;
    const int C = showCamera(false) ? 1 : 0;
    const int n = M + S + C;
    switch (area) {
    case 0:
        return VMainContactListSpecs_rect(L, T + 1, L + 15, B + 1);
    case 1:
        return VMainContactListSpecs_rect(
            L + 19, T, std::min(R - 19 * n, L + 19 + fontWidthOfNickname()), B);
    case 2:
    case 3:
        return QRect();
    case 4:
        if (!showStatusText())
            return QRect();
        return VMainContactListSpecs_rect(L + fontWidthOfNickname() + 23, T + 1, R - 19 * n, B + 1);
    case 5:
        return M ? VMainContactListSpecs_rect(R - 15, T, R, B) : QRect();
    case 6: {
        const int r = R - 19 * M;
        return S ? VMainContactListSpecs_rect(r - 15, T, r, B) : QRect();
    }
    case 7: {
        const int r = R - 19 * M - 19 * S;
        return C ? VMainContactListSpecs_rect(r - 15, T, r, B) : QRect();
    }
    default:
        return inner;
    }
}

VMainContactListSpecs2::VMainContactListSpecs2(QObject *parent)
    : VMainContactListSpecs(parent)
{
    setCurrentRowSpecs(new VMainContactListSpecsCurrent2(parent));
}

VMainContactListSpecs2::~VMainContactListSpecs2() = default;

int VMainContactListSpecs2::heightForWidth(int)
{
    return firstLineHeight() + secondLineHeight() + thirdLineHeight() + 4;
}

QRect VMainContactListSpecs2::areaRect(int area, QRect whole)
{
    const QRect inner = whole.adjusted(6, 4, -6, -4);
    const int L = inner.left(), T = inner.top(), R = inner.right();
    const int h1 = firstLineHeight(), h3 = thirdLineHeight();
    const int M = showRovedavovType() ? 1 : 0;
    const int S = showSystemType(false) ? 1 : 0;
    const int C = showCamera(false) ? 1 : 0;
    const int n = M + S + C;
    switch (area) {
    case 0:
        return VMainContactListSpecs_rect(L + 37, T + h1, L + 52, T + h1 + 15);
    case 1:
        return VMainContactListSpecs_rect(L + 37, T, R - 19 * n, T + h1);
    case 2:
        return QRect();
    case 3:
        return VMainContactListSpecs_rect(L, T, L + 33, T + 33);
    case 4:
        if (!showStatusText())
            return QRect();
        return VMainContactListSpecs_rect(L + 56, T + h1 + 1, R - 19 * n, T + h1 + 1 + h3);
    case 5:
        return M ? VMainContactListSpecs_rect(R - 15, T, R, T + 15) : QRect();
    case 6: {
        const int r = R - 19 * M;
        return S ? VMainContactListSpecs_rect(r - 15, T, r, T + 15) : QRect();
    }
    case 7: {
        const int r = R - 19 * M - 19 * S;
        return C ? VMainContactListSpecs_rect(r - 15, T, r, T + 15) : QRect();
    }
    default:
        return inner;
    }
}

VMainContactListSpecs3::VMainContactListSpecs3(QObject *parent)
    : VMainContactListSpecs(parent)
{
    setCurrentRowSpecs(new VMainContactListSpecsCurrent3(parent));
}

VMainContactListSpecs3::~VMainContactListSpecs3() = default;

int VMainContactListSpecs3::heightForWidth(int)
{
    return 19;
}

QRect VMainContactListSpecs3::areaRect(int area, QRect whole)
{
    const QRect inner = whole.adjusted(4, 0, -6, 0);
    const int L = inner.left(), T = inner.top(), R = inner.right(), B = inner.bottom();
    const int M = showRovedavovType() ? 1 : 0;
    const int S = showSystemType(false) ? 1 : 0;
    const int C = showCamera(false) ? 1 : 0;
    const int n = M + S + C;
    switch (area) {
    case 0:
        return VMainContactListSpecs_rect(R - 15, T, R, B);
    case 1:
        return VMainContactListSpecs_rect(
            L + 19, T, std::min(R - 19 - 19 * n, L + 19 + fontWidthOfNickname()), B);
    case 2:
        return QRect();
    case 3:
        return VMainContactListSpecs_rect(L, T + 1, L + 15, B - 2);
    case 4:
        if (!showStatusText())
            return QRect();
        return VMainContactListSpecs_rect(
            L + fontWidthOfNickname() + 23, T + 1, R - 19 - 19 * n, B + 1);
    case 5:
        return M ? VMainContactListSpecs_rect(R - 34, T, R - 19, B) : QRect();
    case 6: {
        const int r = R - 19 - 19 * M;
        return S ? VMainContactListSpecs_rect(r - 15, T, r, B) : QRect();
    }
    case 7: {
        const int r = R - 19 - 19 * M - 19 * S;
        return C ? VMainContactListSpecs_rect(r - 15, T, r, B) : QRect();
    }
    default:
        return inner;
    }
}

VMainContactListSpecs4::VMainContactListSpecs4(QObject *parent)
    : VMainContactListSpecs(parent)
{
    setCurrentRowSpecs(new VMainContactListSpecsCurrent4(parent));
}

VMainContactListSpecs4::~VMainContactListSpecs4() = default;

int VMainContactListSpecs4::heightForWidth(int)
{
    return firstLineHeight() + secondLineHeight() + thirdLineHeight() + 4;
}

QRect VMainContactListSpecs4::areaRect(int area, QRect whole)
{
    const QRect inner = whole.adjusted(4, 4, -6, -4);
    const int L = inner.left(), T = inner.top(), R = inner.right();
    const int h1 = firstLineHeight(), h2 = secondLineHeight(), h3 = thirdLineHeight();
    const int M = showRovedavovType() ? 1 : 0;
    const int S = showSystemType(false) ? 1 : 0;
    const int C = showCamera(false) ? 1 : 0;
    const int n = M + S + C;
    switch (area) {
    case 0:
        return VMainContactListSpecs_rect(L - 1, T - 1, L + 14, T + 14);
    case 1:
        return VMainContactListSpecs_rect(L + 19, T - 3, R - 37 - 19 * n, T + h1 - 3);
    case 2:
        if (fullnameOfContact().isEmpty())
            return QRect();
        return VMainContactListSpecs_rect(L + 19, T + h1 - 3, R - 37 - 19 * n, T + h1 + h2 - 3);
    case 3:
        return VMainContactListSpecs_rect(R - 33, T, R, T + 33);
    case 4: {
        if (!showStatusText())
            return QRect();
        const bool hasFullName = !fullnameOfContact().isEmpty();
        const int y = T + h1 + (hasFullName ? h2 : 0);
        const int E = hasFullName ? R - 37 : R - 37 - 19 * n;
        return VMainContactListSpecs_rect(L + 19, y - 3, E, y + h3 - 3);
    }
    case 5:
        return M ? VMainContactListSpecs_rect(R - 52, T, R - 37, T + 15) : QRect();
    case 6: {
        const int r = R - 37 - 19 * M;
        return S ? VMainContactListSpecs_rect(r - 15, T, r, T + 15) : QRect();
    }
    case 7: {
        const int r = R - 37 - 19 * M - 19 * S;
        return C ? VMainContactListSpecs_rect(r - 15, T, r, T + 15) : QRect();
    }
    default:
        return inner;
    }
}
