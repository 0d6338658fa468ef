#include "vcontactactionlist.h"

#include "vaddcontactdialog.h"
#include "vapplicationpluginloader.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcommunicationchannel.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vcontactactionlist_p.h"
#include "vcontactlist.h"
#include "vdebug.h"
#include "vinputdialog.h"
#include "vprotocoldef.h"
#include "vsharedtext.h"
#include "vstyle.h"
#include "vtag.h"
#include "vtaglist.h"
#include "vtooltip.h"
#include "vvoipcommunicationinterface.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>

using vorlyn::VBaseUserModel;
using vorlyn::VCommMain;
using vorlyn::VCommunicationChannel;
using vorlyn::VComponentCommunication;
using vorlyn::VComponentLauncher;
using vorlyn::VContact;
using vorlyn::VContactList;
using vorlyn::Vo;
using vorlyn::VProtocolDef;
using vorlyn::VSharedText;
using vorlyn::VStyle;
using vorlyn::VToolTip;
using vorlyn::VVoipCommunicationInterface;

namespace {

const char VContactActionList_kindProperty[] = "vcal_toa_pn";
// Marks the sub-menus the list made, so that the next fill can delete them.
const char VContactActionList_subMenuProperty[] = "vcal_submenu";

vorlyn::contactactions::PluginQuery &VContactActionList_pluginQuery()
{
    static vorlyn::contactactions::PluginQuery query;
    return query;
}

vorlyn::contactactions::ParticipantChooser &VContactActionList_participantChooser()
{
    static vorlyn::contactactions::ParticipantChooser chooser;
    return chooser;
}

QIcon VContactActionList_standardIcon(uint value)
{
    return VStyle::standardIcon(VStyle::VStyleStandardPixmap(value));
}

bool VContactActionList_isOnline()
{
    VCommMain *comm = VCommMain::instancePtr();
    return comm && comm->isOnline();
}

bool VContactActionList_isPluginLoaded(quint16 applicationId)
{
    const vorlyn::contactactions::PluginQuery &query = VContactActionList_pluginQuery();
    if (query)
        return query(applicationId);
    return vorlyn::VApplicationPluginLoader::instance()->isPluginLoaded(applicationId);
}

bool VContactActionList_isCallFree()
{
    VVoipCommunicationInterface *call = VVoipCommunicationInterface::instance();
    return !call || (!call->isCallActive() && !call->hasActiveCall());
}

// The channels of those types, each once, in channel order (type, then id).
QList<VCommunicationChannel> VContactActionList_uniqueChannels(
    const VContact &contact, const QList<Vo::CommunicationChannelType> &types)
{
    const QList<VCommunicationChannel> all = contact.communicationChannelList(types, QString());
    QList<VCommunicationChannel> unique;
    for (const VCommunicationChannel &channel : all) {
        if (!unique.contains(channel))
            unique << channel;
    }
    std::sort(unique.begin(), unique.end());
    return unique;
}

QList<Vo::CommunicationChannelType> VContactActionList_chatTypes()
{
    QList<Vo::CommunicationChannelType> types = VCommunicationChannel::rovedavovTypes();
    types << Vo::VorlynWebRovedavov;
    return types;
}

struct VContactActionList_Kind
{
    QString (*text)();
    uint icon; // a program standard icon, 0 for none
    int standardToolTip; // a VToolTip::VToolTipStandardType, -1 for none
    const char *composedToolTip; // the tooltip text's source, or null
    const char *toolTipPicture; // the picture beside the composed tooltip
};

// The stand-alone kinds 0 to 35; text null for the kinds that exist only as sub-actions.
const VContactActionList_Kind VContactActionList_kinds[] = {
    { &VSharedText::chat, 0xF0000077, VToolTip::stChat, nullptr, nullptr },
    { &VSharedText::chat, 0xF0000077, VToolTip::stChat, nullptr, nullptr },
    { &VSharedText::contactDetails, 0xF0000078, -1,
        QT_TRANSLATE_NOOP("VContactActionList", "Adressbook"), ":/adressbook-32x32.png" },
    { &VSharedText::sendTextMessage, 0xF0000079, -1, QT_TRANSLATE_NOOP("VContactActionList", "Sms"),
        ":/sms-32x32.png" },
    { &VSharedText::sendTextMessage, 0xF0000079, -1, QT_TRANSLATE_NOOP("VContactActionList", "Sms"),
        ":/sms-32x32.png" },
    { nullptr, 0, -1, nullptr, nullptr },
    { nullptr, 0, -1, nullptr, nullptr },
    { &VSharedText::webfolder, 0xF000007A, VToolTip::stWebfolder, nullptr, nullptr },
    { &VSharedText::call, 0xF0000088, -1, QT_TRANSLATE_NOOP("VContactActionList", "Call via VoIP"),
        ":/voip-32x32.png" },
    { &VSharedText::call, 0xF0000088, -1, QT_TRANSLATE_NOOP("VContactActionList", "Call via VoIP"),
        ":/voip-32x32.png" },
    { nullptr, 0, -1, nullptr, nullptr },
    { nullptr, 0, -1, nullptr, nullptr },
    { nullptr, 0, -1, nullptr, nullptr },
    { &VSharedText::videoChat, 0xF0000080, -1,
        QT_TRANSLATE_NOOP("VContactActionList", "Video chat"), ":/vchat-32x32.png" },
    { &VSharedText::hdvideoCall, 0xF0000081, -1,
        QT_TRANSLATE_NOOP("VContactActionList", "HD Video call"), ":/hd-icon-20x20.png" },
    { &VSharedText::sendFile, 0xF0000075, -1,
        QT_TRANSLATE_NOOP("VContactActionList", "File Transfer"), ":/filetransfer-32x32.png" },
    { &VSharedText::sendFile, 0xF0000075, -1,
        QT_TRANSLATE_NOOP("VContactActionList", "File Transfer"), ":/filetransfer-32x32.png" },
    { &VSharedText::history, 0xF000007B, -1, QT_TRANSLATE_NOOP("VContactActionList", "Infocenter"),
        ":/infocenter-32x32.png" },
    { &VSharedText::sendEmail, 0xF000007F, -1, QT_TRANSLATE_NOOP("VContactActionList", "EMail"),
        ":/mail-32x32.png" },
    { &VSharedText::sendEmail, 0xF000007F, -1, QT_TRANSLATE_NOOP("VContactActionList", "EMail"),
        ":/mail-32x32.png" },
    { nullptr, 0, -1, nullptr, nullptr },
    { &VSharedText::shareDesktop, 0xF000007E, VToolTip::stDesktopSharing, nullptr, nullptr },
    { &VSharedText::sendPictures, 0xF000007D, VToolTip::stSlideshow, nullptr, nullptr },
    { &VSharedText::sendScreenshot, 0xF000007C, VToolTip::stScreenshot, nullptr, nullptr },
    { &VSharedText::videoConference, 0xF0000080, -1, nullptr, nullptr },
    { &VSharedText::inviteToVideoConference, 0xF0000080, -1, nullptr, nullptr },
    { &VSharedText::multiChat, 0xF0000077, VToolTip::stMultiChat, nullptr, nullptr },
    { &VSharedText::multiSms, 0xF0000079, -1, nullptr, nullptr },
    { &VSharedText::multiMessage, 0xF0000082, -1, nullptr, nullptr },
    { &VSharedText::discussion, 0xF0000083, -1, nullptr, nullptr },
    { &VSharedText::hideContact, 0, -1, nullptr, nullptr },
    { &VSharedText::blockContact, 0, -1, nullptr, nullptr },
    { &VSharedText::unblockContact, 0, -1, nullptr, nullptr },
    { &VSharedText::deleteContact, 0, -1, nullptr, nullptr },
    { &VSharedText::requestAuthorization, 0, -1, nullptr, nullptr },
    { &VSharedText::groups, 0, -1, nullptr, nullptr },
};

void VContactActionList_warnUnknownAction(int type)
{
    VDEBUG("vcontactactionlist") << "unknown action" << type;
}

} // namespace

