#include "vcommparameters.h"

namespace vorlyn {

VCommParameters &VCommParameters::current()
{
    static VCommParameters parameters;
    return parameters;
}

void VCommParameters::reset()
{
    current() = VCommParameters();
}

} // namespace vorlyn
