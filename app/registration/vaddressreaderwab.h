#ifndef VORLYN_VADDRESSREADERWAB_H
#define VORLYN_VADDRESSREADERWAB_H

#include "address.h"
#include "vorlynapp_export.h"

namespace vorlyn {

/*
 * The reader of the desktop's own address book (the system book, see VSystemAddressBook).
 * load() appends every person whose address is an e-mail address, ticked, in the order the
 * store delivers them. GUI thread, synchronous.
 */
class VORLYNAPP_EXPORT VAddressReaderWab
{
public:
    VAddressReaderWab() = default;
    VAddressReaderWab(const VAddressReaderWab &) = default;
    VAddressReaderWab &operator=(const VAddressReaderWab &) = default;
    virtual ~VAddressReaderWab();

    // False when the store does not exist or cannot be read; the caller then leaves this
    // reader's list out.
    bool load();
    AddressEntryList entries() const { return m_entries; }

private:
    AddressEntryList m_entries;
};

} // namespace vorlyn

#endif
