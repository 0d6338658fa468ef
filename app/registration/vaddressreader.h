#ifndef VORLYN_VADDRESSREADER_H
#define VORLYN_VADDRESSREADER_H

#include "address.h"
#include "vaddressreaderoutlook.h"
#include "vaddressreaderwab.h"
#include "vaddressreaderwc.h"
#include "vorlynapp_export.h"

namespace vorlyn {

/*
 * Runs the three address-book readers once and keeps their combined list with a tick per
 * person: the system book's persons, then the mail client's profile by profile, then the
 * contact files'. Duplicates stay. GUI thread only.
 */
class VORLYNAPP_EXPORT VAddressReader
{
public:
    VAddressReader() = default;
    virtual ~VAddressReader();

    // Reads the stores on the first call; later calls do nothing.
    void load();
    AddressEntryList entries() const { return m_entries; }
    // row: 0 to the number of entries minus one.
    bool isSelected(int row) const;
    void setSelected(int row, bool on);

private:
    VAddressReaderWab m_wab;
    VAddressReaderOutlook m_outlook;
    VAddressReaderWC m_wc;
    AddressEntryList m_entries;
    bool m_loaded = false;
};

} // namespace vorlyn

#endif
