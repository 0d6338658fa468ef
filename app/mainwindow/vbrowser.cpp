#include "vbrowser.h"

#include "vstatusbar.h"
#include "vtoolbar.h"
#include "vwebbrowser.h"

#include <QAction>
#include <QVBoxLayout>

using vorlyn::VStatusBar;
using vorlyn::VToolBar;
using vorlyn::VWebBrowser;

VBrowser::VBrowser(QWidget *parent)
    : VBrowser(true, true, parent)
{ }

VBrowser::VBrowser(bool withToolBar, bool withStatusBar, QWidget *parent)
    : QWidget(parent)
{
    if (withToolBar) {
        m_toolBar = new VToolBar(this);
        m_toolBar->setShowBackwardPeanut(true);
        m_toolBar->setShowForwardPeanut(true);
        m_toolBar->setShowRefreshPeanut(true);
    }
    m_webBrowser = new VWebBrowser(this);
    if (m_toolBar) {
        connect(m_toolBar->backwardPeanutAction(), &QAction::triggered, m_webBrowser,
            &VWebBrowser::back);
        connect(m_toolBar->forwardPeanutAction(), &QAction::triggered, m_webBrowser,
            &VWebBrowser::forward);
        connect(m_toolBar->refreshPeanutAction(), &QAction::triggered, m_webBrowser,
            &VWebBrowser::refresh);
        connect(m_webBrowser, &VWebBrowser::signalCanGoBack, m_toolBar->backwardPeanutAction(),
            &QAction::setEnabled);
        connect(m_webBrowser, &VWebBrowser::signalCanGoForward, m_toolBar->forwardPeanutAction(),
            &QAction::setEnabled);
    }
    if (withStatusBar)
        m_statusBar = new VStatusBar(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_toolBar)
        layout->addWidget(m_toolBar);
    layout->addWidget(m_webBrowser);
    if (m_statusBar)
        layout->addWidget(m_statusBar);
    setAttribute(Qt::WA_DeleteOnClose);
}

VBrowser::~VBrowser() = default;

void VBrowser::setUrl(const QString &url)
{
    m_webBrowser->navigate(url);
}
