#ifndef VORLYN_VCHAT_H
#define VORLYN_VCHAT_H

#include <QList>
#include <QWidget>

class QStackedWidget;

namespace vorlyn {

class VChatTab;
class VStatusBar;
class VTabBar;

/*
 * The chat window: a top-level window that holds conversation tabs, the tab bar that switches
 * between them (its row hidden while one tab is open) and a status bar. The tabs, the stack of
 * their pages and the tab bar always hold the same order. GUI thread only.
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

    // The message tool bar's layout for a chat kind: 0 own network, 1 other network, 2 profile
    // chat, 3 widget visitor, 4 multichat.
    void setToolbarMode(int mode);
    int toolbarMode() const { return m_toolbarMode; }
    void updateSendActions();

    VTabBar *tabBar() const { return m_tabBar; }
    VStatusBar *statusBar() const { return m_statusBar; }

private Q_SLOTS:
    void slotChanged(int index);

private:
    VStatusBar *m_statusBar = nullptr;
    QStackedWidget *m_stack = nullptr;
    QList<VChatTab *> m_tabs;
    int m_currentIndex = -1;
    VTabBar *m_tabBar = nullptr;
    int m_toolbarMode = 0;
    QWidget *m_tabBarBack = nullptr;
};

} // namespace vorlyn

#endif
