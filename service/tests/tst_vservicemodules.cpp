#include "servicefixture.h"
#include "sql/vsqlitedriver.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <sys/syscall.h>

/*
 * The work of each maintenance step on real contact stores and a real "core.ini", each start in
 * a process of its own. The steps not under test are recorded as done.
 */
class tst_VServiceModules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void repairsChannelsAndRevisionsInEveryStore();
    void failingStoreIsLeftWholeAndStepIsNotRetried();
    void removesZeroValuesInGlobalScope_data();
    void removesZeroValuesInGlobalScope();
    void waitsForStoreHeldByRunningInstance();
    void storeThatIsNoDatabaseStaysAsItWas_data();
    void storeThatIsNoDatabaseStaysAsItWas();
    void savedLoginGoesOnlineInsteadOfAway_data();
    void savedLoginGoesOnlineInsteadOfAway();
    void unreadableLoginSettingsStayAsTheyWere();
    void setsStoresAside();
};

namespace {

const QString ChannelsAndRevisions = QStringLiteral(
    "SELECT localId, type, id, quote(account) FROM communicationChannels ORDER BY localId, type;"
    "SELECT localId, valueName, scope, value, typeof(value) FROM contactValues "
    "ORDER BY localId, valueName, scope;");

// What one store of an earlier release may hold: channels of no account (NULL or empty), channels
// of an account on another network, profile revisions stored as text.
QString earlierStoreRows(int localId)
{
    return QStringLiteral(
        "INSERT INTO communicationChannels (localId, status, type, id, account) VALUES "
        "(%1, 1, 10, 'own', 'main'), (%1, 1, 30, 'icq-null', NULL), (%1, 1, 40, 'msn-empty', ''),"
        "(%1, 1, 50, 'yahoo', 'someone@yahoo');"
        "INSERT INTO contactValues VALUES (%1, 933, 1, '42'), (%1, 933, 2, '7'),"
        "(%1, 935, 1, '42'), (%1, 34, 1, 'Anna');")
        .arg(localId);
}

// The same store after the first repair.
QString repairedStore(int localId)
{
    return QStringLiteral("%1|10|own|'main'\n"
                          "%1|50|yahoo|'someone@yahoo'\n"
                          "%1|34|1|Anna|text\n"
                          "%1|933|1|41|text\n"
                          "%1|933|2|6|text\n"
                          "%1|935|1|42|text")
        .arg(localId);
}

QString untouchedStore(int localId)
{
    return QStringLiteral("%1|10|own|'main'\n"
                          "%1|30|icq-null|NULL\n"
                          "%1|40|msn-empty|''\n"
                          "%1|50|yahoo|'someone@yahoo'\n"
                          "%1|34|1|Anna|text\n"
                          "%1|933|1|42|text\n"
                          "%1|933|2|7|text\n"
                          "%1|935|1|42|text")
        .arg(localId);
}

QByteArray fileContent(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

// Whether the process has the file open and sleeps: SQLite's busy handler waits that way for a
// lock that another connection holds.
bool waitsWithFileOpen(qint64 pid, const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    bool open = false;
    const QStringList entries
        = QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &fd : entries)
        open = open || QFileInfo(fds + QLatin1Char('/') + fd).symLinkTarget() == canonical;
    if (!open)
        return false;
    QFile syscall(QStringLiteral("/proc/%1/syscall").arg(pid));
    if (!syscall.open(QIODevice::ReadOnly))
        return false;
    const long number = syscall.readAll().split(' ').value(0).toLong();
    return number == SYS_nanosleep || number == SYS_clock_nanosleep;
}

} // namespace

void tst_VServiceModules::repairsChannelsAndRevisionsInEveryStore()
{
    ServiceFixture fixture;
    fixture.makeInstallation();
    fixture.setServiceSettings(serviceStepsDoneBut(QStringLiteral("ServiceModule4")));
    // A store named by its user's number, and an older one named by its user's e-mail address.
    fixture.makeStore(QStringLiteral("4711.userdb"), earlierStoreRows(1));
    fixture.makeStore(QStringLiteral("anna@example.com.userdb"), earlierStoreRows(2));
    // A store whose account column is already what the current release writes.
    fixture.makeStore(QStringLiteral("4712.userdb"),
        QStringLiteral("INSERT INTO contactValues VALUES (3, 933, 1, 5);"));

    fixture.runService();

    QCOMPARE(fixture.serviceSettings().value("ServiceModule4"), QStringLiteral("2"));
    QCOMPARE(fixture.query(QStringLiteral("4711.userdb"), ChannelsAndRevisions), repairedStore(1));
    QCOMPARE(fixture.query(QStringLiteral("anna@example.com.userdb"), ChannelsAndRevisions),
        repairedStore(2));
    QCOMPARE(fixture.query(QStringLiteral("4712.userdb"), ChannelsAndRevisions),
        QStringLiteral("3|933|1|4|text"));

    // Done for good: a later start lowers nothing again.
    fixture.runService();
    QCOMPARE(fixture.query(QStringLiteral("4711.userdb"), ChannelsAndRevisions), repairedStore(1));
}

