// The flat dynamic contact list over a real store, with its worker thread.

#include "storefixture.h"
#include "vcomponentcommunication.h"
#include "vcontactdynamiclistmodel.h"
#include "vfiledispenser.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace vorlyn;
using namespace storefixture;

namespace {

// Takes every file offered and remembers what it got.
class FileTaker : public QObject
{
    Q_OBJECT

public:
    QString source;
    QStringList files;
    VContactList contacts;

public slots:
    void doOnFiles(QString from, QStringList &offered, VContactList to)
    {
        source = from;
        files = offered;
        contacts = to;
        offered.clear();
    }
};

QStringList nicknames(const QAbstractItemModel &model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.index(row, 0).data().toString();
    return result;
}

} // namespace

class tst_VContactDynamicListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void holdsTheMatchingContactsAtOnce();
    void toolTipIsComposedOnTheBus();
    void nicknameChangeUpdatesRowThenOrder();
    void valueChangeOfHiddenContactEmitsNothing();
    void eachStoreSignalRecomputes();
    void tagChangeInAnotherThreadReachesTheModel_data();
    void tagChangeInAnotherThreadReachesTheModel();
    void burstOfFilterChangesRecomputesOnce();
    void samePatternAgainSearchesNoMore_data();
    void samePatternAgainSearchesNoMore();
    void persistentIndexesFollowTheirContacts();
    void drops();
    void dragCarriesTheContactList();
    void targetModelContactsAreLeftOut();

private:
    VContact m_anna;
    VContact m_bert;
    VContact m_carl;
    VContact m_blocked;
};

void tst_VContactDynamicListModel::initTestCase()
{
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("8501")));
    m_carl = VBaseUserModel::createContact(QStringLiteral("Carl"), QStringLiteral("all"));
    m_anna = VBaseUserModel::createContact(QStringLiteral("Anna"), QStringLiteral("all"));
    m_bert = VBaseUserModel::createContact(QStringLiteral("bert"), QStringLiteral("all"));
    m_blocked = VBaseUserModel::createContact(QStringLiteral("Blocked"), QStringLiteral("all"));
    QVERIFY(VBaseUserModel::setBlock({ m_blocked }, true));
    VBaseUserModel::createContact(QString(), QStringLiteral("all")); // no nickname: not listed
    VBaseUserModel::createContact(QStringLiteral("Outside"), QString()); // no "all": not listed
    VBaseUserModel::addTag(VBaseUserModel::currentUser(), QStringLiteral("all"), {});
    VBaseUserModel::setValue(VBaseUserModel::currentUser(), QStringLiteral("Me"), Vo::NicknameRole);
}

void tst_VContactDynamicListModel::cleanupTestCase()
{
    VBaseUserModel::cleanup();
}

void tst_VContactDynamicListModel::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QObject::(dis)?connect")));
}

void tst_VContactDynamicListModel::holdsTheMatchingContactsAtOnce()
{
    VContactDynamicListModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QCOMPARE(nicknames(model), (QStringList { "Anna", "bert", "Carl" }));
    QCOMPARE(model.contactList(), (VContactList { m_anna, m_bert, m_carl }));
    const QModelIndex first = model.index(0, 0);
    QCOMPARE(int(first.internalId()), m_anna.toLocalId());
    QCOMPARE(vModelIndexToContact(first), m_anna);
    QCOMPARE(model.index(m_carl), model.index(2, 0));
    QVERIFY(!model.index(m_blocked).isValid());
    QCOMPARE(model.data(first, Vo::LocalIdRole).toInt(), m_anna.toLocalId());
    QCOMPARE(model.data(first, Qt::ToolTipRole).toString(), QString());
    QVERIFY(!model.data(first, Qt::DecorationRole).isValid());
    QCOMPARE(model.rowCount(first), 0);
}

