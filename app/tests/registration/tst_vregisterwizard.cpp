#include "registrationtestsupport.h"
#include "vbaseusermodel.h"
#include "vfont.h"
#include "vlanguage.h"
#include "vregisterwizardactivationpage.h"
#include "vregisterwizardeulapage.h"
#include "vregisterwizarduserdatapage.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;
using namespace vorlyn::registrationtest;
namespace ts = vorlyn::testservice;

// The wizard frame, its statics, the user-data page with its checks and the agreement page,
// against the local test service reached the way the main controller reaches it.
class tst_VRegisterWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void startsOnItsFirstPage_data();
    void startsOnItsFirstPage();
    void staticsDoNothingWithoutAWizard();
    void closeOperationsSetTheResult_data();
    void closeOperationsSetTheResult();
    void signInAndCancelEndAtTheLogin_data();
    void signInAndCancelEndAtTheLogin();
    void buttonWaitsForTheLoginServer();
    void hintsFollowTheFocus();
    void fieldsAreRegisteredOnce();
    void validationReportsTheFirstFailingRule_data();
    void validationReportsTheFirstFailingRule();
    void addressCheckDecidesTheWay_data();
    void addressCheckDecidesTheWay();
    void failedAddressCheckCanBeRepeated();
    void agreementFollowsTheLanguage_data();
    void agreementFollowsTheLanguage();
    void licenseFilesLieBesideTheProgram();

private:
    // A shown normal-mode wizard on page 0 with the input typed in.
    VRegisterWizard *openOnUserData(
        const QString &name, const QString &email, const QString &password, const QString &retry);
    static VRegisterWizardUserDataPage *userData(VRegisterWizard *wizard)
    {
        return qobject_cast<VRegisterWizardUserDataPage *>(wizard->page(0));
    }

    std::unique_ptr<VTestService> m_service;
    QPointer<VRegisterWizard> m_wizard;
};

void tst_VRegisterWizard::initTestCase()
{
    VFont::init();
}

void tst_VRegisterWizard::init()
{
    m_service = std::make_unique<VTestService>();
    QVERIFY(m_service->start());
    VTestService::Account taken;
    taken.userId = 100001;
    taken.email = QStringLiteral("taken@example.org");
    taken.password = "secret";
    m_service->addAccount(taken);
    useShortIntervals(*m_service);
    VLanguage::setCurrent(1033, true);
}

void tst_VRegisterWizard::cleanup()
{
    delete m_wizard.data();
    QVERIFY(destroyFacade());
    // A registration that went through opened the new account's store.
    VBaseUserModel::cleanup();
    m_service.reset();
    VCommParameters::reset();
}

VRegisterWizard *tst_VRegisterWizard::openOnUserData(
    const QString &name, const QString &email, const QString &password, const QString &retry)
{
    m_wizard = new VRegisterWizard(false, nullptr, Qt::Window);
    m_wizard->show();
    if (!QTest::qWaitForWindowExposed(m_wizard))
        return nullptr;
    VRegisterWizardUserDataPage *page = userData(m_wizard);
    page->leVorlynName->setText(name);
    page->leEMail->setText(email);
    page->lePw->setText(password);
    page->lePWRetry->setText(retry);
    return m_wizard;
}

void tst_VRegisterWizard::startsOnItsFirstPage_data()
{
    QTest::addColumn<bool>("activationOnly");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("normal") << false << QList<int> { 0, 1, 2 };
    QTest::newRow("activation only") << true << QList<int> { 2 };
}

