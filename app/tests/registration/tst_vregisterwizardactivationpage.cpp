#include "registrationtestsupport.h"
#include "vbaseusermodel.h"
#include "vcomponentcommunication.h"
#include "vcontact.h"
#include "vcountry.h"
#include "vfont.h"
#include "vlanguage.h"
#include "vloginuserdatamodel.h"
#include "vregisterwizardactivationpage.h"
#include "vregisterwizardeulapage.h"
#include "vregisterwizarduserdatapage.h"
#include "vsecretstore.h"
#include "vsettings.h"
#include "vtestkeyring.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
using namespace vorlyn::registrationtest;
namespace ts = vorlyn::testservice;

namespace {

const QString registrationImpossible
    = QStringLiteral("Registration is right now not possible, please contact the vorlyn support");
const QString signInProblem = QStringLiteral(
    "There are some problems occurred during registeration, please contact the vorlyn support");
const QString mailFailed
    = QStringLiteral("Failed sending new activation email, please contact the vorlyn support");

QByteArray md5(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
}

// The own record as the program's editors write it.
VContact ownRecord()
{
    VContact self = VContact::currentUser();
    self.setOwnUserWriteProtection(false);
    return self;
}

QString lastAccount()
{
    VSettings core(QStringLiteral("core"), ProgramScope);
    return core.value(QStringLiteral("login/lastAccount")).toString();
}

} // namespace

// The registration from the user-data page to the activation, and the activation-only wizard:
// the local test service registers, signs in and activates; the saved login's digest goes to a
// real keyring on a private session bus (started by main() below).
class tst_VRegisterWizardActivationPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void registersSignsInAndWaitsForTheActivation_data();
    void registersSignsInAndWaitsForTheActivation();
    void failuresEndAtTheLogin_data();
    void failuresEndAtTheLogin();
    void activationOnlyServesTheSignedInAccount();
    void signOutClosesOnlyTheActivationOnlyWizard_data();
    void signOutClosesOnlyTheActivationOnlyWizard();
    void onlyTheSignInEnablesThePage();
    void refusedAddressEndsAtTheLogin();

private:
    // Runs page 0 and the agreement with the input; true once page 2 is entered.
    bool walkToActivationPage(const QString &name, const QString &email, const QString &password,
        const std::function<void()> &beforeAccept = {});
    // An account that is signed in but not activated, with its own store and address.
    bool signInWaitingAccount(quint32 userId, const QString &email);
    VRegisterWizardActivationPage *activationPage() const
    {
        return qobject_cast<VRegisterWizardActivationPage *>(m_wizard->page(2));
    }

    std::unique_ptr<VTestService> m_service;
    QPointer<VRegisterWizard> m_wizard;
};

void tst_VRegisterWizardActivationPage::initTestCase()
{
    VFont::init();
    // The own record gets the current country: one that a fresh record does not have.
    QVERIFY(VCountry::current().id() > 0);
}

void tst_VRegisterWizardActivationPage::init()
{
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account taken;
    taken.userId = 100001;
    taken.email = QStringLiteral("taken@example.org");
    taken.password = md5(QStringLiteral("secret"));
    m_service->addAccount(taken);
    useShortIntervals(*m_service);
    VLanguage::setCurrent(1031, true);
}

void tst_VRegisterWizardActivationPage::cleanup()
{
    delete m_wizard.data();
    QVERIFY(destroyFacade());
    VBaseUserModel::cleanup();
    // Each test starts without saved logins and last account: the service counts its new
    // accounts from the same number again.
    for (const quint32 userId : VLoginUserDataModel::instance()->userIdList())
        VLoginUserDataModel::instance()->removeUser(userId);
    VSettings(QStringLiteral("core"), ProgramScope).remove(QStringLiteral("login"));
    m_service.reset();
    VCommParameters::reset();
}

