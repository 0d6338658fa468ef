#include "vsearchcontactdialogdossacategory.h"

namespace vorlyn {

VSearchContactDialogDossaCategory::VSearchContactDialogDossaCategory(QObject *parent)
    : QObject(parent)
{
}

VSearchContactDialogDossaCategory::~VSearchContactDialogDossaCategory() = default;

} // namespace vorlyn
