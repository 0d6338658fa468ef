// The contact tag model and the tag model over a real store.

#include "storefixture.h"
#include "vcontactdynamiclistmodel.h"
#include "vcontacttagmodel.h"
#include "vtagmodel.h"

#include <QAbstractItemModelTester>
#include <QFont>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QSignalSpy>

#include <memory>

using namespace vorlyn;
using namespace storefixture;

namespace {

QStringList texts(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, 0).data().toString();
    return result;
}

int pointSize(const QModelIndex &index)
{
    return index.data(Qt::FontRole).value<QFont>().pointSize();
}

} // namespace

class tst_VTagModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void contactTagFontSizes();
    void contactTagZeroMaximumIsSmallest();
    void contactTagLayoutRoles();
    void tagDragFormBytes();
    void contactTagDrops_data();
    void contactTagDrops();
    void contactTagSelectionDrivesContactModel();
    void tagModelShowsAllTags();
    void tagModelFontAndFlags();
    void tagModelTempTags();
    void tagModelRemoveTag();
    void tagModelDropTagsAndRefuses();
    void tagModelDragCarriesContacts();
    void tagModelSelectionFollowsReorder();

private:
    VContact m_anna;
    VContact m_bert;
};

void tst_VTagModels::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8801")));
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QStringLiteral("all"));
    m_bert = VBaseUserModel::createContact(QStringLiteral("Bert"), QStringLiteral("all"));
    for (const char *tag : { "friends", "family", "work" })
        VBaseUserModel::addTag(m_anna, QString::fromLatin1(tag), {});
    VBaseUserModel::addTag(m_bert, QStringLiteral("friends"), {});
}

void tst_VTagModels::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VTagModels::contactTagFontSizes()
{
    VContactTagModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.initWithContact(m_anna, false);
    QCOMPARE(texts(model), (QStringList { "family", "friends", "work" }));
    // Three shown tags and "all" (hidden): count 1 of 4 assignments.
    const int expected = 1 * 10 / model.tagForIndex(model.index(0, 0)).maxCount() + 10;
    QCOMPARE(pointSize(model.index(0, 0)), expected);
    QCOMPARE(model.index(0, 0).data(Vo::MaxFontRole).toInt(), 20);
    model.initWithAllContacts(false);
    QVERIFY(texts(model).contains(QStringLiteral("friends")));
}

void tst_VTagModels::contactTagZeroMaximumIsSmallest()
{
    VContactTagModel model;
    VTag tag(QStringLiteral("odd"));
    tag.setCount(3);
    model.setTagList({ tag });
    QCOMPARE(pointSize(model.index(0, 0)), 10);
    VTag full(QStringLiteral("full"));
    full.setCount(4);
    full.setMaxCount(4);
    VTag half(QStringLiteral("half"));
    half.setCount(5);
    half.setMaxCount(10);
    model.setTagList({ full, half });
    QCOMPARE(pointSize(model.index(0, 0)), 20);
    QCOMPARE(pointSize(model.index(1, 0)), 15);
}

