#ifndef VORLYN_VORLYNUTILITIESGUI_H
#define VORLYN_VORLYNUTILITIESGUI_H

#include "gui_export.h"

class QWidget;

namespace vorlyn {

/*
 * Desktop helpers of the widget library. GUI thread only.
 */
class GUI_EXPORT VorlynUtilitiesGui
{
public:
    VorlynUtilitiesGui() = delete;

    // Installs (or removes) the one shared event filter that lets the user move the widget's
    // window by pressing and dragging on the widget.
    static void enableDragWidgetWithMouse(QWidget *widget, bool enable);

    // Repaints every top-level widget that is not hidden.
    static void redrawEverything();
};

} // namespace vorlyn

#endif
