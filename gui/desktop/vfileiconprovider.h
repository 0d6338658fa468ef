#ifndef VORLYN_VFILEICONPROVIDER_H
#define VORLYN_VFILEICONPROVIDER_H

#include "gui_export.h"

#include <QCache>
#include <QIcon>
#include <QString>

class QFileIconProvider;
class QFileInfo;

/*
 * The icon and the type name that the desktop shows for a file, for local files and for names
 * of files that do not exist on this computer (answered from the extension). Answers are kept in
 * class-wide caches keyed by the lower-case extension: 100 icons, type names up to 50000
 * characters, the least recently used going first. Existing executables always get their own
 * icon. Folders and other entries that are not files get the standard provider's answers. The
 * objects hold nothing of their own. GUI thread only; the caches have no lock.
 */
class GUI_EXPORT VFileIconProvider
{
public:
    VFileIconProvider();
    VFileIconProvider(const VFileIconProvider &other);
    VFileIconProvider &operator=(const VFileIconProvider &other);
    virtual ~VFileIconProvider();

    virtual QIcon icon(const QFileInfo &info) const;
    virtual QString type(const QFileInfo &info) const;

private:
    static QFileIconProvider *theRealOne();

    static QCache<QString, QIcon> s_iconCache;
    static QCache<QString, QString> s_typeCache;
    static QFileIconProvider *s_theRealOne;
};

#endif
