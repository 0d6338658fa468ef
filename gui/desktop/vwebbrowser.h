#ifndef VORLYN_VWEBBROWSER_H
#define VORLYN_VWEBBROWSER_H

#include "gui_export.h"

#include <QTextBrowser>
#include <QUrl>

namespace vorlyn {

/*
 * The page view that the widget library's dialogs put their explanations in: it shows a page
 * given as text, with pictures from local files, and follows no links. GUI thread only.
 */
class GUI_EXPORT VWebBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit VWebBrowser(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~VWebBrowser() override;

    void setHtml(const QString &html, const QUrl &base = QUrl());
};

} // namespace vorlyn

#endif
