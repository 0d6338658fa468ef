#include "vtestkeyring.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QDir>
#include <QStandardPaths>
#include <QThread>

namespace vorlyn {

namespace {

void VTestKeyring_pause()
{
    QCoreApplication::processEvents();
    QThread::msleep(50);
}

} // namespace

VTestKeyring::~VTestKeyring()
{
    stop();
}

bool VTestKeyring::start(QString *error, const QByteArray &password)
{
    const QString dbusDaemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    const QString keyringDaemon
        = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (dbusDaemon.isEmpty() || keyringDaemon.isEmpty()) {
        *error = QStringLiteral(
            "dbus-daemon and gnome-keyring-daemon are needed (scripts/install-deps.sh)");
        return false;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath());
    m_bus.start(dbusDaemon,
        { QStringLiteral("--session"),
            QStringLiteral("--address=unix:path=%1/vorlyn-test-bus").arg(runtime),
            QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
            QStringLiteral("--print-address=1") });
    if (!m_bus.waitForStarted() || !m_bus.waitForReadyRead(30000)) {
        *error = QStringLiteral("Cannot start a private session bus");
        return false;
    }
    m_address = m_bus.readLine().trimmed();
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromLatin1(m_address));
    m_keyring.setProcessEnvironment(env);
    m_keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_keyring.start(keyringDaemon,
        { QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
            QStringLiteral("--foreground") });
    if (!m_keyring.waitForStarted()) {
        *error = QStringLiteral("Cannot start gnome-keyring-daemon");
        return false;
    }
    // The password read from stdin creates and unlocks the login keyring.
    m_keyring.write(password);
    m_keyring.closeWriteChannel();

    // A connection of its own: the program under test may open the default one later.
    QDBusConnection session = QDBusConnection::connectToBus(
        QString::fromLatin1(m_address), QStringLiteral("vorlyn-test-keyring"));
    const auto loginKeyringExists = [&session]() {
        QDBusMessage get = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.secrets"),
            QStringLiteral("/org/freedesktop/secrets/collection/login"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.freedesktop.Secret.Collection") << QStringLiteral("Label");
        return session.call(get, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage;
    };
    // Ask for the name's owner first: a call to the service before the daemon holds the name
    // would start a second, locked keyring daemon through the bus's service activation.
    QDeadlineTimer deadline(60000);
    while (!session.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"))
        && !deadline.hasExpired())
        VTestKeyring_pause();
    while (!deadline.hasExpired() && !loginKeyringExists())
        VTestKeyring_pause();
    QDBusConnection::disconnectFromBus(QStringLiteral("vorlyn-test-keyring"));
    if (deadline.hasExpired()) {
        *error = QStringLiteral("The keyring did not appear on the private bus");
        return false;
    }
    return true;
}

void VTestKeyring::stop()
{
    m_keyring.stop();
    m_bus.stop();
}

} // namespace vorlyn
