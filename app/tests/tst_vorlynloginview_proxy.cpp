#include "commtestsupport.h"
#include "loginfixture.h"
#include "logintestutil.h"
#include "proxytestsupport.h"

#include "vcommmain.h"
#include "vfont.h"
#include "vorlynloginview.h"
#include "vtestdaemon.h"
#include "vtestservice.h"

#include <QDirIterator>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vorlyn;
using namespace vorlyn::commtest;

// The proxy panel of the login view without any keyring (the test runs without a session bus):
// the "proxy" record of "core", the enabling rule, the proxy the view hands on, and logins to
// the local test service through tinyproxy and microsocks started here on 127.0.0.1.
class tst_VorlynLoginViewProxy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase() { LoginFixture::reset(); }

    void emptyRecordGivesDefaultsAndNoProxy();
    void fieldsFollowTheEnablingRule_data();
    void fieldsFollowTheEnablingRule();
    void uncheckingProxyDisablesEverything();
    void storedTypeGivesTheProxy_data();
    void storedTypeGivesTheProxy();
    void linkOpensAndClosesThePanel();
    void saveWritesTheRecordWithoutPassword();
    void legacyPasswordIsReadAndKeptWithoutKeyring();
    void unreadableLegacyPasswordIsKept_data();
    void unreadableLegacyPasswordIsKept();
    void cancelledChangeStillAppliesToTheNextLogin();
    void logsInThroughProxyWithCredentials_data();
    void logsInThroughProxyWithCredentials();

private:
    static void writeCore(const QByteArray &text);
    // Every file under HOME that contains the bytes.
    static QStringList filesContaining(const QByteArray &bytes);

    QTemporaryDir m_dir;
};

