// Writes the address books that the readers look for into the test's own home and XDG folders:
// the system book's and the mail client's SQLite files with the sqlite3 command, in their own
// programs' table layouts, and vCard files. A SqliteLock holds a database locked from another
// process, as the owning program does while it writes.
#ifndef ADDRESSBOOKTESTSUPPORT_H
#define ADDRESSBOOKTESTSUPPORT_H

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

namespace addressbooktest {

inline QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

inline QString systemBookPath()
{
    return dataHome() + QStringLiteral("/evolution/addressbook/system/contacts.db");
}

inline QString clientFolder()
{
    return QDir::homePath() + QStringLiteral("/.thunderbird");
}

inline QString contactFolder()
{
    return dataHome() + QStringLiteral("/contacts");
}

// A SQL text literal.
inline QString literal(const QString &text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

// Runs SQL through the sqlite3 command (on its standard input); true when it succeeded.
inline bool sqlite(const QString &file, const QString &sql, QString *output = nullptr)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QProcess process;
    process.start(QStringLiteral("sqlite3"), { QStringLiteral("-bail"), file });
    if (!process.waitForStarted(30000))
        return false;
    process.write(sql.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(120000))
        return false;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    const QByteArray errors = process.readAllStandardError();
    if (!errors.isEmpty())
        qWarning("sqlite3: %s", errors.constData());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
        && errors.isEmpty();
}

// The system book's tables as its 3.46 release creates them; one row per vCard, uids in order.
inline QString systemBookSql(
    const QStringList &vcards, const QString &journalMode = QStringLiteral("delete"))
{
    QString sql = QStringLiteral(
        "PRAGMA journal_mode=%1;\n"
        "CREATE TABLE folders (folder_id TEXT PRIMARY KEY, version INTEGER, multivalues TEXT, "
        "lc_collate TEXT, countrycode VARCHAR(2));\n"
        "CREATE TABLE keys (key TEXT PRIMARY KEY, value TEXT, folder_id TEXT REFERENCES folders);\n"
        "CREATE TABLE folder_id (uid TEXT PRIMARY KEY, Rev TEXT, file_as TEXT, "
        "file_as_localized TEXT, nickname TEXT, full_name TEXT, given_name TEXT, "
        "given_name_localized TEXT, family_name TEXT, family_name_localized TEXT, is_list INTEGER, "
        "list_show_addresses INTEGER, wants_html INTEGER, x509Cert INTEGER, pgpCert INTEGER, "
        "vcard TEXT, bdata TEXT);\n"
        "CREATE TABLE folder_id_email_list (uid TEXT NOT NULL REFERENCES folder_id(uid) ON DELETE "
        "CASCADE, value TEXT);\n"
        "CREATE INDEX UID_INDEX_email_folder_id ON folder_id_email_list (uid);\n"
        "INSERT INTO folders VALUES ('folder_id', 12, 'email;tel', 'en_US.UTF-8', 'US');\n"
        "BEGIN;\n")
                      .arg(journalMode);
    for (int i = 0; i < vcards.size(); ++i) {
        // The uids do not sort in insertion order: the book delivers its table order.
        sql += QStringLiteral(
            "INSERT INTO folder_id (uid, Rev, is_list, vcard) VALUES (%1, '1', 0, %2);\n")
                   .arg(literal(QStringLiteral("pas-id-%1").arg(9999 - i)), literal(vcards.at(i)));
    }
    sql += QStringLiteral("COMMIT;\n");
    return sql;
}

inline bool writeSystemBook(
    const QStringList &vcards, const QString &journalMode = QStringLiteral("delete"))
{
    return sqlite(systemBookPath(), systemBookSql(vcards, journalMode));
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// One property row of the mail client's address book.
struct CardRow
{
    QString card;
    QString name;
    QString value;
};

// The mail client's address-book tables, with the rows in the given order.
inline QString clientBookSql(
    const QList<CardRow> &rows, const QString &journalMode = QStringLiteral("delete"))
{
    QString sql = QStringLiteral(
        "PRAGMA journal_mode=%1;\nPRAGMA user_version=1;\n"
        "CREATE TABLE properties (card TEXT, name TEXT, value TEXT);\n"
        "CREATE TABLE lists (uid TEXT PRIMARY KEY, name TEXT, nickName TEXT, description TEXT);\n"
        "CREATE TABLE list_cards (list TEXT, card TEXT, PRIMARY KEY(list, card));\n"
        "CREATE INDEX properties_card ON properties(card);\n"
        "CREATE INDEX properties_name_value ON properties(name, value);\nBEGIN;\n")
                      .arg(journalMode);
    for (const CardRow &row : rows) {
        sql += QStringLiteral("INSERT INTO properties VALUES (%1, %2, %3);\n")
                   .arg(literal(row.card), literal(row.name), literal(row.value));
    }
    sql += QStringLiteral("COMMIT;\n");
    return sql;
}

inline bool writeClientBook(const QString &profileFolder, const QList<CardRow> &rows)
{
    return sqlite(profileFolder + QStringLiteral("/abook.sqlite"), clientBookSql(rows));
}

inline QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Another process (the sqlite3 command) holding an exclusive lock on a database until the object
// goes. isLocked() says whether a third process indeed finds the file locked.
class SqliteLock
{
public:
    explicit SqliteLock(const QString &file)
        : m_file(file)
    {
        m_process.start(QStringLiteral("sqlite3"), { file });
        if (!m_process.waitForStarted(30000))
            return;
        // The busy timeout lets the lock wait for a probe that reads at that moment.
        m_process.write(".timeout 20000\nPRAGMA locking_mode=EXCLUSIVE;\nBEGIN EXCLUSIVE;\n"
                        "CREATE TABLE lock_holder (x);\n");
        m_process.waitForBytesWritten(30000);
        const QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired() && !(m_locked = probe()))
            QThread::msleep(20);
    }

    ~SqliteLock()
    {
        m_process.write("ROLLBACK;\n.quit\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000))
            m_process.kill();
        m_process.waitForFinished(30000);
    }

    SqliteLock(const SqliteLock &) = delete;
    SqliteLock &operator=(const SqliteLock &) = delete;

    bool isLocked() const { return m_locked; }

private:
    bool probe() const
    {
        QProcess reader;
        reader.start(QStringLiteral("sqlite3"),
            { m_file, QStringLiteral("SELECT count(*) FROM sqlite_master;") });
        reader.waitForFinished(30000);
        return reader.exitCode() != 0 && reader.readAllStandardError().contains("locked");
    }

    QString m_file;
    QProcess m_process;
    bool m_locked = false;
};

} // namespace addressbooktest

#endif
