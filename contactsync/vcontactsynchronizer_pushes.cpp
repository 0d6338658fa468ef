// The push steps of the lazy-request region. Until the pushes of local changes are written,
// nothing fills their queues; each step empties its queue all the same, so that "LR: idle"
// cannot serve the same job again and again.
#include "vcontactsynchronizer.h"

namespace vorlyn {

void VContactSynchronizer::pushUserDataChangesSendToServer()
{
    m_pendingUserData.clear();
}

void VContactSynchronizer::pushOtherUserDataChangesSendToServer()
{
    m_pendingOtherUserData.clear();
}

} // namespace vorlyn