void tst_VRegisterWizard::startsOnItsFirstPage()
{
    QFETCH(bool, activationOnly);
    QFETCH(QList<int>, pages);
    QVERIFY(!VRegisterWizard::isOpen());
    m_wizard = new VRegisterWizard(activationOnly, nullptr, Qt::Window);
    QCOMPARE(VRegisterWizard::instance(), m_wizard.data());
    QVERIFY(VRegisterWizard::isOpen());
    QCOMPARE(m_wizard->isActivationOnly(), activationOnly);
    QCOMPARE(m_wizard->pageIds(), pages);
    QCOMPARE(m_wizard->startId(), pages.first());
    QVERIFY(m_wizard->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(m_wizard->windowTitle(), QStringLiteral("vorlyn Registration"));
    QVERIFY(!m_wizard->pixmap(QWizard::WatermarkPixmap).isNull());
    QVERIFY(!m_wizard->windowIcon().isNull());
    QVERIFY(qobject_cast<VRegisterWizardActivationPage *>(m_wizard->page(2)));
    if (!activationOnly) {
        QVERIFY(qobject_cast<VRegisterWizardUserDataPage *>(m_wizard->page(0)));
        QVERIFY(qobject_cast<VRegisterWizardEulaPage *>(m_wizard->page(1)));
    }
    m_wizard->show();
    QCOMPARE(m_wizard->currentId(), pages.first());
    // The standard buttons stay hidden: the pages carry their own.
    for (auto which :
        { QWizard::NextButton, QWizard::BackButton, QWizard::FinishButton, QWizard::CancelButton })
        QVERIFY(!m_wizard->button(which)->isVisible());

    delete m_wizard.data();
    QVERIFY(!VRegisterWizard::isOpen());
    QCOMPARE(VRegisterWizard::instance(), nullptr);
}

void tst_VRegisterWizard::staticsDoNothingWithoutAWizard()
{
    QVERIFY(!VRegisterWizard::isOpen());
    VRegisterWizard::closeOnRegisterSuccess();
    VRegisterWizard::closeOnActivationSuccess();
    VRegisterWizard::closeToLogin();
    QVERIFY(!VRegisterWizard::isOpen());

    // A wizard that is gone is no longer reached either.
    auto *wizard = new VRegisterWizard(false, nullptr, Qt::Window);
    QSignalSpy shown(wizard, &VRegisterWizard::onShowLogin);
    delete wizard;
    VRegisterWizard::closeToLogin();
    QCOMPARE(shown.size(), 0);
}

void tst_VRegisterWizard::closeOperationsSetTheResult_data()
{
    QTest::addColumn<int>("operation");
    QTest::addColumn<int>("result");
    QTest::addColumn<QList<int>>("signalCounts"); // register, activation, show login
    QTest::newRow("registered") << 0 << 1 << QList<int> { 1, 0, 0 };
    QTest::newRow("activated") << 1 << 2 << QList<int> { 0, 1, 0 };
    QTest::newRow("to the login") << 2 << 0 << QList<int> { 0, 0, 1 };
    QTest::newRow("window closed") << 3 << 0 << QList<int> { 0, 0, 0 };
}

void tst_VRegisterWizard::closeOperationsSetTheResult()
{
    QFETCH(int, operation);
    QFETCH(int, result);
    QFETCH(QList<int>, signalCounts);
    m_wizard = new VRegisterWizard(false, nullptr, Qt::Window);
    QSignalSpy registered(m_wizard.data(), &VRegisterWizard::onRegisterSuccess);
    QSignalSpy activated(m_wizard.data(), &VRegisterWizard::onActivationSuccess);
    QSignalSpy login(m_wizard.data(), &VRegisterWizard::onShowLogin);
    bool hiddenAtSignal = false;
    const auto noteVisibility
        = [this, &hiddenAtSignal] { hiddenAtSignal = !m_wizard->isVisible(); };
    connect(m_wizard.data(), &VRegisterWizard::onRegisterSuccess, this, noteVisibility);
    connect(m_wizard.data(), &VRegisterWizard::onActivationSuccess, this, noteVisibility);
    connect(m_wizard.data(), &VRegisterWizard::onShowLogin, this, noteVisibility);
    const int got = execWizard(m_wizard, [operation, this] {
        QVERIFY(m_wizard->isVisible());
        switch (operation) {
        case 0:
            VRegisterWizard::closeOnRegisterSuccess();
            break;
        case 1:
            VRegisterWizard::closeOnActivationSuccess();
            break;
        case 2:
            VRegisterWizard::closeToLogin();
            break;
        default:
            m_wizard->close();
        }
    });
    QCOMPARE(got, result);
    QCOMPARE(registered.size(), signalCounts.at(0));
    QCOMPARE(activated.size(), signalCounts.at(1));
    QCOMPARE(login.size(), signalCounts.at(2));
    if (operation != 3)
        QVERIFY(hiddenAtSignal);
    // exec() deleted it.
    QVERIFY(m_wizard.isNull());
    QVERIFY(!VRegisterWizard::isOpen());
}

void tst_VRegisterWizard::signInAndCancelEndAtTheLogin_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("sign in") << QStringLiteral("glbSignIn");
    QTest::newRow("cancel") << QStringLiteral("glbCancel");
}

