#include "vproxysettings.h"

#include "vdebug.h"
#include "vsecretstore.h"
#include "vsettings.h"

namespace vorlyn {

namespace {

QString VProxySettings_group()
{
    return QStringLiteral("proxy");
}

} // namespace

QString VProxySettings::passwordKey()
{
    return QStringLiteral("proxy/password");
}

VProxySettings VProxySettings::load()
{
    VSettings settings(QStringLiteral("core"), ProgramScope);
    settings.beginGroup(VProxySettings_group());
    VProxySettings proxy;
    proxy.enableProxy = settings.value(QStringLiteral("enableProxy"), false).toBool();
    proxy.type = settings.value(QStringLiteral("type"), 0).toInt();
    proxy.hostname = settings.value(QStringLiteral("hostname")).toString();
    proxy.port = settings.value(QStringLiteral("port"), defaultPort).toInt();
    proxy.enableAuth = settings.value(QStringLiteral("enableAuth"), false).toBool();
    proxy.username = settings.value(QStringLiteral("username")).toString();
    settings.endGroup();
    return proxy;
}

QString VProxySettings::readPassword()
{
    QString password;
    if (VSecretStore::read(passwordKey(), &password))
        return password;
    VSettings settings(QStringLiteral("core"), ProgramScope);
    settings.beginGroup(VProxySettings_group());
    const QVariant legacy = settings.value(QStringLiteral("password"));
    if (legacy.isValid()) {
        const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
            legacy.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            VDEBUG("VProxySettings") << "The stored proxy password is not Base64";
        } else {
            password = QString::fromLatin1(*decoded);
            if (VSecretStore::write(passwordKey(), password))
                settings.remove(QStringLiteral("password"));
            else
                VDEBUG("VProxySettings") << "No keyring took the stored proxy password";
        }
    }
    settings.endGroup();
    return password;
}

bool VProxySettings::save() const
{
    VSettings settings(QStringLiteral("core"), ProgramScope);
    settings.beginGroup(VProxySettings_group());
    settings.setValue(QStringLiteral("enableProxy"), enableProxy);
    settings.setValue(QStringLiteral("type"), type);
    settings.setValue(QStringLiteral("hostname"), hostname);
    settings.setValue(QStringLiteral("port"), port);
    settings.setValue(QStringLiteral("enableAuth"), enableAuth);
    settings.setValue(QStringLiteral("username"), username);
    const bool stored = password.isEmpty() ? VSecretStore::remove(passwordKey())
                                           : VSecretStore::write(passwordKey(), password);
    if (!stored)
        VDEBUG("VProxySettings") << "The proxy password is not remembered: no keyring took it";
    // The file never holds the password, not even in the older encoded form.
    settings.remove(QStringLiteral("password"));
    settings.endGroup();
    return stored;
}

} // namespace vorlyn
