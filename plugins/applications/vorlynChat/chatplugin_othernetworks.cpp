// Chats with contacts of other messaging networks: their messages and typing notices come from
// the IM accounts plug-in through the process-wide relay, not from the chat servers.
#include "chatplugin.h"

#include "vchat.h"
#include "vchattab.h"
#include "vdebug.h"
#include "vdesktop.h"
#include "vimccommunication.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vlogger.h"
#include "vstatusbar.h"

#include <QTimer>

namespace vorlyn {

namespace {

constexpr int OtherNetworkEndBlinkingMs = 5000;
constexpr int OtherNetworkTypingNoticeMs = 2000;

// Plain text of another network as HTML: its mark-up characters are text, its line breaks stay.
QString otherNetworkHtml(const QString &text)
{
    QString html = text.toHtmlEscaped();
    html.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

bool otherNetworkTabIsShown(const VChatTab *tab)
{
    const VChat *window = tab ? tab->chat() : nullptr;
    return window && window->isActiveWindow() && window->isCurrentChatTab(tab);
}

} // namespace

void ChatPlugin::connectOtherNetworks()
{
    VImcCommunication *relay = VImcCommunication::instance();
    connect(relay, &VImcCommunication::signalImcTyping, this, &ChatPlugin::slotImcommIsTyping);
    connect(relay, &VImcCommunication::signalImcMessage, this, &ChatPlugin::slotImcommMessage);
}

VCommunicationChannel ChatPlugin::imcAccount(const VCommunicationChannel &buddy) const
{
    return m_imcAccounts.value(buddy);
}

void ChatPlugin::slotImcommMessage(const VCommunicationChannel &account,
    const VCommunicationChannel &buddy, const QString &unused, const QString &text)
{
    Q_UNUSED(unused)
    m_imcAccounts.insert(buddy, account);
    const VContact contact = buddy.contact();
    if (!contact.isValid()) {
        VDEBUG("Chat") << "A message of another network without a contact is dropped";
        return;
    }
    m_lastChannel.insert(contact, buddy);

    VChatTab *tab = chatTab(contact);
    if (tab) {
        if (VChat *window = tab->chat(); window && !window->isActiveWindow())
            VDesktop::flashWindow(window, true);
    } else {
        tab = openChatTab(contact, true);
        alertTab(tab);
    }

    // The text is plain: what looks like mark-up in it is shown as it was typed.
    QString html = otherNetworkHtml(text);
    if (VInputTextWidget *input = tab->inputWidget(); input && input->textEdit())
        html = input->textEdit()->makeOfflineToVorlynMessage(html);

    const QDateTime now = QDateTime::currentDateTime();
    if (!tab->isPrivateSession() && m_saveHistory)
        VLogger::appendChatMessage(
            buddy, html, Vo::IncomingCommunication, Vo::SingleChatType, now, QUuid());
    if (VChat *window = tab->chat(); window && window->isActiveWindow())
        QTimer::singleShot(OtherNetworkEndBlinkingMs, window, &VChat::slotEndBlinking);
    if (!otherNetworkTabIsShown(tab) && contact.newChatMessage().isNull())
        contact.setNewChatMessage(true);
    tab->setChatTypeByChannel(buddy.type());
    tab->showReceivedMessage(html, now, false, false);
}

void ChatPlugin::slotImcommIsTyping(
    const VCommunicationChannel &account, const VCommunicationChannel &buddy, bool typing)
{
    m_imcAccounts.insert(buddy, account);
    if (!typing)
        return;
    const VContact contact = buddy.contact();
    VChatTab *tab = contact.isValid() ? chatTab(contact) : nullptr;
    VChat *window = tab ? tab->chat() : nullptr;
    if (!window || !window->isCurrentChatTab(tab))
        return;
    window->statusBar()->showMessage(
        contact.nickname().toHtmlEscaped() + QLatin1Char(' ') + tr("is typing ..."),
        OtherNetworkTypingNoticeMs);
}

} // namespace vorlyn
