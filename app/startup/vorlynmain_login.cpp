// The login road: from the login view's request through the login sequencer to the contact list.
#include "vorlynmain.h"

#include "vapplicationpluginloader.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcompleteudwizard.h"
#include "vcomponentlauncher.h"
#include "vdebug.h"
#include "vdir.h"
#include "vloginsynchonizer.h"
#include "vloginuserdatamodel.h"
#include "vmandatorconfig.h"
#include "vmessagebox.h"
#include "vorlynloginview.h"
#include "vorlynmainview.h"
#include "vorlynteam.h"
#include "vpluginstarter.h"
#include "vregisterwizard.h"
#include "vspeedtester.h"
#include "vstackedwidget.h"
#include "vstyle.h"

#include "vadvertisement.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QPointer>

#include <sqlite3.h>

namespace vorlyn {

namespace {

// A login text is either an e-mail address or a user id in decimal; the user id becomes the
// name of the per-user store, so nothing else may pass.
bool vorlynMainIsUsableLoginText(const QString &login)
{
    if (login.contains(QLatin1Char('@')))
        return true;
    if (login.isEmpty())
        return false;
    for (const QChar c : login) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    login.toUInt(&ok);
    return ok;
}

enum class VorlynMainStoreState {
    Missing, // no file: nothing to keep
    Unreadable, // the disk, the permissions or a lock keep it from being read: keep it
    Sound, // a readable, intact database: the fault lies elsewhere, keep it
    Corrupt, // not a database, or a damaged one
};

// Looks at a store file that could not be opened, without changing it.
VorlynMainStoreState vorlynMainProbeStore(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return VorlynMainStoreState::Missing;
    if (!info.isFile() || !info.isReadable() || !info.isWritable()
        || !QFileInfo(info.absolutePath()).isWritable())
        return VorlynMainStoreState::Unreadable;

    sqlite3 *db = nullptr;
    const QByteArray path = QFile::encodeName(fileName);
    int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        VDEBUG("main") << "Store cannot be opened for a check:" << sqlite3_errstr(rc);
        sqlite3_close(db);
        return VorlynMainStoreState::Unreadable;
    }
    sqlite3_stmt *statement = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr);
    bool intact = true;
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            if (!text || qstrcmp(text, "ok") != 0)
                intact = false;
        }
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);

    const int primary = rc & 0xff;
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || (rc == SQLITE_OK && !intact))
        return VorlynMainStoreState::Corrupt;
    if (rc != SQLITE_OK) {
        VDEBUG("main") << "Store check failed:" << sqlite3_errstr(rc);
        return VorlynMainStoreState::Unreadable;
    }
    return VorlynMainStoreState::Sound;
}

// Moves a store aside under a dated name so that the next login starts with a new one while
// the old data stays on disk.
void vorlynMainMoveStoreAside(const QString &fileName)
{
    const QString stamp
        = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString target = QStringLiteral("%1.invalid-%2").arg(fileName, stamp);
    if (QFile::rename(fileName, target))
        VDEBUG("main") << "Store moved aside to" << QFileInfo(target).fileName();
    else
        VDEBUG("main") << "Store could not be moved aside";
    // SQLite's journal belongs to the moved store; a stale one must not meet a new store.
    for (const char *suffix : { "-journal", "-wal", "-shm" }) {
        const QString side = fileName + QLatin1String(suffix);
        if (QFile::exists(side))
            QFile::rename(side, target + QLatin1String(suffix));
    }
}

} // namespace

