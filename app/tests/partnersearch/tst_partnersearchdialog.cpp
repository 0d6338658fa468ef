#include "partnersearchtestsupport.h"
#include "vlabel.h"
#include "vlinkbutton.h"
#include "vsearchcontactdialog.h"
#include "vsearchcontactdialogpagedossaresult.h"
#include "vsearchcontactdialogpagedossasearch.h"
#include "vsearchcontactdialogpageprofile.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

using namespace vorlyn;

namespace {

TestDossa *s_dialogDossa = nullptr;

} // namespace

// The partner-profile pages in the real search dialog: a search started from the dialog, its
// results, a profile and the way back, and what the dialog's history frees when it closes.
class tst_PartnerSearchDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void searchResultProfileAndBack();

private:
    QWidget *currentPage() const
    {
        auto *stack = m_dialog->findChild<QStackedWidget *>();
        return stack ? stack->currentWidget() : nullptr;
    }
    template <typename T> T *page() const { return m_dialog->findChild<T *>(); }

    QPointer<VSearchContactDialog> m_dialog;
    TestCategory *m_flirt = nullptr;
    TestCategory *m_chat = nullptr;
};

void tst_PartnerSearchDialog::initTestCase()
{
    VSearchContactDialogView::setFactory(
        [](QWidget *parent) { return new TestSearchView(parent); });
    VSearchContactDialogDossa::setFactory([] {
        s_dialogDossa = new TestDossa;
        return s_dialogDossa;
    });
    QVERIFY(VSearchContactDialogDossa::instance());
    m_flirt = new TestCategory(4, QStringLiteral("Flirt chat"));
    m_flirt->m_properties = { new TestProperty(107, QStringLiteral("City")),
        new TestProperty(
            404, QStringLiteral("Family status"), { { 1, QStringLiteral("single") } }) };
    m_flirt->m_tags = { { QStringLiteral("Music"), 3 } };
    m_chat = new TestCategory(1, QStringLiteral("Twirl chat"));
    s_dialogDossa->m_categories = { m_chat, m_flirt };

    VSearchContactDialog::setPageFactory(VSearchContactDialog::TargetSearchPage, {});
    VSearchContactDialog::setPageFactory(VSearchContactDialog::TargetResultPage, {});
    VSearchContactDialog::setPageFactory(VSearchContactDialog::DossaSearchPage,
        [](QWidget *parent) { return new VSearchContactDialogPageDossaSearch(parent); });
    VSearchContactDialog::setPageFactory(VSearchContactDialog::DossaResultPage,
        [](QWidget *parent) { return new VSearchContactDialogPageDossaResult(parent); });
    VSearchContactDialog::setPageFactory(VSearchContactDialog::ProfilePage,
        [](QWidget *parent) { return new VSearchContactDialogPageProfile(parent); });
}

