#ifndef VORLYN_VTESTCHATSERVERS_H
#define VORLYN_VTESTCHATSERVERS_H

#include "vtestmessage.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace vorlyn {

/*
 * The service's chat servers as the test service plays them: a small table of the sessions
 * that live on a chat server, each addressed by that server's id in the command part.
 *
 * - Application 4, command 6 creates a multichat on the multichat server; the answer carries the
 *   server's id in its command part and the multichat id (634), its access key (635) and topic
 *   (632). Commands 7 to 13 concern a multichat: a request whose command part names another
 *   server, or whose multichat id (634) is unknown, fails with REQERR_MULTICHATNOTEXISTS; a
 *   join (7) also needs the multichat's access key. Leave (8) takes the user out, close (9) ends
 *   the multichat.
 * - Application 62, command 1 creates a profile-chat session on the profile-chat server; the
 *   answer carries the server's id and the session (868). The commands 2, 4, 5 and 7 name a
 *   session (868): another server or an unknown session fails with REQERR_DISTSESSIONIDUNKNOWN;
 *   close (5) ends the session.
 * - Application 61, command 1 answers with the user's own extended profile of the asked type
 *   (841): user id (1), flags (621), profile type (841) and profile id (847), then the profile's
 *   fields as given to setOwnProfile(); an unknown profile fails with REQERR_COMMANDFAILED.
 *
 * Every other request is not the table's (apply() gives nothing). A plain value, used by
 * VTestService in its thread.
 */
class VTestChatServers
{
public:
    struct MultiChat
    {
        quint32 id = 0;
        quint16 serverId = 0;
        QByteArray accessKey;
        QString topic;
        quint32 owner = 0;
        QList<quint32> members;
        QList<quint32> invited;
        // The texts of the multichat messages, as they came (UTF-8 bytes).
        QList<QByteArray> messages;
    };
    struct ProfileChat
    {
        QByteArray session;
        quint16 serverId = 0;
        quint32 owner = 0;
        quint32 profileType = 0;
        qint64 profileId = 0;
        QList<QByteArray> messages;
    };
    struct Answer
    {
        quint32 errorCode = 0;
        quint16 applicationServerId = 0xFFFF;
        QList<VTestArg> args;
    };

    // The ids of the two servers (12 and 21 unless set).
    void setMultiChatServerId(quint16 serverId);
    quint16 multiChatServerId() const;
    void setProfileChatServerId(quint16 serverId);
    quint16 profileChatServerId() const;

    // The user's own extended profile of a type: the arguments that follow the profile's head,
    // e.g. key (844) and value pairs.
    void setOwnProfile(quint32 userId, quint32 profileType, const QList<VTestArg> &fields);

    // The answer to a request of the table, or nothing when the request is not its.
    std::optional<Answer> apply(quint32 userId, const VTestMessage &request);

    QList<MultiChat> multiChats() const;
    std::optional<MultiChat> multiChat(quint32 id) const;
    QList<ProfileChat> profileChats() const;
    std::optional<ProfileChat> profileChat(const QByteArray &session) const;
    // Forgets the sessions and profiles; the server ids stay.
    void clear();

private:
    Answer applyMultiChat(quint32 userId, const VTestMessage &request);
    Answer applyProfileChat(quint32 userId, const VTestMessage &request);
    Answer applyOwnProfile(quint32 userId, const VTestMessage &request) const;

    quint16 m_multiChatServerId = 12;
    quint16 m_profileChatServerId = 21;
    quint32 m_nextMultiChatId = 7001;
    int m_nextSession = 1;
    QList<MultiChat> m_multiChats;
    QList<ProfileChat> m_profileChats;
    QHash<QPair<quint32, quint32>, QList<VTestArg>> m_ownProfiles;
};

} // namespace vorlyn

#endif
