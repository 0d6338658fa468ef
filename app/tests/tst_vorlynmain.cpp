#include "commtestsupport.h"
#include "controllertestsupport.h"
#include "modaltestutil.h"

#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcompleteudwizard.h"
#include "vcomponentcommunication.h"
#include "vcomponentlauncher.h"
#include "vdir.h"
#include "vfont.h"
#include "vloginsynchonizer.h"
#include "vloginuserdatamodel.h"
#include "vmessagebox.h"
#include "vorlynloginview.h"
#include "vorlynmain.h"
#include "vorlynmainview.h"
#include "vorlyntray.h"
#include "vregisterwizard.h"
#include "vstackedwidget.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;
namespace ts = vorlyn::testservice;

namespace tst_vorlynmain {

constexpr quint32 AnnaId = 100001;
constexpr quint32 BertId = 100002;
const QString BertPassword = QStringLiteral("secret-bert");
const QString AnnaMail = QStringLiteral("anna@example.org");
const QString AnnaPassword = QStringLiteral("secret-anna");

QString storeFolder()
{
    return VDir::userdbDataPath(true);
}

QString storeFile(const QString &id)
{
    return QStringLiteral("%1/%2.userdb").arg(storeFolder(), id);
}

QStringList storeFolderEntries()
{
    return QDir(storeFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// What a modal message box showed, once it has been answered.
struct ShownBox
{
    QString title;
    QString text;
    bool shown = false;
};

// Answers the next message box with Ok and remembers what it said.
std::shared_ptr<ShownBox> answerNextBox()
{
    auto box = std::make_shared<ShownBox>();
    whenModalShows<VMessageBox>([box](VMessageBox *dialog) {
        box->shown = true;
        box->title = dialog->windowTitle();
        const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
        for (QLabel *label : labels)
            box->text += label->text() + QLatin1Char('\n');
        dialog->accept();
    });
    return box;
}

} // namespace tst_vorlynmain

using namespace tst_vorlynmain;

// The main controller against the local test service: real logins over real sockets into a
// real per-user store, from the login view to the contact list and back.
class tst_VorlynMain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void firstStartRunsRegistrationThenLogsInFromTheView();
    void loginReachesTheContactList_data();
    void loginReachesTheContactList();
    void firstLoginOfAnAccountRunsTheCompleteDataWizard();
    void offlineLoginOfSavedAccountNeedsNoServer();
    void accountWaitsForItsActivation();
    void wrongPasswordIsReportedInTheLoginView();
    void otherLoginFailuresAreLeftToTheConnection();
    void loginTextThatIsNoIdNorAddressIsRefusedBeforeAnyFile_data();
    void loginTextThatIsNoIdNorAddressIsRefusedBeforeAnyFile();
    void storeThatCannotBeOpened_data();
    void storeThatCannotBeOpened();
    void disconnectionByServerKeepsTheContactList();
    void lostConnectionLogsInAgainAndKeepsTheContactList();
    void serverNoticeOfAnEndedSessionDoesNotStopALaterRelogin();
    void signOutReturnsToTheLoginViewAndAllowsANewLogin();
    void cancelBeforeOnlineStopsTheLogin();
    void quitWhileSignedInSignsOutWithoutALoginView();
    void secondStartMessage_data();
    void secondStartMessage();
    void windowShape();

private:
    void makeMain();
    static VLoginUserData saveLogin(quint32 userId, bool completeWizardShown = true);
    // Logs in through the controller's own slot, as the login view does.
    void login(const QString &account, const QString &password,
        VProtocolMessage::UserStatus status = VProtocolMessage::US_ONLINE);
    bool waitForContactList();
    void signedIn();
    QString loginViewMessage() const;

    std::unique_ptr<VTestService> m_service;
    QPointer<VorlynMain> m_main;
};

void tst_VorlynMain::initTestCase()
{
    VFont::init();
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account anna;
    anna.userId = AnnaId;
    anna.email = AnnaMail;
    anna.password = VorlynLoginView::credentialDigest(AnnaPassword);
    m_service->addAccount(anna);
    VTestService::Account bert;
    bert.userId = BertId;
    bert.password = VorlynLoginView::credentialDigest(BertPassword);
    bert.activated = false;
    m_service->addAccount(bert);
    commtest::useShortIntervals(*m_service);
}

void tst_VorlynMain::cleanupTestCase()
{
    QVERIFY(commtest::destroyFacade());
    m_service.reset();
    VCommParameters::reset();
}

void tst_VorlynMain::init()
{
    delete VLoginUserDataModel::instance();
    QFile::remove(VDir::settingsDataPath() + QStringLiteral("/core.ini"));
    QDir(storeFolder()).removeRecursively();
    m_service->clearReceived();
}

void tst_VorlynMain::cleanup()
{
    QVERIFY(controllertest::signOutAndRelease(*m_service, m_main));
}

void tst_VorlynMain::makeMain()
{
    m_main = new VorlynMain(nullptr, QStringLiteral("127.0.0.1"));
}

VLoginUserData tst_VorlynMain::saveLogin(quint32 userId, bool completeWizardShown)
{
    VLoginUserData data = VLoginUserDataModel::instance()->addUser(userId);
    data.setActivated(true);
    data.setCompleteWizardDisplayd(completeWizardShown);
    return data;
}

void tst_VorlynMain::login(
    const QString &account, const QString &password, VProtocolMessage::UserStatus status)
{
    m_main->slotLogin(account, VorlynLoginView::credentialDigest(password), password, status,
        QNetworkProxy(QNetworkProxy::NoProxy), false, false);
}

bool tst_VorlynMain::waitForContactList()
{
    return QTest::qWaitFor([this] { return m_main->m_contactListShown; }, 30000);
}

void tst_VorlynMain::signedIn()
{
    makeMain();
    login(QString::number(AnnaId), AnnaPassword);
    QVERIFY(waitForContactList());
}

QString tst_VorlynMain::loginViewMessage() const
{
    return m_main->m_loginView ? m_main->m_loginView->txtMessages->text() : QString();
}

void tst_VorlynMain::firstStartRunsRegistrationThenLogsInFromTheView()
{
    // A fresh profile: no saved login at all. The registration wizard runs inside the
    // constructor with the window hidden; the user closes it and logs in from the login view.
    bool hiddenDuringRegistration = false;
    bool activationOnly = true;
    whenModalShows<VRegisterWizard>(
        [&hiddenDuringRegistration, &activationOnly](VRegisterWizard *wizard) {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                if (qobject_cast<VorlynMain *>(top))
                    hiddenDuringRegistration = !top->isVisible();
            }
            activationOnly = wizard->isActivationOnly();
            wizard->reject();
        });
    makeMain();
    QVERIFY(hiddenDuringRegistration);
    QVERIFY(!activationOnly);
    QVERIFY(m_main->isVisible());
    QVERIFY(!m_main->m_loginRunning);
    QVERIFY(m_main->m_loginView);
    QCOMPARE(m_main->m_stackedWidget->currentWidget(), m_main->m_loginView.data());
    // The registration's connection to the login server is closed again.
    QTRY_VERIFY_WITH_TIMEOUT(!VCommMain::instance().isConnectedToLoginServer(), 10000);

