#include "vregisterwizard.h"

#include "vcomponentcommunication.h"
#include "vregisterwizardactivationpage.h"
#include "vregisterwizardeulapage.h"
#include "vregisterwizarduserdatapage.h"

#include <QIcon>
#include <QPixmap>
#include <QPointer>

namespace vorlyn {

namespace {

QPointer<VRegisterWizard> s_registerWizard;

} // namespace

VRegisterWizard::VRegisterWizard(bool activationOnly, QWidget *parent, Qt::WindowFlags flags)
    : QWizard(parent, flags)
    , m_activationOnly(activationOnly)
{
    s_registerWizard = this;
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("vorlyn Registration"));
    setWindowIcon(QIcon(QStringLiteral(":/vorlyn-30x30.png")));
    // The pages carry their own buttons and links; the hidden standard buttons must not take
    // the pages' default buttons away.
    setButtonLayout({});
    setOption(QWizard::NoDefaultButton, true);
    const QPixmap sidebar(QStringLiteral(":/registrierung-sidebar.png"));
    if (wizardStyle() == QWizard::MacStyle)
        setPixmap(QWizard::BackgroundPixmap, sidebar);
    else
        setPixmap(QWizard::WatermarkPixmap, sidebar);

    if (!activationOnly) {
        setPage(UserDataPage, new VRegisterWizardUserDataPage(this));
        setPage(EulaPage, new VRegisterWizardEulaPage(this));
    }
    setPage(ActivationPage, new VRegisterWizardActivationPage(activationOnly, this));

    if (activationOnly) {
        connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
            &QWidget::close);
    }
}

VRegisterWizard::~VRegisterWizard() = default;

VRegisterWizard *VRegisterWizard::instance()
{
    return s_registerWizard.data();
}

bool VRegisterWizard::isOpen()
{
    return !s_registerWizard.isNull();
}

void VRegisterWizard::closeOnRegisterSuccess()
{
    VRegisterWizard *wizard = instance();
    if (!wizard)
        return;
    wizard->hide();
    wizard->setResult(Registered);
    Q_EMIT wizard->onRegisterSuccess();
    wizard->close();
}

void VRegisterWizard::closeOnActivationSuccess()
{
    VRegisterWizard *wizard = instance();
    if (!wizard)
        return;
    wizard->hide();
    wizard->setResult(ShowMainWindow);
    Q_EMIT wizard->onActivationSuccess();
    wizard->close();
}

void VRegisterWizard::closeToLogin()
{
    VRegisterWizard *wizard = instance();
    if (!wizard)
        return;
    wizard->hide();
    Q_EMIT wizard->onShowLogin();
    wizard->close();
}

} // namespace vorlyn