void tst_VServiceModules::failingStoreIsLeftWholeAndStepIsNotRetried()
{
    ServiceFixture fixture;
    fixture.makeInstallation();
    fixture.setServiceSettings(serviceStepsDoneBut(QStringLiteral("ServiceModule4")));
    const QStringList stores = { QStringLiteral("1001.userdb"), QStringLiteral("1002.userdb"),
        QStringLiteral("1003.userdb"), QStringLiteral("anna@example.com.userdb") };
    const QString failing = QStringLiteral("1002.userdb");
    for (const QString &store : stores) {
        QString rows = earlierStoreRows(1);
        if (store == failing) {
            // The channels go first; the revisions then cannot be written.
            rows += QStringLiteral("CREATE TRIGGER refuseRevisions BEFORE UPDATE ON contactValues "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        }
        fixture.makeStore(store, rows);
    }
    // The stores are visited in the order the folder lists them.
    const QStringList order
        = QDir(fixture.storeFolder())
              .entryList({ QStringLiteral("*.userdb") }, QDir::Files, QDir::Unsorted);
    QCOMPARE(order.size(), stores.size());
    const qsizetype failingAt = order.indexOf(failing);

    fixture.runService();

    QCOMPARE(fixture.serviceSettings().value("ServiceModule4"), QStringLiteral("106"));
    QVERIFY(!fixture.serviceSettings().contains("ServiceModule4_entered"));
    for (qsizetype i = 0; i < order.size(); ++i) {
        QCOMPARE(fixture.query(order.at(i), ChannelsAndRevisions),
            i < failingAt ? repairedStore(1) : untouchedStore(1));
    }

    fixture.runService();

    QCOMPARE(fixture.serviceSettings().value("ServiceModule4"), QStringLiteral("106"));
    for (qsizetype i = 0; i < order.size(); ++i) {
        QCOMPARE(fixture.query(order.at(i), ChannelsAndRevisions),
            i < failingAt ? repairedStore(1) : untouchedStore(1));
    }
}

void tst_VServiceModules::removesZeroValuesInGlobalScope_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("removed");
    QTest::newRow("gender 0") << QStringLiteral("(1, 234, 1, '0')") << true;
    QTest::newRow("gender 0 as a number") << QStringLiteral("(1, 234, 1, 0)") << true;
    QTest::newRow("private country 0") << QStringLiteral("(1, 336, 1, '0')") << true;
    QTest::newRow("office country 0") << QStringLiteral("(1, 437, 1, '0')") << true;
    QTest::newRow("gender 0, private scope") << QStringLiteral("(1, 234, 2, '0')") << false;
    QTest::newRow("gender 0, composed scope") << QStringLiteral("(1, 234, 0, '0')") << false;
    QTest::newRow("gender 1") << QStringLiteral("(1, 234, 1, '1')") << false;
    QTest::newRow("gender empty") << QStringLiteral("(1, 234, 1, '')") << false;
    QTest::newRow("gender NULL") << QStringLiteral("(1, 234, 1, NULL)") << false;
    QTest::newRow("office country 49") << QStringLiteral("(1, 437, 1, '49')") << false;
    QTest::newRow("nickname 0") << QStringLiteral("(1, 34, 1, '0')") << false;
    QTest::newRow("revision 0") << QStringLiteral("(1, 933, 1, '0')") << false;
}

void tst_VServiceModules::removesZeroValuesInGlobalScope()
{
    QFETCH(QString, row);
    QFETCH(bool, removed);

    ServiceFixture fixture;
    fixture.makeInstallation();
    fixture.setServiceSettings(serviceStepsDoneBut(QStringLiteral("ServiceModule5")));
    fixture.makeStore(QStringLiteral("4711.userdb"),
        QStringLiteral("INSERT INTO contactValues VALUES %1, (1, 35, 1, 'Anna');").arg(row));

    fixture.runService();

    QCOMPARE(fixture.serviceSettings().value("ServiceModule5"), QStringLiteral("2"));
    QCOMPARE(fixture.query(QStringLiteral("4711.userdb"),
                 QStringLiteral("SELECT count(*) FROM contactValues")),
        removed ? QStringLiteral("1") : QStringLiteral("2"));
    QCOMPARE(fixture.query(QStringLiteral("4711.userdb"),
                 QStringLiteral("SELECT value FROM contactValues WHERE valueName = 35")),
        QStringLiteral("Anna"));
}

