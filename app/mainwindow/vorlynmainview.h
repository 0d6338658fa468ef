#ifndef VORLYN_VORLYNMAINVIEW_H
#define VORLYN_VORLYNMAINVIEW_H

#include "vabstractcontactdynamicmodel.h"
#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vorlynapp_export.h"
#include "vprotocolextendedprofile.h"
#include "vprotocolmessage.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

class QAbstractItemView;
class QAction;
class QMenu;
class QMenuBar;
class QVBoxLayout;
class VStackedWidget;
class VorlynFirstView;
class tst_VorlynMainView;

namespace vorlyn {

class VBackToCallPanel;
class VContactFilter;
class VContactListAdvertisement;
class VContactMainListView;
class VContactMainTreeView;
class VPanel;
class VPanelWidget;
class VSearchContactDialog;
class VSexyBack;
class VTabBar;
class VUpdaterProgressPanel;
class VorlynProductAdView;
class VorlynUserInfoPanel;
class infoPanel;
class rippleStylePanel;

/*
 * The window content the user sees while signed in: menu bar, updater and back-to-call bars,
 * user info panel, product advertisement strip, tab bar, one page stack (the contact page with
 * filter line, optional info panel and the contact list or tree; plug-in tab pages and panels;
 * the side panel for contact actions), the action panel and the contact-list advertisement.
 *
 * The main controller creates it when a login reaches the contact list, with itself as parent,
 * and deletes it at sign-out; other windows reach it through instance(), which is null while
 * nobody is signed in. The view options live in group "view" of the user's "vorlyn" settings.
 * The tab widgets of the plug-ins are taken out of the page stack before the view goes, so that
 * they stay with their plug-ins. GUI thread only.
 */
class VORLYNAPP_EXPORT VorlynMainView : public QWidget
{
    Q_OBJECT

public:
    explicit VorlynMainView(QWidget *parent);
    ~VorlynMainView() override;

    // The view most recently constructed while it lives, else null; never creates one.
    static VorlynMainView *instance();

    VorlynUserInfoPanel *userInfoPanel() const;
    VContactFilter *contactFilter() const;
    QAbstractItemView *currentView() const;
    QMenuBar *menuBar() const;

    // True when the social-network tab of that id ("twitter", "facebook") has an account.
    static bool isSocialNetworkTabActive(const QString &id);

    // The addresses the Help menu opens in the desktop's browser.
    static QUrl websiteUrl();
    static QUrl supportWebsiteUrl();

Q_SIGNALS:
    // The user chose another own status in the view.
    void changeStatus(const vorlyn::VProtocolMessage::UserStatus status);
    void contactListModelChanged(vorlyn::VAbstractContactDynamicModel *model);

public Q_SLOTS:
    // Contact views, filter and view options
    void onShowContactTreeView(bool show);
    void onHideOfflineContatcs(bool hide);
    void onShowOwnInformation();
    void onAutohideMenu();
    void onMenuViewPopup();
    void onAtSettingsChanged();
    void onFilter(const QString &text);
    void onModelLayoutChanged();
    void onTagAdded(
        const VContactList &contacts, const QString &tag, vorlyn::VBaseUserModel::SenderId sender);
    void onTagAdded(const VContactList &contacts, const QString &tag);
    void onContactAboutToRemove(const VContact &contact, vorlyn::VBaseUserModel::SenderId sender);
    void onContactAboutToRemove(const VContact &contact);

    // Pages and tabs
    void contactWidgetsSwitchCurrent(QWidget *page);
    void goBackToContactList();
    void soonPluginPanelShowContactList();
    void soonPluginPanelShowPanelWidget(vorlyn::VPanelWidget *panel, bool toggle);
    void onShowTabs(bool show);
    void onHideUnActiveTabs(bool hide);
    void setCurrentTabWidget(int index);
    void onChangeTab(int index);
    void onOpenTab(const QString &id, bool focus = true);
    void onNewSocialNetworkAccount();

