#include "vtestdirectory.h"
#include "vtestprotocol.h"
#include "vtestseed.h"
#include "vtestservice.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace vorlyn;
namespace ts = vorlyn::testservice;

namespace {

QString demoSeedPath()
{
    return qEnvironmentVariable("VORLYN_SOURCE_DIR")
        + QStringLiteral("/tools/testservice/demo-seed.json");
}

QString daemonPath()
{
    return qEnvironmentVariable("VORLYN_BINARY_DIR") + QStringLiteral("/bin/vtestserviced");
}

} // namespace

// Seed files for the test service: what a valid seed puts into the service, and the error that
// names the place of each fault in a bad one, in the library and in the daemon.
class tst_VTestSeed : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fillsAccountsDirectoryAndReplies();
    void mergesIntoWhatTheServiceHolds();
    void demoSeedReads();
    void badSeedIsRefusedWithItsPlace_data();
    void badSeedIsRefusedWithItsPlace();
    void refusedSeedLeavesTheTargetUnchanged();
    void missingFileIsNamed();
    void daemonRefusesBadSeed();
    void daemonStartsWithTheDemoSeed();
};

void tst_VTestSeed::fillsAccountsDirectoryAndReplies()
{
    const QByteArray json = R"({
        "accounts": [ { "userId": 7, "email": "g@example.org", "password": "pw",
                        "activated": false, "country": "AT" } ],
        "users": [ { "id": 7, "revision": 4, "status": 2, "clientType": 3, "clientVersion": 9,
                     "temporaryFlag": 1, "temporaryDataCount": 2,
                     "fields": [ { "field": 2, "value": "gus" },
                                 { "field": 57, "value": 1 },
                                 { "field": 59, "value": 40000.25 },
                                 { "field": 344, "type": 32, "value": "chess" },
                                 { "field": 900, "type": 4, "value": 65535 },
                                 { "field": 307, "value": { "base64": "AAEC" } } ],
                     "languages": [ 49 ],
                     "picture": { "base64": "/9j/" } },
                   { "id": 8, "picture": "P", "pictureHash": "hh" } ],
        "owners": [ { "id": 7, "known": [ 8, 9 ], "block": [ 9 ],
                      "otherUserData": [ { "type": 2, "id": 3, "revision": 5,
                                           "fields": [ { "field": 1106, "value": "x" } ],
                                           "tags": [ { "name": "ab", "options": 5 } ] } ] } ],
        "replies": [ { "application": 7, "command": 19, "error": 8, "times": 2 },
                     { "application": 7, "command": 44, "silent": true } ]
    })";
    VTestSeed seed;
    QString error;
    QVERIFY2(VTestSeed::parse(json, &seed, &error), qPrintable(error));

    QCOMPARE(seed.accounts.size(), 1);
    QCOMPARE(seed.accounts.first().userId, 7u);
    QCOMPARE(seed.accounts.first().email, QStringLiteral("g@example.org"));
    QCOMPARE(seed.accounts.first().password, QByteArrayLiteral("pw"));
    QCOMPARE(seed.accounts.first().activated, false);
    QCOMPARE(seed.accounts.first().country, QStringLiteral("AT"));

    const auto gus = seed.directory.user(7);
    QVERIFY(gus);
    QCOMPARE(gus->revision, 4u);
    QCOMPARE(gus->status, quint8(2));
    QCOMPARE(gus->clientType, quint16(3));
    QCOMPARE(gus->clientVersion, 9u);
    QCOMPARE(gus->temporaryFlag, std::optional<quint32>(1));
    QCOMPARE(gus->temporaryDataCount, std::optional<quint16>(2));
    QCOMPARE(gus->fields.value(2), (VTestArg { ts::DT_TEXT, 2, QByteArrayLiteral("gus") }));
    QCOMPARE(gus->fields.value(57), (VTestArg { ts::DT_UINT8, 57, 1u }));
    QCOMPARE(gus->fields.value(59), (VTestArg { ts::DT_DOUBLE, 59, 40000.25 }));
    QCOMPARE(gus->fields.value(344), (VTestArg { ts::DT_TEXT, 344, QByteArrayLiteral("chess") }));
    QCOMPARE(gus->fields.value(900), (VTestArg { ts::DT_UINT16, 900, 65535u }));
    QCOMPARE(gus->fields.value(307).value.toByteArray(), QByteArray::fromHex("000102"));
    // Language 49 as a binary list: one column (162, 16 bits), one row.
    QCOMPARE(
        gus->fields.value(345).value.toByteArray().toHex(), QByteArray("01000000a20004a2003100"));
    QCOMPARE(gus->picture, QByteArray::fromHex("ffd8ff"));
    // Without a given hash the picture's MD5 digest stands for it.
    QCOMPARE(gus->pictureHash.toHex(), QByteArray("d718f4d374abcade9c50585aeee2f713"));
    QCOMPARE(seed.directory.user(8)->pictureHash, QByteArrayLiteral("hh"));

    QCOMPARE(seed.directory.list(7, VTestDirectory::KnownUsers), (QList<quint32> { 8, 9 }));
    QCOMPARE(seed.directory.list(7, VTestDirectory::BlockList), QList<quint32> { 9 });
    QVERIFY(seed.directory.list(7, VTestDirectory::HiddenList).isEmpty());
    const QList<VTestDirectory::OtherUserData> records = seed.directory.otherUserData(7);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().storageType, quint16(2));
    QCOMPARE(records.first().id, 3u);
    QCOMPARE(records.first().revision, 5u);
    QCOMPARE(records.first().fields.size(), 2);
    QCOMPARE(records.first().fields.last().field, quint16(ts::DF_TAGS));
    QCOMPARE(records.first().fields.last().value.toByteArray().toHex(),
        QByteArray("020000000100200200020100020000006162020005"));

    QCOMPARE(seed.replies.size(), 2);
    QCOMPARE(seed.replies.at(0).applicationId, quint16(7));
    QCOMPARE(seed.replies.at(0).command, quint16(19));
    QCOMPARE(seed.replies.at(0).reply.errorCode, 8u);
    QCOMPARE(seed.replies.at(0).times, 2);
    QCOMPARE(seed.replies.at(1).reply.silent, true);
    QCOMPARE(seed.replies.at(1).times, -1);
}

