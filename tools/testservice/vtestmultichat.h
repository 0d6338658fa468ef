#ifndef VORLYN_VTESTMULTICHAT_H
#define VORLYN_VTESTMULTICHAT_H

#include "vtestmessage.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vorlyn {

/*
 * The multichat server as the test service plays it when a test switches it on: sessions of
 * several logged-in users, with the events of one member carried to the others as pushes. The
 * command part of every answer and push names the server (setServerId, 12 unless set); a
 * request for a session of another server or an unknown multichat id (634) fails with
 * REQERR_MULTICHATNOTEXISTS, one of a user who is no member (or, for close, not the owner) with
 * REQERR_COMMANDFAILED.
 *
 * - Create (4,6), with topic (632) and create flag (633): a new session owned by the sender;
 *   the answer carries the multichat id (634), the access key (635) and the topic.
 * - Invite (4,11): the invitee (9) gets the push (4,0x8012) with the inviter's id, the multichat
 *   id and the access key.
 * - Join (4,7) with the right access key: the answer (4,0x8007) carries the topic, the number of
 *   the other members and their ids, the owner's id, the number of earlier messages and each
 *   message as sender, text and, when it had attachments, their count (637) and the attachments;
 *   the other members get (4,0x800e) with the multichat id and the joiner's id.
 * - Message (4,12): the other members get (4,0x8013) with the multichat id, the topic, the
 *   sender's id, the text and, with attachments, their count and the attachments; the message is
 *   kept for later joiners.
 * - Typing (4,13) and leave (4,8): (4,0x8014) and (4,0x800f) with the multichat id and the
 *   sender's id. Close (4,9), by the owner only: (4,0x8011) with the multichat id; the session
 *   ends.
 *
 * Pushes go to members who are logged in (isOnline); the others miss them. Nobody is put out by
 * the server: tests send kickPush() themselves. Every other request is not the module's (apply()
 * gives nothing). A plain value, used by VTestService in its thread.
 */
class VTestMultiChat
{
public:
    enum : quint16 {
        JoinAnswer = 0x8007,
        PushJoined = 0x800E,
        PushLeft = 0x800F,
        PushKicked = 0x8010,
        PushClosed = 0x8011,
        PushInvitation = 0x8012,
        PushMessage = 0x8013,
        PushTyping = 0x8014,
    };

    struct Message
    {
        quint32 sender = 0;
        QByteArray html;
        QList<QByteArray> attachments;
    };
    struct Session
    {
        quint32 id = 0;
        QByteArray accessKey;
        QString topic;
        quint32 owner = 0;
        QList<quint32> members;
        QList<quint32> invited;
        QList<Message> messages;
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

    void setEnabled(bool enabled);
    bool isEnabled() const;
    void setServerId(quint16 serverId);
    quint16 serverId() const;

    // The answer to a request of the sender and the pushes it causes; isOnline tells whether a
    // user is logged in.
    std::optional<Outcome> apply(
        quint32 sender, const VTestMessage &request, const std::function<bool(quint32)> &isOnline);

    std::optional<Session> session(quint32 id) const;
    QList<Session> sessions() const;
    // The push that tells a member he was put out of the multichat.
    VTestMessage kickPush(quint32 multiChatId) const;
    // Forgets every session; switch and server id stay.
    void clear();

private:
    VTestMessage push(quint16 command, quint32 multiChatId) const;

    bool m_enabled = false;
    quint16 m_serverId = 12;
    quint32 m_nextId = 9001;
    QList<Session> m_sessions;
};

} // namespace vorlyn

#endif
