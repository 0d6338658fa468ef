#ifndef VORLYN_VCHATPROTOCOLMESSAGE_H
#define VORLYN_VCHATPROTOCOLMESSAGE_H

#include "vprotocolmessage.h"

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace vorlyn {

class VCommunicationChannel;
class VContact;
class VWidgetInfo;

/*
 * The requests the chat plug-in sends to the service: chat messages and typing notices, private
 * sessions, multichats, the shake action, chats with partner profiles, the loading of profiles,
 * messages to visitors of the user's web widgets, and the chat link and invitation mails for
 * people outside the service. One static builder a request; each returns a new message on the
 * heap that the caller hands to VCommMain::sendMessage, which owns it from then on (a message
 * that is not sent must be deleted by the caller). Requests about a session on one of the
 * service's chat servers (a multichat, a profile chat, a widget visitor's session) carry that
 * server's id in the command part; all others leave it at 0xFFFF.
 *
 * The readers take apart what the chat servers send: pushes and the responses to the requests
 * above. They read the arguments by position and do not check field ids or types (except where
 * a message tells two kinds of argument apart by field). What a message does not hold reads as
 * empty, and a count in a message never reads past its last argument, so a short or lying
 * message gives a short result, never a crash. GUI thread.
 */
class VChatProtocolMessage : public VProtocolMessage
{
    Q_OBJECT

public:
    // Commands of the applications that the dictionary does not name: the numbers are what the
    // servers know.
    enum ProfileChatCommand : quint16 {
        ProfileChatInvitation = 1,
        ProfileChatJoin = 2,
        ProfileChatMessage = 4,
        ProfileChatClose = 5,
        ProfileChatAuthorization = 6,
        ProfileChatResume = 7,
    };
    enum ExtendedProfileCommand : quint16 {
        ExtendedProfileOwnProfile = 1,
        ExtendedProfileProfileData = 5,
    };
    enum WebWidgetCommand : quint16 {
        WebWidgetMessage = 5,
    };
    enum MailCommand : quint16 {
        MailInvitation = 1,
        MailChatLink = 16,
    };
    // Fields of the chat requests that the dictionary does not name.
    enum ChatField : quint16 {
        FieldMultiChatTopic = 632,
        FieldMultiChatCreate = 633,
        FieldMultiChatId = 634,
        FieldMultiChatJoin = 636,
        FieldProfileType = 841,
        FieldProfileId = 847,
        FieldWidgetId = 861,
        FieldWidgetSession = 862,
        FieldProfileChatSession = 868,
        FieldInvitationMailText = 966,
    };
    // The extended profiles a chat with a stranger is held under.
    enum ProfileType : quint32 {
        ChatCommunityProfile = 1,
        FlirtProfile = 4,
    };

    // A one-to-one chat message (4,0x8001). sent is set only for a message the server kept
    // while the user was offline, in local time.
    struct ChatMessage
    {
        QString senderId;
        QString html;
        QList<QByteArray> attachments;
        bool replacesLast = false;
        QDateTime sent;
    };
    // A message of a multichat: a push (4,0x8013) or one of the earlier messages of a join
    // response.
    struct MultiChatMessage
    {
        quint32 multiChatId = 0;
        QString senderId;
        QString html;
        QList<QByteArray> attachments;
    };
    // The answer to a join (4,0x8007): the topic, the members and what was written so far.
    struct MultiChatJoined
    {
        QString topic;
        QStringList participants;
        QList<MultiChatMessage> messages;
    };
    // An invitation to a multichat (4,0x8012): who invites, to which chat, with which key, and
    // the chat server that holds it.
    struct MultiChatInvitation
    {
        QString inviterId;
        quint32 multiChatId = 0;
        QString accessKey;
        quint16 serverId = 0xFFFF;
    };
    // The partner's answer to a private-session request (4,0x8005).
    struct NoLogAnswer
    {
        QString partnerId;
        bool privateSession = false;
    };
    // An invitation to a chat with a profile (62,0x8010).
    struct ProfileInvitation
    {
        QString session;
        quint32 profileType = 0;
        QString profileId;
        quint16 serverId = 0xFFFF;
    };
    // The data of a profile (the answer to createProfileDataRequest): id, picture (null when
    // the answer has none that loads) and nickname.
    struct ProfileData
    {
        QString profileId;
        QImage picture;
        QString nickname;
    };

    VChatProtocolMessage();
    explicit VChatProtocolMessage(quint16 command);
    VChatProtocolMessage(quint16 application, quint16 command);
    ~VChatProtocolMessage() override;

    static VChatProtocolMessage *createMessageRequest(const VContact &recipient,
        const QString &html, bool replacesLast, const QList<QByteArray> &pictures);
    static VChatProtocolMessage *createTypingRequest(const VContact &recipient);
    static VChatProtocolMessage *createNoLogRequest(const VContact &partner);
    static VChatProtocolMessage *createNoLogResponse(const QString &partnerId, bool agreed);

    static VChatProtocolMessage *createMultiChatRequest(const QString &topic);
    static VChatProtocolMessage *createJoinMultiChatRequest(
        const QString &serverId, const QString &accessKey, const QString &multiChatId);
    static VChatProtocolMessage *createLeaveMultiChatRequest(quint16 serverId, quint32 multiChatId);
    static VChatProtocolMessage *createCloseMultiChatRequest(quint16 serverId, quint32 multiChatId);
    static VChatProtocolMessage *createInviteToMultiChatRequest(
        const VContact &invitee, quint16 serverId, quint32 multiChatId);
    static VChatProtocolMessage *createMultiChatMessageRequest(quint16 serverId,
        quint32 multiChatId, const QString &html, const QList<QByteArray> &pictures);
    static VChatProtocolMessage *createMultiChatTypingRequest(
        quint16 serverId, quint32 multiChatId);
    static VChatProtocolMessage *createChatActionRequest(const VContact &recipient);

    static VChatProtocolMessage *createProfileChatInvitationRequest(
        quint32 profileType, qint64 profileId);
    static VChatProtocolMessage *createProfileChatJoinRequest(
        quint16 serverId, const QString &session);
    static VChatProtocolMessage *createProfileChatMessageRequest(
        quint16 serverId, const QString &session, const QString &text);
    static VChatProtocolMessage *createProfileChatCloseRequest(
        quint16 serverId, const QString &session);
    static VChatProtocolMessage *createProfileChatAuthorizationRequest(
        quint32 profileType, qint64 profileId, const QString &text);
    static VChatProtocolMessage *createProfileChatResumeRequest(
        quint16 serverId, const QString &session);
    static VChatProtocolMessage *createProfileDataRequest(qint64 profileId);
    static VChatProtocolMessage *createOwnProfileRequest(quint32 profileType);

    static VChatProtocolMessage *createWidgetMessageRequest(
        const VWidgetInfo &widget, const QString &html);

    static VChatProtocolMessage *createChatLinkRequest(const VCommunicationChannel &channel);
    static VChatProtocolMessage *createInvitationMailRequest(
        const VCommunicationChannel &channel, const QString &text);
    static VChatProtocolMessage *createInvitationMailRequest(
        const QString &email, const QString &text);

    // The argument at the position as text (byte values as UTF-8, numbers in decimal) or as an
    // unsigned number; empty or 0 when the message has no such argument.
    static QString argumentText(const VProtocolMessage &message, int position);
    static quint32 argumentNumber(const VProtocolMessage &message, int position);

    static ChatMessage readChatMessage(const VProtocolMessage &push);
    // The delivery code of the answer to a chat message (2: the recipient is offline and gets
    // the message at his next login); 0 when the answer carries none.
    static quint32 readDeliveryCode(const VProtocolMessage &response);
    static NoLogAnswer readNoLogAnswer(const VProtocolMessage &push);
    static MultiChatMessage readMultiChatMessage(const VProtocolMessage &push);
    static MultiChatJoined readMultiChatJoined(const VProtocolMessage &response);
    static MultiChatInvitation readMultiChatInvitation(const VProtocolMessage &push);
    static ProfileInvitation readProfileInvitation(const VProtocolMessage &push);
    static ProfileData readProfileData(const VProtocolMessage &response);

private:
    // A message whose command part names the chat server of the session.
    static VChatProtocolMessage *createForServer(
        quint16 application, quint16 command, quint16 serverId);
    // Mandator, webmaster, language and the recipient's address: the head of every mail request.
    void addMailHead(const QString &email);
    void addPictures(const QList<QByteArray> &pictures);
};

} // namespace vorlyn

#endif
