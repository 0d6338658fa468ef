#ifndef VORLYN_VWEBBROWSER_H
#define VORLYN_VWEBBROWSER_H

#include "gui_export.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class QTemporaryDir;
class QWebEngineLoadingInfo;
class QWebEngineNewWindowRequest;
class QWebEngineView;

namespace vorlyn {

/*
 * Shows web pages and HTML text inside the program's windows, on the web engine. The engine's
 * view is made only when the first page is to be shown, so a browser that never shows anything
 * costs no engine. Navigations are announced with signalBeforeNavigate, where a receiver
 * connected directly can refuse them; pages that ask for a new window either open in this
 * browser (blockNewWindow) or, for http, https and mailto, on the desktop. Going back and forward
 * follows the page's own Back and Forward actions. HTML handed to setHtml is written to a file
 * that only the user can read, in a private folder, and shown from there without access to other
 * local files. GUI thread only.
 *
 * The engine needs two things before the QApplication exists: call prepareApplication() first
 * in main() and in every test that shows a page.
 */
class GUI_EXPORT VWebBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit VWebBrowser(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~VWebBrowser() override;

    // Registers the "vorlyn" URL scheme with the engine and shares the OpenGL contexts; both
    // must happen before the QApplication is made. Safe to call more than once.
    static void prepareApplication();

    QUrl location() const;
    void setLocation(const QUrl &url);
    void setLocation(const QString &url);

    // The current document as HTML; waits for the engine's answer (at most a few seconds).
    // Empty when nothing was loaded.
    QString html() const;
    // Shows the text; the base URL is accepted and not used.
    void setHtml(const QString &html, const QUrl &baseUrl = QUrl());
    // Navigates with a POST body sent as the given content type.
    void setNavigation(const QString &url, const QByteArray &postData, const QVariant &contentType);

    bool pluginsEnabled() const;
    void setPluginsEnabled(bool enabled);

    bool blockNewWindow() const;
    void setBlockNewWindow(bool block);

public Q_SLOTS:
    void back();
    void forward();
    void refresh();
    void stop();
    void navigate(const QString &url);
    void navigate(const QUrl &url);

Q_SIGNALS:
    // A navigation of the main frame is about to start; a receiver connected directly may set
    // the bool to refuse it. A changed URL is not followed.
    void signalBeforeNavigate(QUrl &url, bool &cancel);
    void signalNavigateComplete(const QString &url);
    // The last navigation's page finished loading (true) or failed (false); once a navigation.
    void soonLoadFinished(bool ok);
    void signalCanGoBack(bool enable);
    void signalCanGoForward(bool enable);
    // Internal: connected queued to navigate(QString).
    void signalDoNavigate(const QString &url);

private Q_SLOTS:
    void slotCommandStateChange(int command, bool enable);
    void soonWebBrowserDownloadComplete();

private:
    class Page;
    friend class Page;

    QWebEngineView *view();
    bool beforeNavigate(const QUrl &url, bool mainFrame);
    void slotLoadingChanged(const QWebEngineLoadingInfo &info);
    void slotNewWindowRequested(QWebEngineNewWindowRequest &request);
    void checkHistory();
    void startNavigation();

    bool m_blockNewWindow = false;
    QHBoxLayout *m_layout = nullptr;
    QPointer<QWebEngineView> m_view;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_temporaryFile;
    bool m_cancel = false;
    QUrl m_navigationUrl;
    bool m_loadFinishedReported = false;
    // The result of the load that just ended, for soonWebBrowserDownloadComplete.
    bool m_lastLoadOk = false;
    // A refused navigation still ends in a failed load of its URL: that one is not reported.
    QUrl m_refusedUrl;
    int m_canGoBack = -1;
    int m_canGoForward = -1;
};

} // namespace vorlyn

#endif
