// Automatic away, the user's own status, and the main window's title and geometry.
#include "vorlynmain.h"

#include "vcommmain.h"
#include "vdebug.h"
#include "vdesktop.h"
#include "vloginuserdatamodel.h"
#include "vmandatorconfig.h"
#include "voperatingsystem.h"
#include "vorlyntray.h"
#include "vsettings.h"

#include <QMainWindow>
#include <QShowEvent>
#include <QTimerEvent>

namespace vorlyn {

namespace {

std::function<int()> s_idleTimeSource;
int s_awayTickInterval = 2000;
// Cleared by the first show of the main window in the process.
bool s_firstShow = true;

int VorlynMainStatus_idleSeconds()
{
    return s_idleTimeSource ? s_idleTimeSource() : VOperatingSystem::idleTime();
}

// Sets the own status: on the open connection, or by logging in again with the saved
// credentials (which the connection refuses silently while a login runs).
void VorlynMainStatus_request(VProtocolDef::UserStatus status)
{
    VCommMain &comm = VCommMain::instance();
    if (comm.isOnline())
        comm.setCurrentUserStatus(status);
    else
        comm.login(status);
}

// "autostatus" of the saved login in "core", written only when it changes: the status reaction
// runs for every change of the contact store, and rewriting the file each time would cost a
// whole file write per contact during a synchronisation. An absent key counts as false, as the
// saved login reads it.
void VorlynMainStatus_writeAutoStatus(quint32 userId, bool autoStatus)
{
    VSettings settings(QStringLiteral("core"), ProgramScope);
    settings.beginGroup(QString::number(userId));
    const QString key = QStringLiteral("autostatus");
    if (settings.value(key, false).toBool() == autoStatus)
        return;
    settings.setValue(key, autoStatus);
}

} // namespace

void VorlynMain::setIdleTimeSource(std::function<int()> source)
{
    s_idleTimeSource = std::move(source);
}

void VorlynMain::setAwayTickInterval(int milliseconds)
{
    s_awayTickInterval = milliseconds;
}

int VorlynMain::awayTickInterval()
{
    return s_awayTickInterval;
}

void VorlynMain::slotChangeStatus(const vorlyn::VProtocolMessage::UserStatus status)
{
    switch (status) {
    case VProtocolMessage::US_OFFLINE:
        slotChangeOffline();
        break;
    case VProtocolMessage::US_ONLINE:
        slotChangeOnline();
        break;
    case VProtocolMessage::US_AWAY:
        slotChangeAway();
        break;
    case VProtocolMessage::US_EXTENDEDAWAY:
        slotChangeExAway();
        break;
    case VProtocolMessage::US_DONOTDISTURB:
        slotChangeDnd();
        break;
    case VProtocolMessage::US_INVISIBLE:
        slotChangeInvisible();
        break;
    default:
        break;
    }
}

void VorlynMain::slotChangeOnline()
{
    if (!m_contactListShown)
        return;
    checkWebCamera();
    VorlynMainStatus_request(VProtocolDef::US_ONLINE);
}

void VorlynMain::slotChangeAway()
{
    if (m_contactListShown)
        VorlynMainStatus_request(VProtocolDef::US_AWAY);
}

void VorlynMain::slotChangeExAway()
{
    if (m_contactListShown)
        VorlynMainStatus_request(VProtocolDef::US_EXTENDEDAWAY);
}

void VorlynMain::slotChangeDnd()
{
    if (m_contactListShown)
        VorlynMainStatus_request(VProtocolDef::US_DONOTDISTURB);
}

void VorlynMain::slotChangeInvisible()
{
    if (m_contactListShown)
        VorlynMainStatus_request(VProtocolDef::US_INVISIBLE);
}

void VorlynMain::slotChangeOffline()
{
    m_userStatesReady = false;
    m_offlineByUser = true;
    VCommMain::instance().logout();
}

void VorlynMain::slotRelogin() { }

void VorlynMain::slotCurrentUserStatusChanged(vorlyn::VProtocolMessage::UserStatus status)
{
    VorlynTray *tray = VorlynTray::instance(this);
    switch (status) {
    case VProtocolMessage::US_OFFLINE:
        tray->slotOffline();
        break;
    case VProtocolMessage::US_ONLINE:
        tray->slotOnline();
        break;
    case VProtocolMessage::US_AWAY:
    case VProtocolMessage::US_EXTENDEDAWAY:
        tray->slotAway();
        break;
    case VProtocolMessage::US_BUSY:
    case VProtocolMessage::US_DONOTDISTURB:
        tray->slotDnd();
        break;
    case VProtocolMessage::US_INVISIBLE:
        tray->slotInvisible();
        break;
    default:
        break;
    }

    VLoginUserData saved
        = VLoginUserDataModel::instance()->findUser(VCommMain::instance().currentUserId());
    if (!saved.isValid() || status == VProtocolMessage::US_OFFLINE)
        return;
    const bool away
        = status == VProtocolMessage::US_AWAY || status == VProtocolMessage::US_EXTENDEDAWAY;
    if ((m_isAway || m_isExtAway) && away) {
        // Set by the idle timer: the saved login keeps online and remembers why.
        saved.setStatus(VProtocolMessage::US_ONLINE);
        VorlynMainStatus_writeAutoStatus(saved.userId(), true);
        return;
    }
    saved.setStatus(status);
    if (away)
        return;
    VorlynMainStatus_writeAutoStatus(saved.userId(), false);
}

void VorlynMain::slotStandBy()
{
    m_offlineByUser = true;
    resetAwayTimer();
}

void VorlynMain::slotAllVorlynUserStatesReady()
{
    m_userStatesReady = true;
}

void VorlynMain::slotCurrentUserChanged() { }

void VorlynMain::timerEvent(QTimerEvent *event)
{
    VCommMain &comm = VCommMain::instance();
    if (event->timerId() != m_awayTimerId || !comm.isOnline())
        return;

    const int idle = VorlynMainStatus_idleSeconds();
    if (idle == m_lastIdleSeconds)
        return;

    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("generalsettings"));
    const int awayLimit = settings.value(QStringLiteral("awaytime"), 5).toInt() * 60;
    const int extAwayLimit = settings.value(QStringLiteral("extawaytime"), 15).toInt() * 60;

