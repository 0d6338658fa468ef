#include "vmlvideodevice.h"

namespace vorlyn {

VMLVideoDevice::VMLVideoDevice(const QString &name, const QString &path)
    : m_name(name)
    , m_path(path)
{ }

} // namespace vorlyn
