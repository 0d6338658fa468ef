#ifndef VORLYN_VFOREIGNDATABASE_H
#define VORLYN_VFOREIGNDATABASE_H

#include "vorlynapp_export.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vorlyn {

/*
 * Reads rows out of another program's SQLite file. The file is opened read-only and never
 * created or changed. While that program holds a lock on it, the file (with its journal or
 * write-ahead log) is copied into a private temporary folder and the copy is read; the copy is
 * removed right after. Any thread.
 */
class VORLYNAPP_EXPORT VForeignDatabase
{
public:
    enum Result {
        Read, // the rows were read (perhaps none)
        Missing, // there is no such file
        Failed, // the file could not be read, not even as a copy
    };

    // Runs one fixed statement and returns its rows, each as the text of its first
    // columnCount columns (NULL as an empty text).
    static Result select(
        const QString &path, const char *sql, int columnCount, QList<QStringList> *rows);
};

} // namespace vorlyn

#endif
