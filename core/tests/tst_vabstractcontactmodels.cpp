// The abstract contact models through small concrete models, over a real store.

#include "storefixture.h"
#include "vabstractcontactdynamicmodel.h"

#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QMimeData>
#include <QSignalSpy>

using namespace vorlyn;
using namespace storefixture;

namespace {

// A flat list of contacts, one column.
class ListModel : public VAbstractContactContainerModel
{
    Q_OBJECT

public:
    using VAbstractContactContainerModel::VAbstractContactContainerModel;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
    }
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_contactList.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 1;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        return m_contactList.at(index.row()).toLocalId();
    }
    VContactList contactList() const override { return m_contactList; }
    bool addContact(const VContact &contact) override
    {
        added << contact;
        if (!contact.isValid())
            return false;
        beginInsertRows({}, int(m_contactList.size()), int(m_contactList.size()));
        m_contactList << contact;
        endInsertRows();
        emit contactListChanged();
        return true;
    }
    bool addContactList(const VContactList &contacts) override
    {
        lists << contacts;
        for (const VContact &contact : contacts)
            addContact(contact);
        return true;
    }
    bool setContactList(const VContactList &contacts) override
    {
        beginResetModel();
        m_contactList = contacts;
        endResetModel();
        return true;
    }

    VContactList added;
    QList<VContactList> lists;

signals:
    void contactListChanged();
};

class DynamicModel : public VAbstractContactDynamicModel
{
    Q_OBJECT

public:
    explicit DynamicModel(QObject *parent = nullptr)
        : VAbstractContactDynamicModel(parent, Vo::SortByNickname)
    { }
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
    }
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 1; }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 1;
    }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    VContactList contactList() const override
    {
        return VBaseUserModel::generateDynamicList(filterPattern(), dynamicTagList(),
            persistentTagList(), exlusionTagList(), exclusionList(), sortingMode(),
            showContactByStatus());
    }
    using VAbstractContactDynamicModel::exclusionList;
};

} // namespace

class tst_VAbstractContactModels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void offersTheContactListFormat();
    void containerFlags();
    void dropsContactLists_data();
    void dropsContactLists();
    void addsContactsByChannel();
    void dynamicDefaultsExcludeBlockedAndSelf();
    void burstOfChangesGivesOneUpdate();
    void filterSignalsAtOnce();
    void dynamicFlags();
    void targetModelConnectsOnce();
    void tagListOfDynamicModel();

private:
    VContact m_anna;
    VContact m_blocked;
};

void tst_VAbstractContactModels::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8001")));
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QStringLiteral("all"));
    VBaseUserModel::addTag(m_anna, QStringLiteral("friends"), {});
    m_blocked = VBaseUserModel::createContact(QStringLiteral("Blocked"), QStringLiteral("all"));
    VBaseUserModel::setBlock({ m_blocked }, true);
    VCommunicationChannel mail;
    mail.setContact(m_anna);
    mail.setType(Vo::Email);
    mail.setId(QStringLiteral("anna@example.org"));
    QVERIFY(VBaseUserModel::addOrUpdateCommunicationChannel(mail));
    // The own contact is listed when included.
    VBaseUserModel::addTag(VBaseUserModel::currentUser(), QStringLiteral("all"), {});
}

void tst_VAbstractContactModels::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VAbstractContactModels::init()
{
    // Any connect by name that fails must fail the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

void tst_VAbstractContactModels::offersTheContactListFormat()
{
    ListModel model;
    QAbstractItemModelTester tester(&model);
    QCOMPARE(
        model.mimeTypes(), (QStringList { "application/vnd.vorlyn.contactlist", "text/uri-list" }));
    QCOMPARE(model.supportedDropActions(), Qt::CopyAction | Qt::MoveAction);
    model.setLastValueChangedRoleSet({ Vo::NicknameRole });
    QCOMPARE(model.lastValueChangedRoleSet(), QSet<int> { Vo::NicknameRole });
}

void tst_VAbstractContactModels::containerFlags()
{
    ListModel model;
    QAbstractItemModelTester tester(&model);
    model.setContactList({ m_anna });
    QCOMPARE(model.flags(QModelIndex()), Qt::ItemIsDropEnabled);
    const Qt::ItemFlags base
        = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    QCOMPARE(model.flags(model.index(0, 0)), base);
    model.setIsEditable(true);
    QCOMPARE(model.flags(model.index(0, 0)), base | Qt::ItemIsEditable);
}

void tst_VAbstractContactModels::dropsContactLists_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("lists");
    QTest::addColumn<int>("contacts");
    QByteArray two;
    {
        QDataStream stream(&two, QIODevice::WriteOnly);
        stream << VContactList { m_anna, m_blocked };
    }
    QByteArray empty;
    {
        QDataStream stream(&empty, QIODevice::WriteOnly);
        stream << VContactList();
    }
    QByteArray lying; // a count far above the data
    {
        QDataStream stream(&lying, QIODevice::WriteOnly);
        stream << qint32(1000000) << qint32(m_anna.toLocalId());
    }
    const QByteArray type = VContactList::mimeType().toLatin1();
    QTest::newRow("two contacts") << type << two << int(Qt::CopyAction) << true << 1 << 2;
    QTest::newRow("ignore action") << type << two << int(Qt::IgnoreAction) << true << 0 << 0;
    QTest::newRow("other format") << QByteArray("text/plain") << two << int(Qt::CopyAction) << false
                                  << 0 << 0;
    QTest::newRow("zero contacts") << type << empty << int(Qt::CopyAction) << true << 1 << 0;
    QTest::newRow("empty part") << type << QByteArray() << int(Qt::CopyAction) << true << 1 << 0;
    QTest::newRow("count beyond data") << type << lying << int(Qt::CopyAction) << true << 1 << 1;
}

