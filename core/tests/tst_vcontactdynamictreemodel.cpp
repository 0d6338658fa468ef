// The dynamic contact tree over a real store, with its worker thread.

#include "storefixture.h"
#include "vcomponentcommunication.h"
#include "vcontactdynamictreemodel.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QSignalSpy>

#include <memory>

using namespace vorlyn;
using namespace storefixture;

namespace {

QStringList childNames(const QAbstractItemModel &model, const QModelIndex &group)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(group); ++row)
        result << model.index(row, 0, group).data().toString();
    return result;
}

QStringList groupNames(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, 0).data().toString();
    return result;
}

} // namespace

class tst_VContactDynamicTreeModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void newModelShowsUntagged();
    void groupsAppearAfterTheWorker();
    void invisibleTagGroupGoes();
    void roleAnswers();
    void contactToolTipIsComposedOnTheBus();
    void dropsGiveTheGroupTag();
    void dragAndSelectionGiveEachContactOnce();
    void removeEmptyGroupOnly();
    void statusChangeRecomputesOnlyItsGroups();

private:
    VContact make(const QString &nickname, const QStringList &tags);
    VContact m_anna;
    VContact m_bert;
    VContact m_carl;
};

void tst_VContactDynamicTreeModel::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8601")));
    m_anna = make(QStringLiteral("Anna"), { "friends" });
    m_bert = make(QStringLiteral("Bert"), { "friends", "work" });
    m_carl = make(QStringLiteral("Carl"), {});
    VBaseUserModel::addTag(m_carl, QStringLiteral("hidden"), Vo::TagInvisible);
}

VContact tst_VContactDynamicTreeModel::make(const QString &nickname, const QStringList &tags)
{
    const VContact contact = VBaseUserModel::createContact(nickname, QStringLiteral("all"));
    VBaseUserModel::addTag(contact, QStringLiteral("contactlist"), {});
    for (const QString &tag : tags)
        VBaseUserModel::addTag(contact, tag, {});
    return contact;
}

void tst_VContactDynamicTreeModel::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VContactDynamicTreeModel::newModelShowsUntagged()
{
    VContactDynamicTreeModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("untagged"));
    QCOMPARE(model.rowCount(model.index(0, 0)), 0);
    QVERIFY(model.contactList().isEmpty());
    QVERIFY(!vModelIndexIsContact(model.index(0, 0)));
}

void tst_VContactDynamicTreeModel::groupsAppearAfterTheWorker()
{
    VContactDynamicTreeModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    model.addTag(QStringLiteral("friends"));
    QCOMPARE(model.groupTags(), QStringList { "friends" });
    QCOMPARE(groupNames(model), (QStringList { "friends", "untagged" }));
    QTRY_VERIFY_WITH_TIMEOUT(layout.size() >= 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(
        childNames(model, model.index(0, 0)), (QStringList { "Anna", "Bert" }), 30000);
    QCOMPARE(childNames(model, model.index(1, 0)), QStringList { "Carl" });
    const QModelIndex bert = model.index(1, 0, model.index(0, 0));
    QCOMPARE(bert.internalId(), (quintptr(1) << 24) + quintptr(m_bert.toLocalId()));
    QCOMPARE(bert.parent(), model.index(0, 0));
    QVERIFY(vModelIndexIsContact(bert));
    QCOMPARE(vModelIndexToContact(bert), m_bert);
    QCOMPARE(model.contactList().size(), 2);
    QVERIFY(!model.contactList().contains(m_carl));
    model.addTag(VTag(QStringLiteral("work")));
    QTRY_COMPARE_WITH_TIMEOUT(childNames(model, model.index(1, 0)), QStringList { "Bert" }, 30000);
    QCOMPARE(groupNames(model), (QStringList { "friends", "work", "untagged" }));
    model.removeTag(QStringLiteral("friends"));
    QCOMPARE(groupNames(model), (QStringList { "work", "untagged" }));
    QTRY_COMPARE_WITH_TIMEOUT(
        childNames(model, model.index(1, 0)), (QStringList { "Anna", "Carl" }), 30000);
}

void tst_VContactDynamicTreeModel::invisibleTagGroupGoes()
{
    VContactDynamicTreeModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    model.addTag(QStringLiteral("hidden"));
    QCOMPARE(model.rowCount(), 2);
    QTRY_VERIFY_WITH_TIMEOUT(layout.size() >= 1, 30000);
    QCOMPARE(model.groupTags(), QStringList());
    QCOMPARE(model.rowCount(), 1);
}

void tst_VContactDynamicTreeModel::roleAnswers()
{
    VContactDynamicTreeModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.addTag(QStringLiteral("friends"));
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(model.index(0, 0)), 2, 30000);
    const QModelIndex group = model.index(0, 0);
    const QModelIndex untagged = model.index(1, 0);
    QCOMPARE(group.data(Qt::ToolTipRole).toString(), QStringLiteral("friends"));
    QVERIFY(!group.data(Vo::NicknameRole).isValid());
    QCOMPARE(untagged.data(Vo::NicknameRole).toString(), QStringLiteral("untagged"));
    QCOMPARE(untagged.data(Qt::ToolTipRole).toString(), QStringLiteral("untagged"));
    const QModelIndex anna = model.index(0, 0, group);
    QCOMPARE(anna.data().toString(), QStringLiteral("Anna"));
    QCOMPARE(anna.data(Vo::LocalIdRole).toInt(), m_anna.toLocalId());
    QVERIFY(!model.index(2, 0).isValid());
    QVERIFY(!model.index(0, 1).isValid());
}

