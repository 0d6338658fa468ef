#include "vsearchcontactdialogdossaproperty.h"

namespace vorlyn {

VSearchContactDialogDossaProperty::~VSearchContactDialogDossaProperty() = default;

} // namespace vorlyn
