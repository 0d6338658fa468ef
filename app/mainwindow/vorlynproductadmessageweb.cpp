#include "vorlynproductadmessageweb.h"

#include "vdesktop.h"
#include "vlanguage.h"
#include "vmainconfig.h"
#include "vorlynadinfobrowser.h"

#include <QUrlQuery>

namespace vorlyn {

namespace {

QUrl &s_vorlynInfoPanelEndpoint()
{
    static QUrl endpoint(QStringLiteral("https://infopanel.vorlyn.net"));
    return endpoint;
}

} // namespace

VorlynProductAdMessageWeb::VorlynProductAdMessageWeb(
    int id, const QString &text, const QString &url, const QIcon &icon, QObject *parent)
    : VorlynProductAdMessage(id, text, icon, parent)
    , m_url(url)
{ }

VorlynProductAdMessageWeb::~VorlynProductAdMessageWeb() = default;

QUrl VorlynProductAdMessageWeb::infoPanelEndpoint()
{
    return s_vorlynInfoPanelEndpoint();
}

void VorlynProductAdMessageWeb::setInfoPanelEndpoint(const QUrl &endpoint)
{
    s_vorlynInfoPanelEndpoint() = endpoint;
}

QString VorlynProductAdMessageWeb::infoPanelUrl(const QString &topic)
{
    // Built as a query, not pasted together: a brand or topic with "&", "=" or "#" must stay
    // one value.
    QUrlQuery query;
    const auto item = [&query](const QString &key, QString value) {
        value.replace(QLatin1Char('%'), QLatin1String("%25"));
        value.replace(QLatin1Char('&'), QLatin1String("%26"));
        value.replace(QLatin1Char('='), QLatin1String("%3D"));
        value.replace(QLatin1Char('+'), QLatin1String("%2B"));
        value.replace(QLatin1Char('#'), QLatin1String("%23"));
        query.addQueryItem(key, value);
    };
    item(QStringLiteral("thema"), topic);
    item(QStringLiteral("lang"), VLanguage::current().langIsoCode());
    item(QStringLiteral("mand"), VMainConfig::instance()->mandator());
    QUrl url = infoPanelEndpoint();
    url.setPath(QStringLiteral("/infopanel/"));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

void VorlynProductAdMessageWeb::excute()
{
    VorlynAdInfoBrowser *browser = VorlynAdInfoBrowser::shared();
    if (!browser)
        browser = VorlynAdInfoBrowser::createShared();
    browser->setUrl(m_url);
    VDesktop::setForeground(browser);
}

} // namespace vorlyn