void tst_PartnerSearchDialog::searchResultProfileAndBack()
{
    m_dialog = new VSearchContactDialog(false);
    m_dialog->show();
    m_dialog->openSearchPage(
        false, QStringLiteral("Music"), vprotocol_extendedprofile::SingleProfile);

    // The search page searches at once and hands its model to the result page.
    QTRY_COMPARE(currentPage(), page<VSearchContactDialogPageDossaResult>());
    QCOMPARE(m_flirt->m_searches.size(), 1);
    QCOMPARE(m_flirt->m_searches.first().keywords, QStringList({ "Music" }));
    QPointer<TestResultModel> firstModel = m_flirt->m_searchModels.first();
    QPointer<TestSearchView> firstView = qobject_cast<TestSearchView *>(
        page<VSearchContactDialogPageDossaResult>()
            ->findChild<QWidget *>(QStringLiteral("m_contactViewPool"))
            ->findChild<TestSearchView *>());
    QVERIFY(firstView);
    QCOMPARE(firstView->m_source.data(), firstModel.data());
    firstModel->find(12);
    firstView->nextPage();

    // A found profile opens the profile page, which takes the info over.
    firstModel->clickProfile(QStringLiteral("Anna"));
    QTRY_COMPARE(currentPage(), page<VSearchContactDialogPageProfile>());
    QPointer<TestProfileInfo> info
        = qobject_cast<TestProfileInfo *>(searchDialogObjectFromVariant<QObject>(
            page<VSearchContactDialogPageProfile>()->saveState()));
    VSearchContactDialogPageBase::releaseStateObject(info); // the probe's own retain
    QVERIFY(info);
    QCOMPARE(info->m_name, QStringLiteral("Anna"));

    // Back: the same view on the page it was left at.
    page<VSearchContactDialogPageProfile>()
        ->findChild<VLinkButton *>(QStringLiteral("m_backLinkButton"))
        ->click();
    QTRY_COMPARE(currentPage(), page<VSearchContactDialogPageDossaResult>());
    QVERIFY(firstView && firstView->isVisible());
    QCOMPARE(firstView->currentPage(), 1);
    QVERIFY(info); // the history's forward entry still holds it

    // Back again to the search page, and a second search: it replaces the entries ahead of
    // the search page, so the first view and the profile's info are released and freed.
    Q_EMIT page<VSearchContactDialogPageDossaResult>()->signalOnSwitchBack();
    QTRY_COMPARE(currentPage(), page<VSearchContactDialogPageDossaSearch>());
    QCOMPARE(page<VSearchContactDialogPageDossaSearch>()
                 ->findChild<QLineEdit *>(QStringLiteral("m_keywordEdit"))
                 ->text(),
        QStringLiteral("Music"));
    auto *start = page<VSearchContactDialogPageDossaSearch>()->findChild<QPushButton *>(
        QStringLiteral("m_startSearchButton1"));
    QTRY_VERIFY(start->isEnabled());
    start->click();
    QTRY_COMPARE(m_flirt->m_searches.size(), 2);
    QTRY_COMPARE(currentPage(), page<VSearchContactDialogPageDossaResult>());
    QTRY_VERIFY(firstView.isNull());
    QVERIFY(firstModel.isNull());
    QVERIFY(info.isNull());
    QPointer<TestResultModel> secondModel = m_flirt->m_searchModels.last();
    auto *pool = page<VSearchContactDialogPageDossaResult>()->findChild<QWidget *>(
        QStringLiteral("m_contactViewPool"));
    QPointer<TestSearchView> secondView = pool->findChild<TestSearchView *>();
    QVERIFY(secondView);

    // Rummaging leads forward to the search page (in the chat-community category); a third
    // search keeps the second view
    // alive but out of sight, held by its history entry.
    Q_EMIT page<VSearchContactDialogPageDossaResult>()
        ->findChild<VLabel *>(QStringLiteral("m_labelRummageSearchPicture"))
        ->clicked();
    QTRY_COMPARE(currentPage(), page<VSearchContactDialogPageDossaSearch>());
    page<VSearchContactDialogPageDossaSearch>()
        ->findChild<QLineEdit *>(QStringLiteral("m_keywordEdit"))
        ->setText(QStringLiteral("cats"));
    QTRY_VERIFY(start->isEnabled());
    start->click();
    QTRY_COMPARE(m_chat->m_searches.size(), 1);
    QCOMPARE(m_chat->m_searches.first().keywords, QStringList({ "cats" }));
    QTRY_COMPARE(currentPage(), page<VSearchContactDialogPageDossaResult>());
    QTRY_COMPARE(pool->findChildren<TestSearchView *>().size(), 2);
    QVERIFY(secondView);
    QVERIFY(!secondView->isVisible());
    QPointer<TestResultModel> thirdModel = m_chat->m_searchModels.last();

    // Closing the dialog releases every state with the pages alive: views, models and infos go.
    m_dialog->close();
    QTRY_VERIFY(m_dialog.isNull());
    QVERIFY(secondView.isNull());
    QVERIFY(secondModel.isNull());
    QVERIFY(thirdModel.isNull());
    QCOMPARE(ProfileWidget::s_outlivedInfo, 0);
}

QTEST_MAIN(tst_PartnerSearchDialog)
#include "tst_partnersearchdialog.moc"
