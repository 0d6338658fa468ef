#include "vsqlitedriver.h"

#include "vdebug.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <limits>

namespace vorlyn {

namespace {

constexpr int VSqliteDriverDefaultBusyTimeout = 5000;

// like(pattern, text[, escape]): SQLite's LIKE in which "*" also matches any run of characters.
// An escaped "*" stays a plain star.
void vsqliteDriverLike(sqlite3_context *context, int argc, sqlite3_value **argv)
{
    const auto *pattern = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
    unsigned int escape = 0;
    if (argc == 3) {
        const auto *esc = reinterpret_cast<const char *>(sqlite3_value_text(argv[2]));
        if (!esc || sqlite3_value_bytes(argv[2]) != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = static_cast<unsigned char>(esc[0]);
    }
    if (!pattern || !text) {
        sqlite3_result_null(context);
        return;
    }
    QByteArray rewritten;
    const int length = sqlite3_value_bytes(argv[0]);
    rewritten.reserve(length);
    for (int i = 0; i < length; ++i) {
        const char c = pattern[i];
        if (escape && static_cast<unsigned char>(c) == escape && i + 1 < length) {
            rewritten.append(c);
            rewritten.append(pattern[++i]);
        } else if (c == '*') {
            rewritten.append('%');
        } else {
            rewritten.append(c);
        }
    }
    sqlite3_result_int(context, sqlite3_strlike(rewritten.constData(), text, escape) == 0);
}

QString vsqliteDriverErrorText(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no connection");
}

} // namespace

class VSqliteDriverPrivate
{
public:
    sqlite3 *db = nullptr;
    // Results with a live statement on this connection; close() finalizes them first.
    QMutex resultsMutex;
    QList<class VSqliteResult *> results;
};

/*
 * One statement of a VSQLITE connection. Rows are read forward; moving back runs the statement
 * again from its start with the same bindings.
 */
class VSqliteResult : public QSqlResult
{
public:
    explicit VSqliteResult(const VSqliteDriver *driver);
    ~VSqliteResult() override;

    void finalize();

protected:
    QVariant data(int field) override;
    bool isNull(int field) override;
    bool reset(const QString &query) override;
    bool prepare(const QString &query) override;
    bool exec() override;
    bool fetch(int index) override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override { return -1; }
    int numRowsAffected() override { return m_rowsAffected; }
    QVariant lastInsertId() const override;
    QSqlRecord record() const override;
    void detachFromResultSet() override;

private:
    VSqliteDriverPrivate *driverData() const;
    bool step();
    bool restart();
    void readRow();
    void setStatementError(const QString &what, QSqlError::ErrorType type);