namespace vorlyn::contactactions {

void setPluginQuery(PluginQuery query)
{
    VContactActionList_pluginQuery() = std::move(query);
}

void setParticipantChooser(ParticipantChooser chooser)
{
    VContactActionList_participantChooser() = std::move(chooser);
}

} // namespace vorlyn::contactactions

VContactActionList::VContactActionList(QObject *parent)
    : QActionGroup(parent)
{
    setExclusive(false);
    connect(this, &QActionGroup::triggered, this, &VContactActionList::onActionTriggered);
}

VContactActionList::~VContactActionList()
{
    // Separators and the call menu's sub-actions have no parent: nobody else would delete them.
    const QList<QAction *> all = actions();
    for (QAction *action : all) {
        if (!action->parent())
            delete action;
    }
}

VContactActionList::EType VContactActionList::typeOfAction(QAction *action)
{
    if (!action || action->isSeparator())
        return etUnknown;
    const QVariant kind = action->property(VContactActionList_kindProperty);
    bool ok = false;
    const int value = kind.toInt(&ok);
    if (!kind.isValid() || !ok || value < etChat || value > etTag)
        return etUnknown;
    return EType(value);
}

QAction *VContactActionList::createAction(EType type)
{
    if (type < etChat || type > etGroups)
        return nullptr;
    const VContactActionList_Kind &kind = VContactActionList_kinds[type];
    if (!kind.text)
        return nullptr;
    QAction *action = kind.icon
        ? new QAction(VContactActionList_standardIcon(kind.icon), kind.text(), nullptr)
        : new QAction(kind.text(), nullptr);
    if (kind.standardToolTip >= 0) {
        action->setToolTip(
            VToolTip::standard(VToolTip::VToolTipStandardType(kind.standardToolTip)));
    } else if (kind.composedToolTip) {
        // The kind's own icon, 32 pixels, travels in the mark-up as a tooltip picture.
        action->setToolTip(VToolTip::compose(QCoreApplication::translate("VContactActionList",
                                                 kind.composedToolTip, "tooltip for action"),
            VContactActionList_standardIcon(kind.icon).pixmap(32, 32, QIcon::Normal, QIcon::Off)));
    }
    return action;
}

