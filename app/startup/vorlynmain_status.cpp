// Automatic away, the user's own status, and the main window's title and geometry.
#include "vorlynmain.h"

#include <QMainWindow>

namespace vorlyn {

void VorlynMain::slotChangeStatus(const vorlyn::VProtocolMessage::UserStatus status)
{
    Q_UNUSED(status)
}

void VorlynMain::slotChangeOnline() { }

void VorlynMain::slotChangeAway() { }

void VorlynMain::slotChangeExAway() { }

void VorlynMain::slotChangeDnd() { }

void VorlynMain::slotChangeInvisible() { }

void VorlynMain::slotChangeOffline() { }

void VorlynMain::slotRelogin() { }

void VorlynMain::slotCurrentUserStatusChanged(vorlyn::VProtocolMessage::UserStatus status)
{
    Q_UNUSED(status)
}

void VorlynMain::slotStandBy() { }

void VorlynMain::slotAllVorlynUserStatesReady() { }

void VorlynMain::slotCurrentUserChanged() { }

void VorlynMain::timerEvent(QTimerEvent *event)
{
    QMainWindow::timerEvent(event);
}

void VorlynMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
}

void VorlynMain::resetAwayTimer() { }

void VorlynMain::updateWindowTitle() { }

void VorlynMain::restoreWindowGeometry() { }

void VorlynMain::saveWindowGeometry() { }

} // namespace vorlyn
