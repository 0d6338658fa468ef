#include "loginfixture.h"
#include "logintestutil.h"
#include "modaltestutil.h"

#include "vloginuserdatamodel.h"
#include "vmessagebox.h"
#include "vorlynloginview.h"
#include "vsettings.h"

#include <QAbstractItemView>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

using namespace vorlyn;

Q_DECLARE_METATYPE(vorlyn::VProtocolMessage::UserStatus)

namespace {

// Saved credential bytes with values above 127, as a digest has them.
const QByteArray SavedCredential = QByteArray::fromHex("00ff10e4c7a5908070605040302010fe");

struct LoginArguments
{
    QString account;
    QByteArray credential;
    QString password;
    int status = -1;
    QNetworkProxy proxy;
    bool newAccount = false;
    bool credentialChanged = false;
};

LoginArguments loginArguments(const QList<QVariant> &args)
{
    LoginArguments result;
    result.account = args.at(0).toString();
    result.credential = args.at(1).toByteArray();
    result.password = args.at(2).toString();
    result.status = int(args.at(3).value<VProtocolMessage::UserStatus>());
    result.proxy = args.at(4).value<QNetworkProxy>();
    result.newAccount = args.at(5).toBool();
    result.credentialChanged = args.at(6).toBool();
    return result;
}

} // namespace

class tst_VorlynLoginView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VFont::init(); }
    void init();
    void cleanup();

    void startsInTheEditingState();
    void loginButtonNeedsFiveCharactersInEachField_data();
    void loginButtonNeedsFiveCharactersInEachField();
    void returnInPasswordFieldLogsInOnlyWhenAllowed_data();
    void returnInPasswordFieldLogsInOnlyWhenAllowed();
    void savedLoginFillsTheFormAndSendsSavedBytes();
    void typedPasswordForSavedLoginSendsItsDigest_data();
    void typedPasswordForSavedLoginSendsItsDigest();
    void unknownAccountIsANewLogin();
    void accountIsFoundByExactEmail_data();
    void accountIsFoundByExactEmail();
    void chosenStatusIsSent_data();
    void chosenStatusIsSent();
    void returnInAccountFieldLogsInSavedLogin();
    void connectingDisablesTheFormAndCancelReopensIt();
    void errorDisablesLoginUntilTheDelayHasPassed();
    void newLoginDuringErrorIsNotReopenedByTheDelay();
    void progressUsesBlackText();
    void successfulLoginStoresTheLogin_data();
    void successfulLoginStoresTheLogin();
    void newLoginIsAddedAndSelected();
    void lastAccountIsSelectedAtStart_data();
    void lastAccountIsSelectedAtStart();
    void countdownLogsInOncePerRun_data();
    void countdownLogsInOncePerRun();
    void cancelledCountdownDoesNotLogIn();
    void changedAccountDuringCountdownDoesNotLogIn();
    void secondViewStartsNoCountdown();
    void removingLoginAsksFirst_data();
    void removingLoginAsksFirst();
    void capsLockWarningFollowsTheKeyboard();
    void changeOfAnotherLoginLeavesTheFormAlone();
    void registeredAccountIsSelectedWithAutoLogin();
    void proxyComesFromTheFields_data();
    void proxyComesFromTheFields();
    void registerAndLostPasswordCarryTheProxy();
    void focusGoesToTheFirstUsefulField_data();
    void focusGoesToTheFirstUsefulField();

private:
    std::unique_ptr<VorlynLoginView> makeView();
    static VLoginUserData saveLogin(quint32 userId, const QByteArray &credential,
        const QString &eMail = QString(), int status = 1, bool autoLogin = false);
    static void typeAccount(VorlynLoginView *view, const QString &text);
    static QString lastAccount();
};

void tst_VorlynLoginView::init()
{
    LoginFixture::reset();
    VorlynLoginView::s_autoLoginStarted = false;
}

void tst_VorlynLoginView::cleanup()
{
    LoginFixture::reset();
}

std::unique_ptr<VorlynLoginView> tst_VorlynLoginView::makeView()
{
    auto view = std::make_unique<VorlynLoginView>(nullptr);
    view->setCapsLockQuery([] { return false; });
    view->setAutoLoginDelay(10);
    view->setErrorDelay(10);
    return view;
}

VLoginUserData tst_VorlynLoginView::saveLogin(
    quint32 userId, const QByteArray &credential, const QString &eMail, int status, bool autoLogin)
{
    VLoginUserData data = VLoginUserDataModel::instance()->addUser(userId);
    data.setPW(credential);
    data.setEMail(eMail);
    data.setStatus(status);
    data.setAutoLoginEnabled(autoLogin);
    return data;
}

