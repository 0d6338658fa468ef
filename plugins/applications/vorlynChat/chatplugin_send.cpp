#include "chatplugin.h"

#include "request.h"
#include "vchat.h"
#include "vchatprotocolmessage.h"
#include "vchatsendhelpers.h"
#include "vchattab.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vdebug.h"
#include "vfont.h"
#include "vimccommunication.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vlogger.h"
#include "vwidgetinfo.h"

#include <QDateTime>
#include <QTimer>

#include <memory>

namespace vorlyn {

QList<VContact> ChatPlugin::s_typingContacts;

namespace {

const char *const ChatSendEditedMarker = " <img src=\":/textalteration-12x12.png\">";

// Peers on these clients cannot show rich messages: they get the plain form without pictures.
bool chatSendTakesPlainForm(Vo::ClientSystem client)
{
    switch (client) {
    case Vo::Web:
    case Vo::VorlynMe:
    case Vo::Mobile:
    case Vo::Pda:
    case Vo::IPhone:
    case Vo::Android:
        return true;
    default:
        return false;
    }
}

bool chatSendIsUnreachable(const VContact &contact)
{
    const Vo::CommunicationChannelStatus status = contact.status();
    return status == Vo::ChannelOffline || status == Vo::ChannelStatusUnknown;
}

bool chatSendIsOnline()
{
    const VCommMain *comm = VCommMain::instancePtr();
    return comm && comm->isOnline();
}

int chatSendChannelType(const VCommunicationChannel &channel)
{
    return channel.isValid() ? int(channel.type()) : int(Vo::CommunicationChannelUnknown);
}

QString chatSendOfflineNote()
{
    return ChatPlugin::tr(
        "The user is currently offline and will receive your message as soon as they go online "
        "again.");
}

QString chatSendFailedNote()
{
    return ChatPlugin::tr("The message could not be transmitted.");
}

} // namespace

void ChatPlugin::connectSending(VChatTab *tab)
{
    if (!tab)
        return;
    connect(tab, &VChatTab::sendHtml, this,
        qOverload<const QString &, const QString &, bool>(&ChatPlugin::slotNewMessage),
        Qt::UniqueConnection);
    connect(tab, &VChatTab::typing, this, &ChatPlugin::slotSendTyping, Qt::UniqueConnection);
}

void ChatPlugin::slotNewMessage(const QString &text, const QString &html, bool replacesLast)
{
    auto *tab = qobject_cast<VChatTab *>(sender());
    if (!tab)
        return;
    const VCommunicationChannel channel = m_lastChannel.value(tab->contact());
    const int type = chatSendChannelType(channel);

    if (type == Vo::VorlynWebRovedavov) {
        // A visitor is answered through the record of its own visit, which names the widget,
        // the session and the chat server; a failed answer is only released.
        VWidgetInfo visit;
        if (widgetInfoOf(tab->contact(), &visit)) {
            VCommMain::instance().sendMessage(
                VChatProtocolMessage::createWidgetMessageRequest(visit, html), nullptr, this,
                nullptr, SLOT(slotFailed(Request *)));
        }
        if (!chatSendIsOnline())
            tab->appendErrorNotice(chatSendFailedNote());
        return;
    }
    if (tab->isNonContactChat()) {
        VCommMain::instance().sendMessage(
            VChatProtocolMessage::createProfileChatMessageRequest(tab->applicationServerId(),
                tab->profileChatId(), VFont::fromPointToPixelSize(html)));
        if (!chatSendIsOnline())
            tab->appendErrorNotice(chatSendFailedNote());
        return;
    }

    if (type == Vo::VorlynRovedavov || type == Vo::CommunicationChannelUnknown) {
        sendToService(tab, channel, html, replacesLast);
        return;
    }

    // Another network: the IM accounts plug-in sends it from the user's own account there.
    logOutgoing(tab, channel, html, replacesLast);
    vRelayChatMessageToOtherNetwork(m_imcAccounts.value(channel), channel, text, html);
}

void ChatPlugin::sendToService(VChatTab *tab, const VCommunicationChannel &channel,
    const QString &html, bool replacesLast)
{
    VInputTextWidget *input = tab->inputWidget();
    VInputTextEdit *edit = input ? input->textEdit() : nullptr;
    if (!edit)
        return;
    QString copy = html;
    const QList<QByteArray> pictures = vExtractInlineImages(copy);
    const VContact contact = tab->contact();
    const bool online = chatSendIsOnline();
    VCommMain &comm = VCommMain::instance();

    if (tab->chatKind() == 4) {
        if (vIsMessageTooLarge(tab, copy, pictures))
            return;
        comm.sendMessage(VChatProtocolMessage::createMultiChatMessageRequest(
                             tab->applicationServerId(), tab->multiChatId(),
                             VFont::fromPointToPixelSize(copy), pictures),
            new VContact(contact), this, SLOT(slotMessageFailed(Request *)),
            SLOT(slotFailed(Request *)));
    } else {
        // The history is written once the message is on its way, not when it was refused.
        const bool plainForm = chatSendTakesPlainForm(channel.clientType())
            || chatSendIsUnreachable(contact) || !online;
        QString sent;
        QList<QByteArray> attachments;
        if (plainForm) {
            if (vIsMessageTooLarge(tab, copy, {}))
                return;
            sent = edit->makeOfflineMessage(copy);
        } else {
            if (vIsMessageTooLarge(tab, copy, pictures))
                return;
            sent = VFont::fromPointToPixelSize(copy);
            attachments = pictures;
        }
        comm.sendMessage(
            VChatProtocolMessage::createMessageRequest(contact, sent, replacesLast, attachments),
            new VContact(contact), this, SLOT(slotMessageFailed(Request *)),
            SLOT(slotFailed(Request *)));
    }
    logOutgoing(tab, channel, html, replacesLast);

    if (tab->chatKind() == 0 && tab->defaultRovedavovChannel().status() == Vo::ChannelOffline)
        tab->appendNotice(chatSendOfflineNote());
    if (!online)
        tab->appendErrorNotice(chatSendFailedNote());
}

void ChatPlugin::logOutgoing(VChatTab *tab, const VCommunicationChannel &channel,
    const QString &html, bool replacesLast)
{
    if (tab->isPrivateSession() || !m_saveHistory)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    if (tab->chatKind() == 4) {
        VLogger::appendChatMessage(
            VContact::currentUser().defaultCommunicationChannel(Vo::VorlynRovedavov), html,
            Vo::OutgoingCommunication, Vo::MultiChatType, now,
            m_multichatLogIds.value(tab->multiChatId()));
    } else if (replacesLast) {
        VLogger::changeLastChatMessage(channel, html + QLatin1String(ChatSendEditedMarker),
            Vo::OutgoingCommunication, now);
    } else {
        VLogger::appendChatMessage(
            channel, html, Vo::OutgoingCommunication, Vo::SingleChatType, now, QUuid());
    }
}

void ChatPlugin::slotMessageFailed(Request *request)
{
    if (!request)
        return;
    const std::unique_ptr<VContact> contact(static_cast<VContact *>(request->userData()));
    const VProtocolMessage *response = request->responseMessage();
    if (contact && response && !response->args().isEmpty()
        && VChatProtocolMessage::readDeliveryCode(*response) == 2) {
        VChatTab *tab = chatTab(*contact);
        // A recipient known to be offline was told of at sending.
        if (tab && tab->chatKind() == 0
            && tab->defaultRovedavovChannel().status() != Vo::ChannelOffline)
            tab->appendNotice(chatSendOfflineNote());
    }
    VCommMain::instance().freeRequest(request);
}

void ChatPlugin::slotSendChatMessage(const VContact &contact, const QString &text)
{
    if (!contact.isValid())
        return;
    const VCommunicationChannel channel = contact.defaultCommunicationChannel();
    const bool plainForm = chatSendTakesPlainForm(channel.clientType()) || !chatSendIsOnline()
        || chatSendIsUnreachable(contact);
    QString sent = text;
    if (plainForm) {
        const std::unique_ptr<VInputTextEdit> edit = std::make_unique<VInputTextEdit>();
        sent = edit->makeOfflineMessage(text);
    }
    VCommMain::instance().sendMessage(
        VChatProtocolMessage::createMessageRequest(contact, sent, false, {}));
}

void ChatPlugin::slotSendTyping()
{
    auto *tab = qobject_cast<VChatTab *>(sender());
    if (!tab)
        return;
    VCommMain &comm = VCommMain::instance();
    if (tab->chatKind() == 4) {
        comm.sendMessage(VChatProtocolMessage::createMultiChatTypingRequest(
            tab->applicationServerId(), tab->multiChatId()));
        return;
    }
    const VContact contact = tab->contact();
    const VCommunicationChannel channel = m_lastChannel.value(contact);
    const int type = chatSendChannelType(channel);
    if (type == Vo::VorlynWebRovedavov || type == Vo::VorlynExtendedProfile)
        return;
    if (type == Vo::VorlynRovedavov || type == Vo::CommunicationChannelUnknown) {
        comm.sendMessage(VChatProtocolMessage::createTypingRequest(contact));
        return;
    }
    VImcCommunication::instance()->slotChatTyping(m_imcAccounts.value(channel), channel, true);
    // ICQ wants to hear that the typing stopped.
    if (type == Vo::IcqRovedavov && !s_typingContacts.contains(contact)) {
        s_typingContacts.append(contact);
        QTimer::singleShot(m_typingStopDelay, this, &ChatPlugin::slotSendEndTyping);
    }
}

void ChatPlugin::slotSendEndTyping()
{
    if (s_typingContacts.isEmpty())
        return;
    const VContact contact = s_typingContacts.takeFirst();
    const VCommunicationChannel channel = m_lastChannel.value(contact);
    VImcCommunication::instance()->slotChatTyping(m_imcAccounts.value(channel), channel, false);
}

} // namespace vorlyn
