// The address model over real address books written by the test (vCard files and the system
// book), always under QAbstractItemModelTester.

#include "addressbooktestsupport.h"
#include "addressmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;
using namespace addressbooktest;

namespace tst_addressmodel {

QByteArray card(const char *lines)
{
    return QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n") + lines + "END:VCARD\r\n";
}

QStringList friendTexts(const QList<Friend> &friends)
{
    QStringList out;
    for (const Friend &person : friends) {
        out.append(person.email() + QLatin1Char('|') + person.firstName() + QLatin1Char('|')
            + person.lastName() + QLatin1Char('|') + QString::number(person.userId()));
    }
    return out;
}

} // namespace tst_addressmodel

using tst_addressmodel::card;
using tst_addressmodel::friendTexts;

class tst_AddressModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void isEmptyWithoutAddressBooks();
    void showsPersonsTicked();
    void setsOnlyTheCheckStateOfValidRows_data();
    void setsOnlyTheCheckStateOfValidRows();
    void selectsAndDeselectsAllRowByRow();
    void givesTickedPersonsAsFriends();
    void copiesFriends();
};

void tst_AddressModel::init()
{
    QVERIFY(QDir(dataHome()).removeRecursively());
    QVERIFY(QDir(clientFolder()).removeRecursively());
}

void tst_AddressModel::isEmptyWithoutAddressBooks()
{
    AddressModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.columnCount(), 1);
    QVERIFY(model.selectedFriends().isEmpty());
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.selectAll();
    model.deselectAll();
    QCOMPARE(changed.size(), 0);
}

void tst_AddressModel::showsPersonsTicked()
{
    QVERIFY(writeSystemBook(
        { QString::fromUtf8(card("N:Berg;Anna;;;\r\nEMAIL:anna@example.org\r\n")) }));
    QVERIFY(writeFile(contactFolder() + QStringLiteral("/a.vcf"),
        card("EMAIL:plain@example.org\r\n") + card("N:;;;;\r\nEMAIL:bad address\r\n")));

    AddressModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(0, 0).data().toString(), u"Anna Berg, anna@example.org"_qs);
    // Without names: a blank, a comma, a blank and the address.
    QCOMPARE(model.index(1, 0).data().toString(), u" , plain@example.org"_qs);
    for (int row = 0; row < 2; ++row) {
        const QVariant tick = model.index(row, 0).data(Qt::CheckStateRole);
        QCOMPARE(tick.typeId(), QMetaType::Int);
        QCOMPARE(tick.toInt(), 2);
        QVERIFY(!model.index(row, 0).data(Qt::EditRole).isValid());
        QVERIFY(!model.index(row, 0).data(Qt::ToolTipRole).isValid());
    }
    QVERIFY(!model.data(QModelIndex()).isValid());
    // The table base's flags; no row has rows below it.
    QCOMPARE(model.flags(model.index(0, 0)),
        Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    // The base class's header: section numbers from 1.
    QCOMPARE(model.headerData(0, Qt::Horizontal), QVariant(1));
}

void tst_AddressModel::setsOnlyTheCheckStateOfValidRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<int>>("ticks");

    QTest::newRow("untick with false")
        << 1 << int(Qt::CheckStateRole) << QVariant(false) << true << QList<int> { 2, 0 };
    QTest::newRow("untick with Unchecked")
        << 0 << int(Qt::CheckStateRole) << QVariant(int(Qt::Unchecked)) << true
        << QList<int> { 0, 2 };
    QTest::newRow("tick again with Checked")
        << 0 << int(Qt::CheckStateRole) << QVariant::fromValue(Qt::Checked) << true
        << QList<int> { 2, 2 };
    QTest::newRow("display role refused")
        << 0 << int(Qt::DisplayRole) << QVariant(false) << false << QList<int> { 2, 2 };
    QTest::newRow("edit role refused")
        << 0 << int(Qt::EditRole) << QVariant(false) << false << QList<int> { 2, 2 };
    QTest::newRow("invalid index refused")
        << -1 << int(Qt::CheckStateRole) << QVariant(false) << false << QList<int> { 2, 2 };
}

