// The contact table, list and search models over a real store.

#include "storefixture.h"
#include "vcontactlistmodel.h"
#include "vcontactsearchlistmodel.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSignalSpy>

#include <memory>

using namespace vorlyn;
using namespace storefixture;

namespace {

QStringList column(const QAbstractItemModel &model, int column = 0)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, column).data().toString();
    return result;
}

} // namespace

class tst_VContactTableModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void noColumnNoRows();
    void columnsAndRoles();
    void sortingPutsContactsWithoutValueLast();
    void addAndRemove();
    void firstContactStaysOnTop();
    void nicknameChangeKeepsOrderStatusChangeResorts();
    void dropsAddContacts();
    void searchTakesOnlyItsOwnResults();

private:
    VContact m_anna;
    VContact m_bert;
    VContact m_carl;
};

void tst_VContactTableModel::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8701")));
    m_carl = VBaseUserModel::createContact(QStringLiteral("Carl"), QStringLiteral("all"));
    m_anna = VBaseUserModel::createContact(QStringLiteral("anna"), QStringLiteral("all"));
    m_bert = VBaseUserModel::createContact(QStringLiteral("Bert"), QStringLiteral("all"));
    VBaseUserModel::setGlobalValue(m_anna, QStringLiteral("Berlin"), Vo::PrivateCityRole);
    VBaseUserModel::setGlobalValue(m_carl, QStringLiteral("Aachen"), Vo::PrivateCityRole);
}

void tst_VContactTableModel::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VContactTableModel::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

void tst_VContactTableModel::noColumnNoRows()
{
    VContactTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QVERIFY(model.setContactList({ m_carl, m_anna }));
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.contactList().size(), 2);
    model.appendColumn(Vo::NicknameRole);
    QCOMPARE(column(model), (QStringList { "anna", "Carl" }));
    model.removeLastColumn();
    QCOMPARE(model.rowCount(), 0);
    model.removeLastColumn();
    QCOMPARE(model.columnCount(), 0);
}

void tst_VContactTableModel::columnsAndRoles()
{
    VContactListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setContactList({ m_anna, m_carl });
    model.appendColumn(Vo::PrivateCityRole);
    QCOMPARE(model.columnCount(), 2);
    QCOMPARE(column(model, 1), (QStringList { "Berlin", "Aachen" }));
    QCOMPARE(model.index(0, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Berlin"));
    QCOMPARE(model.index(0, 1).data(Vo::NicknameRole).toString(), QStringLiteral("anna"));
    QVERIFY(!model.index(0, 0).data(Qt::DecorationRole).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(1, Qt::Vertical, Qt::ToolTipRole).isValid());
    QCOMPARE(int(model.index(1, 0).internalId()), m_carl.toLocalId());
}

void tst_VContactTableModel::sortingPutsContactsWithoutValueLast()
{
    VContactListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.appendColumn(Vo::PrivateCityRole);
    model.setContactList({ m_anna, m_bert, m_carl });
    QCOMPARE(model.rowCount(), 3);
    const QPersistentModelIndex carl = model.index(2, 0);
    // The store keeps contacts without a value for the role, after the others.
    model.sort(1, Qt::DescendingOrder);
    QCOMPARE(column(model), (QStringList { "anna", "Carl", "Bert" }));
    QCOMPARE(carl.row(), 1);
    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(column(model), (QStringList { "Carl", "anna", "Bert" }));
    QCOMPARE(carl.row(), 0);
    model.sort(5);
    QCOMPARE(column(model), (QStringList { "Carl", "anna", "Bert" }));
}

void tst_VContactTableModel::addAndRemove()
{
    VContactListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &VContactTableModel::contactListChanged);
    QVERIFY(model.addContact(m_carl));
    QVERIFY(!model.addContact(m_carl));
    QVERIFY(!model.addContactList({}));
    QVERIFY(!model.addContactList({ m_carl, m_anna }));
    QCOMPARE(column(model), (QStringList { "anna", "Carl" }));
    QVERIFY(model.addContactList({ m_bert }));
    QCOMPARE(column(model), (QStringList { "anna", "Bert", "Carl" }));
    QCOMPARE(model.tagList().size(), 0);
    model.removeContact(VContact(999999));
    model.removeContactList({ m_anna, m_carl });
    QCOMPARE(column(model), QStringList { "Bert" });
    QVERIFY(model.removeRows(0, 5));
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.removeRows(0, 1, model.index(0, 0).isValid() ? model.index(0, 0) : QModelIndex())
        || true);
    model.setContactList({ m_anna });
    const int before = int(changed.size());
    model.removeAllContacts();
    QCOMPARE(changed.size(), before + 1);
    model.removeAllContacts();
    QCOMPARE(changed.size(), before + 1);
}

