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
    if (m_daemons.joinable()) {
        *error = QStringLiteral("The keyring is started already");
        return false;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR", QDir::tempPath());
    m_address = QStringLiteral("unix:path=%1/vorlyn-test-bus").arg(runtime).toUtf8();
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address);

    // The thread gets copies of its own (plain strings, no shared Qt data): what it has read
    // cannot be ordered before the caller's later writes.
    m_daemonState = Starting;
    m_stopDaemons = false;
    m_daemons = std::thread([this, bus = dbusDaemon.toStdString(),
                                keyring = keyringDaemon.toStdString(),
                                address = m_address.toStdString(),
                                secret = password.toStdString()] {
        VTestDaemon busDaemon;
        busDaemon.start(QString::fromStdString(bus),
            { QStringLiteral("--session"),
                QStringLiteral("--address=%1").arg(QString::fromStdString(address)),
                QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                QStringLiteral("--print-address=1") });
        VTestDaemon keyringDaemon;
        if (!busDaemon.waitForStarted() || !busDaemon.waitForReadyRead(30000)) {
            m_daemonState = NoBus;
        } else {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QString::fromStdString(address));
            keyringDaemon.setProcessEnvironment(env);
            keyringDaemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            keyringDaemon.start(QString::fromStdString(keyring),
                { QStringLiteral("--unlock"), QStringLiteral("--components=secrets"),
                    QStringLiteral("--foreground") });
            if (keyringDaemon.waitForStarted()) {
                // The password read from stdin creates and unlocks the login keyring.
                keyringDaemon.write(secret.data(), qint64(secret.size()));
                keyringDaemon.waitForBytesWritten();
                keyringDaemon.closeWriteChannel();
                m_daemonState = Running;
            } else {
                m_daemonState = NoKeyring;
            }
        }
        // The parent-death signal of the daemons follows this thread: it stays until stop().
        while (!m_stopDaemons)
            QThread::msleep(20);
        keyringDaemon.stop();
        busDaemon.stop();
    });
    while (m_daemonState == Starting)
        QThread::msleep(10);
    if (m_daemonState == NoBus) {
        *error = QStringLiteral("Cannot start a private session bus");
        stop();
        return false;
    }
    if (m_daemonState == NoKeyring) {
        *error = QStringLiteral("Cannot start gnome-keyring-daemon");
        stop();
        return false;
    }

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
    if (!m_daemons.joinable())
        return;
    m_stopDaemons = true;
    m_daemons.join();
}

} // namespace vorlyn
