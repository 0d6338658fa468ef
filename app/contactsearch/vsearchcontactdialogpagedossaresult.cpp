#include "vsearchcontactdialogpagedossaresult.h"

#include "vorlynutilitiesgui.h"
#include "vsearchcontactdialogdossa.h"
#include "vsearchcontactdialogdossacategory.h"
#include "vsearchcontactdialogdossamodelbase.h"
#include "vsearchcontactdialogprofileinfobase.h"
#include "vsearchcontactdialogview.h"

#include <QAbstractProxyModel>
#include <QShowEvent>

namespace vorlyn {

VSearchContactDialogPageDossaResult::VSearchContactDialogPageDossaResult(QWidget *parent)
    : VSearchContactDialogPageBase(parent)
{
    setupUi(this);
    connect(m_prevButton, &QAbstractButton::clicked, this,
        &VSearchContactDialogPageDossaResult::slotOnBackButtonClicked, Qt::QueuedConnection);
    connect(m_nextButton, &QAbstractButton::clicked, this,
        &VSearchContactDialogPageDossaResult::slotOnForwardButtonClicked, Qt::QueuedConnection);
    connect(m_labelRummageSearchPicture, &VLabel::clicked, this,
        &VSearchContactDialogPageDossaResult::slotOnRummageSearchClicked, Qt::QueuedConnection);
    connect(m_labelRummageSearchText, &QLabel::linkActivated, this,
        &VSearchContactDialogPageDossaResult::slotOnRummageSearchClicked, Qt::QueuedConnection);
    connect(m_backLinkButton, &QAbstractButton::clicked, this,
        &VSearchContactDialogPageDossaResult::slotOnBackToSearchButtonClicked,
        Qt::QueuedConnection);
    m_backLinkButton->setIcon(QIcon(QStringLiteral(":/arrow_backward-10x16.png")));
    m_labelRummageSearchPicture->enableLink(true);
    m_headerLabel4->setContentsMargins(6, 0, 0, 0);
    refreshPage();
}

// The views still held by history states are children of the view pool and go with the page.
VSearchContactDialogPageDossaResult::~VSearchContactDialogPageDossaResult() = default;

void VSearchContactDialogPageDossaResult::dropCurrentView()
{
    if (!m_view)
        return;
    if (stateObjectReferences(m_view) > 0)
        m_view->hide();
    else
        delete m_view;
    m_view = nullptr;
}

void VSearchContactDialogPageDossaResult::placeView(
    QWidget *view, QWidget *pool, const QMargins &margins)
{
    delete pool->layout();
    auto *layout = new QGridLayout(pool);
    layout->setContentsMargins(margins);
    layout->addWidget(view, 0, 0);
    view->show();
}

void VSearchContactDialogPageDossaResult::connectView()
{
    disconnect(m_view, &VSearchContactDialogView::signalOnChanged, this,
        &VSearchContactDialogPageDossaResult::refreshPage);
    disconnect(m_view, &VSearchContactDialogView::signalOnProfile, this,
        &VSearchContactDialogPageDossaResult::slotOnProfile);
    connect(m_view, &VSearchContactDialogView::signalOnChanged, this,
        &VSearchContactDialogPageDossaResult::refreshPage, Qt::QueuedConnection);
    connect(m_view, &VSearchContactDialogView::signalOnProfile, this,
        &VSearchContactDialogPageDossaResult::slotOnProfile);
}

void VSearchContactDialogPageDossaResult::openPage(const QVariant &parameters)
{
    auto *model = searchDialogObjectFromVariant<QAbstractItemModel>(parameters);
    dropCurrentView();
    m_nothingFound = false;
    m_pageCount = -1;
    delete m_noobsView.data();

    m_view = VSearchContactDialogView::create(m_contactViewPool);
    if (!m_view) {
        // Without a view nothing can show the model: it is nobody's then.
        delete model;
        refreshPage();
        return;
    }
    m_view->setShowSearchAnimation(true);
    m_view->setColumnCount(3);
    m_view->setRowCount(3);
    if (model)
        m_view->setModel(model);
    m_view->setFocus(Qt::OtherFocusReason);
    connectView();
    placeView(m_view, m_contactViewPool, QMargins(17, 0, 17, 0));
    refreshPage();
}

void VSearchContactDialogPageDossaResult::restoreState(const QVariant &state)
{
    auto *view = searchDialogObjectFromVariant<VSearchContactDialogView>(state);
    if (!view)
        return;
    if (view != m_view)
        dropCurrentView();
    m_nothingFound = false;
    m_pageCount = -1;
    delete m_noobsView.data();
    m_view = view;
    m_view->setColumnCount(3);
    m_view->setRowCount(3);
    m_view->setFocus(Qt::OtherFocusReason);
    connectView();
    placeView(m_view, m_contactViewPool, QMargins(17, 0, 17, 0));
    refreshPage();
}

void VSearchContactDialogPageDossaResult::retranslatePage()
{
    retranslateUi(this);
    refreshPage();
}

QVariant VSearchContactDialogPageDossaResult::saveState()
{
    if (m_view)
        retainStateObject(m_view);
    return searchDialogObjectToVariant(m_view);
}

void VSearchContactDialogPageDossaResult::releaseState(const QVariant &state)
{
    bool ok = false;
    const qulonglong address = state.toULongLong(&ok);
    if (!ok || !address)
        return;
    auto *view = reinterpret_cast<VSearchContactDialogView *>(quintptr(address));
    releaseStateObject(view);
    if (stateObjectReferences(view) > 0)
        return;
    if (view != m_view)
        delete view;
}

void VSearchContactDialogPageDossaResult::showEvent(QShowEvent *event)
{
    VSearchContactDialogPageBase::showEvent(event);
    refreshPage();
    const auto views = m_contactViewPool->findChildren<VSearchContactDialogView *>(
        QString(), Qt::FindDirectChildrenOnly);
    for (VSearchContactDialogView *view : views) {
        if (view != m_view)
            view->hide();
    }
}

void VSearchContactDialogPageDossaResult::refreshPage()
{
    if (!m_nothingFound && m_view
        && m_view->searchState() == VSearchContactDialogView::SearchFailed) {
        delete m_noobsView.data();
        m_nothingFound = true;
    }
    VorlynUtilitiesGui::widgetVisible(m_contactViewPool, !m_nothingFound);
    VorlynUtilitiesGui::widgetVisible(m_nothingFoundWidget, m_nothingFound);

    if (m_nothingFound) {
        VorlynUtilitiesGui::widgetVisible(
            { m_nextButton, m_prevButton, m_pageOfPagesLabel }, false);
        VorlynUtilitiesGui::widgetText(
            m_backLinkButton, tr("Back to search", "link in search result page"));
        if (!m_noobsView) {
            VSearchContactDialogDossaCategory *category = nullptr;
            // The view shows the result model through its own filter proxies.
            QAbstractItemModel *model = m_view ? m_view->model() : nullptr;
            while (auto *proxy = qobject_cast<QAbstractProxyModel *>(model))
                model = proxy->sourceModel();
            if (auto *results = qobject_cast<VSearchContactDialogDossaModelBase *>(model))
                category = results->category();
            if (!category) {
                if (VSearchContactDialogDossa *dossa = VSearchContactDialogDossa::instance()) {
                    const auto categories = dossa->categories();
                    if (!categories.isEmpty())
                        category = categories.first();
                }
            }
            if (category)
                m_noobsView = VSearchContactDialogView::create(m_noobsViewPool);
            if (m_noobsView) {
                m_noobsView->setShowSearchAnimation(false);
                // One strip of thirty accounts across the page: one row high (98 pixels), as
                // the space kept for it below the inputs expects.
                m_noobsView->setRowCount(1);
                m_noobsView->setColumnCount(30);
                m_noobsView->setFocusPolicy(Qt::NoFocus);
                m_noobsView->setModel(category->createNoobsModel());
                connect(m_noobsView, &VSearchContactDialogView::signalOnProfile, this,
                    &VSearchContactDialogPageDossaResult::slotOnProfile);
                placeView(m_noobsView, m_noobsViewPool, QMargins(0, 0, 0, 0));
                m_noobsViewPool->setFixedHeight(m_noobsView->sizeHint().height() + 10);
            }
        }
        VorlynUtilitiesGui::widgetText(m_subHeaderLabel,
            tr("Alas, no fitting results could be found for your search request.",
                "text in search results"));
        return;
    }

    VorlynUtilitiesGui::widgetVisible(m_nextButton, m_view && m_view->hasNextPage());
    VorlynUtilitiesGui::widgetVisible(m_prevButton, m_view && m_view->hasPreviousPage());
    VorlynUtilitiesGui::widgetVisible(m_pageOfPagesLabel, m_view != nullptr);
    const int page = m_view ? m_view->currentPage() + 1 : 1;
    // The count is fixed once the last page is reached; a view that is still waiting for its
    // first rows has no last page yet (it would read "of 0 Pages" for good).
    if (m_pageCount < 0 && m_view && !m_view->hasNextPage() && m_view->pageCount() > 0
        && m_view->searchState() != VSearchContactDialogView::Searching)
        m_pageCount = m_view->pageCount();
    const QString text = m_pageCount < 0
        ? tr("Page %1 of ?", "text in overview of searchdialog").arg(page, 0, 10, QLatin1Char(' '))
        : tr("Page %1 of %n Pages", "text in overview of searchdialog", m_pageCount)
              .arg(page, 0, 10, QLatin1Char(' '));
    VorlynUtilitiesGui::widgetText(m_pageOfPagesLabel, text);
    VorlynUtilitiesGui::widgetText(
        m_subHeaderLabel, tr("It's sorted by hitpoints.", "text in search results"));
}

void VSearchContactDialogPageDossaResult::slotOnBackButtonClicked()
{
    if (!m_view)
        return;
    m_view->turnPage(false);
    refreshPage();
}

void VSearchContactDialogPageDossaResult::slotOnForwardButtonClicked()
{
    if (!m_view)
        return;
    m_view->turnPage(true);
    refreshPage();
}

void VSearchContactDialogPageDossaResult::slotOnRummageSearchClicked()
{
    Q_EMIT signalOnSwitchToPage(
        QStringLiteral("vorlyn::VSearchContactDialogPageDossaSearch"), QVariant());
}

void VSearchContactDialogPageDossaResult::slotOnBackToSearchButtonClicked()
{
    Q_EMIT signalOnSwitchBack();
}

void VSearchContactDialogPageDossaResult::slotOnProfile(VSearchContactDialogProfileInfoBase *info)
{
    Q_EMIT signalOnSwitchToPage(QStringLiteral("vorlyn::VSearchContactDialogPageProfile"),
        searchDialogObjectToVariant(info));
}

} // namespace vorlyn
