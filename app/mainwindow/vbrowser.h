#ifndef VORLYN_VBROWSER_H
#define VORLYN_VBROWSER_H

#include "vorlynapp_export.h"

#include <QWidget>

namespace vorlyn {
class VStatusBar;
class VToolBar;
class VWebBrowser;
} // namespace vorlyn

/*
 * A window that shows web pages of the service: an optional tool bar with Back, Forward and
 * Refresh over the embedded web browser, and an optional status bar. It deletes itself when
 * closed. GUI thread only.
 */
class VORLYNAPP_EXPORT VBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit VBrowser(QWidget *parent = nullptr);
    VBrowser(bool withToolBar, bool withStatusBar, QWidget *parent = nullptr);
    ~VBrowser() override;

    vorlyn::VWebBrowser *webBrowser() const { return m_webBrowser; }

public Q_SLOTS:
    void setUrl(const QString &url);

protected:
    vorlyn::VWebBrowser *m_webBrowser = nullptr;
    vorlyn::VToolBar *m_toolBar = nullptr;
    vorlyn::VStatusBar *m_statusBar = nullptr;
};

#endif
