// Files and screenshots in chats. The file-transfer and slide-show plug-ins move them and
// announce each one on the component bus; the chat records it in the conversation it concerns
// as a line with a link into the program, and in the history.
#include "chatplugin.h"

#include "vchat.h"
#include "vchattab.h"
#include "vcomponentcommunication.h"
#include "vdebug.h"
#include "vdesktop.h"
#include "vlogger.h"
#include "vsettings.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace vorlyn {

namespace {

constexpr int ChatFilesEndBlinkingMs = 5000;
// Screenshots up to this size in both directions are recorded at their own size.
constexpr int ChatFilesPictureLimit = 100;

bool chatFilesTabIsShown(const VChatTab *tab)
{
    const VChat *window = tab ? tab->chat() : nullptr;
    return window && window->isActiveWindow() && window->isCurrentChatTab(tab);
}

bool chatFilesRecordsTransfers()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    const bool on = settings.value(QStringLiteral("filetransfer"), true).toBool();
    settings.endGroup();
    return on;
}

// A link of the program's own scheme with the fragment as text; the path in it may hold any
// character, so the link is encoded as a URL, and escaped where it goes into mark-up.
QString chatFilesLink(const QString &target, const QString &fragment)
{
    QUrl link(QStringLiteral("vorlyn://") + target);
    link.setFragment(fragment, QUrl::DecodedMode);
    return link.toString(QUrl::FullyEncoded);
}

QString chatFilesTransferLink(const QString &path, int number, const VContact &contact)
{
    return chatFilesLink(QStringLiteral("openFileTransfer"),
        path + QLatin1Char('+') + QString::number(number) + QLatin1Char('+')
            + QString::number(contact.toLocalId()));
}

// The file's name: what follows the last "/" (nothing when the path ends with one). It comes
// from whoever named the file, often the peer: it is text, not mark-up.
QString chatFilesAnchor(const QString &link, const QString &path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(link.toHtmlEscaped(), name.toHtmlEscaped());
}

QString chatFilesScreenshotRecord(const QString &link, const QPixmap &picture, const QString &path)
{
    if (picture.width() > ChatFilesPictureLimit || picture.height() > ChatFilesPictureLimit) {
        return QStringLiteral("<a href=\"%1\"><img height=%2 src=\"%3\"></a>")
            .arg(link.toHtmlEscaped(), QString::number(picture.height()), path.toHtmlEscaped());
    }
    return QStringLiteral("<a href=\"%1\"><img src=\"%2\"></a>")
        .arg(link.toHtmlEscaped(), path.toHtmlEscaped());
}

// The attention a record asks for: the window flashes while the tab is out of sight, the
// blinking ends a while after it is seen, and a contact whose tab is out of sight is marked
// as having news (once: an earlier mark keeps its time).
void chatFilesAttend(VChatTab *tab, const VContact &marked)
{
    VChat *window = tab ? tab->chat() : nullptr;
    const bool shown = chatFilesTabIsShown(tab);
    if (window && !shown)
        VDesktop::flashWindow(window, true);
    if (window && window->isActiveWindow())
        QTimer::singleShot(ChatFilesEndBlinkingMs, window, &VChat::slotEndBlinking);
    if (!shown && marked.isValid() && marked.newChatMessage().isNull())
        marked.setNewChatMessage(true);
}

} // namespace

void ChatPlugin::connectFileTransferSignals()
{
    VComponentCommunication *bus = VComponentCommunication::instance();
    connect(bus, &VComponentCommunication::receiveSingleScreenshoot, this,
        &ChatPlugin::slotReceiveSingleScreenshoot);
    connect(bus, &VComponentCommunication::receiveFileTransfer, this,
        &ChatPlugin::slotReceiveFileTransfer);
    connect(
        bus, &VComponentCommunication::sendFileTransfer, this, &ChatPlugin::slotSendFileTransfer);
}

QString ChatPlugin::sentFileNote(const QString &link) const
{
    return tr("sent file %1").arg(link);
}

VChatTab *ChatPlugin::recordTab(const VContact &contact)
{
    VChatTab *tab = chatTab(contact);
    if (!tab) {
        tab = openChatTab(contact, true);
        tab->setChatType(0);
        alertTab(tab);
    } else if (tab->chat() && !chatFilesTabIsShown(tab)) {
        VDesktop::flashWindow(tab->chat(), true);
    }
    return tab;
}

VCommunicationChannel ChatPlugin::recordChannel(const VContact &contact)
{
    VCommunicationChannel channel = m_lastChannel.value(contact);
    if (!channel.isValid()) {
        channel = contact.defaultCommunicationChannel(VCommunicationChannel::rovedavovTypes());
        m_lastChannel.insert(contact, channel);
    }
    return channel;
}

