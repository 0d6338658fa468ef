#include "vcomponentlauncher.h"

#include "vcomponentcommunication.h"
#include "vdebug.h"
#include "voperatingsystem.h"
#include "vsettings.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QHash>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace vorlyn {

namespace {

QPointer<VComponentLauncher> s_vComponentLauncherInstance;

// The style's own pictures of the menus, numbered above QStyle::SP_CustomBase.
enum VComponentLauncherIcon {
    VComponentLauncherAddIcon = 1,
    VComponentLauncherMailIcon = 127,
    VComponentLauncherVideoChatIcon = 128,
    VComponentLauncherPhoneIcon = 132,
    VComponentLauncherMobilePhoneIcon = 133,
};

QIcon vComponentLauncherStyleIcon(VComponentLauncherIcon icon)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QIcon();
    return QApplication::style()->standardIcon(
        QStyle::StandardPixmap(QStyle::SP_CustomBase + int(icon)));
}

QIcon vComponentLauncherFreeCallIcon()
{
    static const QIcon icon(QStringLiteral(":/vorlyn_yellow-16x16.png"));
    return icon;
}

// A pop-up choice among channels plus fixed entries, shown modally at the mouse position.
class VComponentLauncherChoice
{
public:
    VComponentLauncherChoice() = default;

    void addChannel(const VCommunicationChannel &channel, const QIcon &icon)
    {
        QAction *action = m_menu.addAction(icon, channel.id());
        m_channels.insert(action, channel);
    }
    QAction *addEntry(const QIcon &icon, const QString &text)
    {
        return m_menu.addAction(icon, text);
    }
    void addSeparator() { m_menu.addSeparator(); }

    // The chosen action, or null when the user dismissed the menu.
    QAction *exec() { return m_menu.exec(QCursor::pos()); }
    bool isChannel(QAction *action) const { return m_channels.contains(action); }
    VCommunicationChannel channel(QAction *action) const { return m_channels.value(action); }

private:
    QMenu m_menu;
    QHash<QAction *, VCommunicationChannel> m_channels;
};

// The channels as a sorted list of distinct values.
QList<VCommunicationChannel> vComponentLauncherUniqueSorted(
    const QList<VCommunicationChannel> &channels)
{
    const QSet<VCommunicationChannel> unique(channels.cbegin(), channels.cend());
    QList<VCommunicationChannel> list(unique.cbegin(), unique.cend());
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

VComponentLauncher::VComponentLauncher(QObject *parent)
    : QObject(parent)
{ }

VComponentLauncher::~VComponentLauncher()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
}

VComponentLauncher *VComponentLauncher::instance()
{
    if (s_vComponentLauncherInstance.isNull()) {
        s_vComponentLauncherInstance = new VComponentLauncher(QCoreApplication::instance());
        installMailHandler();
    }
    return s_vComponentLauncherInstance.data();
}

void VComponentLauncher::installMailHandler()
{
    QDesktopServices::setUrlHandler(
        QStringLiteral("mailto"), s_vComponentLauncherInstance.data(), "slotMail");
}

void VComponentLauncher::removeMailHandler()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
}

// The contact's e-mail channels in the store's order, each address once (the first wins).
QList<VCommunicationChannel> VComponentLauncher::mailChannels(const VContact &contact)
{
    QList<VCommunicationChannel> mails;
    QStringList seen;
    const QList<VCommunicationChannel> all = contact.communicationChannelList(Vo::Email);
    for (const VCommunicationChannel &mail : all) {
        if (seen.contains(mail.id(), Qt::CaseSensitive))
            continue;
        seen << mail.id();
        mails << mail;
    }
    return mails;
}

// --- Forwarding raisers ----------------------------------------------------------------------

void VComponentLauncher::emitOpenChat(const VCommunicationChannel &channel)
{
    emit instance()->openChat(channel);
}

void VComponentLauncher::emitOpenMultiMessageChat(const VContactList &contacts)
{
    emit instance()->openMultiMessageChat(contacts);
}

void VComponentLauncher::emitOpenWebfolder(const VContact &contact)
{
    emit instance()->openWebfolder(contact);
}

