#include "vtestdirectory.h"
#include "vtestprotocol.h"
#include "vtestseed.h"
#include "vtestservice.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QSet>
#include <QTcpServer>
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
    void credentialForm_data();
    void credentialForm();
    void generatedContactsJoinTheKnownUsers();
    void badSeedIsRefusedWithItsPlace_data();
    void badSeedIsRefusedWithItsPlace();
    void refusedSeedLeavesTheTargetUnchanged();
    void missingFileIsNamed();
    void daemonRefusesBadSeed();
    void daemonStartsWithTheDemoSeed();
    void daemonDemoAnswersCommands();
    void daemonRefusesBadContactCount_data();
    void daemonRefusesBadContactCount();
    void daemonNamesABusyPort();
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
    const VTestService::Account demo = seed.accounts.first();
    QCOMPARE(demo.userId, 12345u);
    QVERIFY(demo.activated);
    // The program sends the MD5 digest of the password the README names.
    QCOMPARE(demo.password, QCryptographicHash::hash("demo-password", QCryptographicHash::Md5));
    QVERIFY(seed.directory.knowsOwner(demo.userId));

    const QList<quint32> known = seed.directory.list(demo.userId, VTestDirectory::KnownUsers);
    QCOMPARE(known.size(), 6);
    int withPicture = 0;
    QSet<quint8> states;
    for (quint32 id : known) {
        const auto user = seed.directory.user(id);
        QVERIFY2(user, qPrintable(QString::number(id)));
        QVERIFY(!user->fields.value(ts::DF_USERNAME).value.toByteArray().isEmpty());
        QVERIFY(!user->fields.value(ts::DF_FIRSTNAME).value.toByteArray().isEmpty());
        QVERIFY(user->fields.contains(ts::DF_GENDER));
        QVERIFY(user->fields.contains(ts::DF_AGE));
        QVERIFY(user->revision > 0);
        withPicture += user->pictureHash.isEmpty() ? 0 : 1;
        states.insert(user->status);
    }
    QCOMPARE(withPicture, 2);
    QVERIFY(states.contains(0));
    QVERIFY(states.size() >= 4);

    // The own record answers every field the program asks for its own profile: 39 held fields,
    // the languages list and the revision.
    const auto own = seed.directory.user(demo.userId);
    QVERIFY(own);
    QCOMPARE(own->fields.size(), 40);
    QVERIFY(own->fields.contains(ts::DF_LANGUAGES));
    static const quint16 ownFields[] = { 2, 32, 33, 57, 55, 56, 59, 60, 61, 62, 63, 64, 65, 66, 67,
        68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 98, 344, 345, 343, 813, 815, 824, 816, 817, 818,
        819, 820, 821, 822, 823 };
    for (quint16 field : ownFields)
        QVERIFY2(own->fields.contains(field), qPrintable(QString::number(field)));
}

void tst_VTestSeed::credentialForm_data()
{
    QTest::addColumn<QByteArray>("credential");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("error");

    QTest::newRow("left out: the text") << QByteArray() << QByteArray("pw") << QString();
    QTest::newRow("text") << QByteArray(R"(, "credential": "text")") << QByteArray("pw")
                          << QString();
    QTest::newRow("md5") << QByteArray(R"(, "credential": "md5")")
                         << QCryptographicHash::hash("pw", QCryptographicHash::Md5) << QString();
    QTest::newRow("unknown form") << QByteArray(R"(, "credential": "sha1")") << QByteArray()
                                  << QStringLiteral(
                                         "accounts[0].credential: not \"text\" or \"md5\"");
    QTest::newRow("not a text") << QByteArray(R"(, "credential": 5)") << QByteArray()
                                << QStringLiteral("accounts[0].credential: not a string");
}

void tst_VTestSeed::credentialForm()
{
    QFETCH(QByteArray, credential);
    QFETCH(QByteArray, expected);
    QFETCH(QString, error);

    VTestSeed seed;
    QString found;
    const bool ok = VTestSeed::parse(
        R"({ "accounts": [ { "userId": 3, "password": "pw")" + credential + " } ] }", &seed,
        &found);
    QCOMPARE(found, error);
    QCOMPARE(ok, error.isEmpty());
    if (ok)
        QCOMPARE(seed.accounts.first().password, expected);
}

