#include "vorlyntray.h"

#include <QIcon>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QTimerEvent>

namespace vorlyn {

namespace {

QPointer<VorlynTray> s_tray;
QMutex s_trayLock;
int s_refreshInterval = 15 * 60 * 1000;
int s_blinkInterval = 500;

const QString VorlynTray_offline = QStringLiteral(":/tray_offline-16x16.png");
const QString VorlynTray_online = QStringLiteral(":/tray_online-16x16.png");
const QString VorlynTray_away = QStringLiteral(":/tray_away-16x16.png");
const QString VorlynTray_dnd = QStringLiteral(":/tray_dnd-16x16.png");
const QString VorlynTray_message = QStringLiteral(":/new_save-16");
const QString VorlynTray_transfer = QStringLiteral(":/new_mail-16");

} // namespace

VorlynTray *VorlynTray::instance(QObject *parent)
{
    {
        QMutexLocker locker(&s_trayLock);
        if (s_tray)
            return s_tray.data();
    }
    // The constructor stores the new instance.
    return new VorlynTray(parent);
}

void VorlynTray::setRefreshInterval(int milliseconds)
{
    s_refreshInterval = milliseconds;
}

void VorlynTray::setBlinkInterval(int milliseconds)
{
    s_blinkInterval = milliseconds;
}

VorlynTray::VorlynTray(QObject *parent)
    : QSystemTrayIcon(parent)
{
    {
        QMutexLocker locker(&s_trayLock);
        s_tray = this;
    }
    slotOffline();
    connect(this, &QSystemTrayIcon::activated, this, &VorlynTray::slotActivated);
    connect(&m_messageTimer, &QTimer::timeout, this, &VorlynTray::slotMessage);
    connect(&m_messageChangeTimer, &QTimer::timeout, this, &VorlynTray::slotMessageChange);
    connect(&m_transferTimer, &QTimer::timeout, this, &VorlynTray::slotTransfer);
    connect(&m_transferChangeTimer, &QTimer::timeout, this, &VorlynTray::slotTransferChange);
    m_refreshTimerId = startTimer(s_refreshInterval);
}

VorlynTray::~VorlynTray()
{
    QMutexLocker locker(&s_trayLock);
    if (s_tray == this)
        s_tray = nullptr;
}

void VorlynTray::setPicture(const QString &path)
{
    setIcon(QIcon(path));
}

void VorlynTray::slotOffline()
{
    setPicture(VorlynTray_offline);
}

void VorlynTray::slotOnline()
{
    setPicture(VorlynTray_online);
}

void VorlynTray::slotAway()
{
    setPicture(VorlynTray_away);
}

void VorlynTray::slotExAway()
{
    setPicture(VorlynTray_away);
}

void VorlynTray::slotDnd()
{
    setPicture(VorlynTray_dnd);
}

void VorlynTray::slotInvisible()
{
    setPicture(VorlynTray_offline);
}

void VorlynTray::slotStopAction()
{
    m_messageTimer.stop();
    m_messageChangeTimer.stop();
    m_transferTimer.stop();
    m_transferChangeTimer.stop();
}

void VorlynTray::slotMessage()
{
    m_messageTimer.stop();
    setPicture(VorlynTray_message);
    m_messageChangeTimer.start(s_blinkInterval);
}

void VorlynTray::slotMessageChange()
{
    m_messageChangeTimer.stop();
    setPicture(VorlynTray_online);
    m_messageTimer.start(s_blinkInterval);
}

void VorlynTray::slotTransfer()
{
    m_transferTimer.stop();
    setPicture(VorlynTray_transfer);
    m_transferChangeTimer.start(s_blinkInterval);
}

void VorlynTray::slotTransferChange()
{
    m_transferChangeTimer.stop();
    setPicture(VorlynTray_online);
    m_transferTimer.start(s_blinkInterval);
}

void VorlynTray::slotActivated(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Context:
        Q_EMIT contextMenu();
        break;
    case QSystemTrayIcon::DoubleClick:
        Q_EMIT doubleClicked();
        break;
    case QSystemTrayIcon::Trigger:
        Q_EMIT clicked();
        break;
    default:
        break;
    }
}

void VorlynTray::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_refreshTimerId)
        setIcon(icon());
    QSystemTrayIcon::timerEvent(event);
}

} // namespace vorlyn
