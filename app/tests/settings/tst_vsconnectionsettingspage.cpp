#include "vdir.h"
#include "vfont.h"
#include "vorlynloginview.h"
#include "vsconnectionsettingspage.h"
#include "vsecretstore.h"
#include "vtestkeyring.h"

#include <QApplication>
#include <QFile>
#include <QNetworkProxy>
#include <QSettings>
#include <QtTest>

using namespace vorlyn;

namespace {

QString coreFile()
{
    return VDir::settingsDataPath() + QStringLiteral("/core.ini");
}

bool withKeyring()
{
    return qEnvironmentVariableIsSet("VORLYN_TEST_KEYRING");
}

} // namespace

/*
 * The connection page against the program-wide "core" file and, in one run, a real keyring (a
 * private session bus with gnome-keyring, started by the entry below), in the other run none.
 */
class tst_VSConnectionSettingsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { VFont::init(); }
    void init();

    void firstStartHasEverythingButTheProxyBoxDisabled();
    void boxesEnableTheirFields_data();
    void boxesEnableTheirFields();
    void loadedValuesSetTheEnabledStates();
    void savesEveryValueEvenWithTheProxyOff();
    void passwordNeverReachesTheFile();
    void legacyPasswordIsReadAndMovesToTheKeyring();
    void typeOutsideTheListSavesMinusOne();
    void portOutsideTheRangeIsClamped_data();
    void portOutsideTheRangeIsClamped();
    void loginViewReadsWhatThePageSaved();
};

void tst_VSConnectionSettingsPage::init()
{
    QFile::remove(coreFile());
    VSecretStore::remove(VSConnectionSettingsPage::passwordKey());
}

void tst_VSConnectionSettingsPage::firstStartHasEverythingButTheProxyBoxDisabled()
{
    VSConnectionSettingsPage page;
    page.load();
    QCOMPARE(int(page.id()), 3);
    QCOMPARE(page.title(), QStringLiteral("Connection"));
    QVERIFY(!page.cbEnableProxy->isChecked());
    QVERIFY(page.cbEnableProxy->isEnabled());
    QCOMPARE(page.cbProxyType->currentText(), QStringLiteral("HTTP"));
    QCOMPARE(page.cbProxyType->count(), 3);
    QVERIFY(page.leHost->text().isEmpty());
    QCOMPARE(page.lePort->value(), 3128);
    QCOMPARE(page.lePort->maximum(), 65535);
    QVERIFY(!page.cbEnableAuth->isChecked());
    QCOMPARE(page.lePassword->echoMode(), QLineEdit::Password);
    for (QWidget *widget :
        { static_cast<QWidget *>(page.cbEnableAuth), static_cast<QWidget *>(page.txtProxyType),
            static_cast<QWidget *>(page.cbProxyType), static_cast<QWidget *>(page.txtHost),
            static_cast<QWidget *>(page.txtPort), static_cast<QWidget *>(page.leHost),
            static_cast<QWidget *>(page.lePort), static_cast<QWidget *>(page.txtProxyUsername),
            static_cast<QWidget *>(page.leProxyUsername),
            static_cast<QWidget *>(page.txtProxyPassword),
            static_cast<QWidget *>(page.lePassword) })
        QVERIFY2(!widget->isEnabled(), qPrintable(widget->objectName()));
}

void tst_VSConnectionSettingsPage::boxesEnableTheirFields_data()
{
    // A sequence of clicks on the two boxes, then whether the proxy fields and the
    // authentication fields are enabled.
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<bool>("proxyFields");
    QTest::addColumn<bool>("authFields");

    QTest::newRow("proxy on") << "P" << true << false;
    QTest::newRow("proxy and authentication on") << "PA" << true << true;
    QTest::newRow("proxy off with authentication on") << "PAP" << false << false;
    QTest::newRow("proxy on again") << "PAPP" << true << true;
    QTest::newRow("authentication off") << "PAA" << true << false;
    QTest::newRow("proxy off and on without authentication") << "PPP" << true << false;
}

