// The main view: its structure, construction and destruction, the view options, the switch
// between contact list and tree, the filter and the first-run page.
#include "vorlynmainview.h"

#include "infopanel.h"
#include "ripplestylepanel.h"
#include "vabstractcontactdynamicmodel.h"
#include "vadvertisement.h"
#include "vapplicationpluginloader.h"
#include "vbacktocallpanel.h"
#include "vcomponentcommunication.h"
#include "vcontactfilter.h"
#include "vcontactlistadvertisement.h"
#include "vcontactmainlistview.h"
#include "vcontactmaintreeview.h"
#include "vcontactmenu.h"
#include "vdebug.h"
#include "vdndeventhandler.h"
#include "vlineedit.h"
#include "vorlynfirstview.h"
#include "vorlynproductadview.h"
#include "vorlynuserinfopanel.h"
#include "vorlynutilities.h"
#include "vpanel.h"
#include "vpanelwidget.h"
#include "vsettings.h"
#include "vsexyback.h"
#include "vstackedwidget.h"
#include "vstyle.h"
#include "vtabbar.h"
#include "vupdaterprogresspanel.h"
#include "vvoipcommunicationinterface.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

QPointer<VorlynMainView> s_vorlynMainView;

QString vorlynMainViewGroup()
{
    return QStringLiteral("view");
}

bool vorlynMainViewReadBool(const QString &group, const QString &key, bool fallback)
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    if (!group.isEmpty())
        settings.beginGroup(group);
    return settings.value(key, fallback).toBool();
}

void vorlynMainViewWriteBool(const QString &group, const QString &key, bool value)
{
    VSettings settings(QStringLiteral("vorlyn"), UserScope);
    if (!group.isEmpty())
        settings.beginGroup(group);
    settings.setValue(key, value);
}

} // namespace

bool VorlynMainView::s_openSmsActive = false;
bool VorlynMainView::s_openEmailActive = false;
bool VorlynMainView::s_sendPictureActive = false;
bool VorlynMainView::s_sendScreenshotActive = false;

