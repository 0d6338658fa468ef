#ifndef VORLYN_VPROXYDISCOVERY_H
#define VORLYN_VPROXYDISCOVERY_H

#include "vcomm_export.h"

#include <QString>
#include <QStringList>

namespace vorlyn {

/*
 * The proxies the user's system would use for a URL, as "a.b.c.d:port" texts in order of
 * preference: the manual setting, then the proxy auto-configuration (PAC) script named in the
 * settings, then the script found by automatic detection (WPAD, only where the settings ask for
 * it). Duplicates are kept; an empty list means direct access or nothing found. The settings
 * come from the registry reader (VRegistryReader, empty on Linux) and VSystemProxySettings.
 *
 * Free functions without state; they block for the downloads, script runs and name lookups and
 * are meant for a worker thread (a PAC download needs a QCoreApplication). Script evaluation is
 * serialised: the script engine is process-wide.
 */
VCOMM_EXPORT QStringList discoverProxies(const QString &url);

namespace proxydiscovery {

VCOMM_EXPORT QStringList registryProxyList();
VCOMM_EXPORT QStringList autoConfigUrlProxyList(const QString &url);
VCOMM_EXPORT QStringList autoDetectProxyList(const QString &url);
// Evaluates the script at pacUrl (a local path, a file:, http: or https: URL) for the URL.
VCOMM_EXPORT QStringList proxiesForUrl(const QString &url, const QString &pacUrl);
// Turns a PAC answer ("PROXY a:1; DIRECT") into a ";"-separated proxy text ("a:1").
VCOMM_EXPORT QString proxyTextOfPacAnswer(const QString &answer);
VCOMM_EXPORT QStringList splitProxyList(const QString &text);
VCOMM_EXPORT QStringList resolveProxyList(const QStringList &raw);
VCOMM_EXPORT void splitHostPort(const QString &entry, QString *host, quint16 *port);
VCOMM_EXPORT bool isNumericIpAddress(const QString &host);
VCOMM_EXPORT bool readRegistryString(const QString &keyPath, const QString &name, QString *value);
VCOMM_EXPORT bool readRegistryDword(const QString &keyPath, const QString &name, quint32 *value);
VCOMM_EXPORT bool readRegistryFlag(const QString &keyPath, const QString &name, bool *value);

// The settings key under the current user.
inline QString internetSettingsKey()
{
    return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
}

} // namespace proxydiscovery

} // namespace vorlyn

#endif
