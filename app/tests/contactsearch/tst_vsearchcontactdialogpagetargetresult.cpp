// The person search result page in the real search dialog: the paging line and buttons, the
// nothing-found view with its newly created accounts, the links, and the life of result views
// and their models while the dialog's history keeps them.

#include "searchtestobjects.h"
#include "vsearchcontactdialog.h"
#include "vsearchcontactdialogpagetargetresult.h"

#include <QSignalSpy>
#include <QtTest>

using namespace vorlyn;
using namespace searchtest;

namespace searchtest {

// Stands in for the person search page and the profile page: it records what it was opened
// with and asks for other pages on request.
class SwitchPage : public VSearchContactDialogPageBase
{
    Q_OBJECT

public:
    using VSearchContactDialogPageBase::VSearchContactDialogPageBase;
    void openPage(const QVariant &parameters) override { m_opened.append(parameters); }
    void retranslatePage() override { }
    QVariant saveState() override { return QVariant(); }
    void restoreState(const QVariant &) override { }
    void releaseState(const QVariant &) override { }
    void request(const QString &className, const QVariant &parameters)
    {
        Q_EMIT signalOnSwitchToPage(className, parameters);
    }
    QVariantList m_opened;
};

class SearchPage : public SwitchPage
{
    Q_OBJECT
public:
    using SwitchPage::SwitchPage;
    // Starts a search as the person search page does and switches to the result page.
    TestTargetModel *search()
    {
        auto *model = new TestTargetModel;
        model->startSearch({}, Vo::TargetSearch);
        request(QStringLiteral("vorlyn::VSearchContactDialogPageTargetResult"),
            searchDialogObjectToVariant(model));
        return model;
    }
};

class ProfilePage : public SwitchPage
{
    Q_OBJECT
public:
    using SwitchPage::SwitchPage;
};

} // namespace searchtest

class tst_VSearchContactDialogPageTargetResult : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pagingLine_data();
    void pagingLine();
    void pagingButtonsTurnPages();
    void nothingFoundShowsNewAccounts();
    void nothingFoundWithoutCategories();
    void retranslateKeepsNothingFoundTexts();
    void backToSearchAndNewSearchDeletesTheOldView();
    void viewKeptByAnEarlierEntryIsHiddenAndShownAgain();
    void viewHeldByTwoStates();
    void profileAndRummageLinks();
    void closingDeletesViewsAndModels();
    void withoutViewThePageStaysEmpty();

private:
    void makeDialog();
    TestTargetModel *searchAndShow();
    VSearchContactDialogPageTargetResult *resultPage() const;
    SearchPage *searchPage() const;
    ProfilePage *profilePage() const;
    template <typename T> T *pageOf() const;
    void back();
    void showProfile(TestTargetModel *model);

    QPointer<VSearchContactDialog> m_dialog;
    TestDossa *m_dossa = nullptr;
    TestCategory *m_category = nullptr;
};

void tst_VSearchContactDialogPageTargetResult::initTestCase()
{
    VSearchContactDialogView::setFactory([](QWidget *parent) { return new TestView(parent); });
    // The category singleton is made once per process, like the real one.
    VSearchContactDialogDossa::setFactory([this] {
        m_dossa = new TestDossa;
        return m_dossa;
    });
    QVERIFY(VSearchContactDialogDossa::instance());
    m_category = new TestCategory(1);
    m_dossa->m_categories = { m_category, new TestCategory(4) };
    VSearchContactDialog::setPageFactory(
        VSearchContactDialog::TargetSearchPage, [](QWidget *p) { return new SearchPage(p); });
    VSearchContactDialog::setPageFactory(
        VSearchContactDialog::ProfilePage, [](QWidget *p) { return new ProfilePage(p); });
    // Without the partner-profile pages: their links lead nowhere here.
    VSearchContactDialog::setPageFactory(VSearchContactDialog::DossaSearchPage, {});
    VSearchContactDialog::setPageFactory(VSearchContactDialog::DossaResultPage, {});
}