void tst_VAbstractContactModels::dropsContactLists()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, bytes);
    QFETCH(int, action);
    QFETCH(bool, accepted);
    QFETCH(int, lists);
    QFETCH(int, contacts);
    ListModel model;
    QAbstractItemModelTester tester(&model);
    QMimeData data;
    data.setData(QString::fromLatin1(format), bytes);
    QCOMPARE(model.dropMimeData(&data, Qt::DropAction(action), 0, 0, {}), accepted);
    QCOMPARE(model.lists.size(), lists);
    QCOMPARE(model.rowCount(), contacts);
}

void tst_VAbstractContactModels::addsContactsByChannel()
{
    ListModel model;
    QAbstractItemModelTester tester(&model);
    QVERIFY(model.addContactByEmail(QStringLiteral("anna@example.org")));
    QCOMPARE(model.contactList(), VContactList { m_anna });
    QVERIFY(!model.addContactByEmail(QStringLiteral("nobody@example.org")));
    QCOMPARE(model.added.last().toLocalId(), -1);
    QVERIFY(model.addContactByVorlynId(VBaseUserModel::currentUserVorlynId().toUInt()));
    QCOMPARE(model.added.last(), VBaseUserModel::currentUser());
}

void tst_VAbstractContactModels::dynamicDefaultsExcludeBlockedAndSelf()
{
    DynamicModel model;
    QCOMPARE(model.exlusionTagList(), QStringList { "block" });
    QCOMPARE(model.contactList(), VContactList { m_anna });
    QCOMPARE(model.exclusionList(), VContactList { VBaseUserModel::currentUser() });
    model.includeCurrentUser();
    QVERIFY(model.contactList().contains(VBaseUserModel::currentUser()));
    QVERIFY(model.exclusionList().isEmpty());
}

void tst_VAbstractContactModels::burstOfChangesGivesOneUpdate()
{
    DynamicModel model;
    QSignalSpy update(&model, &VAbstractContactDynamicModel::updateList);
    model.setDynamicTagList({ "friends" });
    model.setPersistentTagList({});
    model.setShowContactByStatus(Vo::ShowAllContacts);
    QTRY_COMPARE(update.size(), 1);
    QTest::qWait(30);
    QCOMPARE(update.size(), 1);
    model.setSortingMode(Vo::SortByStatus);
    QTRY_COMPARE(update.size(), 2);
}

void tst_VAbstractContactModels::filterSignalsAtOnce()
{
    DynamicModel model;
    QSignalSpy filter(&model, &VAbstractContactDynamicModel::filterPatternChanged);
    QSignalSpy update(&model, &VAbstractContactDynamicModel::updateList);
    model.setFilterPattern(QStringLiteral("an"));
    QCOMPARE(filter.size(), 1);
    QCOMPARE(filter.at(0).at(0).toString(), QStringLiteral("an"));
    QCOMPARE(update.size(), 0);
    QTRY_COMPARE(update.size(), 1);
    QCOMPARE(model.contactList(), VContactList { m_anna });
}

void tst_VAbstractContactModels::dynamicFlags()
{
    DynamicModel model;
    QAbstractItemModelTester tester(&model);
    QCOMPARE(model.flags(QModelIndex()), Qt::ItemIsDropEnabled);
    model.setDropOnInValidIndex(false);
    QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    QCOMPARE(model.flags(model.index(0, 0)),
        Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled);
}

void tst_VAbstractContactModels::targetModelConnectsOnce()
{
    DynamicModel model;
    auto *target = new ListModel(&model);
    model.setTargetContactModel(target);
    model.setTargetContactModel(target);
    QCOMPARE(model.supportedDragActions(), Qt::MoveAction);
    QTRY_COMPARE(QSignalSpy(&model, &VAbstractContactDynamicModel::updateList).size(), 0);
    QSignalSpy update(&model, &VAbstractContactDynamicModel::updateList);
    target->addContact(m_anna); // emits contactListChanged once
    QCOMPARE(update.size(), 1);
    QCOMPARE(model.exclusionList(), (VContactList { m_anna, VBaseUserModel::currentUser() }));
    QVERIFY(model.contactList().isEmpty());
    delete target;
    QCOMPARE(model.targetContactModel(), nullptr);
    QCOMPARE(model.exclusionList(), VContactList { VBaseUserModel::currentUser() });
}

void tst_VAbstractContactModels::tagListOfDynamicModel()
{
    DynamicModel model;
    const VTagList tags = model.tagList();
    QCOMPARE(tags.size(), 1);
    QCOMPARE(tags.first().text(), QStringLiteral("friends"));
    QCOMPARE(model.contactListForTagList({ "friends" }), VContactList { m_anna });
    QVERIFY(model.contactListForTagList({ "nobody" }).isEmpty());
}

QTEST_MAIN(tst_VAbstractContactModels)
#include "tst_vabstractcontactmodels.moc"
