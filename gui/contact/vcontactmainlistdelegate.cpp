#include "vcontactmainlistdelegate.h"

#include "vcomponentcommunication.h"
#include "vmaincontactlistspecs.h"
#include "vsettings.h"

using namespace vorlyn;

VContactMainListDelegate::VContactMainListDelegate(QObject *parent)
    : VAreaBasedDelegate(qobject_cast<QAbstractItemView *>(parent))
{
    loadSettings();
    connect(VComponentCommunication::instance(), &VComponentCommunication::atSettingsChanged, this,
        &VContactMainListDelegate::loadSettings);
}

VContactMainListDelegate::~VContactMainListDelegate() = default;

void VContactMainListDelegate::loadSettings()
{
    delete specs();
    VSettings settings(QStringLiteral("contactlist"), UserScope);
    int mode = settings.value(QStringLiteral("view2"), 0).toInt();
    if (mode < 1 || mode > 4)
        mode = settings.value(QStringLiteral("view"), 0).toInt() != 0 ? 2 : 1;
    VAreaBasedDelegateSpecs *layout = nullptr;
    switch (mode) {
    case 2:
        layout = new VMainContactListSpecs2(this);
        break;
    case 3:
        layout = new VMainContactListSpecs3(this);
        break;
    case 4:
        layout = new VMainContactListSpecs4(this);
        break;
    default:
        layout = new VMainContactListSpecs1(this);
        break;
    }
    setSpecs(layout);
}
