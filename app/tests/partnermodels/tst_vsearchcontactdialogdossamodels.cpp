// The partner-profile result models against the local test service: the search pages through
// its results ten rows at a time, rows load their data only when read and only once, the newest
// profiles, the chat with a found profile and the zoom of its picture. The service counts what
// the models asked for.

#include "partnermodelstestsupport.h"

#include "modaltestutil.h"
#include "vcomponentlauncher.h"
#include "vcontactavatarpicturesignaler.h"
#include "vmessagebox.h"
#include "vsearchcontactdialogdossamodelfind.h"
#include "vsearchcontactdialogdossamodelnoobs.h"
#include "vsearchcontactdialogdossaprofile.h"
#include "vsearchcontactdialogprofileinfodossa.h"
#include "vsearchcontactdialogview.h"
#include "vtestresultset.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;
using namespace partnermodelstest;

namespace {

constexpr quint32 Single = 4;
constexpr quint32 Community = 1;

const QList<int> PaintedRoles = { ValidRole, IdRole, NameRole, LastLoginRole, PictureRole, AgeRole,
    GenderRole, StatusRole, CanAddRole, CanChatRole, CanShowProfileRole };

// Reads every result role of the rows as a view paints them.
void paint(QAbstractItemModel *model, int first, int last)
{
    for (int row = first; row <= last && row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        for (const int role : PaintedRoles)
            model->data(index, role);
    }
}

// Paints the rows until every row that exists shows loaded data.
bool paintUntilLoaded(QAbstractItemModel *model, int first, int last)
{
    return QTest::qWaitFor(
        [&] {
            paint(model, first, last);
            const int end = qMin(last, model->rowCount() - 1);
            for (int row = first; row <= end; ++row) {
                if (!model->data(model->index(row, 0), ValidRole).toBool())
                    return false;
            }
            return true;
        },
        10000);
}

// The rows of every find request, which must be disjoint.
QList<QPair<int, int>> askedRanges(const VTestExtendedProfiles &profiles)
{
    QList<QPair<int, int>> ranges;
    for (const VTestExtendedProfiles::FindRequest &request : profiles.findRequests())
        ranges.append({ int(request.firstRow), int(request.firstRow + request.rowCount) - 1 });
    return ranges;
}

// A model of the base with rows the test sets, so that a row's profile can go while its
// requests are on their way.
class RowsModel : public VSearchContactDialogDossaModelBase
{
public:
    explicit RowsModel(int profileType) { setProfileType(profileType); }
    void setIds(const QList<qint64> &ids)
    {
        beginRowCountChange();
        for (VSearchContactDialogDossaProfile *profile : std::as_const(m_rows))
            deleteProfile(profile);
        m_rows.clear();
        for (const qint64 id : ids)
            m_rows.append(new VSearchContactDialogDossaProfile(profileType(), id));
        endRowCountChange();
    }
    // Replaces the row's profile by a new one of the same id.
    void renew(int row)
    {
        beginRowCountChange();
        const qint64 id = m_rows.at(row)->profileId();
        deleteProfile(m_rows.at(row));
        m_rows[row] = new VSearchContactDialogDossaProfile(profileType(), id);
        endRowCountChange();
    }
};

} // namespace

class tst_VSearchContactDialogDossaModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Search
    void resultViewPagesThroughTheSearch();
    void searchPagesTenRowsAtATimeAsTheRowsAreRead();
    void rowDataIsAskedOnceHoweverOftenItIsRead();
    void missingRowReadIsFetchedFromTheEventLoop();
    void listEndsWhenAReplyBringsFewerRowsThanAsked();
    void replyWithAsManyRowsAsAskedLeavesTheListOpen();
    void missingRowsBeforePresentOnesAreAskedJustBeforeThem();
    void knownTotalLimitsTheLastRequest();
    void findRequestCarriesTheCriteria();
    void ageBoundsCountFromToday_data();
    void ageBoundsCountFromToday();
    void rowsBelowTheMinimumMatchEndTheList();
    void firstRowBelowTheMinimumLowersIt();
    void noCriteriaAcceptEveryRow();
    void replyWithMoreRowsThanAskedFillsOnlyThoseAsked();
    void failedFindEndsTheSearchAndKeepsItsPlaceholders();
    void findReplyWithoutTableFreesItsRows();

    // Newest profiles
    void newestProfilesShowsAtMostThree_data();
    void newestProfilesShowsAtMostThree();
    void newestProfilesAsksOnce();
    void newestProfilesFailure();

    // Rows and card actions
    void notLoadedRowShowsJustLoading();
    void failedRowLoadIsAskedAgainWhenRead();
    void replyForAProfileThatLeftTheListChangesNothing();
    void chatWithoutOwnProfileOffersToCreateOne();
    void chatLoadsTheLargePictureAndOpens();
    void secondChatClickWhileCheckingDoesNothing();
    void rowLoadDoesNotOpenAChatBeforeTheCheck();
    void chatOnLoadedLargePictureOpensAtOnce();
    void zoomOpensAtOnceAndTakesTheLargePictureLater();
    void addDoesNothing();
    void profileHandsOutAnInfoOfTheRow();

