#include "vcountrysignalmapper.h"

namespace vorlyn {

VCountrySignalMapper::VCountrySignalMapper() = default;

VCountrySignalMapper::~VCountrySignalMapper() = default;

VCountrySignalMapper *VCountrySignalMapper::instance()
{
    static VCountrySignalMapper mapper;
    return &mapper;
}

} // namespace vorlyn
