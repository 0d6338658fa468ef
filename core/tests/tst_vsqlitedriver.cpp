#include "sql/vsqlitedriver.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace vorlyn;

class tst_VSqliteDriver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bindsByPosition_data();
    void bindsByPosition();
    void likeTreatsStarAsAnyRun_data();
    void likeTreatsStarAsAnyRun();
    void likeOfNullIsNull();
    void reportsFailedPrepareWithDriverText();
    void reportsTooManyValues();
    void keepsValueTypes();
    void movesBackAndToTheLastRow();
    void listsTables();
    void runsTransactions();
    void waitsForABusyDatabase();
    void createsFilesForTheOwnerOnly();
    void writesFilesTheCommandLineReads();
    void closeLeavesLiveQueriesHarmless();
    void refusesAFolderAsDatabase();

private:
    QSqlDatabase openDatabase(const QString &name, const QString &options = QString());

    QTemporaryDir m_dir;
    QString m_file;
};

void tst_VSqliteDriver::initTestCase()
{
    VSqliteDriver::registerDriver();
    VSqliteDriver::registerDriver(); // twice is harmless
    QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("VSQLITE")));
    QVERIFY(m_dir.isValid());
}

void tst_VSqliteDriver::init()
{
    static int counter = 0;
    m_file = m_dir.filePath(QStringLiteral("test%1.db").arg(++counter));
}

void tst_VSqliteDriver::cleanup()
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

QSqlDatabase tst_VSqliteDriver::openDatabase(const QString &name, const QString &options)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("VSQLITE"), name);
    db.setDatabaseName(m_file);
    db.setConnectOptions(options);
    if (!db.open())
        qWarning() << db.lastError();
    return db;
}

void tst_VSqliteDriver::bindsByPosition_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain ?") << "SELECT ? || '-' || ?" << QVariantList { "a", "b" } << "a-b";
    QTest::newRow("repeated ?1") << "SELECT ?1 || ?1 || ?1" << QVariantList { "x" } << "xxx";
    QTest::newRow("reordered ?2 ?1")
        << "SELECT ?2 || '-' || ?1" << QVariantList { "a", "b" } << "b-a";
    QTest::newRow("reordered and repeated")
        << "SELECT ?3 || ?1 || ?3 || ?2" << QVariantList { "a", "b", "c" } << "cacb";
    QTest::newRow("numbers") << "SELECT ?1 + ?2 * ?1" << QVariantList { 2, 5 } << "12";
    QTest::newRow("colon inside literal") << "SELECT 'a:b' || ?" << QVariantList { "z" } << "a:bz";
    QTest::newRow("quote in value stays a value")
        << "SELECT ?" << QVariantList { "O'Brien'); DROP TABLE t; --" }
        << "O'Brien'); DROP TABLE t; --";
    QTest::newRow("unbound stays NULL")
        << "SELECT coalesce(?2, 'null')" << QVariantList { "a" } << "null";
    QTest::newRow("null value") << "SELECT coalesce(?, 'null')" << QVariantList { QVariant() }
                                << "null";
}

void tst_VSqliteDriver::bindsByPosition()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QString, expected);
    QSqlDatabase db = openDatabase(QStringLiteral("bind"));
    QSqlQuery query(db);
    QVERIFY2(query.prepare(sql), qPrintable(query.lastError().text()));
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), expected);
    QVERIFY(!query.next());

    // The same prepared statement runs again with fresh values.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    QVERIFY(query.exec());
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), expected);
}

void tst_VSqliteDriver::likeTreatsStarAsAnyRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("escape");
    QTest::addColumn<bool>("matches");

    QTest::newRow("star around") << "Anna"
                                 << "*nn*"
                                 << "" << true;
    QTest::newRow("star at end") << "Anna"
                                 << "An*"
                                 << "" << true;
    QTest::newRow("ascii case folded") << "ANNA"
                                       << "*nn*"
                                       << "" << true;
    QTest::newRow("star matches empty") << ""
                                        << "*"
                                        << "" << true;
    QTest::newRow("star matches empty run") << "An"
                                            << "An*"
                                            << "" << true;
    QTest::newRow("no match") << "Bob"
                              << "An*"
                              << "" << false;
    QTest::newRow("percent kept") << "abc"
                                  << "a%"
                                  << "" << true;
    QTest::newRow("underscore kept") << "abc"
                                     << "a_c"
                                     << "" << true;
    QTest::newRow("underscore one char") << "abbc"
                                         << "a_c"
                                         << "" << false;
    QTest::newRow("star in text literal") << "a*b"
                                          << "a*b"
                                          << "" << true;
    QTest::newRow("escaped star is plain") << "a*"
                                           << "a\\*"
                                           << "\\" << true;
    QTest::newRow("escaped star no run") << "ab"
                                         << "a\\*"
                                         << "\\" << false;
    QTest::newRow("escaped percent") << "50%"
                                     << "50\\%"
                                     << "\\" << true;
    QTest::newRow("escaped percent no run") << "50x"
                                            << "50\\%"
                                            << "\\" << false;
    QTest::newRow("escaped underscore") << "a_b"
                                        << "*\\_*"
                                        << "\\" << true;
    QTest::newRow("escaped underscore no match") << "axb"
                                                 << "*\\_*"
                                                 << "\\" << false;
    QTest::newRow("escaped escape") << "a\\b"
                                    << "a\\\\b"
                                    << "\\" << true;
    QTest::newRow("umlaut exact") << QString::fromUtf8("Jörg") << "*ö*"
                                  << "" << true;
}