void VComponentLauncher::emitOpenSms(const VCommunicationChannel &channel)
{
    emit instance()->openSms(channel);
}

void VComponentLauncher::emitOpenSms()
{
    emit instance()->openSms();
}

void VComponentLauncher::emitOpenSmsWithCustomNumber(const VContact &contact)
{
    emit instance()->openSmsWithCustomNumber(contact);
}

void VComponentLauncher::emitOpenPhone(const VCommunicationChannel &channel)
{
    emit instance()->openPhone(channel);
}

void VComponentLauncher::emitOpenPhoneWithCustomNumber(const VContact &contact)
{
    emit instance()->openPhoneWithCustomNumber(contact);
}

void VComponentLauncher::emitOpenFt(const VCommunicationChannel &channel)
{
    emit instance()->openFt(channel);
}

void VComponentLauncher::emitOpenDiscussion(quint64 id)
{
    emit instance()->openDiscussion(id);
}

void VComponentLauncher::emitOpenRss()
{
    emit instance()->openRss();
}

void VComponentLauncher::emitOpenPayment(VComponentLauncher::PaymentDestination destination)
{
    emit instance()->openPayment(destination);
}

void VComponentLauncher::emitOpenConference()
{
    emit instance()->openConference();
}

void VComponentLauncher::emitOpenMediaCenter()
{
    emit instance()->openMediaCenter();
}

void VComponentLauncher::emitOpenInfoCenter(
    const VContact &contact, vorlyn::VComponentLauncher::InfoCenterWidget page)
{
    emit instance()->openInfoCenter(contact, page);
}

void VComponentLauncher::emitOpenEmail()
{
    emit instance()->openEmail();
}

void VComponentLauncher::emitOpenWebWidget()
{
    emit instance()->openWebWidget();
}

void VComponentLauncher::emitCreateWebWidget(const QString &text, bool flag,
    const QObject *receiver, const char *slot, bool second, bool third)
{
    emit instance()->createWebWidget(text, flag, receiver, slot, second, third);
}

void VComponentLauncher::emitOpenRequestAuthorizationDialog(const VContact &contact)
{
    emit instance()->openRequestAuthorizationDialog(contact);
}

void VComponentLauncher::emitOpenRequestAuthorizationDialog(
    const VCommunicationChannel &channel, const QString &text)
{
    emit instance()->openRequestAuthorizationDialog(channel, text);
}

void VComponentLauncher::emitOpenPostiveAuthorizationReplyDialog(
    const VCommunicationChannel &channel)
{
    emit instance()->openPostiveAuthorizationReplyDialog(channel);
}

void VComponentLauncher::emitOpenNegativeAuthorizationReplyDialog(
    const VCommunicationChannel &channel, const QString &text)
{
    emit instance()->openNegativeAuthorizationReplyDialog(channel, text);
}

void VComponentLauncher::emitOpenDeleteContactDialog(const VContact &contact)
{
    emit instance()->openDeleteContactDialog(contact);
}

void VComponentLauncher::emitOpenOwnProfileDialog(VComponentLauncher::OwnProfileWidget page)
{
    emit instance()->openOwnProfileDialog(page);
}

void VComponentLauncher::emitOpenExtendedProfilePage(vprotocol_extendedprofile::ProfileType type)
{
    emit instance()->openExtendedProfilePage(type);
}

void VComponentLauncher::emitOpenAdressManager(const VContact &contact)
{
    emit instance()->openAdressManager(contact);
}

void VComponentLauncher::emitOpenEditTagDialog(const VContact &contact)
{
    emit instance()->openEditTagDialog(contact);
}

void VComponentLauncher::emitOpenSettingsDialog(int page)
{
    emit instance()->openSettingsDialog(page);
}

void VComponentLauncher::emitOpenInvitefriendsDialog()
{
    emit instance()->openInviteFriendsDialog();
}

void VComponentLauncher::emitOpenImportDialog()
{
    emit instance()->openImportDialog();
}

void VComponentLauncher::emitOpenSlideshow(const QList<VContact> &contacts)
{
    emit instance()->openSlideshow(contacts);
}

void VComponentLauncher::emitOpenSlideshow(const VContact &contact)
{
    emit instance()->openSlideshow(QList<VContact> { contact });
}

