#ifndef VORLYN_VASYNCHRONOUSURLHANDLER_H
#define VORLYN_VASYNCHRONOUSURLHANDLER_H

#include "vcore_export.h"

#include <QObject>
#include <QUrl>

class tst_VAsynchronousUrlHandler;

namespace vorlyn {

/*
 * Takes over the desktop services' opening of "http", "https", "gopher" and "file" links, so
 * that opening one returns at once and the desktop's opener is started from a short-lived thread
 * of its own. The "quill" variants of these schemes open in the calling thread. Links come from
 * peers and servers too, so only web links and files inside the program's own folders are
 * opened; everything else is refused. Lives in the GUI thread.
 */
class VCORE_EXPORT VAsynchronousUrlHandler : public QObject
{
    Q_OBJECT

public:
    static VAsynchronousUrlHandler &instance();
    static void activate();
    static void deactivate();

private Q_SLOTS:
    bool soonOpenUrlAsync(const QUrl &url);
    bool soonOpenUrlSync(QUrl url);
    void soonHelperThreadFinished();

private:
    friend class ::tst_VAsynchronousUrlHandler;
    friend class VAsynchronousUrlRunner;

    VAsynchronousUrlHandler() = default;

    static bool openUrlSynchronous(QUrl url);
    static bool mayOpen(const QUrl &url);
    static bool openNow(const QUrl &url);

    static VAsynchronousUrlHandler *s_instance;
    bool m_active = false;
};

} // namespace vorlyn

#endif
