#ifndef VORLYN_VTESTKEYRING_H
#define VORLYN_VTESTKEYRING_H

#include "vtestdaemon.h"

#include <QByteArray>
#include <QString>

namespace vorlyn {

/*
 * A private session bus with an unlocked keyring on it, for tests of what the program keeps in
 * the keyring. start() points DBUS_SESSION_BUS_ADDRESS at the bus and returns once the keyring
 * answers with its login collection, made from the password; both daemons end with this object
 * (see VTestDaemon).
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
    VTestDaemon m_bus;
    VTestDaemon m_keyring;
    QByteArray m_address;
};

} // namespace vorlyn

#endif
