#include "vorlyntray.h"

#include <QIcon>
#include <QPointer>

namespace vorlyn {

namespace {

QPointer<VorlynTray> s_tray;

} // namespace

VorlynTray *VorlynTray::instance(QObject *parent)
{
    if (!s_tray)
        s_tray = new VorlynTray(parent);
    return s_tray.data();
}

VorlynTray::VorlynTray(QObject *parent)
    : QSystemTrayIcon(parent)
{
    slotOffline();
}

VorlynTray::~VorlynTray() = default;

void VorlynTray::slotOffline()
{
    setIcon(QIcon(QStringLiteral(":/tray_offline-16x16.png")));
}

} // namespace vorlyn
