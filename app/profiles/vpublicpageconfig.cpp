#include "vpublicpageconfig.h"

#include "vdebug.h"
#include "vsettings.h"

namespace vorlyn {

namespace {

const QString PublicPageSettingsFile = QStringLiteral("settings");
const QString PublicPageBaseAddressKey = QStringLiteral("publicPage/baseAddress");
const QString PublicPageShortBaseAddressKey = QStringLiteral("publicPage/shortBaseAddress");
const QString PublicPageBrandKey = QStringLiteral("publicPage/brand");

QString publicPageWithSlash(QString address)
{
    if (!address.endsWith(QLatin1Char('/')))
        address.append(QLatin1Char('/'));
    return address;
}

QString publicPageSetting(const QString &key, const QString &fallback)
{
    const QString value
        = VSettings(PublicPageSettingsFile, ProgramScope).value(key).toString().trimmed();
    return value.isEmpty() ? fallback : value;
}

bool isPublicPageWebScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QUrl publicPageBaseUrl()
{
    return QUrl(VPublicPageConfig::fullBaseAddress(), QUrl::StrictMode);
}

} // namespace

QString VPublicPageConfig::fullBaseAddress()
{
    return publicPageWithSlash(
        publicPageSetting(PublicPageBaseAddressKey, QStringLiteral("https://vorlyn.me/")));
}

QString VPublicPageConfig::shortBaseAddress()
{
    return publicPageWithSlash(
        publicPageSetting(PublicPageShortBaseAddressKey, QStringLiteral("vorlyn.me/")));
}

QString VPublicPageConfig::brand()
{
    return publicPageSetting(PublicPageBrandKey, QStringLiteral("vorlyn.me"));
}

QUrl VPublicPageConfig::pageUrl(const QString &webName)
{
    const QUrl base = publicPageBaseUrl();
    if (webName.isEmpty() || webName == QLatin1String(".") || webName == QLatin1String("..")) {
        VDEBUG("VPublicPageConfig") << "Public page: the web name is no path segment";
        return QUrl();
    }
    if (!base.isValid() || !isPublicPageWebScheme(base) || base.host().isEmpty()) {
        VDEBUG("VPublicPageConfig") << "Public page: the base address is no web address";
        return QUrl();
    }
    const QUrl url
        = QUrl::fromEncoded(base.toEncoded() + QUrl::toPercentEncoding(webName), QUrl::StrictMode);
    return isPageUrl(url) ? url : QUrl();
}

bool VPublicPageConfig::isPageUrl(const QUrl &url)
{
    const QUrl base = publicPageBaseUrl();
    if (!url.isValid() || !base.isValid() || !isPublicPageWebScheme(url)
        || !isPublicPageWebScheme(base))
        return false;
    // QUrl keeps scheme and host in lower case, so the encoded forms compare as they are.
    const QByteArray prefix = base.toEncoded();
    const QByteArray encoded = url.toEncoded();
    return encoded.size() > prefix.size() && encoded.startsWith(prefix);
}

} // namespace vorlyn
