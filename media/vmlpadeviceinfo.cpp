#include "vmlpadeviceinfo.h"

namespace vorlyn {

VMLPADeviceInfo::VMLPADeviceInfo(int index, const QString &name)
    : m_index(index < 0 ? -1 : index)
    , m_name(name)
{ }

} // namespace vorlyn
