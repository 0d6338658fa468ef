#ifndef VORLYN_VSINGLEPROFIL_H
#define VORLYN_VSINGLEPROFIL_H

#include "vextendedprofilepage.h"

namespace vorlyn {

/*
 * The page of the own-profile dialog for the single (dating) profile, profile type 4, its active
 * state in the setting "Single". GUI thread only.
 */
class VORLYNAPP_EXPORT VSingleProfil : public VExtendedProfilePage
{
    Q_OBJECT

public:
    explicit VSingleProfil(QWidget *parent);
    ~VSingleProfil() override;
};

} // namespace vorlyn

#endif
