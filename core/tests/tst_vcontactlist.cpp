#include "vcontactlist.h"

#include <QDataStream>
#include <QTest>

using namespace vorlyn;

class tst_VContactList : public QObject
{
    Q_OBJECT

private slots:
    void mimeType();
    void toStringListKeepsOrder();
    void toSetDropsDuplicates();
    void streamFormIsCountThenIds();
    void readsShortStreamAsTheIdsPresent_data();
    void readsShortStreamAsTheIdsPresent();
};

void tst_VContactList::mimeType()
{
    QCOMPARE(VContactList::mimeType(), QStringLiteral("application/vnd.vorlyn.contactlist"));
}

void tst_VContactList::toStringListKeepsOrder()
{
    QCOMPARE((VContactList { 12, 3, -1 }).toStringList(), (QStringList { "12", "3", "-1" }));
    QVERIFY(VContactList().toStringList().isEmpty());
}

void tst_VContactList::toSetDropsDuplicates()
{
    QCOMPARE((VContactList { 5, 7, 5 }).toSet(), (QSet<VContact> { 5, 7 }));
}

void tst_VContactList::streamFormIsCountThenIds()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << VContactList { 1, 258 };
    }
    QCOMPARE(bytes.toHex(),
        QByteArray("00000002"
                   "00000001"
                   "00000102"));

    VContactList back;
    QDataStream in(bytes);
    in >> back;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(back, (VContactList { 1, 258 }));
}

void tst_VContactList::readsShortStreamAsTheIdsPresent_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<VContactList>("present");
    QTest::newRow("nothing") << QByteArray() << VContactList();
    QTest::newRow("count cut") << QByteArray::fromHex("0000") << VContactList();
    QTest::newRow("one id short") << QByteArray::fromHex("00000002"
                                                         "00000001")
                                  << VContactList { 1 };
    QTest::newRow("id cut") << QByteArray::fromHex("00000002"
                                                   "00000001"
                                                   "0000")
                            << VContactList { 1 };
    QTest::newRow("huge count") << QByteArray::fromHex("ffffffff"
                                                       "00000001")
                                << VContactList { 1 };
}

void tst_VContactList::readsShortStreamAsTheIdsPresent()
{
    QFETCH(QByteArray, bytes);
    QFETCH(VContactList, present);
    VContactList list { 99 };
    QDataStream in(bytes);
    in >> list;
    QVERIFY(in.status() != QDataStream::Ok);
    QCOMPARE(list, present);
}

QTEST_GUILESS_MAIN(tst_VContactList)
#include "tst_vcontactlist.moc"