QAction *VContactActionList::addAction(const EType &type)
{
    if (QAction *existing = actionByType(type)) {
        QActionGroup::removeAction(existing);
        delete existing;
    }
    QAction *action = createAction(type);
    if (!action)
        return nullptr;
    action->setParent(this);
    action->setProperty(VContactActionList_kindProperty, int(type));
    QActionGroup::addAction(action);
    return action;
}

void VContactActionList::addSeparator()
{
    auto *separator = new QAction(nullptr);
    separator->setSeparator(true);
    QActionGroup::addAction(separator);
}

QAction *VContactActionList::actionByType(EType type) const
{
    const QList<QAction *> all = actions();
    for (QAction *action : all) {
        if (!action->isSeparator() && typeOfAction(action) == type)
            return action;
    }
    return nullptr;
}

void VContactActionList::removeAction(const EType &type)
{
    if (QAction *action = actionByType(type)) {
        QActionGroup::removeAction(action);
        delete action;
    }
}

void VContactActionList::clear()
{
    const QList<QAction *> all = actions();
    for (QAction *action : all) {
        QActionGroup::removeAction(action);
        delete action;
    }
}

void VContactActionList::loadStandard()
{
    clear();
    for (EType type : { etChat, etCall, etVideoChat, etHdVideoCall, etInviteToVideoConference })
        addAction(type);
    addSeparator();
    for (EType type : { etSendFile, etSendScreenshot, etSendPictures })
        addAction(type);
    addSeparator();
    addAction(etSms);
    addAction(etEmail);
    addSeparator();
    for (EType type : { etWebfolder, etContactDetails, etHistory })
        addAction(type);
    addSeparator();
    for (EType type : { etHide, etBlock, etUnblock, etDelete, etGroups })
        addAction(type);
    addSeparator();
    addAction(etRequestAuthorization);
}

void VContactActionList::loadMultiContact(bool withDiscussion)
{
    clear();
    for (EType type : { etVideoConference, etMultiChat, etMultiSms, etMultiMessage })
        addAction(type);
    if (withDiscussion)
        addAction(etDiscussion);
}

void VContactActionList::loadForAddressContact(bool numbersOnly, bool byDefaultChannel)
{
    clear();
    if (!byDefaultChannel) {
        addAction(numbersOnly ? etCallDefaultNumber : etCall);
        addAction(numbersOnly ? etSmsDefaultNumber : etSms);
        addSeparator();
    }
    if (numbersOnly)
        return;
    addAction(byDefaultChannel ? etSendFileDefaultChannel : etSendFile);
    addAction(etSendScreenshot);
    addAction(etSendPictures);
    addSeparator();
    addAction(byDefaultChannel ? etEmailDefaultAddress : etEmail);
    addSeparator();
    if (QAction *chat = addAction(byDefaultChannel ? etChatDefaultChannel : etChat))
        chat->setText(tr("Invite to chat"));
    if (byDefaultChannel)
        return;
    addSeparator();
    addAction(etContactDetails);
    addSeparator();
    for (EType type : { etHide, etBlock, etUnblock, etDelete, etGroups })
        addAction(type);
}