void tst_VorlynLoginView::typeAccount(VorlynLoginView *view, const QString &text)
{
    view->inputVorlynId->setEditText(text);
}

QString tst_VorlynLoginView::lastAccount()
{
    std::unique_ptr<QSettings> core(LoginFixture::openCore());
    return core->value(QStringLiteral("login/lastAccount")).toString();
}

void tst_VorlynLoginView::startsInTheEditingState()
{
    auto view = makeView();
    QCOMPARE(view->height(), 570);
    QVERIFY(!view->btnLogin->isEnabled());
    QCOMPARE(view->btnLogin->text(), QStringLiteral("&Login"));
    QVERIFY(view->enableRememberPassword->isChecked());
    QVERIFY(!view->enableAutoLogin->isChecked());
    QVERIFY(view->imgAnimation->isHidden());
    QVERIFY(view->wProxSettings->isHidden());
    QVERIFY(view->vsbExtBack->isHidden());
    QCOMPARE(view->inputPassword->echoMode(), QLineEdit::Password);
    QVERIFY(view->inputVorlynId->isEditable());
    QList<int> statuses;
    for (int row = 0; row < view->inputStatus->count(); ++row)
        statuses.append(view->inputStatus->itemData(row).toInt());
    QCOMPARE(statuses, (QList<int> { 1, 2, 5, 6, 0 }));
    QCOMPARE(view->inputStatus->currentIndex(), 0);
    QCOMPARE(view->inputStatus->view()
                 ->itemDelegate()
                 ->sizeHint(QStyleOptionViewItem(), view->inputStatus->model()->index(0, 0))
                 .height(),
        18);
}

void tst_VorlynLoginView::loginButtonNeedsFiveCharactersInEachField_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("both five") << QStringLiteral("12345") << QStringLiteral("abcde") << true;
    QTest::newRow("account four") << QStringLiteral("1234") << QStringLiteral("abcdefgh") << false;
    QTest::newRow("password four") << QStringLiteral("12345") << QStringLiteral("abcd") << false;
    QTest::newRow("empty account") << QString() << QStringLiteral("abcdefgh") << false;
    QTest::newRow("umlauts count as characters")
        << QStringLiteral("ädöüß") << QStringLiteral("äöüßé") << true;
}

void tst_VorlynLoginView::loginButtonNeedsFiveCharactersInEachField()
{
    QFETCH(QString, account);
    QFETCH(QString, password);
    QFETCH(bool, enabled);
    auto view = makeView();
    typeAccount(view.get(), account);
    typeText(view->inputPassword, password);
    QCOMPARE(view->btnLogin->isEnabled(), enabled);
}

void tst_VorlynLoginView::returnInPasswordFieldLogsInOnlyWhenAllowed_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("logsIn");
    QTest::newRow("four digits of a saved login") << QStringLiteral("1234") << true << true;
    QTest::newRow("four digits, nothing saved") << QStringLiteral("1234") << false << false;
    QTest::newRow("five characters") << QStringLiteral("12345") << false << true;
}

void tst_VorlynLoginView::returnInPasswordFieldLogsInOnlyWhenAllowed()
{
    QFETCH(QString, account);
    QFETCH(bool, saved);
    QFETCH(bool, logsIn);
    if (saved)
        saveLogin(account.toUInt(), SavedCredential);
    auto view = makeView();
    QSignalSpy login(view.get(), &VorlynLoginView::login);
    typeAccount(view.get(), account);
    view->inputPassword->setText(QStringLiteral("secret1"));
    QTest::keyClick(view->inputPassword, Qt::Key_Return);
    QCOMPARE(login.size(), logsIn ? 1 : 0);
}

void tst_VorlynLoginView::savedLoginFillsTheFormAndSendsSavedBytes()
{
    saveLogin(7654321, SavedCredential, QString(), 5, true);
    auto view = makeView();
    QSignalSpy login(view.get(), &VorlynLoginView::login);
    typeAccount(view.get(), QStringLiteral("7654321"));
    QCOMPARE(view->inputPassword->text().size(), 16);
    QCOMPARE(view->inputPassword->text().toLatin1(), SavedCredential);
    QCOMPARE(view->inputStatus->currentData().toInt(), 5);
    QVERIFY(view->enableAutoLogin->isChecked());
    QVERIFY(view->txtPrivateData->isEnabled());

    QTest::mouseClick(view->btnLogin, Qt::LeftButton);
    QCOMPARE(login.size(), 1);
    const LoginArguments args = loginArguments(login.first());
    QCOMPARE(args.account, QStringLiteral("7654321"));
    QCOMPARE(args.credential, SavedCredential);
    QVERIFY(args.password.isEmpty());
    QCOMPARE(args.status, 5);
    QCOMPARE(args.proxy.type(), QNetworkProxy::NoProxy);
    QVERIFY(!args.newAccount);
    QVERIFY(!args.credentialChanged);
}

