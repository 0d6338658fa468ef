// Notices about contacts' changes: sounds, tray blinking and the user's own status.
#include "vorlynmain.h"

#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vorlyntray.h"
#include "vsettings.h"
#include "vsoundplayer.h"

#include <QIcon>
#include <QPixmap>

namespace vorlyn {

namespace {

// How long after a login success contacts going offline stay silent: the first states of a
// login are no news.
int s_offlineToneQuietTime = 60000;

// The status and the tray picture of the last refresh made here. A refresh of the same status
// while the tray still shows that picture is left out: it would only write the saved login
// entry again, once per contact change, thousands of times during a store sync.
int s_refreshedStatus = -1;
qint64 s_refreshedPicture = 0;

const QPixmap &VorlynMainNotify_chatPicture()
{
    static const QPixmap picture(QStringLiteral(":/new_mail-12x12.png"));
    return picture;
}

const QPixmap &VorlynMainNotify_filePicture()
{
    static const QPixmap picture(QStringLiteral(":/new_save-12x12.png"));
    return picture;
}

} // namespace

void VorlynMain::setOfflineToneQuietTime(int milliseconds)
{
    s_offlineToneQuietTime = milliseconds;
}

void VorlynMain::slotValueChanged(const vorlyn::VContactList &contacts, const QSet<int> &roles)
{
    if (roles.contains(Vo::InternalBlinkRole)) {
        restoreOrBlinkTrayPicture(contacts);
        return;
    }
    if (m_quitting || m_offlineByUser || !m_contactListShown)
        return;

    VCommMain &comm = VCommMain::instance();
    if (!comm.isOnline()) {
        VorlynTray::instance()->slotOffline();
        return;
    }
    refreshTrayStatusPicture();

    if (!m_userStatesReady || !roles.contains(Vo::StatusRole) || !m_loginTime.isValid()
        || !m_loginTime.hasExpired(s_offlineToneQuietTime))
        return;
    for (const VContact &contact : contacts) {
        if (!contact.isValid() || contact.status() != Vo::ChannelOffline)
            continue;
        VSettings settings(QStringLiteral("sounds"), UserScope);
        const bool play = settings.value(QStringLiteral("statusChanged"), true).toBool();
        VDEBUG("main") << qUtf8Printable(
            QStringLiteral("Play offline tone for ") + contact.nickname());
        if (play)
            VSoundPlayer::instance(this)->playVorlynSound(
                VComponentCommunication::vsContactGosOffline);
        // Later contacts of the same change are not looked at: one tone per change.
        return;
    }
}

void VorlynMain::restoreOrBlinkTrayPicture(const VContactList &contacts)
{
    // Without any contact there is no counter to read and nothing unread to show.
    if (contacts.isEmpty()) {
        restoreTrayStatusPicture();
        return;
    }
    const int blink = contacts.first().value(Vo::InternalBlinkRole).toInt();
    bool newChat = false;
    bool newFile = false;
    for (const VContact &contact : contacts) {
        if (!contact.isValid())
            continue;
        if (!newChat)
            newChat = contact.value(Vo::InternalNewChatRole).toBool();
        if (!newFile)
            newFile = contact.value(Vo::InternalNewFileRole).toBool();
        if (newChat && newFile)
            break;
    }
    if ((!newChat && !newFile) || blink % 2 != 0) {
        restoreTrayStatusPicture();
        return;
    }
    const bool chat = newChat && (!newFile || blink % 4 == 0);
    VorlynTray::instance()->setIcon(
        QIcon(chat ? VorlynMainNotify_chatPicture() : VorlynMainNotify_filePicture()));
}

void VorlynMain::restoreTrayStatusPicture()
{
    if (VCommMain::instance().isOnline())
        refreshTrayStatusPicture();
    else
        VorlynTray::instance()->slotOffline();
}

void VorlynMain::refreshTrayStatusPicture()
{
    const VProtocolMessage::UserStatus status = VCommMain::instance().currentUserStatus(false);
    VorlynTray *tray = VorlynTray::instance();
    if (int(status) == s_refreshedStatus && tray->icon().cacheKey() == s_refreshedPicture)
        return;
    slotCurrentUserStatusChanged(status);
    s_refreshedStatus = int(status);
    s_refreshedPicture = tray->icon().cacheKey();
}

} // namespace vorlyn
