#include "vtestextendedprofiles.h"
#include "vtestprotocol.h"
#include "vtestresultset.h"

#include <QtTest>

using namespace vorlyn;
namespace ts = vorlyn::testservice;

namespace {

constexpr quint32 Owner = 100001;
constexpr quint32 Other = 100002;
constexpr quint32 Single = 4;
constexpr quint32 ChatCommunity = 1;

// A result table as hand-written bytes: counts, width, descriptors and cells, read back into
// rows of cells by the same layout.
struct ParsedTable
{
    bool ok = false;
    QList<QByteArray> columns;
    QList<QList<QByteArray>> rows;
};

ParsedTable parseTable(const QByteArray &bytes)
{
    ParsedTable table;
    if (bytes.size() < 5)
        return table;
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const int columns = p[0] | (p[1] << 8);
    const int rows = p[2] | (p[3] << 8);
    const int width = p[4];
    qsizetype pos = 5;
    for (int c = 0; c < columns; ++c) {
        const qsizetype zero = bytes.indexOf('\0', pos);
        if (zero < 0 || zero + 3 > bytes.size())
            return table;
        table.columns.append(bytes.mid(pos, zero - pos));
        pos = zero + 3;
    }
    for (int r = 0; r < rows; ++r) {
        QList<QByteArray> row;
        for (int c = 0; c < columns; ++c) {
            if (pos + width > bytes.size())
                return table;
            quint32 length = 0;
            for (int i = width - 1; i >= 0; --i)
                length = (length << 8) | p[pos + i];
            pos += width;
            if (pos + length > bytes.size())
                return table;
            row.append(bytes.mid(pos, length));
            pos += length;
        }
        table.rows.append(row);
    }
    table.ok = pos == bytes.size();
    return table;
}

ParsedTable tableOf(const VTestExtendedProfiles::Answer &answer)
{
    if (answer.args.size() != 1 || answer.args.first().type != ts::DT_BINARY)
        return ParsedTable();
    return parseTable(answer.args.first().value.toByteArray());
}

VTestMessage request(quint16 application, quint16 command)
{
    return VTestMessage(application, command);
}

VTestMessage findRequest(quint32 type, quint32 first, quint32 count, quint32 flags = 0)
{
    return request(61, 3)
        .add(ts::DT_UINT32, 621, flags)
        .add(ts::DT_UINT32, 841, type)
        .add(ts::DT_UINT32, 860, 1031)
        .add(ts::DT_UINT32, 857, count)
        .add(ts::DT_UINT32, 858, first);
}

QStringList describe(const QList<VTestArg> &args)
{
    QStringList lines;
    for (const VTestArg &arg : args) {
        const QString value = arg.type == ts::DT_BINARY || arg.type == ts::DT_ASCII
            ? QString::fromUtf8(arg.value.toByteArray())
            : QString::number(arg.value.toLongLong());
        lines.append(QStringLiteral("%1/%2=%3").arg(arg.type).arg(arg.field).arg(value));
    }
    return lines;
}

VTestExtendedProfiles::Profile profile(quint32 type, const QString &nickname, quint32 owner = Other)
{
    VTestExtendedProfiles::Profile p;
    p.owner = owner;
    p.type = type;
    p.texts.insert(100, nickname);
    return p;
}

} // namespace

// The result-set writer against hand-written bytes, and the extended-profile table on its own:
// what each command answers and what it keeps and counts.
class tst_VTestExtendedProfiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resultSetBytes_data();
    void resultSetBytes();
    void resultSetThatCannotBeWritten();

    void leavesOtherRequestsAlone_data();
    void leavesOtherRequestsAlone();
    void firstSaveCreatesThenSavesChangeBySection();
    void savedProfileIsListedAndLoaded();
    void loadOfAnUnknownOwnProfileIsNotTheTables();
    void requestsForAnotherUserAreRefused_data();
    void requestsForAnotherUserAreRefused();
    void profileDataAnswersAndCounts();
    void profileDataFailures();
    void findMatchesAndOrdersBySum_data();
    void findMatchesAndOrdersBySum();
    void findPagesAndFilters();
    void findRefusesBrokenConditions();
    void newestListsActiveProfilesNewestFirst();
    void suggestionsAndTags();
};

