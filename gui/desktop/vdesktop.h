#ifndef VORLYN_VDESKTOP_H
#define VORLYN_VDESKTOP_H

#include "gui_export.h"

#include <QColor>

class QWidget;

namespace vorlyn {

/*
 * Placement and attention helpers for the program's windows: bring a window to the front,
 * centre it, let it ask for the user's attention, show it over one or all screens, give it a
 * plain background. Screens are numbered as QGuiApplication::screens() lists them, so 0 is the
 * primary screen. Every function accepts a null widget and then does nothing (or answers 0).
 * GUI thread only; the class has no data, and copies of it do nothing.
 */
class GUI_EXPORT VDesktop
{
public:
    // Asks the desktop to draw the user's attention to the window until it is activated. The
    // bool is kept for the callers and has no effect.
    static void flashWindow(QWidget *window, bool on);

    // Has no effect: a window stays on its screen.
    static void setDesktop(QWidget *window, int screen);
    // The screen under the mouse pointer; 0 when that is not known.
    static int currentActiveDesktop();
    // The screen that holds the window; 0 for a null window.
    static int currentDesktop(QWidget *window);

    // Gives the widget a solid background of the colour in every colour group and repaints it
    // at once; an invalid colour changes nothing.
    static void setBackgroundColor(QWidget *widget, const QColor &color);

    // Centres the window, keeping its size, on the screen of its parent or, without a parent,
    // on the screen under the mouse pointer. A window larger than the screen starts left of or
    // above the screen's edge.
    static void setCentered(QWidget *window);

    // Activates and raises the window, then shows it: maximised again when it was minimised
    // from the maximised state, in its normal size when it was only minimised.
    static void setForeground(QWidget *window);

    // Makes the window a frameless window on top of all others, without a task-bar entry, that
    // covers one screen (full screen) or all screens together; all screens only where they form
    // one virtual desktop.
    static void showFullscreen(QWidget *window, bool oneScreen);
};

} // namespace vorlyn

#endif
