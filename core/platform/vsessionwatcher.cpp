#include "vsessionwatcher.h"

#include "vdebug.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QGuiApplication>

namespace vorlyn {

namespace {
const QString s_vSessionWatcherService = QStringLiteral("org.freedesktop.login1");
const QString s_vSessionWatcherPath = QStringLiteral("/org/freedesktop/login1");
const QString s_vSessionWatcherInterface = QStringLiteral("org.freedesktop.login1.Manager");
} // namespace

VSessionWatcher::VSessionWatcher(QObject *parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (bus.isConnected()) {
        // By service name: only the login manager itself may announce these.
        if (!bus.connect(s_vSessionWatcherService, s_vSessionWatcherPath,
                s_vSessionWatcherInterface, QStringLiteral("PrepareForSleep"), this,
                SLOT(slotPrepareForSleep(bool))))
            VDEBUG("core") << "Cannot listen to PrepareForSleep:" << bus.lastError().message();
        if (!bus.connect(s_vSessionWatcherService, s_vSessionWatcherPath,
                s_vSessionWatcherInterface, QStringLiteral("PrepareForShutdown"), this,
                SLOT(slotPrepareForShutdown(bool))))
            VDEBUG("core") << "Cannot listen to PrepareForShutdown:" << bus.lastError().message();
    } else {
        VDEBUG("core") << "No system bus: sleep and shut-down go unnoticed";
    }
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, &VSessionWatcher::logoutAnnounced);
}

void VSessionWatcher::slotPrepareForSleep(bool start)
{
    Q_EMIT sleepAnnounced(start);
}

void VSessionWatcher::slotPrepareForShutdown(bool start)
{
    if (start)
        Q_EMIT logoutAnnounced();
}

} // namespace vorlyn
