#include "chatplugin.h"

#include "multichatstart.h"
#include "request.h"
#include "ripplechatwidget.h"
#include "vbaseusermodel.h"
#include "vchat.h"
#include "vchathtmlfilter.h"
#include "vchatprotocolmessage.h"
#include "vchatsettings.h"
#include "vchatsendhelpers.h"
#include "vchattab.h"
#include "vcommmain.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vdatetime.h"
#include "vdebug.h"
#include "vdesktop.h"
#include "vdir.h"
#include "vextendedprofileinformation.h"
#include "vfont.h"
#include "vinputsmileypicker.h"
#include "vinputtextedit.h"
#include "vinputtextwidget.h"
#include "vknownphonenumbers.h"
#include "vlogger.h"
#include "vmessagebox.h"
#include "vmultimessagechat.h"
#include "voperatingsystem.h"
#include "vphoneinfo.h"
#include "vphoneparser.h"
#include "vsettings.h"
#include "vshakewidget.h"
#include "vstatusbar.h"
#include "vtextbrowser.h"
#include "vtoolbar.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QTimer>

namespace vorlyn {

namespace {

// The client system of the service's own short-message client, which sends plain text.
constexpr int ChatPluginPlainTextClient = 18;
constexpr int ChatPluginHistoryLines = 10;
constexpr int ChatPluginTypingNoticeMs = 2000;

bool chatPluginIsShown(const VChatTab *tab)
{
    const VChat *window = tab ? tab->chat() : nullptr;
    return window && window->isActiveWindow() && window->isCurrentChatTab(tab);
}

} // namespace

QStringList ChatPlugin::urlSchemes()
{
    return { QStringLiteral("sip"), QStringLiteral("sips"), QStringLiteral("ftp"),
        QStringLiteral("ftps"), QStringLiteral("sftp"), QStringLiteral("vorlyn") };
}

ChatPlugin::ChatPlugin()
{
    QDesktopServices::setUrlHandler(QStringLiteral("sip"), this, "slotSip");
    QDesktopServices::setUrlHandler(QStringLiteral("sips"), this, "slotSip");
    QDesktopServices::setUrlHandler(QStringLiteral("ftp"), this, "slotFtp");
    QDesktopServices::setUrlHandler(QStringLiteral("ftps"), this, "slotFtp");
    QDesktopServices::setUrlHandler(QStringLiteral("sftp"), this, "slotFtp");
    QDesktopServices::setUrlHandler(QStringLiteral("vorlyn"), this, "slotOpenInfocenter");

    readSettings();

    VComponentLauncher *launcher = VComponentLauncher::instance();
    connect(launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat), this,
        &ChatPlugin::slotOpenChat);
    connect(launcher, &VComponentLauncher::openMultiMessageChat, this,
        &ChatPlugin::slotOpenMultiMessageChat);
    connect(launcher, qOverload<const QList<VCommunicationChannel> &>(&VComponentLauncher::openChat),
        this, [this](const QList<VCommunicationChannel> &channels) {
            slotOpenMultiChat(channels, false);
        });
    connect(VComponentCommunication::instance(),
        &VComponentCommunication::openMultiCommunicationDialog, this,
        &ChatPlugin::openMultiCommunicationDialog);

    connect(VComponentCommunication::instance(), &VComponentCommunication::sendChatMessage, this,
        &ChatPlugin::slotSendChatMessage);
    connect(VComponentCommunication::instance(), &VComponentCommunication::knownVorlynUserAreReady,
        this, &ChatPlugin::loginSuccess);
    VCommMain &comm = VCommMain::instance();
    connect(&comm, &VCommMain::onGotOfflineMessages, this, &ChatPlugin::loginSuccess);
    connect(&comm, &VCommMain::onLoginSuccess, this, &ChatPlugin::loginSuccess);
    if (comm.isOnline())
        loginSuccess();
    connect(VBaseUserModel::instance(), &VBaseUserModel::contactRemoved, this,
        [this](const VContact &contact) { contactRemoved(contact); });