void tst_VTestExtendedProfiles::resultSetBytes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QByteArray>("longCell");
    QTest::addColumn<QByteArray>("expected");

    // Counts, width, "PID" (text) and "PIC" (binary), then the cells.
    const QByteArray head = QByteArray::fromHex("0200 0200");
    const QByteArray columns = QByteArray::fromHex("504944 00 0100  504943 00 0000");
    QTest::newRow("one-byte lengths") << 0 << QByteArray("9")
                                      << head + QByteArray::fromHex("01") + columns
            + QByteArray::fromHex("02 3432  00  01 39  03 616263");
    QTest::newRow("forced two-byte lengths") << 2 << QByteArray("9")
                                             << head + QByteArray::fromHex("02") + columns
            + QByteArray::fromHex("0200 3432  0000  0100 39  0300 616263");
    const QByteArray longCell(300, 'x');
    const QByteArray expected = head + QByteArray::fromHex("02") + columns
        + QByteArray::fromHex("0200 3432  0000  2c01") + longCell
        + QByteArray::fromHex("0300 616263");
    QTest::newRow("a long cell widens every length") << 0 << longCell << expected;
}

void tst_VTestExtendedProfiles::resultSetBytes()
{
    QFETCH(int, width);
    QFETCH(QByteArray, longCell);
    QFETCH(QByteArray, expected);

    VTestResultSet set;
    set.addColumn("PID");
    set.addColumn("PIC", false);
    set.addRow({ "42", QByteArray() });
    set.addRow({ longCell, "abc", "dropped" });
    set.setCellLengthWidth(width);
    QCOMPARE(set.toBytes(), expected);
    const ParsedTable parsed = parseTable(set.toBytes());
    QVERIFY(parsed.ok);
    QCOMPARE(parsed.rows.at(1).at(0), longCell);
}

void tst_VTestExtendedProfiles::resultSetThatCannotBeWritten()
{
    VTestResultSet tooNarrow({ "PID" });
    tooNarrow.addRow({ QByteArray(256, 'x') });
    tooNarrow.setCellLengthWidth(1);
    QVERIFY(tooNarrow.toBytes().isEmpty());

    VTestResultSet badName;
    badName.addColumn(QByteArray("P\0D", 3));
    QVERIFY(badName.toBytes().isEmpty());

    // A lying count is written as asked: the client must not trust it.
    VTestResultSet lying({ "PID" });
    lying.addRow({ "1" });
    lying.setClaimedRowCount(500);
    QCOMPARE(lying.toBytes(), QByteArray::fromHex("0100 f401 01 504944 00 0100 01 31"));
}

void tst_VTestExtendedProfiles::leavesOtherRequestsAlone_data()
{
    QTest::addColumn<int>("application");
    QTest::addColumn<int>("command");

    QTest::newRow("profile chat") << 62 << 1;
    QTest::newRow("unknown extended-profile command") << 61 << 6;
    QTest::newRow("unknown suggestion command") << 65 << 3;
    QTest::newRow("user data") << int(ts::APPL_USERDATA) << int(ts::CMD_CL_UD_GETUSERDATA);
}

void tst_VTestExtendedProfiles::leavesOtherRequestsAlone()
{
    QFETCH(int, application);
    QFETCH(int, command);
    VTestExtendedProfiles table;
    QVERIFY(!table.apply(Owner, request(quint16(application), quint16(command))));
}

