#ifndef VORLYN_VORLYNADINFOBROWSER_H
#define VORLYN_VORLYNADINFOBROWSER_H

#include "vbrowser.h"
#include "vorlynapp_export.h"

#include <QUrl>

namespace vorlyn {

/*
 * The small window in which the product advertisements show the service's info panel pages.
 * Pages of the info panel stay in the window; the panel's "vorlyn://" links open features of
 * the program; every other address goes to the desktop's browser. There is at most one such
 * window in the process: shared() refers to it and turns null when it is deleted. GUI thread
 * only.
 */
class VORLYNAPP_EXPORT VorlynAdInfoBrowser : public VBrowser
{
    Q_OBJECT

public:
    explicit VorlynAdInfoBrowser(QWidget *parent = nullptr);
    ~VorlynAdInfoBrowser() override;

    // The shared window, or null.
    static VorlynAdInfoBrowser *shared();
    // Makes a window without parent and makes it the shared one.
    static VorlynAdInfoBrowser *createShared();
    // Schedules the shared window's deletion and forgets it.
    static void closeShared();

    // Whether an address belongs to the info panel (same scheme and host as its endpoint).
    static bool isInfoPanelAddress(const QUrl &url);

protected Q_SLOTS:
    void beforeNavigate(QUrl &url, bool &cancel);
};

} // namespace vorlyn

#endif