void VContactActionList::loadCallMenu(bool)
{
    clear();
    addAction(etVideoChat);
    addAction(etHdVideoCall);
    addAction(etInviteToVideoConference);
    const QList<QAction *> subActions = createSubActions(etCall);
    for (QAction *action : subActions)
        QActionGroup::addAction(action);
}

QAction *VContactActionList::createSubAction(EType type, const QIcon &icon, const QString &text)
{
    auto *action = new QAction(icon, text, nullptr);
    action->setProperty(VContactActionList_kindProperty, int(type));
    connect(action, &QAction::triggered, this, &VContactActionList::onSubActionTriggered);
    return action;
}

QList<QAction *> VContactActionList::createSubActions(EType type)
{
    QList<QAction *> result;
    if (!m_contact.isValid())
        return result;
    auto separator = [] {
        auto *action = new QAction(nullptr);
        action->setSeparator(true);
        return action;
    };

    switch (type) {
    case etSms: {
        const QList<VCommunicationChannel> mobiles
            = VContactActionList_uniqueChannels(m_contact, { Vo::MobilePhone });
        for (const VCommunicationChannel &mobile : mobiles)
            result << createSubAction(
                etSmsNumber, QIcon(QStringLiteral(":/handy-16x16.png")), mobile.id());
        if (!mobiles.isEmpty())
            result << separator();
        result << createSubAction(
            etSmsCustomNumber, VContactActionList_standardIcon(0xF0000001), tr("Custom Number"));
        break;
    }
    case etCall: {
        const VCommunicationChannel service
            = m_contact.defaultCommunicationChannel(Vo::VorlynRovedavov);
        if (service.isValid()) {
            bool offer = true;
            switch (service.status()) {
            case Vo::ChannelOffline:
                offer = m_contact.value(Vo::PhoneRedirectActiveRole).toBool()
                    && (m_contact.value(Vo::RedirectPermanentRole).toInt() != 0
                        || m_contact.value(Vo::RedirectOfflineRole).toInt() != 0);
                break;
            case Vo::ChannelWaitingForAuthorization:
            case Vo::ChannelStatusUnknown:
                offer = false;
                break;
            default:
                break;
            }
            if (offer) {
                result << createSubAction(
                    etFreeCall, QIcon(QStringLiteral(":/vorlyn_yellow-16x16.png")), tr("freecall"));
                result << separator();
            }
        }
        const QList<VCommunicationChannel> phones
            = VContactActionList_uniqueChannels(m_contact, { Vo::MobilePhone, Vo::LandlinePhone });
        for (const VCommunicationChannel &phone : phones)
            result << createSubAction(
                etCallNumber, QIcon(QStringLiteral(":/phone-16x16.png")), phone.id());
        if (!phones.isEmpty())
            result << separator();
        result << createSubAction(
            etCallCustomNumber, VContactActionList_standardIcon(0xF0000001), tr("Custom Number"));
        break;
    }
    case etEmail: {
        const QList<VCommunicationChannel> mails
            = VContactActionList_uniqueChannels(m_contact, { Vo::Email });
        if (mails.size() < 2)
            break;
        for (const VCommunicationChannel &mail : mails)
            result << createSubAction(
                etEmailAddress, VContactActionList_standardIcon(0xF000007F), mail.id());
        break;
    }
    case etGroups: {
        result << createSubAction(etNewTag, QIcon(), tr("&New Group..."));
        const vorlyn::VTagList tags = VBaseUserModel::tagListFromAllContacts();
        if (tags.isEmpty())
            break;
        result << separator();
        for (const vorlyn::VTag &tag : tags) {
            if (tag.isSystemTag())
                continue;
            QAction *action = createSubAction(etTag, QIcon(), tag.translatedText());
            action->setCheckable(true);
            action->setChecked(m_contact.hasTag(tag.text()));
            action->setData(tag.text());
            result << action;
        }
        break;
    }
    default:
        break;
    }
    return result;
}