void tst_VSConnectionSettingsPage::boxesEnableTheirFields()
{
    QFETCH(QString, clicks);
    QFETCH(bool, proxyFields);
    QFETCH(bool, authFields);
    VSConnectionSettingsPage page;
    page.load();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (QChar click : clicks)
        QTest::mouseClick(click == QLatin1Char('P') ? page.cbEnableProxy : page.cbEnableAuth,
            Qt::LeftButton, {}, QPoint(5, 5));
    for (QWidget *widget : { static_cast<QWidget *>(page.cbEnableAuth),
             static_cast<QWidget *>(page.txtProxyType), static_cast<QWidget *>(page.cbProxyType),
             static_cast<QWidget *>(page.txtHost), static_cast<QWidget *>(page.txtPort),
             static_cast<QWidget *>(page.leHost), static_cast<QWidget *>(page.lePort) })
        QCOMPARE(widget->isEnabled(), proxyFields);
    for (QWidget *widget : { static_cast<QWidget *>(page.txtProxyUsername),
             static_cast<QWidget *>(page.leProxyUsername),
             static_cast<QWidget *>(page.txtProxyPassword),
             static_cast<QWidget *>(page.lePassword) })
        QCOMPARE(widget->isEnabled(), authFields);
}

void tst_VSConnectionSettingsPage::loadedValuesSetTheEnabledStates()
{
    {
        QSettings file(coreFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("proxy/enableProxy"), true);
        file.setValue(QStringLiteral("proxy/enableAuth"), true);
    }
    VSConnectionSettingsPage page;
    page.load();
    QVERIFY(page.leHost->isEnabled());
    QVERIFY(page.lePassword->isEnabled());
    {
        QSettings file(coreFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("proxy/enableProxy"), false);
        file.setValue(QStringLiteral("proxy/enableAuth"), false);
    }
    page.load();
    QVERIFY(!page.leHost->isEnabled());
    QVERIFY(!page.lePassword->isEnabled());
    QVERIFY(!page.cbEnableAuth->isEnabled());
}

void tst_VSConnectionSettingsPage::savesEveryValueEvenWithTheProxyOff()
{
    {
        VSConnectionSettingsPage page;
        page.load();
        page.cbEnableProxy->setChecked(true);
        page.cbProxyType->setCurrentIndex(2);
        page.leHost->setText(QStringLiteral("proxy.example.org"));
        page.lePort->setValue(1080);
        page.cbEnableAuth->setChecked(true);
        page.leProxyUsername->setText(QStringLiteral("jörg"));
        page.cbEnableProxy->setChecked(false);
        page.save();
    }
    QSettings file(coreFile(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("proxy"));
    QCOMPARE(file.value(QStringLiteral("enableProxy")).toBool(), false);
    QCOMPARE(file.value(QStringLiteral("type")).toInt(), 2);
    QCOMPARE(
        file.value(QStringLiteral("hostname")).toString(), QStringLiteral("proxy.example.org"));
    QCOMPARE(file.value(QStringLiteral("port")).toInt(), 1080);
    QCOMPARE(file.value(QStringLiteral("enableAuth")).toBool(), true);
    QCOMPARE(file.value(QStringLiteral("username")).toString(), QStringLiteral("jörg"));

    // Re-enabling later finds the entries.
    VSConnectionSettingsPage again;
    again.load();
    again.cbEnableProxy->setChecked(true);
    QCOMPARE(again.leHost->text(), QStringLiteral("proxy.example.org"));
    QCOMPARE(again.cbProxyType->currentText(), QStringLiteral("SOCKS5"));
    QVERIFY(again.leProxyUsername->isEnabled());
}

void tst_VSConnectionSettingsPage::passwordNeverReachesTheFile()
{
    {
        VSConnectionSettingsPage page;
        page.load();
        page.cbEnableProxy->setChecked(true);
        page.cbEnableAuth->setChecked(true);
        page.lePassword->setText(QStringLiteral("Pr0xy-geheim"));
        page.save();
    }
    QFile file(coreFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.contains("Pr0xy-geheim"));
    QVERIFY(!bytes.contains(QByteArray("Pr0xy-geheim").toBase64()));
    QVERIFY(
        !QSettings(coreFile(), QSettings::IniFormat).contains(QStringLiteral("proxy/password")));

    QString inKeyring;
    QCOMPARE(
        VSecretStore::read(VSConnectionSettingsPage::passwordKey(), &inKeyring), withKeyring());
    VSConnectionSettingsPage again;
    again.load();
    // Without a keyring the password is not remembered.
    QCOMPARE(again.lePassword->text(), withKeyring() ? QStringLiteral("Pr0xy-geheim") : QString());

    // An emptied password leaves the keyring as well.
    again.lePassword->clear();
    again.save();
    QVERIFY(!VSecretStore::read(VSConnectionSettingsPage::passwordKey(), &inKeyring));
}

void tst_VSConnectionSettingsPage::legacyPasswordIsReadAndMovesToTheKeyring()
{
    {
        QSettings file(coreFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("proxy/enableProxy"), true);
        file.setValue(QStringLiteral("proxy/enableAuth"), true);
        file.setValue(QStringLiteral("proxy/password"),
            QString::fromLatin1(QByteArray("gr\xfc\xdf"
                                           "e")
                                    .toBase64()));
    }
    VSConnectionSettingsPage page;
    page.load();
    QCOMPARE(page.lePassword->text(), QStringLiteral("grüße"));
    // With a keyring the password moves at once; without one it stays until the next save.
    QCOMPARE(QSettings(coreFile(), QSettings::IniFormat).contains(QStringLiteral("proxy/password")),
        !withKeyring());
    page.save();
    QVERIFY(
        !QSettings(coreFile(), QSettings::IniFormat).contains(QStringLiteral("proxy/password")));
    QString inKeyring;
    QCOMPARE(
        VSecretStore::read(VSConnectionSettingsPage::passwordKey(), &inKeyring), withKeyring());
    if (withKeyring())
        QCOMPARE(inKeyring, QStringLiteral("grüße"));

    // A value that is no Base64 is no password.
    VSecretStore::remove(VSConnectionSettingsPage::passwordKey());
    {
        QSettings file(coreFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("proxy/password"), QStringLiteral("*not base64*"));
    }
    page.load();
    QVERIFY(page.lePassword->text().isEmpty());
}

void tst_VSConnectionSettingsPage::typeOutsideTheListSavesMinusOne()
{
    {
        QSettings file(coreFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("proxy/type"), 7);
    }
    VSConnectionSettingsPage page;
    page.load();
    QCOMPARE(page.cbProxyType->currentIndex(), -1);
    page.save();
    QCOMPARE(
        QSettings(coreFile(), QSettings::IniFormat).value(QStringLiteral("proxy/type")).toInt(),
        -1);
}

void tst_VSConnectionSettingsPage::portOutsideTheRangeIsClamped_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("above") << 70000 << 65535;
    QTest::newRow("below") << -5 << 0;
    QTest::newRow("inside") << 8080 << 8080;
}