void VComponentLauncher::emitOpenSlideshowWithScreenshot(const QList<VContact> &contacts)
{
    emit instance()->openSlideshowWithScreenshot(contacts);
}

void VComponentLauncher::emitOpenSlideshowWithScreenshot(const VContact &contact)
{
    emit instance()->openSlideshowWithScreenshot(QList<VContact> { contact });
}

void VComponentLauncher::emitOpenGallerySender(const VContact &contact)
{
    emit instance()->openGallerySender(contact);
}

void VComponentLauncher::emitOpenGallerySenderWithScreenshot(const VContact &contact)
{
    emit instance()->openGallerySenderWithScreenshot(contact);
}

void VComponentLauncher::emitOpenCreateNewGalleryWizard()
{
    emit instance()->openCreateNewGalleryWizard();
}

void VComponentLauncher::emitOpenProfilePage(const VContact &contact)
{
    emit instance()->openProfilePage(contact);
}

void VComponentLauncher::emitOpenVideoChat(const VContact &contact, bool flag)
{
    emit instance()->openVideoChat(contact, flag);
}

void VComponentLauncher::emitOpenSearchContactDialog(bool directSearch, bool targetSearch,
    const QString &text, vprotocol_extendedprofile::ProfileType type)
{
    emit instance()->openSearchContactDialog(directSearch, targetSearch, text, type);
}

void VComponentLauncher::emitOpenTwirlChatSearch()
{
    emit instance()->openSearchContactDialog(
        true, false, QString(), vprotocol_extendedprofile::ChatCommunityProfile);
}

void VComponentLauncher::emitOpenAddImcommAccountDialog(
    QWidget *parent, Vo::CommunicationChannelType type, QObject *receiver, const char *slot)
{
    emit instance()->openAddImcommAccountDialog(parent, type, receiver, slot);
}

void VComponentLauncher::emitOpenImcommWarning(Im::ErrorCode code, const QString &text)
{
    emit instance()->openImcommWarning(code, text);
}

void VComponentLauncher::emitCloseMainApplication()
{
    emit instance()->closeMainApplication();
}

void VComponentLauncher::emitStartDesktopSharingSession(const VContactList &contacts)
{
    emit instance()->startDesktopSharingSession(contacts);
}

// --- Deciding raisers ------------------------------------------------------------------------

void VComponentLauncher::emitOpenChat(const VContact &contact)
{
    VComponentLauncher *launcher = instance();
    const VCommunicationChannel channel
        = contact.defaultCommunicationChannel(VCommunicationChannel::rovedavovTypes());
    if (channel.isValid()) {
        if (channel.status() != Vo::ChannelWaitingForAuthorization)
            emit launcher->openChat(channel);
        return;
    }

    // No messenger: offer a chat invitation by mail, or adding an address.
    QList<VCommunicationChannel> mails = contact.communicationChannelList(Vo::Email);
    std::sort(mails.begin(), mails.end());
    VComponentLauncherChoice choice;
    for (const VCommunicationChannel &mail : std::as_const(mails))
        choice.addChannel(mail, QIcon());
    if (!mails.isEmpty())
        choice.addSeparator();
    QAction *addEmail
        = choice.addEntry(vComponentLauncherStyleIcon(VComponentLauncherAddIcon), tr("Add email"));
    QAction *chosen = choice.exec();
    if (!chosen)
        return;
    if (chosen == addEmail)
        emit launcher->openAdressManager(contact);
    else if (choice.isChannel(chosen))
        emit launcher->openEmail(choice.channel(chosen), SendChatInvitation);
}

void VComponentLauncher::emitOpenMultiChat(const QSet<VContact> &contacts)
{
    QList<Vo::CommunicationChannelType> types = VCommunicationChannel::rovedavovTypes();
    types << Vo::VorlynExtendedProfile;
    QList<VCommunicationChannel> channels;
    for (const VContact &contact : contacts) {
        const VCommunicationChannel channel = contact.defaultCommunicationChannel(types);
        if (channel.isValid())
            channels << channel;
    }
    if (channels.size() == 1)
        emit instance()->openChat(channels.first());
    else if (channels.size() > 1)
        emit instance()->openChat(channels);
}