bool VContactActionList::isPossibleNow(EType type, const VContact &contact)
{
    if (!contact.isValid()) {
        VDEBUG("vcontactactionlist") << "invalid contact";
        return false;
    }
    const bool messenger
        = !contact.communicationChannelList(VCommunicationChannel::rovedavovTypes(), QString())
               .isEmpty();
    const bool service = contact.defaultCommunicationChannel(Vo::VorlynRovedavov).isValid();
    const bool email = !contact.communicationChannelList(Vo::Email).isEmpty();
    const bool own = contact.isCurrentUser();
    const bool waiting = contact.status() == Vo::ChannelWaitingForAuthorization;
    auto online = [] { return VContactActionList_isOnline(); };
    auto plugin = [](VProtocolDef::Application id) {
        return VContactActionList_isPluginLoaded(quint16(id));
    };
    // The rules shared by most kinds that reach another user.
    auto reachable = [&] { return online() && !own && !waiting; };

    switch (type) {
    case etChat:
    case etChatDefaultChannel:
        return reachable() && plugin(VProtocolDef::APPL_CHAT) && (messenger || email);
    case etContactDetails:
        return !waiting && !own && contact.hasTag(QStringLiteral("all"));
    case etSms:
        return reachable() && plugin(VProtocolDef::APPL_SMS);
    case etSmsDefaultNumber:
        return reachable() && plugin(VProtocolDef::APPL_SMS)
            && contact.defaultCommunicationChannel(Vo::MobilePhone).isValid();
    case etWebfolder:
        return online() && !waiting && plugin(VProtocolDef::APPL_WEBFOLDER) && service;
    case etCall:
    case etFreeCall:
    case etCallNumber:
        return reachable() && plugin(VProtocolDef::APPL_VOIP) && VContactActionList_isCallFree();
    case etCallDefaultNumber:
        return reachable() && plugin(VProtocolDef::APPL_VOIP) && VContactActionList_isCallFree()
            && !contact.communicationChannelList({ Vo::LandlinePhone, Vo::MobilePhone }, QString())
                    .isEmpty();
    case etCallCustomNumber:
        return reachable();
    case etVideoChat:
    case etHdVideoCall:
        return reachable() && plugin(VProtocolDef::APPL_VOIP) && VContactActionList_isCallFree()
            && contact.isOnlineWithVorlyn();
    case etSendFile:
    case etSendFileDefaultChannel:
        return reachable() && plugin(VProtocolDef::APPL_FILES) && (messenger || email);
    case etHistory:
        return !waiting && messenger;
    case etEmail:
    case etEmailDefaultAddress:
        return reachable() && plugin(VProtocolDef::APPL_MAIL) && email;
    case etShareDesktop:
        return reachable() && plugin(VProtocolDef::APPL_DESKTOPSHARING) && (messenger || email);
    case etSendPictures:
        return !waiting && !own
            && (isSlideshowPossibleNow(contact, false) || isGalleriesPossibleNow(contact));
    case etSendScreenshot:
        return !waiting && !own
            && (isSlideshowPossibleNow(contact, true) || isGalleriesPossibleNow(contact));
    case etVideoConference:
        return online() && !waiting && service && plugin(VProtocolDef::APPL_VOIP)
            && VContactActionList_isCallFree() && (own || contact.isOnlineWithVorlyn());
    case etInviteToVideoConference: {
        if (!(online() && !waiting && service && plugin(VProtocolDef::APPL_VOIP)))
            return false;
        if (VVoipCommunicationInterface *call = VVoipCommunicationInterface::instance()) {
            if (!call->hasActiveCall())
                return false;
            if (call->isCallActive() && !call->isVideoCallRunning())
                return false;
        }
        return contact.isOnlineWithVorlyn();
    }
    case etMultiChat:
        return online() && !waiting && service
            && (plugin(VProtocolDef::APPL_CHAT) || plugin(VProtocolDef::APPL_VOIP));
    case etMultiSms:
        return online() && !waiting && plugin(VProtocolDef::APPL_SMS);
    case etMultiMessage:
        return !waiting && plugin(VProtocolDef::APPL_CHAT);
    case etDiscussion:
        return !waiting && plugin(VProtocolDef::APPL_DISCUSSION) && own;
    case etHide:
    case etDelete:
        return !own;
    case etBlock:
        return !waiting && !own && !contact.isAddressContact()
            && !contact.hasTag(QStringLiteral("block"));
    case etUnblock:
        return !waiting && !own && !contact.isAddressContact()
            && contact.hasTag(QStringLiteral("block"));
    case etRequestAuthorization:
        return online() && !own && !contact.isAddressContact()
            && (!contact.hasTag(QStringLiteral("all"))
                || contact.status() == Vo::ChannelWaitingForAuthorization
                || contact.status() == Vo::ChannelStatusUnknown);
    case etGroups:
        return !waiting && !own && contact.hasTag(QStringLiteral("all"));
    default:
        VContactActionList_warnUnknownAction(type);
        return false;
    }
}

