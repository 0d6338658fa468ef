// Chats with people who are not the user's contacts: profile chats, held under the extended
// profiles of the service's partner communities and joined by a session key, and the chats with
// the visitors of the user's web widgets.
#include "chatplugin.h"

#include "request.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchathtmlfilter.h"
#include "vchatprotocolmessage.h"
#include "vchattab.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vdesktop.h"
#include "vextendedprofileinformation.h"
#include "vfont.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vmessagebox.h"
#include "vtoolbar.h"
#include "vwidgetcontainer.h"

#include <QTimer>

namespace vorlyn {

namespace {

constexpr int ProfileChatEndBlinkingMs = 5000;
// The position of the picture in the answer with a profile's data.
constexpr int ProfileChatPicturePosition = 4;

bool profileChatIsShown(const VChatTab *tab)
{
    const VChat *window = tab ? tab->chat() : nullptr;
    return window && window->isActiveWindow() && window->isCurrentChatTab(tab);
}

// The channel id of an extended profile: the profile type and the profile id, in decimal.
QString profileChatChannelId(quint32 profileType, const QString &profileId)
{
    return QString::number(profileType) + QLatin1Char('#') + profileId;
}

// The widget registry keeps the texts of web sites (the widget's name, the visitor's name and
// address) HTML-escaped for display; the contact store holds them as plain text.
QString profileChatPlainText(QString text)
{
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

void profileChatSetReadOnly(VChatTab *tab, bool readOnly)
{
    if (VInputTextWidget *input = tab->inputWidget())
        input->setReadOnly(readOnly);
    if (VChat *window = tab->chat())
        window->updateChatTab(tab);
}

// Flashes the tab's window and marks its contact while the user does not see the tab; ends the
// blinking a while after a message reached a window the user is in.
void profileChatAlert(VChatTab *tab)
{
    VChat *window = tab->chat();
    if (!profileChatIsShown(tab)) {
        if (window)
            VDesktop::flashWindow(window, true);
        VContact contact = tab->contact();
        if (contact.newChatMessage().isNull())
            contact.setNewChatMessage(true);
    }
    if (window && window->isActiveWindow())
        QTimer::singleShot(ProfileChatEndBlinkingMs, window, &VChat::slotEndBlinking);
}

void profileChatShowError()
{
    VMessageBox::warning(nullptr, QString(), ChatPlugin::tr("Error"),
        ChatPlugin::tr("An Error occurred.<br>Please try it later again."), QMessageBox::Ok,
        QMessageBox::Ok);
}

} // namespace

bool ChatPlugin::WidgetSessionOrder::operator()(
    const VWidgetInfo &left, const VWidgetInfo &right) const
{
    return left.id() + QLatin1Char('_') + left.currentSession()
        < right.id() + QLatin1Char('_') + right.currentSession();
}

void ChatPlugin::connectProfileAndWidgetChats()
{
    connect(
        &VCommMain::instance(), &VCommMain::onLoginSuccess, this, &ChatPlugin::askExtendedProfiles);
    VWidgetContainer *widgets = VWidgetContainer::instance();
    connect(widgets, &VWidgetContainer::widgetChatMessage, this, &ChatPlugin::slotWidgetMessage);
    connect(widgets, &VWidgetContainer::widgetSessionClosed, this, &ChatPlugin::slotWidgetClosed);
}

VChatTab *ChatPlugin::profileChatTab(const QString &sessionKey) const
{
    return m_profileChatTabs.value(sessionKey).data();
}

bool ChatPlugin::widgetInfoOf(const VContact &contact, VWidgetInfo *info) const
{
    for (const auto &[record, visitor] : m_widgetInfos) {
        if (visitor == contact) {
            if (info)
                *info = record;
            return true;
        }
    }
    return false;
}

void ChatPlugin::inviteProfile(const VCommunicationChannel &channel)
{
    const QString id = channel.id();
    const qsizetype hash = id.indexOf(QLatin1Char('#'));
    bool typeRead = false;
    bool profileRead = false;
    const quint32 profileType = id.left(hash).toUInt(&typeRead);
    const qint64 profileId = id.mid(hash + 1).toLongLong(&profileRead);
    if (hash < 0 || !typeRead || !profileRead) {
        VDEBUG("Chat") << "A profile channel without profile type and id opens no chat";
        profileChatShowError();
        return;
    }
    VCommMain::instance().sendMessage(
        VChatProtocolMessage::createProfileChatInvitationRequest(profileType, profileId), nullptr,
        this, SLOT(profileChatInvitationSuccess(Request *)),
        SLOT(profileChatInvitationFailed(Request *)));
    if (profileType == VChatProtocolMessage::FlirtProfile)
        VExtendedProfileInformation::instance()->requestSingleProfile();
    else if (profileType == VChatProtocolMessage::ChatCommunityProfile)
        VExtendedProfileInformation::instance()->requestTwirlProfile();
}

void ChatPlugin::profileChatInvitationSuccess(Request *request)
{
    if (!request)
        return;
    const VProtocolMessage *sent = request->requestMessage();
    const VProtocolMessage *answer = request->responseMessage();
    const quint32 profileType = sent ? VChatProtocolMessage::argumentNumber(*sent, 0) : 0;
    const QString profileId = sent ? VChatProtocolMessage::argumentText(*sent, 1) : QString();
    const QString key = answer ? VChatProtocolMessage::argumentText(*answer, 0) : QString();
    const quint16 serverId = answer ? answer->command().applicationServerId() : 0xFFFF;
    VCommMain::instance().freeRequest(request);
    if (key.isEmpty()) {
        // No session to chat in: as good as refused.
        VDEBUG("Chat") << "A profile chat invitation was answered without a session";
        profileChatShowError();
        return;
    }

    const QString channelId = profileChatChannelId(profileType, profileId);
    VContact contact;
    for (auto it = m_lastChannel.cbegin(); it != m_lastChannel.cend(); ++it) {
        if (it.value().type() == Vo::VorlynExtendedProfile && it.value().id() == channelId) {
            contact = it.key();
            break;
        }
    }
    if (!contact.isValid())
        return;

    VChatTab *tab = openChatTab(contact, false);
    // The tab belongs to the session now: it is found by the session key only.
    m_chatTabs.remove(contact);
    m_profileChatTabs.insert(key, tab);
    if (profileType == VChatProtocolMessage::FlirtProfile)
        tab->setChatType(3);
    else if (profileType == VChatProtocolMessage::ChatCommunityProfile)
        tab->setChatType(2);
    // Nothing to write until the partner accepts.
    profileChatSetReadOnly(tab, true);
    if (VChat *window = tab->chat())
        VDesktop::setForeground(window);
    tab->setApplicationServerId(serverId);
    tab->setProfileChatInfo(key, int(profileType), profileId.toLongLong());
}

void ChatPlugin::profileChatInvitationFailed(Request *request)
{
    if (request)
        VCommMain::instance().freeRequest(request);
    profileChatShowError();
}

void ChatPlugin::profileChatInvitation(Request *request)
{
    if (!request)
        return;
    VDEBUG("Chat") << "Profile Chat Invitation";
    const VProtocolMessage *message = request->requestMessage();
    const VChatProtocolMessage::ProfileInvitation invitation = message
        ? VChatProtocolMessage::readProfileInvitation(*message)
        : VChatProtocolMessage::ProfileInvitation();
    answerPush(request);
    if (invitation.session.isEmpty() || invitation.profileId.isEmpty()) {
        VDEBUG("Chat") << "A profile chat invitation without session or profile is dropped";
        return;
    }

    VContact partner = VBaseUserModel::createContact(QString(), QString());
    partner.setValue(true, Vo::InternalDeleteAfterLogoutRole);
    m_profileChatPartners.insert(invitation.profileId, partner);
    VCommMain::instance().sendMessage(
        VChatProtocolMessage::createProfileDataRequest(invitation.profileId.toLongLong()), nullptr,
        this, SLOT(loadProfileDataSucceeded(Request *)));

    VCommunicationChannel channel;
    channel.setContact(partner);
    channel.setType(Vo::VorlynExtendedProfile);
    channel.setId(profileChatChannelId(invitation.profileType, invitation.profileId));
    channel.setAccountId(VBaseUserModel::currentUserVorlynId());
    m_lastChannel.insert(partner, channel);

    VChatTab *tab = openChatTab(partner, false);
    m_chatTabs.remove(partner);
    if (invitation.profileType == VChatProtocolMessage::ChatCommunityProfile) {
        VExtendedProfileInformation::instance()->requestTwirlProfile();
        tab->setChatType(2);
    } else if (invitation.profileType == VChatProtocolMessage::FlirtProfile) {
        VExtendedProfileInformation::instance()->requestSingleProfile();
        tab->setChatType(3);
    }
    tab->setProfileChatInfo(
        invitation.session, int(invitation.profileType), invitation.profileId.toLongLong());
    tab->setApplicationServerId(invitation.serverId);
    if (VChat *window = tab->chat())
        VDesktop::setForeground(window);
    m_profileChatTabs.insert(invitation.session, tab);

    VCommMain::instance().sendMessage(VChatProtocolMessage::createProfileChatJoinRequest(
        invitation.serverId, invitation.session));
}

void ChatPlugin::loadProfileDataSucceeded(Request *request)
{
    if (!request)
        return;
    if (const VProtocolMessage *answer = request->responseMessage()) {
        const VChatProtocolMessage::ProfileData data
            = VChatProtocolMessage::readProfileData(*answer);
        VContact partner = m_profileChatPartners.value(data.profileId);
        if (partner.isValid()) {
            if (!data.picture.isNull()) {
                partner.setPicture(
                    answer->args().at(ProfileChatPicturePosition).variant().toByteArray());
            }
            if (!data.nickname.isEmpty())
                partner.setNickname(data.nickname);
        }
    }
    VCommMain::instance().freeRequest(request);
}

VChatTab *ChatPlugin::profileChatTabOf(Request *request)
{
    const VProtocolMessage *message = request->requestMessage();
    const QString key = message ? VChatProtocolMessage::argumentText(*message, 0) : QString();
    answerPush(request);
    return key.isEmpty() ? nullptr : profileChatTab(key);
}

void ChatPlugin::profileChatAccepted(Request *request)
{
    if (!request)
        return;
    if (VChatTab *tab = profileChatTabOf(request))
        profileChatSetReadOnly(tab, false);
}

void ChatPlugin::profileChatRejected(Request *request)
{
    if (!request)
        return;
    if (VChatTab *tab = profileChatTabOf(request))
        tab->appendNotice(tr("Der User hat ihre Einladung abgewiesen."));
}

void ChatPlugin::profileChatMessage(Request *request)
{
    if (!request)
        return;
    const VProtocolMessage *message = request->requestMessage();
    const QString html = message ? VChatProtocolMessage::argumentText(*message, 1) : QString();
    if (VChatTab *tab = profileChatTabOf(request))
        showProfileChatMessage(tab, html);
}

void ChatPlugin::showProfileChatMessage(VChatTab *tab, const QString &html)
{
    // A stranger's links are shown as their text: only the program's own mark-up makes links.
    const QString text = vRemoveAnchors(VFont::fromPixelToPointSize(html));
    // Profile chats stay out of the history.
    tab->showReceivedMessage(text, QDateTime::currentDateTime(), false, false);
    profileChatAlert(tab);
}

void ChatPlugin::profileChatClosed(Request *request)
{
    if (!request)
        return;
    if (VChatTab *tab = profileChatTabOf(request)) {
        tab->appendNotice(tr("The other user has closed the chat."));
        profileChatSetReadOnly(tab, true);
    }
}

void ChatPlugin::profileChatOffline(Request *request)
{
    if (!request)
        return;
    if (VChatTab *tab = profileChatTabOf(request))
        tab->appendNotice(tr("The other user is offline."));
}

void ChatPlugin::askExtendedProfiles()
{
    VCommMain *comm = VCommMain::instancePtr();
    if (!comm || !comm->isOnline())
        return;
    for (auto it = m_profileChatTabs.cbegin(); it != m_profileChatTabs.cend(); ++it) {
        const VChatTab *tab = it.value().data();
        const VInputTextWidget *input = tab ? tab->inputWidget() : nullptr;
        // Only a session that is under way: not one still waiting, refused or closed.
        if (!input || input->isReadOnly())
            continue;
        comm->sendMessage(VChatProtocolMessage::createProfileChatResumeRequest(
            tab->applicationServerId(), it.key()));
    }
}

void ChatPlugin::slotWidgetMessage(VWidgetInfo *info, const QString &message)
{
    if (!info)
        return;
    const VWidgetInfo record(*info);
    VContact visitor;
    if (const auto found = m_widgetInfos.find(record); found != m_widgetInfos.end())
        visitor = found->second;
    if (!visitor.isValid()) {
        visitor
            = VBaseUserModel::createContact(profileChatPlainText(record.currentUser()), QString());
        visitor.setValue(true, Vo::InternalDeleteAfterLogoutRole);
        visitor.setPrivateHomepage(profileChatPlainText(record.currentEmail()));
        visitor.setPrivateCity(profileChatPlainText(record.name()));
        m_widgetInfos.insert_or_assign(record, visitor);
    }

    VCommunicationChannel channel;
    channel.setContact(visitor);
    channel.setType(Vo::VorlynWebRovedavov);
    channel.setId(record.id() + QLatin1Char('_') + record.currentSession());
    channel.setAccountId(VBaseUserModel::currentUserVorlynId());

    VChatTab *tab = chatTab(visitor);
    if (!tab) {
        m_lastChannel.insert(visitor, channel);
        tab = openChatTab(visitor, false);
        tab->setChatTypeByChannel(channel.type());
        alertTab(tab);
    } else if (!profileChatIsShown(tab) && tab->chat()) {
        VDesktop::flashWindow(tab->chat(), true);
    }

    // The registry hands the visitor's plain text over HTML-escaped already: it stays text,
    // and only the program's own links and emoticons are added to it.
    QString html = message;
    if (VInputTextWidget *input = tab->inputWidget(); input && input->textEdit())
        html = input->textEdit()->makeOfflineToVorlynMessage(html);
    // Widget chats stay out of the history.
    tab->showReceivedMessage(html, QDateTime::currentDateTime(), false, false);

    VChat *window = tab->chat();
    if (!profileChatIsShown(tab) && visitor.newChatMessage().isNull())
        visitor.setNewChatMessage(true);
    if (window && window->isActiveWindow())
        QTimer::singleShot(ProfileChatEndBlinkingMs, window, &VChat::slotEndBlinking);
}

void ChatPlugin::slotWidgetClosed(VWidgetInfo *info)
{
    if (!info)
        return;
    const auto found = m_widgetInfos.find(*info);
    if (found == m_widgetInfos.end())
        return;
    const VContact visitor = found->second;
    m_widgetInfos.erase(found);
    if (VChatTab *tab = chatTab(visitor)) {
        profileChatSetReadOnly(tab, true);
        tab->appendNotice(tr("Your chat partner has closed the session."));
    }
}

} // namespace vorlyn
