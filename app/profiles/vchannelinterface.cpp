#include "vchannelinterface.h"

namespace vorlyn {

VChannelInterface::~VChannelInterface() = default;

} // namespace vorlyn