void tst_VorlynLoginViewProxy::initTestCase()
{
    VFont::init();
    QVERIFY(m_dir.isValid());
    QVERIFY(qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"));
}

void tst_VorlynLoginViewProxy::init()
{
    LoginFixture::reset();
}

void tst_VorlynLoginViewProxy::writeCore(const QByteArray &text)
{
    QDir().mkpath(QFileInfo(LoginFixture::coreFilePath()).path());
    QFile file(LoginFixture::coreFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QStringList tst_VorlynLoginViewProxy::filesContaining(const QByteArray &bytes)
{
    QStringList found;
    QDirIterator it(QDir::homePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(bytes))
            found.append(file.fileName());
    }
    return found;
}

void tst_VorlynLoginViewProxy::emptyRecordGivesDefaultsAndNoProxy()
{
    VorlynLoginView view(nullptr);
    QVERIFY(view.wProxSettings->isHidden());
    QVERIFY(view.vsbExtBack->isHidden());
    QVERIFY(!view.enableProxy->isChecked());
    QCOMPARE(view.inputType->currentText(), QStringLiteral("HTTP"));
    QVERIFY(view.inputHost->text().isEmpty());
    QCOMPARE(view.inputPort->value(), 3128);
    QVERIFY(!view.enableAuth->isChecked());
    QVERIFY(view.inputProxyUsername->text().isEmpty());
    QVERIFY(view.inputProxyPassword->text().isEmpty());
    QCOMPARE(view.currentProxy().type(), QNetworkProxy::NoProxy);
}

void tst_VorlynLoginViewProxy::fieldsFollowTheEnablingRule_data()
{
    QTest::addColumn<bool>("proxy");
    QTest::addColumn<bool>("auth");
    QTest::newRow("neither") << false << false;
    QTest::newRow("authentication alone") << false << true;
    QTest::newRow("proxy alone") << true << false;
    QTest::newRow("both") << true << true;
}

void tst_VorlynLoginViewProxy::fieldsFollowTheEnablingRule()
{
    QFETCH(bool, proxy);
    QFETCH(bool, auth);
    writeCore(QByteArray("[proxy]\nenableProxy=") + (proxy ? "true" : "false")
        + "\nenableAuth=" + (auth ? "true" : "false") + "\n");
    VorlynLoginView view(nullptr);
    QCOMPARE(view.enableProxy->isChecked(), proxy);
    QCOMPARE(view.enableAuth->isChecked(), auth);
    QVERIFY(view.enableProxy->isEnabled());
    QVERIFY(view.btnSave->isEnabled());
    QVERIFY(view.btnCancel->isEnabled());
    for (QWidget *field :
        { static_cast<QWidget *>(view.txtProxyType), static_cast<QWidget *>(view.inputType),
            static_cast<QWidget *>(view.txtPort), static_cast<QWidget *>(view.inputHost),
            static_cast<QWidget *>(view.inputPort), static_cast<QWidget *>(view.enableAuth) })
        QCOMPARE(field->isEnabled(), proxy);
    for (QWidget *field : { static_cast<QWidget *>(view.txtProxyUsername),
             static_cast<QWidget *>(view.inputProxyUsername),
             static_cast<QWidget *>(view.txtProxyPassword),
             static_cast<QWidget *>(view.inputProxyPassword) })
        QCOMPARE(field->isEnabled(), proxy && auth);
}

void tst_VorlynLoginViewProxy::uncheckingProxyDisablesEverything()
{
    VorlynLoginView view(nullptr);
    QTest::mouseClick(view.txtProxySettings, Qt::LeftButton);
    QVERIFY(!view.enableAuth->isEnabled());
    QTest::mouseClick(view.enableProxy, Qt::LeftButton);
    QVERIFY(view.inputHost->isEnabled());
    QVERIFY(!view.inputProxyUsername->isEnabled());
    QTest::mouseClick(view.enableAuth, Qt::LeftButton);
    QVERIFY(view.inputProxyUsername->isEnabled());
    QVERIFY(view.inputProxyPassword->isEnabled());
    QTest::mouseClick(view.enableProxy, Qt::LeftButton);
    for (QWidget *field :
        { static_cast<QWidget *>(view.inputType), static_cast<QWidget *>(view.inputHost),
            static_cast<QWidget *>(view.inputPort), static_cast<QWidget *>(view.enableAuth),
            static_cast<QWidget *>(view.inputProxyUsername),
            static_cast<QWidget *>(view.inputProxyPassword) })
        QVERIFY(!field->isEnabled());
    QCOMPARE(view.currentProxy().type(), QNetworkProxy::NoProxy);
}

void tst_VorlynLoginViewProxy::storedTypeGivesTheProxy_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<bool>("auth");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("proxyType");
    QTest::newRow("HTTP") << QByteArray("0") << true << 0 << int(QNetworkProxy::HttpProxy);
    QTest::newRow("SOCKS4") << QByteArray("1") << true << 1 << int(QNetworkProxy::Socks5Proxy);
    QTest::newRow("SOCKS5") << QByteArray("2") << false << 2 << int(QNetworkProxy::Socks5Proxy);
    QTest::newRow("beyond the list")
        << QByteArray("3") << true << -1 << int(QNetworkProxy::Socks5Proxy);
    QTest::newRow("negative") << QByteArray("-1") << false << -1 << int(QNetworkProxy::Socks5Proxy);
}

void tst_VorlynLoginViewProxy::storedTypeGivesTheProxy()
{
    QFETCH(QByteArray, type);
    QFETCH(bool, auth);
    QFETCH(int, index);
    QFETCH(int, proxyType);
    writeCore("[proxy]\nenableProxy=true\ntype=" + type
        + "\nhostname=proxy.example.org\n"
          "port=8080\nenableAuth="
        + (auth ? "true" : "false") + "\nusername=u\n");
    VorlynLoginView view(nullptr);
    QCOMPARE(view.inputType->currentIndex(), index);
    const QNetworkProxy proxy = view.currentProxy();
    QCOMPARE(int(proxy.type()), proxyType);
    QCOMPARE(proxy.hostName(), QStringLiteral("proxy.example.org"));
    QCOMPARE(proxy.port(), quint16(8080));
    QCOMPARE(proxy.user(), auth ? QStringLiteral("u") : QString());
}

void tst_VorlynLoginViewProxy::linkOpensAndClosesThePanel()
{
    VorlynLoginView view(nullptr);
    QTest::mouseClick(view.txtProxySettings, Qt::LeftButton);
    QVERIFY(!view.wProxSettings->isHidden());
    QVERIFY(!view.vsbExtBack->isHidden());
    QTest::mouseClick(view.txtProxySettings, Qt::LeftButton);
    QVERIFY(view.wProxSettings->isHidden());
    QVERIFY(view.vsbExtBack->isHidden());
}

void tst_VorlynLoginViewProxy::saveWritesTheRecordWithoutPassword()
{
    {
        VorlynLoginView view(nullptr);
        QTest::mouseClick(view.txtProxySettings, Qt::LeftButton);
        QTest::mouseClick(view.enableProxy, Qt::LeftButton);
        view.inputType->setCurrentIndex(2);
        view.inputHost->setText(QStringLiteral("proxy.example.org"));
        view.inputPort->setValue(1080);
        QTest::mouseClick(view.enableAuth, Qt::LeftButton);
        view.inputProxyUsername->setText(QStringLiteral("proxyuser"));
        typeText(view.inputProxyPassword, QStringLiteral("Geheim-Proxy-7"));
        view.btnSave->click();
        QVERIFY(view.wProxSettings->isHidden());
        QVERIFY(view.vsbExtBack->isHidden());
    }
    std::unique_ptr<QSettings> core(LoginFixture::openCore());
    core->beginGroup(QStringLiteral("proxy"));
    QCOMPARE(core->value(QStringLiteral("enableProxy")).toBool(), true);
    QCOMPARE(core->value(QStringLiteral("type")).toInt(), 2);
    QCOMPARE(
        core->value(QStringLiteral("hostname")).toString(), QStringLiteral("proxy.example.org"));
    QCOMPARE(core->value(QStringLiteral("port")).toInt(), 1080);
    QCOMPARE(core->value(QStringLiteral("enableAuth")).toBool(), true);
    QCOMPARE(core->value(QStringLiteral("username")).toString(), QStringLiteral("proxyuser"));
    QVERIFY(!core->contains(QStringLiteral("password")));
    // Without a keyring the password is not remembered, and no file holds it.
    QCOMPARE(filesContaining("Geheim-Proxy-7"), QStringList());
    QCOMPARE(filesContaining(QByteArray("Geheim-Proxy-7").toBase64()), QStringList());

    VorlynLoginView again(nullptr);
    QCOMPARE(again.inputHost->text(), QStringLiteral("proxy.example.org"));
    QVERIFY(again.inputProxyPassword->text().isEmpty());
}

void tst_VorlynLoginViewProxy::legacyPasswordIsReadAndKeptWithoutKeyring()
{
    writeCore("[proxy]\nenableProxy=true\nhostname=127.0.0.1\nenableAuth=true\n"
              "username=proxyuser\npassword=@ByteArray(Z2VoZWlt)\n");
    {
        VorlynLoginView view(nullptr);
        // Read on first use, not when the view is made.
        QVERIFY(view.inputProxyPassword->text().isEmpty());
        QCOMPARE(view.currentProxy().password(), QStringLiteral("geheim"));
        QCOMPARE(view.inputProxyPassword->text(), QStringLiteral("geheim"));
    }
    // No keyring took it: the file keeps it.
    QVERIFY(LoginFixture::coreFileBytes().contains("password=@ByteArray(Z2VoZWlt)"));

    // Saving removes it from the file all the same.
    VorlynLoginView view(nullptr);
    QTest::mouseClick(view.txtProxySettings, Qt::LeftButton);
    view.btnSave->click();
    QVERIFY(!LoginFixture::coreFileBytes().contains("password"));
    QVERIFY(LoginFixture::coreFileBytes().contains("username=proxyuser"));
}

void tst_VorlynLoginViewProxy::unreadableLegacyPasswordIsKept_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("not Base64") << QByteArray("@ByteArray(!!no*base64!!)");
    QTest::newRow("truncated") << QByteArray("@ByteArray(Z2VoZW=l)");
}

