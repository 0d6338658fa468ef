#include "vorlynfirstview.h"

#include "vcomponentlauncher.h"
#include "vlinkbutton.h"

namespace {

// The settings page on which the IM accounts plug-in manages the other messengers' accounts.
const int VorlynFirstView_imAccountsPage = 12;

} // namespace

VorlynFirstView::VorlynFirstView(QWidget *parent)
    : vorlyn::VSexyBack(parent)
{
    setupUi(this);
    for (vorlyn::VLinkButton *link :
        { vlbOpenSearch, vlbOpenMessangerSettings, vlbOpenInviteFriends })
        link->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

VorlynFirstView::~VorlynFirstView() = default;

void VorlynFirstView::on_vlbOpenSearch_clicked()
{
    vorlyn::VComponentLauncher::emitOpenSearchContactDialog(
        false, true, QString(), vprotocol_extendedprofile::ChatCommunityProfile);
}

void VorlynFirstView::on_vlbOpenMessangerSettings_clicked()
{
    vorlyn::VComponentLauncher::emitOpenSettingsDialog(VorlynFirstView_imAccountsPage);
}

void VorlynFirstView::on_vlbOpenInviteFriends_clicked()
{
    vorlyn::VComponentLauncher::emitOpenInvitefriendsDialog();
}