void tst_VorlynLoginView::typedPasswordForSavedLoginSendsItsDigest_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("changed");
    QTest::newRow("same password again") << QStringLiteral("pässwort") << false;
    QTest::newRow("new password") << QStringLiteral("anderes Wort") << true;
}

void tst_VorlynLoginView::typedPasswordForSavedLoginSendsItsDigest()
{
    QFETCH(QString, typed);
    QFETCH(bool, changed);
    const QByteArray saved = VorlynLoginView::credentialDigest(QStringLiteral("pässwort"));
    saveLogin(55555, saved);
    auto view = makeView();
    QSignalSpy login(view.get(), &VorlynLoginView::login);
    typeAccount(view.get(), QStringLiteral("55555"));
    view->inputPassword->clear();
    typeText(view->inputPassword, typed);
    QTest::mouseClick(view->btnLogin, Qt::LeftButton);
    QCOMPARE(login.size(), 1);
    const LoginArguments args = loginArguments(login.first());
    QCOMPARE(args.credential, VorlynLoginView::credentialDigest(typed));
    QCOMPARE(args.password, typed);
    QVERIFY(!args.newAccount);
    QCOMPARE(args.credentialChanged, changed);
}

void tst_VorlynLoginView::unknownAccountIsANewLogin()
{
    auto view = makeView();
    QSignalSpy login(view.get(), &VorlynLoginView::login);
    typeAccount(view.get(), QStringLiteral("new@example.org"));
    typeText(view->inputPassword, QStringLiteral("secret1"));
    QTest::mouseClick(view->btnLogin, Qt::LeftButton);
    QCOMPARE(login.size(), 1);
    const LoginArguments args = loginArguments(login.first());
    QCOMPARE(args.account, QStringLiteral("new@example.org"));
    QCOMPARE(args.credential, VorlynLoginView::credentialDigest(QStringLiteral("secret1")));
    QCOMPARE(args.password, QStringLiteral("secret1"));
    QCOMPARE(args.status, 1);
    QVERIFY(args.newAccount);
    QVERIFY(args.credentialChanged);
}

void tst_VorlynLoginView::accountIsFoundByExactEmail_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    QTest::newRow("exact") << QStringLiteral("Anna@Example.org") << true;
    QTest::newRow("other case") << QStringLiteral("anna@example.org") << false;
}

void tst_VorlynLoginView::accountIsFoundByExactEmail()
{
    QFETCH(QString, typed);
    QFETCH(bool, found);
    saveLogin(424242, SavedCredential, QStringLiteral("Anna@Example.org"));
    auto view = makeView();
    typeAccount(view.get(), typed);
    QCOMPARE(view->inputPassword->text().toLatin1(), found ? SavedCredential : QByteArray());
    QCOMPARE(view->txtPrivateData->isEnabled(), found);
}

void tst_VorlynLoginView::chosenStatusIsSent_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("status");
    QTest::newRow("online") << 0 << 1;
    QTest::newRow("away") << 1 << 2;
    QTest::newRow("do not disturb") << 2 << 5;
    QTest::newRow("invisible") << 3 << 6;
    QTest::newRow("offline") << 4 << 0;
}

void tst_VorlynLoginView::chosenStatusIsSent()
{
    QFETCH(int, row);
    QFETCH(int, status);
    auto view = makeView();
    QSignalSpy login(view.get(), &VorlynLoginView::login);
    typeAccount(view.get(), QStringLiteral("12345"));
    typeText(view->inputPassword, QStringLiteral("secret1"));
    view->inputStatus->setCurrentIndex(row);
    QTest::mouseClick(view->btnLogin, Qt::LeftButton);
    QCOMPARE(login.size(), 1);
    QCOMPARE(loginArguments(login.first()).status, status);
}