bool tst_VRegisterWizardActivationPage::walkToActivationPage(const QString &name,
    const QString &email, const QString &password, const std::function<void()> &beforeAccept)
{
    auto *page = qobject_cast<VRegisterWizardUserDataPage *>(m_wizard->page(0));
    if (!page || m_wizard->currentId() != 0)
        return false;
    page->leVorlynName->setText(name);
    page->leEMail->setText(email);
    page->lePw->setText(password);
    page->lePWRetry->setText(password);
    QTest::mouseClick(page->pbCreateAccount, Qt::LeftButton);
    if (!QTest::qWaitFor([this] { return m_wizard->currentId() == 1; }, 10000))
        return false;
    auto *eula = qobject_cast<VRegisterWizardEulaPage *>(m_wizard->currentPage());
    if (beforeAccept)
        beforeAccept();
    QTest::mouseClick(eula->pbAccept, Qt::LeftButton);
    return !m_wizard || m_wizard->currentId() == 2;
}

bool tst_VRegisterWizardActivationPage::signInWaitingAccount(quint32 userId, const QString &email)
{
    VTestService::Account waiting;
    waiting.userId = userId;
    waiting.email = email;
    waiting.password = md5(QStringLiteral("geheim"));
    waiting.activated = false;
    m_service->addAccount(waiting);
    if (!VBaseUserModel::initialize(QString::number(userId)) || !ownRecord().setPrivateEmail(email))
        return false;
    return loginOnlineAndWait(*m_service, userId, md5(QStringLiteral("geheim")));
}

void tst_VRegisterWizardActivationPage::registersSignsInAndWaitsForTheActivation_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::newRow("latin-1") << QStringLiteral("J\u00fcrgen") << QStringLiteral("gr\u00fc\u00dfe1");
    QTest::newRow("cyrillic") << QStringLiteral("\u0418\u0432\u0430\u043d")
                              << QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c12");
}

void tst_VRegisterWizardActivationPage::registersSignsInAndWaitsForTheActivation()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    const QString email = QStringLiteral("new.user@example.org");
    QVERIFY(connectToLoginServer());
    m_wizard = new VRegisterWizard(false, nullptr, Qt::Window);
    QSignalSpy registered(m_wizard.data(), &VRegisterWizard::onRegisterSuccess);
    QSignalSpy login(m_wizard.data(), &VRegisterWizard::onShowLogin);
    bool driven = false;
    const int result = execWizard(m_wizard, [&] {
        QVERIFY(walkToActivationPage(name, email, password));
        VRegisterWizardActivationPage *page = activationPage();
        // Nothing can be sent before the new account is signed in.
        QVERIFY(!page->activation->isEnabled());
        QCOMPARE(page->glbChangeEmail->text(), email);

        // The service keeps the account, and the sign-in with the digest of the typed
        // password reaches the message server.
        QTRY_VERIFY_WITH_TIMEOUT(m_service->account(500000).has_value(), 10000);
        const VTestService::Account account = *m_service->account(500000);
        QCOMPARE(account.userName, name);
        QCOMPARE(account.email, email);
        QVERIFY(account.firstName.isEmpty());
        QVERIFY(account.lastName.isEmpty());
        QCOMPARE(account.password, md5(password));
        QTRY_COMPARE_WITH_TIMEOUT(m_service->loggedInUserId(), 500000u, 10000);
        QTRY_VERIFY(page->activation->isEnabled());
        QVERIFY(page->isSignedIn());
        QVERIFY(!page->isComplete());
        QVERIFY(!page->validatePage());
        QCOMPARE(VCommMain::instance().currentUserId(), 500000u);

        // Recorded as the last account and as a saved login whose digest is in the keyring.
        QCOMPARE(lastAccount(), QStringLiteral("500000"));
        VLoginUserData saved = VLoginUserDataModel::instance()->findUser(500000u);
        QVERIFY(saved.isValid());
        QCOMPARE(saved.eMail(), email);
        QByteArray inKeyring;
        QVERIFY(VSecretStore::read(QStringLiteral("login/500000"), &inKeyring));
        QCOMPARE(inKeyring, md5(password));

        // The own record of the new user's store.
        QCOMPARE(VContact::currentUserVorlynId(), QStringLiteral("500000"));
        QCOMPARE(VContact::currentUser().privateEmail(), email);
        QCOMPARE(VContact::currentUser().privateCountryId(), VCountry::current().id());

        // "send again" asks for the mail to the own address in the program's language.
        const int before = int(m_service->activationMails(500000).size());
        QTest::mouseClick(page->pbSendActivationEmailAgain, Qt::LeftButton);
        QTRY_COMPARE(m_service->activationMails(500000).size(), before + 1);
        QCOMPARE(m_service->activationMails(500000).last().email, email.toUtf8());
        QCOMPARE(m_service->activationMails(500000).last().languageId, quint16(2));
        QTest::mouseClick(page->glbSendEmailAgain, Qt::LeftButton);
        QTRY_COMPARE(m_service->activationMails(500000).size(), before + 2);

        // A changed address: only a real address can be sent.
        QTest::mouseClick(page->pbChangeEmail, Qt::LeftButton);
        QCOMPARE(page->mainWidget->currentWidget(), page->changeEmail);
        QCOMPARE(page->leEMail->text(), email);
        QCOMPARE(page->leEMail->selectedText(), email);
        page->leEMail->setText(QStringLiteral("not an address"));
        QVERIFY(!page->pbSendActivationEmailToNewEmail->isEnabled());
        page->leEMail->setText(QStringLiteral("changed@example.de"));
        QVERIFY(page->pbSendActivationEmailToNewEmail->isEnabled());
        QTest::mouseClick(page->pbSendActivationEmailToNewEmail, Qt::LeftButton);
        QCOMPARE(page->mainWidget->currentWidget(), page->activation);
        QTRY_COMPARE(m_service->activationMails(500000).size(), before + 3);
        QCOMPARE(m_service->activationMails(500000).last().email, QByteArray("changed@example.de"));
        QCOMPARE(VContact::currentUser().privateEmail(), QStringLiteral("changed@example.de"));

        // The link in the mail: the account is activated and the wizard ends.
        QVERIFY(m_service->activate(500000) != 0);
        driven = true;
        QTRY_VERIFY_WITH_TIMEOUT(!m_wizard || !m_wizard->isVisible(), 10000);
    });
    QVERIFY(driven);
    QCOMPARE(result, int(VRegisterWizard::Registered));
    QCOMPARE(registered.size(), 1);
    QCOMPARE(login.size(), 0);
    QVERIFY(m_wizard.isNull());
    QVERIFY(VCommMain::instance().isOnline());
}