    registerPushHandlers();
    connectFileTransferSignals();
    connectOtherNetworks();
    connectTagNotes();
    connectProfileAndWidgetChats();
}

ChatPlugin::~ChatPlugin() = default;

void ChatPlugin::registerPushHandlers()
{
    struct Handler
    {
        quint16 application;
        quint16 command;
        const char *slot;
    };
    static const Handler handlers[] = {
        { VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_MESSAGE,
            SLOT(slotNewMessage(Request *)) },
        { VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_ISTYPING,
            SLOT(slotIsTyping(Request *)) },
        { VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_NOLOGREQUEST,
            SLOT(slotNoLogRequest(Request *)) },
        { VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_NOLOGRESPONSE,
            SLOT(slotNoLogResponse(Request *)) },
        { VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_MULTICHATINVITATION,
            SLOT(slotMultichatInvitation(Request *)) },
        { VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_USERJOINEDMULTICHAT,
            SLOT(slotUserJoinedMultichat(Request *)) },
        { VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_USERLEFTMULTICHAT,
            SLOT(slotUserLeftMultiChat(Request *)) },
        { VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_MULTICHATISTYPING,
            SLOT(slotMultichatIsTyping(Request *)) },
        { VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_MULTICHATMESSAGE,
            SLOT(slotMultichatMessage(Request *)) },
        { VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_KICKEDOUTFROMMULTICHAT,
            SLOT(slotMultichatUserKicked(Request *)) },
        { VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_MULTICHATCLOSED,
            SLOT(slotMultichatClosed(Request *)) },
        { VProtocolDef::APPL_PROFILECHAT, 0x8010, SLOT(profileChatInvitation(Request *)) },
        { VProtocolDef::APPL_PROFILECHAT, 0x8011, SLOT(profileChatAccepted(Request *)) },
        { VProtocolDef::APPL_PROFILECHAT, 0x8012, SLOT(profileChatRejected(Request *)) },
        { VProtocolDef::APPL_PROFILECHAT, 0x8013, SLOT(profileChatMessage(Request *)) },
        { VProtocolDef::APPL_PROFILECHAT, 0x8014, SLOT(profileChatClosed(Request *)) },
        { VProtocolDef::APPL_PROFILECHAT, 0x8015, SLOT(profileChatOffline(Request *)) },
        { VProtocolDef::APPL_CHAT, VProtocolDef::CMD_CH_CL_CHATACTION,
            SLOT(slotAction(Request *)) },
    };
    VCommMain &comm = VCommMain::instance();
    for (const Handler &handler : handlers)
        comm.setRequestHandler(handler.application, handler.command, this, handler.slot);
}

void ChatPlugin::readSettings()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("chat"));
    m_tabbedChat = settings.value(QStringLiteral("tabbedchat"), true).toBool();
    m_saveHistory = settings.value(QStringLiteral("savehistory"), true).toBool();
    settings.endGroup();
}

void ChatPlugin::unload()
{
    QList<QPointer<VChat>> windows;
    auto collect = [&windows](const auto &tabs) {
        for (const QPointer<VChatTab> &tab : tabs) {
            if (tab && tab->chat() && !windows.contains(tab->chat()))
                windows.append(tab->chat());
        }
    };
    collect(m_chatTabs);
    collect(m_multichatTabs);
    collect(m_profileChatTabs);
    m_chatTabs.clear();
    m_multichatTabs.clear();
    m_profileChatTabs.clear();
    for (const QPointer<VChat> &window : std::as_const(windows))
        delete window.data();
    // A window whose tabs all went keeps no entry above; it goes as well.
    delete m_firstChat.data();

    m_lastChannel.clear();
    m_multichatLogIds.clear();
    m_profileChatPartners.clear();
    m_imcAccounts.clear();
    // The typing-stopped notices of this instance's timers will not come any more.
    s_typingContacts.clear();

    VExtendedProfileInformation::destroyInstance();
    delete m_settingsWidget.data();
    delete m_rippleWidget.data();
    delete m_multiMessageChat.data();
    delete m_multiCommunicationDialog.data();

    // The links of the schemes go back to the desktop: a handler that no longer exists would
    // swallow them.
    for (const QString &scheme : urlSchemes())
        QDesktopServices::unsetUrlHandler(scheme);
}

