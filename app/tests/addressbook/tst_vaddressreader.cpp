// The address-book readers on real address books written by the test: the system book's and
// the mail client's SQLite files (made with the sqlite3 command in their programs' layouts) and
// vCard files, in the test's own home and XDG folders.

#include "addressbooktestsupport.h"
#include "vaddressreader.h"
#include "vaddressreaderoutlook.h"
#include "vaddressreaderwab.h"
#include "vaddressreaderwc.h"
#include "vprofileaddressbooks.h"

#include <QtTest>

using namespace vorlyn;
using namespace addressbooktest;

namespace tst_vaddressreader {

QStringList persons(const AddressEntryList &entries)
{
    QStringList out;
    for (const AddressEntry &entry : entries) {
        out.append(entry.address.email + QLatin1Char('|') + entry.address.firstName
            + QLatin1Char('|') + entry.address.lastName
            + (entry.selected ? QString() : QStringLiteral("|unticked")));
    }
    return out;
}

QString card(const QString &lines)
{
    return QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\n") + lines
        + QStringLiteral("END:VCARD\r\n");
}

} // namespace tst_vaddressreader

using tst_vaddressreader::card;
using tst_vaddressreader::persons;

class tst_VAddressReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void readsNothingWithoutStores();
    void readsSystemBook_data();
    void readsSystemBook();
    void readsProfileBooksDefaultFirst();
    void readsProfileCards_data();
    void readsProfileCards();
    void readsContactFilesInNameOrder();
    void combinesStoresInOrderKeepingDuplicates();
    void readsLockedBookFromCopy_data();
    void readsLockedBookFromCopy();
    void neverCreatesOrChangesForeignFiles();
    void readsNothingFromBrokenBooks_data();
    void readsNothingFromBrokenBooks();
    void loadsOnceAndKeepsTicks();
};

void tst_VAddressReader::init()
{
    // Every test starts with no address book at all.
    QVERIFY(QDir(dataHome()).removeRecursively() || !QDir(dataHome()).exists());
    QVERIFY(QDir(clientFolder()).removeRecursively() || !QDir(clientFolder()).exists());
    // The test's own home and data folder (beside its own temporary folder), never the real ones.
    const QString root = QFileInfo(QDir::tempPath()).absolutePath();
    QCOMPARE(QFileInfo(QDir::homePath()).absolutePath(), root);
    QCOMPARE(QFileInfo(dataHome()).absolutePath(), root);
}

void tst_VAddressReader::readsNothingWithoutStores()
{
    VAddressReaderWab wab;
    VAddressReaderOutlook outlook;
    VAddressReaderWC wc;
    QVERIFY(!wab.load());
    QVERIFY(!outlook.load());
    QVERIFY(!wc.load());
    VAddressReader reader;
    reader.load();
    QVERIFY(reader.entries().isEmpty());
    // Nothing was made on the way.
    QVERIFY(!QFileInfo::exists(systemBookPath()));
    QVERIFY(!QFileInfo::exists(QFileInfo(systemBookPath()).absolutePath()));
    QVERIFY(!QFileInfo::exists(clientFolder()));
}

