#ifndef VORLYN_VTWIRLCHATPROFIL_H
#define VORLYN_VTWIRLCHATPROFIL_H

#include "vextendedprofilepage.h"

namespace vorlyn {

/*
 * The page of the own-profile dialog for the profile of the partner chat community, profile type 1,
 * its active state in the setting "TwirlChat". GUI thread only.
 */
class VORLYNAPP_EXPORT VTwirlChatProfil : public VExtendedProfilePage
{
    Q_OBJECT

public:
    explicit VTwirlChatProfil(QWidget *parent);
    ~VTwirlChatProfil() override;
};

} // namespace vorlyn

#endif