private:
    VSearchContactDialogDossaModelFind *find(const QStringList &keywords = {},
        const QMap<quint32, QString> &texts = {}, const QMap<quint32, quint32> &choices = {},
        int minAge = -1, int maxAge = -1, bool online = false, bool picture = false);
    // A search whose rows only the test reads (a model tester reads rows of its own).
    VSearchContactDialogDossaModelFind *untestedFind();
    QList<qint64> addProfiles(int count, quint32 type = Single);

    std::unique_ptr<Session> m_session;
    std::unique_ptr<QAbstractItemModel> m_model;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void tst_VSearchContactDialogDossaModels::init()
{
    m_session = std::make_unique<Session>();
    QVERIFY(m_session->start());
}

void tst_VSearchContactDialogDossaModels::cleanup()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        top->close();
    m_tester.reset();
    m_model.reset();
    VSearchContactDialogDossaModelFind::setToday(QDate());
    m_session.reset();
}

QList<qint64> tst_VSearchContactDialogDossaModels::addProfiles(int count, quint32 type)
{
    QList<qint64> ids;
    for (int i = 0; i < count; ++i)
        ids.append(m_session->addProfile(type, QStringLiteral("p%1").arg(i)));
    return ids;
}

VSearchContactDialogDossaModelFind *tst_VSearchContactDialogDossaModels::find(
    const QStringList &keywords, const QMap<quint32, QString> &texts,
    const QMap<quint32, quint32> &choices, int minAge, int maxAge, bool online, bool picture)
{
    auto *model = new VSearchContactDialogDossaModelFind();
    m_model.reset(model);
    m_tester = std::make_unique<QAbstractItemModelTester>(
        model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model->setCriteria(int(Single), online, picture, keywords, texts, choices, minAge, maxAge);
    return model;
}

VSearchContactDialogDossaModelFind *tst_VSearchContactDialogDossaModels::untestedFind()
{
    auto *model = new VSearchContactDialogDossaModelFind();
    m_model.reset(model);
    model->setCriteria(int(Single), false, false, {}, {}, {}, -1, -1);
    return model;
}

void tst_VSearchContactDialogDossaModels::resultViewPagesThroughTheSearch()
{
    const QList<qint64> ids = addProfiles(25);
    VSearchContactDialogDossaModelFind *model = untestedFind();
    VSearchContactDialogView view;
    view.setBusyAnimationEnabled(true);
    view.setRowCount(3);
    view.setColumnCount(3);
    view.setModel(model);
    view.resize(view.sizeHint());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    // Painted again and again, the page's rows are asked for once and load once.
    const auto pageLoaded = [&](int first, int last) {
        for (int i = 0; i < 3; ++i)
            view.viewport()->repaint();
        for (int row = first; row <= last; ++row) {
            if (!model->data(model->index(row, 0), ValidRole).toBool())
                return false;
        }
        return true;
    };
    QTRY_VERIFY(pageLoaded(0, 8));
    QCOMPARE(askedRanges(m_session->profiles()), (QList<QPair<int, int>> { { 0, 9 } }));
    // Row 9 came with the first request but is not on the first page: not loaded.
    QCOMPARE(m_session->profiles().profileDataRequestCount(ids.at(9)), 0);
    QCOMPARE(view.pageCount(), 12);

    view.nextPage();
    QTRY_VERIFY(pageLoaded(9, 17));
    QCOMPARE(askedRanges(m_session->profiles()), (QList<QPair<int, int>> { { 0, 9 }, { 10, 19 } }));
    view.nextPage();
    QTRY_COMPARE(view.searchState(), int(VSearchContactDialogView::SearchSucceeded));
    QTRY_VERIFY(pageLoaded(18, 24));
    QCOMPARE(view.pageCount(), 3);
    QVERIFY(!view.hasNextPage());
    view.previousPage();
    QTRY_VERIFY(pageLoaded(9, 17));

    const QList<QPair<int, int>> ranges = askedRanges(m_session->profiles());
    QCOMPARE(ranges, (QList<QPair<int, int>> { { 0, 9 }, { 10, 19 }, { 20, 29 } }));
    for (const VTestExtendedProfiles::FindRequest &request : m_session->profiles().findRequests())
        QVERIFY(request.rowCount <= 10);
    for (int row = 0; row < 25; ++row) {
        QCOMPARE(m_session->profiles().profileDataRequestCount(ids.at(row), 3), 1);
        QCOMPARE(m_session->profiles().profileDataRequestCount(ids.at(row), 1), 0);
    }
    QCOMPARE(m_session->profiles().profileDataRequests().size(), 25);
}

void tst_VSearchContactDialogDossaModels::searchPagesTenRowsAtATimeAsTheRowsAreRead()
{
    const QList<qint64> ids = addProfiles(25);
    VSearchContactDialogDossaModelFind *model = find();
    // Until the end is known the list shows a hundred rows.
    QCOMPARE(model->rowCount(), 100);

    // First page of nine results.
    QVERIFY(paintUntilLoaded(model, 0, 8));
    QCOMPARE(askedRanges(m_session->profiles()), (QList<QPair<int, int>> { { 0, 9 } }));
    // Second page: rows 9 to 17, of which row 9 is there already.
    QVERIFY(paintUntilLoaded(model, 9, 17));
    QCOMPARE(askedRanges(m_session->profiles()), (QList<QPair<int, int>> { { 0, 9 }, { 10, 19 } }));
    QCOMPARE(model->totalCount(), -1);
    // Third page reaches the end.
    QSignalSpy succeeded(model, &VSearchContactDialogDossaModelBase::signalOnSearchSucceeded);
    QVERIFY(paintUntilLoaded(model, 18, 26));
    QTRY_COMPARE(succeeded.count(), 1);
    QCOMPARE(model->totalCount(), 25);
    QCOMPARE(model->rowCount(), 25);
    QCOMPARE(askedRanges(m_session->profiles()),
        (QList<QPair<int, int>> { { 0, 9 }, { 10, 19 }, { 20, 29 } }));

    for (int row = 0; row < 25; ++row) {
        QCOMPARE(model->data(model->index(row, 0), IdRole).toLongLong(), ids.at(row));
        QCOMPARE(model->data(model->index(row, 0), FilterIdRole).toULongLong(), qulonglong(row));
        // Shown once, with the small picture; never the large one.
        QCOMPARE(m_session->profiles().profileDataRequestCount(ids.at(row), 3), 1);
        QCOMPARE(m_session->profiles().profileDataRequestCount(ids.at(row), 1), 0);
    }
}

void tst_VSearchContactDialogDossaModels::rowDataIsAskedOnceHoweverOftenItIsRead()
{
    const QList<qint64> ids = addProfiles(12);
    VSearchContactDialogDossaModelFind *model = find();
    QVERIFY(paintUntilLoaded(model, 0, 2));
    for (int i = 0; i < 20; ++i)
        paint(model, 0, 2);
    QTest::qWait(50);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(m_session->profiles().profileDataRequestCount(ids.at(row)), 1);
    // Rows that were fetched with them but never read are not loaded.
    for (int row = 3; row < 10; ++row)
        QCOMPARE(m_session->profiles().profileDataRequestCount(ids.at(row)), 0);
    QCOMPARE(m_session->profiles().findRequests().size(), 1);
}

void tst_VSearchContactDialogDossaModels::missingRowReadIsFetchedFromTheEventLoop()
{
    addProfiles(3);
    VSearchContactDialogDossaModelFind *model = untestedFind();
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QVERIFY(!model->data(model->index(4, 0), NameRole).isValid());
    QVERIFY(!model->data(model->index(5, 0), NameRole).isValid());
    // Nothing changed inside the reads.
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(model->rows().isEmpty());
    // The next pass of the event loop asks once for the rows from the lowest one read.
    QTRY_COMPARE(m_session->profiles().findRequests().size(), 1);
    QCOMPARE(askedRanges(m_session->profiles()), (QList<QPair<int, int>> { { 4, 13 } }));
}

void tst_VSearchContactDialogDossaModels::listEndsWhenAReplyBringsFewerRowsThanAsked()
{
    addProfiles(4);
    VSearchContactDialogDossaModelFind *model = find();
    QSignalSpy found(model, &VSearchContactDialogDossaModelBase::signalOnSomethingFound);
    QSignalSpy succeeded(model, &VSearchContactDialogDossaModelBase::signalOnSearchSucceeded);
    QSignalSpy failed(model, &VSearchContactDialogDossaModelBase::signalOnSearchFailed);
    paint(model, 0, 8);
    QTRY_COMPARE(succeeded.count(), 1);
    QCOMPARE(found.count(), 1);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(model->totalCount(), 4);
    QCOMPARE(model->rowCount(), 4);
}

void tst_VSearchContactDialogDossaModels::replyWithAsManyRowsAsAskedLeavesTheListOpen()
{
    addProfiles(10);
    VSearchContactDialogDossaModelFind *model = find();
    QSignalSpy found(model, &VSearchContactDialogDossaModelBase::signalOnSomethingFound);
    QSignalSpy succeeded(model, &VSearchContactDialogDossaModelBase::signalOnSearchSucceeded);
    paint(model, 0, 0);
    QTRY_COMPARE(found.count(), 1);
    QCOMPARE(model->totalCount(), -1);
    QCOMPARE(succeeded.count(), 0);
    QCOMPARE(model->rowCount(), 100);
    // The next row asks for the next ten, which are none: the list ends with the ten.
    paint(model, 10, 10);
    QTRY_COMPARE(succeeded.count(), 1);
    QCOMPARE(model->totalCount(), 10);
}

void tst_VSearchContactDialogDossaModels::missingRowsBeforePresentOnesAreAskedJustBeforeThem()
{
    addProfiles(40);
    VSearchContactDialogDossaModelFind *model = untestedFind();
    QSignalSpy found(model, &VSearchContactDialogDossaModelBase::signalOnSomethingFound);
    paint(model, 20, 20);
    QTRY_COMPARE(found.count(), 1);
    paint(model, 15, 15);
    QTRY_COMPARE(found.count(), 2);
    QCOMPARE(
        askedRanges(m_session->profiles()), (QList<QPair<int, int>> { { 20, 29 }, { 10, 19 } }));
}

void tst_VSearchContactDialogDossaModels::knownTotalLimitsTheLastRequest()
{
    addProfiles(23);
    VSearchContactDialogDossaModelFind *model = untestedFind();
    QSignalSpy found(model, &VSearchContactDialogDossaModelBase::signalOnSomethingFound);
    paint(model, 0, 0);
    QTRY_COMPARE(found.count(), 1);
    // Nothing from row 23 on: the total is 23, and rows 10 to 22 are still missing.
    paint(model, 23, 23);
    QTRY_COMPARE(model->totalCount(), 23);
    QCOMPARE(model->rowCount(), 23);
    paint(model, 20, 20);
    QTRY_COMPARE(found.count(), 3);
    QCOMPARE(askedRanges(m_session->profiles()),
        (QList<QPair<int, int>> { { 0, 9 }, { 23, 32 }, { 20, 22 } }));
}

void tst_VSearchContactDialogDossaModels::findRequestCarriesTheCriteria()
{
    QMap<quint32, QString> texts;
    texts.insert(107, QStringLiteral("Köln"));
    texts.insert(110, QStringLiteral("Kino"));
    QMap<quint32, quint32> choices;
    choices.insert(404, 1);
    choices.insert(101, 2);
    find({ QStringLiteral("Tango"), QStringLiteral("Wein") }, texts, choices, -1, -1, true, true);
    paint(m_model.get(), 0, 0);
    QTRY_COMPARE(m_session->profiles().findRequests().size(), 1);
    const VTestExtendedProfiles::FindRequest request = m_session->profiles().findRequests().first();
    QCOMPARE(request.flags, 3u);
    QCOMPARE(request.type, Single);
    QCOMPARE(request.rowCount, 10u);
    QCOMPARE(request.firstRow, 0u);
    QCOMPARE(request.keywords, (QStringList { QStringLiteral("Tango"), QStringLiteral("Wein") }));
    QCOMPARE(request.textCriteria, texts);
    QCOMPARE(request.choiceCriteria, choices);
    QCOMPARE(request.ageCondition, 0u);

    // The wire form: whole-text fields with 14 and 856, list fields with 5 and 849.
    const VTestMessage sent = m_session->service->received(61, 3).first();
    QList<QVariant> conditions;
    for (const VTestArg &arg : sent.args) {
        if (arg.field == 855)
            conditions.append(arg.value);
    }
    QCOMPARE(conditions, (QList<QVariant> { 9u, 9u, 5u, 14u, 19u, 19u }));
    QCOMPARE(static_cast<VSearchContactDialogDossaModelFind *>(m_model.get())->minimumMatch(),
        2 * 65536u + 2 + 2);
}

void tst_VSearchContactDialogDossaModels::ageBoundsCountFromToday_data()
{
    QTest::addColumn<int>("minAge");
    QTest::addColumn<int>("maxAge");
    QTest::addColumn<quint32>("condition");
    QTest::addColumn<QList<qint64>>("days");
    QTest::newRow("30 to 39") << 30 << 39 << 43u << QList<qint64> { 2446124, 2449413 };
    QTest::newRow("60 and older") << 60 << -1 << 31u << QList<qint64> { 2438455 };
    QTest::newRow("up to 22") << -1 << 22 << 27u
                              << QList<qint64> { QDate(2002, 2, 28).toJulianDay() };
}

void tst_VSearchContactDialogDossaModels::ageBoundsCountFromToday()
{
    QFETCH(int, minAge);
    QFETCH(int, maxAge);
    QFETCH(quint32, condition);
    QFETCH(QList<qint64>, days);
    VSearchContactDialogDossaModelFind::setToday(QDate(2024, 2, 29));
    VSearchContactDialogDossaModelFind *model = find({}, {}, {}, minAge, maxAge);
    QCOMPARE(model->minimumMatch(), 65536u);
    paint(model, 0, 0);
    QTRY_COMPARE(m_session->profiles().findRequests().size(), 1);
    const VTestExtendedProfiles::FindRequest request = m_session->profiles().findRequests().first();
    QCOMPARE(request.ageCondition, condition);
    QCOMPARE(request.ageDays, days);
}

void tst_VSearchContactDialogDossaModels::rowsBelowTheMinimumMatchEndTheList()
{
    // Two match keyword and text, one only the keyword: the list ends before the third.
    m_session->addProfile(Single, QStringLiteral("Tango"));
    m_session->addProfile(Single, QStringLiteral("Tango"));
    VTestExtendedProfiles::Profile partial;
    partial.owner = OtherId;
    partial.type = Single;
    partial.texts.insert(100, QStringLiteral("Carla"));
    partial.texts.insert(111, QStringLiteral("Tango"));
    m_session->profiles().addProfile(partial);
    QMap<quint32, QString> texts;
    texts.insert(100, QStringLiteral("Tango"));
    VSearchContactDialogDossaModelFind *model = find({ QStringLiteral("Tango") }, texts);
    QSignalSpy succeeded(model, &VSearchContactDialogDossaModelBase::signalOnSearchSucceeded);
    paint(model, 0, 8);
    QTRY_COMPARE(succeeded.count(), 1);
    QCOMPARE(model->totalCount(), 2);
}

void tst_VSearchContactDialogDossaModels::firstRowBelowTheMinimumLowersIt()
{
    // Nobody matches the keyword, but the choice matches: the minimum falls to the choice part.
    m_session->addProfile(Single, QStringLiteral("Anna"));
    QMap<quint32, quint32> choices;
    choices.insert(101, 2);
    VSearchContactDialogDossaModelFind *model = find({ QStringLiteral("Zither") }, {}, choices);
    QSignalSpy succeeded(model, &VSearchContactDialogDossaModelBase::signalOnSearchSucceeded);
    paint(model, 0, 0);
    QTRY_COMPARE(succeeded.count(), 1);
    QCOMPARE(model->minimumMatch(), 65536u);
    QCOMPARE(model->totalCount(), 1);

    // A row that does not reach even that ends the list empty.
    m_tester.reset();
    m_model.reset();
    m_session->profiles().clearRequests();
    choices.insert(101, 1);
    VSearchContactDialogDossaModelFind *none = find({ QStringLiteral("Anna") }, {}, choices);
    QSignalSpy failed(none, &VSearchContactDialogDossaModelBase::signalOnSearchFailed);
    paint(none, 0, 0);
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(none->totalCount(), 0);
    QCOMPARE(none->rowCount(), 0);
}

void tst_VSearchContactDialogDossaModels::noCriteriaAcceptEveryRow()
{
    addProfiles(2);
    VSearchContactDialogDossaModelFind *model = find();
    QCOMPARE(model->minimumMatch(), 0u);
    QSignalSpy succeeded(model, &VSearchContactDialogDossaModelBase::signalOnSearchSucceeded);
    paint(model, 0, 0);
    QTRY_COMPARE(succeeded.count(), 1);
    QCOMPARE(model->totalCount(), 2);
}

void tst_VSearchContactDialogDossaModels::replyWithMoreRowsThanAskedFillsOnlyThoseAsked()
{
    const QList<qint64> ids = addProfiles(30);
    VSearchContactDialogDossaModelFind *model = untestedFind();
    QSignalSpy found(model, &VSearchContactDialogDossaModelBase::signalOnSomethingFound);
    // Rows 10 to 19 come first, and row 10's data is on its way (the service keeps it).
    paint(model, 10, 10);
    QTRY_COMPARE(found.count(), 1);
    VTestService::Reply silent;
    silent.silent = true;
    m_session->service->setReply(61, 5, silent, 1);
    paint(model, 10, 10);
    VSearchContactDialogDossaProfile *row10 = model->rows().at(10);
    QVERIFY(row10 && row10->hasId());
    QVERIFY(model->isLoadPending(row10));

    // The answer to rows 0 to 9 brings twelve rows.
    VTestResultSet table({ "PID", "SUM" });
    for (int i = 0; i < 12; ++i)
        table.addRow({ QByteArray::number(ids.at(i)), "0" });
    VTestService::Reply reply;
    reply.args = QList<VTestArg> { { 32, 0, table.toBytes() } };
    m_session->service->setReply(61, 3, reply, 1);
    paint(model, 0, 0);
    QTRY_COMPARE(found.count(), 2);
    QCOMPARE(model->rows().at(10), row10);
    QVERIFY(model->isLoadPending(row10));
    QCOMPARE(model->rows().at(9)->profileId(), ids.at(9));
    QCOMPARE(model->rows().at(11)->profileId(), ids.at(11));
    QCOMPARE(m_session->profiles().findRequests().size(), 2);
}

void tst_VSearchContactDialogDossaModels::failedFindEndsTheSearchAndKeepsItsPlaceholders()
{
    addProfiles(5);
    VSearchContactDialogDossaModelFind *model = find();
    QSignalSpy failed(model, &VSearchContactDialogDossaModelBase::signalOnSearchFailed);
    m_session->service->failNext(61, 3, 7);
    paint(model, 0, 0);
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(model->totalCount(), -1);
    paint(model, 0, 9);
    QTest::qWait(50);
    QCOMPARE(m_session->service->receivedCount(61, 3), 1);
    QCOMPARE(model->data(model->index(3, 0), NameRole).toString(), QStringLiteral("Just loading"));
    QVERIFY(!model->data(model->index(3, 0), IdRole).isValid());
}

void tst_VSearchContactDialogDossaModels::findReplyWithoutTableFreesItsRows()
{
    addProfiles(5);
    VSearchContactDialogDossaModelFind *model = untestedFind();
    QSignalSpy found(model, &VSearchContactDialogDossaModelBase::signalOnSomethingFound);
    QSignalSpy failed(model, &VSearchContactDialogDossaModelBase::signalOnSearchFailed);
    VTestService::Reply reply;
    reply.args = QList<VTestArg> { { 6, 857, 3u } };
    m_session->service->setReply(61, 3, reply, 1);
    paint(model, 0, 0);
    QTRY_VERIFY(m_session->service->receivedCount(61, 3) == 1 && model->rows().size() >= 10
        && !model->rows().at(0));
    QCOMPARE(found.count(), 0);
    QCOMPARE(failed.count(), 0);
    // Read again, the rows are asked for again.
    paint(model, 0, 0);
    QTRY_COMPARE(found.count(), 1);
    QCOMPARE(model->totalCount(), 5);
}

void tst_VSearchContactDialogDossaModels::newestProfilesShowsAtMostThree_data()
{
    QTest::addColumn<int>("profiles");
    QTest::addColumn<int>("rows");
    QTest::newRow("five") << 5 << 3;
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("none") << 0 << 0;
}

void tst_VSearchContactDialogDossaModels::newestProfilesShowsAtMostThree()
{
    QFETCH(int, profiles);
    QFETCH(int, rows);
    const QList<qint64> ids = addProfiles(profiles, Community);
    addProfiles(2, Single);
    auto *model = new VSearchContactDialogDossaModelNoobs();
    m_model.reset(model);
    m_tester = std::make_unique<QAbstractItemModelTester>(
        model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy started(model, &VSearchContactDialogDossaModelBase::signalOnStarted);
    QSignalSpy succeeded(model, &VSearchContactDialogDossaModelBase::signalOnSearchSucceeded);
    QSignalSpy failed(model, &VSearchContactDialogDossaModelBase::signalOnSearchFailed);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    model->getRecentProfiles(int(Community));
    QCOMPARE(started.count(), 1);
    QCOMPARE(model->rowCount(), 3);
    QTRY_COMPARE(succeeded.count() + failed.count(), 1);
    QCOMPARE(failed.count(), profiles == 0 ? 1 : 0);
    QCOMPARE(model->newestCount(), profiles);
    QCOMPARE(model->rowCount(), rows);
    QCOMPARE(model->profileType(), int(Community));
    // No change is reported over an empty range, also when every row went.
    for (const QList<QVariant> &args : std::as_const(changed)) {
        QVERIFY(args.at(0).toModelIndex().isValid());
        QVERIFY(args.at(0).toModelIndex().row() <= args.at(1).toModelIndex().row());
    }
    QCOMPARE(changed.isEmpty(), rows == 0);
    // Newest first.
    for (int row = 0; row < rows; ++row)
        QCOMPARE(
            model->data(model->index(row, 0), IdRole).toLongLong(), ids.at(profiles - 1 - row));
    QVERIFY(paintUntilLoaded(model, 0, rows - 1));
}

void tst_VSearchContactDialogDossaModels::newestProfilesAsksOnce()
{
    addProfiles(1, Single);
    auto *model = new VSearchContactDialogDossaModelNoobs();
    m_model.reset(model);
    QSignalSpy succeeded(model, &VSearchContactDialogDossaModelBase::signalOnSearchSucceeded);
    model->getRecentProfiles(int(Single));
    model->getRecentProfiles(int(Community));
    QTRY_COMPARE(succeeded.count(), 1);
    QCOMPARE(m_session->service->receivedCount(61, 7), 1);
    QCOMPARE(model->profileType(), int(Single));
    // Reading a row fetches nothing more.
    paint(model, 0, 2);
    QTest::qWait(50);
    QCOMPARE(m_session->service->receivedCount(61, 7), 1);
    QCOMPARE(m_session->service->receivedCount(61, 3), 0);
}

void tst_VSearchContactDialogDossaModels::newestProfilesFailure()
{
    auto *model = new VSearchContactDialogDossaModelNoobs();
    m_model.reset(model);
    QSignalSpy failed(model, &VSearchContactDialogDossaModelBase::signalOnSearchFailed);
    m_session->service->failNext(61, 7, 7);
    model->getRecentProfiles(int(Single));
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(model->newestCount(), -1);
}

void tst_VSearchContactDialogDossaModels::notLoadedRowShowsJustLoading()
{
    const QList<qint64> ids = addProfiles(1);
    auto *model = new RowsModel(int(Single));
    m_model.reset(model);
    model->setIds(ids);
    const QModelIndex index = model->index(0, 0);
    QCOMPARE(model->data(index, NameRole).toString(), QStringLiteral("Just loading"));
    QCOMPARE(model->data(index, IdRole).toLongLong(), ids.first());
    for (const int role : { ValidRole, CanAddRole, CanChatRole, CanShowProfileRole })
        QCOMPARE(model->data(index, role), QVariant(false));
    QVERIFY(!model->data(index, PictureRole).isValid());
    QVERIFY(!model->data(index, Qt::DisplayRole).isValid());

    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QTRY_VERIFY(model->data(index, ValidRole).toBool());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(model->data(index, NameRole).toString(), QStringLiteral("p0"));
    QCOMPARE(model->data(index, GenderRole).toInt(), 2);
    QCOMPARE(model->data(index, StatusRole).toInt(), 1);
    QCOMPARE(model->data(index, CanChatRole), QVariant(true));
    QCOMPARE(model->data(index, CanAddRole), QVariant(false));
    QCOMPARE(model->data(index, CanShowProfileRole), QVariant(true));
    QCOMPARE(model->data(index, AgeRole).toInt(), -1);
    QCOMPARE(model->data(index, LastLoginRole).toDateTime(),
        QDateTime(QDate(2024, 2, 20), QTime(8, 15)));
    QVERIFY(!model->data(index, Qt::DisplayRole).isValid());
}

void tst_VSearchContactDialogDossaModels::failedRowLoadIsAskedAgainWhenRead()
{
    const QList<qint64> ids = addProfiles(1);
    m_session->profiles().setProfileDataFailure(ids.first(), 7);
    auto *model = new RowsModel(int(Single));
    m_model.reset(model);
    model->setIds(ids);
    paint(model, 0, 0);
    QTRY_VERIFY(!model->isLoadPending(model->rows().first()));
    QCOMPARE(m_session->profiles().profileDataRequestCount(ids.first()), 1);
    QVERIFY(!model->rows().first()->isDataLoaded());
    m_session->profiles().setProfileDataFailure(ids.first(), 0);
    QVERIFY(paintUntilLoaded(model, 0, 0));
    QCOMPARE(m_session->profiles().profileDataRequestCount(ids.first()), 2);
}

void tst_VSearchContactDialogDossaModels::replyForAProfileThatLeftTheListChangesNothing()
{
    const QList<qint64> ids = addProfiles(2);
    auto *model = new RowsModel(int(Single));
    m_model.reset(model);
    model->setIds(ids);
    // The check for a chat and the data are on their way when the row's profile goes.
    model->slotOnChat(model->index(0, 0));
    paint(model, 0, 0);
    VSearchContactDialogDossaProfile *old = model->rows().first();
    QVERIFY(model->isLoadPending(old));
    QVERIFY(model->isChatPending(old));
    model->renew(0);
    VSearchContactDialogDossaProfile *renewed = model->rows().first();
    QVERIFY(!model->isLoadPending(renewed));
    QVERIFY(!model->isChatPending(renewed));

    QSignalSpy chats(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat));
    QList<int> pages;
    QObject context;
    connect(VComponentLauncher::instance(), &VComponentLauncher::openExtendedProfilePage, &context,
        [&pages](vprotocol_extendedprofile::ProfileType type) { pages.append(int(type)); });
    QTRY_COMPARE(m_session->profiles().profileDataRequestCount(ids.first()), 1);
    QTRY_COMPARE(m_session->service->receivedCount(61, 4), 1);
    QTest::qWait(100);
    QVERIFY(!renewed->isDataLoaded());
    QCOMPARE(chats.count(), 0);
    QCOMPARE(pages.count(), 0);
    // The new profile loads on its own.
    QVERIFY(paintUntilLoaded(model, 0, 0));
    QCOMPARE(m_session->profiles().profileDataRequestCount(ids.first()), 2);
}

void tst_VSearchContactDialogDossaModels::chatWithoutOwnProfileOffersToCreateOne()
{
    m_session->addOwnProfile(Community);
    const QList<qint64> ids = addProfiles(1);
    auto *model = new RowsModel(int(Single));
    m_model.reset(model);
    model->setIds(ids);
    QSignalSpy chats(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat));
    QList<int> pages;
    QObject context;
    connect(VComponentLauncher::instance(), &VComponentLauncher::openExtendedProfilePage, &context,
        [&pages](vprotocol_extendedprofile::ProfileType type) { pages.append(int(type)); });
    QString title;
    QString text;
    whenModalShows<VMessageBox>([&](VMessageBox *box) {
        title = box->title();
        text = box->text();
        // The page opens only after the box.
        QCOMPARE(pages.count(), 0);
        box->done(QMessageBox::Ok);
    });
    model->slotOnChat(model->index(0, 0));
    QTRY_COMPARE(pages.count(), 1);
    QCOMPARE(title, QStringLiteral("No profile"));
    QCOMPARE(text, QStringLiteral("You can't chat if you haven't a profile on your own."));
    QCOMPARE(pages.first(), int(vprotocol_extendedprofile::SingleProfile));
    QCOMPARE(chats.count(), 0);
    QVERIFY(!model->isChatPending(model->rows().first()));
    const VTestMessage check = m_session->service->received(61, 4).first();
    QCOMPARE(check.find(1)->value.toUInt(), OwnId);
}

