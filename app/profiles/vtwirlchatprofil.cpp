#include "vtwirlchatprofil.h"

#include "vextendedprofilepageform.h"

namespace vorlyn {

VTwirlChatProfil::VTwirlChatProfil(QWidget *parent)
    : VExtendedProfilePage(vprotocol_extendedprofile::ChatCommunityProfile,
        std::make_unique<Ui_VTwirlChatProfilClass>(), parent)
{ }

VTwirlChatProfil::~VTwirlChatProfil() = default;

} // namespace vorlyn
