#include "vorlynadinfobrowser.h"

#include "vcomponentlauncher.h"
#include "vdebug.h"
#include "vorlynproductadmessageapp.h"
#include "vorlynproductadmessageweb.h"
#include "vwebbrowser.h"

#include <QDesktopServices>
#include <QPointer>

namespace vorlyn {

namespace {

QPointer<VorlynAdInfoBrowser> s_vorlynAdInfoBrowser;

} // namespace

VorlynAdInfoBrowser::VorlynAdInfoBrowser(QWidget *parent)
    : VBrowser(false, false, parent)
{
    setWindowTitle(tr("Product - Ad"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(550, 380);
    setMaximumSize(550, 380);
    webBrowser()->setBlockNewWindow(true);
    connect(webBrowser(), &VWebBrowser::signalBeforeNavigate, this,
        &VorlynAdInfoBrowser::beforeNavigate, Qt::DirectConnection);
}

VorlynAdInfoBrowser::~VorlynAdInfoBrowser() = default;

VorlynAdInfoBrowser *VorlynAdInfoBrowser::shared()
{
    return s_vorlynAdInfoBrowser;
}

VorlynAdInfoBrowser *VorlynAdInfoBrowser::createShared()
{
    s_vorlynAdInfoBrowser = new VorlynAdInfoBrowser(nullptr);
    return s_vorlynAdInfoBrowser;
}

void VorlynAdInfoBrowser::closeShared()
{
    if (s_vorlynAdInfoBrowser)
        s_vorlynAdInfoBrowser->deleteLater();
    s_vorlynAdInfoBrowser = nullptr;
}

bool VorlynAdInfoBrowser::isInfoPanelAddress(const QUrl &url)
{
    // Scheme, host and port as a whole: an address that only contains the endpoint's name
    // somewhere (another site's path or query, a look-alike host) is not the info panel.
    const QUrl endpoint = VorlynProductAdMessageWeb::infoPanelEndpoint();
    return url.isValid() && url.scheme().compare(endpoint.scheme(), Qt::CaseInsensitive) == 0
        && url.host().compare(endpoint.host(), Qt::CaseInsensitive) == 0
        && url.port(-1) == endpoint.port(-1) && url.userInfo().isEmpty();
}

void VorlynAdInfoBrowser::beforeNavigate(QUrl &url, bool &cancel)
{
    const QString link = url.toString();
    using L = VComponentLauncher;
    if (link == QLatin1String("vorlyn://startadressbook/")) {
        cancel = true;
        L::emitOpenAdressManager(VContact(-1));
    } else if (link == QLatin1String("vorlyn://startsearching/")) {
        cancel = true;
        L::emitOpenTwirlChatSearch();
    } else if (link == QLatin1String("vorlyn://startwidget/")) {
        cancel = true;
        L::emitOpenWebWidget();
    } else if (link == QLatin1String("vorlyn://startdiscussion/")) {
        cancel = true;
        L::emitOpenDiscussion(0);
    } else if (link == QLatin1String("vorlyn://startpayment/tarif/")) {
        cancel = true;
        L::emitOpenPayment(L::Rates);
    } else if (link == QLatin1String("vorlyn://startpayment/flatrate/")) {
        cancel = true;
        L::emitOpenPayment(L::FlatRates);
    } else if (link == QLatin1String("vorlyn://startsettings/voipforwarding/")) {
        cancel = true;
        L::emitOpenSettingsDialog(21);
    } else if (link == QLatin1String("vorlyn://startwebfolder/")) {
        cancel = true;
        L::emitOpenWebfolder(VContact(-1));
    } else if (link == QLatin1String("vorlyn://startmultichat/")) {
        cancel = true;
        VorlynProductAdMessageApp::startMultiChat();
    } else if (!isInfoPanelAddress(url)) {
        cancel = true;
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
            QDesktopServices::openUrl(url);
        else
            VDEBUG("productad") << "not opened, scheme" << scheme;
    }
}

} // namespace vorlyn