    sqlite3_stmt *m_statement = nullptr;
    QList<QVariant> m_row;
    bool m_rowPending = false; // exec() stepped onto the first row already
    bool m_done = false;
    int m_rowsAffected = 0;
};

VSqliteResult::VSqliteResult(const VSqliteDriver *driver)
    : QSqlResult(driver)
{
    QMutexLocker locker(&driver->d->resultsMutex);
    driver->d->results.append(this);
}

VSqliteResult::~VSqliteResult()
{
    if (const auto *drv = static_cast<const VSqliteDriver *>(driver())) {
        QMutexLocker locker(&drv->d->resultsMutex);
        drv->d->results.removeOne(this);
    }
    finalize();
}

VSqliteDriverPrivate *VSqliteResult::driverData() const
{
    const auto *drv = static_cast<const VSqliteDriver *>(driver());
    return drv ? drv->d.get() : nullptr;
}

void VSqliteResult::finalize()
{
    if (m_statement) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
    m_row.clear();
    m_rowPending = false;
    m_done = false;
}

void VSqliteResult::setStatementError(const QString &what, QSqlError::ErrorType type)
{
    VSqliteDriverPrivate *dd = driverData();
    sqlite3 *db = dd ? dd->db : nullptr;
    const QString text = vsqliteDriverErrorText(db);
    setLastError(
        QSqlError(what, text, type, db ? QString::number(sqlite3_errcode(db)) : QString()));
}

bool VSqliteResult::reset(const QString &query)
{
    if (!prepare(query))
        return false;
    return exec();
}

bool VSqliteResult::prepare(const QString &query)
{
    finalize();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    VSqliteDriverPrivate *dd = driverData();
    if (!dd || !dd->db) {
        setLastError(QSqlError(QStringLiteral("Unable to prepare statement"),
            QStringLiteral("database not open"), QSqlError::ConnectionError));
        return false;
    }
    const QByteArray sql = query.toUtf8();
    const char *tail = nullptr;
    const int rc
        = sqlite3_prepare_v2(dd->db, sql.constData(), int(sql.size()), &m_statement, &tail);
    if (rc != SQLITE_OK) {
        setStatementError(QStringLiteral("Unable to prepare statement"), QSqlError::StatementError);
        finalize();
        return false;
    }
    if (!m_statement) { // only blanks or comments
        setLastError(QSqlError(QStringLiteral("Unable to prepare statement"),
            QStringLiteral("empty statement"), QSqlError::StatementError));
        return false;
    }
    return true;
}

bool VSqliteResult::exec()
{
    if (!m_statement) {
        setLastError(QSqlError(QStringLiteral("Unable to execute statement"),
            QStringLiteral("no prepared statement"), QSqlError::StatementError));
        return false;
    }
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_row.clear();
    m_rowPending = false;
    m_done = false;
    m_rowsAffected = 0;
    setAt(QSql::BeforeFirstRow);
    setActive(false);

    const QList<QVariant> values = boundValues();
    const int parameterCount = sqlite3_bind_parameter_count(m_statement);
    if (values.size() > parameterCount) {
        setLastError(QSqlError(QStringLiteral("Unable to bind parameters"),
            QStringLiteral("Parameter count mismatch: %1 values for %2 parameters")
                .arg(values.size())
                .arg(parameterCount),
            QSqlError::StatementError));
        return false;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        const int position = i + 1;
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(m_statement, position);
        } else {
            switch (value.metaType().id()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::Short:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::Long:
            case QMetaType::LongLong:
                rc = sqlite3_bind_int64(m_statement, position, value.toLongLong());
                break;
            case QMetaType::UInt:
            case QMetaType::UShort:
            case QMetaType::UChar:
            case QMetaType::ULong:
            case QMetaType::ULongLong: {
                const qulonglong number = value.toULongLong();
                if (number <= qulonglong(std::numeric_limits<qint64>::max())) {
                    rc = sqlite3_bind_int64(m_statement, position, qint64(number));
                } else {
                    const QByteArray text = QByteArray::number(number);
                    rc = sqlite3_bind_text(m_statement, position, text.constData(),
                        int(text.size()), SQLITE_TRANSIENT);
                }
                break;
            }
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(m_statement, position, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob(
                    m_statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDateTime:
                rc = sqlite3_bind_text16(m_statement, position,
                    value.toDateTime().toString(Qt::ISODateWithMs).utf16(), -1, SQLITE_TRANSIENT);
                break;
            default: {
                const QString text = value.toString();
                rc = sqlite3_bind_text16(m_statement, position, text.utf16(),
                    int(text.size() * sizeof(QChar)), SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK) {
            setStatementError(
                QStringLiteral("Unable to bind parameters"), QSqlError::StatementError);
            return false;
        }
    }

    setSelect(sqlite3_column_count(m_statement) > 0);
    if (!step()) {
        if (lastError().isValid())
            return false;
        m_done = true;
    } else {
        m_rowPending = true;
    }
    if (!isSelect()) {
        VSqliteDriverPrivate *dd = driverData();
        m_rowsAffected = dd && dd->db ? sqlite3_changes(dd->db) : 0;
    }
    setActive(true);
    return true;
}

// One sqlite3_step: true on a row (read into m_row), false at the end or on an error (which is
// then set as the last error).
bool VSqliteResult::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW) {
        readRow();
        return true;
    }
    m_row.clear();
    if (rc == SQLITE_DONE)
        return false;
    setStatementError(QStringLiteral("Unable to fetch row"), QSqlError::StatementError);
    sqlite3_reset(m_statement);
    return false;
}

void VSqliteResult::readRow()
{
    const int columns = sqlite3_column_count(m_statement);
    m_row.resize(columns);
    for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(m_statement, i)) {
        case SQLITE_INTEGER:
            m_row[i] = QVariant(qlonglong(sqlite3_column_int64(m_statement, i)));
            break;
        case SQLITE_FLOAT:
            m_row[i] = QVariant(sqlite3_column_double(m_statement, i));
            break;
        case SQLITE_BLOB: {
            const void *blob = sqlite3_column_blob(m_statement, i);
            const int bytes = sqlite3_column_bytes(m_statement, i);
            m_row[i] = QVariant(QByteArray(static_cast<const char *>(blob), bytes));
            break;
        }
        case SQLITE_NULL:
            m_row[i] = QVariant();
            break;
        default: {
            const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(m_statement, i));
            const int bytes = sqlite3_column_bytes16(m_statement, i);
            m_row[i] = QVariant(
                QString(reinterpret_cast<const QChar *>(text), bytes / int(sizeof(QChar))));
            break;
        }
        }
    }
}

bool VSqliteResult::restart()
{
    if (!m_statement)
        return false;
    sqlite3_reset(m_statement); // keeps the bindings
    m_rowPending = false;
    m_done = false;
    setAt(QSql::BeforeFirstRow);
    return true;
}

bool VSqliteResult::fetch(int index)
{
    if (!m_statement || !isActive() || index < 0)
        return false;
    if (index == at())
        return true;
    if (at() == QSql::AfterLastRow || (at() >= 0 && index < at())) {
        if (!restart())
            return false;
    }
    while (at() < index) {
        if (m_rowPending) {
            m_rowPending = false;
        } else if (m_done || !step()) {
            m_done = true;
            return false;
        }
        setAt(at() < 0 ? 0 : at() + 1);
    }
    return true;
}

bool VSqliteResult::fetchFirst()
{
    return fetch(0);
}

bool VSqliteResult::fetchLast()
{
    if (!m_statement || !isActive())
        return false;
    if (m_done || at() == QSql::AfterLastRow)
        restart();
    // Walk to the end, keeping the last row read.
    QList<QVariant> lastRow;
    int lastIndex = at();
    bool any = false;
    if (at() >= 0) {
        lastRow = m_row;
        any = true;
    }
    while (true) {
        if (m_rowPending) {
            m_rowPending = false;
        } else if (!step()) {
            break;
        }
        lastIndex = lastIndex < 0 ? 0 : lastIndex + 1;
        lastRow = m_row;
        any = true;
    }
    m_done = true;
    if (!any)
        return false;
    m_row = lastRow;
    setAt(lastIndex);
    return true;
}

QVariant VSqliteResult::data(int field)
{
    if (field < 0 || field >= m_row.size() || at() < 0)
        return QVariant();
    return m_row.at(field);
}

bool VSqliteResult::isNull(int field)
{
    return data(field).isNull();
}

QVariant VSqliteResult::lastInsertId() const
{
    VSqliteDriverPrivate *dd = driverData();
    if (!dd || !dd->db)
        return QVariant();
    return QVariant(qlonglong(sqlite3_last_insert_rowid(dd->db)));
}

QSqlRecord VSqliteResult::record() const
{
    QSqlRecord result;
    if (!m_statement)
        return result;
    const int columns = sqlite3_column_count(m_statement);
    for (int i = 0; i < columns; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(m_statement, i));
        const QString declared
            = QString::fromUtf8(sqlite3_column_decltype(m_statement, i)).toLower();
        QMetaType type = QMetaType::fromType<QString>();
        if (declared.contains(QLatin1String("int")))
            type = QMetaType::fromType<qlonglong>();
        else if (declared.contains(QLatin1String("real"))
            || declared.contains(QLatin1String("floa")) || declared.contains(QLatin1String("doub")))
            type = QMetaType::fromType<double>();
        else if (declared.contains(QLatin1String("blob")))
            type = QMetaType::fromType<QByteArray>();
        result.append(QSqlField(name, type));
    }
    return result;
}