void tst_VTestSeed::mergesIntoWhatTheServiceHolds()
{
    VTestService service;
    VTestDirectory::User old;
    old.id = 5;
    old.revision = 1;
    service.directory().addUser(old);
    service.directory().setList(5, VTestDirectory::BlockList, { 6 });
    service.directory().setList(5, VTestDirectory::KnownUsers, { 6 });

    VTestSeed seed;
    QString error;
    QVERIFY2(VTestSeed::parse(R"({ "users": [ { "id": 5, "revision": 2 } ],
                                   "owners": [ { "id": 5, "known": [ 7, 8 ] } ] })",
                 &seed, &error),
        qPrintable(error));
    seed.applyTo(service);
    QCOMPARE(service.directory().user(5)->revision, 2u);
    QCOMPARE(service.directory().list(5, VTestDirectory::KnownUsers), (QList<quint32> { 7, 8 }));
    QCOMPARE(service.directory().list(5, VTestDirectory::BlockList), QList<quint32> { 6 });
}

void tst_VTestSeed::demoSeedReads()
{
    VTestSeed seed;
    QString error;
    QVERIFY2(VTestSeed::readFile(demoSeedPath(), &seed, &error), qPrintable(error));
    QCOMPARE(seed.accounts.size(), 1);
    QVERIFY(seed.directory.knowsOwner(seed.accounts.first().userId));
    QVERIFY(
        !seed.directory.list(seed.accounts.first().userId, VTestDirectory::KnownUsers).isEmpty());
}