void tst_VSearchContactDialogDossaModels::chatLoadsTheLargePictureAndOpens()
{
    m_session->addOwnProfile(Single);
    const qint64 id = m_session->addProfile(
        Single, QStringLiteral("Anna"), true, QDate(1990, 5, 1), pngBytes(300, 200));
    auto *model = new RowsModel(int(Single));
    m_model.reset(model);
    model->setIds({ id });
    QVERIFY(paintUntilLoaded(model, 0, 0));
    QSignalSpy chats(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat));
    model->slotOnChat(model->index(0, 0));
    QTRY_COMPARE(chats.count(), 1);
    QCOMPARE(m_session->profiles().profileDataRequestCount(id, 1), 1);
    QCOMPARE(m_session->profiles().profileDataRequestCount(id, 3), 1);
    const auto channel = chats.first().first().value<VCommunicationChannel>();
    QCOMPARE(channel.id(), QStringLiteral("4#%1").arg(id));
    QCOMPARE(channel.accountId(), QStringLiteral("default"));
    const VContact contact = channel.contact();
    QVERIFY(contact.hasTag(QStringLiteral("extendedprofile")));
    QCOMPARE(contact.value(Vo::InternalDeleteAfterLogoutRole).toBool(), true);
    QCOMPARE(contact.nickname(), QStringLiteral("Anna"));
    QCOMPARE(contact.birthday(), QDate(1990, 5, 1));
    QVERIFY(!contact.picture().isNull());
    QVERIFY(!model->isChatPending(model->rows().first()));
    QVERIFY(model->rows().first()->isLargePictureLoaded());
}