void VorlynMain::slotLogin(const QString &login, const QByteArray &password,
    const QString &plainPassword, vorlyn::VProtocolMessage::UserStatus status,
    const QNetworkProxy &proxy, bool notSaved, bool passwordChanged)
{
    if (m_quitting)
        return;
    if (!vorlynMainIsUsableLoginText(login)) {
        VDEBUG("main") << "Refusing a login text that is neither a user id nor an e-mail address";
        if (m_loginView) {
            m_loginView->enableLogin();
            m_loginView->showLoginError(tr("Login failed"));
        }
        if (!VLoginSynchonizer::instance()->isRunning())
            m_loginRunning = false;
        return;
    }
    if (!m_loginSpeedTester)
        m_loginSpeedTester = new VSpeedTester("Vorlyn", "Login", 0);

    VLoginUserDataModel *logins = VLoginUserDataModel::instance();
    VLoginUserData saved;
    if (!notSaved) {
        bool isNumber = false;
        const uint userId = login.toUInt(&isNumber);
        saved = isNumber ? logins->findUser(userId) : logins->findUser(login);
    }
    const bool userDbExists
        = saved.isValid() && VBaseUserModel::instance()->databaseExists(int(saved.userId()));
    const bool activated = saved.isValid() && saved.activated();

    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
    if (sequencer->initialize(login, password, plainPassword, VProtocolDef::UserStatus(status),
            proxy, passwordChanged, userDbExists, activated, false)) {
        VDEBUG("main") << "Login process stared, with" << login;
        m_loginRunning = true;
        m_contactListShown = false;
        m_offlineByUser = false;
        m_userStatesReady = false;
        sequencer->step();
    } else {
        VDEBUG("main") << "Can not start login process!";
    }
    updateWindowTitle();
}

void VorlynMain::slotInitUserDB()
{
    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
    if (sequencer->currentStep() == VLoginSynchonizer::lsUndefined) {
        VDEBUG("main") << "Something is wrong here!";
        return;
    }
    const QString userIdText = sequencer->userIdText();
    const QString fileName
        = QStringLiteral("%1/%2.userdb").arg(VDir::userdbDataPath(true)).arg(userIdText);

    if (VBaseUserModel::initialize(userIdText)) {
        VDEBUG("main") << "VBaseUserModel was initialized with" << userIdText;
        if (VContact::currentUser().isValid() && !VContact::currentUserVorlynId().isEmpty()) {
            sequencer->step();
            return;
        }
        VMessageBox::critical(this, tr("Application Error"),
            tr("User database is invalid, please contact vorlyn-support."), QMessageBox::Ok,
            QMessageBox::Ok);
        // The store opened but holds no usable own contact: set it aside, keep its data.
        VBaseUserModel::cleanup();
        vorlynMainMoveStoreAside(fileName);
        sequencer->gotError(QStringLiteral("Current contact is not valid!"));
        return;
    }

    VMessageBox::critical(this, tr("Application Error"),
        tr("Some drivers or dlls not found or are corrupt please contact vorlyn-support."),
        QMessageBox::Ok, QMessageBox::Ok);
    VBaseUserModel::cleanup();
    // Only a store that is no database or a damaged one is set aside; a missing driver, a lock
    // or a disk error leaves the file as it is.
    switch (vorlynMainProbeStore(fileName)) {
    case VorlynMainStoreState::Corrupt:
        vorlynMainMoveStoreAside(fileName);
        break;
    case VorlynMainStoreState::Missing:
    case VorlynMainStoreState::Unreadable:
    case VorlynMainStoreState::Sound:
        VDEBUG("main") << "Store kept";
        break;
    }
    sequencer->gotError(QStringLiteral("Can not initialize user-db!"));
}

void VorlynMain::slotLoadUserSettings()
{
    VStyle::init(QStringLiteral("heron"));
    VLoginSynchonizer::instance()->step();
}

void VorlynMain::slotPrepareForLogin()
{
    checkWebCamera();
    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
    if (sequencer->userStatus() == VProtocolDef::US_OFFLINE) {
        QNetworkProxy proxy = sequencer->proxy();
        VCommMain::instance().setUserData(sequencer->userIdText(), sequencer->password(), &proxy,
            QHostAddress(m_loginServerAddress), sequencer->plainPassword());
    }
    sequencer->step();
}

