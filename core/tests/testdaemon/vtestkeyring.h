#ifndef VORLYN_VTESTKEYRING_H
#define VORLYN_VTESTKEYRING_H

#include "vtestdaemon.h"

#include <QByteArray>
#include <QString>

#include <atomic>
#include <string>
#include <thread>

namespace vorlyn {

/*
 * A private session bus with an unlocked keyring on it, for tests of what the program keeps in
 * the keyring. start() points DBUS_SESSION_BUS_ADDRESS at the bus and returns once the keyring
 * answers with its login collection, made from the password; both daemons end with this object
 * (see VTestDaemon).
 *
 * The daemons are started and stopped by a thread of their own that lives until stop(): under
 * ThreadSanitizer (this toolchain's libtsan) a thread that has started a process through
 * QProcess no longer has its locks and atomics seen, so the test's own threads start none. That
 * thread touches nothing but its own objects; it and the caller share only atomics.
 */
class VTestKeyring
{
public:
    VTestKeyring() = default;
    ~VTestKeyring();

    // False, with the reason in *error, when a daemon is missing or does not come up in time.
    bool start(QString *error, const QByteArray &password = QByteArrayLiteral("vorlyn-test"));
    void stop();

    QByteArray busAddress() const { return m_address; }

private:
    enum DaemonState { Starting, Running, NoBus, NoKeyring };

    std::thread m_daemons;
    std::atomic<int> m_daemonState { Starting };
    std::atomic<bool> m_stopDaemons { false };
    QByteArray m_address;
};

} // namespace vorlyn

#endif
