#include "vaddressreader.h"

#include "vdebug.h"

namespace vorlyn {

VAddressReader::~VAddressReader() = default;

void VAddressReader::load()
{
    if (m_loaded)
        return;
    if (m_wab.load())
        m_entries += m_wab.entries();
    if (m_outlook.load())
        m_entries += m_outlook.entries();
    if (m_wc.load())
        m_entries += m_wc.entries();
    m_loaded = true;
    VDEBUG("InviteFriends") << "Address books give" << m_entries.size() << "persons";
}

bool VAddressReader::isSelected(int row) const
{
    return m_entries.at(row).selected;
}

void VAddressReader::setSelected(int row, bool on)
{
    if (m_entries.at(row).selected != on)
        m_entries[row].selected = on;
}

} // namespace vorlyn