    // The first login of the account asks for the missing user data, then for the import.
    QSignalSpy import(VComponentLauncher::instance(), &VComponentLauncher::openImportDialog);
    bool wizardWasWindowModal = false;
    whenModalShows<VCompleteUdWizard>([&wizardWasWindowModal](VCompleteUdWizard *wizard) {
        wizardWasWindowModal = wizard->windowModality() == Qt::WindowModal;
        wizard->accept();
    });
    VorlynLoginView *view = m_main->m_loginView;
    view->inputVorlynId->setEditText(QString::number(AnnaId));
    view->inputPassword->setText(AnnaPassword);
    QVERIFY(view->btnLogin->isEnabled());
    QTest::mouseClick(view->btnLogin, Qt::LeftButton);
    QVERIFY(waitForContactList());

    QVERIFY(wizardWasWindowModal);
    QCOMPARE(import.count(), 1);
    QVERIFY(m_main->m_mainView);
    QCOMPARE(VorlynMainView::instance(), m_main->m_mainView.data());
    QCOMPARE(m_main->m_stackedWidget->currentWidget(), m_main->m_mainView.data());
    QVERIFY(!m_main->m_loginView);
    QVERIFY(!m_main->m_loginRunning);
    QVERIFY(!m_main->m_loginSpeedTester);
    QVERIFY(VLoginSynchonizer::instance()->isDone());
    const VLoginUserData saved = VLoginUserDataModel::instance()->findUser(AnnaId);
    QVERIFY(saved.isValid());
    QVERIFY(saved.completeWizardDisplayd());
    QVERIFY(saved.activated());
    QVERIFY(QFileInfo(storeFile(QString::number(AnnaId))).isFile());
    QCOMPARE(VBaseUserModel::currentUserVorlynId(), QString::number(AnnaId));
}

