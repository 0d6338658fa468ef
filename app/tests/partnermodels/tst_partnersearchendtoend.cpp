// One partner-profile search through the contact search dialog, end to end at the local test
// service: the search page starts the search in the single-profile category, the result page
// pages through the found profiles with the real result view, and a found profile opens on the
// profile page with its pane.

#include "partnermodelstestsupport.h"

#include "vlabel.h"
#include "vsearchcontactdialog.h"
#include "vsearchcontactdialogdossa.h"
#include "vsearchcontactdialogdossamodelfind.h"
#include "vsearchcontactdialogpagedossaresult.h"
#include "vsearchcontactdialogpagedossasearch.h"
#include "vsearchcontactdialogpageprofile.h"
#include "vsearchcontactdialogprofilewidgetdossaflirt.h"
#include "vsearchcontactdialogview.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QtTest>

using namespace vorlyn;
using namespace partnermodelstest;

class tst_PartnerSearchEndToEnd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void searchPagesAndOpensAProfile();
    void searchWithoutResultsShowsTheNewestOfItsKind();

private:
    QWidget *currentPage() const
    {
        auto *stack = m_dialog->findChild<QStackedWidget *>();
        return stack ? stack->currentWidget() : nullptr;
    }
    template <typename T> T *page() const { return m_dialog->findChild<T *>(); }

    std::unique_ptr<Session> m_session;
    QPointer<VSearchContactDialog> m_dialog;
};

void tst_PartnerSearchEndToEnd::initTestCase()
{
    VSearchContactDialog::setPageFactory(VSearchContactDialog::DossaSearchPage,
        [](QWidget *parent) { return new VSearchContactDialogPageDossaSearch(parent); });
    VSearchContactDialog::setPageFactory(VSearchContactDialog::DossaResultPage,
        [](QWidget *parent) { return new VSearchContactDialogPageDossaResult(parent); });
    VSearchContactDialog::setPageFactory(VSearchContactDialog::ProfilePage,
        [](QWidget *parent) { return new VSearchContactDialogPageProfile(parent); });
}

void tst_PartnerSearchEndToEnd::init()
{
    m_session = std::make_unique<Session>();
    QVERIFY(m_session->start());
}

void tst_PartnerSearchEndToEnd::cleanup()
{
    if (m_dialog)
        m_dialog->close();
    QTRY_VERIFY(m_dialog.isNull());
    delete VSearchContactDialogDossa::instance();
    m_session.reset();
}

