#include "vhobbysignalmapper.h"

namespace vorlyn {

VHobbySignalMapper::VHobbySignalMapper() = default;

VHobbySignalMapper::~VHobbySignalMapper() = default;

VHobbySignalMapper *VHobbySignalMapper::instance()
{
    static VHobbySignalMapper mapper;
    return &mapper;
}

} // namespace vorlyn