void tst_VSearchContactDialogPageTargetResult::init()
{
    VSearchContactDialog::setPageFactory(VSearchContactDialog::TargetResultPage,
        [](QWidget *p) { return new VSearchContactDialogPageTargetResult(p); });
    makeDialog();
}

void tst_VSearchContactDialogPageTargetResult::cleanup()
{
    delete m_dialog.data();
    QVERIFY(TestView::s_alive.isEmpty());
    QVERIFY(TestTargetModel::s_alive.isEmpty());
    QVERIFY(TestNoobsModel::s_alive.isEmpty());
}

void tst_VSearchContactDialogPageTargetResult::makeDialog()
{
    m_dialog = new VSearchContactDialog(false, nullptr);
    m_dialog->show();
    QVERIFY(resultPage());
    QVERIFY(searchPage());
    Q_EMIT m_dialog->signalOnSwitchToPage(QStringLiteral("searchtest::SearchPage"), QVariant());
    QCoreApplication::processEvents();
    QCOMPARE(m_dialog->currentPage(), searchPage());
}

template <typename T> T *tst_VSearchContactDialogPageTargetResult::pageOf() const
{
    for (VSearchContactDialogPageBase *p : m_dialog->pages()) {
        if (auto *t = qobject_cast<T *>(p))
            return t;
    }
    return nullptr;
}

VSearchContactDialogPageTargetResult *tst_VSearchContactDialogPageTargetResult::resultPage() const
{
    return pageOf<VSearchContactDialogPageTargetResult>();
}

SearchPage *tst_VSearchContactDialogPageTargetResult::searchPage() const
{
    return pageOf<SearchPage>();
}

ProfilePage *tst_VSearchContactDialogPageTargetResult::profilePage() const
{
    return pageOf<ProfilePage>();
}

TestTargetModel *tst_VSearchContactDialogPageTargetResult::searchAndShow()
{
    TestTargetModel *model = searchPage()->search();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return m_dialog->currentPage() == resultPage() ? model : nullptr;
}

void tst_VSearchContactDialogPageTargetResult::back()
{
    m_dialog->findChild<VToolBar *>()->backwardPeanutAction()->trigger();
    QCoreApplication::processEvents();
}

// A click on a result asks for the profile page, which the test pages stand in for under their
// own class name: the request is checked and then carried out under that name.
void tst_VSearchContactDialogPageTargetResult::showProfile(TestTargetModel *model)
{
    QSignalSpy spy(resultPage(), &VSearchContactDialogPageBase::signalOnSwitchToPage);
    TestProfileInfo info;
    model->clickProfile(&info);
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("vorlyn::VSearchContactDialogPageProfile"));
    QCOMPARE(spy.at(0).at(1), searchDialogObjectToVariant(&info));
    Q_EMIT m_dialog->signalOnSwitchToPage(QStringLiteral("searchtest::ProfilePage"), QVariant());
    QCoreApplication::processEvents();
    QCOMPARE(m_dialog->currentPage(), profilePage());
}

void tst_VSearchContactDialogPageTargetResult::pagingLine_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("ended");
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::newRow("searching, nothing yet") << 0 << false << QString() << false << false;
    QTest::newRow("one result") << 1 << true << "Page 1 of 1 Pages" << false << false;
    QTest::newRow("eight results") << 8 << true << "Page 1 of 1 Pages" << false << false;
    QTest::newRow("nine results") << 9 << false << "Page 1 of 1 Pages" << false << false;
    QTest::newRow("ten results") << 10 << true << "Page 1 of 2 Pages" << false << true;
}

