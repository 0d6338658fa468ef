#ifndef VORLYN_VXDG_H
#define VORLYN_VXDG_H

#include "vcore_export.h"

#include <QString>

namespace vorlyn {

/*
 * The desktop's own way to open things (xdg-utils): xdg-open started with an argument list,
 * never through a shell, and the application registered as default for a MIME type. Any thread.
 */
class VCORE_EXPORT VXdg
{
public:
    VXdg() = delete;

    // Starts "xdg-open <target>" detached; false when it cannot be started.
    static bool open(const QString &target);
    // The default application for a MIME type ("x-scheme-handler/mailto"): its desktop-file id
    // followed by a blank and the Exec line of that file; empty when none is registered.
    static QString defaultApplication(const QString &mimeType);
};

} // namespace vorlyn

#endif
