#include "vmapi.h"

#include "vmapisource.h"

namespace vorlyn {

VMapi::~VMapi() = default;

bool VMapi::initialize()
{
    return VMapiSource::instance()->initialize();
}

} // namespace vorlyn
