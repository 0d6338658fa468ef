#include "friend.h"

namespace vorlyn {

Friend::~Friend() = default;

} // namespace vorlyn