void tst_VRegisterWizard::signInAndCancelEndAtTheLogin()
{
    QFETCH(QString, link);
    m_wizard = new VRegisterWizard(false, nullptr, Qt::Window);
    QSignalSpy login(m_wizard.data(), &VRegisterWizard::onShowLogin);
    QSignalSpy registered(m_wizard.data(), &VRegisterWizard::onRegisterSuccess);
    const int result = execWizard(m_wizard, [this, link] {
        auto *button = m_wizard->findChild<VLinkButton *>(link);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    QCOMPARE(result, 0);
    QCOMPARE(login.size(), 1);
    QCOMPARE(registered.size(), 0);
    QVERIFY(m_wizard.isNull());
}

void tst_VRegisterWizard::buttonWaitsForTheLoginServer()
{
    m_wizard = new VRegisterWizard(false, nullptr, Qt::Window);
    VRegisterWizardUserDataPage *page = userData(m_wizard);
    QVERIFY(!page->pbCreateAccount->isEnabled());
    QSignalSpy complete(page, &QWizardPage::completeChanged);
    QVERIFY(connectToLoginServer());
    QTRY_VERIFY(page->pbCreateAccount->isEnabled());
    QVERIFY(!complete.isEmpty());
    // A page made while the connection stands has the button at once.
    delete m_wizard.data();
    m_wizard = new VRegisterWizard(false, nullptr, Qt::Window);
    QVERIFY(userData(m_wizard)->pbCreateAccount->isEnabled());
}

void tst_VRegisterWizard::hintsFollowTheFocus()
{
    m_wizard = new VRegisterWizard(false, nullptr, Qt::Window);
    VRegisterWizardUserDataPage *page = userData(m_wizard);
    m_wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_wizard));
    const auto focus = [](QWidget *field) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(field, &in);
    };
    const auto hints = [page] {
        return QList<bool> { page->infotext_nickname->isVisibleTo(page),
            page->infotext_email->isVisibleTo(page), page->infotext_pw->isVisibleTo(page) };
    };
    QCOMPARE(hints(), (QList<bool> { true, false, false }));
    QVERIFY(page->pbCreateAccount->isDefault());
    QVERIFY(page->pbCreateAccount->autoDefault());
    QVERIFY(!page->lbErrorMessage->isVisibleTo(page));
    QVERIFY(page->infotext_emailexample->isVisibleTo(page));
    focus(page->leEMail);
    QCOMPARE(hints(), (QList<bool> { false, true, false }));
    focus(page->lePw);
    QCOMPARE(hints(), (QList<bool> { false, false, true }));
    // The confirmation keeps the password's hint.
    focus(page->lePWRetry);
    QCOMPARE(hints(), (QList<bool> { false, false, true }));
    focus(page->leVorlynName);
    QCOMPARE(hints(), (QList<bool> { true, false, false }));
}

void tst_VRegisterWizard::fieldsAreRegisteredOnce()
{
    QVERIFY(openOnUserData(QStringLiteral("n\u00e4me"), QStringLiteral("a@b.de"),
        QStringLiteral("12345"), QStringLiteral("12345")));
    VRegisterWizardUserDataPage *page = userData(m_wizard);
    page->initializePage();
    page->initializePage();
    QCOMPARE(page->registeredFieldNames(),
        (QStringList { QStringLiteral("ud_vorlynname*"), QStringLiteral("ud_email*"),
            QStringLiteral("ud_password*") }));
    QCOMPARE(
        m_wizard->field(QStringLiteral("ud_vorlynname")).toString(), QStringLiteral("n\u00e4me"));
    QCOMPARE(m_wizard->field(QStringLiteral("ud_email")).toString(), QStringLiteral("a@b.de"));
    QCOMPARE(m_wizard->field(QStringLiteral("ud_password")).toString(), QStringLiteral("12345"));
    QCOMPARE(page->lePw->echoMode(), QLineEdit::Password);
    QCOMPARE(page->lePWRetry->echoMode(), QLineEdit::Password);
    QVERIFY(!page->isComplete());
    QCOMPARE(page->nextId(), 1);
}

