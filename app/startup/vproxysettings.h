#ifndef VORLYN_VPROXYSETTINGS_H
#define VORLYN_VPROXYSETTINGS_H

#include "vorlynapp_export.h"

#include <QString>

namespace vorlyn {

/*
 * The program-wide proxy record, which the connection settings page and the login view's proxy
 * panel both edit: six values in "core", group "proxy", and the password, which lives only in
 * the keyring under passwordKey(). Without a keyring the password is not remembered; the file
 * never holds it. GUI thread only (the keyring runs a local event loop while it waits).
 */
class VORLYNAPP_EXPORT VProxySettings
{
public:
    static constexpr int defaultPort = 3128;

    bool enableProxy = false;
    // The index in the proxy kind list (0: HTTP, 1: SOCKS 5), as it stands in the file; a
    // number outside the list is kept as it is, for the caller to judge.
    int type = 0;
    QString hostname;
    int port = defaultPort;
    bool enableAuth = false;
    QString username;
    // Not filled by load(): the keyring is asked only on first use, through readPassword().
    QString password;

    // The six file values; the password stays empty.
    static VProxySettings load();
    // The password from the keyring. A password that earlier versions kept in the file (Base64
    // of its Latin-1 bytes) moves to the keyring here; without a keyring it stays in the file
    // until the next save, so nothing is lost by merely looking.
    static QString readPassword();
    // Writes all seven values; an empty password leaves the keyring. Any older copy of the
    // password leaves the file. False when no keyring took the password.
    bool save() const;

    // The keyring entry of the proxy password.
    static QString passwordKey();
};

} // namespace vorlyn

#endif