void tst_VSqliteDriver::likeTreatsStarAsAnyRun()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, escape);
    QFETCH(bool, matches);
    QSqlDatabase db = openDatabase(QStringLiteral("like"));
    QSqlQuery query(db);
    QVERIFY(query.prepare(escape.isEmpty() ? QStringLiteral("SELECT ?1 LIKE ?2")
                                           : QStringLiteral("SELECT ?1 LIKE ?2 ESCAPE ?3")));
    query.bindValue(0, text);
    query.bindValue(1, pattern);
    if (!escape.isEmpty())
        query.bindValue(2, escape);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toBool(), matches);

    // The same rule inside a table query.
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (v text)")));
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO t VALUES (?)")));
    query.bindValue(0, text);
    QVERIFY(query.exec());
    QVERIFY(query.prepare(escape.isEmpty()
            ? QStringLiteral("SELECT count(*) FROM t WHERE v LIKE ?")
            : QStringLiteral("SELECT count(*) FROM t WHERE v LIKE ? ESCAPE '\\'")));
    query.bindValue(0, pattern);
    QVERIFY(query.exec());
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), matches ? 1 : 0);
}

void tst_VSqliteDriver::likeOfNullIsNull()
{
    QSqlDatabase db = openDatabase(QStringLiteral("likenull"));
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("SELECT NULL LIKE '*', 'a' LIKE NULL")));
    QVERIFY(query.next());
    QVERIFY(query.isNull(0));
    QVERIFY(query.isNull(1));
    QVERIFY(!query.exec(QStringLiteral("SELECT 'a' LIKE 'a' ESCAPE 'xy'")));
}

void tst_VSqliteDriver::reportsFailedPrepareWithDriverText()
{
    QSqlDatabase db = openDatabase(QStringLiteral("error"));
    QSqlQuery query(db);
    QVERIFY(!query.prepare(QStringLiteral("SELECT * FROM missingTable")));
    QVERIFY(query.lastError().isValid());
    QVERIFY2(query.lastError().databaseText().contains(QLatin1String("no such table")),
        qPrintable(query.lastError().text()));
    QVERIFY(!query.exec(QStringLiteral("INSERT INTO nowhere VALUES (1)")));
    QVERIFY(!query.next());
}

void tst_VSqliteDriver::reportsTooManyValues()
{
    QSqlDatabase db = openDatabase(QStringLiteral("count"));
    QSqlQuery query(db);
    QVERIFY(query.prepare(QStringLiteral("SELECT ?1 || ?1")));
    query.bindValue(0, "a");
    query.bindValue(1, "b");
    QVERIFY(!query.exec());
    QVERIFY(query.lastError().text().contains(QLatin1String("Parameter count mismatch")));
}

void tst_VSqliteDriver::keepsValueTypes()
{
    QSqlDatabase db = openDatabase(QStringLiteral("types"));
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (i, d, s, b, n)")));
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO t VALUES (?, ?, ?, ?, ?)")));
    const QByteArray blob("\x00\x01\xff", 3);
    query.bindValue(0, qint64(1) << 40);
    query.bindValue(1, 2.5);
    query.bindValue(2, QStringLiteral("text ü"));
    query.bindValue(3, blob);
    query.bindValue(4, QVariant());
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QCOMPARE(query.numRowsAffected(), 1);
    QVERIFY(query.exec(QStringLiteral("SELECT i, d, s, b, n FROM t")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0), QVariant(qlonglong(1) << 40));
    QCOMPARE(query.value(1), QVariant(2.5));
    QCOMPARE(query.value(2), QVariant(QStringLiteral("text ü")));
    QCOMPARE(query.value(3).toByteArray(), blob);
    QCOMPARE(query.value(3).metaType(), QMetaType::fromType<QByteArray>());
    QVERIFY(query.isNull(4));
    QCOMPARE(query.value(QStringLiteral("s")).toString(), QStringLiteral("text ü"));
}