void tst_VSearchContactDialogDossaModels::secondChatClickWhileCheckingDoesNothing()
{
    m_session->addOwnProfile(Single);
    const QList<qint64> ids = addProfiles(1);
    auto *model = new RowsModel(int(Single));
    m_model.reset(model);
    model->setIds(ids);
    QSignalSpy chats(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat));
    model->slotOnChat(model->index(0, 0));
    model->slotOnChat(model->index(0, 0));
    QTRY_COMPARE(chats.count(), 1);
    QTest::qWait(50);
    QCOMPARE(chats.count(), 1);
    QCOMPARE(m_session->service->receivedCount(61, 4), 1);
}

void tst_VSearchContactDialogDossaModels::rowLoadDoesNotOpenAChatBeforeTheCheck()
{
    // The row's data is on its way when the chat is asked for; the user has no profile of
    // that kind, so the answer to the data opens nothing.
    const QList<qint64> ids = addProfiles(1);
    auto *model = new RowsModel(int(Single));
    m_model.reset(model);
    model->setIds(ids);
    QSignalSpy chats(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat));
    QList<int> pages;
    QObject context;
    connect(VComponentLauncher::instance(), &VComponentLauncher::openExtendedProfilePage, &context,
        [&pages](vprotocol_extendedprofile::ProfileType type) { pages.append(int(type)); });
    whenModalShows<VMessageBox>([](VMessageBox *box) { box->done(QMessageBox::Ok); });
    paint(model, 0, 0);
    QVERIFY(model->isLoadPending(model->rows().first()));
    model->slotOnChat(model->index(0, 0));
    QTRY_COMPARE(pages.count(), 1);
    QVERIFY(model->rows().first()->isDataLoaded());
    QCOMPARE(chats.count(), 0);
    QCOMPARE(m_session->profiles().profileDataRequestCount(ids.first()), 1);
}

