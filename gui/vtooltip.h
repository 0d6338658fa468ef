#ifndef VORLYN_VTOOLTIP_H
#define VORLYN_VTOOLTIP_H

#include "gui_export.h"

#include <QString>

namespace vorlyn {

/*
 * Composes the rich-text mark-up of the program's tooltips: a picture (a resource path) beside
 * a text. For now the plain mark-up of one row; the tooltip window with its layout tags and the
 * tutorial video links builds on the same calls. GUI thread only.
 */
class GUI_EXPORT VToolTip
{
public:
    VToolTip() = delete;

    static QString compose(QString text, QString picture);
    // Without a tutorial video player the video is not offered; "[skipvideo]" is removed.
    static QString composeVideoToolTip(QString text, QString picture, QString video);
    // Hides the tooltip that is shown.
    static void hideText();
};

} // namespace vorlyn

#endif
