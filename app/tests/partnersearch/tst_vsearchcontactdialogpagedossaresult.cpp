#include "partnersearchtestsupport.h"
#include "viconbutton.h"
#include "vlabel.h"
#include "vlinkbutton.h"
#include "vsearchcontactdialogpagedossaresult.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vorlyn;

namespace {

TestDossa *s_dossa = nullptr;

} // namespace

// The partner-profile result page over test views, models and categories: paging, the
// nothing-found panel and the views the history holds.
class tst_VSearchContactDialogPageDossaResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void pagingFixesTheCountOnTheLastPage();
    void nothingFoundShowsTheNewAccountsOfTheCategory_data();
    void nothingFoundShowsTheNewAccountsOfTheCategory();
    void historyStatesKeepTheirViews();
    void releasingTheShownViewNeverDeletesIt();
    void restoreKeepsTheViewsPage();
    void restoreWithoutViewChangesNothing_data();
    void restoreWithoutViewChangesNothing();
    void profileClicksOpenTheProfilePage();
    void linksSwitchToTheSearch();

private:
    template <typename T> T *child(const char *name) const
    {
        return m_page->findChild<T *>(QString::fromLatin1(name));
    }
    QString pageText() const { return child<VLabel>("m_pageOfPagesLabel")->text(); }
    TestSearchView *shownView() const
    {
        const auto views = child<QWidget>("m_contactViewPool")->findChildren<TestSearchView *>();
        for (TestSearchView *view : views) {
            if (view->isVisible())
                return view;
        }
        return nullptr;
    }
    // Opens the page on a new search of the category and returns the model.
    QPointer<TestResultModel> search(TestCategory *category)
    {
        auto *model = new TestResultModel(category);
        m_page->openPage(addressOf(model));
        return model;
    }

    std::unique_ptr<QWidget> m_window;
    VSearchContactDialogPageDossaResult *m_page = nullptr;
    TestCategory *m_chat = nullptr;
    TestCategory *m_flirt = nullptr;
};

void tst_VSearchContactDialogPageDossaResult::initTestCase()
{
    VSearchContactDialogView::setFactory(
        [](QWidget *parent) { return new TestSearchView(parent); });
    VSearchContactDialogDossa::setFactory([] {
        s_dossa = new TestDossa;
        return s_dossa;
    });
    QVERIFY(VSearchContactDialogDossa::instance());
    m_chat = new TestCategory(1, QStringLiteral("Twirl chat"));
    m_flirt = new TestCategory(4, QStringLiteral("Flirt chat"));
    s_dossa->m_categories = { m_chat, m_flirt };
    s_dossa->buildCategories();
}

void tst_VSearchContactDialogPageDossaResult::init()
{
    m_window = std::make_unique<QWidget>();
    m_page = new VSearchContactDialogPageDossaResult(m_window.get());
    m_page->resize(634, 524);
    m_window->resize(634, 524);
    m_window->show();
    m_page->show();
}

void tst_VSearchContactDialogPageDossaResult::cleanup()
{
    m_window.reset();
    m_page = nullptr;
}

void tst_VSearchContactDialogPageDossaResult::pagingFixesTheCountOnTheLastPage()
{
    QPointer<TestResultModel> model = search(m_flirt);
    TestSearchView *view = shownView();
    QVERIFY(view);
    QVERIFY(view->m_animation);
    QCOMPARE(view->m_rows, 3);
    QCOMPARE(view->m_columns, 3);
    QCOMPARE(view->m_source.data(), model.data());

    model->find(9 + 9 + 4); // two full pages and a partial third
    auto *next = child<VIconButton>("m_nextButton");
    auto *prev = child<VIconButton>("m_prevButton");
    QCOMPARE(pageText(), QStringLiteral("Page 1 of ?")); // searching: no count yet
    QTRY_VERIFY(next->isVisible());
    QCOMPARE(pageText(), QStringLiteral("Page 1 of ?"));
    QVERIFY(!prev->isVisible());
    QCOMPARE(
        child<VLabel>("m_subHeaderLabel")->text(), QStringLiteral("It's sorted by hitpoints."));

    next->click();
    QTRY_COMPARE(pageText(), QStringLiteral("Page 2 of ?"));
    QVERIFY(prev->isVisible());
    next->click();
    QTRY_COMPARE(pageText(), QStringLiteral("Page 3 of 3 Pages"));
    QVERIFY(!next->isVisible());
    QVERIFY(prev->isVisible());

    // The count stays, even when more rows come in later.
    prev->click();
    QTRY_COMPARE(pageText(), QStringLiteral("Page 2 of 3 Pages"));
    model->find(20);
    QCoreApplication::processEvents();
    QTRY_VERIFY(next->isVisible());
    QCOMPARE(pageText(), QStringLiteral("Page 2 of 3 Pages"));
}