void tst_VAddressReader::readsSystemBook_data()
{
    QTest::addColumn<QStringList>("vcards");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("names from N win over FN") << QStringList {
        card("FN:Anna Berg\r\nN:Berg-Lind;Anna Maria;;;\r\nEMAIL:anna@example.org\r\n")
    } << QStringList { "anna@example.org|Anna Maria|Berg-Lind" };
    QTest::newRow("FN split when N is empty")
        << QStringList { card("FN:Max  Keller\r\nN:;;;;\r\nEMAIL:max@example.org\r\n"),
               card("FN:Jo Ann Roth\r\nEMAIL:jo@example.org\r\n") }
        << QStringList { "max@example.org|Max|", "jo@example.org|Jo|Ann" };
    QTest::newRow("first EMAIL, table order, others dropped") << QStringList {
        card("N:Zed;Zoe;;;\r\nEMAIL;TYPE=WORK:zoe@example.org\r\nEMAIL:z2@example.org\r\n"),
        card("N:No;Mail;;;\r\n"), card("N:Bad;Mail;;;\r\nEMAIL:not an address\r\n"),
        card("N:Ahn;Al;;;\r\nEMAIL:al@example.org\r\n")
    } << QStringList { "zoe@example.org|Zoe|Zed", "al@example.org|Al|Ahn" };
    QTest::newRow("contact lists are not persons")
        << QStringList { card("FN:Team\r\nX-EVOLUTION-LIST:TRUE\r\nEMAIL;X-EVOLUTION-DEST-NAME=Al:"
                              "al@example.org\r\n"),
               card("FN:Bo\r\nEMAIL:bo@example.org\r\n") }
        << QStringList { "bo@example.org|Bo|" };
    QTest::newRow("texts kept as they are")
        << QStringList { card("N: Über ;\\,Ünal\\;;;;\r\nEMAIL:Mixed.Case@Example.ORG\r\n") }
        << QStringList { u"Mixed.Case@Example.ORG|,Ünal;| Über "_qs };
    QTest::newRow("empty book") << QStringList() << QStringList();
}

void tst_VAddressReader::readsSystemBook()
{
    QFETCH(QStringList, vcards);
    QFETCH(QStringList, expected);

    QVERIFY(writeSystemBook(vcards));
    VAddressReaderWab wab;
    QVERIFY(wab.load());
    QCOMPARE(persons(wab.entries()), expected);
}

void tst_VAddressReader::readsProfileBooksDefaultFirst()
{
    // Profile0 comes first in the file, Profile1 is the default; an install section, where
    // there is one, names the default instead; an absolute profile path is taken as it is.
    const QString absolute = QDir::homePath() + QStringLiteral("/elsewhere/abs.profile");
    QVERIFY(writeFile(clientFolder() + QStringLiteral("/profiles.ini"),
        QStringLiteral("[General]\nStartWithLastProfile=1\nVersion=2\n\n"
                       "[Profile0]\nName=work\nIsRelative=1\nPath=w0rk.work\n\n"
                       "[Profile2]\nName=abs\nIsRelative=0\nPath=%1\n\n"
                       "[Profile1]\nName=default\nIsRelative=1\nPath=d3f.default\nDefault=1\n\n"
                       "[Profile3]\nName=nobook\nIsRelative=1\nPath=n0.nobook\n")
            .arg(absolute)
            .toUtf8()));
    QVERIFY(writeClientBook(clientFolder() + QStringLiteral("/w0rk.work"),
        { { "c1", "PrimaryEmail", "work@example.org" }, { "c1", "DisplayName", "Wo Rk" } }));
    QVERIFY(writeClientBook(absolute, { { "c1", "PrimaryEmail", "abs@example.org" } }));
    QVERIFY(writeClientBook(clientFolder() + QStringLiteral("/d3f.default"),
        { { "c1", "PrimaryEmail", "def@example.org" } }));

    QCOMPARE(VProfileAddressBooks::profileFolders(),
        QStringList({ clientFolder() + "/d3f.default", clientFolder() + "/w0rk.work", absolute,
            clientFolder() + "/n0.nobook" }));
    VAddressReaderOutlook outlook;
    QVERIFY(outlook.load());
    QCOMPARE(persons(outlook.entries()),
        QStringList({ "def@example.org||", "work@example.org|Wo|Rk", "abs@example.org||" }));

    QVERIFY(writeFile(clientFolder() + QStringLiteral("/profiles.ini"),
        QStringLiteral("[Install4F96D1932A9F858E]\nDefault=%1\nLocked=1\n\n"
                       "[Profile0]\nName=work\nIsRelative=1\nPath=w0rk.work\nDefault=1\n\n"
                       "[Profile1]\nName=abs\nIsRelative=0\nPath=%1\n")
            .arg(absolute)
            .toUtf8()));
    QCOMPARE(VProfileAddressBooks::profileFolders(),
        QStringList({ absolute, clientFolder() + "/w0rk.work" }));
}