void VSqliteResult::detachFromResultSet()
{
    if (m_statement)
        sqlite3_reset(m_statement);
    m_row.clear();
    m_rowPending = false;
    m_done = true;
}

VSqliteDriver::VSqliteDriver(QObject *parent)
    : QSqlDriver(parent)
    , d(std::make_unique<VSqliteDriverPrivate>())
{ }

VSqliteDriver::~VSqliteDriver()
{
    close();
}

void VSqliteDriver::registerDriver()
{
    static const bool registered = [] {
        QSqlDatabase::registerSqlDriver(driverName(), new QSqlDriverCreator<VSqliteDriver>);
        return true;
    }();
    Q_UNUSED(registered);
}

QString VSqliteDriver::driverName()
{
    return QStringLiteral("VSQLITE");
}

bool VSqliteDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case PositionalPlaceholders:
    case LastInsertId:
    case SimpleLocking:
    case FinishQuery:
        return true;
    default:
        return false;
    }
}

bool VSqliteDriver::open(const QString &db, const QString &, const QString &, const QString &, int,
    const QString &connectOptions)
{
    if (isOpen())
        close();

    int busyTimeout = VSqliteDriverDefaultBusyTimeout;
    const QStringList options = connectOptions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &option : options) {
        const QString trimmed = option.trimmed();
        if (trimmed.startsWith(QLatin1String("VSQLITE_BUSY_TIMEOUT="))) {
            bool ok = false;
            const int value = trimmed.mid(21).toInt(&ok);
            if (ok && value >= 0)
                busyTimeout = value;
        }
    }

    // A new file is the user's alone; SQLite's journal files take the same permissions.
    const QByteArray path = QFile::encodeName(db);
    if (!db.isEmpty() && db != QLatin1String(":memory:") && !QFile::exists(db)) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }

    sqlite3 *connection = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    const int rc = sqlite3_open_v2(path.constData(), &connection, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = vsqliteDriverErrorText(connection);
        VDEBUG("sql") << "Cannot open database:" << text;
        sqlite3_close(connection);
        setLastError(QSqlError(QStringLiteral("Error opening database"), text,
            QSqlError::ConnectionError, QString::number(rc)));
        setOpenError(true);
        return false;
    }
    sqlite3_busy_timeout(connection, busyTimeout);
    sqlite3_extended_result_codes(connection, 1);
    const int likeFlags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (sqlite3_create_function_v2(
            connection, "like", 2, likeFlags, nullptr, vsqliteDriverLike, nullptr, nullptr, nullptr)
            != SQLITE_OK
        || sqlite3_create_function_v2(connection, "like", 3, likeFlags, nullptr, vsqliteDriverLike,
               nullptr, nullptr, nullptr)
            != SQLITE_OK) {
        const QString text = vsqliteDriverErrorText(connection);
        VDEBUG("sql") << "Cannot install like():" << text;
        sqlite3_close(connection);
        setLastError(
            QSqlError(QStringLiteral("Error opening database"), text, QSqlError::ConnectionError));
        setOpenError(true);
        return false;
    }
    d->db = connection;
    setOpen(true);
    setOpenError(false);
    return true;
}