void tst_VSearchContactDialogPageDossaResult::nothingFoundShowsTheNewAccountsOfTheCategory_data()
{
    QTest::addColumn<bool>("withCategory");
    QTest::newRow("the searched category") << true;
    QTest::newRow("no category: the first one") << false;
}

void tst_VSearchContactDialogPageDossaResult::nothingFoundShowsTheNewAccountsOfTheCategory()
{
    QFETCH(bool, withCategory);
    TestCategory *expected = withCategory ? m_flirt : m_chat;
    const int noobsBefore = expected->m_noobsModels.size();
    QPointer<TestResultModel> model = search(withCategory ? m_flirt : nullptr);
    Q_EMIT model->signalOnSearchFailed();

    auto *nothingFound = child<QWidget>("m_nothingFoundWidget");
    QTRY_VERIFY(nothingFound->isVisible());
    QVERIFY(!child<QWidget>("m_contactViewPool")->isVisible());
    QCOMPARE(child<VLinkButton>("m_backLinkButton")->text(), QStringLiteral("Back to search"));
    QCOMPARE(child<VLabel>("m_subHeaderLabel")->text(),
        QStringLiteral("Alas, no fitting results could be found for your search request."));
    QVERIFY(!child<VIconButton>("m_nextButton")->isVisible());
    QVERIFY(!child<VIconButton>("m_prevButton")->isVisible());
    QVERIFY(!child<VLabel>("m_pageOfPagesLabel")->isVisible());

    QCOMPARE(expected->m_noobsModels.size(), noobsBefore + 1);
    auto *pool = child<QWidget>("m_noobsViewPool");
    auto *noobs = pool->findChild<TestSearchView *>();
    QVERIFY(noobs);
    QVERIFY(noobs->isVisible());
    QCOMPARE(noobs->m_source.data(), expected->m_noobsModels.last().data());
    QCOMPARE(noobs->m_columns, 30);
    QCOMPARE(noobs->m_rows, 1);
    QVERIFY(!noobs->m_animation);
    QCOMPARE(noobs->focusPolicy(), Qt::NoFocus);
    QCOMPARE(pool->height(), noobs->sizeHint().height() + 10);

    // Later changes of the failed view make no second list of new accounts.
    QPointer<TestSearchView> noobsGuard = noobs;
    Q_EMIT model->signalOnSearchFailed();
    QCoreApplication::processEvents();
    QVERIFY(!noobsGuard.isNull());
    QCOMPARE(expected->m_noobsModels.size(), noobsBefore + 1);

    // A click on a new account opens its profile.
    QSignalSpy switches(m_page, &VSearchContactDialogPageBase::signalOnSwitchToPage);
    Q_EMIT expected->m_noobsModels.last()->signalOnProfile(new TestProfileInfo("new"));
    QCOMPARE(switches.size(), 1);
    QCOMPARE(switches.first().at(0).toString(),
        QStringLiteral("vorlyn::VSearchContactDialogPageProfile"));
    delete searchDialogObjectFromVariant<QObject>(switches.first().at(1));

    // The next search leaves the nothing-found panel and drops the new accounts.
    search(m_flirt);
    QTRY_VERIFY(child<QWidget>("m_contactViewPool")->isVisible());
    QVERIFY(!nothingFound->isVisible());
    QVERIFY(noobsGuard.isNull());
    QVERIFY(expected->m_noobsModels.last().isNull()); // the model went with its view
}

void tst_VSearchContactDialogPageDossaResult::historyStatesKeepTheirViews()
{
    auto *pool = child<QWidget>("m_contactViewPool");
    QList<QVariant> states;
    QList<QPointer<TestSearchView>> views;
    for (int i = 0; i < 3; ++i) {
        QPointer<TestResultModel> model = search(m_chat);
        views.append(shownView());
        QVERIFY(views.last());
        states.append(m_page->saveState());
        QCOMPARE(states.last().toULongLong(), qulonglong(quintptr(views.last().data())));
    }
    // The two earlier views stay as hidden children of the pool.
    QCOMPARE(pool->findChildren<TestSearchView *>().size(), 3);
    QVERIFY(!views.at(0)->isVisible());
    QVERIFY(!views.at(1)->isVisible());
    QVERIFY(views.at(2)->isVisible());
    // A show hides every view but the current one.
    views.at(0)->show();
    m_page->hide();
    m_page->show();
    QVERIFY(!views.at(0)->isVisible());
    QVERIFY(views.at(2)->isVisible());

    m_page->releaseState(states.at(0));
    QVERIFY(views.at(0).isNull());
    m_page->releaseState(states.at(1));
    QVERIFY(views.at(1).isNull());
    m_page->releaseState(states.at(2));
    QVERIFY(!views.at(2).isNull()); // shown now
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(views.at(2)), 0);

    // Unheld, the shown view goes when the next search replaces it.
    search(m_chat);
    QVERIFY(views.at(2).isNull());
}