VorlynMainView::VorlynMainView(QWidget *parent)
    : QWidget(parent)
{
    resize(width(), 570);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_back = new VSexyBack(this);
    m_back->setType(VStyle::VPE_ContactListBack);
    outer->addWidget(m_back);
    m_backLayout = new QVBoxLayout(m_back);
    m_backLayout->setContentsMargins(0, 0, 0, 0);
    m_backLayout->setSpacing(0);

    QList<QMenu *> menus;
    createMenuBar(menus);

    m_updaterProgressPanel = new VUpdaterProgressPanel(m_back);
    m_updaterProgressPanel->hide();
    m_backLayout->addWidget(m_updaterProgressPanel);

    m_backToCallPanel = new VBackToCallPanel(m_back);
    m_backToCallPanel->hide();
    m_backLayout->addWidget(m_backToCallPanel);

    m_userInfoPanel = new VorlynUserInfoPanel(m_back);
    m_userInfoPanel->setMenuBar(m_menuBar, menus);
    connect(m_userInfoPanel, &VorlynUserInfoPanel::changeUserStatus, this,
        &VorlynMainView::changeStatus);
    m_backLayout->addWidget(m_userInfoPanel);

    m_productAdView = new VorlynProductAdView(m_back);
    m_backLayout->addWidget(m_productAdView);

    auto *tabLayout = new QVBoxLayout;
    tabLayout->setContentsMargins(5, 0, 5, 0);
    tabLayout->setSpacing(0);
    m_tabBar = new VTabBar(m_back);
    VStyle::induceSpecialStyling(m_tabBar, VStyle::VSpecialStylingType(1019));
    m_tabBar->setDrawBase(true);
    m_tabBar->hide();
    connect(m_tabBar, &VTabBar::atTabClicked, this, &VorlynMainView::onChangeTab);
    tabLayout->addWidget(m_tabBar);
    m_backLayout->addLayout(tabLayout);

    m_pageStack = new VStackedWidget(m_back);
    m_pageStack->setSwitchAnimationStyle(VStackedWidget::HorizontalSwitchAnimation);
    connect(m_pageStack, &QStackedWidget::currentChanged, this,
        &VorlynMainView::onCurrentWidgetChanged);
    m_backLayout->addWidget(m_pageStack);

    m_contactPage = new QWidget;
    m_pageStack->addWidget(m_contactPage);
    m_contactPageLayout = new QVBoxLayout(m_contactPage);
    m_contactPageLayout->setContentsMargins(0, 0, 0, 0);
    m_contactPageLayout->setSpacing(0);

    m_contactFilter = new VContactFilter(m_contactPage, this);
    m_contactPageLayout->addWidget(m_contactFilter);
    connect(m_contactFilter, &VContactFilter::filter, this, &VorlynMainView::onFilter);
    m_contactFilter->setAcceptDrops(true);
    m_contactFilter->installEventFilter(VDndEventHandler::instance());

    m_filterPending = false;
    if (decideInfoPanel()) {
        m_infoPanel = new infoPanel(this);
        m_infoPanel->setAcceptDrops(true);
        m_infoPanel->installEventFilter(VDndEventHandler::instance());
        m_contactPageLayout->addWidget(m_infoPanel);
    }

    m_goToWidgetActive = false;
    m_contactFilter->lineEdit()->installEventFilter(this);

    m_contactViewStack = new VStackedWidget(m_contactPage);
    m_contactViewStack->setSwitchAnimationStyle(VStackedWidget::HorizontalSwitchAnimation);
    m_contactViewStack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_contactPageLayout->addWidget(m_contactViewStack);

    const QList<QPointer<VPanelWidget>> panels
        = VApplicationPluginLoader::instance()->panelWidgets();
    if (!panels.isEmpty()) {
        m_panel = new VPanel(m_back);
        connect(m_panel, &VPanel::atShowPanelWidget, this,
            &VorlynMainView::soonPluginPanelShowPanelWidget);
        connect(m_panel, &VPanel::atShowContactList, this,
            &VorlynMainView::soonPluginPanelShowContactList);
        m_backLayout->addWidget(m_panel);
        for (const QPointer<VPanelWidget> &panel : panels) {
            if (panel && panel->panelId() == VComponentCommunication::vvpVoip)
                m_callPanel = panel;
        }
    }
    if (m_callPanel)
        m_backToCallPanel->setCallPanel(m_callPanel);

    loadViewSettings();
    loadTabWidgets(m_hideUnActiveTabs);

    m_contactListAd = new VContactListAdvertisement(m_back, m_backLayout, this);

    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store,
        qOverload<const VContactList &, const QString &, VBaseUserModel::SenderId>(
            &VBaseUserModel::tagAdded),
        this,
        qOverload<const VContactList &, const QString &, VBaseUserModel::SenderId>(
            &VorlynMainView::onTagAdded));
    connect(store, &VBaseUserModel::contactAboutToBeRemoved, this,
        qOverload<const VContact &, VBaseUserModel::SenderId>(
            &VorlynMainView::onContactAboutToRemove));
    VComponentCommunication *bus = VComponentCommunication::instance();
    VComponentLauncher *launcher = VComponentLauncher::instance();
    connect(bus, &VComponentCommunication::goBackToContactList, this,
        &VorlynMainView::goBackToContactList);
    connect(bus, &VComponentCommunication::rippleOpenActionMenu, this,
        &VorlynMainView::onRippleOpenActionMenu);
    connect(launcher, qOverload<const VCommunicationChannel &>(&VComponentLauncher::openSms), this,
        &VorlynMainView::onOpenSms);
    connect(launcher,
        qOverload<const VCommunicationChannel &, VComponentLauncher::EmailHandler>(
            &VComponentLauncher::openEmail),
        this, &VorlynMainView::onOpenEmail);
    connect(launcher, &VComponentLauncher::openPhone, this,
        qOverload<const VCommunicationChannel &>(&VorlynMainView::onOpenPhone));
    connect(launcher, &VComponentLauncher::openVideoChat, this, &VorlynMainView::onOpenVideoChat);
    connect(bus, &VComponentCommunication::rippleSendPicture, this,
        &VorlynMainView::onRippleSendPicture);
    connect(bus, &VComponentCommunication::rippleSendScreenshot, this,
        &VorlynMainView::onRippleSendScreenshot);
    connect(bus,
        qOverload<const VCommunicationChannel &, quint16, qint32>(
            &VComponentCommunication::rippleGoToWidget),
        this, &VorlynMainView::onRippleGoToWidget);
    connect(bus, &VComponentCommunication::atSettingsChanged, this,
        &VorlynMainView::onAtSettingsChanged);
    connect(bus, &VComponentCommunication::newSocialNet, this,
        &VorlynMainView::onNewSocialNetworkAccount);
    connect(bus, &VComponentCommunication::openTab, this, &VorlynMainView::onOpenTab);
    if (VVoipCommunicationInterface *call = VVoipCommunicationInterface::instance(nullptr)) {
        connect(
            call, &VVoipCommunicationInterface::callStaretd, this, &VorlynMainView::onCallStarted);
        connect(call, &VVoipCommunicationInterface::callDone, this, &VorlynMainView::onCallStopped);
    }

    update();
    connect(launcher, &VComponentLauncher::openDeleteContactDialog, this,
        &VorlynMainView::onShowDeleteContactDialog);
    connect(launcher, &VComponentLauncher::openAdressManager, this,
        qOverload<const VContact &>(&VorlynMainView::onShowAddressManager));
    connect(launcher, &VComponentLauncher::openOwnProfileDialog, this,
        qOverload<VComponentLauncher::OwnProfileWidget>(&VorlynMainView::onShowOwnProfile));
    connect(launcher, &VComponentLauncher::openInviteFriendsDialog, this,
        &VorlynMainView::onShowInviteFriends);
    connect(launcher, &VComponentLauncher::openExtendedProfilePage, this,
        &VorlynMainView::onShowExtendedProfilePage);
    connect(launcher, &VComponentLauncher::openSmsWithCustomNumber, this,
        qOverload<const VContact &>(&VorlynMainView::onShowAddressManager));
    connect(launcher, &VComponentLauncher::openPhoneWithCustomNumber, this,
        qOverload<const VContact &>(&VorlynMainView::onShowAddressManager));
    connect(launcher, &VComponentLauncher::openSearchContactDialog, this,
        [this](bool showSearchPage, bool searchImmediately, const QString &text,
            vprotocol_extendedprofile::ProfileType type) {
            onOpenSearchContactDialog(showSearchPage, searchImmediately, text, type);
        });

    s_vorlynMainView = this;
}

