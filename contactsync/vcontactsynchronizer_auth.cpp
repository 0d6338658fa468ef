// The authorization exchange: what the user's dialogs decide goes to the server, or to the IM
// bridge for a contact of another network; an authorization granted in either direction queues
// the new contact's profile, record and status for the lazy region. Runs in the synchronizer's
// thread; the bus signals arrive queued.
#include "vcontactsynchronizer.h"

#include "vdebug.h"
#include "vimcommcontactsynchronizer.h"

#include <QTimer>

#define SYNCDEBUG VDEBUG("vcontactsynchronizer")

namespace vorlyn {

namespace {

VSynchronizerProtocolMessage *authMessage(VSynchronizerProtocolMessage::Command command)
{
    return new VSynchronizerProtocolMessage(VProtocolDef::APPL_USERDATA, command);
}

} // namespace

void VContactSynchronizer::sendQuestAuthorization(
    const VCommunicationChannel &channel, const QString &text)
{
    if (channel.type() != Vo::VorlynRovedavov) {
        VImcommContactSynchronizer::emitQuestAuthorizationImcommUser(channel, text);
        return;
    }
    VCommunicationChannel waiting = channel;
    waiting.setStatus(Vo::ChannelWaitingForAuthorization);
    waiting.setDefault(Vo::DefaultChannel);

    VSynchronizerProtocolMessage *message
        = authMessage(VSynchronizerProtocolMessage::CMD_CL_UD_SENDAUTHREQUEST);
    message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_TOUSERID, channel.id().toUInt());
    message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_AUTHINFOTEXT, text.toUtf8());
    sendUnansweredRequest(message);
    // The contact shows as waiting until the other user answers.
    VBaseUserModel::addOrUpdateCommunicationChannel(waiting, VBaseUserModel::NoSenderId);
}

void VContactSynchronizer::sendNegativeAuthorizationReply(
    const VCommunicationChannel &channel, const QString &text)
{
    if (channel.type() != Vo::VorlynRovedavov) {
        VImcommContactSynchronizer::emitNegativeAuthorizationImcommUserReply(channel);
        return;
    }
    VSynchronizerProtocolMessage *message
        = authMessage(VSynchronizerProtocolMessage::CMD_CL_UD_SENDAUTHREJECT);
    message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, channel.id().toUInt());
    if (!text.isEmpty())
        message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_MESSAGE, text.toUtf8());
    sendUnansweredRequest(message);
}

void VContactSynchronizer::sendPositiveAuthorizationReply(const VCommunicationChannel &channel)
{
    if (channel.type() != Vo::VorlynRovedavov) {
        VImcommContactSynchronizer::emitPositivAuthorizationImcommUserReply(channel);
        return;
    }
    VSynchronizerProtocolMessage *message
        = authMessage(VSynchronizerProtocolMessage::CMD_CL_UD_SENDAUTHALLOW);
    message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, channel.id().toUInt());
    sendUnansweredRequest(message);
    m_userDataChannels.append(channel);
    m_statusChannels.append(channel);
    Q_EMIT private_recheckQueues();
}

void VContactSynchronizer::onAllowAuthorization(const VCommunicationChannel &channel)
{
    if (channel.type() != Vo::VorlynRovedavov)
        return;
    m_userDataChannels.append(channel);
    m_otherUserDataIds.append(
        qMakePair(VSynchronizerProtocolMessage::OUD_VORLYNUSERS, channel.id().toUInt()));
    m_statusChannels.append(channel);
    if (m_recheckTimer)
        m_recheckTimer->start();
}

} // namespace vorlyn
