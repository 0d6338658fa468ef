#ifndef VORLYN_CHATPLUGIN_H
#define VORLYN_CHATPLUGIN_H

#include "vapplicationplugininterface.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcontactlist.h"
#include "vwidgetinfo.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QUrl>
#include <QUuid>

class MultiChatStart;

#include <map>

class VChatSettings;
class tst_ChatPluginFiles;

class tst_ChatPluginWindows;
class tst_ChatPluginWindowsX11;

namespace vorlyn {

class Request;
class RippleChatWidget;
class VChat;
class VChatTab;
class VMultiMessageChat;
class VProtocolMessage;

/*
 * The root object of the chat plug-in, and the only one of its objects the program sees: the
 * application plug-in loader creates it through the plug-in's entry point and reaches it through
 * VApplicationPluginInterface.
 *
 * On construction it takes over the links of the schemes "sip", "sips", "ftp", "ftps", "sftp"
 * and "vorlyn" that the process opens through the desktop services, reads the chat settings,
 * follows the server connection's logins and stored messages, and registers the handlers of the
 * chat servers' pushes. Messages that came while the user was offline are shown once the user
 * is online and the known users are loaded, each contact's in its tab, with one note a tab.
 *
 * It keeps the open conversations by contact (and, for multichats and profile chats, by their
 * ids); the windows and tabs are deleted by unload(), not by the destructor. Every push handler
 * answers its push exactly once. GUI thread only.
 */
class ChatPlugin : public QObject, public VApplicationPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID VApplicationPluginInterface_iid)
    Q_INTERFACES(vorlyn::VApplicationPluginInterface)

public:
    // The URL schemes whose links the plug-in handles.
    static QStringList urlSchemes();

    ChatPlugin();
    ~ChatPlugin() override;

    void unload() override;
    quint16 id() override;
    QString name() override;
    QPixmap icon() override;
    QList<QPointer<VPanelWidget>> panelWidgets() override;
    QList<QPointer<VSettingsWidget>> settingsWidgets() override;
    QList<QPointer<QWidget>> rippleWidgets() override;
    QList<QPointer<QWidget>> tabWidgets() override;

    // The conversation tab of a contact, if one is open.
    VChatTab *chatTab(const VContact &contact) const;
    // The window that collects the tabs in tabbed mode, if there is one.
    VChat *firstChat() const;

    // Shows, logs and marks one incoming chat message (4,0x8001) and returns its tab.
    VChatTab *handleChatMessage(const VProtocolMessage &message);
    // The tab of a contact, opened (with the latest history lines when history is on) in the
    // given window, else in the first window in tabbed mode, else in a new window.
    VChatTab *openChatTab(const VContact &contact, bool withHistory, VChat *window = nullptr);

    // Private sessions: the chat actions "log" (asks the tab's partner to start or to end a
    // private session) and "exitnolog" (a private tab closes: the partner's session ends too).
    void askPrivateSession(VChatTab *tab);
    void endPrivateSession(VChatTab *tab);
    // The user's own account on another network through which the buddy last talked to him.
    VCommunicationChannel imcAccount(const VCommunicationChannel &buddy) const;

    // Profile and widget chats: the tab of a profile chat session, and the widget session
    // record whose visitor the contact stands for (false when it stands for none).
    VChatTab *profileChatTab(const QString &sessionKey) const;
    bool widgetInfoOf(const VContact &contact, VWidgetInfo *info) const;

    // Sending of one-to-one chats. The delays of the typing-stopped notice to ICQ contacts
    // (3000 ms) and of the end of a window's blinking after a message came (5000 ms).
    void setTypingStopDelay(int milliseconds) { m_typingStopDelay = milliseconds; }
    void setEndBlinkingDelay(int milliseconds) { m_endBlinkingDelay = milliseconds; }

