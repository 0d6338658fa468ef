#include "vsearchcontactdialogtargetmodel.h"

#include "vdebug.h"

namespace vorlyn {

namespace {
VSearchContactDialogTargetModel::Factory &targetModelFactory()
{
    static VSearchContactDialogTargetModel::Factory factory;
    return factory;
}
} // namespace

VSearchContactDialogTargetModel::VSearchContactDialogTargetModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

VSearchContactDialogTargetModel::~VSearchContactDialogTargetModel() = default;

VSearchContactDialogTargetModel *VSearchContactDialogTargetModel::create(QObject *parent)
{
    if (!targetModelFactory()) {
        VDEBUG("search") << "no person search model is installed";
        return nullptr;
    }
    return targetModelFactory()(parent);
}

void VSearchContactDialogTargetModel::setFactory(Factory factory)
{
    targetModelFactory() = std::move(factory);
}

} // namespace vorlyn
