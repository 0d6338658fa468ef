#ifndef VORLYN_VTESTNOTIFICATION_H
#define VORLYN_VTESTNOTIFICATION_H

#include "vtestmessage.h"

#include <QList>
#include <QString>

#include <optional>

namespace vorlyn {

// The notifications the servers push to a logged-in user about his contacts, built from their
// wire layout as the service's own messages, to be sent with VTestService::sendPush or
// sendPushTo. Each goes encrypted (header value 1) with request id 0, so that the service gives
// it the next push id. Texts travel as UTF-8 bytes. Building a notification does not change the
// service's directory.
class VTestNotification
{
public:
    // Application 1, command 0xC003: user id (1), protocol status (21), then each optional
    // argument that is given: client type (153), client version (154), temporary flag (986)
    // and temporary data count (987), in this order.
    static VTestMessage userStatus(quint32 userId, quint8 status,
        std::optional<quint16> clientType = std::nullopt,
        std::optional<quint32> clientVersion = std::nullopt,
        std::optional<quint32> temporaryFlag = std::nullopt,
        std::optional<quint16> temporaryDataCount = std::nullopt);
    // Application 7, command 0x801C: the user (8), the field count (12), then the changed
    // fields as they are given, each with its own field id and type.
    static VTestMessage userDataChanged(quint32 userId, const QList<VTestArg> &fields);
    // Application 7, command 0x8005: the asking user (8) and his request text (87).
    static VTestMessage authRequest(quint32 fromUserId, const QString &text);
    // Application 7, command 0x8006: the user (8) who allowed the request.
    static VTestMessage authAllowed(quint32 fromUserId);
    // Application 7, command 0x8007: the user (8) who rejected the request, then his message
    // (10) when one is given.
    static VTestMessage authRejected(
        quint32 fromUserId, const std::optional<QString> &message = std::nullopt);
    // Application 7, command 0x800B: the user (1) who deleted the logged-in user from his
    // list, then his message (10) when one is given.
    static VTestMessage deletedByUser(
        quint32 userId, const std::optional<QString> &message = std::nullopt);
};

} // namespace vorlyn

#endif
