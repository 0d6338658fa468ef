#ifndef VORLYN_VADDRESSREADERWC_H
#define VORLYN_VADDRESSREADERWC_H

#include "address.h"
#include "vorlynapp_export.h"

namespace vorlyn {

/*
 * The reader of the user's contact files (see VContactFolder).
 * load() appends every person whose address is an e-mail address, ticked, in the order the
 * store delivers them. GUI thread, synchronous.
 */
class VORLYNAPP_EXPORT VAddressReaderWC
{
public:
    VAddressReaderWC() = default;
    VAddressReaderWC(const VAddressReaderWC &) = default;
    VAddressReaderWC &operator=(const VAddressReaderWC &) = default;
    virtual ~VAddressReaderWC();

    // False when the store does not exist or cannot be read; the caller then leaves this
    // reader's list out.
    bool load();
    AddressEntryList entries() const { return m_entries; }

private:
    AddressEntryList m_entries;
};

} // namespace vorlyn

#endif
