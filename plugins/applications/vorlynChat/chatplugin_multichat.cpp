// Multichats of the chat plug-in's root object: sessions of several users that one chat server
// holds, created from a chat tab or joined on an invitation, and the events the server pushes
// into the session's tab.
#include "chatplugin.h"

#include "multichatjoin.h"
#include "multichatopen.h"
#include "multichatstart.h"
#include "request.h"
#include "vaddcontactdialog.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchathtmlfilter.h"
#include "vchatprotocolmessage.h"
#include "vchatsettings.h"
#include "vchatsendhelpers.h"
#include "vchattab.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vdebug.h"
#include "vdesktop.h"
#include "vdir.h"
#include "vfont.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vlogger.h"
#include "vmessagebox.h"
#include "vtoolbar.h"

#include <QDateTime>
#include <QIcon>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUrl>

namespace vorlyn {

namespace {

// What a create request carries until its answer: the contacts to invite and the tab that
// becomes the session's.
struct MultichatCreation
{
    VContactList contacts;
    QPointer<VChatTab> tab;
};

// A peer's message as the tab shows it: pixel sizes in points, attachments as local files,
// the peer's links as plain text, then the program's own wrapping.
QString multichatPeerHtml(VChatTab *tab, const QString &html, const QList<QByteArray> &attachments)
{
    QString text = vRemoveAnchors(
        vPlaceChatAttachments(VFont::fromPixelToPointSize(html), attachments));
    if (VInputTextWidget *input = tab ? tab->inputWidget() : nullptr; input && input->textEdit())
        text = input->textEdit()->makeOfflineToVorlynMessage(text);
    return text;
}

bool multichatTabIsShown(const VChatTab *tab)
{
    const VChat *window = tab ? tab->chat() : nullptr;
    return window && window->isActiveWindow() && window->isCurrentChatTab(tab);
}

void multichatSetReadOnly(VChatTab *tab, bool readOnly)
{
    if (VInputTextWidget *input = tab->inputWidget())
        input->setReadOnly(readOnly);
}

bool multichatIsReadOnly(const VChatTab *tab)
{
    const VInputTextWidget *input = tab->inputWidget();
    return input && input->isReadOnly();
}

void multichatRefresh(VChatTab *tab)
{
    if (tab->chat())
        tab->chat()->updateChatTab(tab);
}

} // namespace

VChatTab *ChatPlugin::multichatTab(quint32 multiChatId) const
{
    return m_multichatTabs.value(QString::number(multiChatId)).data();
}

VContact ChatPlugin::createMultichatContact()
{
    const VContact contact = VBaseUserModel::createContact(QString(), QString());
    contact.setValue(true, Vo::InternalDeleteAfterLogoutRole);
    return contact;
}

void ChatPlugin::slotOpenMultiChat(const QList<VCommunicationChannel> &channels, bool startVoiceChat)
{
    VCommMain *comm = VCommMain::instancePtr();
    if (!comm || !comm->isOnline()) {
        VMessageBox::warning(nullptr, QString(), tr("Offline"),
            tr("To open a chat-window you need to go online."), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    if (channels.isEmpty() || !channels.first().contact().isValid())
        return;
    const VCommunicationChannel &first = channels.first();
    m_lastChannel.insert(first.contact(), first);
    VChatTab *tab = openChatTab(first.contact(), true);
    if (tab->chat())
        tab->chat()->setCurrentChatTab(tab);
    tab->setChatTypeByChannel(first.type());

    VContactList contacts;
    for (const VCommunicationChannel &channel : channels) {
        const VContact contact = channel.contact();
        if (contact.isValid() && !contacts.contains(contact))
            contacts.append(contact);
    }
    const QPointer<VChatTab> guard(tab);
    if (!contacts.isEmpty())
        startMultichat(contacts, tab);
    // The topic dialog ran modally: the tab may be gone meanwhile.
    if (!guard)
        return;
    m_voiceOnCreate.removeAll(guard);
    if (startVoiceChat && tab->multiChatId() == 0)
        m_voiceOnCreate.append(guard);
    tab->setStartVoiceChat(startVoiceChat);
    if (tab->chat()) {
        tab->chat()->show();
        VDesktop::setForeground(tab->chat());
    }
}

void ChatPlugin::contactsToMultiChat(VContactList &contacts)
{
    auto *window = qobject_cast<VChat *>(sender());
    VChatTab *tab = window ? window->currentChatTab() : nullptr;
    if (!tab)
        return;
    VContactList all = contacts;
    if (tab->chatKind() == 0 && tab->contact().isValid() && !all.contains(tab->contact()))
        all.append(tab->contact());
    startMultichat(all, tab);
}

void ChatPlugin::inviteToMultichat(
    const VContactList &contacts, quint16 serverId, quint32 multiChatId)
{
    // A failed invitation is released without a word.
    for (const VContact &contact : contacts) {
        VCommMain::instance().sendMessage(
            VChatProtocolMessage::createInviteToMultiChatRequest(contact, serverId, multiChatId),
            nullptr, this, SLOT(slotFailed(Request *)), SLOT(slotFailed(Request *)));
    }
}

void ChatPlugin::startMultichat(const VContactList &contacts, VChatTab *tab)
{
    if (!tab)
        return;
    if (tab->chatKind() == 4) {
        VContactList newcomers;
        for (const VContact &contact : contacts) {
            if (!tab->isMember(contact) && !newcomers.contains(contact))
                newcomers.append(contact);
        }
        inviteToMultichat(newcomers, tab->applicationServerId(), tab->multiChatId());
        return;
    }

    const QPointer<VChatTab> guard(tab);
    auto *dialog = new MultichatOpen(tab);
    const int result = dialog->exec();
    const QString topic = dialog->inputName->toPlainText();
    dialog->deleteLater();
    if (result != QDialog::Accepted || !guard)
        return;

    // The tab belongs to the session from now on: a later chat with the former partner opens
    // a tab of its own.
    for (auto it = m_chatTabs.begin(); it != m_chatTabs.end();) {
        if (it.value() == guard)
            it = m_chatTabs.erase(it);
        else
            ++it;
    }
    tab->setMultiChatText(topic);
    auto *creation = new MultichatCreation { contacts, guard };
    VCommMain::instance().sendMessage(VChatProtocolMessage::createMultiChatRequest(topic),
        creation, this, SLOT(slotMultichatCreated(Request *)),
        SLOT(slotMultichatCreateFailed(Request *)));
}

void ChatPlugin::slotMultichatCreated(Request *request)
{
    if (!request)
        return;
    const VProtocolMessage *response = request->responseMessage();
    const quint32 multiChatId
        = response ? VChatProtocolMessage::argumentText(*response, 0).toUInt() : 0;
    const quint16 serverId = response ? response->command().applicationServerId() : 0xFFFF;
    auto *creation = static_cast<MultichatCreation *>(request->userData());
    const VContactList contacts = creation ? creation->contacts : VContactList();
    const QPointer<VChatTab> tab = creation ? creation->tab : QPointer<VChatTab>();
    delete creation;
    VCommMain::instance().freeRequest(request);
    if (!tab) {
        VDEBUG("Chat") << "A multichat was created for a tab that is gone";
        return;
    }
    if (multiChatId == 0) {
        VDEBUG("Chat") << "The answer to a multichat creation carries no multichat id";
        return;
    }

    tab->setContact(createMultichatContact());
    const QString key = QString::number(multiChatId);
    m_multichatTabs.insert(key, tab);
    tab->setMultiChatId(multiChatId);
    tab->setApplicationServerId(serverId);
    m_multichatLogIds.insert(multiChatId, QUuid::createUuid());
    connectSettingsPage(tab);

    tab->clearOutput();
    tab->setChatType(4);
    tab->setMultiChatOwner(true);
    const QString waiting = tr("Waiting for other contact(s) to join.");
    tab->appendNotice(waiting);
    multichatSetReadOnly(tab, true);
    if (VChat *window = tab->chat()) {
        window->updateChatTab(tab);
        window->setWindowIcon(QIcon(QStringLiteral(":/multichat-128x128.png")));
        window->setWindowTitle(waiting);
    }
    if (m_voiceOnCreate.removeAll(tab) > 0)
        tab->setStartVoiceChat(true);
    inviteToMultichat(contacts, serverId, multiChatId);
}

void ChatPlugin::slotMultichatCreateFailed(Request *request)
{
    if (!request)
        return;
    VDEBUG("Chat") << "A multichat could not be created, flag:" << request->requestFlag();
    auto *creation = static_cast<MultichatCreation *>(request->userData());
    const QPointer<VChatTab> tab = creation ? creation->tab : QPointer<VChatTab>();
    delete creation;
    VCommMain::instance().freeRequest(request);
    if (!tab)
        return;
    m_voiceOnCreate.removeAll(tab);
    // The tab stays the conversation it was: back under its contact, unless another tab took
    // that place meanwhile.
    tab->setMultiChatText(QString());
    const VContact contact = tab->contact();
    if (contact.isValid() && !chatTab(contact))
        m_chatTabs.insert(contact, tab);
    tab->appendErrorNotice(tr("The Multi Chat could not be opened."));
}

void ChatPlugin::slotMultichatInvitation(Request *request)
{
    if (!request)
        return;
    const VProtocolMessage *message = request->requestMessage();
    const VChatProtocolMessage::MultiChatInvitation invitation = message
        ? VChatProtocolMessage::readMultiChatInvitation(*message)
        : VChatProtocolMessage::MultiChatInvitation();
    answerPush(request);
    const VContact inviter = VContact::fromVorlynId(invitation.inviterId);
    if (!inviter.isValid()) {
        VDEBUG("Chat") << "A multichat invitation of somebody who is no contact is dropped";
        return;
    }
    auto *dialog = new MultichatJoin;
    dialog->setWindowIcon(QIcon(QStringLiteral(":/multichat-128x128.png")));
    dialog->setTitle(QStringLiteral("%1").arg(inviter.nickname()));
    dialog->setFirst(QString::number(invitation.serverId));
    dialog->setSecond(invitation.accessKey);
    dialog->setThird(QString::number(invitation.multiChatId));
    connect(dialog, &MultichatJoin::sendMultichatInformations, this,
        &ChatPlugin::slotMultichatAccepted);
    dialog->setModal(false);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void ChatPlugin::slotMultichatAccepted(
    const QString &serverId, const QString &accessKey, const QString &multiChatId)
{
    VCommMain::instance().sendMessage(
        VChatProtocolMessage::createJoinMultiChatRequest(serverId, accessKey, multiChatId),
        nullptr, this, SLOT(slotJoinNewMultichat(Request *)),
        SLOT(slotJoinNewMultichatFailed(Request *)));
}

void ChatPlugin::slotJoinNewMultichat(Request *request)
{
    if (!request)
        return;
    VDEBUG("Chat") << "CMD_CH_CL_MULTICHATJOINED";
    const VProtocolMessage *joinRequest = request->requestMessage();
    const VProtocolMessage *response = request->responseMessage();
    const quint32 multiChatId
        = joinRequest ? VChatProtocolMessage::argumentNumber(*joinRequest, 0) : 0;
    const quint16 serverId = joinRequest ? joinRequest->command().applicationServerId() : 0xFFFF;
    const VChatProtocolMessage::MultiChatJoined joined = response
        ? VChatProtocolMessage::readMultiChatJoined(*response)
        : VChatProtocolMessage::MultiChatJoined();
    VCommMain::instance().freeRequest(request);
    if (multiChatId == 0) {
        VDEBUG("Chat") << "A multichat join without a multichat id";
        return;
    }

    const VContact own = VContact::currentUser();
    VContactList participants;
    for (const QString &id : joined.participants) {
        VContact contact = VContact::fromVorlynId(id);
        if (!contact.isValid())
            contact = VContact::createContactFromVorlynId(id, true);
        if (contact.isValid() && contact != own && !participants.contains(contact))
            participants.append(contact);
    }

    VChat *window = (m_tabbedChat && m_firstChat) ? m_firstChat.data() : createChat();
    auto *tab = new VChatTab(window);
    tab->setMultiChatId(multiChatId);
    tab->setMultiChatText(joined.topic);
    tab->setApplicationServerId(serverId);
    tab->setContact(createMultichatContact());
    for (const VContact &participant : std::as_const(participants))
        tab->addMember(participant);
    tab->setChatType(4);
    connectSettingsPage(tab);
    window->addChatTab(tab);
    window->setCurrentChatTab(tab);
    tab->showMoveToFirstChatAction(m_tabbedChat && window != m_firstChat);

    m_multichatTabs.insert(QString::number(multiChatId), tab);
    m_multichatLogIds.insert(multiChatId, QUuid::createUuid());

    for (const VChatProtocolMessage::MultiChatMessage &message : joined.messages) {
        const VContact sender = VContact::fromVorlynId(message.senderId);
        if (!sender.isValid())
            continue;
        tab->showMultiChatMessage(
            multichatPeerHtml(tab, message.html, message.attachments), sender);
    }
    window->restoreChatGeometry();
    window->show();
}

void ChatPlugin::slotJoinNewMultichatFailed(Request *request)
{
    if (!request)
        return;
    VDEBUG("Chat") << "Flag:" << request->requestFlag();
    VCommMain::instance().freeRequest(request);
}

VChatTab *ChatPlugin::multichatTabOfPush(Request *request, quint32 *multiChatId)
{
    const VProtocolMessage *message = request ? request->requestMessage() : nullptr;
    const quint32 id = message ? VChatProtocolMessage::argumentNumber(*message, 0) : 0;
    if (multiChatId)
        *multiChatId = id;
    answerPush(request);
    return id == 0 ? nullptr : multichatTab(id);
}

void ChatPlugin::slotUserJoinedMultichat(Request *request)
{
    if (!request)
        return;
    const VProtocolMessage *message = request->requestMessage();
    const QString userId = message ? VChatProtocolMessage::argumentText(*message, 1) : QString();
    VChatTab *tab = multichatTabOfPush(request);
    if (!tab || userId.isEmpty() || userId == QLatin1String("0"))
        return;
    VContact contact = VContact::fromVorlynId(userId);
    if (!contact.isValid())
        contact = VContact::createContactFromVorlynId(userId, false);
    if (!contact.isValid() || tab->isMember(contact))
        return;
    tab->addMember(contact);
    if (multichatIsReadOnly(tab)) {
        multichatSetReadOnly(tab, false);
        multichatRefresh(tab);
    }
}

void ChatPlugin::slotUserLeftMultiChat(Request *request)
{
    if (!request)
        return;
    const VProtocolMessage *message = request->requestMessage();
    const QString userId = message ? VChatProtocolMessage::argumentText(*message, 1) : QString();
    VChatTab *tab = multichatTabOfPush(request);
    const VContact contact = VContact::fromVorlynId(userId);
    if (!tab || !contact.isValid())
        return;
    // The tab shows the note and announces the new member list.
    tab->removeMember(contact);
}

void ChatPlugin::slotMultichatIsTyping(Request *request)
{
    if (!request)
        return;
    const VProtocolMessage *message = request->requestMessage();
    const QString userId = message ? VChatProtocolMessage::argumentText(*message, 1) : QString();
    VChatTab *tab = multichatTabOfPush(request);
    const VContact contact = VContact::fromVorlynId(userId);
    if (tab && contact.isValid() && tab->isMember(contact))
        tab->setTyping(contact);
}

void ChatPlugin::slotMultichatMessage(Request *request)
{
    if (!request)
        return;
    VDEBUG("Chat") << "CMD_CH_CL_MULTICHATMESSAGE";
    const VProtocolMessage *message = request->requestMessage();
    const VChatProtocolMessage::MultiChatMessage in = message
        ? VChatProtocolMessage::readMultiChatMessage(*message)
        : VChatProtocolMessage::MultiChatMessage();
    VChatTab *tab = in.multiChatId == 0 ? nullptr : multichatTab(in.multiChatId);
    const VContact sender = VContact::fromVorlynId(in.senderId);
    // Attachments are written only for a message that is shown.
    const QString text
        = (tab && sender.isValid()) ? multichatPeerHtml(tab, in.html, in.attachments) : QString();
    answerPush(request);
    if (!tab || !sender.isValid())
        return;

    if (!tab->isPrivateSession() && m_saveHistory) {
        VCommunicationChannel channel
            = sender.communicationChannel(Vo::VorlynRovedavov, in.senderId);
        if (!channel.isValid())
            channel = sender.defaultCommunicationChannel(Vo::VorlynRovedavov);
        VLogger::appendChatMessage(channel, text, Vo::IncomingCommunication, Vo::MultiChatType,
            QDateTime::currentDateTime(), m_multichatLogIds.value(in.multiChatId));
    }
    if (sender.value(Vo::InternalIsTypingRole).toString() == tab->typingId().toString())
        sender.removeValue(Vo::InternalIsTypingRole);
    if (!in.html.isEmpty())
        tab->showMultiChatMessage(text, sender);
    if (!multichatTabIsShown(tab) && tab->chat()) {
        VDesktop::flashWindow(tab->chat(), true);
        if (tab->contact().newChatMessage().isNull())
            tab->contact().setNewChatMessage(true);
    }
}

void ChatPlugin::slotMultichatUserKicked(Request *request)
{
    if (!request)
        return;
    VDEBUG("Chat") << "CMD_CH_CL_KICKEDOUTFROMMULTICHAT";
    VChatTab *tab = multichatTabOfPush(request);
    if (!tab)
        return;
    tab->appendNotice(
        tr("You have been kicked out of the Multi Chat. New messages will not be delivered."));
    multichatSetReadOnly(tab, true);
    multichatRefresh(tab);
}

void ChatPlugin::slotMultichatClosed(Request *request)
{
    if (!request)
        return;
    VDEBUG("Chat") << "CMD_CH_CL_MULTICHATCLOSED";
    quint32 multiChatId = 0;
    VChatTab *tab = multichatTabOfPush(request, &multiChatId);
    if (!tab)
        return;
    tab->appendNotice(tr(
        "The Multi Chat session has been cancelled. New messages will not be delivered."));
    multichatSetReadOnly(tab, true);
    multichatRefresh(tab);
    if (!tab->conferenceId().isEmpty())
        tab->stopVoipChat();
    m_multichatLogIds.remove(multiChatId);
}

void ChatPlugin::openMultiCommunicationDialog()
{
    if (!m_multiCommunicationDialog) {
        m_multiCommunicationDialog = new MultiChatStart;
        connect(m_multiCommunicationDialog.data(), &QDialog::finished,
            m_multiCommunicationDialog.data(), &QObject::deleteLater);
        connect(m_multiCommunicationDialog.data(), &MultiChatStart::sendStart, this,
            [this](const QString &kind, int) { slotMultiCommunication(kind); });
        m_multiCommunicationDialog->show();
    }
    VDesktop::setForeground(m_multiCommunicationDialog);
}

void ChatPlugin::slotMultiCommunication(const QString &kind)
{
    if (kind == QLatin1String("multimessage")) {
        slotOpenMultiMessageChat(VContactList());
    } else if (kind == QLatin1String("add")) {
        const VContactList contacts = pickContacts(nullptr, true);
        if (contacts.isEmpty())
            return;
        QList<VCommunicationChannel> channels;
        for (const VContact &contact : contacts)
            channels.append(contact.defaultCommunicationChannel(Vo::VorlynRovedavov));
        slotOpenMultiChat(channels, true);
    } else if (kind == QLatin1String("videoconference")) {
        VContactList contacts = pickContacts(nullptr, true);
        if (contacts.isEmpty())
            return;
        contacts.append(VContact::currentUser());
        VComponentCommunication::emitNewConference(contacts, 3, {});
    }
}

VContactList ChatPlugin::pickContacts(VChatTab *tab, bool onlyServiceContacts)
{
    QPointer<VAddContactDialog> dialog = new VAddContactDialog(tab);
    if (onlyServiceContacts)
        dialog->showOnlyVorlynContacts();
    if (tab && tab->chatKind() == 4)
        dialog->initContactList(tab->memberList());
    else if (tab && tab->contact().isValid())
        dialog->initContactList(VContactList { tab->contact() });
    dialog->setWindowTitle(tr("Add Contact(s)"));
    const int result = dialog->exec();
    VContactList chosen;
    if (dialog && result == QDialog::Accepted)
        chosen = dialog->contactList();
    delete dialog.data();
    return chosen;
}

} // namespace vorlyn