void tst_VorlynMain::loginReachesTheContactList_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("savedMail");
    QTest::newRow("user id") << QString::number(AnnaId) << QString();
    QTest::newRow("e-mail address") << AnnaMail << AnnaMail;
}

void tst_VorlynMain::loginReachesTheContactList()
{
    QFETCH(QString, account);
    QFETCH(QString, savedMail);
    saveLogin(AnnaId);
    makeMain();
    QSignalSpy signIn(VComponentCommunication::instance(), &VComponentCommunication::signIn);
    QSignalSpy changeToContactList(
        VLoginSynchonizer::instance(), &VLoginSynchonizer::changeToContactList);

    login(account, AnnaPassword);
    // An id login opens the store before it contacts the server; an e-mail login only once the
    // server has named the user id.
    QCOMPARE(QFileInfo::exists(storeFile(QString::number(AnnaId))), savedMail.isEmpty());
    QVERIFY(m_main->m_loginRunning);
    QVERIFY(waitForContactList());

    QCOMPARE(changeToContactList.count(), 1);
    QCOMPARE(signIn.count(), 1);
    QCOMPARE(signIn.first().first().toString(), QString::number(AnnaId));
    QVERIFY(m_main->m_mainView);
    QCOMPARE(m_main->m_stackedWidget->currentWidget(), m_main->m_mainView.data());
    QVERIFY(VCommMain::instance().isOnline());
    QCOMPARE(m_service->loggedInUserId(), AnnaId);
    QCOMPARE(VBaseUserModel::currentUserVorlynId(), QString::number(AnnaId));
    QVERIFY(m_main->m_awayTimerId != -1);
    QCOMPARE(VLoginUserDataModel::instance()->findUser(AnnaId).eMail(), savedMail);
}

void tst_VorlynMain::firstLoginOfAnAccountRunsTheCompleteDataWizard()
{
    saveLogin(AnnaId, false);
    makeMain();
    QSignalSpy import(VComponentLauncher::instance(), &VComponentLauncher::openImportDialog);
    int wizards = 0;
    whenModalShows<VCompleteUdWizard>([&wizards](VCompleteUdWizard *wizard) {
        ++wizards;
        wizard->reject();
    });
    login(QString::number(AnnaId), AnnaPassword);
    QVERIFY(waitForContactList());
    QCOMPARE(wizards, 1);
    QCOMPARE(import.count(), 1);
    QVERIFY(!VCompleteUdWizard::isOpen());
    QVERIFY(VLoginUserDataModel::instance()->findUser(AnnaId).completeWizardDisplayd());
}

void tst_VorlynMain::offlineLoginOfSavedAccountNeedsNoServer()
{
    // An earlier session left the store behind.
    QVERIFY(VBaseUserModel::initialize(QString::number(AnnaId)));
    QVERIFY(VBaseUserModel::cleanup());
    saveLogin(AnnaId);
    makeMain();
    const int connections = m_service->connectionCount();
    m_service->clearReceived();

    login(QString::number(AnnaId), AnnaPassword, VProtocolMessage::US_OFFLINE);
    // The whole offline road runs inside the call.
    QVERIFY(m_main->m_contactListShown);
    QVERIFY(m_main->m_mainView);
    QVERIFY(VLoginSynchonizer::instance()->isDone());
    QVERIFY(!VCommMain::instance().isOnline());
    QTest::qWait(200);
    QCOMPARE(m_service->connectionCount(), connections);
    QVERIFY(m_service->received().isEmpty());
}

