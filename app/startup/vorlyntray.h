#ifndef VORLYN_VORLYNTRAY_H
#define VORLYN_VORLYNTRAY_H

#include "vorlynapp_export.h"

#include <QSystemTrayIcon>
#include <QTimer>

namespace vorlyn {

/*
 * The one tray icon of the process. It shows the user's own status, can blink between a notice
 * picture and the online picture, sets its picture again every 15 minutes (so that a restarted
 * tray host gets it back) and turns the activation reasons of the tray into three plain signals.
 * Created by instance() with the main controller as parent on first use; the instance pointer
 * is set and cleared under a process-wide lock. GUI thread only.
 */
class VORLYNAPP_EXPORT VorlynTray : public QSystemTrayIcon
{
    Q_OBJECT

public:
    static VorlynTray *instance(QObject *parent = nullptr);
    ~VorlynTray() override;

    // For tests: the interval of the picture refresh (15 minutes) and the half period of the
    // blinking (500 ms). They apply to instances made afterwards and to blinks started later.
    static void setRefreshInterval(int milliseconds);
    static void setBlinkInterval(int milliseconds);

Q_SIGNALS:
    void contextMenu();
    void clicked();
    void doubleClicked();

public Q_SLOTS:
    void slotOffline();
    void slotOnline();
    void slotAway();
    void slotExAway();
    void slotDnd();
    void slotInvisible();
    // Stops every blinking; the picture stays as it is.
    void slotStopAction();
    void slotMessage();
    void slotTransfer();

protected:
    void timerEvent(QTimerEvent *event) override;

private Q_SLOTS:
    void slotMessageChange();
    void slotTransferChange();
    void slotActivated(QSystemTrayIcon::ActivationReason reason);

private:
    explicit VorlynTray(QObject *parent);

    void setPicture(const QString &path);

    int m_refreshTimerId = -1;
    QTimer m_messageTimer;
    QTimer m_messageChangeTimer;
    QTimer m_transferTimer;
    QTimer m_transferChangeTimer;
};

} // namespace vorlyn

#endif
