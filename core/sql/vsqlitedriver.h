#ifndef VORLYN_VSQLITEDRIVER_H
#define VORLYN_VSQLITEDRIVER_H

#include "vcore_export.h"

#include <QSqlDriver>
#include <QSqlError>

#include <memory>

struct sqlite3;

namespace vorlyn {

class VSqliteDriverPrivate;

/*
 * The Qt SQL driver "VSQLITE" of the per-user stores, over the system's SQLite library.
 *
 * It hands every statement to SQLite unchanged, so numbered placeholders may repeat and come in
 * any order ("?2 ... ?1 ... ?1"): bound value i goes to SQLite parameter i + 1. It reports no
 * named placeholders, so Qt turns ":name" into "?" before the statement reaches SQLite. On open
 * it installs a like() in which "*" matches any run of characters (the stores write their
 * patterns that way; otherwise SQLite's rules hold) and a busy timeout.
 *
 * A new database file is created readable and writable by its owner only: every store of this
 * program holds one user's data.
 *
 * Connect options (semicolon separated): "VSQLITE_BUSY_TIMEOUT=<ms>" (default 5000).
 *
 * Threads: the SQLite connection is opened in serialized mode. Qt lets only the thread that
 * opened a connection look it up by name; other threads must be handed the QSqlDatabase object
 * and use it under their store's lock.
 */
class VCORE_EXPORT VSqliteDriver : public QSqlDriver
{
    Q_OBJECT

public:
    explicit VSqliteDriver(QObject *parent = nullptr);
    ~VSqliteDriver() override;

    // Registers the driver with QtSql under the name "VSQLITE"; safe to call more than once and
    // from any thread.
    static void registerDriver();
    static QString driverName();

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host,
        int port, const QString &connectOptions) override;
    void close() override;
    QSqlResult *createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QSqlRecord record(const QString &tableName) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;

    // The open SQLite connection, or null.
    sqlite3 *connection() const;

private:
    friend class VSqliteResult;
    bool runSimple(const char *sql, QSqlError::ErrorType errorType, const QString &what);

    std::unique_ptr<VSqliteDriverPrivate> d;
};

} // namespace vorlyn

#endif
