#include "vprotocolmessage.h"
#include "vserverdataresultset.h"

#include <QtTest>

using namespace vorlyn;

class tst_VServerDataResultSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesWorkedExample();
    void readsWorkedExample();
    void widthFollowsLongestCell_data();
    void widthFollowsLongestCell();
    void emptyTableHasDescriptorsOnly();
    void binaryColumnRoundTrips();
    void readsMalformedStreamsAsInvalid_data();
    void readsMalformedStreamsAsInvalid();
    void hostileCountsAllocateNothing_data();
    void hostileCountsAllocateNothing();
    void reusedSetIsClearedBeforeReading();
    void keptFuzzInputsReadWithoutCrash();
    void columnLookup();
    void cursorMoves();
    void killRowKeepsIteration();
    void textFormOfWorkedExample();
    void readsTextForm_data();
    void readsTextForm();
    void valueDecodes_data();
    void valueDecodes();
    void dumpsGrid();
    void loadsFromMessage_data();
    void loadsFromMessage();
    void outOfRangeAccessChangesNothing();
    void variadicAssign();
};

static QByteArray resultSetHex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

static const char *kExampleHex
    = "02 00 02 00 01 49 44 00 01 00 4E 41 4D 45 00 01 00 01 37 03 42 6F 62 02 31 32 02 41 6C";

static VServerDataResultSet exampleTable()
{
    VServerDataResultSet set;
    set.AssignFrom({ "ID", "NAME" }, 0);
    set.addRow();
    set.set(0, "7");
    set.set(1, "Bob");
    set.addRow();
    set.set(0, "12");
    set.set(1, "Al");
    return set;
}

void tst_VServerDataResultSet::writesWorkedExample()
{
    const QByteArray bytes = exampleTable().AsString();
    QCOMPARE(bytes.size(), 29);
    QCOMPARE(bytes, resultSetHex(kExampleHex));
}

void tst_VServerDataResultSet::readsWorkedExample()
{
    VServerDataResultSet set;
    QVERIFY(set.AssignFromString(resultSetHex(kExampleHex)));
    QVERIFY(set.valid());
    QCOMPARE(set.colCount(), 2);
    QCOMPARE(set.rowCount(), 2);
    QCOMPARE(set.getColName(0), QByteArray("ID"));
    QCOMPARE(set.isColBinary(1), false);
    QStringList seen;
    for (set.first(); set.neof(); set.next())
        seen << set.value("ID", true) + "/" + set.value("NAME", false);
    QCOMPARE(seen, QStringList({ "7/Bob", "12/Al" }));
}

void tst_VServerDataResultSet::widthFollowsLongestCell_data()
{
    QTest::addColumn<int>("longest");
    QTest::addColumn<int>("width");
    QTest::newRow("255") << 255 << 1;
    QTest::newRow("256") << 256 << 2;
    QTest::newRow("65535") << 65535 << 2;
    QTest::newRow("65536") << 65536 << 3;
    QTest::newRow("16777216") << 16777216 << 4;
}

void tst_VServerDataResultSet::widthFollowsLongestCell()
{
    QFETCH(int, longest);
    QFETCH(int, width);
    VServerDataResultSet set;
    set.AssignFrom({ "A" }, 2);
    set.__setXY(0, 0, "x");
    set.__setXY(0, 1, QByteArray(longest, 'y'));
    const QByteArray bytes = set.AsString();
    QCOMPARE(int(uchar(bytes.at(4))), width);
    QCOMPARE(bytes.size(), 5 + (1 + 3) + 1 + longest + 2 * width);
    // The short cell's length fills the whole width too.
    QCOMPARE(bytes.mid(9, width), QByteArray(1, 1) + QByteArray(width - 1, 0));

    VServerDataResultSet back;
    QVERIFY(back.AssignFromString(bytes));
    back.last();
    QCOMPARE(back.get(0).size(), longest);
}

void tst_VServerDataResultSet::emptyTableHasDescriptorsOnly()
{
    VServerDataResultSet set;
    set.AssignFrom({ "A", "BC" }, 0);
    const QByteArray bytes = set.AsString();
    QCOMPARE(bytes, resultSetHex("02 00 00 00 01 41 00 01 00 42 43 00 01 00"));
    VServerDataResultSet back;
    QVERIFY(back.AssignFromString(bytes));
    QVERIFY(back.valid());
    QCOMPARE(back.colCount(), 2);
    QVERIFY(!back.neof());
}

