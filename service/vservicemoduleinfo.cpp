#include "vservicemoduleinfo.h"

namespace vorlyn {

VServiceModuleInfo::VServiceModuleInfo(const QString &name, Callback callback)
    : m_callback(callback)
    , m_name(name)
{ }

VServiceModuleInfo::~VServiceModuleInfo() = default;

int VServiceModuleInfo::run() const
{
    return m_callback ? m_callback() : -1;
}

} // namespace vorlyn