void VSqliteDriver::close()
{
    if (!d->db)
        return;
    {
        QMutexLocker locker(&d->resultsMutex);
        for (VSqliteResult *result : std::as_const(d->results))
            result->finalize();
    }
    if (sqlite3_close(d->db) != SQLITE_OK) {
        VDEBUG("sql") << "Cannot close database:" << vsqliteDriverErrorText(d->db);
        sqlite3_close_v2(d->db);
    }
    d->db = nullptr;
    setOpen(false);
    setOpenError(false);
}

QSqlResult *VSqliteDriver::createResult() const
{
    return new VSqliteResult(this);
}

bool VSqliteDriver::runSimple(const char *sql, QSqlError::ErrorType errorType, const QString &what)
{
    if (!d->db)
        return false;
    char *message = nullptr;
    if (sqlite3_exec(d->db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : vsqliteDriverErrorText(d->db);
        sqlite3_free(message);
        VDEBUG("sql") << what << text;
        setLastError(QSqlError(what, text, errorType));
        return false;
    }
    return true;
}

bool VSqliteDriver::beginTransaction()
{
    return runSimple(
        "BEGIN", QSqlError::TransactionError, QStringLiteral("Unable to begin transaction"));
}

bool VSqliteDriver::commitTransaction()
{
    return runSimple(
        "COMMIT", QSqlError::TransactionError, QStringLiteral("Unable to commit transaction"));
}

bool VSqliteDriver::rollbackTransaction()
{
    return runSimple(
        "ROLLBACK", QSqlError::TransactionError, QStringLiteral("Unable to roll back transaction"));
}

QStringList VSqliteDriver::tables(QSql::TableType type) const
{
    QStringList result;
    if (!d->db)
        return result;
    QString sql;
    if (type & QSql::Tables)
        sql = QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'");
    if (type & QSql::Views) {
        if (!sql.isEmpty())
            sql += QLatin1String(" UNION ");
        sql += QLatin1String("SELECT name FROM sqlite_master WHERE type = 'view'");
    }
    if (type & QSql::SystemTables) {
        if (!sql.isEmpty())
            sql += QLatin1String(" UNION ");
        sql += QLatin1String("SELECT 'sqlite_master'");
    }
    if (sql.isEmpty())
        return result;
    sqlite3_stmt *statement = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(d->db, utf8.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return result;
    while (sqlite3_step(statement) == SQLITE_ROW)
        result << QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return result;
}

QSqlRecord VSqliteDriver::record(const QString &tableName) const
{
    QSqlRecord result;
    if (!d->db)
        return result;
    sqlite3_stmt *statement = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA table_info(%1)")
                               .arg(escapeIdentifier(tableName, TableName))
                               .toUtf8();
    if (sqlite3_prepare_v2(d->db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return result;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const QString name
            = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 1)));
        result.append(QSqlField(name, QMetaType::fromType<QString>(), tableName));
    }
    sqlite3_finalize(statement);
    return result;
}

QString VSqliteDriver::escapeIdentifier(const QString &identifier, IdentifierType) const
{
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

sqlite3 *VSqliteDriver::connection() const
{
    return d->db;
}

} // namespace vorlyn
