// Notices about contacts' changes: sounds, tray blinking and the user's own status.
#include "vorlynmain.h"

namespace vorlyn {

void VorlynMain::slotValueChanged(const vorlyn::VContactList &contacts, const QSet<int> &roles)
{
    Q_UNUSED(contacts)
    Q_UNUSED(roles)
}

} // namespace vorlyn