void tst_PartnerSearchEndToEnd::searchPagesAndOpensAProfile()
{
    // Eleven single profiles with the hobby searched for, one without, and a chat-community
    // profile with it.
    QList<qint64> musicians;
    for (int i = 0; i < 11; ++i) {
        VTestExtendedProfiles::Profile profile;
        profile.owner = OtherId;
        profile.type = 4;
        profile.texts.insert(100, QStringLiteral("Musician %1").arg(i));
        profile.texts.insert(111, QStringLiteral("Music"));
        profile.numbers.insert(101, 1 + i % 2);
        profile.numbers.insert(10001, QDate(1980 + i, 3, 1).toJulianDay());
        profile.picture = pngBytes(90, 60);
        profile.online = i % 3 != 0;
        profile.lastLogin = QDateTime(QDate(2024, 1, 1 + i), QTime(12, 0));
        musicians.append(m_session->profiles().addProfile(profile));
    }
    m_session->addProfile(4, QStringLiteral("Quiet"));
    VTestExtendedProfiles::Profile other;
    other.owner = OtherId;
    other.type = 1;
    other.texts.insert(111, QStringLiteral("Music"));
    m_session->profiles().addProfile(other);

    m_dialog = new VSearchContactDialog(false);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->show();
    m_dialog->openSearchPage(
        false, QStringLiteral("Music"), vprotocol_extendedprofile::SingleProfile);
    QTRY_COMPARE(currentPage(), page<VSearchContactDialogPageDossaResult>());

    auto *pool = page<VSearchContactDialogPageDossaResult>()->findChild<QWidget *>(
        QStringLiteral("m_contactViewPool"));
    QVERIFY(pool);
    VSearchContactDialogView *view = pool->findChild<VSearchContactDialogView *>();
    QVERIFY(view);
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(view->model());
    QVERIFY(proxy);
    auto *model = qobject_cast<VSearchContactDialogDossaModelFind *>(proxy->sourceModel());
    QVERIFY(model);
    QCOMPARE(model->profileType(), 4);

    // The first page: nine cards of loaded profiles, best matches first.
    const auto loaded = [&](int first, int last) {
        view->viewport()->repaint();
        for (int row = first; row <= last; ++row) {
            if (!model->data(model->index(row, 0), ValidRole).toBool())
                return false;
        }
        return true;
    };
    QTRY_VERIFY(loaded(0, 8));
    QCOMPARE(m_session->profiles().findRequests().size(), 1);
    const VTestExtendedProfiles::FindRequest request = m_session->profiles().findRequests().first();
    QCOMPARE(request.type, 4u);
    QCOMPARE(request.keywords, QStringList { QStringLiteral("Music") });
    QCOMPARE(request.firstRow, 0u);
    QCOMPARE(request.rowCount, 10u);
    QCOMPARE(model->data(model->index(0, 0), NameRole).toString(), QStringLiteral("Musician 0"));
    auto *pageLabel = page<VSearchContactDialogPageDossaResult>()->findChild<VLabel *>(
        QStringLiteral("m_pageOfPagesLabel"));
    QTRY_COMPARE(pageLabel->text(), QStringLiteral("Page 1 of ?"));

    // Forward: the rest of the musicians, and the list ends.
    auto *next = page<VSearchContactDialogPageDossaResult>()->findChild<QAbstractButton *>(
        QStringLiteral("m_nextButton"));
    QVERIFY(next && next->isVisible());
    next->click();
    QTRY_COMPARE(view->currentPage(), 1);
    QTRY_COMPARE(view->searchState(), int(VSearchContactDialogView::SearchSucceeded));
    QTRY_VERIFY(loaded(9, 10));
    QCOMPARE(model->totalCount(), 11);
    QTRY_COMPARE(pageLabel->text(), QStringLiteral("Page 2 of 2 Pages"));
    QCOMPARE(m_session->profiles().findRequests().size(), 2);
    QCOMPARE(m_session->profiles().findRequests().at(1).firstRow, 10u);
    for (const qint64 id : std::as_const(musicians))
        QCOMPARE(m_session->profiles().profileDataRequestCount(id, 1), 0);

    // A found profile opens on the profile page with its single-profile pane.
    Q_EMIT view->signalOnProfileIndex(model->index(10, 0));
    QTRY_COMPARE(currentPage(), page<VSearchContactDialogPageProfile>());
    auto *pane = page<VSearchContactDialogPageProfile>()
                     ->findChild<VSearchContactDialogProfileWidgetDossaFlirt *>();
    QVERIFY(pane);
    QStringList texts;
    for (QLineEdit *edit : pane->findChildren<QLineEdit *>())
        texts.append(edit->text());
    QVERIFY2(texts.contains(QStringLiteral("Musician 10")), qPrintable(texts.join(u'|')));
}

void tst_PartnerSearchEndToEnd::searchWithoutResultsShowsTheNewestOfItsKind()
{
    // Only chat-community profiles: a single-profile search finds nothing.
    m_session->addProfile(1, QStringLiteral("Elsewhere"));
    m_dialog = new VSearchContactDialog(false);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->show();
    m_dialog->openSearchPage(
        false, QStringLiteral("Music"), vprotocol_extendedprofile::SingleProfile);
    QTRY_COMPARE(currentPage(), page<VSearchContactDialogPageDossaResult>());
    auto *nothingFound = page<VSearchContactDialogPageDossaResult>()->findChild<QWidget *>(
        QStringLiteral("m_nothingFoundWidget"));
    QTRY_VERIFY(nothingFound->isVisible());

    // The strip of newest profiles is of the searched kind, not of the first category.
    auto *noobsPool = page<VSearchContactDialogPageDossaResult>()->findChild<QWidget *>(
        QStringLiteral("m_noobsViewPool"));
    VSearchContactDialogView *noobs = noobsPool->findChild<VSearchContactDialogView *>();
    QVERIFY(noobs);
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(noobs->model());
    QVERIFY(proxy);
    auto *model = qobject_cast<VSearchContactDialogDossaModelBase *>(proxy->sourceModel());
    QVERIFY(model);
    QCOMPARE(model->profileType(), 4);
    QTRY_COMPARE(noobs->searchState(), int(VSearchContactDialogView::SearchFailed));
    QList<quint32> newestTypes;
    for (const VTestMessage &asked : m_session->service->received(61, 7))
        newestTypes.append(asked.find(841)->value.toUInt());
    QVERIFY(newestTypes.contains(4u));
}

QTEST_MAIN(tst_PartnerSearchEndToEnd)
#include "tst_partnersearchendtoend.moc"
