#ifndef VORLYN_VDESKTOP_H
#define VORLYN_VDESKTOP_H

#include "gui_export.h"

#include <QColor>

class QWidget;

namespace vorlyn {

/*
 * Placement and background helpers for windows on the desktop. GUI thread only.
 */
class GUI_EXPORT VDesktop
{
public:
    VDesktop() = delete;

    // Moves the widget, keeping its size, to the centre of the screen that holds its parent or,
    // without a parent, of the screen under the mouse cursor.
    static void setCentered(QWidget *widget);

    // Brings a window to the front: restores it when minimised, shows it when hidden, raises
    // and activates it.
    static void setForeground(QWidget *widget);

    // Virtual desktops as the window manager numbers them (from 0); -1 when unknown (no window
    // manager that keeps desktops, a window not yet shown, a platform other than X11).
    // The desktop of the widget's window:
    static int currentDesktop(QWidget *widget);
    // The desktop the user sees:
    static int currentActiveDesktop();
    // Asks the window manager to move the widget's window to that desktop.
    static void setDesktop(QWidget *widget, int desktop);

    // Gives the widget a solid background of the colour in every colour group and repaints it.
    static void setBackgroundColor(QWidget *widget, QColor color);
};

} // namespace vorlyn

#endif
