// Private sessions of one-to-one chats, and the notes a chat tab shows about contacts the user
// blocked or is invisible to.
#include "chatplugin.h"

#include "request.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchatprotocolmessage.h"
#include "vchattab.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vdesktop.h"
#include "vmessagebox.h"

namespace vorlyn {

namespace {

const QLatin1String PrivateBlockTag("block");
const QLatin1String PrivateStealthTag("stealth");
constexpr char PrivateTagNotesProperty[] = "_vorlyn_tagNotes";

// The message box shows rich text: the line breaks of a question become breaks there too.
QString privateBoxText(const QString &text)
{
    QString html = text;
    return html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

QString privateSessionTitle()
{
    return ChatPlugin::tr("Private Session");
}

// The VorlynId by which the server reaches the contact; empty when it has no service channel.
QString privatePartnerId(const VContact &contact)
{
    return contact.defaultCommunicationChannel(Vo::VorlynRovedavov).id();
}

} // namespace

void ChatPlugin::askPrivateSession(VChatTab *tab)
{
    if (!tab || tab->chatKind() != 0)
        return;
    const VContact partner = tab->contact();
    QWidget *window = tab->chat() ? static_cast<QWidget *>(tab->chat()) : tab;
    const Vo::CommunicationChannelStatus status = partner.status();
    if (status == Vo::ChannelOffline || status == Vo::ChannelStatusUnknown) {
        VMessageBox::warning(window, QString(), privateSessionTitle(),
            tr("A private session is only possible with online contacts."), QMessageBox::Ok,
            QMessageBox::Ok);
        return;
    }
    const QPointer<VChatTab> guard(tab);
    const QString question = tab->isPrivateSession()
        ? tr("Would you like to cancel the private session?")
        : tr("All participants must agree before taking part in a private chat session.\n"
             "Only then, will none of the chat sessions be logged.\n\n"
             "Would you like to send a request to all participants?");
    const QMessageBox::StandardButton answer = VMessageBox::question(window, privateSessionTitle(),
        privateBoxText(question), QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes || !guard)
        return;
    if (privatePartnerId(partner).isEmpty()) {
        VDEBUG("Chat") << "A private session needs a contact of the service";
        return;
    }
    // The tab keeps its state until the partner's answer comes; only an answer to this request
    // may start a private session. Offline the request fails at once and none is awaited.
    VCommMain &comm = VCommMain::instance();
    if (comm.isOnline())
        m_pendingPrivateSessions.insert(partner);
    comm.sendMessage(VChatProtocolMessage::createNoLogRequest(partner));
}

void ChatPlugin::endPrivateSession(VChatTab *tab)
{
    if (!tab)
        return;
    const VContact partner = tab->contact();
    m_pendingPrivateSessions.remove(partner);
    const QString id = privatePartnerId(partner);
    if (id.isEmpty())
        return;
    VCommMain::instance().sendMessage(VChatProtocolMessage::createNoLogResponse(id, false));
}

void ChatPlugin::slotNoLogRequest(Request *request)
{
    if (!request)
        return;
    const VProtocolMessage *message = request->requestMessage();
    const QString requester = message ? VChatProtocolMessage::argumentText(*message, 0) : QString();
    answerPush(request);

    const VContact contact = requester.isEmpty() || requester == QLatin1String("0")
        ? VContact()
        : VContact::fromVorlynId(requester);
    if (!contact.isValid()) {
        // Only the user's contacts may ask: a stranger's request opens no chat.
        VDEBUG("Chat") << "A private-session request of a user who is no contact is dropped";
        return;
    }
    VCommunicationChannel channel = contact.communicationChannel(Vo::VorlynRovedavov, requester);
    if (!channel.isValid())
        channel = contact.defaultCommunicationChannel(Vo::VorlynRovedavov);
    m_lastChannel.insert(contact, channel);

    const QPointer<VChatTab> tab = openChatTab(contact, true);
    if (VChat *window = tab->chat()) {
        window->setCurrentChatTab(tab);
        VDesktop::setForeground(window);
    }
    const bool cancel = tab->isPrivateSession();
    const QString nickname = contact.nickname().toHtmlEscaped();
    const QString question = cancel
        ? tr("%1 would like to cancel the private chat with you.\n\nWould you like to accept?")
              .arg(nickname)
        : tr("%1 would like to have a private chat with you, without saving the chat log.\n\n"
             "Would you like to accept?")
              .arg(nickname);
    const bool yes = VMessageBox::question(tab, privateSessionTitle(), privateBoxText(question),
                         QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
    bool privateSession = cancel ? !yes : yes;
    if (tab) {
        tab->setPrivateSession(privateSession);
    } else {
        // The tab went while the user was asked: a new tab starts logged, and the partner must
        // know that.
        privateSession = false;
    }
    VCommMain::instance().sendMessage(
        VChatProtocolMessage::createNoLogResponse(requester, privateSession));
}

void ChatPlugin::slotNoLogResponse(Request *request)
{
    if (!request)
        return;
    const VProtocolMessage *message = request->requestMessage();
    const VChatProtocolMessage::NoLogAnswer answer = message
        ? VChatProtocolMessage::readNoLogAnswer(*message)
        : VChatProtocolMessage::NoLogAnswer();
    answerPush(request);

    const VContact partner = answer.partnerId.isEmpty() || answer.partnerId == QLatin1String("0")
        ? VContact()
        : VContact::fromVorlynId(answer.partnerId);
    if (!partner.isValid())
        return;
    const bool asked = m_pendingPrivateSessions.remove(partner);
    const QPointer<VChatTab> tab = chatTab(partner);
    if (!tab)
        return;
    // Ending privacy is always welcome; starting it only as the answer to the user's own
    // request, so that no peer can switch the user's history off on its own.
    if (answer.privateSession && !asked) {
        VDEBUG("Chat") << "An unasked private-session answer is dropped";
        return;
    }
    const bool before = tab->isPrivateSession();
    // The new state holds at once: a message that comes while the user reads the note is
    // already treated by it.
    tab->setPrivateSession(answer.privateSession);
    if (VChat *window = tab->chat())
        window->setCurrentChatTab(tab);
    QString text;
    if (before)
        text = answer.privateSession ? tr("Your private session was not canceled.")
                                     : tr("Your private session has been canceled.");
    else
        text = answer.privateSession ? tr("Your private session has been created.")
                                     : tr("Your private session was not established.");
    QWidget *parent = tab->chat() ? static_cast<QWidget *>(tab->chat()) : tab.data();
    VMessageBox::information(parent, privateSessionTitle(), text, QMessageBox::Ok);
}

void ChatPlugin::connectTagNotes()
{
    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store, &VBaseUserModel::tagAdded, this, &ChatPlugin::slotBlockAndHideAndInvisible);
    connect(store, &VBaseUserModel::tagRemoved, this, &ChatPlugin::slotBlockAndHideAndInvisible);
}

void ChatPlugin::showTagNotes(VChatTab *tab)
{
    if (!tab)
        return;
    const VContact contact = tab->contact();
    int notes = NoTagNote;
    if (contact.hasTag(PrivateBlockTag))
        notes |= BlockedNote;
    if (contact.hasTag(PrivateStealthTag))
        notes |= StealthNote;
    // The tab remembers the notes it showed, so that each shows once while its tag stays set.
    const int shown = tab->property(PrivateTagNotesProperty).toInt();
    const int fresh = notes & ~shown;
    if (fresh & BlockedNote)
        tab->appendBlockNotice(
            tr("This contact is blocked and will not be able to send you further messages."));
    if (fresh & StealthNote)
        tab->appendStatusNotice(
            tr("This contact will not be able to see your status. You are invisible for him."));
    // A tag taken away and set again shows its note again.
    tab->setProperty(PrivateTagNotesProperty, notes);
}

void ChatPlugin::slotBlockAndHideAndInvisible()
{
    for (const QPointer<VChatTab> &tab : std::as_const(m_chatTabs)) {
        if (tab)
            showTagNotes(tab);
    }
}

} // namespace vorlyn
