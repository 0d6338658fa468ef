#include "vbinarylist.h"
#include "vprotocolmessage.h"

#include <QtTest>

#include <memory>

using namespace vorlyn;

class tst_VBinaryList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void packsToDocumentedLayout();
    void valueBytesByType_data();
    void valueBytesByType();
    void roundTripKeepsRowsAndTypes();
    void textComesBackAsText();
    void partialRowsMergeWhenUnpacked();
    void rowsWithRepeatedFirstFieldStaySeparate();
    void emptyListAndEmptyBlock();
    void fieldOperationsReportResults();
    void rowNavigation();
    void removedColumnIsPackedWithoutValue();
    void protocolArgument();
    void truncatedBlocks_data();
    void truncatedBlocks();
    void copyIsDeep();
};

static QByteArray listHex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

static std::unique_ptr<VBinaryList> unpack(const QByteArray &bytes)
{
    return std::unique_ptr<VBinaryList>(VBinaryList::fromByteArray(&bytes));
}

void tst_VBinaryList::packsToDocumentedLayout()
{
    VBinaryList list;
    QVERIFY(list.addColumn(VProtocolDef::DT_TEXT, 2));
    QVERIFY(list.addColumn(VProtocolDef::DT_UINT8, 1));
    QVERIFY(!list.addColumn(VProtocolDef::DT_UINT32, 1));
    list.append();
    QVERIFY(list.setField(2, QStringLiteral("ab")));
    QVERIFY(list.setField(1, 5));
    VBinaryList::VBListResult result = VBinaryList::BLR_NOVALUE;
    QByteArray out("garbage");
    QVERIFY(list.toByteArray(&out, &result));
    QCOMPARE(result, VBinaryList::BLR_OK);
    QCOMPARE(out, listHex("02 00 00 00 01 00 02 02 00 20 01 00 05 02 00 02 00 00 00 61 62"));
    QCOMPARE(list.toByteArray(), out);
}

void tst_VBinaryList::valueBytesByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QVariant>("back");
    QTest::newRow("int8") << 1 << QVariant(-1) << listHex("FF") << QVariant(-1);
    QTest::newRow("uint8") << 2 << QVariant(255) << listHex("FF") << QVariant(255);
    QTest::newRow("int16") << 3 << QVariant(-2) << listHex("FE FF") << QVariant(-2);
    QTest::newRow("uint16") << 4 << QVariant(65534) << listHex("FE FF") << QVariant(65534);
    QTest::newRow("int32") << 5 << QVariant(-2) << listHex("FE FF FF FF") << QVariant(-2);
    QTest::newRow("uint32") << 6 << QVariant(0xFFFFFFFEu) << listHex("FE FF FF FF")
                            << QVariant(0xFFFFFFFEu);
    QTest::newRow("int64") << 7 << QVariant(qint64(-2)) << listHex("FE FF FF FF FF FF FF FF")
                           << QVariant(qint64(-2));
    QTest::newRow("uint64 above 2^32")
        << 8 << QVariant(quint64(0x123456789ull)) << listHex("89 67 45 23 01 00 00 00")
        << QVariant(quint64(0x123456789ull));
    QTest::newRow("float") << 16 << QVariant(1.5) << listHex("00 00 C0 3F") << QVariant(1.5);
    QTest::newRow("double") << 17 << QVariant(1.5) << listHex("00 00 00 00 00 00 F8 3F")
                            << QVariant(1.5);
    QTest::newRow("latin-1 text") << 32 << QVariant(QStringLiteral("\u00e4"))
                                  << listHex("01 00 00 00 E4") << QVariant(QStringLiteral("\u00e4"));
    QTest::newRow("bytes come back as text")
        << 32 << QVariant(QByteArray("xy")) << listHex("02 00 00 00 78 79")
        << QVariant(QStringLiteral("xy"));
}

void tst_VBinaryList::valueBytesByType()
{
    QFETCH(int, type);
    QFETCH(QVariant, value);
    QFETCH(QByteArray, bytes);
    QFETCH(QVariant, back);
    VBinaryList list;
    list.addColumn(uchar(type), 9);
    list.append();
    list.setField(9, value);
    const QByteArray packed = list.toByteArray();
    QCOMPARE(packed, listHex("01 00 00 00 09 00") + char(type) + listHex("09 00") + bytes);
    auto unpacked = unpack(packed);
    QCOMPARE(unpacked->count(), 1);
    QCOMPARE(unpacked->getField(9).metaType(), back.metaType());
    QCOMPARE(unpacked->getField(9), back);
}