void tst_VSearchContactDialogPageDossaResult::releasingTheShownViewNeverDeletesIt()
{
    search(m_chat);
    QPointer<TestSearchView> view = shownView();
    const QVariant first = m_page->saveState();
    const QVariant second = m_page->saveState(); // two states hold the same view
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(view), 2);
    m_page->releaseState(first);
    QVERIFY(!view.isNull());
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(view), 1);
    m_page->releaseState(second);
    QVERIFY(!view.isNull());
    QVERIFY(view->isVisible());
    m_page->releaseState(QVariant(qulonglong(0)));
    m_page->releaseState(QVariant());
    QVERIFY(!view.isNull());
}

void tst_VSearchContactDialogPageDossaResult::restoreKeepsTheViewsPage()
{
    QPointer<TestResultModel> model = search(m_chat);
    model->find(20);
    QPointer<TestSearchView> first = shownView();
    child<VIconButton>("m_nextButton")->click();
    QTRY_COMPARE(first->currentPage(), 1);
    const QVariant state = m_page->saveState();

    QPointer<TestResultModel> other = search(m_flirt);
    QVERIFY(!first.isNull());
    QPointer<TestSearchView> second = shownView();
    QVERIFY(second != first);

    m_page->restoreState(state);
    QCOMPARE(shownView(), first.data());
    QCOMPARE(first->currentPage(), 1);
    QVERIFY(first->hasFocus() || !QGuiApplication::focusWindow());
    QTRY_COMPARE(pageText(), QStringLiteral("Page 2 of ?"));
    QVERIFY(second.isNull()); // held by no state: dropped
    QVERIFY(other.isNull());

    m_page->releaseState(state);
    QVERIFY(!first.isNull());
}

void tst_VSearchContactDialogPageDossaResult::restoreWithoutViewChangesNothing_data()
{
    QTest::addColumn<QVariant>("state");
    QTest::newRow("invalid") << QVariant();
    QTest::newRow("zero") << QVariant(qulonglong(0));
    QTest::newRow("text") << QVariant(QStringLiteral("view"));
}

void tst_VSearchContactDialogPageDossaResult::restoreWithoutViewChangesNothing()
{
    QFETCH(QVariant, state);
    search(m_chat)->find(4);
    QPointer<TestSearchView> view = shownView();
    m_page->restoreState(state);
    QCOMPARE(shownView(), view.data());
    QVERIFY(!view.isNull());
}

void tst_VSearchContactDialogPageDossaResult::profileClicksOpenTheProfilePage()
{
    QPointer<TestResultModel> model = search(m_flirt);
    model->find(2);
    QSignalSpy switches(m_page, &VSearchContactDialogPageBase::signalOnSwitchToPage);
    model->clickProfile(QStringLiteral("found"));
    QCOMPARE(switches.size(), 1); // directly
    QCOMPARE(switches.first().at(0).toString(),
        QStringLiteral("vorlyn::VSearchContactDialogPageProfile"));
    auto *info = searchDialogObjectFromVariant<TestProfileInfo>(switches.first().at(1));
    QVERIFY(info);
    QCOMPARE(info->m_name, QStringLiteral("found"));
    delete info;
}

void tst_VSearchContactDialogPageDossaResult::linksSwitchToTheSearch()
{
    search(m_chat);
    QSignalSpy switches(m_page, &VSearchContactDialogPageBase::signalOnSwitchToPage);
    QSignalSpy back(m_page, &VSearchContactDialogPageBase::signalOnSwitchBack);
    Q_EMIT child<VLabel>("m_labelRummageSearchPicture")->clicked();
    Q_EMIT child<VLabel>("m_labelRummageSearchText")->linkActivated(QStringLiteral("bullshit"));
    QCOMPARE(switches.size(), 0); // queued
    QTRY_COMPARE(switches.size(), 2);
    for (const auto &arguments : switches) {
        QCOMPARE(arguments.at(0).toString(),
            QStringLiteral("vorlyn::VSearchContactDialogPageDossaSearch"));
        QVERIFY(!arguments.at(1).isValid());
    }
    child<VLinkButton>("m_backLinkButton")->click();
    QTRY_COMPARE(back.size(), 1);
}

QTEST_MAIN(tst_VSearchContactDialogPageDossaResult)
#include "tst_vsearchcontactdialogpagedossaresult.moc"