void tst_VTagModels::contactTagLayoutRoles()
{
    VContactTagModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setTagList({ VTag(QStringLiteral("block")), VTag(QStringLiteral("mine")) });
    QCOMPARE(model.index(0, 0).data(Qt::TextAlignmentRole).toInt(), 132);
    QCOMPARE(model.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(51, 51, 51));
    model.setShowSystemTagsGray(true);
    QCOMPARE(model.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(153, 153, 153));
    QCOMPARE(model.index(1, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(51, 51, 51));
    model.setIsLayouted(false);
    QVERIFY(!model.index(0, 0).data(Qt::FontRole).isValid());
    QVERIFY(!model.index(0, 0).data(Vo::MaxFontRole).isValid());
    QVERIFY(model.index(0, 0).data().isValid());
    QCOMPARE(model.indexListForTagList({ "Mine", "mine" }), QModelIndexList { model.index(1, 0) });
}

void tst_VTagModels::tagDragFormBytes()
{
    VContactTagModel model;
    model.setTagList({ VTag(QStringLiteral("ab")), VTag(), VTag(QStringLiteral("c")) });
    const std::unique_ptr<QMimeData> data(
        model.mimeData({ model.index(2, 0), model.index(1, 0), model.index(0, 0) }));
    QCOMPARE(data->formats(), QStringList { "application/vnd.vorlyn.tags" });
    QCOMPARE(data->data(VContactTagModel::mimeType()),
        QByteArray::fromHex("00000002"
                            "0063"
                            "00000004"
                            "00610062"));
    VContactTagModel other;
    QAbstractItemModelTester tester(&other, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QVERIFY(other.dropMimeData(data.get(), Qt::CopyAction, 0, 0, QModelIndex()));
    QCOMPARE(texts(other), (QStringList { "c", "ab" }));
    QCOMPARE(pointSize(other.index(0, 0)), 20);
}

void tst_VTagModels::contactTagDrops_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("result");
    const QString type = VContactTagModel::mimeType();
    QTest::newRow("same text other case") << type << VContactTagModel::tagsToBytes({ "FRIENDS" })
                                          << true << QStringList { "friends" };
    QTest::newRow("no bytes") << type << QByteArray() << true << QStringList { "friends" };
    QTest::newRow("cut entry") << type << QByteArray::fromHex("0000000a0061") << true
                               << QStringList { "friends" };
    QTest::newRow("null entry") << type << QByteArray::fromHex("ffffffff00000002006e") << true
                                << QStringList { "friends", "n" };
    QTest::newRow("other type") << QStringLiteral("text/plain") << QByteArray("x") << false
                                << QStringList { "friends" };
}

void tst_VTagModels::contactTagDrops()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QFETCH(QStringList, result);
    VContactTagModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setTagList({ VTag(QStringLiteral("friends")) });
    QSignalSpy dropped(&model, &VContactTagModel::signalAfterDndDropping);
    QMimeData data;
    data.setData(format, bytes);
    QCOMPARE(model.dropMimeData(&data, Qt::CopyAction, -1, -1, QModelIndex()), accepted);
    QCOMPARE(dropped.size(), accepted ? 1 : 0);
    QCOMPARE(model.tagList().toStringList(), result);
    QVERIFY(model.dropMimeData(&data, Qt::IgnoreAction, -1, -1, QModelIndex()));
}

void tst_VTagModels::contactTagSelectionDrivesContactModel()
{
    VContactDynamicListModel contacts(nullptr, Vo::SortByNickname);
    VContactTagModel model;
    model.setContactModel(&contacts);
    model.initWithAllContacts(true);
    QVERIFY(!model.tagList().toStringList().contains(QStringLiteral("all")));
    model.setSelectionList(model.indexListForTagList({ "work" }));
    QCOMPARE(contacts.dynamicTagList(), QStringList { "work" });
    QTRY_COMPARE(contacts.contactList(), VContactList { m_anna });
}

void tst_VTagModels::tagModelShowsAllTags()
{
    VTagModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QCOMPARE(model.rowCount(), 0);
    model.updateTags();
    QCOMPARE(texts(model), (QStringList { "family", "friends", "work" }));
    QCOMPARE(model.index(1, 0).data(VTagModel::TagCountRole).toInt(), 2);
}

void tst_VTagModels::tagModelFontAndFlags()
{
    VTagModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.updateTags();
    const VTagList all = VBaseUserModel::tagListFromAllContacts({}, {});
    const int friendsSize = 2 * 10 / all.at(1).maxCount() + 10;
    QCOMPARE(pointSize(model.index(1, 0)), friendsSize);
    QCOMPARE(
        model.index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::darkYellow));
    QCOMPARE(model.flags(model.index(0, 0)),
        Qt::ItemIsSelectable | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    model.addTempTag(QStringLiteral("block"));
    QCOMPARE(model.flags(model.index(3, 0)), Qt::NoItemFlags);
    model.removeAllTempTags();
    QCOMPARE(model.mimeTypes(), QStringList { "application/vnd.vorlyn.contactlist" });
}

