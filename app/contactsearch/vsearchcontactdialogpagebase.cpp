#include "vsearchcontactdialogpagebase.h"

namespace vorlyn {

QHash<const QObject *, int> VSearchContactDialogPageBase::s_stateReferences;

VSearchContactDialogPageBase::VSearchContactDialogPageBase(QWidget *parent)
    : QWidget(parent)
{
    hide();
}

VSearchContactDialogPageBase::~VSearchContactDialogPageBase() = default;

int VSearchContactDialogPageBase::stateObjectReferences(const QObject *object)
{
    return s_stateReferences.value(object, 0);
}

void VSearchContactDialogPageBase::retainStateObject(const QObject *object)
{
    if (object)
        ++s_stateReferences[object];
}

void VSearchContactDialogPageBase::releaseStateObject(const QObject *object)
{
    if (!object)
        return;
    const auto it = s_stateReferences.find(object);
    if (it == s_stateReferences.end())
        return;
    if (it.value() >= 2)
        --it.value();
    else
        s_stateReferences.erase(it);
}

bool VSearchContactDialogPageBase::isStateObjectUnreferenced(const QObject *object)
{
    return !object || stateObjectReferences(object) < 1;
}

} // namespace vorlyn
