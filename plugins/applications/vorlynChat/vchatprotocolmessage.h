#ifndef VORLYN_VCHATPROTOCOLMESSAGE_H
#define VORLYN_VCHATPROTOCOLMESSAGE_H

#include "vprotocolmessage.h"

#include <QByteArray>
#include <QList>
#include <QString>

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
 * server's id in the command part; all others leave it at 0xFFFF. GUI thread.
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
        FieldFlags = 621,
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