quint16 ChatPlugin::id()
{
    return VProtocolDef::APPL_CHAT;
}

QString ChatPlugin::name()
{
    return tr("vorlyn Chat");
}

QPixmap ChatPlugin::icon()
{
    return QPixmap();
}

QList<QPointer<VPanelWidget>> ChatPlugin::panelWidgets()
{
    return {};
}

QList<QPointer<VSettingsWidget>> ChatPlugin::settingsWidgets()
{
    if (!m_settingsWidget) {
        m_settingsWidget = new VChatSettings;
        connect(m_settingsWidget.data(), &VChatSettings::sendSettingsChanged, this,
            &ChatPlugin::updateActionsInTab);
        for (const QPointer<VChatTab> &tab : std::as_const(m_chatTabs))
            connectSettingsPage(tab);
        for (const auto *tabs : { &m_multichatTabs, &m_profileChatTabs }) {
            for (const QPointer<VChatTab> &tab : *tabs)
                connectSettingsPage(tab);
        }
        if (m_multiMessageChat)
            connect(m_settingsWidget.data(), &VChatSettings::sendSettingsChanged,
                m_multiMessageChat.data(), &VMultiMessageChat::settingsChanged);
    }
    return { QPointer<VSettingsWidget>(m_settingsWidget.data()) };
}

void ChatPlugin::connectSettingsPage(VChatTab *tab)
{
    if (tab && m_settingsWidget)
        connect(m_settingsWidget.data(), &VChatSettings::sendSettingsChanged, tab,
            &VChatTab::settingsChanged);
}

QList<QPointer<QWidget>> ChatPlugin::rippleWidgets()
{
    if (!m_rippleWidget)
        m_rippleWidget = new RippleChatWidget;
    return { QPointer<QWidget>(m_rippleWidget.data()) };
}

QList<QPointer<QWidget>> ChatPlugin::tabWidgets()
{
    return {};
}

VChatTab *ChatPlugin::chatTab(const VContact &contact) const
{
    return m_chatTabs.value(contact).data();
}

VChat *ChatPlugin::firstChat() const
{
    return m_firstChat.data();
}

void ChatPlugin::loginSuccess()
{
    VCommMain *comm = VCommMain::instancePtr();
    if (!comm || !comm->isOnline() || !VComponentCommunication::knownVorlynUserReady())
        return;
    QList<VProtocolMessage *> stored;
    if (!comm->getOfflineMessages(VProtocolDef::APPL_CHAT, stored))
        return;
    // The store is emptied before anything is shown: a signal that comes while the messages
    // are shown finds nothing to show twice.
    QList<VProtocolMessage> messages;
    for (const VProtocolMessage *message : std::as_const(stored)) {
        if (message && message->command().command() == VProtocolDef::CMD_CH_CL_MESSAGE)
            messages.append(*message);
    }
    comm->removeOfflineMessages(VProtocolDef::APPL_CHAT, stored, true);
    VDEBUG("Chat") << "Showing" << messages.size() << "chat messages kept while offline";

    QList<QPointer<VChatTab>> tabs;
    for (const VProtocolMessage &message : std::as_const(messages)) {
        const QPointer<VChatTab> tab = handleChatMessage(message);
        if (tab && !tabs.contains(tab))
            tabs.append(tab);
    }
    for (const QPointer<VChatTab> &tab : std::as_const(tabs)) {
        if (tab)
            tab->showOfflineNotice();
    }
}

