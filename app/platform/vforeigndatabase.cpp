#include "vforeigndatabase.h"

#include "vdebug.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace vorlyn {

namespace {

enum class Attempt { Read, Locked, Failed };

bool isLockError(int code)
{
    // CANTOPEN and READONLY: a database in write-ahead-log mode whose shared-memory file a
    // read-only connection cannot make; a private copy reads it.
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_CANTOPEN
        || primary == SQLITE_READONLY;
}

Attempt selectFrom(
    const QString &path, int flags, const char *sql, int columnCount, QList<QStringList> *rows)
{
    rows->clear();
    sqlite3 *db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    Attempt result = Attempt::Read;
    sqlite3_stmt *statement = nullptr;
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
        if (rc != SQLITE_ROW)
            break;
        QStringList row;
        row.reserve(columnCount);
        for (int column = 0; column < columnCount; ++column) {
            const auto *text
                = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
            const int size = sqlite3_column_bytes(statement, column);
            row.append(text ? QString::fromUtf8(text, size) : QString());
        }
        rows->append(row);
    }
    if (rc != SQLITE_DONE) {
        const int code = db ? sqlite3_extended_errcode(db) : rc;
        VDEBUG("InviteFriends") << "Reading an address book failed:" << code
                                << (db ? sqlite3_errmsg(db) : "");
        result = isLockError(code) ? Attempt::Locked : Attempt::Failed;
        rows->clear();
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

} // namespace

VForeignDatabase::Result VForeignDatabase::select(
    const QString &path, const char *sql, int columnCount, QList<QStringList> *rows)
{
    rows->clear();
    if (!QFileInfo(path).isFile())
        return Missing;
    const Attempt first = selectFrom(path, SQLITE_OPEN_READONLY, sql, columnCount, rows);
    if (first == Attempt::Read)
        return Read;
    if (first == Attempt::Failed)
        return Failed;

    QTemporaryDir copyDir;
    if (!copyDir.isValid())
        return Failed;
    const QString copy = copyDir.filePath(QStringLiteral("copy.db"));
    if (!QFile::copy(path, copy)) {
        VDEBUG("InviteFriends") << "Could not copy a locked address book";
        return Failed;
    }
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The journal rolls an unfinished write back and the log brings committed ones in.
    for (const char *suffix : { "-journal", "-wal" }) {
        const QString companion = path + QLatin1String(suffix);
        if (QFileInfo(companion).isFile()) {
            QFile::copy(companion, copy + QLatin1String(suffix));
            QFile::setPermissions(
                copy + QLatin1String(suffix), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
    }
    VDEBUG("InviteFriends") << "Reading a private copy of a locked address book";
    return selectFrom(copy, SQLITE_OPEN_READWRITE, sql, columnCount, rows) == Attempt::Read
        ? Read
        : Failed;
}

} // namespace vorlyn
