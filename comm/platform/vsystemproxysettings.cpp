#include "vsystemproxysettings.h"

#include "vdebug.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace vorlyn {

namespace {

// One value of the GNOME proxy schema, without GVariant quoting; empty when unavailable.
QString systemProxyGsetting(const QString &schema, const QString &key)
{
    static const QString tool = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    if (tool.isEmpty())
        return QString();
    QProcess process;
    process.start(tool, { QStringLiteral("get"), schema, key });
    if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        process.kill();
        return QString();
    }
    QString value = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    if (value.startsWith(QLatin1String("uint32 ")))
        value = value.mid(7);
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\''))
        && value.endsWith(QLatin1Char('\'')))
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace

QString VSystemProxySettings::hostPortOfProxyUrl(const QString &url)
{
    const QString text = url.trimmed();
    if (text.isEmpty())
        return QString();
    const QUrl parsed = QUrl::fromUserInput(text);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return QString();
    const int port = parsed.port(-1);
    return port > 0 ? parsed.host() + QLatin1Char(':') + QString::number(port) : parsed.host();
}

VSystemProxySettings VSystemProxySettings::read()
{
    VSystemProxySettings settings;
    QStringList manual;
    for (const char *name : { "http_proxy", "HTTP_PROXY" }) {
        const QString entry = hostPortOfProxyUrl(qEnvironmentVariable(name));
        if (!entry.isEmpty()) {
            manual << entry;
            break;
        }
    }

    const QString schema = QStringLiteral("org.gnome.system.proxy");
    const QString mode = systemProxyGsetting(schema, QStringLiteral("mode"));
    if (mode == QLatin1String("manual")) {
        const QString httpSchema = schema + QStringLiteral(".http");
        const QString host = systemProxyGsetting(httpSchema, QStringLiteral("host"));
        const QString port = systemProxyGsetting(httpSchema, QStringLiteral("port"));
        if (!host.isEmpty())
            manual << host + QLatin1Char(':') + port;
    } else if (mode == QLatin1String("auto")) {
        settings.autoConfigUrl = systemProxyGsetting(schema, QStringLiteral("autoconfig-url"));
        settings.autoDetect = settings.autoConfigUrl.isEmpty();
    }
    settings.proxyEnable = !manual.isEmpty();
    settings.proxyServer = manual.join(QLatin1Char(';'));
    VDEBUG("comm") << "System proxy settings: desktop mode" << mode << "manual entries"
                   << manual.size() << "script" << !settings.autoConfigUrl.isEmpty() << "detection"
                   << settings.autoDetect;
    return settings;
}

} // namespace vorlyn