void tst_VSqliteDriver::movesBackAndToTheLastRow()
{
    QSqlDatabase db = openDatabase(QStringLiteral("move"));
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (v integer)")));
    QVERIFY(query.exec(QStringLiteral("INSERT INTO t VALUES (1), (2), (3)")));
    QVERIFY(query.exec(QStringLiteral("SELECT v FROM t ORDER BY v")));
    QVERIFY(query.last());
    QCOMPARE(query.value(0).toInt(), 3);
    QVERIFY(query.first());
    QCOMPARE(query.value(0).toInt(), 1);
    QVERIFY(query.next());
    QVERIFY(query.next());
    QVERIFY(!query.next());
    QVERIFY(query.last());
    QCOMPARE(query.value(0).toInt(), 3);

    QVERIFY(query.exec(QStringLiteral("SELECT v FROM t WHERE v > 5")));
    QVERIFY(!query.last());
    QVERIFY(!query.next());
}

void tst_VSqliteDriver::listsTables()
{
    QSqlDatabase db = openDatabase(QStringLiteral("tables"));
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE contactValues (a)")));
    QVERIFY(query.exec(QStringLiteral("CREATE VIEW someView AS SELECT a FROM contactValues")));
    QCOMPARE(db.tables(), QStringList { "contactValues" });
    QCOMPARE(db.tables(QSql::Views), QStringList { "someView" });
    QCOMPARE(db.record(QStringLiteral("contactValues")).count(), 1);
}

void tst_VSqliteDriver::runsTransactions()
{
    QSqlDatabase db = openDatabase(QStringLiteral("tx"));
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (v)")));
    QVERIFY(db.transaction());
    QVERIFY(query.exec(QStringLiteral("INSERT INTO t VALUES (1)")));
    QVERIFY(db.rollback());
    QVERIFY(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(query.exec(QStringLiteral("INSERT INTO t VALUES (2)")));
    QVERIFY(db.commit());
    QVERIFY(query.exec(QStringLiteral("SELECT group_concat(v) FROM t")));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toString(), QStringLiteral("2"));
    QVERIFY(!db.commit()); // nothing open
    QVERIFY(db.lastError().isValid());
}

void tst_VSqliteDriver::waitsForABusyDatabase()
{
    QSqlDatabase db
        = openDatabase(QStringLiteral("busy"), QStringLiteral("VSQLITE_BUSY_TIMEOUT=300"));
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (v)")));

    sqlite3 *other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(m_file).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    QElapsedTimer timer;
    timer.start();
    QVERIFY(!query.exec(QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(timer.elapsed() >= 250); // it waited for the lock before giving up
    QVERIFY2(query.lastError().text().contains(QLatin1String("locked")),
        qPrintable(query.lastError().text()));

    QCOMPARE(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    QVERIFY(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(db.commit());
}

void tst_VSqliteDriver::createsFilesForTheOwnerOnly()
{
    QSqlDatabase db = openDatabase(QStringLiteral("perm"));
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (v)")));
    const QFile::Permissions permissions = QFileInfo(m_file).permissions();
    QCOMPARE(
        permissions & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
        QFile::Permissions());
    QVERIFY(permissions & QFile::ReadOwner);
    QVERIFY(permissions & QFile::WriteOwner);
}

void tst_VSqliteDriver::writesFilesTheCommandLineReads()
{
    QSqlDatabase db = openDatabase(QStringLiteral("cli"));
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (v text)")));
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO t VALUES (?1 || ?1)")));
    query.bindValue(0, QStringLiteral("ab"));
    QVERIFY(query.exec());
    db.close();

    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), { m_file, QStringLiteral("SELECT v FROM t;") });
    QVERIFY(sqlite.waitForFinished());
    QCOMPARE(sqlite.exitCode(), 0);
    QCOMPARE(sqlite.readAllStandardOutput().trimmed(), QByteArray("abab"));
}

void tst_VSqliteDriver::closeLeavesLiveQueriesHarmless()
{
    QSqlDatabase db = openDatabase(QStringLiteral("close"));
    QSqlQuery query(db);
    QVERIFY(query.exec(QStringLiteral("CREATE TABLE t (v)")));
    QVERIFY(query.exec(QStringLiteral("INSERT INTO t VALUES (1), (2)")));
    QSqlQuery reader(db);
    QVERIFY(reader.prepare(QStringLiteral("SELECT v FROM t")));
    QVERIFY(reader.exec());
    QVERIFY(reader.next());
    db.close();
    QVERIFY(!reader.next());
    QVERIFY(!reader.exec());
    QVERIFY(!query.exec(QStringLiteral("SELECT 1")));
}

void tst_VSqliteDriver::refusesAFolderAsDatabase()
{
    QSqlDatabase db
        = QSqlDatabase::addDatabase(QStringLiteral("VSQLITE"), QStringLiteral("folder"));
    db.setDatabaseName(m_dir.path() + QStringLiteral("/missing/folder/x.db"));
    QVERIFY(!db.open());
    QVERIFY(db.lastError().isValid());
    QVERIFY(db.isOpenError());
}

QTEST_GUILESS_MAIN(tst_VSqliteDriver)
#include "tst_vsqlitedriver.moc"