void tst_VContactDynamicTreeModel::contactToolTipIsComposedOnTheBus()
{
    VContactDynamicTreeModel model(nullptr, Vo::SortByNickname);
    model.addTag(QStringLiteral("friends"));
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(model.index(0, 0)), 2, 30000);
    const QModelIndex group = model.index(0, 0);
    const QModelIndex anna = model.index(0, 0, group);
    QCOMPARE(vModelIndexToContact(anna), m_anna);
    QCOMPARE(anna.data(Qt::ToolTipRole).toString(), QString());
    QObject composer;
    connect(
        VComponentCommunication::instance(), &VComponentCommunication::onComposeContactToolTip,
        &composer,
        [](const VContact &contact, QString &text) {
            text = QStringLiteral("tip %1").arg(contact.toLocalId());
        },
        Qt::DirectConnection);
    QCOMPARE(
        anna.data(Qt::ToolTipRole).toString(), QStringLiteral("tip %1").arg(m_anna.toLocalId()));
    // Group rows keep their own text; the bus is asked about contacts only.
    QCOMPARE(group.data(Qt::ToolTipRole).toString(), QStringLiteral("friends"));
    QCOMPARE(model.index(1, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("untagged"));
}

void tst_VContactDynamicTreeModel::dropsGiveTheGroupTag()
{
    const VContact dora = make(QStringLiteral("Dora"), {});
    VContactDynamicTreeModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.addTag(QStringLiteral("friends"));
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(model.index(0, 0)), 2, 30000);
    const std::unique_ptr<QMimeData> data(VContactList { dora, m_anna }.toMimeData());
    QVERIFY(!model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, model.index(1, 0)));
    QVERIFY(!model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, QModelIndex()));
    QVERIFY(!model.dropMimeData(
        data.get(), Qt::MoveAction, -1, -1, model.index(0, 0, model.index(0, 0))));
    QVERIFY(!dora.hasTag(QStringLiteral("friends")));
    QVERIFY(model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, model.index(0, 0)));
    QVERIFY(dora.hasTag(QStringLiteral("friends")));
    QTRY_COMPARE_WITH_TIMEOUT(
        childNames(model, model.index(0, 0)), (QStringList { "Anna", "Bert", "Dora" }), 30000);
    VBaseUserModel::removeTag(dora, QStringLiteral("friends"));
    QTRY_COMPARE_WITH_TIMEOUT(
        childNames(model, model.index(0, 0)), (QStringList { "Anna", "Bert" }), 30000);
    VBaseUserModel::removeTag(dora, QStringLiteral("contactlist"));
}

void tst_VContactDynamicTreeModel::dragAndSelectionGiveEachContactOnce()
{
    VContactDynamicTreeModel model(nullptr, Vo::SortByNickname);
    model.addTag(QStringLiteral("friends"));
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(model.index(0, 0)), 2, 30000);
    const QModelIndex group = model.index(0, 0);
    const QModelIndex bert = model.index(1, 0, group);
    const std::unique_ptr<QMimeData> data(model.mimeData({ bert, group }));
    QCOMPARE(VContactList::fromMimeData(data.get()), (VContactList { m_bert, m_anna }));
    QItemSelectionModel selection(&model);
    selection.select(group, QItemSelectionModel::Select);
    selection.select(bert, QItemSelectionModel::Select);
    QCOMPARE(vItemSelectionModelToContactList(selection), (VContactList { m_anna, m_bert }));
}

void tst_VContactDynamicTreeModel::removeEmptyGroupOnly()
{
    // A visible tag that only a blocked contact carries: its group stays empty.
    const VContact eve = make(QStringLiteral("Eve"), { "lonely" });
    VBaseUserModel::setBlock({ eve }, true);
    VContactDynamicTreeModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.addTag(QStringLiteral("friends"));
    model.addTag(QStringLiteral("lonely"));
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(model.index(0, 0)), 2, 30000);
    QCOMPARE(model.rowCount(model.index(1, 0)), 0);
    model.removeTag(VContactList(), QStringLiteral("friends"));
    QCOMPARE(model.groupTags(), (QStringList { "friends", "lonely" }));
    // The empty group goes once the worker's result for it has arrived (before that it is not
    // known to be empty: it looks the same).
    const auto removeLonely = [&model] {
        model.removeTag(VContactList(), QStringLiteral("lonely"));
        return model.groupTags() == QStringList { "friends" };
    };
    QTRY_VERIFY_WITH_TIMEOUT(removeLonely(), 30000);
    QCOMPARE(model.rowCount(), 2);
}

void tst_VContactDynamicTreeModel::statusChangeRecomputesOnlyItsGroups()
{
    VContactDynamicTreeModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.addTag(QStringLiteral("friends"));
    model.addTag(QStringLiteral("work"));
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(model.index(1, 0)), 1, 30000);
    QSignalSpy requests(
        &model, qOverload<const QStringList &>(&VContactDynamicTreeModel::updateList));
    model.onValueChanged(m_carl, Vo::StatusRole);
    QCOMPARE(requests.size(), 1);
    QVERIFY(requests.at(0).at(0).toStringList().isEmpty());
    model.onValueChanged(m_bert, Vo::StatusRole);
    QCOMPARE(requests.at(1).at(0).toStringList(), (QStringList { "friends", "work" }));
    model.onValueChanged(m_bert, Vo::PrivateCityRole);
    QCOMPARE(requests.size(), 2);
    model.onValueChanged(VContactList { m_anna, m_bert }, QSet<int> { Vo::NicknameRole });
    QCOMPARE(requests.at(2).at(0).toStringList(), (QStringList { "friends", "work" }));
}

QTEST_MAIN(tst_VContactDynamicTreeModel)
#include "tst_vcontactdynamictreemodel.moc"