void tst_VBinaryList::roundTripKeepsRowsAndTypes()
{
    VBinaryList list;
    list.addColumn(VProtocolDef::DT_TEXT, 1);
    list.addColumn(VProtocolDef::DT_UINT8, 2);
    list.addColumn(VProtocolDef::DT_UINT64, 3);
    for (int i = 0; i < 3; ++i) {
        list.append();
        list.setField(1, QStringLiteral("tag%1").arg(i));
        list.setField(2, i);
        list.setField(3, quint64(1) << (33 + i));
    }
    auto back = unpack(list.toByteArray());
    QCOMPARE(back->columns()->size(), 3);
    QCOMPARE(back->columns()->value(3), uchar(VProtocolDef::DT_UINT64));
    QCOMPARE(back->count(), 3);
    int i = 0;
    for (back->first(); !back->atEnd(); back->next(), ++i) {
        QCOMPARE(back->getField(1).toString(), QStringLiteral("tag%1").arg(i));
        QCOMPARE(back->getField(2).toInt(), i);
        QCOMPARE(back->getField(3).toULongLong(), quint64(1) << (33 + i));
    }
    QCOMPARE(i, 3);
}

void tst_VBinaryList::textComesBackAsText()
{
    VBinaryList list;
    list.addColumn(VProtocolDef::DT_TEXT, 1);
    list.append();
    list.setField(1, QByteArray("raw"));
    auto back = unpack(list.toByteArray());
    QCOMPARE(back->getField(1).metaType().id(), int(QMetaType::QString));
}

void tst_VBinaryList::partialRowsMergeWhenUnpacked()
{
    VBinaryList list;
    list.addColumn(VProtocolDef::DT_UINT8, 1);
    list.addColumn(VProtocolDef::DT_UINT8, 2);
    list.append();
    list.setField(1, 10);
    list.append();
    list.setField(2, 20);
    auto back = unpack(list.toByteArray());
    QCOMPARE(back->count(), 1);
    QCOMPARE(back->getField(1).toInt(), 10);
    QCOMPARE(back->getField(2).toInt(), 20);
}

void tst_VBinaryList::rowsWithRepeatedFirstFieldStaySeparate()
{
    VBinaryList list;
    list.addColumn(VProtocolDef::DT_UINT8, 1);
    list.addColumn(VProtocolDef::DT_UINT8, 2);
    list.append();
    list.setField(1, 10);
    list.append();
    list.setField(1, 11);
    list.setField(2, 21);
    auto back = unpack(list.toByteArray());
    QCOMPARE(back->count(), 2);
    QVERIFY(back->isNull(2));
    back->next();
    QCOMPARE(back->getField(2).toInt(), 21);
}

void tst_VBinaryList::emptyListAndEmptyBlock()
{
    VBinaryList list;
    list.addColumn(VProtocolDef::DT_UINT8, 1);
    VBinaryList::VBListResult result = VBinaryList::BLR_OK;
    QByteArray out;
    QVERIFY(list.toByteArray(&out, &result));
    QCOMPARE(result, VBinaryList::BLR_EMPTYLIST);
    QVERIFY(out.isEmpty());
    QVERIFY(list.toByteArray().isEmpty());
    auto back = unpack(QByteArray());
    QVERIFY(back->columns()->isEmpty());
    QVERIFY(back->isEmpty());
    QVERIFY(back->atEnd());
}

void tst_VBinaryList::fieldOperationsReportResults()
{
    VBinaryList list;
    list.addColumn(VProtocolDef::DT_UINT8, 1);
    list.addColumn(VProtocolDef::DT_UINT8, 2);
    list.append();
    VBinaryList::VBListResult result = VBinaryList::BLR_OK;
    QVERIFY(!list.setField(3, 1, &result));
    QCOMPARE(result, VBinaryList::BLR_UNKNOWNCOLUMN);
    QVERIFY(!list.getField(3, &result).isValid());
    QCOMPARE(result, VBinaryList::BLR_UNKNOWNCOLUMN);
    QVERIFY(!list.isNull(3, &result));
    QCOMPARE(result, VBinaryList::BLR_UNKNOWNCOLUMN);
    QVERIFY(!list.removeField(3, &result));
    QCOMPARE(result, VBinaryList::BLR_UNKNOWNCOLUMN);

    QVERIFY(!list.getField(2, &result).isValid());
    QCOMPARE(result, VBinaryList::BLR_NOVALUE);
    QVERIFY(list.isNull(2));
    QVERIFY(!list.removeField(2, &result));
    QCOMPARE(result, VBinaryList::BLR_NOFIELD);

    QVERIFY(list.setField(2, 7, &result));
    QCOMPARE(result, VBinaryList::BLR_OK);
    QVERIFY(list.setField(2, 8));
    QCOMPARE(list.getField(2, &result).toInt(), 8);
    QCOMPARE(result, VBinaryList::BLR_OK);
    QVERIFY(list.removeField(2, &result));
    QCOMPARE(result, VBinaryList::BLR_OK);
    QVERIFY(list.isNull(2));

    // Past the last row nothing changes.
    list.next();
    QVERIFY(list.atEnd());
    QVERIFY(!list.setField(1, 1, &result));
    QCOMPARE(result, VBinaryList::BLR_NOFIELD);
    QVERIFY(!list.getField(1, &result).isValid());
    QCOMPARE(result, VBinaryList::BLR_NOVALUE);
    list.remove();
    QCOMPARE(list.count(), 1);
}

