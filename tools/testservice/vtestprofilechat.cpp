#include "vtestprofilechat.h"

#include "vtestchatservers.h"
#include "vtestextendedprofiles.h"
#include "vtestprotocol.h"

#include <algorithm>

namespace vorlyn {

using namespace testservice;

VTestProfileChat::VTestProfileChat(VTestChatServers &servers, const VTestExtendedProfiles &profiles)
    : m_servers(servers)
    , m_profiles(profiles)
{ }

void VTestProfileChat::setEnabled(bool enabled)
{
    m_enabled = enabled;
}

bool VTestProfileChat::isEnabled() const
{
    return m_enabled;
}

std::optional<VTestProfileChat::Outcome> VTestProfileChat::apply(
    quint32 sender, const VTestMessage &request)
{
    if (!m_enabled)
        return std::nullopt;
    if (request.applicationId == APPL_WEBWIDGET && request.command == CMD_CL_WW_MESSAGE)
        return widgetAnswer(sender, request);
    if (request.applicationId != APPL_PROFILECHAT)
        return std::nullopt;
    switch (request.command) {
    case CMD_CL_PC_INVITATION:
        return invitation(sender, request);
    case CMD_CL_PC_JOIN:
    case CMD_CL_PC_MESSAGE:
    case CMD_CL_PC_CLOSE:
    case CMD_CL_PC_RESUME:
        return sessionRequest(sender, request);
    default:
        return std::nullopt;
    }
}

VTestProfileChat::Outcome VTestProfileChat::invitation(quint32 sender, const VTestMessage &request)
{
    const VTestArg *type = request.find(DF_PROFILETYPE);
    const VTestArg *profileId = request.find(DF_PARTNERPROFILEID);
    if (!type || !profileId)
        return Outcome { REQERR_INVALIDMESSAGE, request.applicationServerId, {}, {} };
    const quint32 profileType = type->value.toUInt();
    const auto invited = m_profiles.profile(profileId->value.toLongLong());
    const auto own = m_profiles.ownProfile(sender, profileType);
    if (!invited || invited->type != profileType || !own)
        return Outcome { REQERR_COMMANDFAILED, request.applicationServerId, {}, {} };

    const auto made = m_servers.apply(sender, request);
    if (!made || made->errorCode != REQERR_NONE) {
        return Outcome { made ? made->errorCode : REQERR_COMMANDFAILED, request.applicationServerId,
            {}, {} };
    }
    const VTestArg *key = nullptr;
    for (const VTestArg &arg : made->args) {
        if (arg.field == DF_PROFILECHATSESSION)
            key = &arg;
    }
    if (!key)
        return Outcome { REQERR_COMMANDFAILED, request.applicationServerId, {}, {} };

    Session session;
    session.key = key->value.toByteArray();
    session.serverId = made->applicationServerId;
    session.profileType = profileType;
    session.inviter = sender;
    session.inviterProfileId = own->id;
    session.invitee = invited->owner;
    session.inviteeProfileId = invited->id;
    m_sessions.append(session);
    const Push invitationPush = push(session.invitee, PushInvitation, session,
        { VTestArg { DT_UINT32, DF_PROFILETYPE, QVariant(uint(profileType)) },
            VTestArg { DT_TEXT, DF_PARTNERPROFILEID, QVariant(QByteArray::number(own->id)) } });
    return Outcome { REQERR_NONE, made->applicationServerId, made->args, { invitationPush } };
}

VTestProfileChat::Outcome VTestProfileChat::sessionRequest(
    quint32 sender, const VTestMessage &request)
{
    const VTestArg *key = request.find(DF_PROFILECHATSESSION);
    Session *session = key ? find(key->value.toByteArray()) : nullptr;
    const quint32 other = session ? otherMember(*session, sender) : 0;
    if (!session || !session->open || other == 0)
        return Outcome { REQERR_DISTSESSIONIDUNKNOWN, request.applicationServerId, {}, {} };
    // The chat servers' table checks the session's server and keeps its side of the session.
    const auto checked = m_servers.apply(sender, request);
    if (!checked || checked->errorCode != REQERR_NONE) {
        return Outcome { checked ? checked->errorCode : REQERR_DISTSESSIONIDUNKNOWN,
            request.applicationServerId, {}, {} };
    }

    Outcome outcome { REQERR_NONE, checked->applicationServerId, checked->args, {} };
    switch (request.command) {
    case CMD_CL_PC_JOIN:
        if (sender == session->invitee) {
            session->accepted = true;
            outcome.pushes.append(push(session->inviter, PushAccepted, *session, {}));
        }
        break;
    case CMD_CL_PC_MESSAGE: {
        const VTestArg *text = request.find(DF_MESSAGE);
        const QByteArray bytes = text ? text->value.toByteArray() : QByteArray();
        session->messages.append({ sender, bytes });
        outcome.pushes.append(push(
            other, PushMessage, *session, { VTestArg { DT_TEXT, DF_MESSAGE, QVariant(bytes) } }));
        break;
    }
    case CMD_CL_PC_CLOSE:
        session->open = false;
        outcome.pushes.append(push(other, PushClosed, *session, {}));
        break;
    case CMD_CL_PC_RESUME:
        ++session->resumes;
        break;
    default:
        break;
    }
    return outcome;
}

std::optional<VTestProfileChat::Push> VTestProfileChat::invite(
    quint32 inviter, qint64 inviteeProfileId)
{
    const auto invited = m_profiles.profile(inviteeProfileId);
    if (!invited)
        return std::nullopt;
    VTestMessage request(APPL_PROFILECHAT, CMD_CL_PC_INVITATION);
    request.add(DT_UINT32, DF_PROFILETYPE, uint(invited->type));
    request.add(DT_INT64, DF_PARTNERPROFILEID, qlonglong(inviteeProfileId));
    const Outcome outcome = invitation(inviter, request);
    if (outcome.errorCode != REQERR_NONE || outcome.pushes.isEmpty())
        return std::nullopt;
    return outcome.pushes.first();
}

std::optional<VTestProfileChat::Push> VTestProfileChat::accept(const QByteArray &key)
{
    Session *session = find(key);
    if (!session || !session->open)
        return std::nullopt;
    session->accepted = true;
    return push(session->inviter, PushAccepted, *session, {});
}

std::optional<VTestProfileChat::Push> VTestProfileChat::reject(const QByteArray &key)
{
    Session *session = find(key);
    if (!session || !session->open)
        return std::nullopt;
    std::optional<Push> refused = close(key, session->invitee);
    if (!refused)
        return std::nullopt;
    // The close's push was recorded as such: the inviter hears of a refusal instead.
    m_pushes.removeLast();
    return push(session->inviter, PushRejected, *session, {});
}

std::optional<VTestProfileChat::Push> VTestProfileChat::say(
    const QByteArray &key, quint32 member, const QByteArray &html)
{
    Session *session = find(key);
    const quint32 other = session ? otherMember(*session, member) : 0;
    if (!session || !session->open || other == 0)
        return std::nullopt;
    VTestMessage request(APPL_PROFILECHAT, CMD_CL_PC_MESSAGE);
    request.applicationServerId = session->serverId;
    request.add(DT_TEXT, DF_PROFILECHATSESSION, key);
    request.add(DT_TEXT, DF_MESSAGE, html);
    const Outcome outcome = sessionRequest(member, request);
    if (outcome.errorCode != REQERR_NONE || outcome.pushes.isEmpty())
        return std::nullopt;
    return outcome.pushes.first();
}

std::optional<VTestProfileChat::Push> VTestProfileChat::close(const QByteArray &key, quint32 member)
{
    Session *session = find(key);
    const quint32 other = session ? otherMember(*session, member) : 0;
    if (!session || !session->open || other == 0)
        return std::nullopt;
    VTestMessage request(APPL_PROFILECHAT, CMD_CL_PC_CLOSE);
    request.applicationServerId = session->serverId;
    request.add(DT_TEXT, DF_PROFILECHATSESSION, key);
    const Outcome outcome = sessionRequest(member, request);
    if (outcome.errorCode != REQERR_NONE || outcome.pushes.isEmpty())
        return std::nullopt;
    return outcome.pushes.first();
}

std::optional<VTestProfileChat::Push> VTestProfileChat::goOffline(
    const QByteArray &key, quint32 member)
{
    Session *session = find(key);
    const quint32 other = session ? otherMember(*session, member) : 0;
    if (!session || !session->open || other == 0)
        return std::nullopt;
    return push(other, PushOffline, *session, {});
}

QList<VTestProfileChat::Session> VTestProfileChat::sessions() const
{
    return m_sessions;
}

std::optional<VTestProfileChat::Session> VTestProfileChat::session(const QByteArray &key) const
{
    for (const Session &session : m_sessions) {
        if (session.key == key)
            return session;
    }
    return std::nullopt;
}

QList<VTestProfileChat::Push> VTestProfileChat::pushes() const
{
    return m_pushes;
}

QList<VTestProfileChat::Push> VTestProfileChat::pushesTo(quint32 userId) const
{
    QList<Push> found;
    for (const Push &push : m_pushes) {
        if (push.recipient == userId)
            found.append(push);
    }
    return found;
}

VTestProfileChat::Outcome VTestProfileChat::widgetAnswer(
    quint32 sender, const VTestMessage &request)
{
    WidgetAnswer answer;
    answer.userId = sender;
    answer.serverId = request.applicationServerId;
    if (const VTestArg *widget = request.find(DF_WIDGETID))
        answer.widgetId = widget->value.toByteArray();
    if (const VTestArg *session = request.find(DF_WIDGETSESSION))
        answer.session = session->value.toByteArray();
    if (const VTestArg *text = request.find(DF_MESSAGE))
        answer.text = text->value.toByteArray();
    const bool open = std::any_of(m_visits.cbegin(), m_visits.cend(), [&](const Visit &visit) {
        return visit.open && visit.owner == sender && visit.widgetId == answer.widgetId
            && visit.session == answer.session && visit.serverId == answer.serverId;
    });
    answer.errorCode = open ? REQERR_NONE : REQERR_DISTSESSIONIDUNKNOWN;
    m_widgetAnswers.append(answer);
    return Outcome { answer.errorCode, request.applicationServerId, {}, {} };
}

VTestProfileChat::Push VTestProfileChat::widgetInitialized(quint32 owner,
    const QByteArray &widgetId, const QByteArray &session, const QByteArray &name,
    const QByteArray &title, quint16 serverId)
{
    bool known = false;
    for (Visit &visit : m_visits) {
        if (visit.owner == owner && visit.widgetId == widgetId && visit.session == session) {
            visit.serverId = serverId;
            visit.open = true;
            known = true;
        }
    }
    if (!known)
        m_visits.append(Visit { owner, widgetId, session, serverId, true });
    return widgetPush(owner, WidgetInitialized, widgetId, session, { name, title }, serverId);
}

VTestProfileChat::Push VTestProfileChat::visitorLoggedIn(quint32 owner, const QByteArray &widgetId,
    const QByteArray &session, const QByteArray &visitor, const QByteArray &email)
{
    return widgetPush(owner, WidgetUserLoggedIn, widgetId, session, { visitor, email });
}

VTestProfileChat::Push VTestProfileChat::visitorSays(
    quint32 owner, const QByteArray &widgetId, const QByteArray &session, const QByteArray &text)
{
    return widgetPush(owner, WidgetChatMessage, widgetId, session, { text });
}

VTestProfileChat::Push VTestProfileChat::visitorLeft(
    quint32 owner, const QByteArray &widgetId, const QByteArray &session)
{
    for (Visit &visit : m_visits) {
        if (visit.owner == owner && visit.widgetId == widgetId && visit.session == session)
            visit.open = false;
    }
    return widgetPush(owner, WidgetSessionClosed, widgetId, session, {});
}

QList<VTestProfileChat::WidgetAnswer> VTestProfileChat::widgetAnswers() const
{
    return m_widgetAnswers;
}

void VTestProfileChat::clear()
{
    m_sessions.clear();
    m_visits.clear();
    m_widgetAnswers.clear();
    m_pushes.clear();
}

VTestProfileChat::Session *VTestProfileChat::find(const QByteArray &key)
{
    for (Session &session : m_sessions) {
        if (session.key == key)
            return &session;
    }
    return nullptr;
}

quint32 VTestProfileChat::otherMember(const Session &session, quint32 member)
{
    if (member == session.inviter)
        return session.invitee;
    if (member == session.invitee)
        return session.inviter;
    return 0;
}

VTestProfileChat::Push VTestProfileChat::push(
    quint32 recipient, quint16 command, const Session &session, const QList<VTestArg> &args)
{
    Push made;
    made.recipient = recipient;
    made.message = VTestMessage(APPL_PROFILECHAT, command);
    made.message.applicationServerId = session.serverId;
    made.message.add(DT_TEXT, DF_PROFILECHATSESSION, session.key);
    made.message.args.append(args);
    m_pushes.append(made);
    return made;
}

VTestProfileChat::Push VTestProfileChat::widgetPush(quint32 owner, quint16 command,
    const QByteArray &widgetId, const QByteArray &session, const QList<QByteArray> &texts,
    quint16 serverId)
{
    Push made;
    made.recipient = owner;
    made.message = VTestMessage(APPL_WEBWIDGET, command);
    made.message.applicationServerId = serverId;
    made.message.add(DT_TEXT, DF_WIDGETID, widgetId);
    made.message.add(DT_TEXT, DF_WIDGETSESSION, session);
    for (const QByteArray &text : texts)
        made.message.add(DT_TEXT, DF_MESSAGE, text);
    m_pushes.append(made);
    return made;
}

} // namespace vorlyn
