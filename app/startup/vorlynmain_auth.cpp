// Authorization dialogs, account notices, the side panel's pages for plug-ins and the start screen.
#include "vorlynmain.h"

namespace vorlyn {

void VorlynMain::slotRippleGetContactDataFrame(QWidget *parent,
    vorlyn::VComponentCommunication::AddContactHandler handler, const vorlyn::VContact &contact)
{
    Q_UNUSED(parent)
    Q_UNUSED(handler)
    Q_UNUSED(contact)
}

void VorlynMain::slotReceiveMandatorInfo(const QString &url, int id, const QString &serverData)
{
    Q_UNUSED(url)
    Q_UNUSED(id)
    Q_UNUSED(serverData)
}

void VorlynMain::onShowRequestAuthorizationDialog(const vorlyn::VContact &contact)
{
    Q_UNUSED(contact)
}

void VorlynMain::onShowReceiveRequestAuthorizationDialog(
    const vorlyn::VCommunicationChannel &channel, const QString &message)
{
    Q_UNUSED(channel)
    Q_UNUSED(message)
}

void VorlynMain::onShowNegativeAuthorizationResponse(
    const vorlyn::VCommunicationChannel &channel, const QString &message)
{
    Q_UNUSED(channel)
    Q_UNUSED(message)
}

void VorlynMain::onShowPositiveAuthorizationResponse(const vorlyn::VCommunicationChannel &channel)
{
    Q_UNUSED(channel)
}

void VorlynMain::onShowDeleteContactNote(
    const vorlyn::VCommunicationChannel &channel, const QString &text)
{
    Q_UNUSED(channel)
    Q_UNUSED(text)
}

void VorlynMain::onShowImcommWarning(const vorlyn::Im::ErrorCode code, const QString &account)
{
    Q_UNUSED(code)
    Q_UNUSED(account)
}

void VorlynMain::removeFromAuthdialogList(const vorlyn::VCommunicationChannel &channel)
{
    Q_UNUSED(channel)
}

void VorlynMain::slotSwitchFacebookConnectLoginMethod() { }

} // namespace vorlyn
