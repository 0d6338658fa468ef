#ifndef VORLYN_VSCREENSHOOTER_H
#define VORLYN_VSCREENSHOOTER_H

#include "gui_export.h"

#include <QObject>
#include <QPixmap>

/*
 * Takes pictures of the screen for the program's features: at once, after a countdown, or after
 * a countdown followed by a full-screen editor in which the user outlines the part to keep; the
 * editor can also hand back only the outlined rectangle and its screen, for sharing that area.
 * Results reach the caller's slots through queued connections. Before a countdown or the editor
 * the user sees an explanation until told not to. GUI thread only.
 */
class GUI_EXPORT VScreenShooter : public QObject
{
    Q_OBJECT

public:
    VScreenShooter();
    ~VScreenShooter() override;

    // The whole desktop, now.
    static QPixmap shootSimple();
    // After msecs, a picture of the pointer's screen to successSlot(QPixmap).
    static void shootDelayed(uint msecs, bool nowButton, QObject *receiver, const char *successSlot,
        const char *failureSlot);
    // After msecs, the editor; the outlined part to successSlot(QPixmap).
    static void shootUserCutted(uint msecs, bool nowButton, QObject *receiver,
        const char *successSlot, const char *failureSlot);
    // The editor at once; the outlined rectangle (desktop coordinates) and screen number to
    // successSlot(QRect,qint32).
    static void cutOutScreenAreaByUser(
        QObject *receiver, const char *successSlot, const char *failureSlot);
};

#endif