void tst_VTestExtendedProfiles::firstSaveCreatesThenSavesChangeBySection()
{
    VTestExtendedProfiles table;
    VTestMessage first = request(61, 2)
                             .add(ts::DT_UINT32, 621, 15)
                             .add(ts::DT_UINT32, 1, Owner)
                             .add(ts::DT_UINT32, 860, 1031)
                             .add(ts::DT_UINT32, 841, Single)
                             .add(ts::DT_BINARY, 843, QByteArray("picture"))
                             .add(ts::DT_UINT8, 842, 1)
                             .add(ts::DT_UINT32, 844, 100)
                             .add(ts::DT_TEXT, 845, QStringLiteral("Anna").toUtf8())
                             .add(ts::DT_UINT32, 844, 111)
                             .add(ts::DT_TEXT, 845, QByteArray("Lesen, Kino"))
                             .add(ts::DT_TEXT, 849, QByteArray("Lesen"))
                             .add(ts::DT_TEXT, 849, QByteArray("Kino"))
                             .add(ts::DT_UINT32, 844, 101)
                             .add(ts::DT_UINT32, 846, 2);
    auto answer = table.apply(Owner, first);
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, quint32(ts::REQERR_NONE));
    QVERIFY(answer->args.isEmpty());
    auto saved = table.ownProfile(Owner, Single);
    QVERIFY(saved);
    QVERIFY(saved->active);
    QCOMPARE(saved->picture, QByteArray("picture"));
    QCOMPARE(saved->texts.value(100), QStringLiteral("Anna"));
    QCOMPARE(saved->listItems.value(111), QStringList({ "Lesen", "Kino" }));
    QCOMPARE(saved->numbers.value(101), 2);
    QCOMPARE(saved->creationOrder, 1);

    // Picture bit without a picture removes it; sections whose bit is not set change nothing.
    VTestMessage second = request(61, 2)
                              .add(ts::DT_UINT32, 621, 1)
                              .add(ts::DT_UINT32, 1, Owner)
                              .add(ts::DT_UINT32, 860, 1031)
                              .add(ts::DT_UINT32, 841, Single)
                              .add(ts::DT_UINT8, 842, 0)
                              .add(ts::DT_UINT32, 844, 100)
                              .add(ts::DT_TEXT, 845, QByteArray("Bea"));
    QVERIFY(table.apply(Owner, second));
    saved = table.ownProfile(Owner, Single);
    QVERIFY(saved->picture.isEmpty());
    QVERIFY(saved->active);
    QCOMPARE(saved->texts.value(100), QStringLiteral("Anna"));
    QCOMPARE(table.profiles().size(), 1);
    QCOMPARE(table.saves().size(), 2);
}

void tst_VTestExtendedProfiles::savedProfileIsListedAndLoaded()
{
    VTestExtendedProfiles table;
    auto chat = profile(ChatCommunity, QStringLiteral("Jürgen"), Owner);
    chat.numbers.insert(10001, 2446125);
    chat.picture = "pic";
    chat.active = false;
    const qint64 chatId = table.addProfile(chat);
    table.addProfile(profile(Single, QStringLiteral("Solo"), Owner));
    table.addProfile(profile(Single, QStringLiteral("Stranger")));

    const auto listed = table.apply(Owner, request(61, 4).add(ts::DT_UINT32, 1, Owner));
    QVERIFY(listed);
    const ParsedTable types = tableOf(*listed);
    QVERIFY(types.ok);
    QCOMPARE(types.columns, QList<QByteArray>({ "PROFILE_TYPE" }));
    QCOMPARE(types.rows, QList<QList<QByteArray>>({ { "1" }, { "4" } }));

    const auto loaded = table.apply(Owner,
        request(61, 1)
            .add(ts::DT_UINT32, 1, Owner)
            .add(ts::DT_UINT32, 621, 1)
            .add(ts::DT_UINT32, 841, ChatCommunity));
    QVERIFY(loaded);
    QCOMPARE(describe(loaded->args),
        QStringList({ "6/1=100001", "6/841=1", "2/842=0", "7/847=" + QString::number(chatId),
            "32/843=pic", "6/844=100", "32/845=Jürgen", "6/844=10001", "6/846=2446125" }));

    // A user without profiles gets an empty table.
    const auto none = table.apply(Other + 1, request(61, 4).add(ts::DT_UINT32, 1, Other + 1));
    QVERIFY(tableOf(*none).ok);
    QVERIFY(tableOf(*none).rows.isEmpty());
}

void tst_VTestExtendedProfiles::loadOfAnUnknownOwnProfileIsNotTheTables()
{
    VTestExtendedProfiles table;
    table.addProfile(profile(Single, QStringLiteral("Solo"), Owner));
    QVERIFY(!table.apply(Owner,
        request(61, 1)
            .add(ts::DT_UINT32, 1, Owner)
            .add(ts::DT_UINT32, 621, 1)
            .add(ts::DT_UINT32, 841, ChatCommunity)));
}

void tst_VTestExtendedProfiles::requestsForAnotherUserAreRefused_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("list") << 4;
    QTest::newRow("load") << 1;
    QTest::newRow("save") << 2;
}