void tst_VServerDataResultSet::binaryColumnRoundTrips()
{
    // Column B is binary (flag 0) and holds a zero byte.
    const QByteArray bytes = resultSetHex("01 00 01 00 01 42 00 00 00 03 61 00 62");
    VServerDataResultSet set;
    QVERIFY(set.AssignFromString(bytes));
    QVERIFY(set.isColBinary(0));
    QCOMPARE(set.get(0), QByteArray("a\0b", 3));
    QCOMPARE(set.value("B", true), QString("a"));
    QCOMPARE(set.AsString(), bytes);
}

void tst_VServerDataResultSet::readsMalformedStreamsAsInvalid_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::newRow("empty") << QByteArray() << false;
    QTest::newRow("four bytes") << resultSetHex("00 00 00 00") << false;
    QTest::newRow("no table") << resultSetHex("00 00 00 00 01") << true;
    QTest::newRow("name without terminator") << resultSetHex("01 00 00 00 01 41 42") << false;
    QTest::newRow("flag cut off") << resultSetHex("01 00 00 00 01 41 00 01") << false;
    QTest::newRow("last cell one byte short") << resultSetHex(kExampleHex).left(28) << false;
    QTest::newRow("cell length cut off") << resultSetHex("01 00 01 00 02 41 00 01 00 05") << false;
    QTest::newRow("width 5") << resultSetHex("01 00 01 00 05 41 00 01 00 00 00 00 00 00") << false;
    QTest::newRow("width 0xFF") << resultSetHex("01 00 01 00 FF 41 00 01 00 00") << false;
    QTest::newRow("extra bytes ignored") << resultSetHex(kExampleHex) + "tail" << true;
    QTest::newRow("rows without columns") << resultSetHex("00 00 03 00 01") << true;
}

void tst_VServerDataResultSet::readsMalformedStreamsAsInvalid()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    VServerDataResultSet set;
    QCOMPARE(set.AssignFromString(bytes), ok);
    QCOMPARE(set.valid(), ok);
    if (!ok) {
        QCOMPARE(set.rowCount(), 0);
        QCOMPARE(set.getColName(0), QByteArray());
    }
}

void tst_VServerDataResultSet::hostileCountsAllocateNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // 65535 x 65535 cells announced by a handful of bytes.
    QTest::newRow("huge table, width 1") << resultSetHex("01 00 FF FF 01 41 00 01 00 00 00 00");
    QTest::newRow("huge table, width 0") << resultSetHex("01 00 FF FF 00 41 00 01 00");
    QTest::newRow("many columns, few bytes") << resultSetHex("FF FF FF FF 01 41 00 01 00");
    QTest::newRow("cell length 0xFFFFFFFF") << resultSetHex("01 00 01 00 04 41 00 01 00 FF FF FF FF 00");
}

void tst_VServerDataResultSet::hostileCountsAllocateNothing()
{
    QFETCH(QByteArray, bytes);
    VServerDataResultSet set;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!set.AssignFromString(bytes));
    QVERIFY(timer.elapsed() < 1000);
    QCOMPARE(set.rowCount(), 0);
}

void tst_VServerDataResultSet::reusedSetIsClearedBeforeReading()
{
    VServerDataResultSet set;
    QVERIFY(set.AssignFromString(resultSetHex(kExampleHex)));
    set.next();
    QVERIFY(set.AssignFromString(resultSetHex("01 00 01 00 01 49 44 00 01 00 01 39")));
    QCOMPARE(set.colCount(), 1);
    QCOMPARE(set.rowCount(), 1);
    QCOMPARE(set.getColName(1), QByteArray());
    QCOMPARE(set.getColIdx("NAME"), -1);
    QCOMPARE(set.value("ID", true), QString("9"));

    QVERIFY(!set.AssignFromString(resultSetHex("01 00")));
    QVERIFY(!set.valid());
    QCOMPARE(set.rowCount(), 0);
}

void tst_VServerDataResultSet::keptFuzzInputsReadWithoutCrash()
{
    const QDir corpus(QFINDTESTDATA("data/fuzz_serverdataresultset"));
    QVERIFY(corpus.exists());
    const QStringList files = corpus.entryList(QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString &name : files) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        VServerDataResultSet set;
        if (set.AssignFromString(file.readAll())) {
            VServerDataResultSet again;
            QVERIFY2(again.AssignFromString(set.AsString()), qPrintable(name));
            QCOMPARE(again.rowCount(), set.rowCount());
        }
    }
}