void tst_VRegisterWizardActivationPage::failuresEndAtTheLogin_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("registration refused") << 0 << registrationImpossible << false;
    QTest::newRow("registration not possible") << 1 << registrationImpossible << false;
    QTest::newRow("sign-in refused") << 2 << signInProblem << true;
}

void tst_VRegisterWizardActivationPage::failuresEndAtTheLogin()
{
    QFETCH(int, failure);
    QFETCH(QString, message);
    QFETCH(bool, recorded);
    switch (failure) {
    case 0:
        m_service->failNext(ts::APPL_LOGIN, ts::CMD_CL_LS_REGISTER, 0x10);
        QVERIFY(connectToLoginServer());
        break;
    case 1:
        // A sign-in under way when the page is entered: the server connection refuses to
        // register.
        m_service->addAccount([] {
            VTestService::Account alice;
            alice.userId = 12345;
            alice.password = "x";
            return alice;
        }());
        QVERIFY(connectToLoginServer());
        break;
    default:
        m_service->failNext(ts::APPL_LOGIN, ts::CMD_CL_LS_LOGIN, ts::REQERR_LOGINFAILED);
        QVERIFY(connectToLoginServer());
        break;
    }
    const QString before = lastAccount();
    m_wizard = new VRegisterWizard(false, nullptr, Qt::Window);
    QSignalSpy registered(m_wizard.data(), &VRegisterWizard::onRegisterSuccess);
    QSignalSpy login(m_wizard.data(), &VRegisterWizard::onShowLogin);
    MessageCatcher box;
    const int result = execWizard(m_wizard, [&] {
        box.arm();
        QVERIFY(walkToActivationPage(QStringLiteral("neo"), QStringLiteral("neo@example.org"),
            QStringLiteral("12345"), [failure] {
                if (failure == 1) {
                    QVERIFY(VCommMain::instance().login(QStringLiteral("12345"), "x",
                        VProtocolDef::US_ONLINE, nullptr, QHostAddress(QHostAddress::LocalHost)));
                }
            }));
        QTRY_VERIFY_WITH_TIMEOUT(!m_wizard || !m_wizard->isVisible(), 15000);
    });
    QCOMPARE(result, 0);
    QCOMPARE(box.shown, 1);
    QCOMPARE(box.title, QStringLiteral("Registration error"));
    QCOMPARE(box.text, message);
    QCOMPARE(login.size(), 1);
    QCOMPARE(registered.size(), 0);
    QVERIFY(m_wizard.isNull());
    // The sign-in that was under way ends before the connection is taken down.
    if (failure == 1)
        QTRY_COMPARE_WITH_TIMEOUT(m_service->loggedInUserId(), 12345u, 15000);
    if (recorded) {
        // The registration itself stays recorded.
        QCOMPARE(lastAccount(), QStringLiteral("500000"));
        QVERIFY(VLoginUserDataModel::instance()->findUser(500000u).isValid());
    } else {
        QCOMPARE(lastAccount(), before);
        QVERIFY(!VLoginUserDataModel::instance()->findUser(500000u).isValid());
    }
}

