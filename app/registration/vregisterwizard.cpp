#include "vregisterwizard.h"

#include "vcomponentcommunication.h"

#include <QPointer>

namespace vorlyn {

namespace {

QPointer<VRegisterWizard> s_registerWizard;

} // namespace

VRegisterWizard::VRegisterWizard(bool activationOnly, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
    , m_activationOnly(activationOnly)
{
    setAttribute(Qt::WA_DeleteOnClose);
    s_registerWizard = this;
    if (activationOnly) {
        connect(VComponentCommunication::instance(), &VComponentCommunication::signOut, this,
            &QDialog::reject);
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

} // namespace vorlyn