void tst_VAddressReader::readsProfileCards_data()
{
    QTest::addColumn<QList<CardRow>>("rows");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("display name of two words, two blanks") << QList<CardRow> {
        { "a", "DisplayName", "Anna  Berg" }, { "a", "PrimaryEmail", "a@example.org" }
    } << QStringList { "a@example.org|Anna|" };
    QTest::newRow("display name of three words") << QList<CardRow> {
        { "a", "PrimaryEmail", "a@example.org" }, { "a", "DisplayName", "Jo Ann Roth" }
    } << QStringList { "a@example.org|Jo|Ann" };
    QTest::newRow("first and last name win when not empty")
        << QList<CardRow> { { "a", "DisplayName", "Dr Who" }, { "a", "FirstName", "John" },
               { "a", "LastName", "Smith" }, { "a", "PrimaryEmail", "js@example.org" },
               { "b", "DisplayName", "Bea Bold" }, { "b", "FirstName", "" },
               { "b", "LastName", "Brave" }, { "b", "PrimaryEmail", "bb@example.org" } }
        << QStringList { "js@example.org|John|Smith", "bb@example.org|Bea|Brave" };
    QTest::newRow("cards in order of their first row, interleaved rows") << QList<CardRow> {
        { "z", "PrimaryEmail", "z@example.org" }, { "a", "PrimaryEmail", "a@example.org" },
        { "z", "FirstName", "Zed" }, { "a", "FirstName", "Al" }
    } << QStringList { "z@example.org|Zed|", "a@example.org|Al|" };
    QTest::newRow("only a vCard") << QList<CardRow> {
        { "v", "_vCard",
            "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Vera Voss\r\nN:Voss-Ring;;;;\r\n"
            "EMAIL;PREF=1:vera@example.org\r\nUID:v\r\nEND:VCARD\r\n" },
        { "v", "PopularityIndex", "3" }
    } << QStringList { "vera@example.org|Vera|Voss-Ring" };
    QTest::newRow("no address or a bad one") << QList<CardRow> { { "a", "DisplayName", "No Mail" },
        { "b", "PrimaryEmail", "b@" }, { "c", "PrimaryEmail", "c@example.org" } }
                                             << QStringList { "c@example.org||" };
}

void tst_VAddressReader::readsProfileCards()
{
    QFETCH(QList<CardRow>, rows);
    QFETCH(QStringList, expected);

    QVERIFY(writeFile(clientFolder() + QStringLiteral("/profiles.ini"),
        "[Profile0]\nName=default\nIsRelative=1\nPath=p.default\nDefault=1\n"));
    QVERIFY(writeClientBook(clientFolder() + QStringLiteral("/p.default"), rows));
    VAddressReaderOutlook outlook;
    QVERIFY(outlook.load());
    QCOMPARE(persons(outlook.entries()), expected);
}

void tst_VAddressReader::readsContactFilesInNameOrder()
{
    QVERIFY(writeFile(contactFolder() + QStringLiteral("/b.vcf"),
        card("N:Bee;Bo;;;\r\nEMAIL:bo@example.org\r\n").toUtf8()
            + card("FN:Only Formatted\r\nEMAIL:of@example.org\r\n").toUtf8()));
    QVERIFY(writeFile(contactFolder() + QStringLiteral("/a.VCF"),
        "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;J="
        "FCrgen\n"
        "EMAIL;INTERNET:jm@example.org\nEMAIL;INTERNET:second@example.org\nEND:VCARD\n"));
    QVERIFY(writeFile(
        contactFolder() + QStringLiteral("/c.txt"), card("EMAIL:txt@example.org\r\n").toUtf8()));
    QVERIFY(
        writeFile(contactFolder() + QStringLiteral("/d.vcf"), card("N:No;Mail;;;\r\n").toUtf8()));
    QVERIFY(QDir().mkpath(contactFolder() + QStringLiteral("/e.vcf")));

    VAddressReaderWC wc;
    QVERIFY(wc.load());
    QCOMPARE(persons(wc.entries()),
        QStringList(
            { u"jm@example.org|Jürgen|Müller"_qs, "bo@example.org|Bo|Bee", "of@example.org||" }));
}

