#include "vsearchcontactdialogdossa.h"

#include "vdebug.h"

namespace vorlyn {

namespace {
struct DossaSingleton
{
    VSearchContactDialogDossa::Factory factory;
    VSearchContactDialogDossa *instance = nullptr;
};

DossaSingleton &dossaSingleton()
{
    static DossaSingleton singleton;
    return singleton;
}
} // namespace

VSearchContactDialogDossa::VSearchContactDialogDossa(QObject *parent)
    : QObject(parent)
{
}

VSearchContactDialogDossa::~VSearchContactDialogDossa() = default;

VSearchContactDialogDossa *VSearchContactDialogDossa::instance()
{
    DossaSingleton &singleton = dossaSingleton();
    if (!singleton.instance) {
        if (!singleton.factory) {
            VDEBUG("search") << "no partner-profile categories are installed";
            return nullptr;
        }
        singleton.instance = singleton.factory();
    }
    return singleton.instance;
}

void VSearchContactDialogDossa::setFactory(Factory factory)
{
    dossaSingleton().factory = std::move(factory);
}

} // namespace vorlyn
