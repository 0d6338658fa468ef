#include "vregisterwizardpage.h"

namespace vorlyn {

VRegisterWizardPage::VRegisterWizardPage(QWidget *parent)
    : QWizardPage(parent)
{ }

VRegisterWizardPage::~VRegisterWizardPage() = default;

void VRegisterWizardPage::registerFieldOnce(
    QString name, QWidget *widget, bool mandatory, const char *property, const char *changedSignal)
{
    if (mandatory)
        name.append(QLatin1Char('*'));
    if (m_registeredFields.contains(name))
        return;
    registerField(name, widget, property, changedSignal);
    m_registeredFields.append(name);
}

} // namespace vorlyn