void ChatPlugin::contactRemoved(const VContact &contact)
{
    const QPointer<VChatTab> tab = m_chatTabs.take(contact);
    m_lastChannel.remove(contact);
    if (!tab)
        return;
    VChat *window = tab->chat();
    if (!window) {
        delete tab.data();
        return;
    }
    window->deleteChatTab(tab.data());
    if (window->chatTabCount() == 0)
        window->close();
}

void ChatPlugin::slotFailed(Request *request)
{
    if (!request)
        return;
    delete static_cast<VContact *>(request->userData());
    VCommMain::instance().freeRequest(request);
}

VChat *ChatPlugin::createChat()
{
    return createChatWindow();
}

VChatTab *ChatPlugin::openChatTab(const VContact &contact, bool withHistory, VChat *window)
{
    if (VChatTab *tab = chatTab(contact))
        return tab;
    if (!window)
        window = (!m_tabbedChat || !m_firstChat) ? createChat() : m_firstChat.data();
    VChatTab *tab = createChatTab(window);
    tab->setContact(contact);
    if (withHistory && m_saveHistory) {
        QList<MessageStruct> lines = VLogger::lastMessages(contact, ChatPluginHistoryLines + 1);
        if (lines.size() > ChatPluginHistoryLines) {
            tab->showHistoryLink();
            lines = lines.mid(lines.size() - ChatPluginHistoryLines);
        }
        for (const MessageStruct &line : std::as_const(lines)) {
            const VContact sender
                = line.direction == Vo::IncomingCommunication ? contact : VContact::currentUser();
            tab->showHistoryMessage(line.message, sender, line.created, line.channelType);
        }
    }
    window->addChatTab(tab);
    tab->showMoveToFirstChatAction(m_tabbedChat && window != m_firstChat);
    if (VTextBrowser *output = tab->outputView())
        output->verticalScrollBar()->setValue(output->verticalScrollBar()->maximum());
    m_chatTabs.insert(contact, tab);
    showTagNotes(tab);
    window->restoreChatGeometry();
    return tab;
}

void ChatPlugin::alertTab(VChatTab *tab)
{
    VChat *window = tab ? tab->chat() : nullptr;
    if (!window)
        return;
    if (window->chatTabCount() == 1) {
        // A window made for this message: there, minimised, without taking the focus.
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->showMinimized();
    }
    if (!chatPluginIsShown(tab))
        VDesktop::flashWindow(window, true);
}

VChatTab *ChatPlugin::handleChatMessage(const VProtocolMessage &message)
{
    const VChatProtocolMessage::ChatMessage in = VChatProtocolMessage::readChatMessage(message);
    if (in.senderId.isEmpty() || in.senderId == QLatin1String("0")) {
        VDEBUG("Chat") << "A chat message without a sender is dropped";
        return nullptr;
    }
    VContact contact = VContact::fromVorlynId(in.senderId);
    if (!contact.isValid())
        contact = VContact::createContactFromVorlynId(in.senderId, true);
    if (!contact.isValid()) {
        VDEBUG("Chat") << "No contact can stand for the sender of a chat message";
        return nullptr;
    }
    VCommunicationChannel channel = contact.communicationChannel(Vo::VorlynRovedavov, in.senderId);
    if (!channel.isValid())
        channel = contact.defaultCommunicationChannel(Vo::VorlynRovedavov);
    m_lastChannel.insert(contact, channel);

    QString text = vPlaceChatAttachments(VFont::fromPixelToPointSize(in.html), in.attachments);
    if (int(channel.clientType()) == ChatPluginPlainTextClient && !in.sent.isValid())
        text = text.toHtmlEscaped();
    // Links in a peer's message are not followed: only the mark-up the program adds itself
    // makes links.
    text = vRemoveAnchors(text);

    VChatTab *tab = chatTab(contact);
    if (!tab) {
        tab = openChatTab(contact, true);
        tab->setChatType(0);
        alertTab(tab);
    } else if (!chatPluginIsShown(tab) && tab->chat()) {
        VDesktop::flashWindow(tab->chat(), true);
    }
    if (VInputTextWidget *input = tab->inputWidget(); input && input->textEdit())
        text = input->textEdit()->makeOfflineToVorlynMessage(text);

    const QDateTime time = in.sent.isValid() ? in.sent : QDateTime::currentDateTime();
    if (!tab->isPrivateSession() && m_saveHistory) {
        if (in.replacesLast)
            VLogger::changeLastChatMessage(channel, text, Vo::IncomingCommunication, time);
        else
            VLogger::appendChatMessage(
                channel, text, Vo::IncomingCommunication, Vo::SingleChatType, time, QUuid());
    }
    if (VChat *window = tab->chat(); window && window->isActiveWindow())
        QTimer::singleShot(m_endBlinkingDelay, window, &VChat::slotEndBlinking);
    if (!chatPluginIsShown(tab) && contact.newChatMessage().isNull())
        contact.setNewChatMessage(true);
    tab->setChatType(0);
    tab->showReceivedMessage(text, time, in.sent.isValid(), in.replacesLast);
    return tab;
}

