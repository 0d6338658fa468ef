#ifndef VORLYN_VX11INPUT_H
#define VORLYN_VX11INPUT_H

#include "vcore_export.h"

#include <Qt>

namespace vorlyn {

/*
 * Input state that only the X server knows: the user's idle time (XScreenSaver extension), the
 * Caps Lock state (Xkb) and the buttons held down right now. Answers "unknown" (the functions
 * return false) when the application does not run on xcb. Call it from the GUI thread: it uses
 * the application's own display connection.
 */
class VCORE_EXPORT VX11Input
{
public:
    VX11Input() = delete;

    static bool isAvailable();
    // Milliseconds since the last keyboard or mouse input; false when unknown.
    static bool idleMilliseconds(unsigned long *milliseconds);
    static bool capsLockOn(bool *on);
    // Whether a core button (left, middle, right) is down; false when unknown or not a core button.
    static bool buttonDown(Qt::MouseButton button, bool *down);
};

} // namespace vorlyn

#endif
