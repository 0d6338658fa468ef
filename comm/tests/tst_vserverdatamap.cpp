#include "vserverdatamap.h"

#include <QtTest>

using namespace vorlyn;

class tst_VServerDataMap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parsesBlocks_data();
    void parsesBlocks();
    void writesBlocks_data();
    void writesBlocks();
    void escapedTokensRoundTrip();
    void insertAndValue_data();
    void insertAndValue();
    void failedParseEmptiesUntilNextParse();
    void copyToMap();
    void keptFuzzInputsParseWithoutCrash();
};

using Entries = QList<QPair<QByteArray, QByteArray>>;

static Entries entriesOf(const VServerDataMap &map)
{
    Entries entries;
    for (const auto &[key, value] : map())
        entries.append({ QByteArray::fromStdString(key), QByteArray::fromStdString(value) });
    return entries;
}

void tst_VServerDataMap::parsesBlocks_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<Entries>("entries");
    const Entries ab { { "A", "1" }, { "B", "2" } };
    QTest::newRow("empty") << QByteArray() << true << Entries();
    QTest::newRow("two lines") << QByteArray("A=1\nB=2\n") << true << ab;
    QTest::newRow("one line") << QByteArray("A=1 B=2") << true << ab;
    QTest::newRow("spaces and CR LF")
        << QByteArray("  A = 1\r\n") << true << Entries { { "A", "1" } };
    QTest::newRow("soft hyphen is space") << QByteArray("A=1\xAD"
                                                        "B\xAD=\xAD"
                                                        "2")
                                          << true << ab;
    QTest::newRow("unquoted minus") << QByteArray("A=-5\n") << false << Entries();
    QTest::newRow("quoted minus") << QByteArray("A=\"-5\"\n") << true << Entries { { "A", "-5" } };
    QTest::newRow("escaped key and value")
        << QByteArray("\"a\\\"b\"=\"c\\\\d\"") << true << Entries { { "a\"b", "c\\d" } };
    QTest::newRow("ends after equals") << QByteArray("A=") << true << Entries();
    QTest::newRow("key without equals at end")
        << QByteArray("A=1 B") << true << Entries { { "A", "1" } };
    QTest::newRow("empty value") << QByteArray("A=\n") << true << Entries { { "A", "" } };
    QTest::newRow("later entry wins") << QByteArray("A=1 A=2") << true << Entries { { "A", "2" } };
    QTest::newRow("unterminated quote takes the rest")
        << QByteArray("A=\"x y") << true << Entries { { "A", "x y" } };
    QTest::newRow("trailing backslash dropped")
        << QByteArray("A=\"x\\") << true << Entries { { "A", "x" } };
    QTest::newRow("high byte unquoted") << QByteArray("A=\xE4") << false << Entries();
    QTest::newRow("line feed inside quotes")
        << QByteArray("A=\"1\n2\"") << true << Entries { { "A", "1\n2" } };
}

void tst_VServerDataMap::parsesBlocks()
{
    QFETCH(QByteArray, block);
    QFETCH(bool, ok);
    QFETCH(Entries, entries);
    VServerDataMap map(block);
    QCOMPARE(map.isValid(), ok);
    QCOMPARE(entriesOf(map), entries);
    QCOMPARE(map.AssignFromBinary(block.toStdString()), ok);
}

void tst_VServerDataMap::writesBlocks_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<bool>("force");
    QTest::addColumn<QByteArray>("block");
    const Entries example { { "NAME", "John Doe" }, { "A", "1" } };
    QTest::newRow("plain") << example << false << QByteArray("A=1\nNAME=\"John Doe\"\n");
    QTest::newRow("forced") << example << true
                            << QByteArray("\"A\"=\"1\"\n\"NAME\"=\"John Doe\"\n");
    QTest::newRow("empty value") << Entries { { "A", "" } } << false << QByteArray("A=\"\"\n");
    QTest::newRow("empty value before another entry")
        << Entries { { "A", "" }, { "B", "2" } } << false << QByteArray("A=\"\"\nB=2\n");
    QTest::newRow("empty key") << Entries { { "", "x" }, { "B", "2" } } << false
                               << QByteArray("\"\"=x\nB=2\n");
    QTest::newRow("byte order") << Entries { { "a", "1" }, { "B", "2" }, { "\xE4", "3" } } << false
                                << QByteArray("B=2\na=1\n\"\xE4\"=3\n");
    QTest::newRow("prefix first") << Entries { { "AB", "1" }, { "A", "2" } } << false
                                  << QByteArray("A=2\nAB=1\n");
}