void ChatPlugin::answerPush(Request *request)
{
    if (request)
        VCommMain::instance().requestSucceeded(request, nullptr);
}

void ChatPlugin::slotNewMessage(Request *request)
{
    if (!request)
        return;
    if (const VProtocolMessage *message = request->requestMessage())
        handleChatMessage(*message);
    answerPush(request);
}

void ChatPlugin::slotIsTyping(Request *request)
{
    if (!request)
        return;
    const VProtocolMessage *message = request->requestMessage();
    const QString sender = message ? VChatProtocolMessage::argumentText(*message, 0) : QString();
    answerPush(request);
    const VContact contact = VContact::fromVorlynId(sender);
    VChatTab *tab = contact.isValid() ? chatTab(contact) : nullptr;
    if (tab && tab->chat() && tab->chat()->isCurrentChatTab(tab)) {
        tab->chat()->statusBar()->showMessage(
            contact.nickname().toHtmlEscaped() + QLatin1Char(' ') + tr("is typing ..."),
            ChatPluginTypingNoticeMs);
    }
}

void ChatPlugin::slotAction(Request *request)
{
    if (!request)
        return;
    const VProtocolMessage *message = request->requestMessage();
    const QString sender = message ? VChatProtocolMessage::argumentText(*message, 0) : QString();
    const quint32 action = message ? VChatProtocolMessage::argumentNumber(*message, 1) : 0;
    answerPush(request);
    const VContact contact = VContact::fromVorlynId(sender);
    VChatTab *tab = contact.isValid() ? chatTab(contact) : nullptr;
    if (action != 1 || !tab || !tab->chat() || !tab->chat()->isCurrentChatTab(tab))
        return;
    if (!tab->canShake())
        return;
    VChat *window = tab->chat();
    auto *shake = window->findChild<VShakeWidget *>(QString(), Qt::FindDirectChildrenOnly);
    if (!shake)
        shake = new VShakeWidget(window);
    shake->shakeWidget();
}