void tst_VorlynMain::accountWaitsForItsActivation()
{
    VLoginUserData saved = VLoginUserDataModel::instance()->addUser(BertId);
    saved.setCompleteWizardDisplayd(true);
    makeMain();
    m_main->show();
    bool activationOnly = false;
    bool hiddenMeanwhile = false;
    whenModalShows<VRegisterWizard>([&](VRegisterWizard *wizard) {
        activationOnly = wizard->isActivationOnly();
        hiddenMeanwhile = !m_main->isVisible();
        // The account is activated while the wizard waits.
        m_service->sendPush(VTestMessage(ts::APPL_USERDATA, ts::CMD_UD_CL_USERACTIVATED));
    });

    login(QString::number(BertId), BertPassword);
    QVERIFY(waitForContactList());
    QVERIFY(activationOnly);
    QVERIFY(hiddenMeanwhile);
    QVERIFY(!VRegisterWizard::isOpen());
    QVERIFY(VLoginSynchonizer::instance()->isDone());
    QVERIFY(VLoginUserDataModel::instance()->findUser(BertId).activated());
}

void tst_VorlynMain::wrongPasswordIsReportedInTheLoginView()
{
    saveLogin(AnnaId);
    makeMain();
    login(QString::number(AnnaId), QStringLiteral("not-the-password"));
    QVERIFY(m_main->m_loginRunning);
    QTRY_VERIFY_WITH_TIMEOUT(!m_main->m_loginRunning, 20000);
    QCOMPARE(loginViewMessage(), QStringLiteral("Login failed..."));
    QVERIFY(!VLoginSynchonizer::instance()->isRunning());
    QVERIFY(!m_main->m_mainView);
    QVERIFY(!m_main->m_contactListShown);
    QVERIFY(!VCommMain::instance().isOnline());

    // The next attempt with the right password goes through.
    QTRY_VERIFY_WITH_TIMEOUT(m_main->m_loginView->btnLogin->isEnabled(), 10000);
    login(QString::number(AnnaId), AnnaPassword);
    QVERIFY(waitForContactList());
}

void tst_VorlynMain::otherLoginFailuresAreLeftToTheConnection()
{
    // Reasons other than 4 are retried by the connection itself: the login goes on.
    saveLogin(AnnaId);
    makeMain();
    m_service->failNext(ts::APPL_GENERAL, ts::CMD_CL_MS_SENDLOGIN, ts::REQERR_LOGIN_ERROR);
    QSignalSpy failed(&VCommMain::instance(), &VCommMain::onLoginFailed);
    login(QString::number(AnnaId), AnnaPassword);
    QVERIFY(waitForContactList());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toUInt(), 3u);
}

void tst_VorlynMain::loginTextThatIsNoIdNorAddressIsRefusedBeforeAnyFile_data()
{
    QTest::addColumn<QString>("account");
    QTest::newRow("path out of the store folder") << QStringLiteral("../victim");
    QTest::newRow("absolute path") << QStringLiteral("/tmp/victim");
    QTest::newRow("letters") << QStringLiteral("anna-01");
    QTest::newRow("digits with a slash") << QStringLiteral("100/001");
    QTest::newRow("digits with a blank") << QStringLiteral(" 100001");
    QTest::newRow("negative number") << QStringLiteral("-100001");
    QTest::newRow("beyond 32 bits") << QStringLiteral("99999999999");
    QTest::newRow("empty") << QString();
}