void tst_AddressModel::setsOnlyTheCheckStateOfValidRows()
{
    QFETCH(int, row);
    QFETCH(int, role);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);
    QFETCH(QList<int>, ticks);

    QVERIFY(writeFile(contactFolder() + QStringLiteral("/a.vcf"),
        card("EMAIL:one@example.org\r\n") + card("EMAIL:two@example.org\r\n")));
    AddressModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const QModelIndex index = row < 0 ? QModelIndex() : model.index(row, 0);
    QCOMPARE(model.setData(index, value, role), accepted);
    QCOMPARE(changed.size(), accepted ? 1 : 0);
    if (accepted) {
        QCOMPARE(changed.at(0).at(0).toModelIndex(), index);
        QCOMPARE(changed.at(0).at(1).toModelIndex(), index);
    }
    QList<int> actual;
    for (int r = 0; r < model.rowCount(); ++r)
        actual.append(model.index(r, 0).data(Qt::CheckStateRole).toInt());
    QCOMPARE(actual, ticks);
}

void tst_AddressModel::selectsAndDeselectsAllRowByRow()
{
    QVERIFY(writeFile(contactFolder() + QStringLiteral("/a.vcf"),
        card("EMAIL:one@example.org\r\n") + card("EMAIL:two@example.org\r\n")
            + card("EMAIL:three@example.org\r\n")));
    AddressModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.deselectAll();
    QCOMPARE(changed.size(), 3);
    for (int row = 0; row < 3; ++row) {
        QCOMPARE(changed.at(row).at(0).toModelIndex(), model.index(row, 0));
        QCOMPARE(model.index(row, 0).data(Qt::CheckStateRole).toInt(), 0);
    }
    QVERIFY(model.selectedFriends().isEmpty());

    changed.clear();
    model.selectAll();
    // Every row reports its own change, ticked before or not.
    QCOMPARE(changed.size(), 3);
    QCOMPARE(model.selectedFriends().size(), 3);
}

void tst_AddressModel::givesTickedPersonsAsFriends()
{
    QVERIFY(
        writeSystemBook({ QString::fromUtf8(card("N:Berg;Anna;;;\r\nEMAIL:anna@example.org\r\n")),
            QString::fromUtf8(card("FN:Max Keller\r\nEMAIL:max@example.org\r\n")) }));
    QVERIFY(writeFile(contactFolder() + QStringLiteral("/a.vcf"),
        card("N:Roth;Jo;;;\r\nEMAIL:jo@example.org\r\n")
            + card("N:Berg;Anna;;;\r\nEMAIL:anna@example.org\r\n")));
    AddressModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 4);
    QVERIFY(model.setData(model.index(1, 0), false, Qt::CheckStateRole));
    QCOMPARE(friendTexts(model.selectedFriends()),
        QStringList({ "anna@example.org|Anna|Berg|0", "jo@example.org|Jo|Roth|0",
            "anna@example.org|Anna|Berg|0" }));
    // The ticks stay with the model: the address books are not read again.
    QVERIFY(QDir(contactFolder()).removeRecursively());
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), 0);
}

void tst_AddressModel::copiesFriends()
{
    Friend person;
    QCOMPARE(person.userId(), 0u);
    QVERIFY(
        person.email().isEmpty() && person.firstName().isEmpty() && person.lastName().isEmpty());
    person.setEmail(QStringLiteral("a@example.org"));
    person.setUserId(4000000000u);
    person.setFirstName(QStringLiteral("A"));
    person.setLastName(QStringLiteral("B"));
    Friend copy(person);
    Friend assigned;
    assigned = person;
    person.setEmail(QStringLiteral("changed@example.org"));
    QCOMPARE(friendTexts({ copy, assigned }),
        QStringList({ "a@example.org|A|B|4000000000", "a@example.org|A|B|4000000000" }));
}

QTEST_MAIN(tst_AddressModel)

#include "tst_addressmodel.moc"