void tst_VorlynLoginViewProxy::unreadableLegacyPasswordIsKept()
{
    QFETCH(QByteArray, stored);
    writeCore("[proxy]\nenableProxy=true\nenableAuth=true\npassword=" + stored + "\n");
    VorlynLoginView view(nullptr);
    QVERIFY(view.inputProxyPassword->text().isEmpty());
    QVERIFY(LoginFixture::coreFileBytes().contains(QByteArray("password=").append(stored)));
}

void tst_VorlynLoginViewProxy::cancelledChangeStillAppliesToTheNextLogin()
{
    writeCore("[proxy]\nenableProxy=true\nhostname=saved.example.org\nport=3128\n");
    VorlynLoginView view(nullptr);
    view.setCapsLockQuery([] { return false; });
    QSignalSpy login(&view, &VorlynLoginView::login);
    QTest::mouseClick(view.txtProxySettings, Qt::LeftButton);
    view.inputHost->setText(QStringLiteral("typed.example.org"));
    view.btnCancel->click();
    QVERIFY(view.wProxSettings->isHidden());
    QVERIFY(view.vsbExtBack->isHidden());

    view.inputVorlynId->setEditText(QStringLiteral("100001"));
    typeText(view.inputPassword, QStringLiteral("secret1"));
    QTest::mouseClick(view.btnLogin, Qt::LeftButton);
    QCOMPARE(login.size(), 1);
    QCOMPARE(
        login.first().at(4).value<QNetworkProxy>().hostName(), QStringLiteral("typed.example.org"));

    view.enableLogin();
    QTest::mouseClick(view.txtProxySettings, Qt::LeftButton);
    QCOMPARE(view.inputHost->text(), QStringLiteral("saved.example.org"));
    QVERIFY(!LoginFixture::coreFileBytes().contains("typed.example.org"));
}

