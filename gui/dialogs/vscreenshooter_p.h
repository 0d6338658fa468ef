#ifndef VORLYN_VSCREENSHOOTER_P_H
#define VORLYN_VSCREENSHOOTER_P_H

#include "gui_export.h"

#include <QObject>
#include <QPixmap>
#include <QRect>

class QLabel;

namespace vorlyn {
class VLinkButton;
}

/*
 * One capture: the countdown with its count windows and the now-button, the grab of one screen,
 * then delivery or the cutter. Deletes itself once it has delivered its result.
 */
class GUI_EXPORT VScreenShooter_Private : public QObject
{
    Q_OBJECT

public:
    VScreenShooter_Private(uint msecs, bool nowButton, bool userCut, bool desktopSharing);
    // The cutter at once, in sharing mode, on the pointer's screen.
    explicit VScreenShooter_Private(bool desktopSharing);
    ~VScreenShooter_Private() override;

Q_SIGNALS:
    void atSucceeded(QPixmap picture);
    void atSucceeded(QRect area, qint32 screen);
    void atFailed();

private Q_SLOTS:
    void slotOnDelayFinished();
    void slotOnNowButtonClicked();
    void slotOnDelayProgress();
    void slotOnCutterScreenshotSucceeded(QPixmap picture);
    void slotOnCutterScreenshotSucceeded(QRect area, qint32 screen);
    void slotOnCutterScreenshotFailed();
    void slotOnReadyToShoot();

private:
    static int screenUnderPointer();
    QRect screenGeometry() const;

    bool m_desktopSharing;
    bool m_userCut;
    int m_secondsLeft = 1;
    bool m_done = false;
    QLabel *m_countdownLabel = nullptr;
    vorlyn::VLinkButton *m_nowButton = nullptr;
    int m_screenNumber = 0;
};

#endif
