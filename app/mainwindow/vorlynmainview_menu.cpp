// The main view's menu bar: File, View, Actions, Debug (only with "--debugmenu") and Help.
#include "vorlynmainview.h"

#include "vapplicationpluginloader.h"
#include "vdebuglauncher.h"
#include "vmandatorconfig.h"
#include "vorlynutilities.h"
#include "vsharedtext.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace vorlyn {

namespace {

// The application plug-ins whose entries the Actions menu offers.
enum VorlynMainViewMenuPlugin : quint16 {
    VorlynMainViewChatPlugin = 4,
    VorlynMainViewMailPlugin = 8,
    VorlynMainViewSmsPlugin = 18,
    VorlynMainViewPaymentPlugin = 39,
    VorlynMainViewFeedPlugin = 41,
    VorlynMainViewDiscussionPlugin = 52,
    VorlynMainViewWebDrivePlugin = 53,
    VorlynMainViewWebFolderPlugin = 58,
    VorlynMainViewWebWidgetPlugin = 64,
    VorlynMainViewCallPlugin = 61442,
};

bool vorlynMainViewPluginLoaded(quint16 id)
{
    return VApplicationPluginLoader::instance()->isPluginLoaded(id);
}

// An entry with its icon (none for an empty path), calling the receiver's slot (a SLOT() text);
// no shortcut.
QAction *vorlynMainViewAddEntry(QMenu *menu, const QString &icon, const QString &text,
    const QObject *receiver, const char *member)
{
    QAction *action = icon.isEmpty() ? menu->addAction(text) : menu->addAction(QIcon(icon), text);
    action->setShortcut(QKeySequence());
    // A controller without that slot (a view made for a window of its own) leaves the entry
    // without a target.
    if (receiver && member
        && receiver->metaObject()->indexOfSlot(QMetaObject::normalizedSignature(member + 1)) != -1)
        QObject::connect(action, SIGNAL(triggered()), receiver, member);
    return action;
}

} // namespace