void tst_VRegisterWizard::validationReportsTheFirstFailingRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("retry");
    QTest::addColumn<QString>("field"); // empty: valid, the address check goes out
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("selected");

    const QString nameText = QStringLiteral("Please enter a valid username.");
    const QString emailText = QStringLiteral("This EMail adress is not a valid.");
    const QString shortText = QStringLiteral("Your password is to short.");
    const QString retryText = QStringLiteral("Your password retry dosen't match.");
    QTest::newRow("empty name before a bad address")
        << QString() << QStringLiteral("no address") << QStringLiteral("1") << QStringLiteral("2")
        << QStringLiteral("leVorlynName") << nameText << false;
    QTest::newRow("bad address before a short password")
        << QStringLiteral("neo") << QStringLiteral("neo@example") << QStringLiteral("1")
        << QStringLiteral("2") << QStringLiteral("leEMail") << emailText << true;
    QTest::newRow("address with blank")
        << QStringLiteral("neo") << QStringLiteral("neo @example.org") << QStringLiteral("12345")
        << QStringLiteral("12345") << QStringLiteral("leEMail") << emailText << true;
    QTest::newRow("4 characters, confirmation differs too")
        << QStringLiteral("neo") << QStringLiteral("neo@example.org") << QStringLiteral("abcd")
        << QStringLiteral("wxyz") << QStringLiteral("lePw") << shortText << true;
    QTest::newRow("confirmation differs in letter case only")
        << QStringLiteral("neo") << QStringLiteral("neo@example.org") << QStringLiteral("Abcde")
        << QStringLiteral("abcde") << QStringLiteral("lePWRetry") << retryText << true;
    QTest::newRow("5 characters pass")
        << QStringLiteral("neo") << QStringLiteral("neo@example.org") << QStringLiteral("abcde")
        << QStringLiteral("abcde") << QString() << QString() << false;
    QTest::newRow("a single blank is a name")
        << QStringLiteral(" ") << QStringLiteral("Blank@Example.ORG")
        << QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c12")
        << QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c12") << QString() << QString()
        << false;
}

void tst_VRegisterWizard::validationReportsTheFirstFailingRule()
{
    QFETCH(QString, name);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, retry);
    QFETCH(QString, field);
    QFETCH(QString, message);
    QFETCH(bool, selected);
    QVERIFY(connectToLoginServer());
    QVERIFY(openOnUserData(name, email, password, retry));
    VRegisterWizardUserDataPage *page = userData(m_wizard);
    QApplication::setActiveWindow(m_wizard);
    // A silent service keeps a valid page waiting for the answer.
    VTestService::Reply silent;
    silent.silent = true;
    m_service->setReply(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS, silent);

    // An earlier mark goes away with the next press.
    page->leVorlynName->setStyleSheet(VRegisterWizardUserDataPage::errorStyleSheet());
    QTest::mouseClick(page->pbCreateAccount, Qt::LeftButton);
    QCOMPARE(m_wizard->currentId(), 0);

    const QList<QLineEdit *> fields { page->leVorlynName, page->leEMail, page->lePw,
        page->lePWRetry };
    for (QLineEdit *edit : fields) {
        QCOMPARE(edit->styleSheet(),
            edit->objectName() == field ? VRegisterWizardUserDataPage::errorStyleSheet()
                                        : QString());
    }
    if (field.isEmpty()) {
        QVERIFY(!page->lbErrorMessage->isVisibleTo(page));
        QTRY_COMPARE(
            m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS), 1);
        const VTestMessage check
            = m_service->received(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS).first();
        QCOMPARE(check.args.size(), 4);
        QCOMPARE(check.args.at(0).field, quint16(ts::DF_USERCOUNT));
        QCOMPARE(check.args.at(0).value.toUInt(), 1u);
        QCOMPARE(check.args.at(1).field, quint16(ts::DF_EMAIL));
        QCOMPARE(check.args.at(1).value.toByteArray(), email.toLatin1());
        QCOMPARE(check.args.at(2).field, quint16(ts::DF_FIRSTNAME));
        QVERIFY(check.args.at(2).value.toByteArray().isEmpty());
        QCOMPARE(check.args.at(3).field, quint16(ts::DF_LASTNAME));
        QVERIFY(check.args.at(3).value.toByteArray().isEmpty());
        QCOMPARE(m_wizard->currentId(), 0);
        QVERIFY(!page->isComplete());
        return;
    }
    QVERIFY(page->lbErrorMessage->isVisibleTo(page));
    QCOMPARE(page->lbErrorMessage->text(), message);
    auto *marked = m_wizard->findChild<QLineEdit *>(field);
    QTRY_COMPARE(QApplication::focusWidget(), marked);
    QCOMPARE(marked->hasSelectedText(), selected && !marked->text().isEmpty());
    if (selected)
        QCOMPARE(marked->selectedText(), marked->text());
    // Nothing went to the service.
    QTest::qWait(50);
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS), 0);
}