void tst_VRegisterWizardActivationPage::activationOnlyServesTheSignedInAccount()
{
    QVERIFY(signInWaitingAccount(100020, QStringLiteral("wait@example.org")));
    m_wizard = new VRegisterWizard(true, nullptr, Qt::Window);
    QSignalSpy activated(m_wizard.data(), &VRegisterWizard::onActivationSuccess);
    QSignalSpy registered(m_wizard.data(), &VRegisterWizard::onRegisterSuccess);
    QSignalSpy login(m_wizard.data(), &VRegisterWizard::onShowLogin);
    MessageCatcher box;
    const int result = execWizard(m_wizard, [&] {
        QCOMPARE(m_wizard->currentId(), 2);
        VRegisterWizardActivationPage *page = activationPage();
        QVERIFY(page->activation->isEnabled());
        QVERIFY(page->isSignedIn());
        QCOMPARE(page->glbChangeEmail->text(), QStringLiteral("wait@example.org"));

        // A failed mail request is reported and the page stays.
        m_service->failNext(ts::APPL_USERDATA, ts::CMD_CL_UD_SENDACTIVATIONMAIL, 5);
        box.arm();
        QTest::mouseClick(page->glbSendEmailAgain, Qt::LeftButton);
        QTRY_COMPARE(box.shown, 1);
        QCOMPARE(box.text, mailFailed);
        QVERIFY(m_wizard->isVisible());

        QTest::mouseClick(page->pbSendActivationEmailAgain, Qt::LeftButton);
        // The refused request was not kept by the service; this one is.
        QTRY_COMPARE(m_service->activationMails(100020).size(), 1);
        QCOMPARE(m_service->activationMails(100020).last().email, QByteArray("wait@example.org"));

        QVERIFY(m_service->activate(100020) != 0);
        QTRY_VERIFY_WITH_TIMEOUT(!m_wizard || !m_wizard->isVisible(), 10000);
    });
    QCOMPARE(result, int(VRegisterWizard::ShowMainWindow));
    QCOMPARE(activated.size(), 1);
    QCOMPARE(registered.size(), 0);
    QCOMPARE(login.size(), 0);
    // Nothing was registered.
    QCOMPARE(m_service->receivedCount(ts::APPL_LOGIN, ts::CMD_CL_LS_REGISTER), 0);
}

void tst_VRegisterWizardActivationPage::signOutClosesOnlyTheActivationOnlyWizard_data()
{
    QTest::addColumn<bool>("activationOnly");
    QTest::newRow("activation only") << true;
    QTest::newRow("normal") << false;
}