void tst_VAddressReader::combinesStoresInOrderKeepingDuplicates()
{
    QVERIFY(writeFile(contactFolder() + QStringLiteral("/a.vcf"),
        card("N:Same;Sam;;;\r\nEMAIL:sam@example.org\r\n").toUtf8()));
    QVERIFY(writeFile(clientFolder() + QStringLiteral("/profiles.ini"),
        "[Profile0]\nName=one\nIsRelative=1\nPath=one\n\n[Profile1]\nName=two\nIsRelative=1\nPath="
        "two\n"));
    QVERIFY(writeClientBook(
        clientFolder() + QStringLiteral("/one"), { { "x", "PrimaryEmail", "sam@example.org" } }));
    QVERIFY(writeClientBook(
        clientFolder() + QStringLiteral("/two"), { { "x", "PrimaryEmail", "sam@example.org" } }));
    QVERIFY(writeSystemBook({ card("N:Same;Sam;;;\r\nEMAIL:sam@example.org\r\n"),
        card("N:Else;Eli;;;\r\nEMAIL:eli@example.org\r\n") }));

    VAddressReader reader;
    reader.load();
    QCOMPARE(persons(reader.entries()),
        QStringList({ "sam@example.org|Sam|Same", "eli@example.org|Eli|Else", "sam@example.org||",
            "sam@example.org||", "sam@example.org|Sam|Same" }));
}

void tst_VAddressReader::readsLockedBookFromCopy_data()
{
    QTest::addColumn<bool>("systemBook");
    QTest::addColumn<QString>("journalMode");

    QTest::newRow("system book, rollback journal") << true << "delete";
    QTest::newRow("system book, write-ahead log") << true << "wal";
    QTest::newRow("profile book, rollback journal") << false << "delete";
    QTest::newRow("profile book, write-ahead log") << false << "wal";
}

void tst_VAddressReader::readsLockedBookFromCopy()
{
    QFETCH(bool, systemBook);
    QFETCH(QString, journalMode);

    QString file;
    if (systemBook) {
        file = systemBookPath();
        QVERIFY(sqlite(file,
            systemBookSql({ card("N:Lock;Lu;;;\r\nEMAIL:lu@example.org\r\n") }, journalMode)));
    } else {
        QVERIFY(writeFile(clientFolder() + QStringLiteral("/profiles.ini"),
            "[Profile0]\nName=default\nIsRelative=1\nPath=p\nDefault=1\n"));
        file = clientFolder() + QStringLiteral("/p/abook.sqlite");
        QVERIFY(sqlite(file,
            clientBookSql({ { "c", "PrimaryEmail", "lu@example.org" }, { "c", "FirstName", "Lu" },
                              { "c", "LastName", "Lock" } },
                journalMode)));
    }
    const QStringList before = QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files);

    {
        SqliteLock lock(file);
        QVERIFY(lock.isLocked());
        VAddressReader reader;
        reader.load();
        QCOMPARE(persons(reader.entries()), QStringList({ "lu@example.org|Lu|Lock" }));
        QVERIFY(lock.isLocked());
    }
    // The lock holder rolled its change back: the book is as it was, and no copy stayed beside it.
    QString tables;
    QVERIFY(sqlite(file,
        QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'lock_holder';"), &tables));
    QVERIFY(tables.isEmpty());
    QStringList after = QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files);
    after.removeAll(QFileInfo(file).fileName() + QStringLiteral("-shm"));
    after.removeAll(QFileInfo(file).fileName() + QStringLiteral("-wal"));
    QStringList expected = before;
    expected.removeAll(QFileInfo(file).fileName() + QStringLiteral("-shm"));
    expected.removeAll(QFileInfo(file).fileName() + QStringLiteral("-wal"));
    QCOMPARE(after, expected);
}

