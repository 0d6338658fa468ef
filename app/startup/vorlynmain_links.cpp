// Links, external login, panels, the lost-password dialog and unloading the plug-ins.
#include "vorlynmain.h"

#include "request.h"
#include "vapplicationpluginloader.h"
#include "vapplicationstarter.h"
#include "vbaseusermodel.h"
#include "vbrowser.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vlanguage.h"
#include "vmainconfig.h"
#include "vorlynlostpassword.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHostAddress>
#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

namespace vorlyn {

// What travels with the external login id request as its user data.
struct ExternLoginRequest
{
    QString url;
    QString title;
    int width = -1;
    int height = -1;
    bool external = false;
};

namespace {

// The program's one browser window for the service's pages; it deletes itself when closed.
QPointer<VBrowser> s_browser;

const QLatin1String VorlynMainLinks_sessionId("%sessionid%");
const QLatin1String VorlynMainLinks_serverId("%serverid%");

// The scheme a URL text starts with, lower-cased, or empty. "host:8080/x" has none: a port
// is no scheme.
QString VorlynMainLinks_scheme(const QString &url)
{
    static const QRegularExpression scheme(
        QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):(?!\\d+(/|$))"));
    const QRegularExpressionMatch match = scheme.match(url);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

// Puts "http://" in front of a URL that names no scheme; one that does keeps it.
QString VorlynMainLinks_withScheme(const QString &url)
{
    return VorlynMainLinks_scheme(url).isEmpty() ? QStringLiteral("http://") + url : url;
}

// A value that goes into a URL: it stays one value however it is written.
QString VorlynMainLinks_encoded(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

void VorlynMain::slotUnloadPlugins()
{
    VApplicationPluginLoader::instance()->unLoadPlugins(false);
    if (VBaseUserModel::currentUser().isValid())
        VBaseUserModel::cleanup();
}

void VorlynMain::slotUnloadPlugin(quint16 id)
{
    VApplicationPluginLoader *loader = VApplicationPluginLoader::instance();
    if (loader->isPluginLoaded(id))
        loader->unLoadPlugin(id, false);
}

void VorlynMain::slotLostPassword(const QNetworkProxy &proxy)
{
    auto *dialog = new VorlynLostpassword(nullptr);
    QNetworkProxy usedProxy = proxy;
    // Refused while a login runs or the user is online; the dialog runs all the same.
    if (!VCommMain::instancePtr()->login(&usedProxy, QHostAddress(m_loginServerAddress)))
        VDEBUG("main") << "No connection to the login server for the lost password";
    dialog->exec();
}

void VorlynMain::slotShowPasswordForgot()
{
    slotLostPassword(VCommMain::instance().usingProxy());
}

void VorlynMain::slotOpenUrl(
    const QString &title, const QString &url, bool external, const QSize &size)
{
    QString target = url;
    target.replace(QLatin1String("%langid%"),
        VorlynMainLinks_encoded(VLanguage::current().langIsoCode()), Qt::CaseInsensitive);
    target.replace(QLatin1String("%nickname%"),
        VorlynMainLinks_encoded(VBaseUserModel::currentUser().nickname()), Qt::CaseInsensitive);
    target.replace(QLatin1String("%vorlynid%"),
        VorlynMainLinks_encoded(VBaseUserModel::currentUserVorlynId()), Qt::CaseInsensitive);

    if (target.contains(VorlynMainLinks_sessionId) || target.contains(VorlynMainLinks_serverId)) {
        requestExternLoginId(target, title, external, size);
        return;
    }
    openUrlWindow(VorlynMainLinks_withScheme(target), title, external, size);
}

void VorlynMain::slotOpenRegistration(
    const QString &title, const QString &url, bool external, const QSize &size)
{
    slotOpenUrl(title, url, external, size);
}

void VorlynMain::slotOpenApplication(const QString &title, const QString &application,
    const QStringList &arguments, const QString &url, bool external, const QSize &size)
{
    if (application.isEmpty()) {
        slotOpenUrl(title, url, external, size);
        return;
    }
    auto *starter = new VApplicationStarter(application, arguments, this);
    starter->start(QThread::InheritPriority);
}

void VorlynMain::requestExternLoginId(
    const QString &url, const QString &title, bool external, const QSize &size)
{
    const QString mandator = VMainConfig::instance()->mandator();
    if (!VCommMain::instance().isOnline() || mandator.isEmpty()) {
        VDEBUG("main") << "No external login id without a connection or a mandator";
        return;
    }
    auto *record = new ExternLoginRequest;
    record->url = url;
    record->title = title;
    record->width = size.width();
    record->height = size.height();
    record->external = external;

    auto *message = new VProtocolMessage(
        VProtocolDef::APPL_CONNECTION, VProtocolDef::CMD_CL_CONN_CREATEEXTERNLOGINID);
    message->addArg(VProtocolDef::DT_ASCII, VProtocolDef::DF_EXTERNPARTNERID, mandator);
    VCommMain::instance().sendMessage(message, record, this,
        SLOT(slotOnGotExternLoginId(vorlyn::Request *)),
        SLOT(slotOnExternLoginIdFailed(vorlyn::Request *)), nullptr, Qt::AutoConnection);
}

void VorlynMain::slotOnGotExternLoginId(vorlyn::Request *request)
{
    auto *record = static_cast<ExternLoginRequest *>(request->userData());
    VProtocolMessage *response = request->responseMessage();
    if (record && response && !response->args().isEmpty()) {
        const QString loginId = response->args().first().variant().toString();
        const QString serverId = QString::number(response->command().applicationServerId());
        QString url = record->url;
        url.replace(VorlynMainLinks_sessionId, VorlynMainLinks_encoded(loginId));
        url.replace(VorlynMainLinks_serverId, serverId);
        url.replace(
            QLatin1String("%langid%"), VorlynMainLinks_encoded(VLanguage::current().langIsoCode()));
        // The one-time login id never travels in clear text.
        const QString scheme = VorlynMainLinks_scheme(url);
        if (scheme.isEmpty())
            url.prepend(QStringLiteral("https://"));
        else if (scheme == QLatin1String("http"))
            url.replace(0, 4, QStringLiteral("https"));
        if (VorlynMainLinks_scheme(url) == QLatin1String("https"))
            openUrlWindow(
                url, record->title, record->external, QSize(record->width, record->height));
        else
            VDEBUG("main") << "A login id goes over https only; the link is not opened";
    } else {
        VDEBUG("main") << "The answer brought no external login id";
    }
    delete record;
    VCommMain::instance().freeRequest(request);
}

void VorlynMain::slotOnExternLoginIdFailed(vorlyn::Request *request)
{
    VDEBUG("main") << "The external login id request failed:" << request->requestFlag();
    delete static_cast<ExternLoginRequest *>(request->userData());
    VCommMain::instance().freeRequest(request);
}

void VorlynMain::openUrlWindow(
    const QString &url, const QString &title, bool external, const QSize &size)
{
    if (external) {
        static const QStringList schemes { QStringLiteral("http"), QStringLiteral("https"),
            QStringLiteral("mailto"), QStringLiteral("vorlyn") };
        if (!schemes.contains(VorlynMainLinks_scheme(url))) {
            VDEBUG("main") << "Links of this kind are not opened:" << VorlynMainLinks_scheme(url);
            return;
        }
        QDesktopServices::openUrl(QUrl(url));
        return;
    }
    if (!s_browser)
        s_browser = new VBrowser(nullptr);
    s_browser->setUrl(url);
    s_browser->setMinimumSize(size.expandedTo(QSize(0, 0)));
    s_browser->setWindowTitle(title.isEmpty() ? url : title);
    s_browser->show();
}

void VorlynMain::slotOpenPanel(
    const vorlyn::VComponentCommunication::VVorlynPanel &panel, bool activate)
{
    Q_UNUSED(panel)
    QPointer<QWidget> focus;
    if (!activate)
        focus = QApplication::focusWidget();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    QApplication::alert(this);
    show();
    if (activate)
        activateWindow();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

} // namespace vorlyn
