#include "vsearchcontactdialogdossamodelbase.h"

namespace vorlyn {

VSearchContactDialogDossaModelBase::VSearchContactDialogDossaModelBase(QObject *parent)
    : QAbstractListModel(parent)
{
}

VSearchContactDialogDossaModelBase::~VSearchContactDialogDossaModelBase() = default;

} // namespace vorlyn