void tst_VServiceModules::waitsForStoreHeldByRunningInstance()
{
    // A second start runs the steps while the first instance may be writing its store. The step
    // was cut short once before, so its run is its second.
    ServiceFixture fixture;
    fixture.makeInstallation();
    QVariantMap stored = serviceStepsDoneBut(QStringLiteral("ServiceModule5"));
    stored.insert(QStringLiteral("ServiceModule5_entered"), 1);
    fixture.setServiceSettings(stored);
    const QString store = QStringLiteral("4711.userdb");
    fixture.makeStore(store,
        QStringLiteral("INSERT INTO contactValues VALUES (1, 234, 1, '0'), (1, 35, 1, 'Anna');"));

    vorlyn::VSqliteDriver::registerDriver();
    const QString holderName = QStringLiteral("running instance");
    {
        QSqlDatabase holder
            = QSqlDatabase::addDatabase(vorlyn::VSqliteDriver::driverName(), holderName);
        holder.setDatabaseName(fixture.storePath(store));
        QVERIFY(holder.open());
        QSqlQuery write(holder);
        QVERIFY2(
            write.exec(QStringLiteral("BEGIN IMMEDIATE")), qPrintable(write.lastError().text()));
        QVERIFY(write.exec(QStringLiteral("UPDATE contactValues SET value = 'Anne' WHERE "
                                          "valueName = 35")));

        QProcess service;
        fixture.startService(&service);
        QTRY_VERIFY_WITH_TIMEOUT(
            waitsWithFileOpen(service.processId(), fixture.storePath(store)), 60000);
        // While the step works, the runner counts this run as its second.
        QCOMPARE(fixture.serviceSettings().value("ServiceModule5_entered"), QStringLiteral("2"));

        QVERIFY(write.exec(QStringLiteral("COMMIT")));
        holder.close();
        ServiceFixture::finishService(&service);
    }
    QSqlDatabase::removeDatabase(holderName);

    QVariantMap expected = ServiceFixture::keysOf(fixture.serviceSettingsPath());
    QCOMPARE(expected.value("ServiceModule5"), QStringLiteral("2"));
    QVERIFY(!expected.contains("ServiceModule5_entered"));
    QCOMPARE(fixture.query(store, QStringLiteral("SELECT valueName, value FROM contactValues")),
        QStringLiteral("35|Anne"));
}

void tst_VServiceModules::storeThatIsNoDatabaseStaysAsItWas_data()
{
    QTest::addColumn<QString>("step");
    QTest::newRow("first repair") << QStringLiteral("ServiceModule4");
    QTest::newRow("second repair") << QStringLiteral("ServiceModule5");
}

void tst_VServiceModules::storeThatIsNoDatabaseStaysAsItWas()
{
    QFETCH(QString, step);
    ServiceFixture fixture;
    fixture.makeInstallation();
    fixture.setServiceSettings(serviceStepsDoneBut(step));
    QByteArray garbage;
    while (garbage.size() < 8192)
        garbage += "This file was a contact store until a disk error ate it.\n";
    const QString path = fixture.storePath(QStringLiteral("4711.userdb"));
    writeFile(path, garbage);

    fixture.runService();

    QCOMPARE(fixture.serviceSettings().value(step), QStringLiteral("106"));
    QCOMPARE(fileContent(path), garbage);
    QCOMPARE(QDir(fixture.storeFolder()).entryList(QDir::Files),
        QStringList({ QStringLiteral("4711.userdb") }));
}

void tst_VServiceModules::savedLoginGoesOnlineInsteadOfAway_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("away") << QStringLiteral("2") << QStringLiteral("1");
    QTest::newRow("extended away") << QStringLiteral("3") << QStringLiteral("1");
    QTest::newRow("online") << QStringLiteral("1") << QStringLiteral("1");
    QTest::newRow("busy") << QStringLiteral("4") << QStringLiteral("4");
    QTest::newRow("do not disturb") << QStringLiteral("5") << QStringLiteral("5");
    QTest::newRow("invisible") << QStringLiteral("6") << QStringLiteral("6");
    QTest::newRow("offline") << QStringLiteral("0") << QStringLiteral("0");
    QTest::newRow("not a number") << QStringLiteral("away") << QStringLiteral("away");
    QTest::newRow("no status") << QString() << QString();
}

