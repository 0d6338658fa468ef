#include "vorlynmain.h"

#include "vabout.h"
#include "vapplicationpluginloader.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcomponentlauncher.h"
#include "vcontactsynchronizer.h"
#include "vdebug.h"
#include "vfadereventfilter.h"
#include "vloginsynchonizer.h"
#include "vloginuserdatamodel.h"
#include "vmandatorconfig.h"
#include "vmlwavplayer.h"
#include "vorlynloginview.h"
#include "vorlynmainview.h"
#include "vorlynteam.h"
#include "vorlyntray.h"
#include "vorlynutilities.h"
#include "vpluginstarter.h"
#include "vregisterwizard.h"
#include "vsoundplayer.h"
#include "vspeedtester.h"
#include "vstackedwidget.h"
#include "vstyle.h"

#include "vadvertisement.h"
#include "vorlynproductad.h"
#include "vstartscreen.h"

#include <QApplication>
#include <QIcon>
#include <QLayout>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace vorlyn {

VorlynMain::VorlynMain(QWidget *parent, const QString &loginServerAddress)
    : QMainWindow(parent)
    , m_loginServerAddress(loginServerAddress)
{
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setMinimumWidth(284);
    resize(284, 570);
    setWindowIcon(QIcon(QStringLiteral(":/vorlyn-128x128.png")));

    VorlynUtilities::closeViaEscKey(this, nullptr);

    m_stackedWidget = new VStackedWidget(this);
    setCentralWidget(m_stackedWidget);

    VAdvertisement::instance();

    VorlynTray *tray = VorlynTray::instance(this);
    tray->setVisible(true);
    tray->slotOffline();
    connect(tray, &VorlynTray::clicked, this, &VorlynMain::slotTrayClicked);
    createTrayMenu();

    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store,
        qOverload<const VContactList &, const QSet<int> &, Vo::ContactValueType,
            VBaseUserModel::SenderId>(&VBaseUserModel::valueChanged),
        this, &VorlynMain::slotValueChanged);
    connect(store, &VBaseUserModel::currentUserChanged, this, &VorlynMain::slotCurrentUserChanged);
    VContactSynchronizer *synchronizer = VContactSynchronizer::instance();
    connect(synchronizer, &VContactSynchronizer::displayStateChanged, this,
        &VorlynMain::slotDisplayStateChaned);
    VCommMain *comm = VCommMain::instancePtr();
    connect(comm, &VCommMain::onLoginSuccess, synchronizer, &VContactSynchronizer::onLoginSuccess);

    VLoginUserDataModel::instance(this);
    VorlynProductAd::instance(this);
    VPluginStarter::instance(this);

    connect(comm, &VCommMain::onPreLoginSuccess, this, &VorlynMain::slotPreLoginSuccess);
    connect(comm, &VCommMain::onLoginSuccess, this, &VorlynMain::slotLoginSuccess);
    connect(comm, &VCommMain::onGotUserId, this, &VorlynMain::slotGotUserId);
    connect(comm, &VCommMain::onCurrentUserStatusChanged, this,
        &VorlynMain::slotCurrentUserStatusChanged);
    connect(comm, &VCommMain::onUserIsActivated, this, &VorlynMain::slotUserIsActivated);
    connect(comm, &VCommMain::onRelogin, this, &VorlynMain::slotRelogin);
    connect(comm, &VCommMain::onLoginFailed, this, &VorlynMain::slotLoginFailed);
    connect(comm, &VCommMain::onDisconnectedByServer, this, &VorlynMain::slotDisconnectedByServer,
        Qt::QueuedConnection);
    connect(comm, &VCommMain::onDisconnected, this, &VorlynMain::slotDisconnected);
    connect(comm, &VCommMain::onLogout, this, &VorlynMain::slotLogout);
    connect(comm, &VCommMain::onStandBy, this, &VorlynMain::slotStandBy);
    connect(comm, &VCommMain::onGotOfflineMessages, this, &VorlynMain::slotOfflineMessages);
    connect(comm, &VCommMain::onGotModuleBlacklist, this, &VorlynMain::slotGotModuleBlacklist);
    connect(comm, &VCommMain::onStandByResume, this, &VorlynMain::slotStandByResume);

    VComponentCommunication *bus = VComponentCommunication::instance();
    VComponentLauncher *launcher = VComponentLauncher::instance();
    connect(bus, &VComponentCommunication::openPanel, this, &VorlynMain::slotOpenPanel);
    connect(bus, &VComponentCommunication::knownVorlynUserAreReady, this,
        &VorlynMain::slotAllVorlynUserStatesReady);
    connect(bus, &VComponentCommunication::ownUserDataAreReady, this,
        &VorlynMain::slotOwnUserDataAreReady);
    connect(launcher, &VComponentLauncher::openSettingsDialog, this,
        qOverload<int>(&VorlynMain::slotSetup));
    connect(bus, &VComponentCommunication::rippleGetContactDataFrame, this,
        &VorlynMain::slotRippleGetContactDataFrame);
    connect(bus, &VComponentCommunication::unloadPlugin, this, &VorlynMain::slotUnloadPlugin);
    connect(bus, &VComponentCommunication::playSound, this, &VorlynMain::slotPlaySound);
    connect(bus, &VComponentCommunication::sendStat, this, &VorlynMain::slotSendStat);

    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance(this);
    connect(sequencer, &VLoginSynchonizer::initUserDB, this, &VorlynMain::slotInitUserDB);
    connect(
        sequencer, &VLoginSynchonizer::loadUserSettings, this, &VorlynMain::slotLoadUserSettings);
    connect(sequencer, &VLoginSynchonizer::prepareForLogin, this, &VorlynMain::slotPrepareForLogin);
    connect(sequencer, &VLoginSynchonizer::loginToServer, this, &VorlynMain::slotLoginToServer);
    connect(sequencer, &VLoginSynchonizer::loadPlugins, this, &VorlynMain::slotLoadPlugins);
    connect(sequencer, &VLoginSynchonizer::changeToContactList, this,
        &VorlynMain::slotChangeToContactList);
    connect(sequencer, &VLoginSynchonizer::showActivationDialog, this,
        &VorlynMain::slotShowActivationDialog);
    connect(sequencer, &VLoginSynchonizer::error, this, &VorlynMain::slotLoginSynchonizerError);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &VorlynMain::slotQuitApp);

    VMandatorConfig *branding = VMandatorConfig::instance();
    if (branding->isMandatorPiemenuActivated() || branding->isMandatorSearchActivated())
        connect(branding, &VMandatorConfig::openUrl, this, &VorlynMain::slotOpenUrl);
    if (branding->isMandatorPiemenuActivated())
        connect(
            branding, &VMandatorConfig::openApplication, this, &VorlynMain::slotOpenApplication);
    if (branding->isMandatorRegistrationActivated()) {
        connect(
            branding, &VMandatorConfig::openRegistration, this, &VorlynMain::slotOpenRegistration);
    }
    if (branding->isMandatorMailActivated()) {
        connect(branding, qOverload<QString, QString, bool, QSize>(&VMandatorConfig::openMail),
            this, &VorlynMain::slotOpenUrl);
    }

    connect(launcher,
        qOverload<const VContact &>(&VComponentLauncher::openRequestAuthorizationDialog), this,
        &VorlynMain::onShowRequestAuthorizationDialog);
    connect(launcher,
        qOverload<const VCommunicationChannel &, const QString &>(
            &VComponentLauncher::openRequestAuthorizationDialog),
        this, &VorlynMain::onShowReceiveRequestAuthorizationDialog);
    connect(launcher, &VComponentLauncher::openNegativeAuthorizationReplyDialog, this,
        &VorlynMain::onShowNegativeAuthorizationResponse);
    connect(launcher, &VComponentLauncher::openPostiveAuthorizationReplyDialog, this,
        &VorlynMain::onShowPositiveAuthorizationResponse);
    connect(launcher, &VComponentLauncher::openDeleteContactNoteDialog, this,
        &VorlynMain::onShowDeleteContactNote);
    connect(
        launcher, &VComponentLauncher::openImcommWarning, this, &VorlynMain::onShowImcommWarning);
    connect(VorlynTeam::instance(this), &VorlynTeam::gotTeamData, this,
        &VorlynMain::slotGotVorlynTeamData);

    createLoginView();
    VSoundPlayer::instance(this);

    m_awayTimerId = -1;
    m_lastIdleSeconds = -1;
    m_isAway = false;
    m_isExtAway = false;
    m_statusBeforeAway = 1;
    m_startScreenPending = false;
    m_quitting = false;
    m_loginRunning = false;
    m_contactListShown = false;
    m_offlineByUser = false;
    m_userStatesReady = false;
    m_signingOut = false;

    restoreWindowGeometry();

    if (VLoginUserDataModel::instance()->userDataList().isEmpty()) {
        hide();
        slotRegister(QNetworkProxy());
    }

    if (layout())
        layout()->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumHeight(450);
    updateWindowTitle();
}