void tst_VTestSeed::generatedContactsJoinTheKnownUsers()
{
    VTestDirectory directory;
    directory.setList(5, VTestDirectory::KnownUsers, { 6 });
    VTestSeed::addGeneratedContacts(directory, 5, 2000, 700000);

    const QList<quint32> known = directory.list(5, VTestDirectory::KnownUsers);
    QCOMPARE(known.size(), 2001);
    QCOMPARE(known.first(), 6u);
    QCOMPARE(known.at(1), 700000u);
    QCOMPARE(known.last(), 701999u);
    QSet<QByteArray> nicknames;
    for (quint32 id : known.mid(1)) {
        const auto user = directory.user(id);
        QVERIFY(user);
        nicknames.insert(user->fields.value(ts::DF_USERNAME).value.toByteArray());
        QVERIFY(user->status <= 5);
        QVERIFY(!user->fields.value(ts::DF_LASTNAME).value.toByteArray().isEmpty());
    }
    // Every made-up contact can be told apart by his nickname.
    QCOMPARE(nicknames.size(), 2000);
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

namespace {

// Starts the daemon with the arguments and waits for its ports; empty output on failure.
QByteArray tstSeedStartDaemon(QProcess &daemon, const QStringList &arguments)
{
    daemon.start(daemonPath(), arguments);
    if (!daemon.waitForStarted(30000))
        return {};
    QByteArray out;
    QTest::qWaitFor(
        [&] {
            out += daemon.readAllStandardOutput();
            return out.contains("message server 0 127.0.0.1:")
                || daemon.state() == QProcess::NotRunning;
        },
        30000);
    return out;
}

// Sends one command and returns the line it answers with.
QByteArray tstSeedCommand(QProcess &daemon, const QByteArray &command)
{
    daemon.write(command + '\n');
    QByteArray out;
    QTest::qWaitFor(
        [&] {
            out += daemon.readAllStandardOutput();
            return out.contains('\n');
        },
        30000);
    return out.trimmed();
}

} // namespace

void tst_VTestSeed::daemonDemoAnswersCommands()
{
    QProcess daemon;
    const QByteArray out = tstSeedStartDaemon(
        daemon, { QStringLiteral("--demo"), QStringLiteral("--login-port"), QStringLiteral("0") });
    QVERIFY2(out.startsWith("login server 127.0.0.1:"), out.constData());
    QVERIFY2(!out.startsWith("login server 127.0.0.1:7001\n"), out.constData());

    // Without a client the commands are checked but nothing can be sent.
    QCOMPARE(tstSeedCommand(daemon, "status 20001 2"), QByteArray("no client logged in"));
    QCOMPARE(tstSeedCommand(daemon, "status 99 2"), QByteArray("unknown user 99"));
    QCOMPARE(tstSeedCommand(daemon, "auth 20007 please add me"), QByteArray("no client logged in"));
    QCOMPARE(tstSeedCommand(daemon, "auth 98"), QByteArray("unknown user 98"));
    QCOMPARE(
        tstSeedCommand(daemon, "data 20001 813 Out for lunch"), QByteArray("no client logged in"));
    QCOMPARE(
        tstSeedCommand(daemon, "data 20001 57 female"), QByteArray("field 57 cannot be set so"));
    QCOMPARE(
        tstSeedCommand(daemon, "data 20001 4444 x"), QByteArray("field 4444 cannot be set so"));
    QCOMPARE(tstSeedCommand(daemon, "data 97 813 x"), QByteArray("unknown user 97"));
    QCOMPARE(tstSeedCommand(daemon, "status 20001"), QByteArray("unknown command: status 20001"));

    daemon.write("quit\n");
    QVERIFY(daemon.waitForFinished(30000));
    QCOMPARE(daemon.exitCode(), 0);
}

void tst_VTestSeed::daemonRefusesBadContactCount_data()
{
    QTest::addColumn<QString>("count");
    QTest::newRow("negative") << QStringLiteral("-1");
    QTest::newRow("not a number") << QStringLiteral("many");
    QTest::newRow("too many") << QStringLiteral("1000001");
}

void tst_VTestSeed::daemonRefusesBadContactCount()
{
    QFETCH(QString, count);
    QProcess daemon;
    daemon.start(daemonPath(),
        { QStringLiteral("--demo"), QStringLiteral("--login-port"), QStringLiteral("0"),
            QStringLiteral("--contacts"), count });
    QVERIFY(daemon.waitForFinished(30000));
    QCOMPARE(daemon.exitCode(), 2);
    QCOMPARE(daemon.readAllStandardError().trimmed(),
        QByteArray("vtestserviced: --contacts takes a count from 0 to 1000000"));
}

void tst_VTestSeed::daemonNamesABusyPort()
{
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::LocalHost));
    QProcess daemon;
    daemon.start(daemonPath(),
        { QStringLiteral("--demo"), QStringLiteral("--login-port"),
            QString::number(taken.serverPort()) });
    QVERIFY(daemon.waitForFinished(30000));
    QCOMPARE(daemon.exitCode(), 1);
    // The service's own log line may come first; the daemon's message is the last line.
    QCOMPARE(QString::fromUtf8(daemon.readAllStandardError().trimmed().split('\n').last()),
        QStringLiteral("vtestserviced: cannot listen on 127.0.0.1:%1 (is the port in use?)")
            .arg(taken.serverPort()));
}

QTEST_MAIN(tst_VTestSeed)
#include "tst_vtestseed.moc"