void tst_VorlynMain::loginTextThatIsNoIdNorAddressIsRefusedBeforeAnyFile()
{
    QFETCH(QString, account);
    // A file the text would reach if it became a store path.
    const QString victim = storeFolder() + QStringLiteral("/../victim.userdb");
    {
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    saveLogin(AnnaId);
    makeMain();
    m_service->clearReceived();
    QSignalSpy error(VLoginSynchonizer::instance(), &VLoginSynchonizer::error);

    login(account, AnnaPassword);

    QCOMPARE(loginViewMessage(), QStringLiteral("Login failed"));
    QVERIFY(!m_main->m_loginRunning);
    QVERIFY(!VLoginSynchonizer::instance()->isRunning());
    QVERIFY(storeFolderEntries().isEmpty());
    QFile file(victim);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
    QVERIFY(!VBaseUserModel::currentUser().isValid());
    QTest::qWait(100);
    QVERIFY(m_service->received().isEmpty());
    QCOMPARE(error.count(), 0);
}

void tst_VorlynMain::storeThatCannotBeOpened_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("directory");
    QTest::addColumn<bool>("movedAside");
    QTest::newRow("not a database") << QByteArray(4096, 'x') << false << true;
    QTest::newRow("database header over garbage")
        << QByteArray("SQLite format 3\0", 16) + QByteArray(8192, '\x5a') << false << true;
    // A folder in the store's place stands for a disk the store cannot be read from.
    QTest::newRow("folder in the store's place") << QByteArray() << true << false;
}

void tst_VorlynMain::storeThatCannotBeOpened()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, directory);
    QFETCH(bool, movedAside);
    const QString fileName = storeFile(QString::number(AnnaId));
    if (directory) {
        QVERIFY(QDir().mkpath(fileName));
        QFile inside(fileName + QStringLiteral("/inside"));
        QVERIFY(inside.open(QIODevice::WriteOnly));
    } else {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    saveLogin(AnnaId);
    makeMain();
    m_service->clearReceived();
    const std::shared_ptr<ShownBox> box = answerNextBox();

    login(QString::number(AnnaId), AnnaPassword);

    QVERIFY(box->shown);
    QCOMPARE(box->title, QStringLiteral("Application Error"));
    QVERIFY(box->text.contains(QStringLiteral(
        "Some drivers or dlls not found or are corrupt please contact vorlyn-support.")));
    QCOMPARE(loginViewMessage(), QStringLiteral("Login error"));
    QVERIFY(!m_main->m_loginRunning);
    QVERIFY(!VLoginSynchonizer::instance()->isRunning());
    QVERIFY(m_service->received().isEmpty());

    const QStringList entries = storeFolderEntries();
    if (movedAside) {
        // Nothing is deleted: the store lies beside under a dated name, byte for byte.
        QVERIFY(!QFileInfo::exists(fileName));
        QCOMPARE(entries.size(), 1);
        QVERIFY2(entries.first().startsWith(QStringLiteral("100001.userdb.invalid-")),
            qPrintable(entries.first()));
        QFile aside(storeFolder() + QLatin1Char('/') + entries.first());
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), content);
        // The next login starts with a new store.
        login(QString::number(AnnaId), AnnaPassword);
        QVERIFY(waitForContactList());
    } else {
        QCOMPARE(entries, QStringList { QStringLiteral("100001.userdb") });
        QVERIFY(QFileInfo::exists(fileName + QStringLiteral("/inside")));
    }
}

void tst_VorlynMain::disconnectionByServerKeepsTheContactList()
{
    saveLogin(AnnaId);
    signedIn();
    if (QTest::currentTestFailed())
        return;
    const QPointer<VorlynMainView> view = m_main->m_mainView;
    const std::shared_ptr<ShownBox> box = answerNextBox();

    VTestMessage push(ts::APPL_LOGIN, ts::CMD_DISCONNECTEDBYSERVER);
    push.add(ts::DT_UINT16, ts::DF_USERSTATUS, 3);
    QVERIFY(m_service->sendPush(push));
    QTRY_VERIFY_WITH_TIMEOUT(box->shown, 10000);
    QCOMPARE(box->title, QStringLiteral("Disconnected from server"));
    QVERIFY(box->text.contains(QStringLiteral("You was disconnected from the server")));
    QVERIFY(m_main->m_offlineByUser);
    QVERIFY(!m_main->m_userStatesReady);

    m_service->disconnectClients();
    QTRY_VERIFY_WITH_TIMEOUT(!VCommMain::instance().isOnline(), 10000);
    QTest::qWait(200);
    // Offline by the server's choice: the contact list stays, no new login starts.
    QVERIFY(m_main->m_contactListShown);
    QCOMPARE(m_main->m_mainView.data(), view.data());
    QVERIFY(!m_main->m_loginView);
    QVERIFY(!VCommMain::instance().isOnline());
}

