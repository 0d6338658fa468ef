#include "vwebbrowser.h"

namespace vorlyn {

VWebBrowser::VWebBrowser(QWidget *parent, Qt::WindowFlags flags)
    : QTextBrowser(parent)
{
    if (flags)
        setWindowFlags(flags);
    // A page handed over as text stays where it is: no navigation, no external programs.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
}

VWebBrowser::~VWebBrowser() = default;

void VWebBrowser::setHtml(const QString &html, const QUrl &base)
{
    document()->setBaseUrl(base);
    QTextBrowser::setHtml(html);
}

} // namespace vorlyn