void tst_VRegisterWizard::addressCheckDecidesTheWay_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<int>("page");
    QTest::newRow("taken, other letter case") << QStringLiteral("Taken@Example.org") << 0;
    QTest::newRow("free") << QStringLiteral("free@example.org") << 1;
}

void tst_VRegisterWizard::addressCheckDecidesTheWay()
{
    QFETCH(QString, email);
    QFETCH(int, page);
    QVERIFY(connectToLoginServer());
    QVERIFY(openOnUserData(
        QStringLiteral("neo"), email, QStringLiteral("secret1"), QStringLiteral("secret1")));
    VRegisterWizardUserDataPage *userPage = userData(m_wizard);
    QApplication::setActiveWindow(m_wizard);
    QTest::mouseClick(userPage->pbCreateAccount, Qt::LeftButton);
    // The page waits for the answer.
    QCOMPARE(m_wizard->currentId(), 0);
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS), 1);
    if (page == 1) {
        QTRY_COMPARE(m_wizard->currentId(), 1);
        QVERIFY(userPage->leEMail->styleSheet().isEmpty());
        QVERIFY(userPage->isComplete());
        auto *eula = qobject_cast<VRegisterWizardEulaPage *>(m_wizard->currentPage());
        QVERIFY(eula);
        QVERIFY(eula->isComplete());
        QCOMPARE(eula->nextId(), 2);
        return;
    }
    QTRY_VERIFY(userPage->lbErrorMessage->isVisibleTo(userPage));
    QCOMPARE(userPage->lbErrorMessage->text(),
        QStringLiteral("This EMail adress already exists, please enter another EMail adress."));
    QCOMPARE(userPage->leEMail->styleSheet(), VRegisterWizardUserDataPage::errorStyleSheet());
    QCOMPARE(userPage->leEMail->selectedText(), email);
    QCOMPARE(m_wizard->currentId(), 0);
    QVERIFY(!userPage->isComplete());

    // Another address passes with the next press.
    userPage->leEMail->setText(QStringLiteral("other@example.org"));
    QTest::mouseClick(userPage->pbCreateAccount, Qt::LeftButton);
    QTRY_COMPARE(m_wizard->currentId(), 1);
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS), 2);
}

void tst_VRegisterWizard::failedAddressCheckCanBeRepeated()
{
    QVERIFY(connectToLoginServer());
    QVERIFY(openOnUserData(QStringLiteral("neo"), QStringLiteral("free@example.org"),
        QStringLiteral("secret1"), QStringLiteral("secret1")));
    VRegisterWizardUserDataPage *page = userData(m_wizard);
    m_service->failNext(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS, 5);
    QTest::mouseClick(page->pbCreateAccount, Qt::LeftButton);
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS), 1);
    // The failure shows nothing and leaves the page usable.
    QTest::qWait(100);
    QCOMPARE(m_wizard->currentId(), 0);
    QVERIFY(!page->lbErrorMessage->isVisibleTo(page));
    QVERIFY(page->leEMail->styleSheet().isEmpty());
    QVERIFY(page->pbCreateAccount->isEnabled());

    // An answer without arguments changes nothing either.
    VTestService::Reply empty;
    empty.args = QList<VTestArg>();
    m_service->setReply(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS, empty, 1);
    QTest::mouseClick(page->pbCreateAccount, Qt::LeftButton);
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS), 2);
    QTest::qWait(100);
    QCOMPARE(m_wizard->currentId(), 0);
    QVERIFY(!page->lbErrorMessage->isVisibleTo(page));

    QTest::mouseClick(page->pbCreateAccount, Qt::LeftButton);
    QTRY_COMPARE(m_wizard->currentId(), 1);
    QCOMPARE(m_service->receivedCount(ts::APPL_USERDATA, ts::CMD_CL_UD_CHECKIFUSERSEXISTS), 3);
}