void VorlynMain::slotLoginToServer()
{
    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
    QNetworkProxy proxy = sequencer->proxy();
    VCommMain::instance().login(sequencer->loginName(), sequencer->password(),
        sequencer->userStatus(), &proxy, QHostAddress(m_loginServerAddress),
        sequencer->plainPassword());
    sequencer->step();
}

void VorlynMain::slotLoadPlugins()
{
    if (m_loginView) {
        m_loginView->showLoginProgress(tr("Loading modules"));
        m_loginView->setEnabled(false);
    }
    VApplicationPluginLoader *loader = VApplicationPluginLoader::instance();
    if (!loader->isLoaded())
        loader->loadPlugins(true);
    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
    VComponentCommunication::emitSignIn(sequencer->userIdText());
    VPluginStarter::instance()->start();
    sequencer->step();
}

void VorlynMain::slotChangeToContactList()
{
    createMainView();
    if (m_loginView) {
        m_stackedWidget->removeWidget(m_loginView);
        m_loginView->deleteLater();
        m_loginView = nullptr;
    }
    m_contactListShown = true;
    m_startScreenPending = true;
    m_loginRunning = false;

    VLoginUserData saved
        = VLoginUserDataModel::instance()->findUser(VCommMain::instance().currentUserId());

    if (saved.completeWizardDisplayd()) {
        VAdvertisement *advertisement = VAdvertisement::instance();
        if (advertisement->startScreenUrl().isEmpty()) {
            connect(advertisement, &VAdvertisement::onStartScreenAdChanged, this,
                &VorlynMain::slotReceiveMandatorInfo, Qt::UniqueConnection);
        } else {
            slotReceiveMandatorInfo(advertisement->startScreenUrl(),
                advertisement->startScreenValue(), advertisement->startScreenData());
        }
    }

    if (VRegisterWizard *wizard = VRegisterWizard::instance())
        wizard->hide();

    if (!saved.completeWizardDisplayd() && !VCompleteUdWizard::isOpen()) {
        QPointer<VCompleteUdWizard> wizard = new VCompleteUdWizard(this, Qt::Window);
        wizard->setWindowModality(Qt::WindowModal);
        wizard->exec();
        delete wizard.data();
        if (saved.isValid())
            saved.setCompleteWizardDisplayd(true);
        VComponentLauncher::emitOpenImportDialog();
    }

    VLoginSynchonizer::instance()->step();
    updateWindowTitle();
}

void VorlynMain::slotShowActivationDialog()
{
    hide();
    if (VRegisterWizard::isOpen())
        return;
    auto *wizard = new VRegisterWizard(true, nullptr, Qt::Window);
    connect(wizard, &VRegisterWizard::onShowLogin, this, &QWidget::show);
    if (wizard->exec() == VRegisterWizard::ShowMainWindow)
        show();
}

void VorlynMain::slotLoginSynchonizerError(const QString &text)
{
    VLoginSynchonizer::instance()->reset();
    VCommMain &comm = VCommMain::instance();
    if (comm.isOnline())
        comm.logout();
    if (!m_loginView && !m_mainView)
        createLoginView();
    if (m_loginView) {
        m_loginView->setEnabled(true);
        m_loginView->enableLogin();
        m_loginView->showLoginError(text);
    }
    m_loginRunning = false;
}

void VorlynMain::slotCancelLogin()
{
    VCommMain &comm = VCommMain::instance();
    if (comm.isOnline())
        return;
    if (VContact::currentUser().isValid())
        VBaseUserModel::cleanup();
    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
    if (sequencer->currentStep() != VLoginSynchonizer::lsUndefined)
        comm.logout();
    sequencer->reset();
    if (m_loginView) {
        m_loginView->setEnabled(true);
        m_loginView->enableLogin();
    }
    m_loginRunning = false;
}

void VorlynMain::slotPreLoginSuccess()
{
    if (!m_quitting && m_loginRunning && VCommMain::instance().isOnline()
        && VLoginSynchonizer::instance()->currentStep() != VLoginSynchonizer::lsUndefined
        && m_loginView)
        m_loginView->disableLogin();
}