void tst_VContactDynamicListModel::toolTipIsComposedOnTheBus()
{
    VContactDynamicListModel model(nullptr, Vo::SortByNickname);
    const QModelIndex bert = model.index(m_bert);
    QVERIFY(bert.isValid());
    QCOMPARE(bert.data(Qt::ToolTipRole).toString(), QString());
    {
        // A receiver of the bus writes the text; it knows the contact only from the signal.
        QObject composer;
        connect(
            VComponentCommunication::instance(), &VComponentCommunication::onComposeContactToolTip,
            &composer,
            [](const VContact &contact, QString &text) {
                text += QStringLiteral("<b>%1</b>").arg(contact.toLocalId());
            },
            Qt::DirectConnection);
        QCOMPARE(bert.data(Qt::ToolTipRole).toString(),
            QStringLiteral("<b>%1</b>").arg(m_bert.toLocalId()));
        QCOMPARE(model.index(m_anna).data(Qt::ToolTipRole).toString(),
            QStringLiteral("<b>%1</b>").arg(m_anna.toLocalId()));
        // Only the tool-tip role goes to the bus.
        QCOMPARE(bert.data(Qt::DisplayRole).toString(), QStringLiteral("bert"));
    }
    QCOMPARE(bert.data(Qt::ToolTipRole).toString(), QString());
}

void tst_VContactDynamicListModel::nicknameChangeUpdatesRowThenOrder()
{
    VContactDynamicListModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    QVERIFY(VBaseUserModel::setValue(m_anna, QStringLiteral("Zora"), Vo::NicknameRole));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 0);
    QVERIFY(model.lastValueChangedRoleSet().contains(Vo::NicknameRole));
    QTRY_VERIFY_WITH_TIMEOUT(layout.size() >= 1, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(nicknames(model), (QStringList { "bert", "Carl", "Zora" }), 30000);
    QVERIFY(VBaseUserModel::setValue(m_anna, QStringLiteral("Anna"), Vo::NicknameRole));
    QTRY_COMPARE_WITH_TIMEOUT(nicknames(model), (QStringList { "Anna", "bert", "Carl" }), 30000);
}

void tst_VContactDynamicListModel::valueChangeOfHiddenContactEmitsNothing()
{
    VContactDynamicListModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy update(&model, &VAbstractContactDynamicModel::updateList);
    QVERIFY(VBaseUserModel::setValue(m_blocked, QStringLiteral("Berlin"), Vo::PrivateCityRole));
    QCOMPARE(changed.size(), 0);
    QCOMPARE(update.size(), 0);
    QVERIFY(VBaseUserModel::setValue(m_bert, QStringLiteral("Bonn"), Vo::PrivateCityRole));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(update.size(), 0);
}

