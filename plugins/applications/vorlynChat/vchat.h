#ifndef VORLYN_VCHAT_H
#define VORLYN_VCHAT_H

#include "vcontactlist.h"
#include "vtabbar.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class QAction;
class QLabel;
class QStackedWidget;
class VContactActionList;
class tst_VChat;
class tst_VChatX11;

namespace vorlyn {

class VChatTab;
class VLinkButton;
class VSexyBack;
class VStatusBar;
class VToolBar;

/*
 * The chat window: a top-level window that holds conversation tabs, the tab bar that switches
 * between them (its row hidden while one tab is open), the message tool bar of the current
 * conversation and a status bar. The tabs, the stack of their pages and the tab bar always hold
 * the same order. The window never talks to the server: every request that needs the server or
 * another plug-in leaves it as action(command, tabIndex) or one of its other signals. It takes
 * drops of tabs from other chat windows, contacts, HTML, pictures, text and files. GUI thread
 * only.
 */
class VChat : public QWidget
{
    Q_OBJECT

public:
    explicit VChat(QWidget *parent = nullptr);
    ~VChat() override;

    void addChatTab(VChatTab *tab);
    // Removes the tab at index from the window and hands it back, not deleted; null when the
    // index names no tab.
    VChatTab *takeChatTab(int index);
    void deleteChatTab(VChatTab *tab);
    void deleteChatTab(int index);
    void updateChatTab(VChatTab *tab);
    void updateChatTabData(VChatTab *tab);
    void setCurrentChatTab(VChatTab *tab);
    void setCurrentTabIndex(int index);
    bool isCurrentChatTab(const VChatTab *tab) const;
    VChatTab *currentChatTab() const;
    VChatTab *chatTab(int index) const;
    int chatTabCount() const { return int(m_tabs.size()); }
    int indexOfChatTab(const VChatTab *tab) const;

    // Restores the saved window geometry for a window with one conversation.
    void restoreChatGeometry();
    // True when the tab at index may be closed; asks the user when ask is true, raises the
    // server-side exit command and saves the geometry.
    bool mayCloseTab(int index, bool ask);

    // The message tool bar's layout: 0 own network, 1 other network, 2 profile chat with a
    // non-contact, 3 widget visitor, 4 multichat.
    void setToolbarMode(int mode);
    int toolbarMode() const { return m_toolbarMode; }
    void updateSendActions();
    void updateTextStyleAction();
    QPoint toolbarActionPosition(QAction *action) const;
    // Connects the private-session, Pictures, Shake and desktop-sharing entries to their
    // feature slots, or to the notices that other networks' contacts get.
    void connectFeatureActions(bool notices);

    VTabBar *tabBar() const { return m_tabBar; }
    VStatusBar *statusBar() const { return m_statusBar; }
    VToolBar *messageToolBar() const { return m_toolBar; }

Q_SIGNALS:
    void action(const QString &command, int tabIndex);
    void activated();
    void hid(int tabIndex);
    void sendCollapsChat();
    void sendCollapsChat(int tabIndex, QPoint pos = QPoint(0, 0));
    void sendLoadInChat(int kind, int id);
    void sendOpenChat(VContactList &contacts);
    void sendContactsToMultiChat(VContactList &contacts);
    // From the destructor, while the window and its tabs are still whole; QObject::destroyed
    // comes when only the QWidget is left of it.
    void windowEnding();

public Q_SLOTS:
    void slotEndBlinking();

private Q_SLOTS:
    void slotAdd();
    void slotScreenshotTimer();
    void slotScreenshot();
    void slotToolbarTimer();
    void slotToolbar();
    void slotAddTimer();
    void slotChangeFormat();
    void slotHistoryLogTimer();
    void slotHistoryLog();
    void slotNoHistoryLog();
    void slotSwitchToNextTab();
    void slotSwitchToPreviousTab();
    void slotKickSomeShit();
    void slotAddSmiley();
    void slotSetFocusToTextEdit();
    void slotSlideshowTimer();
    void slotSlideshow();
    void slotNoSlideshow();
    void slotDesktopSharingTimer();
    void slotDesktopSharing();
    void slotNoDesktopSharing();
    void slotInfoCenter();
    void slotFileTransfer();
    void slotNoAddUser();
    void slotChanged(int index);
    void slotCardLogHistory(bool on);
    void askToAuthUser();
    void slotShakeTimer();
    void slotShake();
    void slotNoShake();
    void tabBarContextMenu(const QPoint &pos);
    void closeTab();
    void closeTab(int index, VTabBar::VTabBarClosingCause cause);
    void beforeCloseTab(int index, VTabBar::VTabBarClosingCause cause, bool &veto, QPoint pos);
    void tabInOwnWindow();
    void changeTabs(int position, bool fromThisBar, QVariant data, bool &move);
    void contactsToMultiChat();
    void contactsToChat();
    void showCommercial(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class ::tst_VChat;
    friend class ::tst_VChatX11;

    void buildToolBar(bool plain);
    void showNotice(QAction *anchor, const QString &picture, const QString &title,
        const QString &text);
    void loadDroppedTab(const QVariant &data);
    void dropContacts(const QMimeData *data, QPoint pos);
    void dropFiles(const QMimeData *data);
    void saveGeometryOf(int index);

    VStatusBar *m_statusBar = nullptr;
    QStackedWidget *m_stack = nullptr;
    QList<VChatTab *> m_tabs;
    QAction *m_screenshotAction = nullptr;
    QAction *m_widgetIconAction = nullptr;
    QAction *m_widgetCaptionAction = nullptr;
    QAction *m_fileAction = nullptr;
    VToolBar *m_toolBar = nullptr;
    QAction *m_picturesAction = nullptr;
    QAction *m_shakeAction = nullptr;
    QAction *m_desktopSharingAction = nullptr;
    QAction *m_historyAction = nullptr;
    QPointer<QAction> m_addToContactListAction;
    QAction *m_textStyleAction = nullptr;
    QAction *m_privateSessionAction = nullptr;
    int m_currentIndex = -1;
    int m_contextIndex = -1;
    VTabBar *m_tabBar = nullptr;
    int m_toolbarMode = 0;
    QPointer<QLabel> m_widgetIconLabel;
    QPointer<QLabel> m_widgetCaptionLabel;
    VContactList m_droppedContacts;
    VSexyBack *m_tabBarBack = nullptr;
    VLinkButton *m_advertisement = nullptr;
    QAction *m_chatAction = nullptr;
    QAction *m_callAction = nullptr;
    QAction *m_sendAction = nullptr;
    QAction *m_multiAction = nullptr;
    QAction *m_addAction = nullptr;
    VContactActionList *m_multiContactActions = nullptr;
    VContactActionList *m_callContactActions = nullptr;
};

} // namespace vorlyn

#endif
