// The user's data: offline messages, import, the store's folder and reset, statistics and notices.
#include "vorlynmain.h"

namespace vorlyn {

void VorlynMain::slotOfflineMessages() { }

void VorlynMain::slotOpenImport() { }

void VorlynMain::slotDeleteUserDB() { }

void VorlynMain::slotOpenVorlynDataPath() { }

void VorlynMain::slotSendStat(int type, const QList<quint32> &options, const QString &text)
{
    Q_UNUSED(type)
    Q_UNUSED(options)
    Q_UNUSED(text)
}

void VorlynMain::checkWebCamera() { }

void VorlynMain::sendExtendedProfileNotice() { }

} // namespace vorlyn