void tst_VorlynLoginView::returnInAccountFieldLogsInSavedLogin()
{
    saveLogin(98765, SavedCredential);
    auto view = makeView();
    QSignalSpy login(view.get(), &VorlynLoginView::login);
    typeAccount(view.get(), QStringLiteral("98765"));
    QTest::keyClick(view->inputVorlynId, Qt::Key_Return);
    QCOMPARE(login.size(), 1);
    QCOMPARE(loginArguments(login.first()).credential, SavedCredential);
}

void tst_VorlynLoginView::connectingDisablesTheFormAndCancelReopensIt()
{
    auto view = makeView();
    QSignalSpy login(view.get(), &VorlynLoginView::login);
    QSignalSpy cancel(view.get(), &VorlynLoginView::cancelLogin);
    typeAccount(view.get(), QStringLiteral("12345"));
    typeText(view->inputPassword, QStringLiteral("secret1"));
    QTest::mouseClick(view->btnLogin, Qt::LeftButton);
    QCOMPARE(login.size(), 1);

    const QList<QWidget *> fields { view->inputVorlynId, view->inputPassword, view->inputStatus,
        view->enableRememberPassword, view->enableAutoLogin, view->btnRegister };
    for (QWidget *field : fields)
        QVERIFY2(!field->isEnabled(), qPrintable(field->objectName()));
    QVERIFY(view->btnLogin->isEnabled());
    QCOMPARE(view->btnLogin->text(), QStringLiteral("&Cancel"));
    QCOMPARE(view->txtMessages->text(), QStringLiteral("Connecting..."));
    QVERIFY(!view->imgAnimation->isHidden());

    QTest::mouseClick(view->btnLogin, Qt::LeftButton);
    QCOMPARE(cancel.size(), 1);
    QCOMPARE(login.size(), 1);
    for (QWidget *field : fields)
        QVERIFY2(field->isEnabled(), qPrintable(field->objectName()));
    QCOMPARE(view->btnLogin->text(), QStringLiteral("&Login"));
    QVERIFY(view->txtMessages->text().isEmpty());
    QVERIFY(view->imgAnimation->isHidden());
}

void tst_VorlynLoginView::errorDisablesLoginUntilTheDelayHasPassed()
{
    auto view = makeView();
    typeAccount(view.get(), QStringLiteral("12345"));
    typeText(view->inputPassword, QStringLiteral("secret1"));
    QTest::mouseClick(view->btnLogin, Qt::LeftButton);
    auto *errorTimer = view->findChild<QTimer *>(QStringLiteral("errorTimer"));
    QVERIFY(errorTimer);
    QSignalSpy delayOver(errorTimer, &QTimer::timeout);

    view->showLoginError(QStringLiteral("Wrong password"));
    QVERIFY(!view->btnLogin->isEnabled());
    QVERIFY(view->imgAnimation->isHidden());
    QCOMPARE(view->txtMessages->text(), QStringLiteral("Wrong password"));
    QCOMPARE(view->txtMessages->fontType(), VFont::VFontType(VFont::Bold) | VFont::Red);
    // The other fields stay as the login left them.
    QVERIFY(!view->inputPassword->isEnabled());

    QVERIFY(delayOver.wait());
    QVERIFY(view->btnLogin->isEnabled());
    QVERIFY(view->inputPassword->isEnabled());
    QCOMPARE(view->btnLogin->text(), QStringLiteral("&Login"));
    QCOMPARE(view->txtMessages->text(), QStringLiteral("Wrong password"));

    // Editing the password clears the line.
    QTest::keyClick(view->inputPassword, Qt::Key_X);
    QVERIFY(view->txtMessages->text().isEmpty());
    QCOMPARE(view->txtMessages->fontType(), VFont::VFontType(VFont::Default));
}

void tst_VorlynLoginView::newLoginDuringErrorIsNotReopenedByTheDelay()
{
    auto view = makeView();
    QSignalSpy login(view.get(), &VorlynLoginView::login);
    typeAccount(view.get(), QStringLiteral("12345"));
    typeText(view->inputPassword, QStringLiteral("secret1"));
    view->showLoginError(QStringLiteral("Server not available"));
    auto *errorTimer = view->findChild<QTimer *>(QStringLiteral("errorTimer"));
    QVERIFY(errorTimer->isActive());

    // Return that reaches the view logs in while the error is shown.
    QTest::keyClick(view.get(), Qt::Key_Return);
    QCOMPARE(login.size(), 1);
    QCOMPARE(view->txtMessages->text(), QStringLiteral("Connecting..."));
    // The error's delay no longer opens the form in the middle of this login.
    QVERIFY(!errorTimer->isActive());
    QVERIFY(!view->inputPassword->isEnabled());
}