bool VContactActionList::isGalleriesPossibleNow(const VContact &contact)
{
    if (!VContactActionList_isOnline()
        || !VContactActionList_isPluginLoaded(quint16(VProtocolDef::APPL_WEBFOLDER))
        || !contact.isValid())
        return false;
    const QList<VCommunicationChannel> mails = contact.communicationChannelList(Vo::Email);
    return std::any_of(mails.cbegin(), mails.cend(),
        [](const VCommunicationChannel &mail) { return mail.isValid(); });
}

bool VContactActionList::isSlideshowPossibleNow(const VContact &contact, bool forScreenshot)
{
    if (!VContactActionList_isOnline()
        || !VContactActionList_isPluginLoaded(quint16(VProtocolDef::APPL_SLIDESHOW))
        || !contact.isValid())
        return false;
    const QList<Vo::CommunicationChannelType> types = forScreenshot
        ? VCommunicationChannel::rovedavovTypes()
        : QList<Vo::CommunicationChannelType> { Vo::VorlynRovedavov };
    const QList<VCommunicationChannel> channels
        = contact.communicationChannelList(types, QString());
    for (const VCommunicationChannel &channel : channels) {
        if (!channel.isValid() || channel.status() == Vo::ChannelWaitingForAuthorization
            || channel.status() == Vo::ChannelStatusUnknown)
            continue;
        if (!forScreenshot) {
            const int system = int(channel.clientType());
            if (channel.status() == Vo::ChannelOffline || system < 1 || system > 16)
                continue;
        }
        return true;
    }
    return false;
}

bool VContactActionList::chooseParticipants(const VContact &contact, VContactList *chosen)
{
    chosen->clear();
    if (contact.isValid() && !contact.isCurrentUser())
        chosen->append(contact);
    const vorlyn::contactactions::ParticipantChooser &chooser
        = VContactActionList_participantChooser();
    if (chooser)
        return chooser(chosen);

    vorlyn::VAddContactDialog dialog;
    dialog.initContactList(*chosen);
    dialog.showOnlyVorlynContacts();
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *chosen = dialog.contactList();
    return true;
}