void tst_VSearchContactDialogDossaModels::chatOnLoadedLargePictureOpensAtOnce()
{
    m_session->addOwnProfile(Single);
    const qint64 id
        = m_session->addProfile(Single, QStringLiteral("Anna"), true, QDate(), pngBytes(120, 120));
    auto *model = new RowsModel(int(Single));
    m_model.reset(model);
    model->setIds({ id });
    model->loadProfileData(model->rows().first(), false);
    QTRY_VERIFY(model->rows().first()->isLargePictureLoaded());
    QSignalSpy chats(VComponentLauncher::instance(),
        qOverload<const VCommunicationChannel &>(&VComponentLauncher::openChat));
    model->slotOnChat(model->index(0, 0));
    QTRY_COMPARE(chats.count(), 1);
    // No second load for the chat.
    QCOMPARE(m_session->profiles().profileDataRequestCount(id), 1);
}

void tst_VSearchContactDialogDossaModels::zoomOpensAtOnceAndTakesTheLargePictureLater()
{
    const qint64 id
        = m_session->addProfile(Single, QStringLiteral("Anna"), true, QDate(), pngBytes(320, 240));
    auto *model = new RowsModel(int(Single));
    m_model.reset(model);
    model->setIds({ id });
    QVERIFY(paintUntilLoaded(model, 0, 0));
    VSearchContactDialogDossaProfile *profile = model->rows().first();

    const int popupsBefore = int(QApplication::topLevelWidgets().size());
    model->slotOnZoom(model->index(0, 0), QRect(100, 100, 52, 52));
    QCOMPARE(int(QApplication::topLevelWidgets().size()), popupsBefore + 1);
    auto *signaler = profile->findChild<VContactAvatarPictureSignaler *>();
    QVERIFY(signaler);
    QSignalSpy picture(signaler, &VContactAvatarPictureSignaler::signalOnLargePictureChanged);
    QTRY_COMPARE(picture.count(), 1);
    QCOMPARE(picture.first().first().value<QPixmap>().size(), QSize(320, 240));
    QCOMPARE(m_session->profiles().profileDataRequestCount(id, 1), 1);

    // Loaded now: the next zoom asks nothing.
    model->slotOnZoom(model->index(0, 0), QRect(100, 100, 52, 52));
    QTest::qWait(50);
    QCOMPARE(m_session->profiles().profileDataRequestCount(id, 1), 1);
}

