#ifndef VORLYN_VSECRETSTORE_H
#define VORLYN_VSECRETSTORE_H

#include "vcomm_export.h"

#include <QByteArray>
#include <QString>

namespace vorlyn {

/*
 * The user's keyring (the Secret Service through QtKeychain) for the secrets the program
 * remembers, filed under the service name "vorlyn". Calls block until the keyring answers (or a
 * time limit passes) while the caller's thread keeps processing its events. Where no keyring
 * runs, reads find nothing and writes fail: the secret is simply not remembered. There is no
 * fallback to a file. Used from one thread at a time (it runs a local event loop while it waits).
 */
class VCOMM_EXPORT VSecretStore
{
public:
    VSecretStore() = delete;

    // The secret under key, or false (and an empty *secret) when there is none or no keyring.
    static bool read(const QString &key, QByteArray *secret);
    static bool read(const QString &key, QString *secret);
    // Stores the secret under key; false when no keyring took it.
    static bool write(const QString &key, const QByteArray &secret);
    static bool write(const QString &key, const QString &secret);
    // Removes the secret under key; true when it is gone (also when there was none).
    static bool remove(const QString &key);

    // The service name the secrets are filed under.
    static QString serviceName();
};

} // namespace vorlyn

#endif
