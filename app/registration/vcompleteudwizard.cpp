#include "vcompleteudwizard.h"

#include <QPointer>

namespace vorlyn {

namespace {

QPointer<VCompleteUdWizard> s_completeUdWizard;

} // namespace

VCompleteUdWizard::VCompleteUdWizard(QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    s_completeUdWizard = this;
}

VCompleteUdWizard::~VCompleteUdWizard() = default;

bool VCompleteUdWizard::isOpen()
{
    return !s_completeUdWizard.isNull();
}

} // namespace vorlyn
