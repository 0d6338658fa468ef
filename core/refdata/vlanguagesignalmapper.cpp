#include "vlanguagesignalmapper.h"

namespace vorlyn {

VLanguageSignalMapper::VLanguageSignalMapper() = default;

VLanguageSignalMapper::~VLanguageSignalMapper() = default;

VLanguageSignalMapper *VLanguageSignalMapper::instance()
{
    static VLanguageSignalMapper mapper;
    return &mapper;
}

} // namespace vorlyn