void tst_VServerDataResultSet::columnLookup()
{
    VServerDataResultSet defined;
    defined.AssignFrom({ "Id", "name" }, 1);
    QCOMPARE(defined.getColName(0), QByteArray("ID"));
    QCOMPARE(defined.getColIdx("id"), 0);
    QCOMPARE(defined.getColIdx("NaMe"), 1);
    QCOMPARE(defined.getColIdx("other"), -1);
    QCOMPARE(defined.getByColName("other"), QByteArray());

    // Received names keep their case, so a lower-case name cannot be found; with two columns of
    // one name the first wins.
    VServerDataResultSet received;
    QVERIFY(received.AssignFromString(
        resultSetHex("03 00 01 00 01 49 64 00 01 00 58 00 01 00 58 00 01 00 01 61 01 62 01 63")));
    QCOMPARE(received.getColIdx("id"), -1);
    QCOMPARE(received.getColIdx("Id"), -1);
    QCOMPARE(received.getColIdx("x"), 1);
    QCOMPARE(received.getByColName("X"), QByteArray("b"));

    received.renameCol("X", "y");
    QCOMPARE(received.getColIdx("Y"), 1);
    QCOMPARE(received.getColIdx("X"), 2);
}

void tst_VServerDataResultSet::cursorMoves()
{
    VServerDataResultSet set = exampleTable();
    set.first();
    set.prior();
    QCOMPARE(set.bof(), true);
    QCOMPARE(set.neof(), true);
    QCOMPARE(set.get(0), QByteArray());
    set.prior();
    QVERIFY(set.bof());
    set.next();
    QCOMPARE(set.get(0), QByteArray("7"));
    set.last();
    QCOMPARE(set.get(1), QByteArray("Al"));
    set.next();
    QVERIFY(set.eof());
    set.next();
    QVERIFY(set.eof());
    set.prior();
    QCOMPARE(set.get(0), QByteArray("12"));

    VServerDataResultSet empty;
    QVERIFY(!empty.valid());
    QCOMPARE(empty.colCount(), -1);
    QVERIFY(!empty.neof());
    empty.last();
    QVERIFY(empty.bof());
}

void tst_VServerDataResultSet::killRowKeepsIteration()
{
    VServerDataResultSet set;
    set.AssignFrom({ "N" }, 5);
    for (int row = 0; row < 5; ++row)
        set.__setXY(0, row, QByteArray::number(row));
    set.first();
    set.next();
    set.next();
    set.killRow();
    QCOMPARE(set.rowCount(), 4);
    set.next();
    QCOMPARE(set.get(0), QByteArray("3"));

    set.limitSetRel(2);
    QCOMPARE(set.rowCount(), 2);
    set.last();
    QCOMPARE(set.get(0), QByteArray("1"));
}

void tst_VServerDataResultSet::textFormOfWorkedExample()
{
    QCOMPARE(exampleTable().syncToString(), QByteArray("'2';'2';'ID';'NAME';'7';'Bob';'12';'Al'"));
    VServerDataResultSet set;
    set.AssignFrom({ "A" }, 1);
    set.__setXY(0, 0, "it's");
    QCOMPARE(set.syncToString(), QByteArray("'1';'1';'A';'it''s'"));
}

void tst_VServerDataResultSet::readsTextForm_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QByteArrayList>("cells");
    QTest::newRow("quote inside") << QByteArray("'1';'1';'A';'it''s'") << true << 1
                                  << QByteArrayList({ "it's" });
    QTest::newRow("cell missing") << QByteArray("'1';'2';'A';'x'") << false << -1
                                  << QByteArrayList();
    QTest::newRow("hex 0x1F") << QByteArray("'0x1F';'0';")
            + QByteArray(31 * 4, ' ').replace("    ", "'c';")
                              << true << 31 << QByteArrayList();
    QTest::newRow("hex x1F") << QByteArray("'x1F';'0';")
            + QByteArray(31 * 4, ' ').replace("    ", "'c';")
                             << true << 31 << QByteArrayList();
    QTest::newRow("31abc") << QByteArray("'31abc';'0';")
            + QByteArray(31 * 4, ' ').replace("    ", "'c';")
                           << true << 31 << QByteArrayList();
    QTest::newRow("negative") << QByteArray("'-3';'0'") << false << -1 << QByteArrayList();
    QTest::newRow("one token") << QByteArray("'1'") << false << -1 << QByteArrayList();
    QTest::newRow("open token dropped")
        << QByteArray("'1';'1';'A';'x") << false << -1 << QByteArrayList();
    QTest::newRow("junk between tokens")
        << QByteArray("x'1'y;;'1' 'A'-'v' tail 'extra'") << true << 1 << QByteArrayList({ "v" });
    QTest::newRow("huge row count")
        << QByteArray("'1';'2147483647';'A';'x'") << false << -1 << QByteArrayList();
    QTest::newRow("huge count overflowing")
        << QByteArray("'0xFFFFFFFFFFFFFFFFFF';'9'") << false << -1 << QByteArrayList();
    QTest::newRow("rows without columns, huge")
        << QByteArray("'0';'2000000000'") << false << -1 << QByteArrayList();
}

