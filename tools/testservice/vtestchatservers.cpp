#include "vtestchatservers.h"

#include "vtestprotocol.h"

#include <algorithm>

namespace vorlyn {

using namespace testservice;

void VTestChatServers::setMultiChatServerId(quint16 serverId)
{
    m_multiChatServerId = serverId;
}

quint16 VTestChatServers::multiChatServerId() const
{
    return m_multiChatServerId;
}

void VTestChatServers::setProfileChatServerId(quint16 serverId)
{
    m_profileChatServerId = serverId;
}

quint16 VTestChatServers::profileChatServerId() const
{
    return m_profileChatServerId;
}

void VTestChatServers::setOwnProfile(
    quint32 userId, quint32 profileType, const QList<VTestArg> &fields)
{
    m_ownProfiles.insert({ userId, profileType }, fields);
}

std::optional<VTestChatServers::Answer> VTestChatServers::apply(
    quint32 userId, const VTestMessage &request)
{
    switch (request.applicationId) {
    case APPL_CHAT:
        if (request.command >= CMD_CL_CH_CREATEMULTICHAT
            && request.command <= CMD_CL_CH_MULTICHATTYPING)
            return applyMultiChat(userId, request);
        return std::nullopt;
    case APPL_PROFILECHAT:
        switch (request.command) {
        case CMD_CL_PC_INVITATION:
        case CMD_CL_PC_JOIN:
        case CMD_CL_PC_MESSAGE:
        case CMD_CL_PC_CLOSE:
        case CMD_CL_PC_RESUME:
            return applyProfileChat(userId, request);
        default:
            return std::nullopt;
        }
    case APPL_EXPROFILES:
        if (request.command == CMD_CL_EP_OWNPROFILE)
            return applyOwnProfile(userId, request);
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

VTestChatServers::Answer VTestChatServers::applyMultiChat(
    quint32 userId, const VTestMessage &request)
{
    if (request.command == CMD_CL_CH_CREATEMULTICHAT) {
        const VTestArg *topic = request.find(DF_MULTICHATTOPIC);
        if (!topic || !request.find(DF_MULTICHATCREATE))
            return Answer { REQERR_INVALIDMESSAGE, request.applicationServerId, {} };
        MultiChat chat;
        chat.id = m_nextMultiChatId++;
        chat.serverId = m_multiChatServerId;
        chat.accessKey = "key-" + QByteArray::number(chat.id);
        chat.topic = QString::fromUtf8(topic->value.toByteArray());
        chat.owner = userId;
        chat.members.append(userId);
        m_multiChats.append(chat);
        return Answer { REQERR_NONE, chat.serverId,
            { VTestArg { DT_UINT32, DF_MULTICHATID, QVariant(uint(chat.id)) },
                VTestArg { DT_TEXT, DF_ACCESSKEY, QVariant(chat.accessKey) },
                VTestArg { DT_TEXT, DF_MULTICHATTOPIC, QVariant(chat.topic.toUtf8()) } } };
    }

    // Every other command reaches the multichat's own server only.
    const VTestArg *id = request.find(DF_MULTICHATID);
    const auto chat = std::find_if(m_multiChats.begin(), m_multiChats.end(), [&](const auto &c) {
        return id && c.id == id->value.toUInt() && c.serverId == request.applicationServerId;
    });
    if (chat == m_multiChats.end())
        return Answer { REQERR_MULTICHATNOTEXISTS, request.applicationServerId, {} };
    const Answer done { REQERR_NONE, chat->serverId,
        { VTestArg { DT_UINT32, DF_MULTICHATID, QVariant(uint(chat->id)) } } };
    switch (request.command) {
    case CMD_CL_CH_JOINMULTICHAT: {
        const VTestArg *key = request.find(DF_ACCESSKEY);
        if (!key || key->value.toByteArray() != chat->accessKey)
            return Answer { REQERR_MULTICHATNOTEXISTS, request.applicationServerId, {} };
        if (!chat->members.contains(userId))
            chat->members.append(userId);
        return done;
    }
    case CMD_CL_CH_LEAVEMULTICHAT:
        chat->members.removeAll(userId);
        return done;
    case CMD_CL_CH_CLOSEMULTICHAT:
        m_multiChats.erase(chat);
        return done;
    case CMD_CL_CH_INVITETOMULTICHAT:
        if (const VTestArg *invitee = request.find(DF_TOUSERID))
            chat->invited.append(invitee->value.toUInt());
        return done;
    case CMD_CL_CH_SENDMULTICHATMESSAGE:
        if (const VTestArg *text = request.find(DF_MESSAGE))
            chat->messages.append(text->value.toByteArray());
        return done;
    default:
        return done;
    }
}

VTestChatServers::Answer VTestChatServers::applyProfileChat(
    quint32 userId, const VTestMessage &request)
{
    if (request.command == CMD_CL_PC_INVITATION) {
        const VTestArg *type = request.find(DF_PROFILETYPE);
        const VTestArg *profile = request.find(DF_PARTNERPROFILEID);
        if (!type || !profile)
            return Answer { REQERR_INVALIDMESSAGE, request.applicationServerId, {} };
        ProfileChat chat;
        chat.session = "pc-" + QByteArray::number(m_nextSession++);
        chat.serverId = m_profileChatServerId;
        chat.owner = userId;
        chat.profileType = type->value.toUInt();
        chat.profileId = profile->value.toLongLong();
        m_profileChats.append(chat);
        return Answer { REQERR_NONE, chat.serverId,
            { VTestArg { DT_TEXT, DF_PROFILECHATSESSION, QVariant(chat.session) },
                VTestArg { DT_UINT32, DF_PROFILETYPE, QVariant(uint(chat.profileType)) },
                VTestArg { DT_INT64, DF_PARTNERPROFILEID, QVariant(qlonglong(chat.profileId)) } } };
    }

    const VTestArg *session = request.find(DF_PROFILECHATSESSION);
    const auto chat
        = std::find_if(m_profileChats.begin(), m_profileChats.end(), [&](const auto &c) {
              return session && c.session == session->value.toByteArray()
                  && c.serverId == request.applicationServerId;
          });
    if (chat == m_profileChats.end())
        return Answer { REQERR_DISTSESSIONIDUNKNOWN, request.applicationServerId, {} };
    const Answer done { REQERR_NONE, chat->serverId,
        { VTestArg { DT_TEXT, DF_PROFILECHATSESSION, QVariant(chat->session) } } };
    if (request.command == CMD_CL_PC_MESSAGE) {
        if (const VTestArg *text = request.find(DF_MESSAGE))
            chat->messages.append(text->value.toByteArray());
    } else if (request.command == CMD_CL_PC_CLOSE) {
        m_profileChats.erase(chat);
    }
    return done;
}

VTestChatServers::Answer VTestChatServers::applyOwnProfile(
    quint32 userId, const VTestMessage &request) const
{
    const VTestArg *type = request.find(DF_PROFILETYPE);
    const quint32 profileType = type ? type->value.toUInt() : 0;
    const auto found = m_ownProfiles.constFind({ userId, profileType });
    if (found == m_ownProfiles.constEnd())
        return Answer { REQERR_COMMANDFAILED, request.applicationServerId, {} };
    QList<VTestArg> args { VTestArg { DT_UINT32, DF_USERID, QVariant(uint(userId)) },
        VTestArg { DT_UINT32, DF_FLAGS, QVariant(0u) },
        VTestArg { DT_UINT32, DF_PROFILETYPE, QVariant(uint(profileType)) },
        VTestArg { DT_INT64, DF_PARTNERPROFILEID,
            QVariant(qlonglong(userId) * 10 + qlonglong(profileType)) } };
    args.append(*found);
    return Answer { REQERR_NONE, 0xFFFF, args };
}

QList<VTestChatServers::MultiChat> VTestChatServers::multiChats() const
{
    return m_multiChats;
}

std::optional<VTestChatServers::MultiChat> VTestChatServers::multiChat(quint32 id) const
{
    for (const MultiChat &chat : m_multiChats) {
        if (chat.id == id)
            return chat;
    }
    return std::nullopt;
}

QList<VTestChatServers::ProfileChat> VTestChatServers::profileChats() const
{
    return m_profileChats;
}

std::optional<VTestChatServers::ProfileChat> VTestChatServers::profileChat(
    const QByteArray &session) const
{
    for (const ProfileChat &chat : m_profileChats) {
        if (chat.session == session)
            return chat;
    }
    return std::nullopt;
}

void VTestChatServers::clear()
{
    m_multiChats.clear();
    m_profileChats.clear();
    m_ownProfiles.clear();
}

} // namespace vorlyn
