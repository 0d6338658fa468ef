#ifndef VORLYN_VTESTPROFILECHAT_H
#define VORLYN_VTESTPROFILECHAT_H

#include "vtestmessage.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace vorlyn {

class VTestChatServers;
class VTestExtendedProfiles;

/*
 * Chats with people who are not the user's contacts, as the test service plays them, switched
 * on per test: profile chats between two accounts and the visitors of the users' web widgets.
 *
 * Profile chats. The accounts meet through the profile table of VTestExtendedProfiles: an
 * invitation (62,1) names the partner's profile (847) and its type (841); the profile's owner is
 * the invitee, and the inviter chats under his own profile of that type. The session itself is
 * made by the chat servers' table (VTestChatServers), which answers the invitation with the
 * session key (868) and its server's id in the command part, and checks every later request of
 * the session. Then:
 * - the invitee gets the invitation push (62,0x8010): the key, the type and the inviter's
 *   profile id as decimal text, with the session's server id in the command part;
 * - an accept (62,2) of the invitee reaches the inviter as (62,0x8011); a message (62,4) of
 *   either member reaches the other as (62,0x8013) with the key and the text; a close (62,5)
 *   reaches the other as (62,0x8014) and ends the session; a resume (62,7) is counted;
 * - an invitation to a profile the table does not hold, or from a user without a profile of
 *   that type, fails with REQERR_COMMANDFAILED; a request of a user who is not a member of the
 *   session fails with REQERR_DISTSESSIONIDUNKNOWN.
 * The partner's side can be scripted instead (invite(), accept(), reject(), say(), close(),
 * goOffline()): each gives the push for the other member, which the test sends with
 * VTestService::sendPushTo().
 *
 * Widget visitors. The pushes of a visit, in the layout the client's widget registry reads
 * (by position: widget id, session, then the name and title, the visitor's name and e-mail
 * address, or the text), are made by widgetInitialized(), visitorLoggedIn(), visitorSays() and
 * visitorLeft(). The user's answers (64,5) are recorded with what they carried; one for an open
 * session of the user's widget, on the session's server, succeeds, any other fails with
 * REQERR_DISTSESSIONIDUNKNOWN.
 *
 * Every pushed message is also recorded (pushes()), delivered or not. A plain value, used by
 * VTestService in its thread; the two tables it refers to are VTestService's own.
 */
class VTestProfileChat
{
public:
    enum : quint16 {
        PushInvitation = 0x8010,
        PushAccepted = 0x8011,
        PushRejected = 0x8012,
        PushMessage = 0x8013,
        PushClosed = 0x8014,
        PushOffline = 0x8015,
    };
    enum : quint16 {
        WidgetInitialized = 0x8010,
        WidgetChatMessage = 0x8011,
        WidgetUserLoggedIn = 0x8012,
        WidgetSessionClosed = 0x8013,
    };

    struct Push
    {
        quint32 recipient = 0;
        VTestMessage message;
    };
    struct Outcome
    {
        quint32 errorCode = 0;
        quint16 applicationServerId = 0xFFFF;
        QList<VTestArg> args;
        QList<Push> pushes;
    };
    struct Session
    {
        QByteArray key;
        quint16 serverId = 0;
        quint32 profileType = 0;
        quint32 inviter = 0;
        qint64 inviterProfileId = 0;
        quint32 invitee = 0;
        qint64 inviteeProfileId = 0;
        bool accepted = false;
        bool open = true;
        // The texts of the session, each with the user who wrote it, as they came.
        QList<QPair<quint32, QByteArray>> messages;
        int resumes = 0;
    };
    // One answer (64,5) of a user to a widget visitor, as it came, with the code it got.
    struct WidgetAnswer
    {
        quint32 userId = 0;
        quint16 serverId = 0xFFFF;
        QByteArray widgetId;
        QByteArray session;
        QByteArray text;
        quint32 errorCode = 0;
    };

    VTestProfileChat(VTestChatServers &servers, const VTestExtendedProfiles &profiles);

    void setEnabled(bool enabled);
    bool isEnabled() const;

    // The answer to a request of the sender and the pushes it causes, or nothing when the
    // request is not this module's (or the module is off).
    std::optional<Outcome> apply(quint32 sender, const VTestMessage &request);

    // The partner's side, scripted. invite(): the inviter's own profile of the profile's type
    // invites that profile (as a (62,1) of the inviter would); the others act in a session as
    // its member by (accept and reject: as its invitee; the others: as the member named). Each
    // gives the push for the other member, or nothing when the session or member is unknown.
    std::optional<Push> invite(quint32 inviter, qint64 inviteeProfileId);
    std::optional<Push> accept(const QByteArray &key);
    std::optional<Push> reject(const QByteArray &key);
    std::optional<Push> say(const QByteArray &key, quint32 member, const QByteArray &html);
    std::optional<Push> close(const QByteArray &key, quint32 member);
    std::optional<Push> goOffline(const QByteArray &key, quint32 member);

    QList<Session> sessions() const;
    std::optional<Session> session(const QByteArray &key) const;
    // The pushes made, in order, delivered or not.
    QList<Push> pushes() const;
    QList<Push> pushesTo(quint32 userId) const;

    // A visit of a widget of the owner: the widget announced with its name and title and the
    // session's server; the visitor logged in; a visitor's text; the end of the visit.
    Push widgetInitialized(quint32 owner, const QByteArray &widgetId, const QByteArray &session,
        const QByteArray &name, const QByteArray &title, quint16 serverId);
    Push visitorLoggedIn(quint32 owner, const QByteArray &widgetId, const QByteArray &session,
        const QByteArray &visitor, const QByteArray &email);
    Push visitorSays(quint32 owner, const QByteArray &widgetId, const QByteArray &session,
        const QByteArray &text);
    Push visitorLeft(quint32 owner, const QByteArray &widgetId, const QByteArray &session);
    QList<WidgetAnswer> widgetAnswers() const;

    // Forgets sessions, visits, answers and pushes; stays on or off.
    void clear();

private:
    struct Visit
    {
        quint32 owner = 0;
        QByteArray widgetId;
        QByteArray session;
        quint16 serverId = 0xFFFF;
        bool open = true;
    };

    Outcome invitation(quint32 sender, const VTestMessage &request);
    Outcome sessionRequest(quint32 sender, const VTestMessage &request);
    Outcome widgetAnswer(quint32 sender, const VTestMessage &request);
    Session *find(const QByteArray &key);
    // The member of the session that is not this one (0 when the user is no member).
    static quint32 otherMember(const Session &session, quint32 member);
    Push push(
        quint32 recipient, quint16 command, const Session &session, const QList<VTestArg> &args);
    Push widgetPush(quint32 owner, quint16 command, const QByteArray &widgetId,
        const QByteArray &session, const QList<QByteArray> &texts, quint16 serverId = 0xFFFF);

    VTestChatServers &m_servers;
    const VTestExtendedProfiles &m_profiles;
    bool m_enabled = false;
    QList<Session> m_sessions;
    QList<Visit> m_visits;
    QList<WidgetAnswer> m_widgetAnswers;
    QList<Push> m_pushes;
};

} // namespace vorlyn

#endif
