#include "vsearchcontactdialogprofileinfobase.h"

namespace vorlyn {

VSearchContactDialogProfileInfoBase::VSearchContactDialogProfileInfoBase(QObject *parent)
    : QObject(parent)
{ }

VSearchContactDialogProfileInfoBase::~VSearchContactDialogProfileInfoBase() = default;

bool VSearchContactDialogProfileInfoBase::hasAction() const
{
    return false;
}

void VSearchContactDialogProfileInfoBase::doAction() { }

QPixmap VSearchContactDialogProfileInfoBase::actionIcon() const
{
    return QPixmap();
}

QString VSearchContactDialogProfileInfoBase::actionText() const
{
    return QString();
}

QWidget *VSearchContactDialogProfileInfoBase::createWidget(QWidget *parent)
{
    Q_UNUSED(parent);
    return nullptr;
}

} // namespace vorlyn
