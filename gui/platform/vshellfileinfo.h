#ifndef VORLYN_VSHELLFILEINFO_H
#define VORLYN_VSHELLFILEINFO_H

#include "gui_export.h"

#include <QPixmap>
#include <QString>

namespace vorlyn {

/*
 * What the desktop shows for a file: its icon in the small and the large size and its type
 * name, from the shared MIME database and the freedesktop icon theme. A file that does not
 * exist here (or when asked to) is judged by its name's extension alone, an existing file also
 * by its content. Tests install their own instance to watch or change the answers. GUI thread
 * only.
 */
class GUI_EXPORT VShellFileInfo
{
public:
    enum IconSize { SmallIcon = 16, LargeIcon = 32 };

    VShellFileInfo();
    virtual ~VShellFileInfo();

    // The file's icon in that size; a null pixmap when there is none. byExtension: answer from
    // the extension of the name alone.
    virtual QPixmap fileIcon(const QString &path, bool byExtension, IconSize size) const;
    // The type name of the file ("PDF document"); empty when there is none.
    virtual QString typeName(const QString &path, bool byExtension) const;

    // The instance in use: the one installed, otherwise a default one that lives until the
    // process ends.
    static VShellFileInfo *instance();
    // Installs shell (not taken over; the caller keeps it alive while installed); null goes
    // back to the default.
    static void setInstance(VShellFileInfo *shell);

private:
    Q_DISABLE_COPY(VShellFileInfo)
};

} // namespace vorlyn

#endif
