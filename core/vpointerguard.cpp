#include "vpointerguard.h"

namespace vorlyn {

VIPointer::~VIPointer() = default;

VPointerGuard *VPointerGuard::m_Instance = nullptr;

VPointerGuard *VPointerGuard::instance()
{
    if (!m_Instance)
        m_Instance = new VPointerGuard; // lives until the process ends
    return m_Instance;
}

void VPointerGuard::attach(VIPointer **pointer)
{
    if (pointer && *pointer)
        m_pointers.emplace(*pointer, pointer);
}

void VPointerGuard::detach(VIPointer **pointer)
{
    if (!pointer)
        return;
    const auto range = m_pointers.equal_range(*pointer);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == pointer) {
            m_pointers.erase(it);
            return;
        }
    }
}

void VPointerGuard::remove(VIPointer *object)
{
    const auto range = m_pointers.equal_range(object);
    for (auto it = range.first; it != range.second; ++it)
        *it->second = nullptr;
    m_pointers.erase(range.first, range.second);
}

} // namespace vorlyn
