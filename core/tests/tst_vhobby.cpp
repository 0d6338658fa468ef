#include "referencedatafeed.h"
#include "vhobbiesmodel.h"
#include "vhobby.h"
#include "vhobbysignalmapper.h"

#include <QAbstractItemModelTester>
#include <QtTest>

using namespace vorlyn;

class tst_VHobby : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void handleAnswersFromTable();
    void modelFollowsTableReplacement();
    void rowsMatchTableOrder_data();
    void rowsMatchTableOrder();
    void togglingNoneRowInsertsOrRemovesRowZero();
    void outOfRangeRowsAndOtherRolesAreInvalid();

private:
    static const QHash<int, QString> &three()
    {
        static const QHash<int, QString> table { { 3, "Chess" }, { 8, "Climbing" },
            { 21, "Reading" } };
        return table;
    }
};

void tst_VHobby::initTestCase()
{
    // Nothing feeds the hobby table by default: a model shows at most its none row.
    QVERIFY(VHobby::all().isEmpty());
    VHobbiesModel model(nullptr, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data(Qt::DisplayRole), QVariant(QString()));
    QCOMPARE(model.index(0, 0).data(Qt::UserRole), QVariant(QString()));
}

void tst_VHobby::init()
{
    VBaseData::provideHobbies({});
}

void tst_VHobby::handleAnswersFromTable()
{
    VBaseData::provideHobbies(three());
    QCOMPARE(VHobby(8).name(), QStringLiteral("Climbing"));
    QCOMPARE(int(VHobby(8)), 8);
    QVERIFY(VHobby(5).isValid());
    QVERIFY(VHobby(5).name().isEmpty());
    QVERIFY(VHobby(0).isValid());
    QVERIFY(!VHobby().isValid());
    QCOMPARE(VHobby().id(), -1);
    VHobby copy;
    copy = VHobby(21);
    QCOMPARE(copy.name(), QStringLiteral("Reading"));
    QList<int> ids;
    for (const VHobby &hobby : VHobby::all())
        ids << hobby.id();
    QCOMPARE(ids, three().keys());
}

void tst_VHobby::modelFollowsTableReplacement()
{
    VHobbiesModel model(nullptr, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(
        VHobbySignalMapper::instance(), &VHobbySignalMapper::signalOnAllHobbiesChanged);
    VBaseData::provideHobbies(three());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(reset.count(), 1);
    QCOMPARE(model.rowCount(), 4);
    model.setShowNoneOfItItem(false);
    QCOMPARE(model.rowCount(), 3);
}

void tst_VHobby::rowsMatchTableOrder_data()
{
    QTest::addColumn<bool>("showNone");
    QTest::newRow("without none row") << false;
    QTest::newRow("with none row") << true;
}

void tst_VHobby::rowsMatchTableOrder()
{
    QFETCH(bool, showNone);
    VBaseData::provideHobbies(three());
    VHobbiesModel model(nullptr, showNone);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QList<VHobby> all = VHobby::all();
    const int offset = showNone ? 1 : 0;
    QCOMPARE(model.rowCount(), all.size() + offset);
    for (int i = 0; i < all.size(); ++i) {
        const QModelIndex index = model.index(i + offset, 0);
        QCOMPARE(index.data(Qt::UserRole), QVariant(all.at(i).id()));
        QCOMPARE(index.data(Qt::DisplayRole).toString(), all.at(i).name());
    }
}

void tst_VHobby::togglingNoneRowInsertsOrRemovesRowZero()
{
    VBaseData::provideHobbies(three());
    VHobbiesModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    model.setShowNoneOfItItem(false);
    QCOMPARE(inserted.count() + removed.count(), 0);
    model.setShowNoneOfItItem(true);
    model.setShowNoneOfItItem(true);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(inserted.at(0).mid(1), (QVariantList { 0, 0 }));
    model.setShowNoneOfItItem(false);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).mid(1), (QVariantList { 0, 0 }));
    QCOMPARE(reset.count(), 0);
}

void tst_VHobby::outOfRangeRowsAndOtherRolesAreInvalid()
{
    VBaseData::provideHobbies(three());
    VHobbiesModel model(nullptr, true);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid()); // row -1
    QVERIFY(!model.index(1, 0).data(Qt::ToolTipRole).isValid());
    QVERIFY(!model.index(0, 0).data(Qt::DecorationRole).isValid());
    QVERIFY(model.index(3, 0).data(Qt::UserRole).isValid());
    QVERIFY(!model.index(4, 0).isValid());
}

QTEST_GUILESS_MAIN(tst_VHobby)
#include "tst_vhobby.moc"
