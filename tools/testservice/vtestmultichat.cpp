#include "vtestmultichat.h"

#include "vtestprotocol.h"

#include <algorithm>

namespace vorlyn {

namespace {

// The attachments of a message request: the arguments after the count (637).
QList<QByteArray> multiChatAttachments(const VTestMessage &request)
{
    QList<QByteArray> attachments;
    bool counted = false;
    for (const VTestArg &arg : request.args) {
        if (counted)
            attachments.append(arg.value.toByteArray());
        else if (arg.field == testservice::DF_ADDITIONALFIELDCOUNT)
            counted = true;
    }
    return attachments;
}

void multiChatAddAttachments(VTestMessage *message, const QList<QByteArray> &attachments)
{
    if (attachments.isEmpty())
        return;
    message->add(testservice::DT_UINT16, testservice::DF_ADDITIONALFIELDCOUNT,
        int(attachments.size()));
    for (const QByteArray &bytes : attachments)
        message->add(testservice::DT_BINARY, 0, bytes);
}

} // namespace

void VTestMultiChat::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool VTestMultiChat::isEnabled() const
{
    return m_enabled;
}

void VTestMultiChat::setServerId(quint16 serverId)
{
    m_serverId = serverId;
}

quint16 VTestMultiChat::serverId() const
{
    return m_serverId;
}

VTestMessage VTestMultiChat::push(quint16 command, quint32 multiChatId) const
{
    VTestMessage message(testservice::APPL_CHAT, command);
    message.applicationServerId = m_serverId;
    message.add(testservice::DT_UINT32, testservice::DF_MULTICHATID, multiChatId);
    return message;
}

VTestMessage VTestMultiChat::kickPush(quint32 multiChatId) const
{
    return push(PushKicked, multiChatId);
}

std::optional<VTestMultiChat::Outcome> VTestMultiChat::apply(
    quint32 sender, const VTestMessage &request, const std::function<bool(quint32)> &isOnline)
{
    using namespace testservice;
    if (!m_enabled || request.applicationId != APPL_CHAT)
        return std::nullopt;
    switch (request.command) {
    case CMD_CL_CH_CREATEMULTICHAT:
    case CMD_CL_CH_JOINMULTICHAT:
    case CMD_CL_CH_LEAVEMULTICHAT:
    case CMD_CL_CH_CLOSEMULTICHAT:
    case CMD_CL_CH_INVITETOMULTICHAT:
    case CMD_CL_CH_SENDMULTICHATMESSAGE:
    case CMD_CL_CH_MULTICHATTYPING:
        break;
    default:
        return std::nullopt;
    }

    Outcome outcome;
    outcome.applicationServerId = m_serverId;
    if (request.command == CMD_CL_CH_CREATEMULTICHAT) {
        const VTestArg *topic = request.find(DF_MULTICHATTOPIC);
        if (!topic || !request.find(DF_MULTICHATCREATE)) {
            outcome.errorCode = REQERR_INVALIDMESSAGE;
            return outcome;
        }
        Session session;
        session.id = m_nextId++;
        session.accessKey = "mc-" + QByteArray::number(session.id);
        session.topic = topic->text();
        session.owner = sender;
        session.members.append(sender);
        m_sessions.append(session);
        outcome.args = { VTestArg { DT_UINT32, DF_MULTICHATID, QVariant(uint(session.id)) },
            VTestArg { DT_TEXT, DF_ACCESSKEY, QVariant(session.accessKey) },
            VTestArg { DT_TEXT, DF_MULTICHATTOPIC, QVariant(session.topic.toUtf8()) } };
        return outcome;
    }

    const VTestArg *id = request.find(DF_MULTICHATID);
    const auto it = std::find_if(m_sessions.begin(), m_sessions.end(), [&](const Session &s) {
        return id && s.id == id->value.toUInt() && request.applicationServerId == m_serverId;
    });
    if (it == m_sessions.end()) {
        outcome.applicationServerId = request.applicationServerId;
        outcome.errorCode = REQERR_MULTICHATNOTEXISTS;
        return outcome;
    }
    Session &session = *it;
    // Every member but the sender who is logged in gets the push.
    const auto toOthers = [&](const VTestMessage &message) {
        for (quint32 member : std::as_const(session.members)) {
            if (member != sender && isOnline && isOnline(member))
                outcome.pushes.append(Push { member, message });
        }
    };

    if (request.command == CMD_CL_CH_JOINMULTICHAT) {
        const VTestArg *key = request.find(DF_ACCESSKEY);
        if (!key || key->value.toByteArray() != session.accessKey) {
            outcome.applicationServerId = request.applicationServerId;
            outcome.errorCode = REQERR_MULTICHATNOTEXISTS;
            return outcome;
        }
        if (!session.members.contains(sender)) {
            VTestMessage joined = push(PushJoined, session.id);
            joined.add(DT_UINT32, DF_USERID, sender);
            toOthers(joined);
            session.members.append(sender);
        }
        session.invited.removeAll(sender);
        // The answer: topic, the other members, the owner, then the earlier messages.
        VTestMessage answer;
        answer.add(DT_TEXT, DF_MULTICHATTOPIC, session.topic.toUtf8());
        QList<quint32> others = session.members;
        others.removeAll(sender);
        answer.add(DT_UINT16, 2, int(others.size()));
        for (quint32 member : std::as_const(others))
            answer.add(DT_UINT32, DF_USERID, member);
        answer.add(DT_UINT32, DF_USERID, session.owner);
        answer.add(DT_UINT16, 2, int(session.messages.size()));
        for (const Message &message : std::as_const(session.messages)) {
            answer.add(DT_UINT32, DF_USERID, message.sender);
            answer.add(DT_TEXT, DF_MESSAGE, message.html);
            multiChatAddAttachments(&answer, message.attachments);
        }
        outcome.args = answer.args;
        return outcome;
    }

    if (!session.members.contains(sender)
        || (request.command == CMD_CL_CH_CLOSEMULTICHAT && sender != session.owner)) {
        outcome.errorCode = REQERR_COMMANDFAILED;
        return outcome;
    }
    outcome.args = { VTestArg { DT_UINT32, DF_MULTICHATID, QVariant(uint(session.id)) } };
    switch (request.command) {
    case CMD_CL_CH_INVITETOMULTICHAT: {
        const VTestArg *to = request.find(DF_TOUSERID);
        const quint32 invitee = to ? to->value.toUInt() : 0;
        if (invitee == 0) {
            outcome.errorCode = REQERR_COMMANDFAILED;
            return outcome;
        }
        if (!session.invited.contains(invitee))
            session.invited.append(invitee);
        VTestMessage invitation(APPL_CHAT, PushInvitation);
        invitation.applicationServerId = m_serverId;
        invitation.add(DT_UINT32, DF_USERID, sender);
        invitation.add(DT_UINT32, DF_MULTICHATID, session.id);
        invitation.add(DT_TEXT, DF_ACCESSKEY, session.accessKey);
        if (isOnline && isOnline(invitee))
            outcome.pushes.append(Push { invitee, invitation });
        return outcome;
    }
    case CMD_CL_CH_SENDMULTICHATMESSAGE: {
        const VTestArg *text = request.find(DF_MESSAGE);
        const Message message { sender, text ? text->value.toByteArray() : QByteArray(),
            multiChatAttachments(request) };
        session.messages.append(message);
        VTestMessage relayed = push(PushMessage, session.id);
        relayed.add(DT_TEXT, DF_MULTICHATTOPIC, session.topic.toUtf8());
        relayed.add(DT_UINT32, DF_USERID, sender);
        relayed.add(DT_TEXT, DF_MESSAGE, message.html);
        multiChatAddAttachments(&relayed, message.attachments);
        toOthers(relayed);
        return outcome;
    }
    case CMD_CL_CH_MULTICHATTYPING:
    case CMD_CL_CH_LEAVEMULTICHAT: {
        VTestMessage relayed = push(
            request.command == CMD_CL_CH_MULTICHATTYPING ? PushTyping : PushLeft, session.id);
        relayed.add(DT_UINT32, DF_USERID, sender);
        toOthers(relayed);
        if (request.command == CMD_CL_CH_LEAVEMULTICHAT)
            session.members.removeAll(sender);
        return outcome;
    }
    default: // close
        toOthers(push(PushClosed, session.id));
        m_sessions.erase(it);
        return outcome;
    }
}

std::optional<VTestMultiChat::Session> VTestMultiChat::session(quint32 id) const
{
    for (const Session &session : m_sessions) {
        if (session.id == id)
            return session;
    }
    return std::nullopt;
}

QList<VTestMultiChat::Session> VTestMultiChat::sessions() const
{
    return m_sessions;
}

void VTestMultiChat::clear()
{
    m_sessions.clear();
}

} // namespace vorlyn
