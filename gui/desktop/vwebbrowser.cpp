#include "vwebbrowser.h"

#include "vdebug.h"
#include "vharddiskjockeydeletedirectory.h"
#include "vorlynutilities.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <memory>

// Warnings go to the warning stream, in the form of the debug lines.
#define VWEBBROWSER_WARNING                                                                        \
    qWarning() << "VDEBUG"                                                                         \
               << "gui" << ::vorlyn::vdebug::baseName(__FILE__)                                    \
               << ::vorlyn::vdebug::functionName(Q_FUNC_INFO).constData() << __LINE__

namespace vorlyn {

namespace {

const char s_programScheme[] = "vorlyn";
// How long html() waits for the engine's answer.
constexpr int s_htmlTimeout = 5000;
// The commands of slotCommandStateChange.
constexpr int s_commandForward = 1;
constexpr int s_commandBack = 2;

// Nothing is served under the program's own scheme: its links are requests to the program,
// which the receivers of signalBeforeNavigate act on. Without a handler the engine would not
// even announce such a navigation.
class VWebBrowserSchemeRefuser : public QWebEngineUrlSchemeHandler
{
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

QWebEngineProfile *webBrowserProfile()
{
    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    if (!profile->urlSchemeHandler(s_programScheme))
        profile->installUrlSchemeHandler(s_programScheme, new VWebBrowserSchemeRefuser(profile));
    return profile;
}

// The pages that a new window of a page may open on the desktop.
bool isDesktopUrl(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto");
}

} // namespace

// The engine's page: hands the navigations of the main frame to the browser and keeps every
// dialog of the page's scripts away from the user.
class VWebBrowser::Page : public QWebEnginePage
{
public:
    Page(VWebBrowser *browser, QWebEngineProfile *profile, QObject *parent)
        : QWebEnginePage(profile, parent)
        , m_browser(browser)
    { }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        if (!isMainFrame)
            return true;
        return m_browser ? m_browser->beforeNavigate(url, isMainFrame) : false;
    }