void tst_VTagModels::tagModelTempTags()
{
    VTagModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.updateTags();
    QVERIFY(!model.hasUnsavedTags());
    model.addTempTag(QStringLiteral("Friends"));
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(model.hasUnsavedTags());
    model.addTempTag(QStringLiteral("later"));
    QCOMPARE(texts(model), (QStringList { "family", "friends", "work", "later" }));
    QCOMPARE(pointSize(model.index(3, 0)), 10);
    QVERIFY(model.removeTag(QStringLiteral("later")));
    QCOMPARE(model.rowCount(), 3);
    model.removeAllTempTags();
    QVERIFY(!model.hasUnsavedTags());
}

void tst_VTagModels::tagModelRemoveTag()
{
    const VContact carl
        = VBaseUserModel::createContact(QStringLiteral("Carl"), QStringLiteral("all"));
    VBaseUserModel::addTag(carl, QStringLiteral("gone"), {});
    VTagModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.updateTags();
    QVERIFY(!model.removeTag(QStringLiteral("all")));
    QVERIFY(carl.hasTag(QStringLiteral("all")));
    QVERIFY(model.removeTag(QStringLiteral("gone")));
    QVERIFY(!carl.hasTag(QStringLiteral("gone")));
    QVERIFY(!texts(model).contains(QStringLiteral("gone")));
}

void tst_VTagModels::tagModelDropTagsAndRefuses()
{
    const VContact dora
        = VBaseUserModel::createContact(QStringLiteral("Dora"), QStringLiteral("all"));
    VTagModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.updateTags();
    const std::unique_ptr<QMimeData> data(VContactList { dora }.toMimeData());
    QVERIFY(!model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, model.index(2, 0)));
    QVERIFY(dora.hasTag(QStringLiteral("work")));
    QVERIFY(!model.dropMimeData(data.get(), Qt::MoveAction, 0, 0, QModelIndex()));
    QVERIFY(dora.hasTag(QStringLiteral("family")));
    // Below the last row or on the empty area: no tag, nothing written.
    QVERIFY(!model.dropMimeData(data.get(), Qt::MoveAction, model.rowCount(), 0, QModelIndex()));
    QVERIFY(!model.dropMimeData(data.get(), Qt::MoveAction, -1, -1, QModelIndex()));
    QCOMPARE(dora.tagList().size(), 2);
    QVERIFY(model.dropMimeData(data.get(), Qt::IgnoreAction, -1, -1, QModelIndex()));
    VBaseUserModel::removeContact(dora, QString());
}

void tst_VTagModels::tagModelDragCarriesContacts()
{
    VContactDynamicListModel contacts(nullptr, Vo::SortByNickname);
    VTagModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setContactModel(&contacts);
    const QModelIndexList indexes = model.indexListForTagList({ "work", "friends" });
    QCOMPARE(indexes.size(), 2);
    const std::unique_ptr<QMimeData> data(model.mimeData(indexes));
    QCOMPARE(data->formats(), QStringList { "application/vnd.vorlyn.contactlist" });
    QCOMPARE(VContactList::fromMimeData(data.get()), (VContactList { m_anna, m_bert }));
    VTagModel alone;
    const std::unique_ptr<QMimeData> none(alone.mimeData({}));
    QCOMPARE(none->data(VContactList::mimeType()), QByteArray::fromHex("00000000"));
    model.setSelectionList(indexes);
    QCOMPARE(contacts.dynamicTagList(), (QStringList { "friends", "work" }));
}

void tst_VTagModels::tagModelSelectionFollowsReorder()
{
    VTagModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.updateTags();
    QItemSelectionModel selection(&model);
    selection.select(model.index(2, 0), QItemSelectionModel::Select); // "work"
    VBaseUserModel::addTag(m_bert, QStringLiteral("club"), {});
    model.updateTags();
    QCOMPARE(texts(model), (QStringList { "club", "family", "friends", "work" }));
    QCOMPARE(selection.selectedIndexes(), QModelIndexList { model.index(3, 0) });
    VBaseUserModel::removeTag(m_bert, QStringLiteral("club"));
}

QTEST_MAIN(tst_VTagModels)
#include "tst_vtagmodels.moc"