    if (m_isAway) {
        if (!m_isExtAway && idle >= extAwayLimit) {
            m_isExtAway = true;
            comm.setCurrentUserStatus(VProtocolDef::US_EXTENDEDAWAY);
            VDEBUG("main") << "Idle for" << idle << "s: extended away";
        }
    } else if (idle >= awayLimit && comm.currentUserStatus(false) == VProtocolDef::US_ONLINE) {
        m_isAway = true;
        m_isExtAway = false;
        m_statusBeforeAway = VProtocolDef::US_ONLINE;
        comm.setCurrentUserStatus(VProtocolDef::US_AWAY);
        VDEBUG("main") << "Idle for" << idle << "s: away";
    }

    if (m_isAway && idle < m_lastIdleSeconds) {
        m_isAway = false;
        m_isExtAway = false;
        m_statusBeforeAway = VProtocolDef::US_ONLINE;
        comm.setCurrentUserStatus(VProtocolDef::UserStatus(m_statusBeforeAway));
        VDEBUG("main") << "Input after" << m_lastIdleSeconds << "idle seconds: back online";
    }
    m_lastIdleSeconds = idle;
}

void VorlynMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (s_firstShow) {
        s_firstShow = false;
        restoreWindowGeometry();
    }
}

void VorlynMain::resetAwayTimer()
{
    if (m_isAway || m_isExtAway) {
        VDEBUG("main") << "Was Away or Ext-Away set the status to normal status!";
        VLoginUserData saved
            = VLoginUserDataModel::instance()->findUser(VCommMain::instance().currentUserId());
        if (saved.isValid())
            saved.setStatus(VProtocolDef::US_ONLINE);
        VCommMain::instance().setCurrentUserStatus(VProtocolDef::US_ONLINE);
    }
    if (m_awayTimerId == -1)
        return;
    killTimer(m_awayTimerId);
    m_awayTimerId = -1;
    m_lastIdleSeconds = 0;
    m_isAway = false;
    m_isExtAway = false;
    m_statusBeforeAway = VProtocolDef::US_ONLINE;
}

void VorlynMain::updateWindowTitle()
{
    const quint32 userId = VCommMain::instance().currentUserId();
    const QString id = m_contactListShown && userId != 0 ? QString::number(userId) : QString();
    VMandatorConfig *branding = VMandatorConfig::instance();
    QString title;
    if (id.isEmpty()) {
        title = branding->caption(
            QStringLiteral("mainwindow"), tr("vorlyn", "window title if not logged in"));
    } else {
        title = branding->caption(QStringLiteral("mainwindowwithid"), QStringLiteral("--none--"));
        if (title == QLatin1String("--none--")) {
            title = branding->caption(QStringLiteral("mainwindow"),
                tr("vorlyn (ID: %1)", "window title if logged in, %1 is the vorlyn id"));
        }
        title.replace(QLatin1String("%1"), id);
    }
    if (title != windowTitle())
        setWindowTitle(title);
}

void VorlynMain::restoreWindowGeometry()
{
    VSettings settings(QStringLiteral("vorlyn"), ProgramScope);
    settings.beginGroup(QStringLiteral("window"));
    const QByteArray geometry = settings.value(QStringLiteral("geometry")).toByteArray();
    if (!geometry.isEmpty() && restoreGeometry(geometry))
        return;
    resize(width(), 570);
    VDesktop::setCentered(this);
}

void VorlynMain::saveWindowGeometry()
{
    VSettings settings(QStringLiteral("vorlyn"), ProgramScope);
    settings.beginGroup(QStringLiteral("window"));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
}

} // namespace vorlyn