void tst_VorlynLoginView::progressUsesBlackText()
{
    auto view = makeView();
    view->showLoginProgress(QStringLiteral("Loading contacts"));
    QCOMPARE(view->txtMessages->text(), QStringLiteral("Loading contacts"));
    QCOMPARE(view->txtMessages->fontType(), VFont::VFontType(VFont::Black));
}

void tst_VorlynLoginView::successfulLoginStoresTheLogin_data()
{
    QTest::addColumn<bool>("remember");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("fieldEmpty");
    const QByteArray oldDigest = VorlynLoginView::credentialDigest(QStringLiteral("old secret"));
    QTest::newRow("remembered, new password")
        << true << QStringLiteral("new secret")
        << VorlynLoginView::credentialDigest(QStringLiteral("new secret")) << false;
    QTest::newRow("remembered, untouched") << true << QString() << oldDigest << false;
    QTest::newRow("not remembered")
        << false << QStringLiteral("new secret") << QByteArray() << true;
}

void tst_VorlynLoginView::successfulLoginStoresTheLogin()
{
    QFETCH(bool, remember);
    QFETCH(QString, typed);
    QFETCH(QByteArray, stored);
    QFETCH(bool, fieldEmpty);
    saveLogin(31337, VorlynLoginView::credentialDigest(QStringLiteral("old secret")));
    auto view = makeView();
    QSignalSpy login(view.get(), &VorlynLoginView::login);
    typeAccount(view.get(), QStringLiteral("31337"));
    if (!typed.isEmpty()) {
        view->inputPassword->clear();
        typeText(view->inputPassword, typed);
    }
    view->inputStatus->setCurrentIndex(3);
    view->enableAutoLogin->setChecked(true);
    view->enableRememberPassword->setChecked(remember);
    QTest::mouseClick(view->btnLogin, Qt::LeftButton);
    QCOMPARE(login.size(), 1);

    view->saveLoginData(31337);
    const VLoginUserData data = VLoginUserDataModel::instance()->findUser(31337u);
    QCOMPARE(data.password(), stored);
    QCOMPARE(data.status(), 6);
    QVERIFY(data.autoLoginEnabled());
    QCOMPARE(lastAccount(), QStringLiteral("31337"));
    QCOMPARE(view->inputPassword->text().isEmpty(), fieldEmpty);
    QVERIFY(view->inputPassword->isEnabled());
    QCOMPARE(view->btnLogin->text(), QStringLiteral("&Login"));
    // No keyring runs in this test: nothing of the credential reaches the settings file.
    const QByteArray file = LoginFixture::coreFileBytes();
    QVERIFY(!file.isEmpty());
    if (!stored.isEmpty()) {
        QVERIFY(!file.contains(stored));
        QVERIFY(!file.contains(stored.toHex()));
        QVERIFY(!file.contains(stored.toBase64()));
    }
}

void tst_VorlynLoginView::newLoginIsAddedAndSelected()
{
    saveLogin(90000, SavedCredential);
    auto view = makeView();
    typeAccount(view.get(), QStringLiteral("first@example.org"));
    typeText(view->inputPassword, QStringLiteral("secret1"));
    QTest::mouseClick(view->btnLogin, Qt::LeftButton);
    view->saveLoginData(10000);

    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    const VLoginUserData added = model->findUser(10000u);
    QVERIFY(added.isValid());
    QCOMPARE(added.password(), VorlynLoginView::credentialDigest(QStringLiteral("secret1")));
    QCOMPARE(view->inputVorlynId->currentUser().userId(), 10000u);
    QCOMPARE(view->inputVorlynId->currentText(), QStringLiteral("10000"));
    // Sorted after adding.
    QCOMPARE(model->userIdList(), (QList<quint32> { 10000, 90000 }));

    // Without a keyring the credential is not remembered past this run.
    QVERIFY(LoginFixture::reload()->findUser(10000u).password().isEmpty());
    QCOMPARE(lastAccount(), QStringLiteral("10000"));
}

void tst_VorlynLoginView::lastAccountIsSelectedAtStart_data()
{
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("shown");
    QTest::newRow("saved login") << QStringLiteral("2468") << QStringLiteral("2468");
    QTest::newRow("unknown id") << QStringLiteral("1357") << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("not a number") << QStringLiteral("abc") << QString();
}

