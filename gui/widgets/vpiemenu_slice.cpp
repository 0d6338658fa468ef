#include "vpiemenu_slice.h"

namespace vorlyn {

VPieMenu_Slice::VPieMenu_Slice()
    : QObject(nullptr)
{ }

VPieMenu_Slice::~VPieMenu_Slice() = default;

} // namespace vorlyn