    void javaScriptAlert(const QUrl &, const QString &) override { }
    bool javaScriptConfirm(const QUrl &, const QString &) override { return false; }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override
    {
        return false;
    }
    void javaScriptConsoleMessage(
        JavaScriptConsoleMessageLevel, const QString &message, int line, const QString &) override
    {
        VDEBUG("gui") << "Page script says" << message << "at line" << line;
    }

private:
    QPointer<VWebBrowser> m_browser;
};

VWebBrowser::VWebBrowser(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
    connect(this, &VWebBrowser::signalDoNavigate, this,
        qOverload<const QString &>(&VWebBrowser::navigate), Qt::QueuedConnection);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
}

VWebBrowser::~VWebBrowser()
{
    // The page goes first, while the browser can still be told apart from a dead one.
    delete m_view.data();
    if (m_folder) {
        auto *job = new VHardDiskJockeyDeleteDirectory(m_folder->path(), QVariant(), 0);
        job->setUrgency(-200);
        job->start();
    }
}

void VWebBrowser::prepareApplication()
{
    if (QCoreApplication::instance()) {
        VWEBBROWSER_WARNING << "Too late: the application object exists already";
        return;
    }
    if (!QWebEngineUrlScheme::schemeByName(s_programScheme).name().isEmpty())
        return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Path syntax: the engine hands the link over as written, without adding a slash.
    QWebEngineUrlScheme scheme(s_programScheme);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QWebEngineView *VWebBrowser::view()
{
    if (m_view)
        return m_view;
    m_view = new QWebEngineView(this);
    auto *page = new Page(this, webBrowserProfile(), m_view);
    m_view->setPage(page);
    m_view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The pages come from servers and from text given to setHtml: none of them reads local files.
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    connect(page, &QWebEnginePage::loadingChanged, this, &VWebBrowser::slotLoadingChanged);
    connect(page, &QWebEnginePage::urlChanged, this, [this](const QUrl &url) {
        Q_EMIT signalNavigateComplete(url.toString());
        checkHistory();
    });
    connect(page, &QWebEnginePage::newWindowRequested, this, &VWebBrowser::slotNewWindowRequested);
    // Going back and forward is possible exactly when the page's own actions for it are enabled.
    connect(page->action(QWebEnginePage::Back), &QAction::enabledChanged, this,
        &VWebBrowser::checkHistory);
    connect(page->action(QWebEnginePage::Forward), &QAction::enabledChanged, this,
        &VWebBrowser::checkHistory);
    m_layout->addWidget(m_view);
    return m_view;
}

QUrl VWebBrowser::location() const
{
    return m_view ? m_view->url() : QUrl();
}

void VWebBrowser::setLocation(const QUrl &url)
{
    navigate(url);
}

void VWebBrowser::setLocation(const QString &url)
{
    navigate(url);
}

void VWebBrowser::navigate(const QString &url)
{
    navigate(QUrl(url));
}

void VWebBrowser::navigate(const QUrl &url)
{
    startNavigation();
    view()->load(url);
}

void VWebBrowser::back()
{
    startNavigation();
    if (m_view)
        m_view->back();
}

void VWebBrowser::forward()
{
    startNavigation();
    if (m_view)
        m_view->forward();
}

void VWebBrowser::refresh()
{
    startNavigation();
    if (m_view)
        m_view->reload();
}

void VWebBrowser::stop()
{
    if (m_view)
        m_view->stop();
}

void VWebBrowser::startNavigation()
{
    m_loadFinishedReported = false;
}

QString VWebBrowser::html() const
{
    if (!m_view)
        return QString();
    // The engine answers later; the answer may even come after we gave up waiting.
    struct Answer
    {
        QString html;
        QEventLoop *loop = nullptr;
        bool done = false;
    };
    auto answer = std::make_shared<Answer>();
    QEventLoop loop;
    answer->loop = &loop;
    m_view->page()->toHtml([answer](const QString &html) {
        answer->html = html;
        answer->done = true;
        if (answer->loop)
            answer->loop->quit();
    });
    if (!answer->done) {
        QTimer::singleShot(s_htmlTimeout, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    answer->loop = nullptr;
    if (!answer->done)
        VDEBUG("gui") << "The page did not hand over its HTML in time";
    return answer->html;
}

void VWebBrowser::setHtml(const QString &html, const QUrl &baseUrl)
{
    Q_UNUSED(baseUrl)
    if (m_temporaryFile.isEmpty()) {
        // A folder of our own, so that no other user can read or replace the page.
        auto folder = std::make_unique<QTemporaryDir>(
            QDir::tempPath() + QStringLiteral("/vorlynwb-XXXXXX"));
        folder->setAutoRemove(false);
        if (folder->isValid()) {
            QString uuid = QUuid::createUuid().toString();
            uuid.remove(QLatin1Char('{')).remove(QLatin1Char('-')).remove(QLatin1Char('}'));
            m_temporaryFile = folder->filePath(QStringLiteral("vorlynwb%1.html").arg(uuid));
            m_folder = std::move(folder);
            // Only the user reads the page, whatever the umask says.
            QFile file(m_temporaryFile);
            if (!file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                VDEBUG("gui") << "Cannot create the page's file:" << file.errorString();
        } else {
            VDEBUG("gui") << "No private folder for the page:" << folder->errorString();
        }
    }
    if (!m_temporaryFile.isEmpty() && VorlynUtilities::writeFile(m_temporaryFile, html.toUtf8())) {
        const QUrl file = QUrl::fromLocalFile(m_temporaryFile);
        if (location() == file)
            refresh();
        else
            navigate(file);
        return;
    }
    // An empty text or a failed write: the text goes straight into the page.
    startNavigation();
    view()->setHtml(html);
}

void VWebBrowser::setNavigation(
    const QString &url, const QByteArray &postData, const QVariant &contentType)
{
    QWebEngineHttpRequest request(QUrl(url), QWebEngineHttpRequest::Post);
    request.setPostData(postData);
    request.setHeader(QByteArrayLiteral("Content-Type"), contentType.toString().toUtf8());
    startNavigation();
    view()->load(request);
}

bool VWebBrowser::pluginsEnabled() const
{
    return true;
}

void VWebBrowser::setPluginsEnabled(bool enabled)
{
    Q_UNUSED(enabled)
}

bool VWebBrowser::blockNewWindow() const
{
    return m_blockNewWindow;
}

void VWebBrowser::setBlockNewWindow(bool block)
{
    m_blockNewWindow = block;
}

bool VWebBrowser::beforeNavigate(const QUrl &url, bool mainFrame)
{
    Q_UNUSED(mainFrame)
    m_cancel = false;
    m_navigationUrl = url;
    Q_EMIT signalBeforeNavigate(m_navigationUrl, m_cancel);
    if (m_navigationUrl != url)
        VWEBBROWSER_WARNING << "BeforeNavigate2 not implemented";
    if (!m_cancel && url.scheme() == QLatin1String(s_programScheme)) {
        // No one took the program's link: there is no page behind it.
        VDEBUG("gui") << "A program link that nobody handles:" << url.toString();
        m_cancel = true;
    }
    if (m_cancel) {
        m_refusedUrl = url;
        return false;
    }
    m_refusedUrl.clear();
    startNavigation();
    return true;
}

void VWebBrowser::slotLoadingChanged(const QWebEngineLoadingInfo &info)
{
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
        return;
    if (!m_refusedUrl.isEmpty() && info.url() == m_refusedUrl) {
        m_refusedUrl.clear();
        return;
    }
    m_lastLoadOk = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus;
    if (!m_lastLoadOk)
        VDEBUG("gui") << "Loading failed:" << info.errorString() << info.errorCode();
    soonWebBrowserDownloadComplete();
}

void VWebBrowser::soonWebBrowserDownloadComplete()
{
    checkHistory();
    if (m_loadFinishedReported)
        return;
    m_loadFinishedReported = true;
    Q_EMIT soonLoadFinished(m_lastLoadOk);
}

void VWebBrowser::checkHistory()
{
    if (!m_view)
        return;
    QWebEnginePage *page = m_view->page();
    const int back = page->action(QWebEnginePage::Back)->isEnabled() ? 1 : 0;
    const int forward = page->action(QWebEnginePage::Forward)->isEnabled() ? 1 : 0;
    if (back != m_canGoBack) {
        m_canGoBack = back;
        slotCommandStateChange(s_commandBack, back);
    }
    if (forward != m_canGoForward) {
        m_canGoForward = forward;
        slotCommandStateChange(s_commandForward, forward);
    }
}

void VWebBrowser::slotCommandStateChange(int command, bool enable)
{
    if (command == s_commandForward)
        Q_EMIT signalCanGoForward(enable);
    else if (command == s_commandBack)
        Q_EMIT signalCanGoBack(enable);
}

void VWebBrowser::slotNewWindowRequested(QWebEngineNewWindowRequest &request)
{
    // The request is never opened, so no window of the engine appears.
    const QUrl url = request.requestedUrl();
    if (m_blockNewWindow) {
        VDEBUG("gui") << "NewWindow";
        if (!url.isEmpty())
            Q_EMIT signalDoNavigate(url.toString(QUrl::FullyEncoded));
        return;
    }
    if (!isDesktopUrl(url)) {
        VDEBUG("gui") << "A new window for a page that is not on the web is refused:"
                      << url.scheme();
        return;
    }
    QDesktopServices::openUrl(url);
}

} // namespace vorlyn
