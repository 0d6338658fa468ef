#include "vsearchcontactdialogpagetargetresult.h"

#include "vorlynutilitiesgui.h"
#include "vsearchcontactdialogdossa.h"
#include "vsearchcontactdialogdossacategory.h"
#include "vsearchcontactdialogdossamodelbase.h"
#include "vsearchcontactdialogview.h"

#include <QAbstractItemModel>

namespace vorlyn {

VSearchContactDialogPageTargetResult::VSearchContactDialogPageTargetResult(QWidget *parent)
    : VSearchContactDialogPageBase(parent)
{
    setupUi(this);
    connect(m_prevButton, &QAbstractButton::clicked, this,
        &VSearchContactDialogPageTargetResult::slotOnBackButtonClicked, Qt::QueuedConnection);
    connect(m_nextButton, &QAbstractButton::clicked, this,
        &VSearchContactDialogPageTargetResult::slotOnForwardButtonClicked, Qt::QueuedConnection);
    for (VLabel *picture : { m_labelRummageSearchPicture1, m_labelRummageSearchPicture2 }) {
        picture->enableLink(true);
        connect(picture, &VLabel::clicked, this,
            &VSearchContactDialogPageTargetResult::slotOnRummageSearchClicked,
            Qt::QueuedConnection);
    }
    for (VLabel *text : { m_labelRummageSearchText1, m_labelRummageSearchText2 }) {
        connect(text, &QLabel::linkActivated, this,
            &VSearchContactDialogPageTargetResult::slotOnRummageSearchClicked,
            Qt::QueuedConnection);
    }
    connect(m_backLinkButton, &QAbstractButton::clicked, this,
        &VSearchContactDialogPageTargetResult::slotOnBackToSearchButtonClicked,
        Qt::QueuedConnection);
    m_backLinkButton->setIcon(QIcon(QStringLiteral(":/arrow_backward-10x16.png")));
    m_headerLabel4->setContentsMargins(6, 0, 0, 0);
    refreshPage();
}

VSearchContactDialogPageTargetResult::~VSearchContactDialogPageTargetResult() = default;

void VSearchContactDialogPageTargetResult::placeView(
    VSearchContactDialogView *view, QAbstractItemModel *model)
{
    VSearchContactDialogView *old = m_view;
    if (old && old != view) {
        if (stateObjectReferences(old) > 0)
            old->hide();
        else
            delete old;
    }
    m_view = nullptr;
    m_nothingFound = false;
    delete m_noobsView;

    delete m_contactViewPool->layout();
    auto *grid = new QGridLayout(m_contactViewPool);

    if (!view) {
        view = VSearchContactDialogView::create(m_contactViewPool);
        if (!view) {
            refreshPage();
            return;
        }
        view->setShowSearchAnimation(true);
        view->setModel(model);
        // The search page hands its model over without parent: it goes with its view.
        if (model && !model->parent())
            model->setParent(view);
        connect(view, &VSearchContactDialogView::signalOnProfile, this,
            &VSearchContactDialogPageTargetResult::slotOnProfile);
    }
    view->setRowCount(3);
    view->setColumnCount(3);
    view->setFocus(Qt::OtherFocusReason);
    connect(view, &VSearchContactDialogView::signalOnChanged, this,
        &VSearchContactDialogPageTargetResult::refreshPage,
        Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    grid->addWidget(view, 0, 0);
    grid->setContentsMargins(17, 0, 17, 0);
    view->show();
    m_view = view;
    refreshPage();
}

void VSearchContactDialogPageTargetResult::openPage(const QVariant &parameter)
{
    auto *model
        = qobject_cast<QAbstractItemModel *>(searchDialogObjectFromVariant<QObject>(parameter));
    placeView(nullptr, model);
}

void VSearchContactDialogPageTargetResult::retranslatePage()
{
    retranslateUi(this);
    refreshPage();
}

QVariant VSearchContactDialogPageTargetResult::saveState()
{
    if (m_view)
        retainStateObject(m_view);
    return searchDialogObjectToVariant(m_view);
}

void VSearchContactDialogPageTargetResult::restoreState(const QVariant &state)
{
    auto *view = searchDialogObjectFromVariant<VSearchContactDialogView>(state);
    if (!view)
        return;
    placeView(view, nullptr);
}

void VSearchContactDialogPageTargetResult::releaseState(const QVariant &state)
{
    auto *view = searchDialogObjectFromVariant<VSearchContactDialogView>(state);
    if (!view)
        return;
    releaseStateObject(view);
    if (stateObjectReferences(view) > 0)
        return;
    if (view != m_view)
        delete view;
}

void VSearchContactDialogPageTargetResult::showEvent(QShowEvent *event)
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

void VSearchContactDialogPageTargetResult::refreshPage()
{
    if (!m_nothingFound && m_view
        && m_view->searchState() == VSearchContactDialogView::SearchFailed) {
        delete m_noobsView;
        m_nothingFound = true;
    }
    VorlynUtilitiesGui::widgetVisible({ m_contactViewPool, m_rummageWidget }, !m_nothingFound);
    VorlynUtilitiesGui::widgetVisible({ m_nothingFoundWidget, m_subHeaderWidget }, m_nothingFound);

    if (m_nothingFound) {
        VorlynUtilitiesGui::widgetVisible(
            { m_nextButton, m_prevButton, m_pageOfPagesLabel }, false);
        VorlynUtilitiesGui::widgetText(m_backLinkButton, tr("Back to search"));
        VSearchContactDialogDossa *dossa
            = m_noobsView ? nullptr : VSearchContactDialogDossa::instance();
        VSearchContactDialogDossaCategory *first
            = dossa && !dossa->categories().isEmpty() ? dossa->categories().first() : nullptr;
        if (first) {
            delete m_noobsViewPool->layout();
            auto *grid = new QGridLayout(m_noobsViewPool);
            grid->setContentsMargins(0, 0, 0, 0);
            VSearchContactDialogView *view = VSearchContactDialogView::create(m_noobsViewPool);
            if (view) {
                view->setShowSearchAnimation(false);
                view->setRowCount(1);
                view->setColumnCount(30);
                view->setFocusPolicy(Qt::NoFocus);
                VSearchContactDialogDossaModelBase *model = first->createNoobsModel();
                view->setModel(model);
                // Made without parent: it goes with its view.
                if (model && !model->parent())
                    model->setParent(view);
                connect(view, &VSearchContactDialogView::signalOnProfile, this,
                    &VSearchContactDialogPageTargetResult::slotOnProfile);
                grid->addWidget(view, 0, 0);
                m_noobsViewPool->setFixedHeight(view->sizeHint().height() + 10);
                view->show();
                m_noobsView = view;
            }
        }
        VorlynUtilitiesGui::widgetText(m_subHeaderLabel,
            tr("Alas, no fitting results could be found for your search request."));
        return;
    }

    VorlynUtilitiesGui::widgetVisible(m_nextButton, m_view && m_view->hasNextPage());
    VorlynUtilitiesGui::widgetVisible(m_prevButton, m_view && m_view->hasPreviousPage());
    VorlynUtilitiesGui::widgetVisible(m_pageOfPagesLabel, bool(m_view));
    const int pages = m_view ? m_view->pageCount() : 0;
    const int current = m_view ? m_view->currentPage() + 1 : 1;
    VorlynUtilitiesGui::widgetText(m_pageOfPagesLabel,
        pages >= 1 ? tr("Page %1 of %n Pages", nullptr, pages).arg(current) : QString());
}

void VSearchContactDialogPageTargetResult::slotOnBackButtonClicked()
{
    if (!m_view)
        return;
    m_view->turnPage(false);
    refreshPage();
}

void VSearchContactDialogPageTargetResult::slotOnForwardButtonClicked()
{
    if (!m_view)
        return;
    m_view->turnPage(true);
    refreshPage();
}

void VSearchContactDialogPageTargetResult::slotOnRummageSearchClicked()
{
    Q_EMIT signalOnSwitchToPage(
        QStringLiteral("vorlyn::VSearchContactDialogPageDossaSearch"), QVariant());
}

void VSearchContactDialogPageTargetResult::slotOnBackToSearchButtonClicked()
{
    Q_EMIT signalOnSwitchBack();
}

void VSearchContactDialogPageTargetResult::slotOnProfile(VSearchContactDialogProfileInfoBase *info)
{
    Q_EMIT signalOnSwitchToPage(QStringLiteral("vorlyn::VSearchContactDialogPageProfile"),
        searchDialogObjectToVariant(info));
}

} // namespace vorlyn