void tst_VSearchContactDialogPageTargetResult::pagingLine()
{
    QFETCH(int, rows);
    QFETCH(bool, ended);
    QFETCH(QString, line);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    TestTargetModel *model = searchAndShow();
    QVERIFY(model);
    VSearchContactDialogPageTargetResult *page = resultPage();
    auto *view = static_cast<TestView *>(page->m_view.data());
    QVERIFY(view);
    QVERIFY(view->m_animation);
    QCOMPARE(view->m_rows, 3);
    QCOMPARE(view->m_columns, 3);
    QCOMPARE(view->parentWidget(), page->m_contactViewPool);
    QCOMPARE(model->parent(), view); // the model goes with its view
    if (rows)
        model->addRows(rows);
    if (ended)
        model->endSearch();
    QCoreApplication::processEvents();
    QCOMPARE(page->m_pageOfPagesLabel->text(), line);
    QCOMPARE(page->m_prevButton->isVisible(), previous);
    QCOMPARE(page->m_nextButton->isVisible(), next);
    QVERIFY(page->m_contactViewPool->isVisible());
    QVERIFY(!page->m_nothingFoundWidget->isVisible());
}

void tst_VSearchContactDialogPageTargetResult::pagingButtonsTurnPages()
{
    TestTargetModel *model = searchAndShow();
    QVERIFY(model);
    model->addRows(10);
    model->endSearch();
    QCoreApplication::processEvents();
    VSearchContactDialogPageTargetResult *page = resultPage();
    page->m_nextButton->click();
    QCoreApplication::processEvents();
    QCOMPARE(page->m_view->currentPage(), 1);
    QCOMPARE(page->m_pageOfPagesLabel->text(), QStringLiteral("Page 2 of 2 Pages"));
    QVERIFY(page->m_prevButton->isVisible());
    QVERIFY(!page->m_nextButton->isVisible());
    // At the last page, "next" changes nothing.
    page->slotOnForwardButtonClicked();
    QCOMPARE(page->m_view->currentPage(), 1);
    page->m_prevButton->click();
    QCoreApplication::processEvents();
    QCOMPARE(page->m_view->currentPage(), 0);
    QCOMPARE(page->m_pageOfPagesLabel->text(), QStringLiteral("Page 1 of 2 Pages"));
}

void tst_VSearchContactDialogPageTargetResult::nothingFoundShowsNewAccounts()
{
    const int noobsModels = m_category->m_noobsModels;
    TestTargetModel *model = searchAndShow();
    QVERIFY(model);
    model->endSearch();
    QCoreApplication::processEvents();
    VSearchContactDialogPageTargetResult *page = resultPage();
    QVERIFY(page->m_nothingFound);
    QVERIFY(!page->m_contactViewPool->isVisible());
    QVERIFY(!page->m_rummageWidget->isVisible());
    QVERIFY(page->m_nothingFoundWidget->isVisible());
    QVERIFY(page->m_subHeaderWidget->isVisible());
    QVERIFY(!page->m_pageOfPagesLabel->isVisible());
    QVERIFY(!page->m_nextButton->isVisible());
    QVERIFY(!page->m_prevButton->isVisible());
    QCOMPARE(page->m_backLinkButton->text(), QStringLiteral("Back to search"));
    QCOMPARE(page->m_subHeaderLabel->text(),
        QStringLiteral("Alas, no fitting results could be found for your search request."));
    auto *noobs = static_cast<TestView *>(page->m_noobsView.data());
    QVERIFY(noobs);
    QCOMPARE(m_category->m_noobsModels, noobsModels + 1); // the first category's
    QCOMPARE(noobs->m_rows, 1);
    QCOMPARE(noobs->m_columns, 30);
    QVERIFY(!noobs->m_animation);
    QCOMPARE(noobs->focusPolicy(), Qt::NoFocus);
    QCOMPARE(noobs->parentWidget(), page->m_noobsViewPool);
    QCOMPARE(page->m_noobsViewPool->maximumHeight(), 96 + 2 + 10);
    QCOMPARE(page->m_noobsViewPool->minimumHeight(), page->m_noobsViewPool->maximumHeight());
    // A second refresh makes no second list.
    page->refreshPage();
    QCOMPARE(page->m_noobsView.data(), noobs);
    QCOMPARE(m_category->m_noobsModels, noobsModels + 1);
}

