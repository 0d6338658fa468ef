#ifndef VORLYN_VSYSTEMPROXYSETTINGS_H
#define VORLYN_VSYSTEMPROXYSETTINGS_H

#include "vcomm_export.h"

#include <QString>

namespace vorlyn {

/*
 * The user's system proxy settings on Linux, in the shape of the Windows Internet settings that
 * proxy discovery expects: a manual proxy list ("host:port" entries joined by ";"), the URL of a
 * proxy auto-configuration script, and whether the system asks for automatic detection (WPAD).
 *
 * Sources: the proxy environment variables (http_proxy, HTTP_PROXY) and the GNOME desktop
 * settings (org.gnome.system.proxy, read with the gsettings tool; mode "manual" gives the HTTP
 * proxy, mode "auto" the script URL or, without one, automatic detection). Stateless; read from
 * any thread. Credentials in a proxy URL are dropped.
 */
class VCOMM_EXPORT VSystemProxySettings
{
public:
    bool proxyEnable = false;
    QString proxyServer;
    QString autoConfigUrl;
    bool autoDetect = false;

    static VSystemProxySettings read();
    // "host:port" (or "host") of a proxy URL such as "http://user:pw@host:3128/".
    static QString hostPortOfProxyUrl(const QString &url);
    // The address that automatic detection looks at.
    static QString wpadUrl() { return QStringLiteral("http://wpad/wpad.dat"); }
};

} // namespace vorlyn

#endif
