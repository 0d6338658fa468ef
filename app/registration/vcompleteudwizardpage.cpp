#include "vcompleteudwizardpage.h"

namespace vorlyn {

VCompleteUdWizardPage::VCompleteUdWizardPage(QWidget *parent)
    : QWizardPage(parent)
{ }

VCompleteUdWizardPage::~VCompleteUdWizardPage() = default;

void VCompleteUdWizardPage::registerFieldOnce(
    QString name, QWidget *widget, bool mandatory, const char *property, const char *changedSignal)
{
    if (mandatory)
        name.append(QLatin1Char('*'));
    if (m_registeredFields.contains(name))
        return;
    m_registeredFields.append(name);
    registerField(name, widget, property, changedSignal);
}

} // namespace vorlyn
