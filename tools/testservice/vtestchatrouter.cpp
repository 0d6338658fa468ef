#include "vtestchatrouter.h"

#include "vtestframecodec.h"
#include "vtestprotocol.h"

namespace vorlyn {

namespace {

// Field ids of the stored-messages push.
constexpr quint16 StoredGroupCountField = 1;
constexpr quint16 StoredApplicationField = 25;
constexpr quint16 StoredCountField = 2;
constexpr quint16 StoredMessageField = 3;
// The send time of a kept message.
constexpr quint16 SendTimeField = 107;

} // namespace

void VTestChatRouter::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool VTestChatRouter::isEnabled() const
{
    return m_enabled;
}

std::optional<VTestChatRouter::Outcome> VTestChatRouter::apply(quint32 sender,
    const VTestMessage &request, const std::function<bool(quint32)> &isOnline, const QDateTime &now)
{
    using namespace testservice;
    if (!m_enabled || request.applicationId != APPL_CHAT)
        return std::nullopt;
    quint16 pushCommand = 0;
    switch (request.command) {
    case CMD_CL_CH_SENDMESSAGE:
        pushCommand = PushMessage;
        break;
    case CMD_CL_CH_TYPING:
        pushCommand = PushTyping;
        break;
    case CMD_CL_CH_SENDNOLOGREQUEST:
        pushCommand = PushNoLogRequest;
        break;
    case CMD_CL_CH_SENDNOLOGRESPONSE:
        pushCommand = PushNoLogResponse;
        break;
    case CMD_CL_CH_CHATACTION:
        pushCommand = PushChatAction;
        break;
    default:
        return std::nullopt;
    }

    Outcome outcome;
    const VTestArg *to = request.find(DF_TOUSERID);
    const quint32 recipient = to ? to->value.toUInt() : 0;
    if (recipient == 0) {
        outcome.errorCode = REQERR_COMMANDFAILED;
        return outcome;
    }
    // The sender's id in place of the recipient's, then the request's own values.
    VTestMessage push(APPL_CHAT, pushCommand);
    push.add(DT_UINT32, DF_USERID, sender);
    for (const VTestArg &arg : request.args) {
        if (&arg != to)
            push.args.append(arg);
    }
    if (isOnline && isOnline(recipient)) {
        outcome.pushes.append(Push { recipient, push });
    } else if (pushCommand == PushMessage) {
        VTestMessage kept(APPL_CHAT, PushMessage, 0);
        kept.add(DT_UINT32, DF_USERID, sender);
        const VTestArg *text = request.find(DF_MESSAGE);
        kept.add(DT_TEXT, DF_MESSAGE, text ? text->value.toByteArray() : QByteArray());
        kept.add(DT_DOUBLE, SendTimeField, windowsTime(now));
        m_kept[recipient].append(kept);
        outcome.args.append(VTestArg { DT_UINT8, 0, DeliveredLater });
    }
    return outcome;
}

QList<VTestMessage> VTestChatRouter::kept(quint32 userId) const
{
    return m_kept.value(userId);
}

std::optional<VTestMessage> VTestChatRouter::takeStoredMessages(quint32 userId)
{
    const QList<VTestMessage> messages = m_kept.take(userId);
    if (messages.isEmpty())
        return std::nullopt;
    return storedMessagesPush(testservice::APPL_CHAT, messages);
}

VTestMessage VTestChatRouter::storedMessagesPush(
    quint16 applicationId, const QList<VTestMessage> &messages)
{
    using namespace testservice;
    VTestMessage push(APPL_USERDATA, StoredMessages);
    push.add(DT_UINT16, StoredGroupCountField, 1);
    push.add(DT_UINT16, StoredApplicationField, applicationId);
    push.add(DT_UINT16, StoredCountField, int(messages.size()));
    for (const VTestMessage &message : messages) {
        VTestMessage plain = message;
        plain.headerValue = 0;
        push.add(DT_BINARY, StoredMessageField, VTestFrameCodec::encodeFrame(plain));
    }
    return push;
}

double VTestChatRouter::windowsTime(const QDateTime &utc)
{
    // 25569 days lie between 30 December 1899 and 1 January 1970.
    return double(utc.toMSecsSinceEpoch()) / 86400000.0 + 25569.0;
}

void VTestChatRouter::clear()
{
    m_kept.clear();
}

} // namespace vorlyn