void tst_VAddressReader::neverCreatesOrChangesForeignFiles()
{
    QVERIFY(writeSystemBook({ card("N:Ro;Reed;;;\r\nEMAIL:reed@example.org\r\n") }));
    QVERIFY(QFile::setPermissions(systemBookPath(), QFileDevice::ReadOwner));
    QVERIFY(writeFile(clientFolder() + QStringLiteral("/profiles.ini"),
        "[Profile0]\nName=default\nIsRelative=1\nPath=p\nDefault=1\n"));
    QVERIFY(QDir().mkpath(clientFolder() + QStringLiteral("/p")));
    const QByteArray hash = fileHash(systemBookPath());
    const QDateTime modified = QFileInfo(systemBookPath()).lastModified();

    VAddressReader reader;
    reader.load();
    QCOMPARE(persons(reader.entries()), QStringList({ "reed@example.org|Reed|Ro" }));
    QCOMPARE(fileHash(systemBookPath()), hash);
    QCOMPARE(QFileInfo(systemBookPath()).lastModified(), modified);
    QCOMPARE(QDir(QFileInfo(systemBookPath()).absolutePath()).entryList(QDir::Files),
        QStringList({ "contacts.db" }));
    // The profile without an address book did not get one.
    QVERIFY(QDir(clientFolder() + QStringLiteral("/p")).isEmpty());
    QVERIFY(!QFileInfo::exists(contactFolder()));
}

void tst_VAddressReader::readsNothingFromBrokenBooks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("sql");

    QTest::newRow("not a database") << QByteArray("this is not SQLite at all\n") << QString();
    QTest::newRow("truncated database")
        << QByteArray("SQLite format 3\0\x10\0\x01\x01", 21) << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("other tables") << QByteArray()
                                  << "CREATE TABLE contacts (vcard TEXT, card TEXT);";
    QTest::newRow("NULL values") << QByteArray()
                                 << "CREATE TABLE folder_id (uid TEXT PRIMARY KEY, vcard TEXT);"
                                    "INSERT INTO folder_id VALUES ('a', NULL);"
                                    "CREATE TABLE properties (card TEXT, name TEXT, value TEXT);"
                                    "INSERT INTO properties VALUES (NULL, NULL, NULL);";
}

void tst_VAddressReader::readsNothingFromBrokenBooks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, sql);

    QVERIFY(writeFile(clientFolder() + QStringLiteral("/profiles.ini"),
        "[Profile0]\nName=default\nIsRelative=1\nPath=p\nDefault=1\n"));
    const QString clientBook = clientFolder() + QStringLiteral("/p/abook.sqlite");
    for (const QString &file : { systemBookPath(), clientBook }) {
        if (sql.isEmpty())
            QVERIFY(writeFile(file, bytes));
        else
            QVERIFY(sqlite(file, sql));
    }
    VAddressReaderWab wab;
    VAddressReaderOutlook outlook;
    QCOMPARE(wab.load(), QTest::currentDataTag() == QByteArray("NULL values"));
    QVERIFY(outlook.load());
    QVERIFY(wab.entries().isEmpty());
    QVERIFY(outlook.entries().isEmpty());
}

void tst_VAddressReader::loadsOnceAndKeepsTicks()
{
    QVERIFY(writeFile(contactFolder() + QStringLiteral("/a.vcf"),
        (card("EMAIL:one@example.org\r\n") + card("EMAIL:two@example.org\r\n")).toUtf8()));
    VAddressReader reader;
    reader.load();
    QCOMPARE(reader.entries().size(), 2);
    QVERIFY(reader.isSelected(0));
    QVERIFY(reader.isSelected(1));
    reader.setSelected(1, false);
    reader.setSelected(1, false);
    QVERIFY(!reader.isSelected(1));
    QVERIFY(reader.isSelected(0));

    // A later change of the store reaches nobody: a second load reads nothing.
    QVERIFY(writeFile(
        contactFolder() + QStringLiteral("/b.vcf"), card("EMAIL:three@example.org\r\n").toUtf8()));
    reader.load();
    QCOMPARE(persons(reader.entries()),
        QStringList({ "one@example.org||", "two@example.org|||unticked" }));
    reader.setSelected(1, true);
    QVERIFY(reader.isSelected(1));
}

QTEST_MAIN(tst_VAddressReader)

#include "tst_vaddressreader.moc"
