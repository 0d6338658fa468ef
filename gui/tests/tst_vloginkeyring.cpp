#include "loginfixture.h"

#include "vloginuserdatamodel.h"
#include "vsecretstore.h"
#include "vtestdaemon.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStandardPaths>
#include <QtTest>

using namespace vorlyn;

// Runs against a real keyring: a private session bus with gnome-keyring's Secret Service, started
// by main() below for this test alone (as daemons that end with the test, however it ends).
class tst_VLoginKeyring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { LoginFixture::reset(); }
    void cleanupTestCase() { LoginFixture::reset(); }

    void rememberedPasswordComesBackFromKeyring();
    void legacyClearValueMovesToKeyring();
    void forgettingPasswordRemovesIt();
    void removedAccountLeavesNoSecret();
};

void tst_VLoginKeyring::rememberedPasswordComesBackFromKeyring()
{
    const QByteArray secret = QByteArray::fromHex("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    VLoginUserDataModel::instance()->addUser(501).setPW(secret);
    QByteArray stored;
    QVERIFY(VSecretStore::read(QStringLiteral("login/501"), &stored));
    QCOMPARE(stored, secret);
    QVERIFY(!LoginFixture::coreFileBytes().contains(secret));
    QVERIFY(!LoginFixture::coreFileBytes().contains(secret.toHex()));
    QCOMPARE(LoginFixture::reload()->findUser(501u).password(), secret);
}

void tst_VLoginKeyring::legacyClearValueMovesToKeyring()
{
    {
        std::unique_ptr<QSettings> s(LoginFixture::openCore());
        s->setValue(QStringLiteral("login/usernames"), QStringList { QStringLiteral("502") });
        s->setValue(QStringLiteral("502/pw"), QByteArray("legacy-bytes"));
    }
    QCOMPARE(
        VLoginUserDataModel::instance()->findUser(502u).password(), QByteArray("legacy-bytes"));
    QVERIFY(!LoginFixture::coreFileBytes().contains("legacy-bytes"));
    QByteArray stored;
    QVERIFY(VSecretStore::read(QStringLiteral("login/502"), &stored));
    QCOMPARE(stored, QByteArray("legacy-bytes"));
    QCOMPARE(LoginFixture::reload()->findUser(502u).password(), QByteArray("legacy-bytes"));
}

void tst_VLoginKeyring::forgettingPasswordRemovesIt()
{
    VLoginUserData user = VLoginUserDataModel::instance()->addUser(503);
    user.setPW("abc");
    user.setPW(QByteArray());
    QByteArray stored;
    QVERIFY(!VSecretStore::read(QStringLiteral("login/503"), &stored));
    QVERIFY(LoginFixture::reload()->findUser(503u).password().isEmpty());
}

void tst_VLoginKeyring::removedAccountLeavesNoSecret()
{
    VLoginUserDataModel *model = VLoginUserDataModel::instance();
    model->addUser(504).setPW("def");
    model->removeUser(504u);
    QByteArray stored;
    QVERIFY(!VSecretStore::read(QStringLiteral("login/504"), &stored));
    QVERIFY(model->addUser(504).password().isEmpty());
}

VORLYN_TEST_MAIN(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString dbusDaemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    const QString keyringDaemon
        = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (dbusDaemon.isEmpty() || keyringDaemon.isEmpty()) {
        qCritical("dbus-daemon and gnome-keyring-daemon are needed (scripts/install-deps.sh)");
        return 1;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath());
    VTestDaemon bus;
    bus.start(dbusDaemon,
        { QStringLiteral("--session"),
            QStringLiteral("--address=unix:path=%1/vorlyn-test-bus").arg(runtime),
            QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
            QStringLiteral("--print-address=1") });
    if (!bus.waitForStarted() || !bus.waitForReadyRead(10000)) {
        qCritical("Cannot start a private session bus");
        return 1;
    }
    const QByteArray address = bus.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    VTestDaemon keyring;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(address));
    keyring.setProcessEnvironment(env);
    keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    keyring.start(keyringDaemon,
        { QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
            QStringLiteral("--foreground") });
    if (!keyring.waitForStarted()) {
        qCritical("Cannot start gnome-keyring-daemon");
        return 1;
    }
    // The password read from stdin creates and unlocks the login keyring.
    keyring.write("vorlyn-test");
    keyring.closeWriteChannel();

    // Wait until the service runs and its login keyring exists (made from that password).
    // A connection of its own: the application may have opened the default one already.
    QDBusConnection session = QDBusConnection::connectToBus(
        QString::fromLatin1(address), QStringLiteral("vorlyn-keyring-test"));
    QDeadlineTimer deadline(15000);
    const auto loginKeyringExists = [&session]() {
        QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
            QStringLiteral("/org/freedesktop/secrets/collection/login"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Label");
        return session.call(get, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
    };
    // Ask for the name's owner first: a call to the service would start another keyring daemon
    // through the bus's service activation.
    while (!session.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))
        && !deadline.hasExpired())
        QTest::qWait(50);
    while (!deadline.hasExpired() && !loginKeyringExists())
        QTest::qWait(50);
    int status = 1;
    if (!deadline.hasExpired()) {
        tst_VLoginKeyring test;
        status = QTest::qExec(&test, argc, argv);
    } else {
        qCritical("The keyring did not appear on the private bus");
    }
    keyring.stop();
    bus.stop();
    return status;
}

#include "tst_vloginkeyring.moc"
