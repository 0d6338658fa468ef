#include "vbaseusermodel.h"
#include "vcontactlist.h"

#include <QDataStream>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

using namespace vorlyn;

class tst_VContactList : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();
    void dragFormBytes_data();
    void dragFormBytes();
    void readsDragForm_data();
    void readsDragForm();
    void dragFormDropsFlags();
    void variantAndStringLists();
    void sortsByRoleStably();
    void modelIndexesGiveEachContactOnce();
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

void tst_VContactList::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VContactList::dragFormBytes_data()
{
    QTest::addColumn<VContactList>("list");
    QTest::addColumn<QByteArray>("drag");
    QTest::addColumn<QByteArray>("csv");
    QTest::newRow("empty") << VContactList() << QByteArray::fromHex("00000000") << QByteArray();
    QTest::newRow("5 and 12") << VContactList { 5, 12 }
                              << QByteArray::fromHex("00000002"
                                                     "00000005"
                                                     "0000000c")
                              << QByteArray("5,12");
    QTest::newRow("negative") << VContactList { -1, 300 }
                              << QByteArray::fromHex("00000002"
                                                     "ffffffff"
                                                     "0000012c")
                              << QByteArray("-1,300");
}

void tst_VContactList::dragFormBytes()
{
    QFETCH(VContactList, list);
    QFETCH(QByteArray, drag);
    QFETCH(QByteArray, csv);
    const std::unique_ptr<QMimeData> data(list.toMimeData());
    QCOMPARE(data->formats(), (QStringList { "application/vnd.vorlyn.contactlist", "text/csv" }));
    QCOMPARE(data->data(VContactList::mimeType()), drag);
    QVERIFY(data->hasFormat(QStringLiteral("text/csv")));
    QCOMPARE(data->data(QStringLiteral("text/csv")), csv);
    QCOMPARE(VContactList::fromMimeData(data.get()), list);
}

void tst_VContactList::readsDragForm_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<VContactList>("expected");
    const QString type = VContactList::mimeType();
    QTest::newRow("empty payload") << type << QByteArray() << VContactList();
    QTest::newRow("count cut") << type << QByteArray::fromHex("000000") << VContactList();
    QTest::newRow("zero count") << type << QByteArray::fromHex("0000000000000005")
                                << VContactList();
    QTest::newRow("3 announced, 2 present") << type
                                            << QByteArray::fromHex("00000003"
                                                                   "00000005"
                                                                   "00000006")
                                            << VContactList { 5, 6 };
    QTest::newRow("2 present and 2 stray bytes") << type
                                                 << QByteArray::fromHex("00000003"
                                                                        "00000005"
                                                                        "00000006"
                                                                        "0007")
                                                 << VContactList { 5, 6, 0 };
    QTest::newRow("huge count") << type << QByteArray::fromHex("ffffffff00000009")
                                << VContactList { 9 };
    QTest::newRow("only csv") << QStringLiteral("text/csv") << QByteArray("5,12") << VContactList();
}

void tst_VContactList::readsDragForm()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(VContactList, expected);
    QMimeData data;
    data.setData(format, bytes);
    const VContactList list = VContactList::fromMimeData(&data);
    QCOMPARE(list.toStringList(), expected.toStringList());
    QVERIFY(VContactList::fromMimeData(nullptr).isEmpty());
}

void tst_VContactList::dragFormDropsFlags()
{
    VContact contact(7);
    contact.setOwnUserWriteProtection(false);
    contact.setOtherUserWriteProtection(true);
    const std::unique_ptr<QMimeData> data(VContactList(contact).toMimeData());
    const VContactList back = VContactList::fromMimeData(data.get());
    QCOMPARE(back.size(), 1);
    QCOMPARE(back.first().toLocalId(), 7);
    QVERIFY(back.first().ownUserWriteProtection());
    QVERIFY(!back.first().otherUserWriteProtection());
}

void tst_VContactList::variantAndStringLists()
{
    const VContactList list { 3, 1, 2 };
    QCOMPARE(list.toVariantList(), (QVariantList { 3, 1, 2 }));
    QCOMPARE(list.toStringList(), (QStringList { "3", "1", "2" }));
}

void tst_VContactList::sortsByRoleStably()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8101")));
    const VContact bert
        = VBaseUserModel::createContact(QStringLiteral("bert"), QStringLiteral("all"));
    const VContact anna1
        = VBaseUserModel::createContact(QStringLiteral("Anna"), QStringLiteral("all"));
    const VContact none = VBaseUserModel::createContact(QString(), QStringLiteral("all"));
    const VContact anna2
        = VBaseUserModel::createContact(QStringLiteral("Anna"), QStringLiteral("all"));
    const VContactList list { bert, anna1, none, anna2 };
    QCOMPARE(list.sortByRole(Vo::NicknameRole), (VContactList { none, anna1, anna2, bert }));
    QCOMPARE(VContactList { bert }.sortByRole(Vo::NicknameRole), VContactList { bert });
    QCOMPARE(list, (VContactList { bert, anna1, none, anna2 }));
}

void tst_VContactList::modelIndexesGiveEachContactOnce()
{
    // A flat model: every valid index is a contact, whatever its row.
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("a")));
    const QModelIndex index = model.index(0, 0);
    QVERIFY(vModelIndexIsContact(index));
    QVERIFY(!vModelIndexIsContact(QModelIndex()));
    QCOMPARE(vModelIndexToContact(QModelIndex()).toLocalId(), -1);
    QItemSelectionModel selection(&model);
    QVERIFY(vItemSelectionModelToContactList(selection).isEmpty());
}

QTEST_MAIN(tst_VContactList)
#include "tst_vcontactlist.moc"