void tst_VServerDataResultSet::readsTextForm()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(int, columns);
    QFETCH(QByteArrayList, cells);
    VServerDataResultSet set = exampleTable();
    QCOMPARE(set.syncFromString(text), ok);
    QCOMPARE(set.colCount(), columns);
    if (!ok) {
        QCOMPARE(set.rowCount(), 0);
        return;
    }
    QByteArrayList read;
    for (set.first(); set.neof(); set.next()) {
        for (int col = 0; col < set.colCount(); ++col)
            read << set.get(col);
    }
    QCOMPARE(read, cells);
}

void tst_VServerDataResultSet::valueDecodes_data()
{
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<bool>("utf8");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf-8") << QByteArray("\xC3\xA4") << true << QString(QChar(0xE4));
    QTest::newRow("latin-1") << QByteArray("\xC3\xA4") << false
                             << QString(QChar(0xC3)) + QChar(0xA4);
    QTest::newRow("stops at zero") << QByteArray("ab\0cd", 5) << false << QString("ab");
}

void tst_VServerDataResultSet::valueDecodes()
{
    QFETCH(QByteArray, cell);
    QFETCH(bool, utf8);
    QFETCH(QString, text);
    VServerDataResultSet set;
    set.AssignFrom({ "CAPTION" }, 1);
    set.__setXY(0, 0, cell);
    QCOMPARE(set.value("caption", utf8), text);
    QCOMPARE(set.value("missing", utf8), QString());
}

void tst_VServerDataResultSet::dumpsGrid()
{
    QCOMPARE(
        exampleTable().dump(), QByteArray("|ID|NAME|\r\n+--+----+\r\n|7 |Bob |\r\n|12|Al  |\r\n"));
}

void tst_VServerDataResultSet::loadsFromMessage_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("ok");
    QTest::newRow("binary argument") << int(VProtocolDef::DT_BINARY) << true;
    QTest::newRow("number argument") << int(VProtocolDef::DT_UINT32) << false;
}

void tst_VServerDataResultSet::loadsFromMessage()
{
    QFETCH(int, type);
    QFETCH(bool, ok);
    VProtocolMessage message(21, 2);
    message.addArg(
        type, 100, type == VProtocolDef::DT_BINARY ? QVariant(resultSetHex(kExampleHex)) : QVariant(7u));
    VServerDataResultSet set;
    QCOMPARE(set.load(&message), ok);
    if (ok)
        QCOMPARE(set.rowCount(), 2);
    QVERIFY(!message.hasNextArg());
    QVERIFY(!set.load(&message));
    QVERIFY(!set.load(nullptr));
}

void tst_VServerDataResultSet::outOfRangeAccessChangesNothing()
{
    VServerDataResultSet set = exampleTable();
    set.first();
    QVERIFY(!set.set(2, "x"));
    QVERIFY(!set.set(-1, "x"));
    set.__setXY(0, 5, "x");
    set.__setXY(-1, 0, "x");
    QCOMPARE(set.AsString(), resultSetHex(kExampleHex));
    QCOMPARE(set.getColName(7), QByteArray());
    QVERIFY(!set.isColBinary(7));
    set.last();
    set.next();
    QVERIFY(!set.set(0, "x"));
    QCOMPARE(set.get(0), QByteArray());

    // Copies are deep.
    VServerDataResultSet copy = set;
    copy.first();
    copy.set(0, "changed");
    set.first();
    QCOMPARE(set.get(0), QByteArray("7"));
}

void tst_VServerDataResultSet::variadicAssign()
{
    VServerDataResultSet set;
    QVERIFY(set.AssignFrom(2, 3, "id", "Name"));
    QCOMPARE(set.colCount(), 2);
    QCOMPARE(set.rowCount(), 3);
    QCOMPARE(set.getColName(1), QByteArray("NAME"));
    QVERIFY(!set.AssignFrom(-1, 3, "id"));
    QVERIFY(!set.valid());
    QVERIFY(!set.AssignFrom({ "A" }, -1));
    QVERIFY(!set.valid());
}

QTEST_GUILESS_MAIN(tst_VServerDataResultSet)
#include "tst_vserverdataresultset.moc"