void ChatPlugin::slotOpenChat(const VCommunicationChannel &channel)
{
    VCommMain *comm = VCommMain::instancePtr();
    if (!comm || !comm->isOnline()) {
        VMessageBox::warning(nullptr, QString(), tr("Offline"),
            tr("To open a chat-window you need to go online."), QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    const VContact contact = channel.contact();
    if (!contact.isValid())
        return;
    m_lastChannel.insert(contact, channel);
    if (channel.type() == Vo::VorlynExtendedProfile) {
        // Chats with profiles are opened by their invitation's answer.
        inviteProfile(channel);
        return;
    }
    VChatTab *tab = openChatTab(contact, channel.type() != Vo::VorlynWebRovedavov);
    if (!tab->chat())
        return;
    tab->chat()->setCurrentChatTab(tab);
    const int type = channel.type();
    if (type == Vo::VorlynRovedavov)
        tab->setChatType(0);
    else if (type == Vo::VorlynWebRovedavov)
        tab->setChatType(5);
    else if (type >= 20 && type <= 90)
        tab->setChatType(1);
    tab->chat()->show();
    VDesktop::setForeground(tab->chat());
}

void ChatPlugin::slotOpenMultiMessageChat(const VContactList &contacts)
{
    if (!m_multiMessageChat) {
        m_multiMessageChat = new VMultiMessageChat(this);
        if (m_settingsWidget)
            connect(m_settingsWidget.data(), &VChatSettings::sendSettingsChanged,
                m_multiMessageChat.data(), &VMultiMessageChat::settingsChanged);
    }
    m_multiMessageChat->show();
    if (!contacts.isEmpty())
        m_multiMessageChat->addContacts(contacts);
    VDesktop::setForeground(m_multiMessageChat);
}

void ChatPlugin::slotSip(const QUrl &url)
{
    const VContact contact
        = VKnownPhonenumbers::instance()->contactOfParsed(url.path(), Vo::LandlinePhone);
    if (!contact.isValid())
        return;
    const QList<VCommunicationChannel> channels
        = contact.communicationChannelList({ Vo::LandlinePhone, Vo::MobilePhone }, QString());
    VPhoneParser parser;
    const QString number = parser.parse(url.path()).parsedNumber();
    for (const VCommunicationChannel &channel : channels) {
        if (channel.id() == number) {
            VComponentLauncher::emitOpenPhone(channel);
            return;
        }
    }
}

void ChatPlugin::slotFtp(const QUrl &url)
{
    // The address goes to the desktop's opener as one argument, never through a shell.
    if (!QProcess::startDetached(QStringLiteral("xdg-open"), { url.toString(QUrl::FullyEncoded) }))
        VDEBUG("Chat") << "The desktop's opener did not start for a file-transfer link";
}

void ChatPlugin::slotOpenInfocenter(const QUrl &url)
{
    QString text = url.toString();
    auto removeAll = [&text](const QString &prefix) {
        text.remove(prefix, Qt::CaseInsensitive);
        return text;
    };
    if (text.contains(QLatin1String("vorlyn://openInfoCenter"), Qt::CaseInsensitive)) {
        bool ok = false;
        const int id = removeAll(QStringLiteral("vorlyn://openInfoCenter")).toInt(&ok);
        if (!ok || id != -1)
            VComponentLauncher::emitOpenInfoCenter(
                VContact(ok ? id : 0), VComponentLauncher::InfoCenterWidget(0));
    } else if (text.contains(QLatin1String("vorlyn://openSlideshow"), Qt::CaseInsensitive)) {
        const QStringList parts
            = removeAll(QStringLiteral("vorlyn://openSlideshow#")).split(QLatin1Char('+'));
        VContactList contacts;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            bool ok = false;
            const int id = parts.at(i).toInt(&ok);
            if (ok)
                contacts.append(VContact(id));
        }
        VComponentCommunication::emitActivateSingleScreenshoot(contacts, parts.value(0));
    } else if (text.contains(QLatin1String("vorlyn://openFileTransfer"), Qt::CaseInsensitive)) {
        const QStringList parts
            = removeAll(QStringLiteral("vorlyn://openFileTransfer#")).split(QLatin1Char('+'));
        if (parts.size() == 3)
            VComponentCommunication::emitActivateFile(
                VContact(parts.at(2).toInt()), parts.at(0), parts.at(1).toInt());
    } else if (text.contains(QLatin1String("vorlyn://openFile"), Qt::CaseInsensitive)) {
        const QString path = removeAll(QStringLiteral("vorlyn://openFile#"));
        // Only a file that is there, named by its full local path, is shown.
        const QFileInfo file(path);
        if (QDir::isAbsolutePath(path) && file.isFile())
            VOperatingSystem::openFolderAndSelectFile(file.absoluteFilePath());
    }
}

} // namespace vorlyn