void tst_VTestExtendedProfiles::requestsForAnotherUserAreRefused()
{
    QFETCH(int, command);
    VTestExtendedProfiles table;
    table.addProfile(profile(Single, QStringLiteral("Solo"), Owner));
    const auto answer = table.apply(Owner,
        request(61, quint16(command))
            .add(ts::DT_UINT32, 621, 2)
            .add(ts::DT_UINT32, 1, Other)
            .add(ts::DT_UINT32, 841, Single)
            .add(ts::DT_UINT8, 842, 0));
    QVERIFY(answer);
    QCOMPARE(answer->errorCode, quint32(ts::REQERR_INVALIDMESSAGE));
    QVERIFY(table.ownProfile(Owner, Single)->active);
    QVERIFY(!table.ownProfile(Other, Single));
}

void tst_VTestExtendedProfiles::profileDataAnswersAndCounts()
{
    VTestExtendedProfiles table;
    auto found = profile(Single, QStringLiteral("Mia"));
    found.online = true;
    found.lastLogin = QDateTime(QDate(2024, 2, 29), QTime(12, 30));
    found.picture = "img";
    found.texts.insert(111, QStringLiteral("Lesen"));
    found.numbers.insert(101, 2);
    found.numbers.insert(404, 1);
    found.numbers.insert(10001, 2446125);
    const qint64 id = table.addProfile(found);
    QCOMPARE(id, 9000000001LL);

    const auto small = table.apply(
        Owner, request(61, 5).add(ts::DT_INT64, 847, qlonglong(id)).add(ts::DT_UINT32, 621, 3));
    QVERIFY(small);
    QCOMPARE(describe(small->args),
        QStringList({ "7/847=9000000001", "6/841=4", "2/851=1", "33/852=2024-02-29 12:30",
            "32/843=img", "6/844=100", "32/845=Mia", "6/844=101", "6/846=2", "6/844=111",
            "32/845=Lesen", "6/844=404", "7/846=1", "6/844=10001", "7/846=2446125" }));
    table.apply(
        Owner, request(61, 5).add(ts::DT_INT64, 847, qlonglong(id)).add(ts::DT_UINT32, 621, 1));
    table.apply(
        Owner, request(61, 5).add(ts::DT_INT64, 847, qlonglong(id)).add(ts::DT_UINT32, 621, 3));
    QCOMPARE(table.profileDataRequestCount(id), 3);
    QCOMPARE(table.profileDataRequestCount(id, 3), 2);
    QCOMPARE(table.profileDataRequestCount(id, 1), 1);
    table.clearRequests();
    QCOMPARE(table.profileDataRequestCount(id), 0);
}

void tst_VTestExtendedProfiles::profileDataFailures()
{
    VTestExtendedProfiles table;
    const qint64 id = table.addProfile(profile(Single, QStringLiteral("Mia")));
    const auto unknown = table.apply(Owner, request(61, 5).add(ts::DT_INT64, 847, qlonglong(7)));
    QCOMPARE(unknown->errorCode, quint32(ts::REQERR_COMMANDFAILED));
    QCOMPARE(table.apply(Owner, request(61, 5))->errorCode, quint32(ts::REQERR_INVALIDMESSAGE));

    table.setProfileDataFailure(id, 99);
    QCOMPARE(
        table.apply(Owner, request(61, 5).add(ts::DT_INT64, 847, qlonglong(id)))->errorCode, 99u);
    table.setProfileDataFailure(id, 0);
    QCOMPARE(
        table.apply(Owner, request(61, 5).add(ts::DT_INT64, 847, qlonglong(id)))->errorCode, 0u);
    QCOMPARE(table.profileDataRequestCount(id), 2);
}