void VorlynMain::slotLoginSuccess()
{
    if (m_quitting)
        return;
    if (!m_loginRunning && !m_contactListShown)
        return;
    VCommMain &comm = VCommMain::instance();
    if (!comm.isOnline())
        return;

    const quint32 userId = comm.currentUserId();
    VDEBUG("main") << "Login with," << userId << "succeeded!";
    if (m_awayTimerId == -1)
        m_awayTimerId = startTimer(awayTickInterval());

    bool activated = false;
    comm.getExtUserData(&activated, nullptr, nullptr, nullptr, nullptr);

    // The sequencer moves on before the login is saved: saving waits for the keyring, and the
    // answers that arrive meanwhile (the module black list, the user store) belong to the next
    // step.
    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
    const VLoginSynchonizer::loginStep step = sequencer->currentStep();
    const bool sequencing
        = step != VLoginSynchonizer::lsUndefined && step != VLoginSynchonizer::lsDone;
    const QString loginName = sequencer->loginName();
    const QString userIdText = sequencer->userIdText();
    if (sequencing) {
        if (activated)
            sequencer->userActivated();
        sequencer->loginSucceeded();
        sequencer->step();
    }

    if (m_loginView)
        m_loginView->saveLoginData(userId);

    VLoginUserData saved = VLoginUserDataModel::instance()->findUser(userId);
    if (sequencing && saved.isValid()) {
        if (userIdText != loginName && loginName.contains(QLatin1Char('@')))
            saved.setEMail(loginName);
        if (activated)
            saved.setActivated(true);
    }

    sendExtendedProfileNotice();
    m_loginTime.restart();
    updateWindowTitle();
}

void VorlynMain::slotGotUserId(quint32 userId)
{
    VDEBUG("main") << "Got userid," << userId;
    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
    sequencer->gotUserId(QString::number(userId));
    sequencer->step();
    updateWindowTitle();
}

void VorlynMain::slotUserIsActivated()
{
    VCommMain &comm = VCommMain::instance();
    if (m_quitting || m_offlineByUser || !comm.isOnline())
        return;
    VLoginUserData saved
        = VLoginUserDataModel::instance()->findUser(VContact::currentUserVorlynId().toUInt());
    if (saved.isValid())
        saved.setActivated(true);
    if (!VRegisterWizard::isOpen())
        show();
    else if (!VRegisterWizard::instance()->isActivationOnly())
        return;
    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
    sequencer->userActivated();
    sequencer->step();
}

void VorlynMain::slotLoginFailed(quint32 reason)
{
    if (!m_loginRunning || reason != 4)
        return;
    VDEBUG("main") << "Login failed with id" << VCommMain::instance().currentUserId() << ", reason"
                   << reason;
    if (m_mainView) {
        VMessageBox::information(this, tr("Login failed"),
            tr("Login faild you have probley used a wrong password!"), QMessageBox::Ok,
            QMessageBox::Ok);
    }
    VLoginSynchonizer::instance()->reset();
    m_loginRunning = false;
    if (m_loginView) {
        m_loginView->setEnabled(true);
        m_loginView->enableLogin();
        m_loginView->showLoginError(tr("Login failed..."));
    }
}

void VorlynMain::slotDisconnectedByServer(quint16 reason)
{
    Q_UNUSED(reason)
    resetAwayTimer();
    m_offlineByUser = true;
    m_userStatesReady = false;
    VMessageBox::information(this, tr("Disconnected from server"),
        tr("You was disconnected from the server"), QMessageBox::Ok, QMessageBox::Ok);
}

void VorlynMain::slotDisconnected()
{
    resetAwayTimer();
    if (m_loginView) {
        m_loginView->setEnabled(true);
        m_loginView->enableLogin();
    }
    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
    if (sequencer->currentStep() != VLoginSynchonizer::lsUndefined)
        sequencer->reset();
    m_userStatesReady = false;
}

