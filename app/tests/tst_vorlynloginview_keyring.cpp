#include "loginfixture.h"
#include "logintestutil.h"

#include "vfont.h"
#include "vloginuserdatamodel.h"
#include "vorlynloginview.h"
#include "vsecretstore.h"
#include "vtestkeyring.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace vorlyn;

// The login view's remembered credentials against a real keyring: a private session bus with
// gnome-keyring's Secret Service, started by main() below for this test alone.
class tst_VorlynLoginViewKeyring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VFont::init(); }
    void init() { LoginFixture::reset(); }
    void cleanupTestCase() { LoginFixture::reset(); }

    void rememberedCredentialComesBackAfterRestart();
    void loginBeforeTheWindowShowsReadsTheKeyring();
    void typedPasswordWinsOverTheLateKeyring();
    void automaticLoginWaitsForTheKeyring();
    void forgottenCredentialLeavesTheKeyring();
    void legacyProxyPasswordMovesToTheKeyring_data();
    void legacyProxyPasswordMovesToTheKeyring();
    void savedProxyPasswordLivesOnlyInTheKeyring();

private:
    static std::unique_ptr<VorlynLoginView> loginAndSave(
        const QString &account, const QString &password, bool remember, quint32 userId);
};

std::unique_ptr<VorlynLoginView> tst_VorlynLoginViewKeyring::loginAndSave(
    const QString &account, const QString &password, bool remember, quint32 userId)
{
    auto view = std::make_unique<VorlynLoginView>(nullptr);
    view->setCapsLockQuery([] { return false; });
    QSignalSpy login(view.get(), &VorlynLoginView::login);
    view->inputVorlynId->setEditText(account);
    view->inputPassword->clear();
    typeText(view->inputPassword, password);
    view->enableRememberPassword->setChecked(remember);
    QTest::mouseClick(view->btnLogin, Qt::LeftButton);
    if (login.size() != 1)
        return nullptr;
    view->saveLoginData(userId);
    return view;
}

void tst_VorlynLoginViewKeyring::rememberedCredentialComesBackAfterRestart()
{
    const QByteArray digest = VorlynLoginView::credentialDigest(QStringLiteral("pässwort"));
    QVERIFY(
        loginAndSave(QStringLiteral("anna@example.org"), QStringLiteral("pässwort"), true, 47110));
    QByteArray stored;
    QVERIFY(VSecretStore::read(QStringLiteral("login/47110"), &stored));
    QCOMPARE(stored, digest);
    const QByteArray file = LoginFixture::coreFileBytes();
    QVERIFY(file.contains("lastAccount"));
    QVERIFY(!file.contains(digest));
    QVERIFY(!file.contains(digest.toHex()));
    QVERIFY(!file.contains(digest.toBase64()));

    // A new run: the model reads the file and the keyring again.
    LoginFixture::reload();
    VorlynLoginView view(nullptr);
    view.setCapsLockQuery([] { return false; });
    QSignalSpy login(&view, &VorlynLoginView::login);
    QCOMPARE(view.inputVorlynId->currentUser().userId(), 47110u);
    // The keyring is read once the window is up, never on the way to it.
    QVERIFY(!VLoginUserDataModel::instance()->findUser(47110u).passwordKnown());
    QVERIFY(view.inputPassword->text().isEmpty());
    view.show();
    QTRY_COMPARE_WITH_TIMEOUT(view.inputPassword->text().toLatin1(), digest, 30000);
    QTest::mouseClick(view.btnLogin, Qt::LeftButton);
    QCOMPARE(login.size(), 1);
    QCOMPARE(login.first().at(1).toByteArray(), digest);
    QVERIFY(login.first().at(2).toString().isEmpty());
    QCOMPARE(login.first().at(5).toBool(), false);
    QCOMPARE(login.first().at(6).toBool(), false);
}