void VComponentLauncher::emitOpenFt(const VContact &contact)
{
    VComponentLauncher *launcher = instance();
    QList<VCommunicationChannel> candidates
        = contact.communicationChannelList(VCommunicationChannel::rovedavovTypes(), QString());
    if (candidates.isEmpty())
        candidates = mailChannels(contact);
    if (candidates.isEmpty())
        return;
    if (candidates.size() == 1) {
        VDEBUG("core") << "Open file transfer for" << candidates.first();
        emit launcher->openFt(candidates.first());
        return;
    }
    VComponentLauncherChoice choice;
    for (const VCommunicationChannel &candidate : std::as_const(candidates)) {
        choice.addChannel(candidate,
            candidate.type() == Vo::Email
                ? vComponentLauncherStyleIcon(VComponentLauncherMailIcon)
                : QIcon(Im::rovedavovIcon(Im::RovedavovProtocol(candidate.type()), true)));
    }
    QAction *chosen = choice.exec();
    if (chosen && choice.isChannel(chosen))
        emit launcher->openFt(choice.channel(chosen));
}

void VComponentLauncher::emitOpenEmail(
    const VCommunicationChannel &channel, VComponentLauncher::EmailHandler handler)
{
    VComponentLauncher *launcher = instance();
    const VContact contact = channel.contact();
    const QString name = contact.isValid() ? contact.nickname() : QString();
    if (handler == SendSystemEmail) {
        emitOpenSystemEmail(channel.id(), name, QString(), QString());
        return;
    }
    if (launcher->receivers(
            "2openEmail(const VCommunicationChannel &, VComponentLauncher::EmailHandler )")
        > 0) {
        emit launcher->openEmail(channel, handler);
        return;
    }
    if (handler != SendEmail)
        return;
    // No mail plug-in: the desktop's mail program gets the address, and the contact's name
    // when it is known, escaped so that neither can add parameters to the link.
    emitOpenSystemEmail(channel.id(), name, QString(), QString());
}

void VComponentLauncher::emitOpenEmail(
    const VContact &contact, VComponentLauncher::EmailHandler handler)
{
    const QList<VCommunicationChannel> mails = mailChannels(contact);
    if (mails.isEmpty()) {
        VDEBUG("core") << "no email channels";
        return;
    }
    if (mails.size() == 1) {
        emitOpenEmail(mails.first(), handler);
        return;
    }
    VComponentLauncherChoice choice;
    for (const VCommunicationChannel &mail : mails)
        choice.addChannel(mail, vComponentLauncherStyleIcon(VComponentLauncherMailIcon));
    QAction *chosen = choice.exec();
    if (chosen && choice.isChannel(chosen))
        emitOpenEmail(choice.channel(chosen), handler);
}

void VComponentLauncher::emitOpenPhone(const VContact &contact, bool withoutVideoChat)
{
    VComponentLauncher *launcher = instance();
    const QList<VCommunicationChannel> phones = vComponentLauncherUniqueSorted(
        contact.communicationChannelList({ Vo::MobilePhone, Vo::LandlinePhone }, QString()));
    const VCommunicationChannel service = contact.defaultCommunicationChannel(Vo::VorlynRovedavov);

    VComponentLauncherChoice choice;
    QAction *videoChat = nullptr;
    QAction *freeCall = nullptr;
    if (service.isValid() && service.status() != Vo::ChannelOffline
        && service.status() != Vo::ChannelWaitingForAuthorization
        && service.status() != Vo::ChannelStatusUnknown) {
        if (!withoutVideoChat) {
            videoChat
                = choice.addEntry(vComponentLauncherStyleIcon(VComponentLauncherVideoChatIcon),
                    tr("Video chat", "in phone/voip/videochat-contextmenu"));
        }
        freeCall = choice.addEntry(vComponentLauncherFreeCallIcon(), tr("freecall"));
        choice.addSeparator();
    }
    for (const VCommunicationChannel &phone : phones)
        choice.addChannel(phone, vComponentLauncherStyleIcon(VComponentLauncherPhoneIcon));
    if (!phones.isEmpty())
        choice.addSeparator();
    QAction *addNumber
        = choice.addEntry(vComponentLauncherStyleIcon(VComponentLauncherAddIcon), tr("Add number"));

    QAction *chosen = choice.exec();
    if (!chosen)
        return;
    if (chosen == addNumber)
        emit launcher->openPhoneWithCustomNumber(contact);
    else if (videoChat && chosen == videoChat)
        emit launcher->openVideoChat(contact, false);
    else if (freeCall && chosen == freeCall)
        emit launcher->openPhone(service);
    else if (choice.isChannel(chosen))
        emit launcher->openPhone(choice.channel(chosen));
}