bool VContactActionList::execute(EType type, const VContact &contact)
{
    if (!isPossibleNow(type, contact))
        return false;

    switch (type) {
    case etChat:
        if (!contact.communicationChannelList(VContactActionList_chatTypes(), QString())
                 .isEmpty()) {
            VComponentLauncher::emitOpenChat(contact);
            return true;
        }
        if (!contact.communicationChannelList(Vo::Email).isEmpty()) {
            VComponentLauncher::emitOpenEmail(contact, VComponentLauncher::SendChatInvitation);
            return true;
        }
        return false;
    case etChatDefaultChannel: {
        const VCommunicationChannel channel
            = contact.defaultCommunicationChannel(VContactActionList_chatTypes());
        if (channel.isValid()) {
            VComponentLauncher::emitOpenChat(channel);
            return true;
        }
        const VCommunicationChannel mail = contact.defaultCommunicationChannel(Vo::Email);
        if (mail.isValid()) {
            VComponentLauncher::emitOpenEmail(mail, VComponentLauncher::SendChatInvitation);
            return true;
        }
        return execute(etChat, contact);
    }
    case etContactDetails:
        VComponentLauncher::emitOpenAdressManager(contact);
        return true;
    case etSms:
        VComponentLauncher::emitOpenSms(contact);
        return true;
    case etSmsDefaultNumber: {
        const VCommunicationChannel mobile = contact.defaultCommunicationChannel(Vo::MobilePhone);
        if (mobile.isValid())
            VComponentLauncher::emitOpenSms(mobile);
        else
            VComponentLauncher::emitOpenSms(contact);
        return true;
    }
    case etWebfolder:
        VComponentLauncher::emitOpenWebfolder(contact);
        return true;
    case etCall:
        VComponentLauncher::emitOpenPhone(contact, true);
        return true;
    case etCallDefaultNumber: {
        const QString number = contact.defaultPhoneNumber();
        if (!number.isEmpty()) {
            for (Vo::CommunicationChannelType phoneType : { Vo::LandlinePhone, Vo::MobilePhone }) {
                const VCommunicationChannel phone = contact.communicationChannel(phoneType, number);
                if (phone.isValid()) {
                    VComponentLauncher::emitOpenPhone(phone);
                    return true;
                }
            }
        }
        VComponentLauncher::emitOpenPhone(contact, true);
        return true;
    }
    case etVideoChat:
        VComponentLauncher::emitOpenVideoChat(contact, false);
        return true;
    case etHdVideoCall:
        VComponentLauncher::emitOpenVideoChat(contact, true);
        return true;
    case etSendFile:
        VComponentLauncher::emitOpenFt(contact);
        return true;
    case etSendFileDefaultChannel: {
        VCommunicationChannel channel
            = contact.defaultCommunicationChannel(VContactActionList_chatTypes());
        if (!channel.isValid())
            channel = contact.defaultCommunicationChannel(Vo::Email);
        if (channel.isValid())
            VComponentLauncher::emitOpenFt(channel);
        else
            VComponentLauncher::emitOpenFt(contact);
        return true;
    }
    case etHistory:
        VComponentLauncher::emitOpenInfoCenter(contact, VComponentLauncher::ChatHistory);
        return true;
    case etEmail:
        VComponentLauncher::emitOpenEmail(contact, VComponentLauncher::SendEmail);
        return true;
    case etEmailDefaultAddress: {
        const VCommunicationChannel mail = contact.defaultCommunicationChannel(Vo::Email);
        if (mail.isValid())
            VComponentLauncher::emitOpenEmail(mail, VComponentLauncher::SendEmail);
        else
            VComponentLauncher::emitOpenEmail(contact, VComponentLauncher::SendEmail);
        return true;
    }
    case etShareDesktop:
        VComponentLauncher::emitStartDesktopSharingSession(VContactList(contact));
        return true;
    case etSendPictures:
        if (isSlideshowPossibleNow(contact, false)) {
            VComponentLauncher::emitOpenSlideshow(contact);
            return true;
        }
        if (isGalleriesPossibleNow(contact) && contact.hasTag(QStringLiteral("all"))) {
            VComponentLauncher::emitOpenGallerySender(contact);
            return true;
        }
        return false;
    case etSendScreenshot:
        if (isSlideshowPossibleNow(contact, true)) {
            VComponentLauncher::emitOpenSlideshowWithScreenshot(contact);
            return true;
        }
        if (isGalleriesPossibleNow(contact) && contact.hasTag(QStringLiteral("all"))) {
            VComponentLauncher::emitOpenGallerySenderWithScreenshot(contact);
            return true;
        }
        return false;
    case etVideoConference: {
        VContactList chosen;
        if (chooseParticipants(contact, &chosen)) {
            chosen.append(VContact::currentUser());
            if (chosen.size() > 1)
                VComponentCommunication::emitNewConference(chosen, 3, {});
        }
        return true;
    }
    case etInviteToVideoConference: {
        VVoipCommunicationInterface *call = VVoipCommunicationInterface::instance();
        if (call && call->currentCallType() != VVoipCommunicationInterface::ctConference)
            VComponentCommunication::emitNewConference(
                QList<VContact> { VContact::currentUser(), contact }, 3, {});
        else
            VComponentCommunication::emitInviteToCurrentConference(contact);
        return true;
    }
    case etMultiChat: {
        VContactList chosen;
        if (chooseParticipants(contact, &chosen))
            VComponentLauncher::emitOpenMultiChat(QSet<VContact>(chosen.cbegin(), chosen.cend()));
        return true;
    }
    case etMultiSms:
        VComponentLauncher::emitOpenSms();
        return true;
    case etMultiMessage: {
        VContactList list;
        if (!contact.isCurrentUser())
            list.append(contact);
        VComponentLauncher::emitOpenMultiMessageChat(list);
        return true;
    }
    case etDiscussion:
        VComponentLauncher::emitOpenDiscussion(0);
        return true;
    case etHide:
        VBaseUserModel::showInContactList(VContactList(contact), false, VBaseUserModel::NoSenderId);
        return true;
    case etBlock:
        VBaseUserModel::setBlock(VContactList(contact), true, VBaseUserModel::NoSenderId);
        return true;
    case etUnblock:
        VBaseUserModel::setBlock(VContactList(contact), false, VBaseUserModel::NoSenderId);
        return true;
    case etDelete:
        VComponentLauncher::emitOpenDeleteContactDialog(contact);
        return true;
    case etRequestAuthorization:
        VComponentLauncher::emitOpenRequestAuthorizationDialog(contact);
        return true;
    default:
        VContactActionList_warnUnknownAction(type);
        return false;
    }
}

