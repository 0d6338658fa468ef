#include "vsearchcontactdialog.h"

#include "vauthorizationdialogsupport.h"
#include "vcomponentcommunication.h"
#include "vorlynutilities.h"
#include "vsearchcontactdialogpagebase.h"
#include "vsearchcontactdialogpagedossaresult.h"
#include "vsearchcontactdialogpagedossasearch.h"
#include "vsearchcontactdialogpageprofile.h"
#include "vsearchcontactdialogpagestart.h"
#include "vsearchcontactdialogpagetargetresult.h"
#include "vsearchcontactdialogpagetargetsearch.h"
#include "vtooltip.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QVariantMap>

namespace vorlyn {

QSet<VSearchContactDialog *> VSearchContactDialog::s_openDialogs;

namespace {
const char *const targetSearchClass = "vorlyn::VSearchContactDialogPageTargetSearch";
const char *const dossaSearchClass = "vorlyn::VSearchContactDialogPageDossaSearch";

QList<VSearchContactDialog::PageFactory> &pageFactories()
{
    static QList<VSearchContactDialog::PageFactory> factories = [] {
        QList<VSearchContactDialog::PageFactory> built(VSearchContactDialog::PagePlaceCount);
        built[VSearchContactDialog::TargetSearchPage]
            = [](QWidget *parent) { return new VSearchContactDialogPageTargetSearch(parent); };
        built[VSearchContactDialog::TargetResultPage]
            = [](QWidget *parent) { return new VSearchContactDialogPageTargetResult(parent); };
        built[VSearchContactDialog::DossaSearchPage]
            = [](QWidget *parent) { return new VSearchContactDialogPageDossaSearch(parent); };
        built[VSearchContactDialog::DossaResultPage]
            = [](QWidget *parent) { return new VSearchContactDialogPageDossaResult(parent); };
        built[VSearchContactDialog::ProfilePage]
            = [](QWidget *parent) { return new VSearchContactDialogPageProfile(parent); };
        return built;
    }();
    return factories;
}
} // namespace

VSearchContactDialog::VSearchContactDialog(bool showStartPage, QWidget *parent)
    : QDialog(parent)
{
    setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    VorlynUtilities::closeViaEscKey(this, nullptr);
    setFixedSize(594, 543);
    s_openDialogs.insert(this);

    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
        &QWidget::close);
    if (QAction *back = m_toolBar->backwardPeanutAction())
        connect(back, &QAction::triggered, this,
            &VSearchContactDialog::slotOnBackwardActionTriggered, Qt::QueuedConnection);
    if (QAction *forward = m_toolBar->forwardPeanutAction())
        connect(forward, &QAction::triggered, this,
            &VSearchContactDialog::slotOnForwardActionTriggered, Qt::QueuedConnection);
    connect(this, &VSearchContactDialog::signalOnSwitchToPage, this,
        &VSearchContactDialog::slotOnPageSwitchToPageEmited, Qt::QueuedConnection);

    const struct
    {
        const char *icon;
        const char *title;
        const char *slot;
    } actions[] = {
        { ":/vorlyn-24x24.png", QT_TR_NOOP("Rovedavov Search"),
            SLOT(slotOnToolbarActionTriggered1()) },
        { ":/twirlchat-24x24.png", QT_TR_NOOP("Twirl chat search"),
            SLOT(slotOnToolbarActionTriggered2()) },
        { ":/flirt-24x24.png", QT_TR_NOOP("Flirt chat"), SLOT(slotOnToolbarActionTriggered3()) },
    };
    for (const auto &entry : actions) {
        const QString icon = QString::fromLatin1(entry.icon);
        QAction *action
            = m_toolBar->addAction(QIcon(icon), QString(), this, entry.slot, VToolBar::LeftPart);
        if (action)
            action->setToolTip(VToolTip::compose(tr(entry.title), icon));
    }

    for (int place = 0; place < PagePlaceCount; ++place) {
        VSearchContactDialogPageBase *page = nullptr;
        if (place == StartPage)
            page = new VSearchContactDialogPageStart(m_stackedWidget);
        else if (const PageFactory &factory = pageFactories().at(place))
            page = factory(m_stackedWidget);
        if (!page)
            continue;
        page->setMinimumSize(0, 0);
        page->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        m_stackedWidget->addWidget(page);
        connect(page, &VSearchContactDialogPageBase::signalOnSwitchToPage, this,
            &VSearchContactDialog::slotOnPageSwitchToPageEmited, Qt::QueuedConnection);
        connect(page, &VSearchContactDialogPageBase::signalOnSwitchBack, this,
            &VSearchContactDialog::slotOnBackwardActionTriggered, Qt::QueuedConnection);
        connect(page, &VSearchContactDialogPageBase::atCloseSearchDialog, this,
            &VSearchContactDialog::soonOnPageCloseSearchDialogEmitted, Qt::QueuedConnection);
        m_pages.append(page);
    }