void tst_VSearchContactDialogPageTargetResult::nothingFoundWithoutCategories()
{
    const auto categories = m_dossa->m_categories;
    m_dossa->m_categories.clear();
    TestTargetModel *model = searchAndShow();
    model->endSearch();
    QCoreApplication::processEvents();
    VSearchContactDialogPageTargetResult *page = resultPage();
    m_dossa->m_categories = categories;
    QVERIFY(page->m_nothingFoundWidget->isVisible());
    QVERIFY(!page->m_noobsView);
}

void tst_VSearchContactDialogPageTargetResult::retranslateKeepsNothingFoundTexts()
{
    TestTargetModel *model = searchAndShow();
    model->endSearch();
    QCoreApplication::processEvents();
    VSearchContactDialogPageTargetResult *page = resultPage();
    page->retranslatePage();
    QCOMPARE(page->m_backLinkButton->text(), QStringLiteral("Back to search"));
    QCOMPARE(page->m_subHeaderLabel->text(),
        QStringLiteral("Alas, no fitting results could be found for your search request."));
}

void tst_VSearchContactDialogPageTargetResult::backToSearchAndNewSearchDeletesTheOldView()
{
    QPointer<TestTargetModel> first = searchAndShow();
    QVERIFY(first);
    first->endSearch();
    QCoreApplication::processEvents();
    VSearchContactDialogPageTargetResult *page = resultPage();
    QPointer<VSearchContactDialogView> firstView = page->m_view.data();
    QVERIFY(page->m_nothingFound);
    page->m_backLinkButton->click();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(m_dialog->currentPage(), searchPage());
    // The result entry holds the view now.
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(firstView), 1);
    QVERIFY(firstView);
    QPointer<TestTargetModel> second = searchAndShow();
    QVERIFY(second);
    // The later entry was dropped: no state holds the first view, so the new search deleted it.
    QVERIFY(!firstView);
    QVERIFY(!first);
    QVERIFY(page->m_view);
    QVERIFY(!page->m_nothingFound);
    QCOMPARE(m_dialog->history().count(), 2);
}

void tst_VSearchContactDialogPageTargetResult::viewKeptByAnEarlierEntryIsHiddenAndShownAgain()
{
    TestTargetModel *firstModel = searchAndShow();
    firstModel->addRows(12);
    firstModel->endSearch();
    QCoreApplication::processEvents();
    VSearchContactDialogPageTargetResult *page = resultPage();
    QPointer<VSearchContactDialogView> firstView = page->m_view.data();
    page->m_nextButton->click();
    QCoreApplication::processEvents();
    QCOMPARE(firstView->currentPage(), 1);

    // A result's profile, then the person search by a forward switch, and a new search.
    showProfile(firstModel);
    profilePage()->request(QStringLiteral("searchtest::SearchPage"), QVariant());
    QCoreApplication::processEvents();
    TestTargetModel *secondModel = searchAndShow();
    QVERIFY(secondModel);
    QPointer<VSearchContactDialogView> secondView = page->m_view.data();
    QVERIFY(secondView != firstView);
    QVERIFY(firstView);
    QVERIFY(firstView->isHidden());
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(firstView), 1);

    // Back to the first result entry: the first view, on the page where it was left.
    back(); // search page
    back(); // profile page
    back(); // first result list
    QCOMPARE(m_dialog->currentPage(), page);
    QCOMPARE(page->m_view.data(), firstView.data());
    QVERIFY(firstView->isVisible());
    QCOMPARE(firstView->currentPage(), 1);
    QCOMPARE(page->m_pageOfPagesLabel->text(), QStringLiteral("Page 2 of 2 Pages"));
    // The second view is held by the last entry's state: hidden, alive.
    QVERIFY(secondView);
    QVERIFY(secondView->isHidden());
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(secondView), 1);

    // A new page from here drops the later entries: the second view goes with its model.
    QPointer<TestTargetModel> secondModelGuard = secondModel;
    page->slotOnRummageSearchClicked(); // no partner search page here: nothing happens
    QCoreApplication::processEvents();
    QVERIFY(secondView);
    showProfile(firstModel);
    QVERIFY(!secondView);
    QVERIFY(!secondModelGuard);
    QVERIFY(firstView);
}

