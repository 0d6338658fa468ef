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
    void readsShortStreamAsEmptyList_data();
    void readsShortStreamAsEmptyList();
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

void tst_VContactList::readsShortStreamAsEmptyList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("nothing") << QByteArray();
    QTest::newRow("count cut") << QByteArray::fromHex("0000");
    QTest::newRow("one id short") << QByteArray::fromHex("00000002"
                                                         "00000001");
    QTest::newRow("huge count") << QByteArray::fromHex("ffffffff"
                                                       "00000001");
}

void tst_VContactList::readsShortStreamAsEmptyList()
{
    QFETCH(QByteArray, bytes);
    VContactList list { 99 };
    QDataStream in(bytes);
    in >> list;
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(list.isEmpty());
}

QTEST_GUILESS_MAIN(tst_VContactList)
#include "tst_vcontactlist.moc"