public Q_SLOTS:
    void loginSuccess();
    void contactRemoved(const VContact &contact);
    void slotFailed(Request *request);

    void slotOpenChat(const VCommunicationChannel &channel);
    void slotNewMessage(Request *request);
    void slotIsTyping(Request *request);
    void slotAction(Request *request);
    void slotOpenMultiMessageChat(const VContactList &contacts);
    void slotDeleteChat();
    // Rereads the chat settings and offers each open tab outside the first window the move
    // into it while chats are tabbed.
    void updateActionsInTab();

    void slotSip(const QUrl &url);
    void slotFtp(const QUrl &url);
    void slotOpenInfocenter(const QUrl &url);

    // Pushes whose sessions other parts of the plug-in hold: answered, nothing else yet.
    void slotNoLogRequest(Request *request);
    void slotNoLogResponse(Request *request);
    void slotMultichatInvitation(Request *request);
    void slotUserJoinedMultichat(Request *request);
    void slotUserLeftMultiChat(Request *request);
    void slotMultichatIsTyping(Request *request);
    void slotMultichatMessage(Request *request);
    void slotMultichatUserKicked(Request *request);
    void slotMultichatClosed(Request *request);
    void profileChatInvitation(Request *request);
    void profileChatAccepted(Request *request);
    void profileChatRejected(Request *request);
    void profileChatMessage(Request *request);
    void profileChatClosed(Request *request);
    void profileChatOffline(Request *request);

    // Multichats: opening one with several contacts, creating it from a tab, the invitations,
    // joining, and the multi-communication dialog.
    void slotOpenMultiChat(const QList<VCommunicationChannel> &channels, bool startVoiceChat);
    void contactsToMultiChat(VContactList &contacts);
    void slotMultichatCreated(Request *request);
    void slotMultichatCreateFailed(Request *request);
    void slotMultichatAccepted(
        const QString &serverId, const QString &accessKey, const QString &multiChatId);
    void slotJoinNewMultichat(Request *request);
    void slotJoinNewMultichatFailed(Request *request);
    void openMultiCommunicationDialog();
    void slotMultiCommunication(const QString &kind);
    // The tab that shows a multichat, if it is open.
    VChatTab *multichatTab(quint32 multiChatId) const;

    // Files and screenshots that other plug-ins moved, recorded in the chats they concern.
    void slotReceiveFileTransfer(const VContact &contact, const QString &path, int number);
    void slotSendFileTransfer(const VContact &contact, const QString &path, int number);
    void slotReceiveSingleScreenshoot(const VContactList &contacts, const QPixmap &picture,
        const QString &path, const VContact &sender);

    // Private sessions and the notes on blocked contacts and on those the user is invisible to;
    // messages and typing of contacts on other networks, relayed by the IM accounts.
    void slotBlockAndHideAndInvisible();
    void slotImcommMessage(const VCommunicationChannel &account, const VCommunicationChannel &buddy,
        const QString &unused, const QString &text);
    void slotImcommIsTyping(
        const VCommunicationChannel &account, const VCommunicationChannel &buddy, bool typing);

    // Profile and widget chats.
    void profileChatInvitationSuccess(Request *request);
    void profileChatInvitationFailed(Request *request);
    void loadProfileDataSucceeded(Request *request);
    void askExtendedProfiles();
    void slotWidgetMessage(VWidgetInfo *info, const QString &message);
    void slotWidgetClosed(VWidgetInfo *info);

    // Sending of one-to-one chats: the sending tab's message (its plain text, its HTML and
    // whether it corrects the last one), the answer to a sent message, a message on behalf of
    // another component and the typing notices out.
    void slotNewMessage(const QString &text, const QString &html, bool replacesLast);
    void slotMessageFailed(Request *request);
    void slotSendChatMessage(const VContact &contact, const QString &text);
    void slotSendTyping();
    void slotSendEndTyping();

    // Windows and tabs: placing, moving and closing them, and the actions of their tool bars.
    void openChat(VContactList &contacts);
    void loadInChat(int kind, int id);
    void collapseTabbedChat();
    void collapseTabbedChat(int index, QPoint position);
    void moveTabToFirstChat();
    void slotActivatedChat();
    void slotDeleteChat(int index);
    void smileysChanged();
    void slotChatAction(const QString &action, int index);