VorlynMainView::~VorlynMainView()
{
    VDEBUG("mainview") << "Start deleting!";
    VDEBUG("mainview") << "Unload tabwidgets!";
    unloadTabWidgets();
    // The bar keeps the one-second call checks itself; they stop with the bar.
    VDEBUG("mainview") << "Stop back to call timer!";
    // The plug-ins' panels shown as pages belong to their plug-ins as well.
    if (m_pageStack) {
        const QList<QPointer<VPanelWidget>> panels
            = VApplicationPluginLoader::instance()->panelWidgets();
        for (const QPointer<VPanelWidget> &panel : panels) {
            if (!panel || !m_pageStack->isAncestorOf(panel))
                continue;
            m_pageStack->removeWidget(panel);
            panel->hide();
            panel->setParent(nullptr);
        }
    }
    VDEBUG("mainview") << "Now ready to delete!";
    // The side panel's plug-in pages belong to their plug-ins; the panel hands them back when
    // it goes, which it must do while the view's children still exist.
    delete m_rippleStylePanel;
}

VorlynMainView *VorlynMainView::instance()
{
    return s_vorlynMainView.data();
}

VorlynUserInfoPanel *VorlynMainView::userInfoPanel() const
{
    return m_userInfoPanel;
}

VContactFilter *VorlynMainView::contactFilter() const
{
    return m_contactFilter;
}

