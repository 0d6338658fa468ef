#include "vmlaudiooutput.h"

namespace vorlyn {

VMLAudioOutput::~VMLAudioOutput() = default;

} // namespace vorlyn
