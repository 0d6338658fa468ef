// The messenger tree of the invite-friends wizard, under QAbstractItemModelTester.

#include "rovedavovitem.h"
#include "rovedavovmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

class tst_RovedavovModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsTwoNetworksOfSixContacts();
    void answersOutsideTheTree();
    void ticksContactsAndNetworks_data();
    void ticksContactsAndNetworks();
    void itemsKnowTheirRow();
};

void tst_RovedavovModel::holdsTwoNetworksOfSixContacts()
{
    RovedavovModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"Title"_qs);
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 1);
    const QStringList networks = { "ICQ", "MSN" };
    for (int n = 0; n < 2; ++n) {
        const QModelIndex network = model.index(n, 0);
        QCOMPARE(network.data().toString(), networks.at(n));
        QVERIFY(!network.parent().isValid());
        QCOMPARE(network.data(Qt::CheckStateRole).toInt(), 0);
        QCOMPARE(model.rowCount(network), 6);
        QCOMPARE(int(model.flags(network)), 33);
        QStringList texts;
        for (int c = 0; c < 6; ++c) {
            const QModelIndex contact = model.index(c, 0, network);
            QCOMPARE(contact.parent(), network);
            QCOMPARE(model.rowCount(contact), 0);
            // Contacts of the first network start ticked, the others not.
            QCOMPARE(contact.data(Qt::CheckStateRole).toInt(), n == 0 ? 2 : 0);
            texts.append(contact.data().toString());
            QVERIFY(texts.last().contains(u", "_qs));
        }
        // Three sample texts, twice in the same order.
        QCOMPARE(texts.mid(3), texts.mid(0, 3));
        QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), 3);
    }
    QCOMPARE(model.index(0, 0, model.index(0, 0)).data().toString(),
        model.index(0, 0, model.index(1, 0)).data().toString());
}

void tst_RovedavovModel::answersOutsideTheTree()
{
    RovedavovModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(!model.index(2, 0).isValid());
    QVERIFY(!model.index(0, 1).isValid());
    QVERIFY(!model.index(-1, 0).isValid());
    QVERIFY(!model.index(6, 0, model.index(0, 0)).isValid());
    QVERIFY(!model.parent(QModelIndex()).isValid());
    QVERIFY(!model.data(QModelIndex()).isValid());
    QVERIFY(!model.index(0, 0).data(Qt::DecorationRole).isValid());
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QCOMPARE(model.rowCount(model.index(0, 0).siblingAtColumn(0)), 6);
}

void tst_RovedavovModel::ticksContactsAndNetworks_data()
{
    QTest::addColumn<int>("network");
    QTest::addColumn<int>("contact");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("tick");

    QTest::newRow("untick a contact")
        << 0 << 2 << int(Qt::CheckStateRole) << QVariant(false) << true << 0;
    QTest::newRow("tick a contact")
        << 1 << 5 << int(Qt::CheckStateRole) << QVariant(int(Qt::Checked)) << true << 2;
    QTest::newRow("tick a network")
        << 1 << -1 << int(Qt::CheckStateRole) << QVariant(true) << true << 2;
    QTest::newRow("display role refused")
        << 1 << 0 << int(Qt::DisplayRole) << QVariant(true) << false << 0;
    QTest::newRow("invalid index refused")
        << -1 << -1 << int(Qt::CheckStateRole) << QVariant(true) << false << 0;
}

void tst_RovedavovModel::ticksContactsAndNetworks()
{
    QFETCH(int, network);
    QFETCH(int, contact);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(int, tick);

    RovedavovModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QModelIndex index = network < 0 ? QModelIndex() : model.index(network, 0);
    if (contact >= 0)
        index = model.index(contact, 0, index);
    QCOMPARE(model.setData(index, value, role), accepted);
    QCOMPARE(changed.size(), accepted ? 1 : 0);
    if (!index.isValid())
        return;
    QCOMPARE(index.data(Qt::CheckStateRole).toInt(), tick);
    if (accepted)
        QCOMPARE(changed.at(0).at(0).toModelIndex(), index);
}

void tst_RovedavovModel::itemsKnowTheirRow()
{
    RovedavovItem root(QStringLiteral("root"));
    QCOMPARE(root.row(), 0);
    auto *first = new RovedavovItem(QStringLiteral("a"), &root);
    auto *second = new RovedavovItem(QStringLiteral("b"), &root);
    // Made with a parent but not yet entered in its list.
    QCOMPARE(first->row(), -1);
    QCOMPARE(root.childCount(), 0);
    root.appendChild(first);
    root.appendChild(second);
    QCOMPARE(first->row(), 0);
    QCOMPARE(second->row(), 1);
    QCOMPARE(second->parent(), &root);
    QVERIFY(!first->isTicked());
    // The root deletes its children (AddressSanitizer reports a leak otherwise).
}

QTEST_MAIN(tst_RovedavovModel)

#include "tst_rovedavovmodel.moc"