void ChatPlugin::slotReceiveFileTransfer(const VContact &contact, const QString &path, int number)
{
    if (!chatFilesRecordsTransfers())
        return;
    if (!contact.isValid()) {
        VDEBUG("Chat") << "A received file of no known contact is not recorded";
        return;
    }
    const QString text
        = tr("received file %1")
              .arg(chatFilesAnchor(chatFilesTransferLink(path, number, contact), path));
    VChatTab *tab = recordTab(contact);
    const VCommunicationChannel channel = recordChannel(contact);
    if (!tab->isPrivateSession() && m_saveHistory) {
        VLogger::appendChatMessage(channel, text, Vo::IncomingCommunication, Vo::SingleChatType,
            QDateTime::currentDateTime(), QUuid());
    }
    tab->showInfoMessage(text, contact);
    chatFilesAttend(tab, contact);
}

void ChatPlugin::slotSendFileTransfer(const VContact &contact, const QString &path, int number)
{
    if (!chatFilesRecordsTransfers())
        return;
    if (!contact.isValid()
        || !contact.defaultCommunicationChannel(VCommunicationChannel::rovedavovTypes())
                .isValid()) {
        VDEBUG("Chat") << "A sent file to a contact without a messenger channel is not recorded";
        return;
    }
    const QString text
        = sentFileNote(chatFilesAnchor(chatFilesTransferLink(path, number, contact), path));
    VChatTab *tab = recordTab(contact);
    const VCommunicationChannel channel = recordChannel(contact);
    if (!tab->isPrivateSession() && m_saveHistory) {
        VLogger::appendChatMessage(channel, text, Vo::OutgoingCommunication, Vo::SingleChatType,
            QDateTime::currentDateTime(), QUuid());
    }
    tab->showInfoMessage(text, VContact::currentUser());
}

void ChatPlugin::slotReceiveSingleScreenshoot(const VContactList &contacts, const QPixmap &picture,
    const QString &path, const VContact &sender)
{
    VContactList others = contacts;
    others.removeAll(VContact::currentUser());
    VDEBUG("Chat") << "contact list size: " << contacts.size();

    if (others.size() == 1) {
        const VContact contact = others.first();
        if (!contact.isValid()) {
            VDEBUG("Chat") << "A screenshot for no known contact is not recorded";
            return;
        }
        VChatTab *tab = recordTab(contact);
        tab->showPicture(picture, path, sender);
        const VCommunicationChannel channel = recordChannel(tab->contact());
        const QString link = chatFilesLink(QStringLiteral("openSlideshow"),
            path + QLatin1Char('+') + QString::number(tab->contact().toLocalId()));
        // Screenshots are kept whatever the history setting says.
        VLogger::appendChatMessage(channel, chatFilesScreenshotRecord(link, picture, path),
            Vo::IncomingCommunication, Vo::SingleChatType, QDateTime::currentDateTime(), QUuid());
        if (sender != VContact::currentUser())
            chatFilesAttend(tab, sender);
        return;
    }

    QPointer<VChatTab> first;
    for (const QPointer<VChatTab> &tab : std::as_const(m_multichatTabs)) {
        if (!first)
            first = tab;
        if (!tab)
            continue;
        const VContactList members = tab->memberList();
        if (members.size() != others.size())
            continue;
        const bool all = std::all_of(others.cbegin(), others.cend(),
            [&members](const VContact &contact) { return members.contains(contact); });
        if (all) {
            showScreenshotInMultichat(tab, picture, path, sender);
            return;
        }
    }
    if (first)
        showScreenshotInMultichat(first, picture, path, sender);
    else
        VDEBUG("Chat") << "A screenshot of no open chat is not recorded";
}

void ChatPlugin::showScreenshotInMultichat(
    VChatTab *tab, const QPixmap &picture, const QString &path, const VContact &sender)
{
    if (!tab)
        return;
    tab->showPicture(picture, path, sender);
    QString fragment = path;
    for (const VContact &member : tab->memberList())
        fragment += QLatin1Char('+') + QString::number(member.toLocalId());
    const QString link = chatFilesLink(QStringLiteral("openSlideshow"), fragment);
    VLogger::appendChatMessage(sender.defaultCommunicationChannel(Vo::VorlynRovedavov),
        chatFilesScreenshotRecord(link, picture, path), Vo::IncomingCommunication,
        Vo::MultiChatType, QDateTime::currentDateTime(),
        m_multichatLogIds.value(tab->multiChatId()));
    if (sender == VContact::currentUser())
        return;
    VChat *window = tab->chat();
    const bool shown = chatFilesTabIsShown(tab);
    if (window && !shown)
        VDesktop::flashWindow(window, true);
    const VContact standsFor = tab->contact();
    if (!shown && standsFor.isValid() && standsFor.newChatMessage().isNull())
        standsFor.setNewChatMessage(true);
}

} // namespace vorlyn