void tst_VContactDynamicListModel::eachStoreSignalRecomputes()
{
    VContactDynamicListModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy tags(&model, &VAbstractContactModel::tagListChanged);
    for (const char *tag : { "one", "two", "three" })
        VBaseUserModel::addTag(m_bert, QString::fromLatin1(tag), {});
    QCOMPARE(tags.size(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(layout.size(), 3, 30000);
    QTest::qWait(50);
    QCOMPARE(layout.size(), 3);
    VBaseUserModel::addTag(m_blocked, QStringLiteral("four"), {});
    QCOMPARE(tags.size(), 3);
    // A new contact with a nickname joins the list.
    const VContact dora
        = VBaseUserModel::createContact(QStringLiteral("Dora"), QStringLiteral("all"));
    QTRY_COMPARE_WITH_TIMEOUT(
        nicknames(model), (QStringList { "Anna", "bert", "Carl", "Dora" }), 30000);
    VBaseUserModel::removeContact(dora, QString());
    QTRY_COMPARE_WITH_TIMEOUT(nicknames(model), (QStringList { "Anna", "bert", "Carl" }), 30000);
}

void tst_VContactDynamicListModel::tagChangeInAnotherThreadReachesTheModel_data()
{
    QTest::addColumn<bool>("adding");
    QTest::newRow("added") << true;
    QTest::newRow("removed") << false;
}

void tst_VContactDynamicListModel::tagChangeInAnotherThreadReachesTheModel()
{
    QFETCH(bool, adding);
    const QString tag = QStringLiteral("elsewhere");
    if (!adding)
        QVERIFY(VBaseUserModel::addTag(m_carl, tag, {}));
    const auto removeTag = qScopeGuard([&] { VBaseUserModel::removeTag(m_carl, tag); });
    VContactDynamicListModel model(nullptr, Vo::SortByNickname);
    QSignalSpy tags(&model, &VAbstractContactModel::tagListChanged);

    // The writer ends only after the model has had the change: the store's signal is the one
    // way the change reaches this thread.
    std::atomic<bool> delivered { false };
    bool written = false;
    std::thread writer([&] {
        written = adding ? VBaseUserModel::addTag(m_carl, tag, {})
                         : VBaseUserModel::removeTag(m_carl, tag);
        while (!delivered.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    const auto join = qScopeGuard([&] {
        delivered = true;
        if (writer.joinable())
            writer.join();
    });
    QTRY_COMPARE_WITH_TIMEOUT(tags.size(), 1, 30000);
    delivered = true;
    writer.join();
    QVERIFY(written);
    QCOMPARE(VBaseUserModel::hasTag(m_carl, tag), adding);
    QTest::qWait(50);
    QCOMPARE(tags.size(), 1);
}

void tst_VContactDynamicListModel::burstOfFilterChangesRecomputesOnce()
{
    VContactDynamicListModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy filter(&model, &VAbstractContactDynamicModel::filterPatternChanged);
    model.setFilterPattern(QStringLiteral("a"));
    model.setFilterPattern(QStringLiteral("ar"));
    model.setFilterPattern(QStringLiteral("arl"));
    QCOMPARE(filter.size(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(layout.size(), 1, 30000);
    QTest::qWait(50);
    QCOMPARE(layout.size(), 1);
    QCOMPARE(nicknames(model), QStringList { "Carl" });
    // A wildcard in the pattern is text, not a wildcard.
    model.setFilterPattern(QStringLiteral("%"));
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 0, 30000);
}

void tst_VContactDynamicListModel::samePatternAgainSearchesNoMore_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("searchesAfterFirst");
    QTest::addColumn<QStringList>("shown");

    const QStringList all { "Anna", "bert", "Carl" };
    QTest::newRow("same text") << "arl"
                               << "arl" << 0 << QStringList { "Carl" };
    QTest::newRow("other case") << "arl"
                                << "ARL" << 1 << QStringList { "Carl" };
    QTest::newRow("trimmed") << "arl "
                             << "arl" << 1 << QStringList { "Carl" };
    QTest::newRow("cleared") << "arl" << QString() << 1 << all;
    QTest::newRow("empty and null") << QString() << "" << 0 << all;
}

void tst_VContactDynamicListModel::samePatternAgainSearchesNoMore()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, searchesAfterFirst);
    QFETCH(QStringList, shown);

    VContactDynamicListModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy searches(&model, &VAbstractContactDynamicModel::updateList);
    QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy patterns(&model, &VAbstractContactDynamicModel::filterPatternChanged);
    model.setFilterPattern(first);
    const int searchesForFirst = first.isEmpty() ? 0 : 1;
    QTRY_COMPARE_WITH_TIMEOUT(layout.size(), searchesForFirst, 30000);
    QCOMPARE(searches.size(), searchesForFirst);

    // Handed over once more, either at once or after the search has ended.
    model.setFilterPattern(second);
    model.setFilterPattern(second);
    QTRY_COMPARE_WITH_TIMEOUT(layout.size(), searchesForFirst + searchesAfterFirst, 30000);
    QTest::qWait(50);
    QCOMPARE(searches.size(), searchesForFirst + searchesAfterFirst);
    QCOMPARE(layout.size(), searchesForFirst + searchesAfterFirst);
    QCOMPARE(patterns.size(), searchesForFirst + searchesAfterFirst);
    QCOMPARE(model.filterPattern(), second);
    QCOMPARE(nicknames(model), shown);
}

void tst_VContactDynamicListModel::persistentIndexesFollowTheirContacts()
{
    VContactDynamicListModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QPersistentModelIndex carl = model.index(2, 0);
    const QPersistentModelIndex bert = model.index(1, 0);
    QCOMPARE(vModelIndexToContact(carl), m_carl);
    model.setFilterPattern(QStringLiteral("C"));
    QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 1, 30000);
    QCOMPARE(carl.row(), 0);
    QCOMPARE(vModelIndexToContact(carl), m_carl);
    QVERIFY(!bert.isValid());
}

void tst_VContactDynamicListModel::drops()
{
    VContactDynamicListModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    FileTaker taker;
    VFileDispenser::instance().doRegister(QStringLiteral("taker"), &taker,
        SLOT(doOnFiles(QString, QStringList &, VContactList)), VFileDispenser::CravingStrong);

    const std::unique_ptr<QMimeData> contacts(VContactList { m_anna }.toMimeData());
    QVERIFY(model.dropMimeData(contacts.get(), Qt::MoveAction, -1, -1, QModelIndex()));
    QCOMPARE(model.rowCount(), 3);
    QVERIFY(model.dropMimeData(nullptr, Qt::IgnoreAction, -1, -1, QModelIndex()));

    QMimeData files;
    files.setUrls({ QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")),
        QUrl(QStringLiteral("https://example.org/b")) });
    QVERIFY(!model.dropMimeData(&files, Qt::CopyAction, -1, -1, QModelIndex()));
    QVERIFY(model.dropMimeData(&files, Qt::CopyAction, -1, -1, model.index(1, 0)));
    QCOMPARE(taker.source, QStringLiteral("contactlist"));
    QCOMPARE(taker.files, (QStringList { "/tmp/a.txt", QString() }));
    QCOMPARE(taker.contacts, VContactList { m_bert });

    QMimeData empty;
    empty.setUrls({ QUrl() });
    QVERIFY(!model.dropMimeData(&empty, Qt::CopyAction, -1, -1, model.index(1, 0)));
    QMimeData text;
    text.setText(QStringLiteral("hello"));
    QVERIFY(!model.dropMimeData(&text, Qt::CopyAction, -1, -1, model.index(1, 0)));
    VFileDispenser::instance().unregister(QStringLiteral("taker"));
}

void tst_VContactDynamicListModel::dragCarriesTheContactList()
{
    VContactDynamicListModel model(nullptr, Vo::SortByNickname);
    const std::unique_ptr<QMimeData> data(
        model.mimeData({ model.index(2, 0), model.index(0, 0), model.index(2, 0), QModelIndex() }));
    QCOMPARE(VContactList::fromMimeData(data.get()), (VContactList { m_carl, m_anna }));
    QCOMPARE(data->data(QStringLiteral("text/csv")),
        QStringLiteral("%1,%2").arg(m_carl.toLocalId()).arg(m_anna.toLocalId()).toUtf8());
}

namespace {

class Chosen : public VAbstractContactContainerModel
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
    int columnCount(const QModelIndex & = {}) const override { return 1; }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    VContactList contactList() const override { return m_contactList; }
    bool addContact(const VContact &contact) override { return addContactList({ contact }); }
    bool addContactList(const VContactList &contacts) override
    {
        beginResetModel();
        m_contactList << contacts;
        endResetModel();
        emit contactListChanged();
        return true;
    }
    bool setContactList(const VContactList &contacts) override
    {
        beginResetModel();
        m_contactList = contacts;
        endResetModel();
        emit contactListChanged();
        return true;
    }

signals:
    void contactListChanged();
};

} // namespace

void tst_VContactDynamicListModel::targetModelContactsAreLeftOut()
{
    VContactDynamicListModel model(nullptr, Vo::SortByNickname);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Chosen chosen;
    model.setTargetContactModel(&chosen);
    chosen.addContact(m_bert);
    QTRY_COMPARE_WITH_TIMEOUT(nicknames(model), (QStringList { "Anna", "Carl" }), 30000);
    QVERIFY(model.isExclusionListContaining(m_bert));
    QVERIFY(!model.isExclusionListContaining(m_anna));
    VContactDynamicListModel copy(nullptr, Vo::SortByNickname);
    copy = static_cast<const VAbstractContactDynamicModel &>(model);
    QTRY_COMPARE_WITH_TIMEOUT(nicknames(copy), (QStringList { "Anna", "Carl" }), 30000);
    chosen.setContactList({});
    QTRY_COMPARE_WITH_TIMEOUT(nicknames(model), (QStringList { "Anna", "bert", "Carl" }), 30000);
}

QTEST_MAIN(tst_VContactDynamicListModel)
#include "tst_vcontactdynamiclistmodel.moc"
