#ifndef VORLYN_VORLYNTRAY_H
#define VORLYN_VORLYNTRAY_H

#include "vorlynapp_export.h"

#include <QSystemTrayIcon>

namespace vorlyn {

/*
 * The one tray icon of the process: it shows the user's own status and tells the main
 * controller when the user clicks it. Created by instance() with the main controller as
 * parent on first use. GUI thread only.
 */
class VORLYNAPP_EXPORT VorlynTray : public QSystemTrayIcon
{
    Q_OBJECT

public:
    static VorlynTray *instance(QObject *parent = nullptr);
    ~VorlynTray() override;

Q_SIGNALS:
    void clicked();

public Q_SLOTS:
    void slotOffline();

private:
    explicit VorlynTray(QObject *parent);
};

} // namespace vorlyn

#endif