void tst_VTestExtendedProfiles::findMatchesAndOrdersBySum_data()
{
    QTest::addColumn<int>("criteria");
    QTest::addColumn<QStringList>("rows");

    // Anna: female, 1985-02-28, single, hobbies "Lesen, Kino". Bea: female, no birthday,
    // about me "Kino". Carl: male, 1964-02-29. Dora (chat community) never shows.
    QTest::newRow("no criteria: every profile with sum 0")
        << 0 << QStringList { "Anna:0", "Bea:0", "Carl:0" };
    QTest::newRow("keyword in any text") << 1 << QStringList { "Anna:1", "Bea:1", "Carl:0" };
    QTest::newRow("text criterion in its own field")
        << 2 << QStringList { "Anna:1", "Bea:0", "Carl:0" };
    QTest::newRow("choice and keyword") << 3 << QStringList { "Anna:65537", "Bea:65537", "Carl:0" };
    QTest::newRow("age range 30 to 39 on a leap day")
        << 4 << QStringList { "Anna:65536", "Bea:0", "Carl:0" };
    QTest::newRow("60 and older") << 5 << QStringList { "Carl:65536", "Anna:0", "Bea:0" };
    QTest::newRow("upper age bound") << 6 << QStringList { "Anna:65536", "Bea:0", "Carl:0" };
}

void tst_VTestExtendedProfiles::findMatchesAndOrdersBySum()
{
    QFETCH(int, criteria);
    QFETCH(QStringList, rows);

    VTestExtendedProfiles table;
    auto anna = profile(Single, QStringLiteral("Anna"));
    anna.texts.insert(111, QStringLiteral("Lesen, Kino"));
    anna.listItems.insert(111, { QStringLiteral("Lesen"), QStringLiteral("Kino") });
    anna.numbers.insert(101, 2);
    anna.numbers.insert(404, 1);
    anna.numbers.insert(10001, QDate(1985, 2, 28).toJulianDay());
    auto bea = profile(Single, QStringLiteral("Bea"));
    bea.texts.insert(110, QStringLiteral("Ich mag KINO"));
    bea.numbers.insert(101, 2);
    auto carl = profile(Single, QStringLiteral("Carl"));
    carl.numbers.insert(101, 1);
    carl.numbers.insert(10001, QDate(1964, 2, 29).toJulianDay());
    auto dora = profile(ChatCommunity, QStringLiteral("Dora"));
    dora.texts.insert(111, QStringLiteral("Kino"));
    QHash<qint64, QString> names;
    for (const auto &p : { anna, bea, carl, dora })
        names.insert(table.addProfile(p), p.texts.value(100));

    VTestMessage find = findRequest(Single, 0, 10);
    switch (criteria) {
    case 1:
        find.add(ts::DT_UINT32, 855, 9).add(ts::DT_TEXT, 849, QByteArray("kino"));
        break;
    case 2:
        find.add(ts::DT_UINT32, 855, 5)
            .add(ts::DT_UINT32, 844, 111)
            .add(ts::DT_TEXT, 849, QByteArray("kino"));
        break;
    case 3:
        find.add(ts::DT_UINT32, 855, 9)
            .add(ts::DT_TEXT, 849, QByteArray("Kino"))
            .add(ts::DT_UINT32, 855, 19)
            .add(ts::DT_UINT32, 844, 101)
            .add(ts::DT_UINT32, 846, 2);
        break;
    case 4:
        find.add(ts::DT_UINT32, 855, 43)
            .add(ts::DT_UINT32, 844, 10001)
            .add(ts::DT_UINT32, 846, 2446124)
            .add(ts::DT_UINT32, 846, 2449413);
        break;
    case 5:
        find.add(ts::DT_UINT32, 855, 31)
            .add(ts::DT_UINT32, 844, 10001)
            .add(ts::DT_UINT32, 846, 2438455);
        break;
    case 6:
        find.add(ts::DT_UINT32, 855, 27)
            .add(ts::DT_UINT32, 844, 10001)
            .add(ts::DT_UINT32, 846, QDate(1985, 2, 28).toJulianDay());
        break;
    default:
        break;
    }
    const auto answer = table.apply(Owner, find);
    QVERIFY(answer);
    const ParsedTable parsed = tableOf(*answer);
    QVERIFY(parsed.ok);
    QCOMPARE(parsed.columns, QList<QByteArray>({ "PID", "SUM" }));
    QStringList read;
    for (const auto &row : parsed.rows)
        read.append(names.value(row.at(0).toLongLong()) + ':' + QString::fromLatin1(row.at(1)));
    QCOMPARE(read, rows);
    QCOMPARE(table.findRequests().size(), 1);
    QCOMPARE(table.findRequests().first().answered.size(), rows.size());
}