void tst_VBinaryList::rowNavigation()
{
    VBinaryList list;
    list.addColumn(VProtocolDef::DT_UINT8, 1);
    for (int i = 0; i < 3; ++i) {
        list.append();
        list.setField(1, i);
    }
    list.first();
    list.append(); // the new last row becomes current
    QVERIFY(list.isNull(1));
    list.setField(1, 3);
    list.first();
    QCOMPARE(list.getField(1).toInt(), 0);
    list.next();
    list.insert(); // addresses the new row at index 1
    list.setField(1, 9);
    list.next();
    QCOMPARE(list.getField(1).toInt(), 1);
    list.first();
    list.remove(); // the following row becomes current
    QCOMPARE(list.getField(1).toInt(), 9);
    QCOMPARE(list.count(), 4);
    for (int i = 0; i < 10; ++i)
        list.next();
    QVERIFY(list.atEnd());
}

void tst_VBinaryList::removedColumnIsPackedWithoutValue()
{
    VBinaryList list;
    list.addColumn(VProtocolDef::DT_UINT8, 1);
    list.addColumn(VProtocolDef::DT_UINT8, 2);
    list.append();
    list.setField(1, 5);
    list.setField(2, 6);
    QVERIFY(list.removeColumn(2));
    QVERIFY(!list.removeColumn(2));
    QCOMPARE(list.toByteArray(), listHex("01 00 00 00 01 00 02 01 00 05 02 00"));
}

void tst_VBinaryList::protocolArgument()
{
    VBinaryList list;
    list.addColumn(VProtocolDef::DT_UINT16, 4);
    list.append();
    list.setField(4, 300);
    VProtocolMessage message;
    message.addArg(VProtocolDef::DT_UINT8, 1, 1);
    QVERIFY(list.toProtocol(831, &message));
    QCOMPARE(message.args().size(), 2);
    QCOMPARE(int(message.args().at(1).type()), 32);
    QCOMPARE(message.args().at(1).field(), quint16(831));

    std::unique_ptr<VBinaryList> back(VBinaryList::fromProtocol(&message, 1));
    QVERIFY(back);
    QCOMPARE(back->getField(4).toInt(), 300);
    QVERIFY(!VBinaryList::fromProtocol(&message, 0)); // not type 32
    QVERIFY(!VBinaryList::fromProtocol(&message, 2)); // past the last argument
    QVERIFY(!VBinaryList::fromProtocol(&message, -1));

    VBinaryList empty;
    VProtocolMessage other;
    QVERIFY(empty.toProtocol(5, &other));
    QCOMPARE(other.args().first().variant().toByteArray(), QByteArray());
}

void tst_VBinaryList::truncatedBlocks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    const QByteArray head = listHex("02 00 00 00 01 00 02 02 00 20");
    QTest::newRow("inside the count") << listHex("02 00") << 0 << 0;
    QTest::newRow("inside the columns") << head.left(7) << 1 << 0;
    QTest::newRow("huge column count") << listHex("FF FF FF 7F 01 00 02") << 1 << 0;
    QTest::newRow("negative column count") << listHex("FF FF FF FF 01 00 05") << 0 << 1;
    QTest::newRow("text count past the end")
        << head + listHex("01 00 05 02 00 09 00 00 00 61") << 2 << 1;
    QTest::newRow("negative text count") << head + listHex("01 00 05 02 00 FF FF FF FF 61") << 2 << 1;
    QTest::newRow("integer cut off") << head + listHex("02 00 01 00 00 00 61 01 00") << 2 << 1;
    QTest::newRow("trailing byte") << head + listHex("01 00 05 02 00 00 00 00 00 01") << 2 << 1;
    QTest::newRow("complete") << head + listHex("01 00 05 02 00 00 00 00 00") << 2 << 1;
}

void tst_VBinaryList::truncatedBlocks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, columns);
    QFETCH(int, rows);
    auto list = unpack(bytes);
    QCOMPARE(list->columns()->size(), columns);
    QCOMPARE(list->count(), rows);
}

void tst_VBinaryList::copyIsDeep()
{
    VBinaryList list;
    list.addColumn(VProtocolDef::DT_UINT8, 1);
    list.append();
    list.setField(1, 1);
    VBinaryList copy(list);
    copy.setField(1, 2);
    QCOMPARE(list.getField(1).toInt(), 1);
    QCOMPARE(copy.getField(1).toInt(), 2);
}

QTEST_GUILESS_MAIN(tst_VBinaryList)
#include "tst_vbinarylist.moc"