QAbstractItemView *VorlynMainView::currentView() const
{
    return m_currentView;
}

QMenuBar *VorlynMainView::menuBar() const
{
    return m_menuBar;
}

VContactList VorlynMainView::contactListContacts()
{
    return VBaseUserModel::generateDynamicList(QString(), QStringList(),
        QStringList { QStringLiteral("contactlist") }, QStringList(), VContactList(),
        Vo::ContactListSorting(1), Vo::ShowAllContacts);
}

bool VorlynMainView::decideInfoPanel()
{
    if (contactListContacts().size() >= 10)
        return false;
    return vorlynMainViewReadBool(QString(), QStringLiteral("infopanel"), true);
}

void VorlynMainView::loadViewSettings()
{
    const QString group = vorlynMainViewGroup();
    if (vorlynMainViewReadBool(group, QStringLiteral("showcontacttree"), false)) {
        m_actShowContactTree->setChecked(true);
        onShowContactTreeView(true);
    } else {
        onShowContactTreeView(false);
    }

    m_hideOfflineContacts = false;
    if (vorlynMainViewReadBool(group, QStringLiteral("hideofflinecontacts"), false)) {
        m_actHideOfflineContacts->setChecked(true);
        onHideOfflineContatcs(true);
        m_hideOfflineContacts = true;
    }

    m_showTabs = false;
    if (vorlynMainViewReadBool(group, QStringLiteral("showtabs"), true)) {
        m_actShowTabs->setChecked(true);
        m_showTabs = true;
    }

    m_hideUnActiveTabs = false;
    if (vorlynMainViewReadBool(group, QStringLiteral("hideunactivetabs"), false)) {
        m_actHideUnActiveTabs->setChecked(true);
        m_hideUnActiveTabs = true;
    }

    checkFirstView();
}

void VorlynMainView::checkFirstView()
{
    if (m_firstView) {
        m_contactViewStack->setCurrentWidget(m_firstView);
        return;
    }
    if (!vorlynMainViewReadBool(QString(), QStringLiteral("firstview"), true))
        return;
    if (contactListContacts().isEmpty()) {
        m_firstView = new VorlynFirstView(m_back);
        m_contactViewStack->addWidget(m_firstView);
        m_contactViewStack->setCurrentWidget(m_firstView);
        delete m_infoPanel;
    } else {
        vorlynMainViewWriteBool(QString(), QStringLiteral("firstview"), false);
    }
}

VAbstractContactDynamicModel *VorlynMainView::modelOf(QAbstractItemView *view) const
{
    return view ? qobject_cast<VAbstractContactDynamicModel *>(view->model()) : nullptr;
}

void VorlynMainView::onShowContactTreeView(bool show)
{
    if (!show && m_treeView)
        m_treeView->saveSettings();

    QAbstractItemView *view = nullptr;
    if (show) {
        if (!m_treeView) {
            m_treeView = new VContactMainTreeView(m_contactViewStack);
            m_treeView->installEventFilter(this);
            if (QAbstractItemModel *model = m_treeView->model())
                connect(model, &QAbstractItemModel::layoutChanged, this,
                    &VorlynMainView::onModelLayoutChanged);
            m_treeView->installEventFilter(VDndEventHandler::instance());
            m_contactViewStack->addWidget(m_treeView);
        }
        m_treeView->setShowContactByStatus(
            m_actHideOfflineContacts && m_actHideOfflineContacts->isChecked()
                ? Vo::ShowOnlyOnlineContacts
                : Vo::ShowAllContacts);
        view = m_treeView;
    } else {
        if (!m_listView) {
            m_listView = new VContactMainListView(m_contactViewStack);
            m_listView->installEventFilter(this);
            if (QAbstractItemModel *model = m_listView->model())
                connect(model, &QAbstractItemModel::layoutChanged, this,
                    &VorlynMainView::onModelLayoutChanged);
            m_listView->installEventFilter(VDndEventHandler::instance());
            m_contactViewStack->addWidget(m_listView);
        }
        m_listView->setShowContactByStatus(
            m_actHideOfflineContacts && m_actHideOfflineContacts->isChecked()
                ? Vo::ShowOnlyOnlineContacts
                : Vo::ShowAllContacts);
        view = m_listView;
    }

    m_contactViewStack->setCurrentWidget(view);
    VContactMenu::instance()->setContactView(view);
    if (show && m_listView) {
        m_listView->deleteLater();
        m_listView = nullptr;
    } else if (!show && m_treeView) {
        m_treeView->deleteLater();
        m_treeView = nullptr;
    }
    m_currentView = view;
    if (m_contactFilter)
        m_contactFilter->clearFilter();

    emit contactListModelChanged(modelOf(view));
    vorlynMainViewWriteBool(vorlynMainViewGroup(), QStringLiteral("showcontacttree"), show);
}

