#include "vcompleteudwizard.h"

#include "vcompleteudwizardgeneraldatapage.h"
#include "vcomponentcommunication.h"
#include "vcountriesmodel.h"

#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QSortFilterProxyModel>

namespace vorlyn {

namespace {

QPointer<VCompleteUdWizard> s_completeUdWizard;
QPointer<QSortFilterProxyModel> s_countriesModel;

} // namespace

VCompleteUdWizard::VCompleteUdWizard(QWidget *parent, Qt::WindowFlags flags)
    : QWizard(parent, flags)
{
    s_completeUdWizard = this;

    setWindowTitle(tr("Complete user profile"));
    setWindowIcon(QIcon(QStringLiteral(":/vorlyn-30x30.png")));
    setAttribute(Qt::WA_DeleteOnClose);
    // The page carries its own buttons.
    setButtonLayout({});
    const QPixmap sidebar(QStringLiteral(":/registrierung-sidebar.png"));
    if (wizardStyle() == QWizard::MacStyle)
        setPixmap(QWizard::BackgroundPixmap, sidebar);
    else
        setPixmap(QWizard::WatermarkPixmap, sidebar);

    if (!s_countriesModel) {
        auto *sorted = new QSortFilterProxyModel(this);
        sorted->setSourceModel(new VCountriesModel(sorted, true, false));
        sorted->setSortLocaleAware(true);
        sorted->setSortRole(Qt::DisplayRole);
        sorted->setDynamicSortFilter(true);
        sorted->sort(0, Qt::AscendingOrder);
        s_countriesModel = sorted;
    }

    setPage(0, new VCompleteUdWizardGeneralDataPage(this));

    connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
        &VCompleteUdWizard::onSignOut);
}

VCompleteUdWizard::~VCompleteUdWizard() = default;

bool VCompleteUdWizard::isOpen()
{
    return !s_completeUdWizard.isNull();
}

QSortFilterProxyModel *VCompleteUdWizard::countriesModel()
{
    return s_countriesModel.data();
}

void VCompleteUdWizard::onSignOut()
{
    done(1);
}

} // namespace vorlyn
