#include "vskinbase.h"

namespace vorlyn {

VSkinBase::VSkinBase() = default;
VSkinBase::~VSkinBase() = default;

} // namespace vorlyn