void tst_VTestExtendedProfiles::findPagesAndFilters()
{
    VTestExtendedProfiles table;
    QList<qint64> ids;
    for (int i = 0; i < 25; ++i) {
        auto p = profile(Single, QStringLiteral("P%1").arg(i));
        p.online = i % 2 == 0;
        if (i % 3 == 0)
            p.picture = "img";
        p.active = i != 24;
        ids.append(table.addProfile(p));
    }
    const auto page = table.apply(Owner, findRequest(Single, 20, 10));
    const ParsedTable parsed = tableOf(*page);
    QCOMPARE(parsed.rows.size(), 4); // the inactive 25th never shows
    QCOMPARE(parsed.rows.first().first(), QByteArray::number(ids.at(20)));
    const auto request = table.findRequests().last();
    QCOMPARE(request.firstRow, 20u);
    QCOMPARE(request.rowCount, 10u);
    QCOMPARE(request.language, 1031u);

    const auto online = tableOf(*table.apply(Owner, findRequest(Single, 0, 100, 1)));
    QCOMPARE(online.rows.size(), 12);
    const auto both = tableOf(*table.apply(Owner, findRequest(Single, 0, 100, 3)));
    QCOMPARE(both.rows.size(), 4); // 0, 6, 12, 18
    QCOMPARE(tableOf(*table.apply(Owner, findRequest(Single, 100, 10))).rows.size(), 0);
}

void tst_VTestExtendedProfiles::findRefusesBrokenConditions()
{
    VTestExtendedProfiles table;
    const QList<VTestMessage> broken {
        findRequest(Single, 0, 10).add(ts::DT_UINT32, 855, 9),
        findRequest(Single, 0, 10).add(ts::DT_UINT32, 855, 77),
        findRequest(Single, 0, 10)
            .add(ts::DT_UINT32, 855, 43)
            .add(ts::DT_UINT32, 844, 10001)
            .add(ts::DT_UINT32, 846, 1),
        request(61, 3).add(ts::DT_UINT32, 841, Single),
    };
    for (const VTestMessage &find : broken)
        QCOMPARE(table.apply(Owner, find)->errorCode, quint32(ts::REQERR_INVALIDMESSAGE));
    QVERIFY(table.findRequests().isEmpty());
}

void tst_VTestExtendedProfiles::newestListsActiveProfilesNewestFirst()
{
    VTestExtendedProfiles table;
    const qint64 a = table.addProfile(profile(Single, QStringLiteral("A")));
    table.addProfile(profile(ChatCommunity, QStringLiteral("B")));
    auto inactive = profile(Single, QStringLiteral("C"));
    inactive.active = false;
    table.addProfile(inactive);
    const qint64 d = table.addProfile(profile(Single, QStringLiteral("D")));
    const auto answer = table.apply(Owner, request(61, 7).add(ts::DT_UINT32, 841, Single));
    const ParsedTable parsed = tableOf(*answer);
    QCOMPARE(parsed.columns, QList<QByteArray>({ "PID" }));
    QCOMPARE(parsed.rows,
        QList<QList<QByteArray>>({ { QByteArray::number(d) }, { QByteArray::number(a) } }));
}

void tst_VTestExtendedProfiles::suggestionsAndTags()
{
    VTestExtendedProfiles table;
    table.setSuggestions(Single, { { 106, { "Deutsch", "Englisch" } }, { 111, { "Lesen" } } });
    table.setTags(Single, { { "Musik", 300 }, { "Kino", -1 } });
    const auto suggestions = table.apply(
        Owner, request(65, 1).add(ts::DT_UINT32, 841, Single).add(ts::DT_UINT32, 860, 1031));
    QCOMPARE(describe(suggestions->args),
        QStringList(
            { "6/844=106", "32/845=Deutsch", "32/845=Englisch", "6/844=111", "32/845=Lesen" }));
    const auto tags = table.apply(
        Owner, request(65, 2).add(ts::DT_UINT32, 841, Single).add(ts::DT_UINT32, 860, 1031));
    QCOMPARE(describe(tags->args),
        QStringList({ "32/845=Musik", "5/846=300", "32/845=Kino", "5/846=-1" }));
    const auto other = table.apply(Owner, request(65, 2).add(ts::DT_UINT32, 841, ChatCommunity));
    QVERIFY(other->args.isEmpty());
}

QTEST_MAIN(tst_VTestExtendedProfiles)
#include "tst_vtestextendedprofiles.moc"