    authdialogs::centreOnScreen(this);

    refreshState();

    if (showStartPage) {
        m_startPageWanted = true;
        if (auto *start = qobject_cast<VSearchContactDialogPageStart *>(m_pages.value(0)))
            start->selectInitialPage();
    }
}

VSearchContactDialog::~VSearchContactDialog()
{
    s_openDialogs.remove(this);
}

void VSearchContactDialog::setPageFactory(PagePlace place, PageFactory factory)
{
    if (place <= StartPage || place >= PagePlaceCount)
        return;
    pageFactories()[place] = std::move(factory);
}

void VSearchContactDialog::closeActiveSearchDialog()
{
    for (VSearchContactDialog *dialog : std::as_const(s_openDialogs)) {
        if (dialog->isActiveWindow()) {
            dialog->close();
            return;
        }
    }
}

VSearchContactDialogPageBase *VSearchContactDialog::currentPage() const
{
    return qobject_cast<VSearchContactDialogPageBase *>(m_stackedWidget->currentWidget());
}

bool VSearchContactDialog::isStartPageShown() const
{
    if (m_stackedWidget->currentWidget() == m_pageStupid)
        return m_startPageWanted;
    return qobject_cast<VSearchContactDialogPageStart *>(m_stackedWidget->currentWidget());
}

void VSearchContactDialog::openSearchPage(
    bool targetSearch, const QString &text, vprotocol_extendedprofile::ProfileType type)
{
    m_startPageWanted = false;
    m_requestedTargetSearch = targetSearch;
    m_requestedText = text;
    m_requestedType = type;
    QVariantMap parameters;
    if (!targetSearch)
        parameters.insert(QStringLiteral("profiletype"), int(type));
    parameters.insert(QStringLiteral("searchtext"), text);
    parameters.insert(QStringLiteral("searchimmediately"), true);
    Q_EMIT signalOnSwitchToPage(
        QString::fromLatin1(targetSearch ? targetSearchClass : dossaSearchClass), parameters);
}

bool VSearchContactDialog::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationLayoutDirectionChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
    case QEvent::LocaleChange:
    case QEvent::LanguageChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::StyleChange:
        retranslateUi(this);
        break;
    default:
        break;
    }
    return QDialog::event(event);
}

void VSearchContactDialog::refreshState()
{
    const int index = m_history.index();
    const int count = m_history.count();
    if (QAction *back = m_toolBar->backwardPeanutAction()) {
        const bool enable = index > 0;
        if (back->isEnabled() != enable)
            back->setEnabled(enable);
    }
    if (QAction *forward = m_toolBar->forwardPeanutAction()) {
        const bool enable = index < count - 1;
        if (forward->isEnabled() != enable)
            forward->setEnabled(enable);
    }
}

void VSearchContactDialog::slotOnBackwardActionTriggered()
{
    if (m_history.index() > 0) {
        if (QWidget *page = m_history.back())
            m_stackedWidget->setCurrentWidget(page);
    }
    refreshState();
}

void VSearchContactDialog::slotOnForwardActionTriggered()
{
    if (m_history.index() < m_history.count() - 1) {
        if (QWidget *page = m_history.forward())
            m_stackedWidget->setCurrentWidget(page);
    }
    refreshState();
}

void VSearchContactDialog::slotOnToolbarActionTriggered1()
{
    Q_EMIT signalOnSwitchToPage(QString::fromLatin1(targetSearchClass), QVariant());
}

void VSearchContactDialog::slotOnToolbarActionTriggered2()
{
    Q_EMIT signalOnSwitchToPage(QString::fromLatin1(dossaSearchClass),
        int(vprotocol_extendedprofile::ChatCommunityProfile));
}

void VSearchContactDialog::slotOnToolbarActionTriggered3()
{
    Q_EMIT signalOnSwitchToPage(
        QString::fromLatin1(dossaSearchClass), int(vprotocol_extendedprofile::SingleProfile));
}

void VSearchContactDialog::slotOnPageSwitchToPageEmited(
    const QString &className, const QVariant &parameters)
{
    VSearchContactDialogPageBase *target = nullptr;
    for (VSearchContactDialogPageBase *page : std::as_const(m_pages)) {
        if (QLatin1String(page->metaObject()->className()) == className) {
            target = page;
            break;
        }
    }
    if (!target)
        return;
    m_history.addPage(target);
    target->openPage(parameters);
    m_stackedWidget->setCurrentWidget(target);
    refreshState();
}

void VSearchContactDialog::soonOnPageCloseSearchDialogEmitted()
{
    close();
}

} // namespace vorlyn
