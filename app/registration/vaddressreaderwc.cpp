#include "vaddressreaderwc.h"

#include "vcontactfolder.h"
#include "vdebug.h"

namespace vorlyn {

VAddressReaderWC::~VAddressReaderWC() = default;

bool VAddressReaderWC::load()
{
    QList<Address> persons;
    if (!VContactFolder::read(&persons))
        return false;
    const int taken = appendAccepted(persons, &m_entries);
    VDEBUG("InviteFriends") << "Read" << persons.size() << "persons, took" << taken;
    return true;
}

} // namespace vorlyn