void tst_VRegisterWizard::agreementFollowsTheLanguage_data()
{
    QTest::addColumn<uint>("languageId");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("English") << 1033u << QStringLiteral("en");
    QTest::newRow("German") << 1031u << QStringLiteral("de");
    QTest::newRow("French gives German") << 1036u << QStringLiteral("de");
}

void tst_VRegisterWizard::agreementFollowsTheLanguage()
{
    QFETCH(uint, languageId);
    QFETCH(QString, suffix);
    // Run once from the build's test folder, beside the agreements, and once from a private
    // copy of the program without them.
    const bool withFiles = qEnvironmentVariableIsEmpty("VORLYN_TEST_NO_LICENSE");
    VLanguage::setCurrent(languageId, true);
    const QString path
        = QCoreApplication::applicationDirPath() + QStringLiteral("/license_%1.txt").arg(suffix);
    QCOMPARE(VRegisterWizardEulaPage::licenseFilePath(), path);
    QCOMPARE(QFile::exists(path), withFiles);
    QString expected;
    if (withFiles) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        expected = QString::fromUtf8(file.readAll());
        QVERIFY(!expected.isEmpty());
    }

    // The agreement page on the way from page 0 to the registration.
    QVERIFY(connectToLoginServer());
    QVERIFY(openOnUserData(QStringLiteral("neo"), QStringLiteral("free@example.org"),
        QStringLiteral("secret1"), QStringLiteral("secret1")));
    auto *eula = qobject_cast<VRegisterWizardEulaPage *>(m_wizard->page(1));
    QCOMPARE(eula->tbLicensetext->toPlainText().trimmed(), expected.trimmed());
    QVERIFY(eula->tbLicensetext->tabChangesFocus());
    QTest::mouseClick(userData(m_wizard)->pbCreateAccount, Qt::LeftButton);
    QTRY_COMPARE(m_wizard->currentId(), 1);
    QCOMPARE(eula->pbAccept->text(), QStringLiteral("I accept the license argeement"));
    QVERIFY(eula->pbAccept->isDefault());
    QTest::mouseClick(eula->pbAccept, Qt::LeftButton);
    QCOMPARE(m_wizard->currentId(), 2);
    // Entering the last page starts the registration, and the new account signs in.
    QTRY_COMPARE(m_service->receivedCount(ts::APPL_LOGIN, ts::CMD_CL_LS_REGISTER), 1);
    QTRY_COMPARE_WITH_TIMEOUT(m_service->loggedInUserId(), 500000u, 15000);
    VLanguage::setCurrent(1033, true);
}

void tst_VRegisterWizard::licenseFilesLieBesideTheProgram()
{
    if (!qEnvironmentVariableIsEmpty("VORLYN_TEST_NO_LICENSE"))
        QSKIP("the private program folder holds no agreements");
    const QString binaries = qEnvironmentVariable("VORLYN_BINARY_DIR") + QStringLiteral("/bin");
    for (const QString &language : { QStringLiteral("en"), QStringLiteral("de") }) {
        QFile beside(binaries + QStringLiteral("/license_%1.txt").arg(language));
        QVERIFY(beside.open(QIODevice::ReadOnly));
        QFile source(qEnvironmentVariable("VORLYN_SOURCE_DIR")
            + QStringLiteral("/app/registration/license_%1.txt").arg(language));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QCOMPARE(beside.readAll(), source.readAll());
    }
}

QTEST_MAIN(tst_VRegisterWizard)
#include "tst_vregisterwizard.moc"
