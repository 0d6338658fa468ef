#include "vaddressreaderwab.h"

#include "vdebug.h"
#include "vsystemaddressbook.h"

namespace vorlyn {

VAddressReaderWab::~VAddressReaderWab() = default;

bool VAddressReaderWab::load()
{
    QList<Address> persons;
    if (!VSystemAddressBook::read(&persons))
        return false;
    const int taken = appendAccepted(persons, &m_entries);
    VDEBUG("InviteFriends") << "Read" << persons.size() << "persons, took" << taken;
    return true;
}

} // namespace vorlyn