void tst_VorlynLoginView::lastAccountIsSelectedAtStart()
{
    QFETCH(QString, last);
    QFETCH(QString, shown);
    saveLogin(2468, SavedCredential, QString(), 2);
    {
        std::unique_ptr<QSettings> core(LoginFixture::openCore());
        core->setValue(QStringLiteral("login/lastAccount"), last);
    }
    auto view = makeView();
    QCOMPARE(view->inputVorlynId->currentText(), shown);
    QCOMPARE(
        view->inputPassword->text().toLatin1(), shown.isEmpty() ? QByteArray() : SavedCredential);
    QCOMPARE(view->inputStatus->currentData().toInt(), shown.isEmpty() ? 1 : 2);
}

void tst_VorlynLoginView::countdownLogsInOncePerRun_data()
{
    QTest::addColumn<bool>("autoLogin");
    QTest::addColumn<bool>("forced");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("counts");
    QTest::newRow("auto-login saved") << true << false << QStringLiteral("24680") << true;
    QTest::newRow("forced without auto-login") << false << true << QStringLiteral("24680") << true;
    QTest::newRow("neither") << false << false << QStringLiteral("24680") << false;
    QTest::newRow("account too short") << true << true << QStringLiteral("2468") << false;
}

void tst_VorlynLoginView::countdownLogsInOncePerRun()
{
    QFETCH(bool, autoLogin);
    QFETCH(bool, forced);
    QFETCH(QString, account);
    QFETCH(bool, counts);
    saveLogin(account.toUInt(), SavedCredential, QString(), 1, autoLogin);
    auto view = makeView();
    QSignalSpy login(view.get(), &VorlynLoginView::login);
    typeAccount(view.get(), account);
    auto *timer = view->findChild<QTimer *>(QStringLiteral("autoLoginTimer"));
    QVERIFY(timer);
    view->startAutoLogin(forced);
    QCOMPARE(timer->isActive(), counts);
    if (!counts) {
        QCOMPARE(view->btnLogin->text(), QStringLiteral("&Login"));
        QVERIFY(view->imgAnimation->isHidden());
        return;
    }
    QCOMPARE(view->txtMessages->text(), QStringLiteral("Login will start in 3 seconds."));
    QCOMPARE(view->btnLogin->text(), QStringLiteral("&Cancel"));
    QVERIFY(!view->imgAnimation->isHidden());
    // The form stays editable during the countdown.
    QVERIFY(view->inputPassword->isEnabled());
    QVERIFY(view->inputVorlynId->isEnabled());
    QCOMPARE(login.size(), 0);
    QVERIFY(login.wait());
    QCOMPARE(login.size(), 1);
    QCOMPARE(loginArguments(login.first()).credential, SavedCredential);
    QCOMPARE(view->txtMessages->text(), QStringLiteral("Connecting..."));

    // Once per run.
    view->enableLogin();
    view->startAutoLogin(true);
    QVERIFY(!timer->isActive());
}

void tst_VorlynLoginView::cancelledCountdownDoesNotLogIn()
{
    saveLogin(24680, SavedCredential, QString(), 1, true);
    auto view = makeView();
    QSignalSpy login(view.get(), &VorlynLoginView::login);
    QSignalSpy cancel(view.get(), &VorlynLoginView::cancelLogin);
    typeAccount(view.get(), QStringLiteral("24680"));
    auto *timer = view->findChild<QTimer *>(QStringLiteral("autoLoginTimer"));
    QSignalSpy fired(timer, &QTimer::timeout);
    view->startAutoLogin(false);
    QTest::mouseClick(view->btnLogin, Qt::LeftButton);
    QCOMPARE(cancel.size(), 1);
    QCOMPARE(view->btnLogin->text(), QStringLiteral("&Login"));
    QVERIFY(fired.wait());
    QCOMPARE(login.size(), 0);
    // Return in the password field no longer logs in through the countdown's path either.
    QCOMPARE(view->btnLogin->text(), QStringLiteral("&Login"));
}

void tst_VorlynLoginView::changedAccountDuringCountdownDoesNotLogIn()
{
    saveLogin(24680, SavedCredential, QString(), 1, true);
    auto view = makeView();
    QSignalSpy login(view.get(), &VorlynLoginView::login);
    typeAccount(view.get(), QStringLiteral("24680"));
    auto *timer = view->findChild<QTimer *>(QStringLiteral("autoLoginTimer"));
    QSignalSpy fired(timer, &QTimer::timeout);
    view->startAutoLogin(false);
    typeAccount(view.get(), QStringLiteral("someone@example.org"));
    QVERIFY(view->inputPassword->text().isEmpty());
    QVERIFY(fired.wait());
    QCOMPARE(login.size(), 0);
    QCOMPARE(view->btnLogin->text(), QStringLiteral("&Cancel"));
}