void tst_VorlynMain::lostConnectionLogsInAgainAndKeepsTheContactList()
{
    saveLogin(AnnaId);
    signedIn();
    if (QTest::currentTestFailed())
        return;
    const QPointer<VorlynMainView> view = m_main->m_mainView;
    VCommMain &comm = VCommMain::instance();
    QSignalSpy relogin(&comm, &VCommMain::onRelogin);
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QSignalSpy changeToContactList(
        VLoginSynchonizer::instance(), &VLoginSynchonizer::changeToContactList);

    m_service->disconnectClients();
    QVERIFY(relogin.wait(10000));
    QVERIFY(!VLoginSynchonizer::instance()->isRunning());
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, 20000);
    QVERIFY(comm.isOnline());

    // The same contact list, no second login sequence, the away timer runs again.
    QVERIFY(m_main->m_contactListShown);
    QCOMPARE(m_main->m_mainView.data(), view.data());
    QVERIFY(!m_main->m_loginView);
    QCOMPARE(changeToContactList.count(), 0);
    QVERIFY(m_main->m_awayTimerId != -1);
    QVERIFY(m_main->m_loginTime.isValid());
}

void tst_VorlynMain::serverNoticeOfAnEndedSessionDoesNotStopALaterRelogin()
{
    saveLogin(AnnaId);
    signedIn();
    if (QTest::currentTestFailed())
        return;
    // The server announces a disconnection, but the user signs out before it closes.
    const std::shared_ptr<ShownBox> box = answerNextBox();
    VTestMessage push(ts::APPL_LOGIN, ts::CMD_DISCONNECTEDBYSERVER);
    push.add(ts::DT_UINT16, ts::DF_USERSTATUS, 3);
    QVERIFY(m_service->sendPush(push));
    QTRY_VERIFY_WITH_TIMEOUT(box->shown, 10000);
    m_main->slotSignOut();
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->isLoggedIn(), 10000);

    // The next session loses its connection and logs in again as usual.
    login(QString::number(AnnaId), AnnaPassword);
    QVERIFY(waitForContactList());
    VCommMain &comm = VCommMain::instance();
    QSignalSpy relogin(&comm, &VCommMain::onRelogin);
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    m_service->disconnectClients();
    QVERIFY(relogin.wait(10000));
    QTRY_COMPARE_WITH_TIMEOUT(success.count(), 1, 20000);
    QVERIFY(comm.isOnline());
    QVERIFY(m_main->m_contactListShown);
}