void tst_VSearchContactDialogDossaModels::addDoesNothing()
{
    const QList<qint64> ids = addProfiles(1);
    auto *model = new RowsModel(int(Single));
    m_model.reset(model);
    model->setIds(ids);
    QVERIFY(paintUntilLoaded(model, 0, 0));
    QSignalSpy requests(VComponentLauncher::instance(),
        qOverload<const VContact &>(&VComponentLauncher::openRequestAuthorizationDialog));
    model->slotOnAdd(model->index(0, 0));
    QCOMPARE(requests.count(), 0);
    QCOMPARE(model->data(model->index(0, 0), CanAddRole), QVariant(false));
}

void tst_VSearchContactDialogDossaModels::profileHandsOutAnInfoOfTheRow()
{
    const QList<qint64> ids = addProfiles(3);
    VSearchContactDialogDossaModelFind *model = untestedFind();
    QSignalSpy found(model, &VSearchContactDialogDossaModelBase::signalOnSomethingFound);
    QSignalSpy profiles(model, &VSearchContactDialogDossaModelBase::signalOnProfile);
    // Rows without a known profile hand out nothing.
    model->slotOnProfile(model->index(1, 0));
    model->slotOnProfile(QModelIndex());
    QCOMPARE(profiles.count(), 0);
    QTRY_COMPARE(found.count(), 1);

    model->slotOnProfile(model->index(1, 0));
    QCOMPARE(profiles.count(), 1);
    std::unique_ptr<VSearchContactDialogProfileInfoBase> info(
        profiles.first().first().value<VSearchContactDialogProfileInfoBase *>());
    auto *dossa = qobject_cast<VSearchContactDialogProfileInfoDossa *>(info.get());
    QVERIFY(dossa);
    QCOMPARE(dossa->profile(), model->rows().at(1));
    QCOMPARE(dossa->profile()->profileId(), ids.at(1));
    QVERIFY(!dossa->parent());
}

QTEST_MAIN(tst_VSearchContactDialogDossaModels)
#include "tst_vsearchcontactdialogdossamodels.moc"
