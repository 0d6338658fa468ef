#include "vx11input.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace vorlyn {

namespace {

Display *vX11InputDisplay()
{
#if QT_CONFIG(xcb)
    if (!qGuiApp)
        return nullptr;
    if (auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        return x11->display();
#endif
    return nullptr;
}

} // namespace

bool VX11Input::isAvailable()
{
    return vX11InputDisplay() != nullptr;
}

bool VX11Input::idleMilliseconds(unsigned long *milliseconds)
{
    Display *display = vX11InputDisplay();
    if (!display)
        return false;
    int eventBase = 0;
    int errorBase = 0;
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase))
        return false;
    XScreenSaverInfo *info = XScreenSaverAllocInfo();
    if (!info)
        return false;
    const bool ok = XScreenSaverQueryInfo(display, DefaultRootWindow(display), info) != 0;
    if (ok)
        *milliseconds = info->idle;
    XFree(info);
    return ok;
}

bool VX11Input::capsLockOn(bool *on)
{
    Display *display = vX11InputDisplay();
    if (!display)
        return false;
    XkbStateRec state {};
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return false;
    *on = (state.locked_mods & LockMask) != 0;
    return true;
}

bool VX11Input::buttonDown(Qt::MouseButton button, bool *down)
{
    unsigned int mask = 0;
    switch (button) {
    case Qt::LeftButton:
        mask = Button1Mask;
        break;
    case Qt::MiddleButton:
        mask = Button2Mask;
        break;
    case Qt::RightButton:
        mask = Button3Mask;
        break;
    default:
        return false;
    }
    Display *display = vX11InputDisplay();
    if (!display)
        return false;
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int state = 0;
    // The state mask holds logical buttons, so a left-handed button mapping is already applied.
    if (!XQueryPointer(
            display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &state))
        return false;
    *down = (state & mask) != 0;
    return true;
}

} // namespace vorlyn