VorlynMain::~VorlynMain()
{
    delete m_loginSpeedTester;
    m_loginSpeedTester = nullptr;
}

void VorlynMain::createLoginView()
{
    if (!m_loginView) {
        m_loginView = new VorlynLoginView(this);
        connect(m_loginView, &VorlynLoginView::login, this, &VorlynMain::slotLogin);
        connect(m_loginView, &VorlynLoginView::cancelLogin, this, &VorlynMain::slotCancelLogin);
        connect(m_loginView, &VorlynLoginView::registerNewAccount, this, &VorlynMain::slotRegister);
        connect(m_loginView, &VorlynLoginView::lostPasswort, this, &VorlynMain::slotLostPassword);
        m_stackedWidget->addWidget(m_loginView);
        m_loginView->startAutoLogin(
            VorlynUtilities::hasStartParameter(QStringLiteral("--autologin")));
    }
    if (VStyle::hasStyledFrame()) {
        // The styled frame reaches into the client area by these (zero) margins.
        QStyleOption option(1, 0);
        option.initFrom(this);
        option.rect = QRect(0, 0, 0, 0);
        QApplication::style()->styleHint(
            QStyle::StyleHint(QStyle::SH_CustomBase + 3), &option, this);
    }
    m_stackedWidget->setCurrentWidget(m_loginView);
}