void VorlynMainView::createMenuBar(QList<QMenu *> &menus)
{
    // The controller is the view's parent at construction.
    QObject *controller = parent();
    VComponentLauncher *launcher = VComponentLauncher::instance();

    m_menuBar = new QMenuBar(this);

    QMenu *file = m_menuBar->addMenu(tr("&File"));
    vorlynMainViewAddEntry(file, QString(), tr("Sign &out"), controller, SLOT(slotSignOut()));
    file->addSeparator();
    vorlynMainViewAddEntry(file, QStringLiteral(":/profile-16x16.png"), tr("&Manage my Profile"),
        this, SLOT(onShowOwnProfile()));
    vorlynMainViewAddEntry(file, QStringLiteral(":/settings-16x16.png"), tr("&Settings"),
        controller, SLOT(slotSetup()));
    file->addSeparator();
    vorlynMainViewAddEntry(file, QString(), tr("&Quit vorlyn"), controller, SLOT(slotQuit()));
    menus.append(file);

    m_viewMenu = m_menuBar->addMenu(tr("&View"));
    connect(m_viewMenu, &QMenu::aboutToShow, this, &VorlynMainView::onMenuViewPopup);
    auto addViewEntry = [this](const QString &text) {
        QAction *action = m_viewMenu->addAction(text);
        action->setCheckable(true);
        action->setShortcut(QKeySequence());
        return action;
    };
    m_actShowOwnInformation = addViewEntry(tr("&Show own Information"));
    connect(
        m_actShowOwnInformation, &QAction::triggered, this, &VorlynMainView::onShowOwnInformation);
    m_actShowContactTree = addViewEntry(tr("Show contact &tree view"));
    connect(
        m_actShowContactTree, &QAction::triggered, this, &VorlynMainView::onShowContactTreeView);
    m_actHideOfflineContacts = addViewEntry(tr("&Hide offline contacts"));
    connect(m_actHideOfflineContacts, &QAction::triggered, this,
        &VorlynMainView::onHideOfflineContatcs);
    m_actAutoHideMenu = addViewEntry(tr("&Auto hide menu"));
    connect(m_actAutoHideMenu, &QAction::triggered, this, &VorlynMainView::onAutohideMenu);
    m_actShowTabs = addViewEntry(tr("&show tabs"));
    connect(m_actShowTabs, &QAction::triggered, this, &VorlynMainView::onShowTabs);
    m_actHideUnActiveTabs = addViewEntry(tr("&Hide not active tabs"));
    connect(m_actHideUnActiveTabs, &QAction::triggered, this, &VorlynMainView::onHideUnActiveTabs);
    menus.append(m_viewMenu);

    VMandatorConfig *branding = VMandatorConfig::instance();
    QMenu *actions = m_menuBar->addMenu(tr("&Actions"));
    vorlynMainViewAddEntry(actions, QStringLiteral(":/adressbook-16x16.png"), tr("&Addressmanager"),
        this, SLOT(onShowAddressManager()));
    vorlynMainViewAddEntry(actions, QStringLiteral(":/invitefriends-16x16.png"),
        tr("&Invite Friends"), this, SLOT(onShowInviteFriends()));
    if (vorlynMainViewPluginLoaded(VorlynMainViewPaymentPlugin)) {
        vorlynMainViewAddEntry(actions, QStringLiteral(":/cl_buy_icon_blue-16x16.png"),
            VSharedText::vorlynStore(), this, SLOT(onOpenVorlynStore()));
        vorlynMainViewAddEntry(actions, QStringLiteral(":/payment-16x16.png"),
            VSharedText::creditAccount(), this, SLOT(onShowCreditAccount()));
    }
    if (vorlynMainViewPluginLoaded(VorlynMainViewMailPlugin) && branding->isMailActive()) {
        QAction *entry = vorlynMainViewAddEntry(
            actions, QStringLiteral(":/mail-16x16.png"), tr("&Open Email"), nullptr, nullptr);
        connect(entry, &QAction::triggered, launcher, [] { VComponentLauncher::emitOpenEmail(); });
    }
    if (vorlynMainViewPluginLoaded(VorlynMainViewSmsPlugin)) {
        QAction *entry = vorlynMainViewAddEntry(
            actions, QStringLiteral(":/sms-16x16.png"), tr("&Send Multi SMS"), nullptr, nullptr);
        connect(entry, &QAction::triggered, launcher, [] { VComponentLauncher::emitOpenSms(); });
    }
    if (vorlynMainViewPluginLoaded(VorlynMainViewChatPlugin)) {
        QAction *entry = vorlynMainViewAddEntry(actions, QStringLiteral(":/multimessage-16x16.png"),
            tr("Send &Ultimate Message"), nullptr, nullptr);
        connect(entry, &QAction::triggered, launcher,
            [] { VComponentLauncher::emitOpenMultiMessageChat(); });
    }
    if (vorlynMainViewPluginLoaded(VorlynMainViewWebWidgetPlugin) && branding->isWidgetActive()) {
        QAction *entry = vorlynMainViewAddEntry(
            actions, QStringLiteral(":/widget-16x16.png"), tr("&Widget"), nullptr, nullptr);
        connect(
            entry, &QAction::triggered, launcher, [] { VComponentLauncher::emitOpenWebWidget(); });
    }
    if (vorlynMainViewPluginLoaded(VorlynMainViewDiscussionPlugin)
        && branding->isDiscussionActive()) {
        QAction *entry = vorlynMainViewAddEntry(
            actions, QStringLiteral(":/board-16x16.png"), tr("Show &Discussion"), nullptr, nullptr);
        connect(
            entry, &QAction::triggered, launcher, [] { VComponentLauncher::emitOpenDiscussion(); });
    }
    if (vorlynMainViewPluginLoaded(VorlynMainViewWebFolderPlugin)
        && vorlynMainViewPluginLoaded(VorlynMainViewWebDrivePlugin)
        && branding->isWebfolderActive()) {
        vorlynMainViewAddEntry(actions, QStringLiteral(":/webfolder-16x16.png"),
            tr("Open Web&Folder "), this, SLOT(onOpenWebFolder()));
    }
    if (vorlynMainViewPluginLoaded(VorlynMainViewFeedPlugin) && branding->isRssActive()) {
        vorlynMainViewAddEntry(actions, QStringLiteral(":/rss-16x16.png"),
            tr("Open &Rss", "Actions Menu"), this, SLOT(onOpenRss()));
    }
    if (vorlynMainViewPluginLoaded(VorlynMainViewCallPlugin)) {
        vorlynMainViewAddEntry(actions, QStringLiteral(":/voip-16x16.png"),
            tr("&Call", "Actions Menu"), this, SLOT(onOpenPhone()));
    }
    menus.append(actions);

    if (VorlynUtilities::hasStartParameter(QStringLiteral("--debugmenu"))) {
        QMenu *debug = m_menuBar->addMenu(QStringLiteral("Debug"));
        vorlynMainViewAddEntry(debug, QString(), QStringLiteral("Dump Contacts"),
            VDebugLauncher::instance(), SLOT(dumpAllContacts()));
        vorlynMainViewAddEntry(debug, QStringLiteral(":/stop-16x16.png"),
            QStringLiteral("Crash Vorlyn (Click only if you _REALY_ mean it)"),
            VDebugLauncher::instance(), SLOT(crashApplication()));
        menus.append(debug);
    }

    QMenu *help = m_menuBar->addMenu(tr("&Help"));
    if (branding->isMandatorHelpMenuActivated()) {
        branding->customizeHelpMenu(help);
    } else {
        vorlynMainViewAddEntry(
            help, QString(), tr("Visit vorlyn's Website"), this, SLOT(onShowWebsite()));
        vorlynMainViewAddEntry(
            help, QString(), tr("vorlyn Support"), this, SLOT(onShowSupportWebsite()));
    }
    help->addSeparator();
    vorlynMainViewAddEntry(help, QString(), tr("About vorlyn"), controller, SLOT(slotAbout()));
    menus.append(help);

    m_backLayout->setMenuBar(m_menuBar);
}

} // namespace vorlyn