void tst_VorlynLoginViewProxy::logsInThroughProxyWithCredentials_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("type");
    QTest::newRow("tinyproxy, HTTP") << QStringLiteral("tinyproxy") << 0;
    QTest::newRow("microsocks, SOCKS4") << QStringLiteral("microsocks") << 1;
    QTest::newRow("microsocks, SOCKS5") << QStringLiteral("microsocks") << 2;
}

void tst_VorlynLoginViewProxy::logsInThroughProxyWithCredentials()
{
    QFETCH(QString, program);
    QFETCH(int, type);
    if (QStandardPaths::findExecutable(program).isEmpty())
        QFAIL("tinyproxy and microsocks are needed (scripts/install-deps.sh)");

    // The message server on 127.0.0.2 at the login server's port: a client behind a proxy
    // keeps the port it reached the login server on.
    VTestService service;
    const quint16 port = proxytest::portFreeOnBothLoopbacks();
    QVERIFY(port);
    service.setMessageServerAddress(QHostAddress(QStringLiteral("127.0.0.2")), port);
    QVERIFY(service.start(1, port));
    VTestService::Account account;
    account.userId = 100001;
    account.password = VorlynLoginView::credentialDigest(QStringLiteral("secret1"));
    service.addAccount(account);
    useShortIntervals(service);
    // Only the way through the proxy reaches the login server.
    VCommParameters &p = VCommParameters::current();
    p.loginPortHttps = port;
    p.loginPortDirect = proxytest::freePort(QHostAddress::LocalHost);
    p.loginPortHttp = p.loginPortDirect;

    quint16 proxyPort = 0;
    VTestDaemon proxyDaemon;
    QVERIFY(proxytest::startProxy(proxyDaemon,
        program == QLatin1String("tinyproxy") ? QStringLiteral("http") : QStringLiteral("socks5"),
        true, m_dir.path(), &proxyPort));

    // The panel as the user fills it in and saves it.
    VorlynLoginView view(nullptr);
    view.setCapsLockQuery([] { return false; });
    QTest::mouseClick(view.txtProxySettings, Qt::LeftButton);
    QTest::mouseClick(view.enableProxy, Qt::LeftButton);
    view.inputType->setCurrentIndex(type);
    view.inputHost->setText(QStringLiteral("127.0.0.1"));
    view.inputPort->setValue(proxyPort);
    QTest::mouseClick(view.enableAuth, Qt::LeftButton);
    view.inputProxyUsername->setText(QStringLiteral("proxyuser"));
    typeText(view.inputProxyPassword, QStringLiteral("proxypass"));
    view.btnSave->click();

    QSignalSpy login(&view, &VorlynLoginView::login);
    view.inputVorlynId->setEditText(QStringLiteral("100001"));
    typeText(view.inputPassword, QStringLiteral("secret1"));
    QTest::mouseClick(view.btnLogin, Qt::LeftButton);
    QCOMPARE(login.size(), 1);
    QNetworkProxy proxy = login.first().at(4).value<QNetworkProxy>();
    QCOMPARE(proxy.type(), type == 0 ? QNetworkProxy::HttpProxy : QNetworkProxy::Socks5Proxy);
    QCOMPARE(proxy.user(), QStringLiteral("proxyuser"));
    QCOMPARE(proxy.password(), QStringLiteral("proxypass"));

    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    QVERIFY(comm.login(login.first().at(0).toString(), login.first().at(1).toByteArray(),
        VProtocolDef::US_ONLINE, &proxy, QHostAddress(QHostAddress::LocalHost),
        login.first().at(2).toString()));
    QVERIFY(success.wait(20000));
    QVERIFY(comm.isOnline());
    QCOMPARE(comm.usingProxy().port(), proxyPort);
    QCOMPARE(service.loggedInUserId(), 100001u);

    QVERIFY(destroyFacade());
    proxyDaemon.stop();
    VCommParameters::reset();
}

QTEST_MAIN(tst_VorlynLoginViewProxy)

#include "tst_vorlynloginview_proxy.moc"