void VorlynMain::slotGotModuleBlacklist()
{
    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
    const VLoginSynchonizer::loginStep step = sequencer->currentStep();
    if (step == VLoginSynchonizer::lsUndefined || step == VLoginSynchonizer::lsDone)
        return;
    sequencer->moduleBlacklistReceived();
    sequencer->step();
}

void VorlynMain::slotOwnUserDataAreReady()
{
    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
    const VLoginSynchonizer::loginStep step = sequencer->currentStep();
    if (m_quitting || m_offlineByUser || !VCommMain::instance().isOnline()
        || step == VLoginSynchonizer::lsUndefined || step == VLoginSynchonizer::lsDone)
        return;
    sequencer->userDBIsReady();
    sequencer->step();
}

void VorlynMain::slotGotVorlynTeamData()
{
    VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
    const VLoginSynchonizer::loginStep step = sequencer->currentStep();
    if (step == VLoginSynchonizer::lsUndefined || step == VLoginSynchonizer::lsDone)
        return;
    if (VMandatorConfig::instance(this)->isVorlynTeamRovedavov()
        && !VorlynTeam::instance()->isVorlynTeamAccount()) {
        if (!m_loginRunning)
            return;
        VDEBUG("main") << "Login failed with id" << VCommMain::instance().currentUserId()
                       << ", because try to login with a private account on a team messenger!";
        VMessageBox::information(this, tr("Login failed"),
            tr("Try to login with a private account on a team messenger!"), QMessageBox::Ok,
            QMessageBox::Ok);
        sequencer->reset();
        m_loginRunning = false;
        if (m_loginView) {
            m_loginView->setEnabled(true);
            m_loginView->enableLogin();
            m_loginView->showLoginError(tr("Login failed..."));
        }
        return;
    }
    sequencer->vorlynTeamDataReceived();
    sequencer->step();
}

void VorlynMain::slotDisplayStateChaned(const QString &text)
{
    if (m_loginView && VLoginSynchonizer::exists()
        && VLoginSynchonizer::instance()->currentStep() != VLoginSynchonizer::lsUndefined)
        m_loginView->showLoginProgress(text);
}

void VorlynMain::slotRegister(const QNetworkProxy &proxy)
{
    if (m_quitting)
        return;
    VMandatorConfig *branding = VMandatorConfig::instance();
    if (branding->isMandatorRegistrationActivated()) {
        branding->openRegistry();
        return;
    }
    VCommMain &comm = VCommMain::instance();
    QNetworkProxy usedProxy = proxy;
    if (!comm.isConnectedToLoginServer())
        comm.login(&usedProxy, QHostAddress(m_loginServerAddress));

    m_loginRunning = true;
    hide();

    auto *wizard = new VRegisterWizard(false, nullptr, Qt::Window);
    connect(wizard, &VRegisterWizard::onRegisterSuccess, this, &VorlynMain::slotRegisterSuccess);
    connect(wizard, &VRegisterWizard::onShowLogin, this, &QWidget::show);
    const int result = wizard->exec();
    show();

    if (result == VRegisterWizard::Registered) {
        VLoginSynchonizer *sequencer = VLoginSynchonizer::instance();
        sequencer->initialize(QString::number(comm.currentUserId()), true);
        if (m_loginView)
            m_loginView->disableLogin();
        sequencer->step();
    } else {
        m_loginRunning = false;
        comm.logout();
    }
}

void VorlynMain::slotRegisterSuccess()
{
    const quint32 userId = VCommMain::instance().currentUserId();
    if (m_loginView) {
        m_loginView->selectRegisteredAccount(userId);
        return;
    }
    VLoginUserData saved = VLoginUserDataModel::instance()->findUser(userId);
    if (saved.isValid())
        saved.setAutoLoginEnabled(true);
}

void VorlynMain::slotStandByResume()
{
    checkWebCamera();
}

} // namespace vorlyn