void tst_VorlynLoginViewKeyring::loginBeforeTheWindowShowsReadsTheKeyring()
{
    const QByteArray digest = VorlynLoginView::credentialDigest(QStringLiteral("geheim-1"));
    QVERIFY(loginAndSave(QStringLiteral("47130"), QStringLiteral("geheim-1"), true, 47130));
    LoginFixture::reload();
    VorlynLoginView view(nullptr);
    view.setCapsLockQuery([] { return false; });
    QSignalSpy login(&view, &VorlynLoginView::login);
    QVERIFY(view.inputPassword->text().isEmpty());
    // Return (as an automatic login would) logs in with the remembered credential, which is
    // fetched from the keyring at that moment.
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(login.size(), 1);
    QCOMPARE(login.first().at(0).toString(), QStringLiteral("47130"));
    QCOMPARE(login.first().at(1).toByteArray(), digest);
    QCOMPARE(login.first().at(6).toBool(), false);
}

void tst_VorlynLoginViewKeyring::typedPasswordWinsOverTheLateKeyring()
{
    QVERIFY(loginAndSave(QStringLiteral("47140"), QStringLiteral("geheim-2"), true, 47140));
    LoginFixture::reload();
    VorlynLoginView view(nullptr);
    view.setCapsLockQuery([] { return false; });
    QSignalSpy login(&view, &VorlynLoginView::login);
    typeText(view.inputPassword, QStringLiteral("neu-getippt"));
    view.show();
    QTest::qWait(50);
    QCOMPARE(view.inputPassword->text(), QStringLiteral("neu-getippt"));
    QTest::mouseClick(view.btnLogin, Qt::LeftButton);
    QCOMPARE(login.size(), 1);
    QCOMPARE(login.first().at(1).toByteArray(),
        VorlynLoginView::credentialDigest(QStringLiteral("neu-getippt")));
    QCOMPARE(login.first().at(6).toBool(), true);
}

void tst_VorlynLoginViewKeyring::automaticLoginWaitsForTheKeyring()
{
    const QByteArray digest = VorlynLoginView::credentialDigest(QStringLiteral("geheim-3"));
    {
        auto first = loginAndSave(QStringLiteral("47150"), QStringLiteral("geheim-3"), true, 47150);
        QVERIFY(first);
        VLoginUserDataModel::instance()->findUser(47150u).setAutoLoginEnabled(true);
    }
    LoginFixture::reload();
    VorlynLoginView view(nullptr);
    view.setCapsLockQuery([] { return false; });
    view.setAutoLoginDelay(0);
    QSignalSpy login(&view, &VorlynLoginView::login);
    QVERIFY(view.enableAutoLogin->isChecked());
    view.startAutoLogin(false);
    // No countdown before the window is up and the password came from the keyring.
    QVERIFY(view.txtMessages->text().isEmpty());
    view.show();
    QTRY_COMPARE_WITH_TIMEOUT(login.size(), 1, 30000);
    QCOMPARE(login.first().at(0).toString(), QStringLiteral("47150"));
    QCOMPARE(login.first().at(1).toByteArray(), digest);
}

void tst_VorlynLoginViewKeyring::forgottenCredentialLeavesTheKeyring()
{
    QVERIFY(loginAndSave(QStringLiteral("47120"), QStringLiteral("secret1"), true, 47120));
    QByteArray stored;
    QVERIFY(VSecretStore::read(QStringLiteral("login/47120"), &stored));

    // The next login with "Remember Login" off empties the saved credential.
    LoginFixture::reload();
    QVERIFY(loginAndSave(QStringLiteral("47120"), QStringLiteral("secret2"), false, 47120));
    QVERIFY(!VSecretStore::read(QStringLiteral("login/47120"), &stored));
    QVERIFY(LoginFixture::reload()->findUser(47120u).password().isEmpty());
}