void tst_VSearchContactDialogPageTargetResult::viewHeldByTwoStates()
{
    TestTargetModel *model = searchAndShow();
    QVERIFY(model);
    VSearchContactDialogPageTargetResult *page = resultPage();
    QPointer<VSearchContactDialogView> view = page->m_view.data();
    const QVariant one = page->saveState();
    const QVariant two = page->saveState();
    QCOMPARE(one, two);
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(view), 2);
    // Released while it is the current view: never deleted.
    page->releaseState(one);
    page->releaseState(two);
    QVERIFY(view);
    QCOMPARE(VSearchContactDialogPageBase::stateObjectReferences(view), 0);
    // Held by two states again, then replaced by another view: hidden until both are released.
    page->saveState();
    page->saveState();
    auto *other = new TestTargetModel;
    page->openPage(searchDialogObjectToVariant(other));
    QVERIFY(view);
    QVERIFY(view->isHidden());
    page->releaseState(one);
    QVERIFY(view);
    page->releaseState(two);
    QVERIFY(!view);
    QVERIFY(!TestTargetModel::s_alive.contains(model));
    // A state that holds no view is ignored.
    page->restoreState(QVariant());
    page->restoreState(QStringLiteral("no view"));
    page->releaseState(QVariant(qulonglong(0)));
    QVERIFY(page->m_view);
}

void tst_VSearchContactDialogPageTargetResult::profileAndRummageLinks()
{
    TestTargetModel *model = searchAndShow();
    VSearchContactDialogPageTargetResult *page = resultPage();
    QSignalSpy spy(page, &VSearchContactDialogPageBase::signalOnSwitchToPage);
    Q_EMIT page->m_labelRummageSearchText1->linkActivated(QStringLiteral("bullshit"));
    QTRY_COMPARE(spy.size(), 1);
    QCOMPARE(
        spy.at(0).at(0).toString(), QStringLiteral("vorlyn::VSearchContactDialogPageDossaSearch"));
    QVERIFY(!spy.at(0).at(1).isValid());
    Q_EMIT page->m_labelRummageSearchPicture1->clicked();
    QTRY_COMPARE(spy.size(), 2);
    TestProfileInfo info;
    model->clickProfile(&info);
    // Handed on directly, not queued.
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy.at(2).at(0).toString(), QStringLiteral("vorlyn::VSearchContactDialogPageProfile"));
    QCOMPARE(spy.at(2).at(1).toULongLong(), qulonglong(quintptr(&info)));
}

void tst_VSearchContactDialogPageTargetResult::closingDeletesViewsAndModels()
{
    TestTargetModel *model = searchAndShow();
    showProfile(model);
    profilePage()->request(QStringLiteral("searchtest::SearchPage"), QVariant());
    QCoreApplication::processEvents();
    searchAndShow()->endSearch();
    QCoreApplication::processEvents();
    back();
    // Two result views kept by history states, one list of new accounts.
    QCOMPARE(TestView::s_alive.size(), 3);
    m_dialog->close();
    QTRY_VERIFY(!m_dialog);
    // cleanup() checks that every view and model went.
}

void tst_VSearchContactDialogPageTargetResult::withoutViewThePageStaysEmpty()
{
    VSearchContactDialogView::setFactory({});
    TestTargetModel *model = searchAndShow();
    VSearchContactDialogView::setFactory([](QWidget *parent) { return new TestView(parent); });
    VSearchContactDialogPageTargetResult *page = resultPage();
    QVERIFY(!page->m_view);
    QCOMPARE(page->m_pageOfPagesLabel->text(), QString());
    QVERIFY(!page->m_nextButton->isVisible());
    QCOMPARE(page->saveState(), QVariant(qulonglong(0)));
    // Nobody took the model over.
    delete model;
}

QTEST_MAIN(tst_VSearchContactDialogPageTargetResult)
#include "tst_vsearchcontactdialogpagetargetresult.moc"