    // Launcher and bus requests, menu entries
    void onShowOwnProfile(vorlyn::VComponentLauncher::OwnProfileWidget widget);
    void onShowOwnProfile();
    void onShowExtendedProfilePage(vprotocol_extendedprofile::ProfileType type);
    void onShowAddressManager();
    void onShowAddressManager(const VContact &contact);
    void onShowDeleteContactDialog(const VContact &contact);
    void onShowInviteFriends();
    void onOpenVorlynStore();
    void onShowCreditAccount();
    void onShowWebsite();
    void onShowSupportWebsite();
    void onOpenWebFolder();
    void onOpenPhone(const VCommunicationChannel &channel);
    void onOpenPhone();
    void onOpenVideoChat(const VContact &contact);
    void onOpenRss();
    void onOpenSearchContactDialog(bool showSearchPage = false, bool searchImmediately = true,
        QString text = QString(),
        vprotocol_extendedprofile::ProfileType type
        = vprotocol_extendedprofile::ChatCommunityProfile);
    void onOpenSms(const VCommunicationChannel &channel);
    void onOpenEmail(
        const VCommunicationChannel &channel, vorlyn::VComponentLauncher::EmailHandler handler);
    void onRippleSendPicture(const VCommunicationChannel &channel);
    void onRippleSendScreenshot(const VCommunicationChannel &channel);
    void onRippleGoToWidget(const VCommunicationChannel &channel, quint16 appId, qint32 value);
    void onRippleOpenActionMenu(const VCommunicationChannel &channel);

    // Bars and the contact-list advertisement
    void onCallStarted();
    void onCallStopped();
    void updateBackToCallPanelVisibility();
    void onCurrentWidgetChanged(int index);
    void soonAdvertismentContactListAdChanged();
    void soonAdvertisementBannerPictureClicked();
    void soonAdvertisementBannerBrowserLoadFinished(bool ok);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class ::tst_VorlynMainView;

    void createMenuBar(QList<QMenu *> &menus);
    void loadViewSettings();
    void checkFirstView();
    bool decideInfoPanel();
    void loadTabWidgets(bool hideUnActive);
    void unloadTabWidgets();
    void createRippleStylePanel(const VCommunicationChannel &channel);
    // The order number of a page for the slide direction.
    int switchOrder(QWidget *page) const;
    VAbstractContactDynamicModel *modelOf(QAbstractItemView *view) const;
    static VContactList contactListContacts();

    QPointer<VSexyBack> m_back;
    QPointer<QVBoxLayout> m_backLayout;
    QPointer<QMenuBar> m_menuBar;
    QPointer<QMenu> m_viewMenu;
    QPointer<QAction> m_actShowOwnInformation;
    QPointer<QAction> m_actShowContactTree;
    QPointer<QAction> m_actHideOfflineContacts;
    QPointer<QAction> m_actAutoHideMenu;
    QPointer<QAction> m_actShowTabs;
    QPointer<QAction> m_actHideUnActiveTabs;
    QPointer<VStackedWidget> m_pageStack;
    QPointer<QWidget> m_contactPage;
    QPointer<QVBoxLayout> m_contactPageLayout;
    QPointer<VStackedWidget> m_contactViewStack;
    QPointer<VContactMainListView> m_listView;
    QPointer<VContactMainTreeView> m_treeView;
    QPointer<VorlynFirstView> m_firstView;
    QPointer<VSearchContactDialog> m_searchDialog;
    QPointer<rippleStylePanel> m_rippleStylePanel;
    QPointer<infoPanel> m_infoPanel;
    QPointer<QAbstractItemView> m_currentView;
    QPointer<VorlynUserInfoPanel> m_userInfoPanel;
    QPointer<VTabBar> m_tabBar;
    QPointer<VPanel> m_panel;
    QPointer<VContactFilter> m_contactFilter;
    QPointer<VUpdaterProgressPanel> m_updaterProgressPanel;
    QPointer<VBackToCallPanel> m_backToCallPanel;
    QPointer<VorlynProductAdView> m_productAdView;
    QPointer<VPanelWidget> m_callPanel;
    QPointer<VContactListAdvertisement> m_contactListAd;
    bool m_hideOfflineContacts = false;
    bool m_showTabs = false;
    bool m_hideUnActiveTabs = false;
    bool m_filterPending = false;
    QString m_filterText;
    bool m_goToWidgetActive = false;
    bool m_preferRipplePanel = false;

    static bool s_openSmsActive;
    static bool s_openEmailActive;
    static bool s_sendPictureActive;
    static bool s_sendScreenshotActive;
};

} // namespace vorlyn

#endif
