#ifndef VORLYN_VSECRETSTORE_H
#define VORLYN_VSECRETSTORE_H

#include "vcomm_export.h"

#include <QString>

namespace vorlyn {

/*
 * The user's secret store (the desktop keyring through QtKeychain on the Secret Service) under
 * the service name "vorlyn". Calls block until the keyring answered. Where no keyring runs,
 * every call fails: the secret is then not remembered; there is no clear-text fallback.
 * Used from one thread at a time (it runs a local event loop while it waits).
 */
class VCOMM_EXPORT VSecretStore
{
public:
    static bool write(const QString &key, const QString &secret);
    // False when the entry is missing or the keyring cannot be reached.
    static bool read(const QString &key, QString *secret);
    static bool remove(const QString &key);
};

} // namespace vorlyn

#endif