void tst_VorlynMain::signOutReturnsToTheLoginViewAndAllowsANewLogin()
{
    saveLogin(AnnaId);
    signedIn();
    if (QTest::currentTestFailed())
        return;
    const QPointer<VorlynMainView> view = m_main->m_mainView;
    QSignalSpy signOut(VComponentCommunication::instance(), &VComponentCommunication::signOut);
    QSignalSpy logout(&VCommMain::instance(), &VCommMain::onLogout);

    m_main->slotSignOut();

    QCOMPARE(signOut.count(), 1);
    QVERIFY(m_main->m_loginView);
    QCOMPARE(m_main->m_stackedWidget->currentWidget(), m_main->m_loginView.data());
    QVERIFY(loginViewMessage().isEmpty());
    QVERIFY(m_main->m_loginView->btnLogin->isEnabled());
    QVERIFY(!m_main->m_mainView);
    QVERIFY(!m_main->m_contactListShown);
    QVERIFY(m_main->m_startScreenPending);
    QVERIFY(!VLoginSynchonizer::instance()->isRunning());
    QVERIFY(m_main->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(logout.count(), 1, 10000);
    QVERIFY(!m_main->m_signingOut);
    QTRY_VERIFY_WITH_TIMEOUT(view.isNull(), 30000);
    QVERIFY(!VorlynMainView::instance());
    QTRY_VERIFY_WITH_TIMEOUT(!m_service->isLoggedIn(), 10000);

    login(QString::number(AnnaId), AnnaPassword);
    QVERIFY(waitForContactList());
    QVERIFY(m_main->m_mainView);
    QVERIFY(!m_main->m_loginView);
}

void tst_VorlynMain::cancelBeforeOnlineStopsTheLogin()
{
    saveLogin(AnnaId);
    makeMain();
    // The login server keeps silent: the login stays at the key exchange.
    VTestService::Reply silent;
    silent.silent = true;
    m_service->setReply(ts::APPL_LOGIN, ts::CMD_CL_LS_KEYEXCHANGE, silent);
    login(QString::number(AnnaId), AnnaPassword);
    QCOMPARE(VLoginSynchonizer::instance()->currentStep(), VLoginSynchonizer::lsLoginToServer);
    QVERIFY(VBaseUserModel::currentUser().isValid());

    m_main->slotCancelLogin();
    m_service->clearReplies();

    QVERIFY(!VLoginSynchonizer::instance()->isRunning());
    QVERIFY(!m_main->m_loginRunning);
    QVERIFY(!VBaseUserModel::currentUser().isValid());
    QVERIFY(m_main->m_loginView->btnLogin->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!VCommMain::instance().isConnectedToLoginServer(), 10000);

    // Once online, a cancel does nothing.
    login(QString::number(AnnaId), AnnaPassword);
    QVERIFY(waitForContactList());
    m_main->slotCancelLogin();
    QVERIFY(VCommMain::instance().isOnline());
    QVERIFY(VBaseUserModel::currentUser().isValid());
    QVERIFY(m_main->m_contactListShown);
}

void tst_VorlynMain::quitWhileSignedInSignsOutWithoutALoginView()
{
    saveLogin(AnnaId);
    signedIn();
    if (QTest::currentTestFailed())
        return;
    m_main->show();
    QSignalSpy signOut(VComponentCommunication::instance(), &VComponentCommunication::signOut);

    m_main->slotQuitApp();

    QVERIFY(m_main->m_quitting);
    QVERIFY(!m_main->isVisible());
    QCOMPARE(signOut.count(), 1);
    QVERIFY(!m_main->m_mainView);
    QVERIFY(!m_main->m_contactListShown);
    QVERIFY(!m_main->isVisible());
    // The connection reports its end from its own thread.
    QTRY_VERIFY_WITH_TIMEOUT(!VCommMain::instance().isOnline(), 10000);
    QVERIFY(!VorlynTray::instance()->isVisible());
    QVERIFY(!VLoginSynchonizer::instance()->isRunning());

    // Nothing starts a login any more.
    login(QString::number(AnnaId), AnnaPassword);
    QVERIFY(!VLoginSynchonizer::instance()->isRunning());
    QVERIFY(!m_main->m_loginRunning);
}

void tst_VorlynMain::secondStartMessage_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("raised");
    QTest::newRow("open contact list") << QStringLiteral("opencontactlist") << true;
    QTest::newRow("other text") << QStringLiteral("opencontactlist2") << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_VorlynMain::secondStartMessage()
{
    QFETCH(QString, message);
    QFETCH(bool, raised);
    saveLogin(AnnaId);
    makeMain();
    m_main->showMinimized();
    QVERIFY(m_main->windowState() & Qt::WindowMinimized);
    m_main->slotOnMessageFromDoublette(message);
    QCOMPARE(!(m_main->windowState() & Qt::WindowMinimized), raised);
    m_main->hide();
    m_main->slotOnMessageFromDoublette(message);
    QCOMPARE(m_main->isVisible(), raised);
}

void tst_VorlynMain::windowShape()
{
    saveLogin(AnnaId);
    makeMain();
    QVERIFY(!(m_main->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(m_main->minimumWidth(), 284);
    QCOMPARE(m_main->minimumHeight(), 450);
    QCOMPARE(m_main->centralWidget(), m_main->m_stackedWidget.data());
    QCOMPARE(m_main->m_stackedWidget->currentWidget(), m_main->m_loginView.data());
    QVERIFY(VorlynTray::instance()->parent() == m_main.data());
    QVERIFY(VorlynTray::instance()->isVisible() || !QSystemTrayIcon::isSystemTrayAvailable());
    QVERIFY(!VorlynMainView::instance());
}

QTEST_MAIN(tst_VorlynMain)
#include "tst_vorlynmain.moc"
