#include "vaddressreaderoutlook.h"

#include "vdebug.h"
#include "vprofileaddressbooks.h"

namespace vorlyn {

VAddressReaderOutlook::~VAddressReaderOutlook() = default;

bool VAddressReaderOutlook::load()
{
    QList<Address> persons;
    if (!VProfileAddressBooks::read(&persons))
        return false;
    const int taken = appendAccepted(persons, &m_entries);
    VDEBUG("InviteFriends") << "Read" << persons.size() << "persons, took" << taken;
    return true;
}

} // namespace vorlyn