void tst_VServiceModules::savedLoginGoesOnlineInsteadOfAway()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    ServiceFixture fixture;
    fixture.makeInstallation();
    fixture.setServiceSettings(serviceStepsDoneBut(QStringLiteral("ServiceModule6")));
    {
        QSettings core(fixture.coreSettingsPath(), QSettings::IniFormat);
        core.setValue(QStringLiteral("login/usernames"), QStringList({ QStringLiteral("4711") }));
        core.setValue(QStringLiteral("login/lastAccount"), QStringLiteral("4711"));
        core.setValue(QStringLiteral("4711/email"), QStringLiteral("anna@example.com"));
        if (!before.isNull())
            core.setValue(QStringLiteral("4711/status"), before);
        // Another saved login, away: every group is visited.
        core.setValue(QStringLiteral("4712/status"), 2);
    }
    QVERIFY(
        QFile::setPermissions(fixture.coreSettingsPath(), QFile::ReadOwner | QFile::WriteOwner));

    fixture.runService();

    QCOMPARE(fixture.serviceSettings().value("ServiceModule6"), QStringLiteral("2"));
    QVariantMap expected = { { QStringLiteral("login/usernames"), QStringLiteral("4711") },
        { QStringLiteral("login/lastAccount"), QStringLiteral("4711") },
        { QStringLiteral("4711/email"), QStringLiteral("anna@example.com") },
        { QStringLiteral("4712/status"), QStringLiteral("1") } };
    if (!after.isNull())
        expected.insert(QStringLiteral("4711/status"), after);
    QCOMPARE(ServiceFixture::keysOf(fixture.coreSettingsPath()), expected);
    // Still the user's alone.
    const QFile::Permissions ownerGroupOther = QFile::ReadOwner | QFile::WriteOwner
        | QFile::ExeOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFile::permissions(fixture.coreSettingsPath()) & ownerGroupOther,
        QFile::ReadOwner | QFile::WriteOwner);
}

void tst_VServiceModules::unreadableLoginSettingsStayAsTheyWere()
{
    ServiceFixture fixture;
    fixture.makeInstallation();
    fixture.setServiceSettings(serviceStepsDoneBut(QStringLiteral("ServiceModule6")));
    // A section header cut off by a disk error, before and after a saved login that is away.
    const QByteArray broken = "[login]\nlastAccount=4711\n[4711\nstatus=2\n[4712]\nstatus=3\n";
    writeFile(fixture.coreSettingsPath(), broken);

    fixture.runService();

    QCOMPARE(fixture.serviceSettings().value("ServiceModule6"), QStringLiteral("2"));
    QCOMPARE(fileContent(fixture.coreSettingsPath()), broken);
}

void tst_VServiceModules::setsStoresAside()
{
    ServiceFixture fixture;
    fixture.makeInstallation();
    fixture.setServiceSettings(serviceStepsDoneBut(QStringLiteral("ServiceModule7")));
    fixture.makeStore(QStringLiteral("4711.userdb"), earlierStoreRows(1));
    fixture.makeStore(QStringLiteral("anna@example.com.userdb"), earlierStoreRows(2));
    // Set aside by an earlier run already: this store cannot go there and stays.
    const QByteArray earlierSnapshot = "an earlier snapshot";
    writeFile(
        fixture.storePath(QStringLiteral("anna@example.com.userdb.snapshot01")), earlierSnapshot);
    // Other files of the folder are no stores.
    writeFile(fixture.storePath(QStringLiteral("4711.logdb2")), "history");
    writeFile(fixture.storePath(QStringLiteral("4711.userdb-journal.old")), "journal");
    const QByteArray store = fileContent(fixture.storePath(QStringLiteral("4711.userdb")));

    fixture.runService();

    QCOMPARE(fixture.serviceSettings().value("ServiceModule7"), QStringLiteral("2"));
    QDir folder(fixture.storeFolder());
    folder.setSorting(QDir::Name);
    QCOMPARE(folder.entryList(QDir::Files),
        QStringList({ QStringLiteral("4711.logdb2"), QStringLiteral("4711.userdb-journal.old"),
            QStringLiteral("4711.userdb.snapshot01"), QStringLiteral("anna@example.com.userdb"),
            QStringLiteral("anna@example.com.userdb.snapshot01") }));
    QCOMPARE(fileContent(fixture.storePath(QStringLiteral("4711.userdb.snapshot01"))), store);
    QCOMPARE(fileContent(fixture.storePath(QStringLiteral("anna@example.com.userdb.snapshot01"))),
        earlierSnapshot);
    QCOMPARE(fixture.query(QStringLiteral("anna@example.com.userdb"), ChannelsAndRevisions),
        untouchedStore(2));
}

QTEST_GUILESS_MAIN(tst_VServiceModules)
#include "tst_vservicemodules.moc"