void tst_VorlynLoginView::secondViewStartsNoCountdown()
{
    saveLogin(24680, SavedCredential, QString(), 1, true);
    {
        auto first = makeView();
        typeAccount(first.get(), QStringLiteral("24680"));
        first->startAutoLogin(false);
        QVERIFY(first->findChild<QTimer *>(QStringLiteral("autoLoginTimer"))->isActive());
    }
    auto second = makeView();
    typeAccount(second.get(), QStringLiteral("24680"));
    second->startAutoLogin(true);
    QVERIFY(!second->findChild<QTimer *>(QStringLiteral("autoLoginTimer"))->isActive());
    QCOMPARE(second->btnLogin->text(), QStringLiteral("&Login"));
}

void tst_VorlynLoginView::removingLoginAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void tst_VorlynLoginView::removingLoginAsksFirst()
{
    QFETCH(bool, yes);
    saveLogin(13579, SavedCredential, QString(), 5, true);
    {
        std::unique_ptr<QSettings> core(LoginFixture::openCore());
        core->setValue(QStringLiteral("login/lastAccount"), 13579);
    }
    auto view = makeView();
    QCOMPARE(view->inputVorlynId->currentUser().userId(), 13579u);
    QString title;
    QString text;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        title = box->title();
        text = box->text();
        box->findChild<QDialogButtonBox *>()
            ->button(yes ? QDialogButtonBox::Yes : QDialogButtonBox::No)
            ->click();
    });
    QTest::mouseClick(view->txtPrivateData, Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Remove Login Data"));
    QVERIFY(text.startsWith(QStringLiteral("Would you really like to remove")));

    const bool kept = VLoginUserDataModel::instance()->findUser(13579u).isValid();
    QCOMPARE(kept, !yes);
    QCOMPARE(view->inputPassword->text().isEmpty(), yes);
    QCOMPARE(view->enableAutoLogin->isChecked(), !yes);
    QCOMPARE(view->txtPrivateData->isEnabled(), !yes);
    QCOMPARE(view->inputStatus->currentIndex(), yes ? 0 : 2);
    QCOMPARE(lastAccount().isEmpty(), yes);
}

void tst_VorlynLoginView::capsLockWarningFollowsTheKeyboard()
{
    bool capsLock = false;
    auto view = makeView();
    view->setCapsLockQuery([&capsLock] { return capsLock; });
    QEvent any(QEvent::User);
    QCoreApplication::sendEvent(view.get(), &any);
    QVERIFY(view->inputPassword->toolTip().isEmpty());
    QVERIFY(view->inputPassword->rightIcon().isNull());

    capsLock = true;
    QCoreApplication::sendEvent(view.get(), &any);
    QCOMPARE(view->inputPassword->toolTip(), QStringLiteral("Caps lock is active"));
    QVERIFY(!view->inputPassword->rightIcon().isNull());

    capsLock = false;
    QCoreApplication::sendEvent(view.get(), &any);
    QVERIFY(view->inputPassword->toolTip().isEmpty());
    QVERIFY(view->inputPassword->rightIcon().isNull());
}

void tst_VorlynLoginView::changeOfAnotherLoginLeavesTheFormAlone()
{
    VLoginUserData shown = saveLogin(11111, SavedCredential);
    VLoginUserData other = saveLogin(22222, QByteArray(16, 'x'));
    auto view = makeView();
    QSignalSpy login(view.get(), &VorlynLoginView::login);
    typeAccount(view.get(), QStringLiteral("11111"));

    other.setPW(QByteArray(16, 'y'));
    other.setAutoLoginEnabled(true);
    QCOMPARE(view->inputPassword->text().toLatin1(), SavedCredential);
    QVERIFY(!view->enableAutoLogin->isChecked());
    QTest::mouseClick(view->btnLogin, Qt::LeftButton);
    QCOMPARE(login.size(), 1);
    QCOMPARE(loginArguments(login.first()).account, QStringLiteral("11111"));
    QCOMPARE(loginArguments(login.first()).credential, SavedCredential);

    // A change of the shown login does reach the form.
    view->enableLogin();
    const QByteArray renewed = QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10");
    shown.setPW(renewed);
    shown.setAutoLoginEnabled(true);
    QCOMPARE(view->inputPassword->text().toLatin1(), renewed);
    QVERIFY(view->enableAutoLogin->isChecked());
}

