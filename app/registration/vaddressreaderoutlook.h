#ifndef VORLYN_VADDRESSREADEROUTLOOK_H
#define VORLYN_VADDRESSREADEROUTLOOK_H

#include "address.h"
#include "vorlynapp_export.h"

namespace vorlyn {

/*
 * The reader of the mail client's personal address books, profile by profile, the default
 * profile first (see VProfileAddressBooks).
 * load() appends every person whose address is an e-mail address, ticked, in the order the
 * store delivers them. GUI thread, synchronous.
 */
class VORLYNAPP_EXPORT VAddressReaderOutlook
{
public:
    VAddressReaderOutlook() = default;
    VAddressReaderOutlook(const VAddressReaderOutlook &) = default;
    VAddressReaderOutlook &operator=(const VAddressReaderOutlook &) = default;
    virtual ~VAddressReaderOutlook();

    // False when the store does not exist or cannot be read; the caller then leaves this
    // reader's list out.
    bool load();
    AddressEntryList entries() const { return m_entries; }

private:
    AddressEntryList m_entries;
};

} // namespace vorlyn

#endif
