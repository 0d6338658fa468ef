#ifndef VORLYN_VMIMEMAP_H
#define VORLYN_VMIMEMAP_H

#include "gui_export.h"

#include <QMultiMap>
#include <QString>
#include <QStringList>

namespace vorlyn {

/*
 * Which MIME type a file with a given extension has: a value class around one implicitly shared
 * multi-map from an extension key (the dot and the extension, ".zip") to MIME types. Keys compare
 * exactly (case-sensitive, dot included); one key's types come out newest insertion first. The
 * only filled map is the built-in table that knownMimeTypes() returns a copy of; the table is
 * built once per process, under a one-time initialisation, and only read afterwards.
 */
class GUI_EXPORT VMimeMap
{
public:
    // Which of several types of one key getMimeType() gives; any other value acts as PreferLast.
    enum preferMimeType { PreferStandard = 0, PreferFirst = 1, PreferLast = 2 };

    VMimeMap(const VMimeMap &other);
    VMimeMap &operator=(const VMimeMap &other);
    ~VMimeMap();

    // A copy of the built-in table (built on the first call); changing it leaves the table alone.
    static VMimeMap knownMimeTypes();

    // One type of the key, chosen by prefer; a null string when the key is not in the map.
    QString getMimeType(const QString &key, preferMimeType prefer = PreferStandard) const;
    // Every type of the key, newest insertion first; empty when the key is not in the map.
    QStringList getMimeTypes(const QString &key) const;

protected:
    VMimeMap();
    // Adds one more type to the key; never replaces a type already there.
    void insert(const QString &key, const QString &mimeType);

private:
    QMultiMap<QString, QString> m_map;
};

} // namespace vorlyn

#endif