void tst_VorlynLoginView::registeredAccountIsSelectedWithAutoLogin()
{
    saveLogin(77777, SavedCredential);
    auto view = makeView();
    view->selectRegisteredAccount(77777);
    QCOMPARE(view->inputVorlynId->currentUser().userId(), 77777u);
    QVERIFY(LoginFixture::reload()->findUser(77777u).autoLoginEnabled());
}

void tst_VorlynLoginView::proxyComesFromTheFields_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("typeRow");
    QTest::addColumn<bool>("auth");
    QTest::addColumn<int>("expectedType");
    QTest::addColumn<bool>("withUser");
    QTest::newRow("off") << false << 0 << true << int(QNetworkProxy::NoProxy) << false;
    QTest::newRow("http") << true << 0 << false << int(QNetworkProxy::HttpProxy) << false;
    QTest::newRow("socks4 is socks5")
        << true << 1 << false << int(QNetworkProxy::Socks5Proxy) << false;
    QTest::newRow("socks5 with user")
        << true << 2 << true << int(QNetworkProxy::Socks5Proxy) << true;
}

void tst_VorlynLoginView::proxyComesFromTheFields()
{
    QFETCH(bool, enabled);
    QFETCH(int, typeRow);
    QFETCH(bool, auth);
    QFETCH(int, expectedType);
    QFETCH(bool, withUser);
    auto view = makeView();
    view->enableProxy->setChecked(enabled);
    view->inputType->setCurrentIndex(typeRow);
    view->inputHost->setText(QStringLiteral("proxy.example.org"));
    view->inputPort->setValue(8080);
    view->enableAuth->setChecked(auth);
    view->inputProxyUsername->setText(QStringLiteral("user"));
    view->inputProxyPassword->setText(QStringLiteral("pass"));
    const QNetworkProxy proxy = view->currentProxy();
    QCOMPARE(int(proxy.type()), expectedType);
    QCOMPARE(proxy.hostName(), enabled ? QStringLiteral("proxy.example.org") : QString());
    QCOMPARE(int(proxy.port()), enabled ? 8080 : 0);
    QCOMPARE(proxy.user(), withUser ? QStringLiteral("user") : QString());
    QCOMPARE(proxy.password(), withUser ? QStringLiteral("pass") : QString());
}

void tst_VorlynLoginView::registerAndLostPasswordCarryTheProxy()
{
    auto view = makeView();
    view->enableProxy->setChecked(true);
    view->inputHost->setText(QStringLiteral("proxy.example.org"));
    QSignalSpy registering(view.get(), &VorlynLoginView::registerNewAccount);
    QSignalSpy lost(view.get(), &VorlynLoginView::lostPasswort);
    QTest::mouseClick(view->btnRegister, Qt::LeftButton);
    QTest::mouseClick(view->txtLostPassword, Qt::LeftButton);
    QCOMPARE(registering.size(), 1);
    QCOMPARE(lost.size(), 1);
    QCOMPARE(registering.first().first().value<QNetworkProxy>().hostName(),
        QStringLiteral("proxy.example.org"));
    QCOMPARE(lost.first().first().value<QNetworkProxy>().type(), QNetworkProxy::HttpProxy);
}

void tst_VorlynLoginView::focusGoesToTheFirstUsefulField_data()
{
    QTest::addColumn<bool>("withAccount");
    QTest::newRow("empty form") << false;
    QTest::newRow("last account") << true;
}

void tst_VorlynLoginView::focusGoesToTheFirstUsefulField()
{
    QFETCH(bool, withAccount);
    if (withAccount) {
        saveLogin(24680, SavedCredential);
        std::unique_ptr<QSettings> core(LoginFixture::openCore());
        core->setValue(QStringLiteral("login/lastAccount"), 24680);
    }
    auto view = makeView();
    view->show();
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    QWidget *expected = withAccount ? static_cast<QWidget *>(view->btnLogin)
                                    : static_cast<QWidget *>(view->inputVorlynId);
    QWidget *focus = view->focusWidget();
    QVERIFY(focus);
    QVERIFY2(focus == expected || expected->isAncestorOf(focus), qPrintable(focus->objectName()));
}

QTEST_MAIN(tst_VorlynLoginView)

#include "tst_vorlynloginview.moc"
