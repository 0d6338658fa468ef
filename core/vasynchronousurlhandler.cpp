#include "vasynchronousurlhandler.h"

#include "vdebug.h"
#include "vdir.h"
#include "vxdg.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QThread>

namespace vorlyn {

VAsynchronousUrlHandler *VAsynchronousUrlHandler::s_instance = nullptr;

namespace {

const char *const s_vAsynchronousUrlHandlerSchemes[] = { "http", "https", "gopher", "file" };

bool vAsynchronousUrlHandlerInside(const QString &path, const QString &folder)
{
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty())
        return false;
    return path == canonicalFolder || path.startsWith(canonicalFolder + QLatin1Char('/'));
}

} // namespace

// One opening off the calling thread; deleted in the GUI thread once it has finished.
class VAsynchronousUrlRunner : public QThread
{
public:
    VAsynchronousUrlRunner(const QUrl &url, QObject *parent)
        : QThread(parent)
        , m_url(url)
    { }

protected:
    void run() override
    {
        if (m_url.isValid())
            VAsynchronousUrlHandler::openNow(m_url);
    }

private:
    const QUrl m_url;
};

VAsynchronousUrlHandler &VAsynchronousUrlHandler::instance()
{
    if (!s_instance)
        s_instance = new VAsynchronousUrlHandler;
    return *s_instance;
}

void VAsynchronousUrlHandler::activate()
{
    VAsynchronousUrlHandler &handler = instance();
    handler.m_active = true;
    for (const char *scheme : s_vAsynchronousUrlHandlerSchemes)
        QDesktopServices::setUrlHandler(QLatin1String(scheme), &handler, "soonOpenUrlAsync");
    for (const char *scheme : s_vAsynchronousUrlHandlerSchemes)
        QDesktopServices::setUrlHandler(
            QStringLiteral("quill") + QLatin1String(scheme), &handler, "soonOpenUrlSync");
}

void VAsynchronousUrlHandler::deactivate()
{
    VAsynchronousUrlHandler &handler = instance();
    if (!handler.m_active)
        return;
    handler.m_active = false;
    for (const char *scheme : s_vAsynchronousUrlHandlerSchemes)
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    for (const char *scheme : s_vAsynchronousUrlHandlerSchemes)
        QDesktopServices::unsetUrlHandler(QStringLiteral("quill") + QLatin1String(scheme));
}

bool VAsynchronousUrlHandler::mayOpen(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme != QLatin1String("file") || !url.isLocalFile())
        return false;
    // Files only from the program's own folders (received files among them), and never a
    // program or a desktop entry, which the opener would run.
    const QFileInfo info(url.toLocalFile());
    const QString path = info.canonicalFilePath();
    if (path.isEmpty())
        return false;
    if (!vAsynchronousUrlHandlerInside(path, VDir::receivedFilesPath(false))
        && !vAsynchronousUrlHandlerInside(path, VDir::applicationDataPath(false)))
        return false;
    const QFileInfo target(path);
    if (target.isFile()
        && (target.isExecutable()
            || target.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0))
        return false;
    return true;
}

bool VAsynchronousUrlHandler::openNow(const QUrl &url)
{
    // A file goes as its decoded path, so that names outside ASCII arrive as they are; any other
    // link in its percent-encoded form.
    const QString text = url.scheme() == QLatin1String("file")
        ? QFileInfo(url.toLocalFile()).canonicalFilePath()
        : QString::fromLatin1(url.toEncoded());
    return VXdg::open(text);
}

bool VAsynchronousUrlHandler::soonOpenUrlAsync(const QUrl &url)
{
    if (!url.isValid())
        return false;
    if (!mayOpen(url)) {
        VDEBUG("core") << "Refusing to open a link of scheme" << url.scheme();
        return false;
    }
    auto *runner = new VAsynchronousUrlRunner(url, this);
    connect(runner, &QThread::finished, this, &VAsynchronousUrlHandler::soonHelperThreadFinished,
        Qt::QueuedConnection);
    runner->start(QThread::IdlePriority);
    return true;
}

void VAsynchronousUrlHandler::soonHelperThreadFinished()
{
    if (auto *runner = qobject_cast<QThread *>(sender())) {
        runner->wait();
        delete runner;
    }
}

bool VAsynchronousUrlHandler::soonOpenUrlSync(QUrl url)
{
    if (url.scheme().startsWith(QLatin1String("quill")))
        url.setScheme(url.scheme().mid(5));
    if (!url.isValid() || !mayOpen(url)) {
        VDEBUG("core") << "Refusing to open a link of scheme" << url.scheme();
        return false;
    }
    return openNow(url);
}

bool VAsynchronousUrlHandler::openUrlSynchronous(QUrl url)
{
    url.setScheme(QStringLiteral("quill") + url.scheme());
    return QDesktopServices::openUrl(url);
}

} // namespace vorlyn
