#ifndef VORLYN_CHATPLUGIN_H
#define VORLYN_CHATPLUGIN_H

#include "vapplicationplugininterface.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcontactlist.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QUrl>
#include <QUuid>

class VChatSettings;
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

    // Windows and tabs.
    friend class ::tst_ChatPluginWindows;
    friend class ::tst_ChatPluginWindowsX11;
    VChat *createChatWindow();
    VChatTab *createChatTab(VChat *window);
    // Moves a tab into another window and offers it the move into the first window as the
    // tabbed mode asks.
    void placeTab(VChatTab *tab, VChat *window);
    void showTagNotes(VChatTab *tab);
    VChatTab *tabOfAction(int index) const;
    void privateSessionAction(VChatTab *tab);
    // Lets the user choose contacts of the service, preset from the tab.
    VContactList chooseContacts(VChatTab *tab);
    // Sends a request that waits for no answer.
    static void fireRequest(VProtocolMessage *message);
};

} // namespace vorlyn

#endif