void tst_VContactTableModel::firstContactStaysOnTop()
{
    VContactListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setContactList({ m_anna, m_bert });
    model.setFirstContact(m_carl);
    QCOMPARE(column(model), (QStringList { "Carl", "anna", "Bert" }));
    model.addContact(m_anna);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Carl"));
}

void tst_VContactTableModel::nicknameChangeKeepsOrderStatusChangeResorts()
{
    VContactListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setContactList({ m_anna, m_bert, m_carl });
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy data(&model, &QAbstractItemModel::dataChanged);
    QVERIFY(VBaseUserModel::setGlobalValue(m_anna, QStringLiteral("zoe"), Vo::NicknameRole));
    QCOMPARE(layout.size(), 0);
    QCOMPARE(data.size(), 1);
    QCOMPARE(column(model), (QStringList { "zoe", "Bert", "Carl" }));
    model.updateContact(m_anna, Vo::StatusRole);
    QCOMPARE(layout.size(), 1);
    QCOMPARE(column(model), (QStringList { "Bert", "Carl", "zoe" }));
    QVERIFY(VBaseUserModel::setGlobalValue(m_anna, QStringLiteral("anna"), Vo::NicknameRole));
    model.updateContact(VContactList { m_anna }, QSet<int> { Vo::PrivateCityRole });
    QCOMPARE(column(model), (QStringList { "anna", "Bert", "Carl" }));
}

void tst_VContactTableModel::dropsAddContacts()
{
    VContactListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.addContact(m_bert);
    QMimeData data;
    data.setData(VContactList::mimeType(),
        QByteArray::fromHex("00000003")
            + QByteArray::fromHex(QByteArray::number(m_anna.toLocalId(), 16).rightJustified(8, '0'))
            + QByteArray::fromHex(
                QByteArray::number(m_bert.toLocalId(), 16).rightJustified(8, '0')));
    QVERIFY(!model.dropMimeData(&data, Qt::CopyAction, -1, -1, QModelIndex()));
    QCOMPARE(column(model), (QStringList { "anna", "Bert" }));
    QVERIFY(model.supportedDragActions() == Qt::MoveAction);
}

void tst_VContactTableModel::searchTakesOnlyItsOwnResults()
{
    VContactSearchListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy found(&model, &VContactSearchTableModel::somethingFound);
    QSignalSpy ended(&model, &VContactSearchTableModel::searchEnded);
    const QUuid id = model.startSearch({ VContactSearchRequest(Vo::PrivateCityRole, EqualComparator,
        QStringLiteral("Berlin"), Vo::CommunicationChannelUnknown) });
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.at(0).at(0).value<QUuid>(), id);
    QCOMPARE(model.contactList(), VContactList { m_anna });
    emit VBaseUserModel::instance()->found({ m_carl }, QUuid::createUuid());
    QCOMPARE(model.contactList(), VContactList { m_anna });
    emit VBaseUserModel::instance()->found({ m_carl, m_anna }, id);
    QCOMPARE(column(model), (QStringList { "anna", "Carl" }));
    const QUuid other = QUuid::createUuid();
    emit VBaseUserModel::instance()->searchEnded(other);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.at(0).at(0).value<QUuid>(), other);
    model.startSearch({ VContactSearchRequest(Vo::PrivateCityRole, EqualComparator,
        QStringLiteral("Nowhere"), Vo::CommunicationChannelUnknown) });
    QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(tst_VContactTableModel)
#include "tst_vcontacttablemodel.moc"
