#include "vo.h"

namespace vorlyn {

Vo::Vo()
    : QObject(nullptr)
{ }

} // namespace vorlyn