void tst_VRegisterWizardActivationPage::signOutClosesOnlyTheActivationOnlyWizard()
{
    QFETCH(bool, activationOnly);
    QVERIFY(signInWaitingAccount(100021, QStringLiteral("out@example.org")));
    m_wizard = new VRegisterWizard(activationOnly, nullptr, Qt::Window);
    QSignalSpy login(m_wizard.data(), &VRegisterWizard::onShowLogin);
    bool stayedOpen = false;
    const int result = execWizard(m_wizard, [&] {
        VComponentCommunication::emitSignOut();
        QTest::qWait(50);
        stayedOpen = m_wizard && m_wizard->isVisible();
        if (stayedOpen)
            VRegisterWizard::closeToLogin();
    });
    QCOMPARE(result, 0);
    QCOMPARE(stayedOpen, !activationOnly);
    QCOMPARE(login.size(), activationOnly ? 0 : 1);
    QVERIFY(m_wizard.isNull());
}

void tst_VRegisterWizardActivationPage::onlyTheSignInEnablesThePage()
{
    QVERIFY(connectToLoginServer());
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("100022")));
    QVERIFY(ownRecord().setPrivateEmail(QStringLiteral("before@example.org")));
    const int countryBefore = VContact::currentUser().privateCountryId();
    QVERIFY(countryBefore != VCountry::current().id());
    VRegisterWizardActivationPage page(false);
    QVERIFY(!page.activation->isEnabled());
    QVERIFY(!page.pbSendActivationEmailToNewEmail->isEnabled());
    // The bare connection to the login server is no sign-in.
    QVERIFY(!VCommMain::instance().isOnline());
    Q_EMIT VCommMain::instance().onLoginSuccess();
    page.doOnLoginSuccess();
    QVERIFY(!page.activation->isEnabled());
    QVERIFY(!page.isSignedIn());
    QCOMPARE(VContact::currentUser().privateEmail(), QStringLiteral("before@example.org"));
    QCOMPARE(VContact::currentUser().privateCountryId(), countryBefore);

    VTestService::Account signedIn;
    signedIn.userId = 100022;
    signedIn.password = "x";
    m_service->addAccount(signedIn);
    QVERIFY(loginOnlineAndWait(*m_service, 100022, "x"));
    page.doOnLoginSuccess();
    QVERIFY(page.activation->isEnabled());
    QVERIFY(page.isSignedIn());
    QCOMPARE(VContact::currentUser().privateCountryId(), VCountry::current().id());

    // A second sign-in signal writes nothing more.
    QVERIFY(ownRecord().setPrivateCountryId(7));
    page.doOnLoginSuccess();
    QCOMPARE(VContact::currentUser().privateCountryId(), 7);
}

void tst_VRegisterWizardActivationPage::refusedAddressEndsAtTheLogin()
{
    QVERIFY(signInWaitingAccount(100023, QStringLiteral("keep@example.org")));
    m_wizard = new VRegisterWizard(true, nullptr, Qt::Window);
    QSignalSpy login(m_wizard.data(), &VRegisterWizard::onShowLogin);
    MessageCatcher box;
    const int result = execWizard(m_wizard, [&] {
        VRegisterWizardActivationPage *page = activationPage();
        QTest::mouseClick(page->glbChangeEmail, Qt::LeftButton);
        QCOMPARE(page->mainWidget->currentWidget(), page->changeEmail);
        QCOMPARE(page->leEMail->text(), QStringLiteral("keep@example.org"));
        page->leEMail->setText(QStringLiteral("other@example.org"));
        // The store closes under the page: the own record refuses the address.
        QVERIFY(VBaseUserModel::cleanup());
        box.arm();
        QTest::mouseClick(page->pbSendActivationEmailToNewEmail, Qt::LeftButton);
    });
    QCOMPARE(result, 0);
    QCOMPARE(box.shown, 1);
    QCOMPARE(box.text,
        QStringLiteral("There is an error occurred during send activation email please contact "
                       "the vorlyn support"));
    QCOMPARE(login.size(), 1);
    // No mail went to the address that was not kept.
    QTest::qWait(50);
    for (const auto &mail : m_service->activationMails(100023))
        QVERIFY(mail.email != QByteArray("other@example.org"));
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    QApplication app(argc, argv);
    VTestKeyring keyring;
    QString error;
    if (!keyring.start(&error)) {
        qCritical("%s", qPrintable(error));
        return 1;
    }
    tst_VRegisterWizardActivationPage test;
    const int status = QTest::qExec(&test, argc, argv);
    keyring.stop();
    return status;
}

#include "tst_vregisterwizardactivationpage.moc"
