#ifndef VORLYN_VTESTCHATROUTER_H
#define VORLYN_VTESTCHATROUTER_H

#include "vtestmessage.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <functional>
#include <optional>

namespace vorlyn {

/*
 * The one-to-one chat server as the test service plays it, switched on per test: it carries the
 * chat requests of one logged-in user to another, addressed by the recipient's user id (9).
 *
 * - A chat message (4,1) reaches the recipient as the push (4,0x8001): the sender's id (1), the
 *   message (10) and whatever followed it (the count, attachments and the correction flag). To a
 *   recipient who is not logged in the answer carries the delivery code 2 and the message is
 *   kept: at his next login it comes as stored messages (7,0x8020, the layout the client reads)
 *   with the sender's id, the message and the send time as a Windows date number in UTC.
 * - A typing notice (4,3), a chat action (4,21) and a private-session request (4,4) and answer
 *   (4,5) reach the recipient as the pushes (4,0x8003), (4,0x8015), (4,0x8004) and (4,0x8005),
 *   the sender's id first, then the request's own values; to an offline recipient they are
 *   dropped.
 *
 * Every other request is not the router's (apply() gives nothing). A plain value, used by
 * VTestService in its thread.
 */
class VTestChatRouter
{
public:
    enum : quint16 {
        PushMessage = 0x8001,
        PushTyping = 0x8003,
        PushNoLogRequest = 0x8004,
        PushNoLogResponse = 0x8005,
        PushChatAction = 0x8015,
        StoredMessages = 0x8020,
    };
    // The delivery code of a message kept for an offline recipient.
    static constexpr quint32 DeliveredLater = 2;

    struct Push
    {
        quint32 recipient = 0;
        VTestMessage message;
    };
    struct Outcome
    {
        quint32 errorCode = 0;
        QList<VTestArg> args;
        QList<Push> pushes;
    };

    void setEnabled(bool enabled);
    bool isEnabled() const;

    // The answer to a request of the sender and the pushes it causes; isOnline tells whether a
    // user is logged in; now is the send time of a kept message.
    std::optional<Outcome> apply(quint32 sender, const VTestMessage &request,
        const std::function<bool(quint32)> &isOnline,
        const QDateTime &now = QDateTime::currentDateTimeUtc());

    // The messages kept for a user, in order of arrival.
    QList<VTestMessage> kept(quint32 userId) const;
    // The stored-messages push with what is kept for the user, who then has nothing kept;
    // nothing when nothing is kept.
    std::optional<VTestMessage> takeStoredMessages(quint32 userId);

    // The push (7,0x8020) that hands these messages of one application to a client as stored
    // messages: the group count, then the application id, the count and each message's frame.
    static VTestMessage storedMessagesPush(
        quint16 applicationId, const QList<VTestMessage> &messages);
    // Days since 30 December 1899, the fraction being the time of day, of a UTC time.
    static double windowsTime(const QDateTime &utc);

    void clear();

private:
    bool m_enabled = false;
    QHash<quint32, QList<VTestMessage>> m_kept;
};

} // namespace vorlyn

#endif