void VComponentLauncher::emitOpenSms(const VContact &contact)
{
    VComponentLauncher *launcher = instance();
    const QList<VCommunicationChannel> mobiles = vComponentLauncherUniqueSorted(
        contact.communicationChannelList({ Vo::MobilePhone }, QString()));
    VComponentLauncherChoice choice;
    for (const VCommunicationChannel &mobile : mobiles)
        choice.addChannel(mobile, vComponentLauncherStyleIcon(VComponentLauncherMobilePhoneIcon));
    if (!mobiles.isEmpty())
        choice.addSeparator();
    QAction *addNumber
        = choice.addEntry(vComponentLauncherStyleIcon(VComponentLauncherAddIcon), tr("Add number"));
    QAction *chosen = choice.exec();
    if (!chosen)
        return;
    if (chosen == addNumber)
        emit launcher->openSmsWithCustomNumber(contact);
    else if (choice.isChannel(chosen))
        emit launcher->openSms(choice.channel(chosen));
}

void VComponentLauncher::emitOpenDefault(const VCommunicationChannel &channel)
{
    switch (channel.type()) {
    case Vo::MaxRovedavovCommunicationChannelType:
    case Vo::Twitter:
    case Vo::Facebook:
    case Vo::VorlynWebRovedavov:
    case Vo::VorlynExtendedProfile:
    case Vo::CommunicationChannelUnknown:
        return;
    case Vo::LandlinePhone:
    case Vo::MobilePhone:
        emit instance()->openPhone(channel);
        return;
    case Vo::Email:
        emitOpenEmail(channel, SendEmail);
        return;
    default:
        if (VCommunicationChannel::rovedavovTypes().contains(channel.type()))
            emit instance()->openChat(channel);
        return;
    }
}

void VComponentLauncher::emitOpenDefault(const VContact &contact)
{
    const int action = VSettings(QStringLiteral("contactlist"), vorlyn::UserScope)
                           .value(QStringLiteral("doubleClickOnContact"), 1)
                           .toInt();
    const VCommunicationChannel channel
        = contact.defaultCommunicationChannel(VCommunicationChannel::rovedavovTypes());
    switch (action) {
    case 1: // chat
        if (channel.isValid())
            emitOpenChat(contact);
        else
            VComponentCommunication::emitRippleOpenActionMenu(contact);
        return;
    case 3: // call
        emitOpenPhone(contact, false);
        return;
    case 4: // video chat, when the contact has a camera
        if (channel.tempFlags().testFlag(Vo::WebcamTempFlag))
            emit instance()->openVideoChat(contact, false);
        else
            VComponentCommunication::emitRippleOpenActionMenu(contact);
        return;
    case 5: // SMS
        emitOpenSms(contact);
        return;
    default:
        VComponentCommunication::emitRippleOpenActionMenu(contact);
        return;
    }
}

void VComponentLauncher::emitOpenSystemEmail(
    const QString &address, const QString &name, const QString &subject, const QString &body)
{
    instance();
    // Our own "mailto" handler would take the mail program's fallback back in.
    removeMailHandler();
    VOperatingSystem::sendEmailViaMailClient(address, name, subject, body);
    installMailHandler();
}

void VComponentLauncher::slotMail(const QUrl &url)
{
    VCommunicationChannel channel;
    channel.setType(Vo::Email);
    channel.setId(url.path());
    emitOpenEmail(channel, SendEmail);
}

} // namespace vorlyn

// The signals carry QWidget pointers: the meta-object code needs the complete type, which only
// this file includes.
#include "moc_vcomponentlauncher.cpp"