void tst_VorlynLoginViewKeyring::legacyProxyPasswordMovesToTheKeyring_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("password");
    QTest::newRow("ASCII") << QByteArray("@ByteArray(Z2VoZWlt)") << QStringLiteral("geheim");
    // Latin-1 bytes: "gr\xfc\xdf" is "grüß".
    QTest::newRow("Latin-1") << QByteArray("@ByteArray(Z3L83w==)")
                             << QStringLiteral("gr\u00fc\u00df");
}

void tst_VorlynLoginViewKeyring::legacyProxyPasswordMovesToTheKeyring()
{
    QFETCH(QByteArray, stored);
    QFETCH(QString, password);
    QVERIFY(VSecretStore::remove(QStringLiteral("proxy/password")));
    {
        QDir().mkpath(QFileInfo(LoginFixture::coreFilePath()).path());
        QFile file(LoginFixture::coreFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[proxy]\nenableProxy=true\nenableAuth=true\nusername=proxyuser\npassword="
            + stored + "\n");
    }
    {
        VorlynLoginView view(nullptr);
        // The keyring is asked when the password is first needed, not when the view is made.
        QVERIFY(LoginFixture::coreFileBytes().contains("password="));
        QCOMPARE(view.currentProxy().password(), password);
        QCOMPARE(view.inputProxyPassword->text(), password);
    }
    QString inKeyring;
    QVERIFY(VSecretStore::read(QStringLiteral("proxy/password"), &inKeyring));
    QCOMPARE(inKeyring, password);
    const QByteArray file = LoginFixture::coreFileBytes();
    QVERIFY(!file.contains("password="));
    QVERIFY(file.contains("username=proxyuser"));

    // The next view reads it from the keyring when the proxy panel opens.
    VorlynLoginView again(nullptr);
    QTest::mouseClick(again.txtProxySettings, Qt::LeftButton);
    QCOMPARE(again.inputProxyPassword->text(), password);
}

void tst_VorlynLoginViewKeyring::savedProxyPasswordLivesOnlyInTheKeyring()
{
    QVERIFY(VSecretStore::remove(QStringLiteral("proxy/password")));
    {
        VorlynLoginView view(nullptr);
        QTest::mouseClick(view.txtProxySettings, Qt::LeftButton);
        QTest::mouseClick(view.enableProxy, Qt::LeftButton);
        QTest::mouseClick(view.enableAuth, Qt::LeftButton);
        QVERIFY(view.inputProxyPassword->isEnabled());
        view.inputHost->setText(QStringLiteral("127.0.0.1"));
        view.inputProxyUsername->setText(QStringLiteral("proxyuser"));
        view.inputProxyPassword->setText(QStringLiteral("Pr0xy-geheim"));
        view.btnSave->click();
    }
    QString inKeyring;
    QVERIFY(VSecretStore::read(QStringLiteral("proxy/password"), &inKeyring));
    QCOMPARE(inKeyring, QStringLiteral("Pr0xy-geheim"));
    const QByteArray file = LoginFixture::coreFileBytes();
    QVERIFY(file.contains("hostname=127.0.0.1"));
    QVERIFY(!file.contains("password"));
    QVERIFY(!file.contains("Pr0xy-geheim"));
    QVERIFY(!file.contains(QByteArray("Pr0xy-geheim").toBase64()));

    VorlynLoginView again(nullptr);
    QCOMPARE(again.currentProxy().password(), QStringLiteral("Pr0xy-geheim"));

    // An emptied password leaves the keyring too.
    QTest::mouseClick(again.txtProxySettings, Qt::LeftButton);
    QCOMPARE(again.inputProxyPassword->text(), QStringLiteral("Pr0xy-geheim"));
    again.inputProxyPassword->clear();
    again.btnSave->click();
    QVERIFY(!VSecretStore::read(QStringLiteral("proxy/password"), &inKeyring));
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
    tst_VorlynLoginViewKeyring test;
    const int status = QTest::qExec(&test, argc, argv);
    keyring.stop();
    return status;
}

#include "tst_vorlynloginview_keyring.moc"
