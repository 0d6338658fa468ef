#ifndef VORLYN_VTOOLTIP_H
#define VORLYN_VTOOLTIP_H

#include "gui_export.h"

#include <QString>

namespace vorlyn {
class VContact;
}

namespace vorlyn {

/*
 * Composes the rich-text mark-up of the program's tooltips: a picture (a resource path) beside
 * a text. For now the plain mark-up of one row; the tooltip window with its layout tags and the
 * tutorial video links builds on the same calls. GUI thread only.
 */
class GUI_EXPORT VToolTip
{
public:
    // The kinds of the standard tooltips of features.
    enum VToolTipStandardType {
        stTutorialLink = 0,
        stSlideshow = 1,
        stScreenshot = 2,
        stDiscussion = 3,
        stChat = 4,
        stWebfolder = 5,
        stWidget = 6,
        stAddContact = 7,
        stContactPage = 8,
        stMultiChat = 9,
        stDesktopSharing = 10
    };

    VToolTip() = delete;

    static QString compose(QString text, QString picture);
    // The tooltip of a contact: its picture beside the text, or beside its nickname, full name,
    // status text and status when the text is empty. An invalid contact gives the text as it is.
    static QString compose(const VContact &contact, QString text);
    // Without a tutorial video player the video is not offered; "[skipvideo]" is removed.
    static QString composeVideoToolTip(QString text, QString picture, QString video);
    // The standard tooltip of a feature; an empty text for an unknown kind.
    static QString standard(VToolTipStandardType type);
    // Hides the tooltip that is shown.
    static void hideText();
};

} // namespace vorlyn

#endif