void VorlynMain::createMainView()
{
    delete m_loginSpeedTester;
    m_loginSpeedTester = nullptr;
    if (m_quitting)
        return;
    if (!m_mainView) {
        VDEBUG("main") << "Create new MainView";
        m_mainView = new VorlynMainView(this);
        connect(m_mainView, &VorlynMainView::changeStatus, this, &VorlynMain::slotChangeStatus);
        m_stackedWidget->addWidget(m_mainView);
    }
    VDEBUG("main") << "Set Current Widget createMainView();" << m_mainView.data()
                   << m_stackedWidget->count();
    m_stackedWidget->setCurrentWidget(m_mainView);
    VSoundPlayer::instance(this)->playVorlynSound(VComponentCommunication::vsVorlynStart);
}

void VorlynMain::removeMainView()
{
    if (!m_mainView)
        return;
    m_stackedWidget->removeWidget(m_mainView);
    m_mainView->deleteLater();
    m_mainView = nullptr;
    VDEBUG("main") << "Mainview removed!";
}

void VorlynMain::slotOnMessageFromDoublette(const QString &message)
{
    if (message != QLatin1String("opencontactlist"))
        return;
    show();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

void VorlynMain::slotSignOut()
{
    m_signingOut = true;
    VComponentCommunication::emitSignOut();
    VPluginStarter::instance()->stop();
    m_contactListShown = false;

    if (!m_quitting) {
        createLoginView();
        m_loginView->showLoginError(QString());
        m_loginView->enableLogin();
    }

    if (m_startScreen)
        m_startScreen->close();
    resetAwayTimer();

    removeMainView();

    VCommMain &comm = VCommMain::instance();
    if (comm.isOnline() && !m_quitting) {
        // The connection's onLogout() runs slotLogout().
        comm.logout();
    } else {
        if (comm.isOnline())
            comm.logout();
        slotLogout();
    }

    if (!m_quitting && !isVisible())
        show();

    m_startScreenPending = true;
    VorlynTray::instance()->slotOffline();
    VLoginSynchonizer::instance()->reset();
    updateWindowTitle();
}

void VorlynMain::slotLogout()
{
    VDEBUG("main") << "Logout" << VCommMain::instance().currentUserId()
                   << "is-logged:" << m_contactListShown << "go-offline:" << m_offlineByUser;

    if (!m_loginView && !m_offlineByUser && m_signingOut)
        createLoginView();

    if (m_startScreen)
        delete m_startScreen;

    if (m_contactListShown && !m_offlineByUser) {
        removeMainView();
        m_contactListShown = false;
    }

    if ((!m_offlineByUser || m_signingOut) && !m_quitting
        && VApplicationPluginLoader::instance()->isLoaded()) {
        QTimer::singleShot(1000, this, &VorlynMain::slotUnloadPlugins);
    }

    resetAwayTimer();
    VSoundPlayer::instance(this);
    VMLWavPlayer::instance()->stopAll();

    m_userStatesReady = false;
    m_offlineByUser = false;
    m_signingOut = false;
    VLoginSynchonizer::instance()->reset();

    if (VRegisterWizard *wizard = VRegisterWizard::instance())
        wizard->close();
    updateWindowTitle();
}

void VorlynMain::slotQuitApp()
{
    VDEBUG("main") << "Got quit signal from application!";
    m_quitting = true;
    if (VLoginSynchonizer::exists())
        VLoginSynchonizer::instance()->reset();
    hide();
    saveWindowGeometry();
    slotSignOut();
    VorlynTray::instance()->setVisible(false);
    slotUnloadPlugins();
}

} // namespace vorlyn

namespace vorlyn {

void VorlynMain::slotAbout()
{
    auto *about = new VAbout(this);
    VFaderEventFilter::installEventFilter(about, 500);
    about->show();
}

void VorlynMain::slotPlaySound(const QString &file)
{
    VSoundPlayer::instance(this)->playFile(file, 0, true, 0, 0, -1);
}

} // namespace vorlyn