void tst_VTestSeed::badSeedIsRefusedWithItsPlace_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("error");

    QTest::newRow("not JSON") << QByteArray("{ \"users\": [ }")
                              << QStringLiteral(
                                     "not JSON at byte 14: object is missing after a comma");
    QTest::newRow("empty file") << QByteArray()
                                << QStringLiteral("not JSON at byte 0: illegal value");
    QTest::newRow("array at the top")
        << QByteArray("[]") << QStringLiteral("the seed is not a JSON object");
    QTest::newRow("misspelt key") << QByteArray(R"({ "user": [] })")
                                  << QStringLiteral("unknown key \"user\"");
    QTest::newRow("users not an array")
        << QByteArray(R"({ "users": {} })") << QStringLiteral("users: not an array");
    QTest::newRow("user without id") << QByteArray(R"({ "users": [ { "revision": 1 } ] })")
                                     << QStringLiteral("users[0]: \"id\" is missing");
    QTest::newRow("user id 0") << QByteArray(R"({ "users": [ { "id": 0 } ] })")
                               << QStringLiteral("users[0].id: 0 is no user id");
    QTest::newRow("negative id") << QByteArray(R"({ "users": [ { "id": -4 } ] })")
                                 << QStringLiteral(
                                        "users[0].id: not a whole number from 0 to 4294967295");
    QTest::newRow("id above 32 bits")
        << QByteArray(R"({ "users": [ { "id": 4294967296 } ] })")
        << QStringLiteral("users[0].id: not a whole number from 0 to 4294967295");
    QTest::newRow("fractional status")
        << QByteArray(R"({ "users": [ { "id": 1, "status": 1.5 } ] })")
        << QStringLiteral("users[0].status: not a whole number from 0 to 255");
    QTest::newRow("status as text")
        << QByteArray(R"({ "users": [ { "id": 1, "status": "1" } ] })")
        << QStringLiteral("users[0].status: not a whole number from 0 to 255");
    QTest::newRow("field without a fixed type")
        << QByteArray(R"({ "users": [ { "id": 1, "fields": [ { "field": 900, "value": 1 } ] } ] })")
        << QStringLiteral("users[0].fields[0]: field 900 has no fixed type: give \"type\"");
    QTest::newRow("field of an unknown type") << QByteArray(
        R"({ "users": [ { "id": 1, "fields": [ { "field": 2, "type": 9, "value": 1 } ] } ] })")
                                              << QStringLiteral("users[0].fields[0].type: type 9 "
                                                                "is not one of 2, 4, 6, 17 and 32");
    QTest::newRow("gender out of range")
        << QByteArray(
               R"({ "users": [ { "id": 1, "fields": [ { "field": 57, "value": 256 } ] } ] })")
        << QStringLiteral("users[0].fields[0].value: not a whole number from 0 to 255");
    QTest::newRow("text field given a number")
        << QByteArray(R"({ "users": [ { "id": 1, "fields": [ { "field": 2, "value": 5 } ] } ] })")
        << QStringLiteral("users[0].fields[0].value: not a string or { \"base64\": \"...\" }");
    QTest::newRow("field without value")
        << QByteArray(R"({ "users": [ { "id": 1, "fields": [ { "field": 2 } ] } ] })")
        << QStringLiteral("users[0].fields[0]: \"value\" is missing");
    QTest::newRow("picture not base64")
        << QByteArray(R"({ "users": [ { "id": 1, "picture": { "base64": "a*b" } } ] })")
        << QStringLiteral("users[0].picture.base64: not base64");
    QTest::newRow("language above 16 bits")
        << QByteArray(R"({ "users": [ { "id": 1, "languages": [ 49, 70000 ] } ] })")
        << QStringLiteral("users[0].languages[1]: not a whole number from 0 to 65535");
    QTest::newRow("list entry not a number")
        << QByteArray(R"({ "owners": [ { "id": 1, "block": [ 2, "x" ] } ] })")
        << QStringLiteral("owners[0].block[1]: not a whole number from 0 to 4294967295");
    QTest::newRow("unknown list") << QByteArray(R"({ "owners": [ { "id": 1, "blocked": [] } ] })")
                                  << QStringLiteral("owners[0]: unknown key \"blocked\"");
    QTest::newRow("record of storage type 3")
        << QByteArray(
               R"({ "owners": [ { "id": 1, "otherUserData": [ { "type": 3, "id": 1 } ] } ] })")
        << QStringLiteral("owners[0].otherUserData[0].type: not 1 or 2");
    QTest::newRow("tag without a name of text") << QByteArray(
        R"({ "owners": [ { "id": 1, "otherUserData": [ { "type": 1, "id": 1, "tags": [ { "name": 3 } ] } ] } ] })")
                                                << QStringLiteral("owners[0].otherUserData[0].tags["
                                                                  "0].name: not a string");
    QTest::newRow("reply that neither fails nor is silent")
        << QByteArray(R"({ "replies": [ { "application": 7, "command": 2 } ] })")
        << QStringLiteral("replies[0]: neither a non-zero \"error\" nor \"silent\"");
    QTest::newRow("reply times 0") << QByteArray(
        R"({ "replies": [ { "application": 7, "command": 2, "error": 5, "times": 0 } ] })")
                                   << QStringLiteral("replies[0].times: not a count above 0");
    QTest::newRow("account without user id")
        << QByteArray(R"({ "accounts": [ { "password": "x" } ] })")
        << QStringLiteral("accounts[0]: \"userId\" is missing");
    QTest::newRow("account password not text")
        << QByteArray(R"({ "accounts": [ { "userId": 3, "password": 12 } ] })")
        << QStringLiteral("accounts[0].password: not a string");
}