void tst_VSConnectionSettingsPage::portOutsideTheRangeIsClamped()
{
    QFETCH(int, stored);
    QFETCH(int, shown);
    {
        QSettings file(coreFile(), QSettings::IniFormat);
        file.setValue(QStringLiteral("proxy/port"), stored);
    }
    VSConnectionSettingsPage page;
    page.load();
    QCOMPARE(page.lePort->value(), shown);
    page.save();
    QCOMPARE(
        QSettings(coreFile(), QSettings::IniFormat).value(QStringLiteral("proxy/port")).toInt(),
        shown);
}

void tst_VSConnectionSettingsPage::loginViewReadsWhatThePageSaved()
{
    {
        VSConnectionSettingsPage page;
        page.load();
        page.cbEnableProxy->setChecked(true);
        page.cbProxyType->setCurrentIndex(0);
        page.leHost->setText(QStringLiteral("gate.example.net"));
        page.lePort->setValue(8081);
        page.cbEnableAuth->setChecked(true);
        page.leProxyUsername->setText(QStringLiteral("ilse"));
        page.lePassword->setText(QStringLiteral("Tor-7"));
        page.save();
    }
    // The login view's proxy panel keeps the same record.
    VorlynLoginView view(nullptr);
    const QNetworkProxy proxy = view.currentProxy();
    QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
    QCOMPARE(proxy.hostName(), QStringLiteral("gate.example.net"));
    QCOMPARE(proxy.port(), quint16(8081));
    QCOMPARE(proxy.user(), QStringLiteral("ilse"));
    QCOMPARE(proxy.password(), withKeyring() ? QStringLiteral("Tor-7") : QString());
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    QApplication app(argc, argv);
    VTestKeyring keyring;
    if (withKeyring()) {
        QString error;
        if (!keyring.start(&error)) {
            qCritical("%s", qPrintable(error));
            return 1;
        }
    }
    tst_VSConnectionSettingsPage test;
    const int status = QTest::qExec(&test, argc, argv);
    keyring.stop();
    return status;
}

#include "tst_vsconnectionsettingspage.moc"