void VorlynMainView::onHideOfflineContatcs(bool hide)
{
    const Vo::ShowContactByStatusOption option
        = hide ? Vo::ShowOnlyOnlineContacts : Vo::ShowAllContacts;
    if (m_listView)
        m_listView->setShowContactByStatus(option);
    if (m_treeView)
        m_treeView->setShowContactByStatus(option);
    m_hideOfflineContacts = hide;
    vorlynMainViewWriteBool(vorlynMainViewGroup(), QStringLiteral("hideofflinecontacts"), hide);
}

void VorlynMainView::onFilter(const QString &text)
{
    m_filterText = text;
    if (m_hideOfflineContacts) {
        const Vo::ShowContactByStatusOption option
            = text.isEmpty() ? Vo::ShowOnlyOnlineContacts : Vo::ShowAllContacts;
        if (m_listView)
            m_listView->setShowContactByStatus(option);
        if (m_treeView)
            m_treeView->setShowContactByStatus(option);
    }
    VAbstractContactDynamicModel *listModel = modelOf(m_listView);
    VAbstractContactDynamicModel *treeModel = modelOf(m_treeView);
    if (!text.isEmpty())
        m_filterPending = true;
    if (listModel)
        listModel->setFilterPattern(text);
    if (treeModel)
        treeModel->setFilterPattern(text);
}

void VorlynMainView::onModelLayoutChanged()
{
    if (!m_contactFilter)
        return;
    if (!m_filterPending) {
        m_contactFilter->hideCountryDropDown();
        return;
    }
    auto *model = qobject_cast<VAbstractContactDynamicModel *>(sender());
    const bool empty = !model || model->contactList().isEmpty();
    if (empty && m_filterText.size() > 6 && VorlynUtilities::isPhoneNum(m_filterText))
        m_contactFilter->showCountryDropDown();
    else
        m_contactFilter->hideCountryDropDown();
    m_contactFilter->setNoContactMatches(empty);
    m_filterPending = false;
}