void tst_VTestSeed::badSeedIsRefusedWithItsPlace()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, error);
    VTestSeed seed;
    QString text;
    QVERIFY(!VTestSeed::parse(json, &seed, &text));
    QCOMPARE(text, error);
}

void tst_VTestSeed::refusedSeedLeavesTheTargetUnchanged()
{
    VTestSeed seed;
    QString error;
    QVERIFY(VTestSeed::parse(R"({ "users": [ { "id": 3 } ] })", &seed, &error));
    // The first user is good, the second not: nothing of the bad seed is taken over.
    QVERIFY(!VTestSeed::parse(R"({ "users": [ { "id": 4 }, { "id": "x" } ] })", &seed, &error));
    QCOMPARE(seed.directory.userIds(), QList<quint32> { 3 });
}

void tst_VTestSeed::missingFileIsNamed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("absent.json"));
    VTestSeed seed;
    QString error;
    QVERIFY(!VTestSeed::readFile(path, &seed, &error));
    QVERIFY2(error.startsWith(QStringLiteral("cannot read ") + path + QStringLiteral(": ")),
        qPrintable(error));
}

void tst_VTestSeed::daemonRefusesBadSeed()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bad.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({ "users": [ { "id": 1, "status": 300 } ] })");
    file.close();

    QProcess daemon;
    daemon.start(daemonPath(), { QStringLiteral("--seed"), path });
    QVERIFY2(daemon.waitForFinished(30000), qPrintable(daemon.errorString()));
    QCOMPARE(daemon.exitStatus(), QProcess::NormalExit);
    QCOMPARE(daemon.exitCode(), 2);
    QCOMPARE(QString::fromUtf8(daemon.readAllStandardError()).trimmed(),
        QStringLiteral("vtestserviced: seed file %1: users[0].status: not a whole number from 0 "
                       "to 255")
            .arg(path));
    QVERIFY(daemon.readAllStandardOutput().isEmpty());
}

void tst_VTestSeed::daemonStartsWithTheDemoSeed()
{
    QProcess daemon;
    daemon.start(daemonPath(), { QStringLiteral("--seed"), demoSeedPath() });
    QVERIFY2(daemon.waitForStarted(30000), qPrintable(daemon.errorString()));
    QByteArray out;
    QVERIFY(QTest::qWaitFor(
        [&] {
            out += daemon.readAllStandardOutput();
            return out.contains("message server 0 127.0.0.1:");
        },
        30000));
    QVERIFY2(out.startsWith("login server 127.0.0.1:"), out.constData());
    daemon.write("quit\n");
    QVERIFY(daemon.waitForFinished(30000));
    QCOMPARE(daemon.exitCode(), 0);
}

QTEST_MAIN(tst_VTestSeed)
#include "tst_vtestseed.moc"
