#include "vsingleprofil.h"

#include "vextendedprofilepageform.h"

namespace vorlyn {

VSingleProfil::VSingleProfil(QWidget *parent)
    : VExtendedProfilePage(
        vprotocol_extendedprofile::SingleProfile, std::make_unique<Ui_VSingleProfilClass>(), parent)
{ }

VSingleProfil::~VSingleProfil() = default;

} // namespace vorlyn