bool VorlynMainView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool onView = (m_listView && watched == m_listView.data())
        || (m_treeView && watched == m_treeView.data());
    if (onView) {
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            break;
        default:
            if (m_contactFilter && m_contactFilter->lineEdit()) {
                QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(),
                    key->isAutoRepeat(), ushort(key->count()));
                QCoreApplication::sendEvent(m_contactFilter->lineEdit(), &copy);
            }
            break;
        }
        return QObject::eventFilter(watched, event);
    }
    if (m_contactFilter && watched == m_contactFilter->lineEdit()
        && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        QAbstractItemView *target = m_listView ? static_cast<QAbstractItemView *>(m_listView)
                                               : static_cast<QAbstractItemView *>(m_treeView);
        if (target) {
            QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(),
                key->isAutoRepeat(), ushort(key->count()));
            QCoreApplication::sendEvent(target, &copy);
            target->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void VorlynMainView::onTagAdded(
    const VContactList &contacts, const QString &tag, VBaseUserModel::SenderId)
{
    onTagAdded(contacts, tag);
}

void VorlynMainView::onTagAdded(const VContactList &contacts, const QString &tag)
{
    if (tag != QLatin1String("contactlist") || contacts.isEmpty())
        return;
    if (m_firstView) {
        m_contactViewStack->removeWidget(m_firstView);
        delete m_firstView;
        if (m_currentView)
            m_contactViewStack->setCurrentWidget(m_currentView);
    }
    vorlynMainViewWriteBool(QString(), QStringLiteral("firstview"), false);
}

void VorlynMainView::onContactAboutToRemove(const VContact &contact, VBaseUserModel::SenderId)
{
    onContactAboutToRemove(contact);
}

void VorlynMainView::onContactAboutToRemove(const VContact &contact)
{
    if (vorlynMainViewReadBool(QString(), QStringLiteral("firstview"), true))
        return;
    // The contact is still in the store while it is about to go: it does not count.
    VContactList listed = contactListContacts();
    listed.removeAll(contact);
    if (listed.isEmpty())
        vorlynMainViewWriteBool(QString(), QStringLiteral("firstview"), true);
}

void VorlynMainView::onMenuViewPopup()
{
    if (m_actShowOwnInformation)
        m_actShowOwnInformation->setChecked(m_userInfoPanel && m_userInfoPanel->isExpanded());
    if (m_actShowContactTree)
        m_actShowContactTree->setChecked(
            m_treeView && m_contactViewStack->currentWidget() == m_treeView.data());
    if (m_actAutoHideMenu)
        m_actAutoHideMenu->setChecked(m_userInfoPanel && m_userInfoPanel->autoHideMenu());
    if (m_actShowTabs)
        m_actShowTabs->setChecked(m_showTabs);
    if (m_actHideUnActiveTabs)
        m_actHideUnActiveTabs->setChecked(m_hideUnActiveTabs);
}

void VorlynMainView::onShowOwnInformation()
{
    if (!m_userInfoPanel || !m_actShowOwnInformation)
        return;
    if (m_actShowOwnInformation->isChecked())
        m_userInfoPanel->expand();
    else
        m_userInfoPanel->squeeze();
}

void VorlynMainView::onAutohideMenu()
{
    if (m_userInfoPanel && m_actAutoHideMenu)
        m_userInfoPanel->setAutoHideMenu(m_actAutoHideMenu->isChecked());
}

void VorlynMainView::onAtSettingsChanged()
{
    const QString group = vorlynMainViewGroup();
    // The user info panel defines the spelling of the auto-hide key.
    if (m_menuBar)
        m_menuBar->setVisible(
            !vorlynMainViewReadBool(group, VorlynUserInfoPanel::autoHideMenuKey(), false));
    m_hideUnActiveTabs = vorlynMainViewReadBool(group, QStringLiteral("hideunactivetabs"), false);
    m_showTabs = vorlynMainViewReadBool(group, QStringLiteral("showtabs"), true);
    if (m_showTabs)
        loadTabWidgets(m_hideUnActiveTabs);
    else
        unloadTabWidgets();
}

// Bars and the contact-list advertisement

void VorlynMainView::updateBackToCallPanelVisibility()
{
    if (m_backToCallPanel && m_callPanel)
        m_backToCallPanel->updateVisibility(m_callPanel->isVisible());
}

void VorlynMainView::onCurrentWidgetChanged(int)
{
    updateBackToCallPanelVisibility();
}

void VorlynMainView::onCallStarted()
{
    if (m_backToCallPanel)
        m_backToCallPanel->onCallStarted();
}

void VorlynMainView::onCallStopped()
{
    if (m_backToCallPanel)
        m_backToCallPanel->onCallStopped();
}

void VorlynMainView::soonAdvertismentContactListAdChanged()
{
    if (m_contactListAd)
        m_contactListAd->soonAdvertismentContactListAdChanged();
}

void VorlynMainView::soonAdvertisementBannerPictureClicked()
{
    if (m_contactListAd)
        m_contactListAd->soonAdvertisementBannerPictureClicked();
}

void VorlynMainView::soonAdvertisementBannerBrowserLoadFinished(bool ok)
{
    if (m_contactListAd)
        m_contactListAd->soonAdvertisementBannerBrowserLoadFinished(ok);
}

} // namespace vorlyn