void tst_VServerDataMap::writesBlocks()
{
    QFETCH(Entries, entries);
    QFETCH(bool, force);
    QFETCH(QByteArray, block);
    VServerDataMap map;
    for (const auto &entry : entries)
        map()[entry.first.toStdString()] = entry.second.toStdString();
    QCOMPARE(map.toByteArray(force), block);
    QCOMPARE(QByteArray::fromStdString(map.AsBinary(force)), block);
    VServerDataMap back(block);
    QVERIFY(back.isValid());
    QCOMPARE(back(), map());
}

void tst_VServerDataMap::escapedTokensRoundTrip()
{
    for (bool force : { false, true }) {
        VServerDataMap map;
        map()["a\"b"] = "c\\d";
        QCOMPARE(map.toByteArray(force), QByteArray("\"a\\\"b\"=\"c\\\\d\"\n"));
    }
}

void tst_VServerDataMap::insertAndValue_data()
{
    QTest::addColumn<bool>("utf8");
    QTest::newRow("utf-8") << true;
    QTest::newRow("local 8-bit") << false;
}

void tst_VServerDataMap::insertAndValue()
{
    QFETCH(bool, utf8);
    VServerDataMap map;
    QCOMPARE(map.value("RECIPIENT_NICKNAME", "none", utf8), QString("none"));
    const QString nick = QString::fromUtf8("J\xC3\xBCrgen \xE2\x82\xAC");
    map.insert("RECIPIENT_NICKNAME", nick, utf8);
    map.insert("A", "first", utf8);
    map.insert("A", "second", utf8);
    map.insert("CUT", QString("ab") + QChar(0) + "cd", utf8);
    QCOMPARE(map.value("RECIPIENT_NICKNAME", "none", utf8), nick);
    QCOMPARE(map.value("A", "none", utf8), QString("second"));
    QCOMPARE(map.value("CUT", "none", utf8), QString("ab"));
    QCOMPARE(map.value("MISSING", "none", utf8), QString("none"));

    // Through the block and back.
    VServerDataMap back(map.toByteArray(false));
    QVERIFY(back.isValid());
    QCOMPARE(back.value("RECIPIENT_NICKNAME", "none", utf8), nick);

    // A stored value with a zero byte reads up to it.
    map()["Z"] = std::string("x\0y", 3);
    QCOMPARE(map.value("Z", "none", utf8), QString("x"));
}

void tst_VServerDataMap::failedParseEmptiesUntilNextParse()
{
    VServerDataMap map(QByteArray("A=1"));
    QVERIFY(map.isValid());
    QVERIFY(!map.AssignFromBinary("A=1 B;"));
    QVERIFY(!map.isValid());
    QVERIFY(map().empty());
    map.insert("C", "3", true);
    QVERIFY(!map.isValid());
    QCOMPARE(map.value("C", "none", true), QString("none"));
    QVERIFY(map.AssignFromBinary("C=3"));
    QCOMPARE(map.value("C", "none", true), QString("3"));

    VServerDataMap copy(map);
    copy = VServerDataMap(QByteArray("X=;"));
    QVERIFY(!copy.isValid());
}

void tst_VServerDataMap::copyToMap()
{
    const VServerDataMap map(QByteArray("A=1 B=2"));
    VServerDataMap::Map target { { "old", "x" } };
    map.AssignToMap(target);
    QCOMPARE(target, map());
    VServerDataMap self(QByteArray("A=1"));
    self.AssignToMap(self());
    QCOMPARE(self().size(), size_t(1));
}

void tst_VServerDataMap::keptFuzzInputsParseWithoutCrash()
{
    const QDir corpus(QFINDTESTDATA("data/fuzz_serverdatamap"));
    QVERIFY(corpus.exists());
    const QStringList files = corpus.entryList(QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString &name : files) {
        QFile file(corpus.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const VServerDataMap map(file.readAll());
        if (map.isValid())
            QCOMPARE(VServerDataMap(map.toByteArray(true))(), map());
    }
}

QTEST_GUILESS_MAIN(tst_VServerDataMap)
#include "tst_vserverdatamap.moc"