void VContactActionList::onActionTriggered(QAction *action)
{
    if (action && m_contact.isValid())
        execute(typeOfAction(action), m_contact);
}

void VContactActionList::onSubActionTriggered(bool checked)
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action || !m_contact.isValid())
        return;
    // Numbers and addresses are looked up again: the store may have changed while the menu was
    // open, and then the entry does nothing.
    switch (typeOfAction(action)) {
    case etSmsCustomNumber:
        VComponentLauncher::emitOpenSmsWithCustomNumber(m_contact);
        break;
    case etSmsNumber: {
        const VCommunicationChannel mobile
            = m_contact.communicationChannel(Vo::MobilePhone, action->text());
        if (mobile.isValid())
            VComponentLauncher::emitOpenSms(mobile);
        break;
    }
    case etCallCustomNumber:
        VComponentLauncher::emitOpenPhoneWithCustomNumber(m_contact);
        break;
    case etFreeCall:
        VComponentLauncher::emitOpenPhone(
            m_contact.defaultCommunicationChannel(Vo::VorlynRovedavov));
        break;
    case etCallNumber: {
        VCommunicationChannel phone
            = m_contact.communicationChannel(Vo::MobilePhone, action->text());
        if (!phone.isValid())
            phone = m_contact.communicationChannel(Vo::LandlinePhone, action->text());
        if (phone.isValid())
            VComponentLauncher::emitOpenPhone(phone);
        break;
    }
    case etEmailAddress: {
        const VCommunicationChannel mail
            = m_contact.communicationChannel(Vo::Email, action->text());
        if (mail.isValid())
            VComponentLauncher::emitOpenEmail(mail, VComponentLauncher::SendEmail);
        break;
    }
    case etNewTag: {
        bool ok = false;
        const QString tag = vorlyn::VInputDialog::getText(
            m_menu, tr("Create a New Tag"), tr("Tag:"), QLineEdit::Normal, QString(), &ok);
        if (ok && !tag.isEmpty())
            m_contact.addTag(tag, {});
        break;
    }
    case etTag: {
        const QString tag = action->data().toString();
        if (checked && !m_contact.hasTag(tag))
            m_contact.addTag(tag, {});
        else if (!checked && m_contact.hasTag(tag))
            m_contact.removeTag(tag);
        break;
    }
    default:
        break;
    }
}

void VContactActionList::setMenu(QMenu *menu)
{
    if (menu == m_menu)
        return;
    if (m_menu)
        disconnect(m_menu, &QMenu::aboutToShow, this, &VContactActionList::onMenuAboutToShow);
    m_menu = menu;
    if (!menu)
        return;
    connect(menu, &QMenu::aboutToShow, this, &VContactActionList::onMenuAboutToShow,
        Qt::DirectConnection);
    onMenuAboutToShow();
}

void VContactActionList::onMenuAboutToShow()
{
    if (!m_menu)
        return;
    // The sub-menus of the last filling go with their sub-actions; the group's own actions in
    // them stay with the group.
    const QList<QMenu *> subMenus = m_menu->findChildren<QMenu *>(Qt::FindDirectChildrenOnly);
    for (QMenu *subMenu : subMenus) {
        if (subMenu->property(VContactActionList_subMenuProperty).toBool())
            delete subMenu;
    }
    m_menu->clear();

    QMenu *editMenu = nullptr;
    const QList<QAction *> all = actions();
    for (QAction *action : all) {
        if (action->isSeparator()) {
            m_menu->addAction(action);
            continue;
        }
        const EType type = typeOfAction(action);
        if (!isPossibleNow(type, m_contact))
            continue;
        if (type >= etHide && type <= etDelete) {
            if (!editMenu) {
                editMenu = m_menu->addMenu(VSharedText::editContact());
                editMenu->setProperty(VContactActionList_subMenuProperty, true);
            }
            editMenu->addAction(action);
            continue;
        }
        editMenu = nullptr;
        const QList<QAction *> subActions = createSubActions(type);
        if (subActions.isEmpty()) {
            m_menu->addAction(action);
            continue;
        }
        QMenu *subMenu = m_menu->addMenu(action->icon(), action->text());
        subMenu->setProperty(VContactActionList_subMenuProperty, true);
        for (QAction *subAction : subActions) {
            subMenu->addAction(subAction);
            subAction->setParent(subMenu);
        }
    }
}