private:
    VChat *createChat();
    void registerPushHandlers();
    // Answers a push with success and no response message.
    static void answerPush(Request *request);
    void alertTab(VChatTab *tab);
    void readSettings();
    void connectSettingsPage(VChatTab *tab);

    // Multichats.
    void startMultichat(const VContactList &contacts, VChatTab *tab);
    void inviteToMultichat(const VContactList &contacts, quint16 serverId, quint32 multiChatId);
    VContactList pickContacts(VChatTab *tab, bool onlyServiceContacts);
    // The registered tab of a multichat push, after answering the push; null when none is.
    VChatTab *multichatTabOfPush(Request *request, quint32 *multiChatId = nullptr);
    static VContact createMultichatContact();

    // Files and screenshots in chats.
    friend class ::tst_ChatPluginFiles;
    void connectFileTransferSignals();
    QString sentFileNote(const QString &link) const;
    void showScreenshotInMultichat(
        VChatTab *tab, const QPixmap &picture, const QString &path, const VContact &sender);
    // The tab of a file or screenshot record: opened with its history and alerting, or flashed.
    VChatTab *recordTab(const VContact &contact);
    // The channel last used with the contact, else its default messenger channel (kept).
    VCommunicationChannel recordChannel(const VContact &contact);

    // Profile and widget chats.
    struct WidgetSessionOrder
    {
        bool operator()(const VWidgetInfo &left, const VWidgetInfo &right) const;
    };
    void connectProfileAndWidgetChats();
    void inviteProfile(const VCommunicationChannel &channel);
    VChatTab *profileChatTabOf(Request *request);
    void showProfileChatMessage(VChatTab *tab, const QString &html);

    // Sending of one-to-one chats.
    void connectSending(VChatTab *tab);
    void sendToService(VChatTab *tab, const VCommunicationChannel &channel, const QString &html,
        bool replacesLast);
    void logOutgoing(VChatTab *tab, const VCommunicationChannel &channel, const QString &html,
        bool replacesLast);
    static QList<VContact> s_typingContacts;

    QHash<VContact, VCommunicationChannel> m_lastChannel;
    QMap<quint32, QUuid> m_multichatLogIds;
    QMap<QString, VContact> m_profileChatPartners;
    QHash<VCommunicationChannel, VCommunicationChannel> m_imcAccounts;
    QHash<VContact, QPointer<VChatTab>> m_chatTabs;
    QHash<QString, QPointer<VChatTab>> m_multichatTabs;
    QHash<QString, QPointer<VChatTab>> m_profileChatTabs;
    QPointer<VChatSettings> m_settingsWidget;
    QPointer<VChat> m_firstChat;
    QPointer<RippleChatWidget> m_rippleWidget;
    QPointer<VMultiMessageChat> m_multiMessageChat;
    bool m_tabbedChat = true;
    bool m_saveHistory = true;

    // Multichats.
    QPointer<MultiChatStart> m_multiCommunicationDialog;
    // Tabs whose voice chat starts as soon as their multichat is created.
    QList<QPointer<VChatTab>> m_voiceOnCreate;

    // Private sessions, tag notes and other networks.
    enum TagNote { NoTagNote = 0, BlockedNote = 1, StealthNote = 2 };
    void connectTagNotes();
    void connectOtherNetworks();
    // Shows the notes of the contact's "block" and "stealth" tags that the tab has not shown
    // since the tag was last set (a new tab shows those of the tags its contact carries).
    void showTagNotes(VChatTab *tab);
    // Partners whose answer to the user's private-session request is awaited.
    QSet<VContact> m_pendingPrivateSessions;

    // Profile and widget chats.
    std::map<VWidgetInfo, VContact, WidgetSessionOrder> m_widgetInfos;

    // Sending of one-to-one chats.
    int m_typingStopDelay = 3000;
    int m_endBlinkingDelay = 5000;

    // Windows and tabs.
    friend class ::tst_ChatPluginWindows;
    friend class ::tst_ChatPluginWindowsX11;
    VChat *createChatWindow();
    VChatTab *createChatTab(VChat *window);
    // Moves a tab into another window and offers it the move into the first window as the
    // tabbed mode asks.
    void placeTab(VChatTab *tab, VChat *window);
    VChatTab *tabOfAction(int index) const;
    // Sends a request that waits for no answer.
    static void fireRequest(VProtocolMessage *message);
};

} // namespace vorlyn

#endif
