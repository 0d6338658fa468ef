#include "vchatprotocolmessage.h"

#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vdatetime.h"
#include "vlanguage.h"
#include "vmainconfig.h"
#include "vo.h"
#include "vwidgetinfo.h"

#include <QTextDocument>

namespace vorlyn {

namespace {

// The partner's VorlynId: the id of the contact's default channel of the service's own network
// (empty, and so 0 on the wire, when the contact has none).
QString vchatPartnerId(const VContact &contact)
{
    return contact.defaultCommunicationChannel(Vo::VorlynRovedavov).id();
}

// The value code in a profile answer after which the nickname follows.
constexpr quint32 ProfileNicknameCode = 100;

// The attachments behind a count: up to count arguments from the position on, as far as the
// message reaches. Returns the position after the last one read.
qsizetype vchatReadAttachments(const QList<vprotocol::ProtocolArg> &args, qsizetype position,
    quint32 count, QList<QByteArray> *attachments)
{
    for (quint32 i = 0; i < count && position < args.size(); ++i, ++position)
        attachments->append(args.at(position).variant().toByteArray());
    return position;
}

QString vchatText(const QList<vprotocol::ProtocolArg> &args, qsizetype position)
{
    if (position < 0 || position >= args.size())
        return QString();
    const vprotocol::ProtocolArg &arg = args.at(position);
    if (arg.variant().metaType().id() == QMetaType::QByteArray)
        return arg.utf8String();
    return arg.variant().toString();
}

quint32 vchatNumber(const QList<vprotocol::ProtocolArg> &args, qsizetype position)
{
    if (position < 0 || position >= args.size())
        return 0;
    return args.at(position).variant().toUInt();
}

} // namespace

VChatProtocolMessage::VChatProtocolMessage() = default;

VChatProtocolMessage::VChatProtocolMessage(quint16 command)
    : VProtocolMessage(APPL_CHAT, command)
{ }

VChatProtocolMessage::VChatProtocolMessage(quint16 application, quint16 command)
    : VProtocolMessage(application, command)
{ }

VChatProtocolMessage::~VChatProtocolMessage() = default;

VChatProtocolMessage *VChatProtocolMessage::createForServer(
    quint16 application, quint16 command, quint16 serverId)
{
    auto *message = new VChatProtocolMessage;
    vprotocol::ProtocolCommand part(application, command);
    part.setApplicationServerId(serverId);
    message->setCommand(part);
    return message;
}

void VChatProtocolMessage::addPictures(const QList<QByteArray> &pictures)
{
    for (const QByteArray &picture : pictures)
        addArg(vprotocol::ProtocolArg(DT_TEXT, DF_UNKNOWN, picture));
}

VChatProtocolMessage *VChatProtocolMessage::createMessageRequest(const VContact &recipient,
    const QString &html, bool replacesLast, const QList<QByteArray> &pictures)
{
    auto *message = new VChatProtocolMessage(APPL_CHAT, CMD_CL_CH_SENDMESSAGE);
    message->enableMessageCaching(true);
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, DF_TOUSERID, vchatPartnerId(recipient)));
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, DF_MESSAGE, html.toUtf8()));
    // The count covers the pictures and the correction flag behind them.
    const int additional = int(pictures.size()) + (replacesLast ? 1 : 0);
    if (additional > 0) {
        message->addArg(
            vprotocol::ProtocolArg(DT_UINT16, DF_ADDITIONALFIELDCOUNT, quint16(additional)));
        message->addPictures(pictures);
        if (replacesLast)
            message->addArg(vprotocol::ProtocolArg(DT_UINT32, DF_FLAGS, 1u));
    }
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createTypingRequest(const VContact &recipient)
{
    auto *message = new VChatProtocolMessage(APPL_CHAT, CMD_CL_CH_TYPING);
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, DF_TOUSERID, vchatPartnerId(recipient)));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createNoLogRequest(const VContact &partner)
{
    auto *message = new VChatProtocolMessage(APPL_CHAT, CMD_CL_CH_SENDNOLOGREQUEST);
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, DF_TOUSERID, vchatPartnerId(partner)));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createNoLogResponse(
    const QString &partnerId, bool agreed)
{
    auto *message = new VChatProtocolMessage(APPL_CHAT, CMD_CL_CH_SENDNOLOGRESPONSE);
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, DF_TOUSERID, partnerId));
    message->addArg(vprotocol::ProtocolArg(DT_UINT8, DF_NOLOG, agreed ? 1u : 0u));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createMultiChatRequest(const QString &topic)
{
    auto *message = new VChatProtocolMessage(APPL_CHAT, CMD_CL_CH_CREATEMULTICHAT);
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, FieldMultiChatTopic, topic));
    message->addArg(vprotocol::ProtocolArg(DT_UINT8, FieldMultiChatCreate, 1u));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createJoinMultiChatRequest(
    const QString &serverId, const QString &accessKey, const QString &multiChatId)
{
    // The server id comes as the text of an invitation: its decimal value, 0 when it is none,
    // kept to the command part's 16 bits.
    bool ok = false;
    const qulonglong server = serverId.toULongLong(&ok);
    auto *message = createForServer(
        APPL_CHAT, CMD_CL_CH_JOINMULTICHAT, ok ? quint16(server & 0xFFFF) : quint16(0));
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, FieldMultiChatId, multiChatId));
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, DF_ACCESSKEY, accessKey));
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, FieldMultiChatJoin, 0u));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createLeaveMultiChatRequest(
    quint16 serverId, quint32 multiChatId)
{
    auto *message = createForServer(APPL_CHAT, CMD_CL_CH_LEAVEMULTICHAT, serverId);
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, FieldMultiChatId, multiChatId));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createCloseMultiChatRequest(
    quint16 serverId, quint32 multiChatId)
{
    auto *message = createForServer(APPL_CHAT, CMD_CL_CH_CLOSEMULTICHAT, serverId);
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, FieldMultiChatId, multiChatId));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createInviteToMultiChatRequest(
    const VContact &invitee, quint16 serverId, quint32 multiChatId)
{
    auto *message = createForServer(APPL_CHAT, CMD_CL_CH_INVITETOMULTICHAT, serverId);
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, DF_TOUSERID, vchatPartnerId(invitee)));
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, FieldMultiChatId, multiChatId));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createMultiChatMessageRequest(
    quint16 serverId, quint32 multiChatId, const QString &html, const QList<QByteArray> &pictures)
{
    auto *message = createForServer(APPL_CHAT, CMD_CL_CH_SENDMULTICHATMESSAGE, serverId);
    message->enableMessageCaching(true);
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, FieldMultiChatId, multiChatId));
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, DF_MESSAGE, html.toUtf8()));
    if (!pictures.isEmpty()) {
        message->addArg(
            vprotocol::ProtocolArg(DT_UINT16, DF_ADDITIONALFIELDCOUNT, quint16(pictures.size())));
        message->addPictures(pictures);
    }
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createMultiChatTypingRequest(
    quint16 serverId, quint32 multiChatId)
{
    auto *message = createForServer(APPL_CHAT, CMD_CL_CH_MULTICHATTYPING, serverId);
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, FieldMultiChatId, multiChatId));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createChatActionRequest(const VContact &recipient)
{
    auto *message = new VChatProtocolMessage(APPL_CHAT, CMD_CL_CH_CHATACTION);
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, DF_TOUSERID, vchatPartnerId(recipient)));
    // The only action there is: shaking the partner's chat window.
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, DF_ACTION, 1u));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createProfileChatInvitationRequest(
    quint32 profileType, qint64 profileId)
{
    auto *message = new VChatProtocolMessage(APPL_PROFILECHAT, ProfileChatInvitation);
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, FieldProfileType, profileType));
    message->addArg(vprotocol::ProtocolArg(DT_INT64, FieldProfileId, profileId));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createProfileChatJoinRequest(
    quint16 serverId, const QString &session)
{
    auto *message = createForServer(APPL_PROFILECHAT, ProfileChatJoin, serverId);
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, FieldProfileChatSession, session));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createProfileChatMessageRequest(
    quint16 serverId, const QString &session, const QString &text)
{
    auto *message = createForServer(APPL_PROFILECHAT, ProfileChatMessage, serverId);
    message->enableMessageCaching(true);
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, FieldProfileChatSession, session));
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, DF_MESSAGE, text));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createProfileChatCloseRequest(
    quint16 serverId, const QString &session)
{
    auto *message = createForServer(APPL_PROFILECHAT, ProfileChatClose, serverId);
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, FieldProfileChatSession, session));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createProfileChatAuthorizationRequest(
    quint32 profileType, qint64 profileId, const QString &text)
{
    auto *message = new VChatProtocolMessage(APPL_PROFILECHAT, ProfileChatAuthorization);
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, FieldProfileType, profileType));
    message->addArg(vprotocol::ProtocolArg(DT_INT64, FieldProfileId, profileId));
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, DF_AUTHINFOTEXT, text));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createProfileChatResumeRequest(
    quint16 serverId, const QString &session)
{
    auto *message = createForServer(APPL_PROFILECHAT, ProfileChatResume, serverId);
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, FieldProfileChatSession, session));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createProfileDataRequest(qint64 profileId)
{
    auto *message = new VChatProtocolMessage(APPL_EXPROFILES, ExtendedProfileProfileData);
    message->addArg(vprotocol::ProtocolArg(DT_INT64, FieldProfileId, profileId));
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, DF_FLAGS, 1u));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createOwnProfileRequest(quint32 profileType)
{
    auto *message = new VChatProtocolMessage(APPL_EXPROFILES, ExtendedProfileOwnProfile);
    message->enableMessageCaching(true);
    message->addArg(
        vprotocol::ProtocolArg(DT_UINT32, DF_USERID, VBaseUserModel::currentUserVorlynId()));
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, DF_FLAGS, 0u));
    message->addArg(vprotocol::ProtocolArg(DT_UINT32, FieldProfileType, profileType));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createWidgetMessageRequest(
    const VWidgetInfo &widget, const QString &html)
{
    auto *message = createForServer(APPL_WEBWIDGET, WebWidgetMessage, widget.currentServerId());
    message->enableMessageCaching(true);
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, FieldWidgetId, widget.id()));
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, FieldWidgetSession, widget.currentSession()));
    // A visitor's browser shows plain text only.
    QTextDocument document;
    document.setHtml(html);
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, DF_MESSAGE, document.toPlainText().toUtf8()));
    return message;
}

void VChatProtocolMessage::addMailHead(const QString &email)
{
    const VMainConfig *branding = VMainConfig::instance();
    addArg(vprotocol::ProtocolArg(DT_TEXT, DF_MANDATORID, branding->mandator()));
    addArg(vprotocol::ProtocolArg(DT_TEXT, DF_WEBMASTERID, branding->webmaster()));
    addArg(vprotocol::ProtocolArg(DT_UINT16, DF_LANGUAGEID, VLanguage::current().serverId()));
    addArg(vprotocol::ProtocolArg(DT_TEXT, DF_EMAIL, email));
}

VChatProtocolMessage *VChatProtocolMessage::createChatLinkRequest(
    const VCommunicationChannel &channel)
{
    auto *message = new VChatProtocolMessage(APPL_MAILCOMM, MailChatLink);
    message->addMailHead(channel.id());
    const VContact contact = channel.contact();
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, DF_FIRSTNAME, contact.forename()));
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, DF_LASTNAME, contact.lastName()));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createInvitationMailRequest(
    const VCommunicationChannel &channel, const QString &text)
{
    auto *message = new VChatProtocolMessage(APPL_MAILCOMM, MailInvitation);
    message->addMailHead(channel.id());
    // The mail servers read this text as Latin-1; what it cannot hold becomes "?".
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, FieldInvitationMailText, text.toLatin1()));
    QString firstName;
    QString lastName;
    const VContact contact = channel.contact();
    if (contact.isValid()) {
        firstName = contact.forename();
        lastName = contact.lastName();
        // Someone known only by a nickname is greeted by it.
        if (firstName.isEmpty() && lastName.isEmpty())
            firstName = contact.nickname();
    }
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, DF_FIRSTNAME, firstName));
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, DF_LASTNAME, lastName));
    return message;
}

VChatProtocolMessage *VChatProtocolMessage::createInvitationMailRequest(
    const QString &email, const QString &text)
{
    auto *message = new VChatProtocolMessage(APPL_MAILCOMM, MailInvitation);
    message->addMailHead(email);
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, FieldInvitationMailText, text.toLatin1()));
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, DF_FIRSTNAME, QString()));
    message->addArg(vprotocol::ProtocolArg(DT_TEXT, DF_LASTNAME, QString()));
    return message;
}

QString VChatProtocolMessage::argumentText(const VProtocolMessage &message, int position)
{
    return vchatText(message.args(), position);
}

quint32 VChatProtocolMessage::argumentNumber(const VProtocolMessage &message, int position)
{
    return vchatNumber(message.args(), position);
}

VChatProtocolMessage::ChatMessage VChatProtocolMessage::readChatMessage(
    const VProtocolMessage &push)
{
    const QList<vprotocol::ProtocolArg> args = push.args();
    ChatMessage message;
    message.senderId = vchatText(args, 0);
    message.html = vchatText(args, 1);
    if (args.size() == 3) {
        // A message kept while the user was offline carries the time it was sent, in UTC.
        const QDateTime stamp = VDateTime::fromWinTime(args.at(2).variant().toDouble());
        if (stamp.isValid())
            message.sent = QDateTime(stamp.date(), stamp.time(), Qt::UTC).toLocalTime();
    } else if (args.size() > 3) {
        const quint32 count = vchatNumber(args, 2);
        for (quint32 i = 0; i < count && 3 + qsizetype(i) < args.size(); ++i) {
            const vprotocol::ProtocolArg &arg = args.at(3 + qsizetype(i));
            if (arg.field() == DF_FLAGS)
                message.replacesLast = arg.variant().toUInt() != 0;
            else if (arg.field() == DF_UNKNOWN)
                message.attachments.append(arg.variant().toByteArray());
        }
    }
    return message;
}

quint32 VChatProtocolMessage::readDeliveryCode(const VProtocolMessage &response)
{
    return vchatNumber(response.args(), 0);
}

VChatProtocolMessage::NoLogAnswer VChatProtocolMessage::readNoLogAnswer(
    const VProtocolMessage &push)
{
    const QList<vprotocol::ProtocolArg> args = push.args();
    return NoLogAnswer { vchatText(args, 0), vchatNumber(args, 1) != 0 };
}

VChatProtocolMessage::MultiChatMessage VChatProtocolMessage::readMultiChatMessage(
    const VProtocolMessage &push)
{
    const QList<vprotocol::ProtocolArg> args = push.args();
    MultiChatMessage message;
    message.multiChatId = vchatNumber(args, 0);
    // Position 1 holds a text the client has no use for.
    message.senderId = vchatText(args, 2);
    message.html = vchatText(args, 3);
    if (args.size() > 5)
        vchatReadAttachments(args, 5, vchatNumber(args, 4), &message.attachments);
    return message;
}

VChatProtocolMessage::MultiChatJoined VChatProtocolMessage::readMultiChatJoined(
    const VProtocolMessage &response)
{
    const QList<vprotocol::ProtocolArg> args = response.args();
    MultiChatJoined joined;
    joined.topic = vchatText(args, 0);
    const quint32 participants = vchatNumber(args, 1);
    qsizetype position = 2;
    for (quint32 i = 0; i < participants; ++i, ++position) {
        // A count beyond the arguments: what is there is all there is.
        if (position >= args.size())
            return joined;
        joined.participants.append(vchatText(args, position));
    }
    // One argument the client passes over, then the number of earlier messages.
    position += 1;
    if (position >= args.size())
        return joined;
    const quint32 messages = vchatNumber(args, position++);
    for (quint32 i = 0; i < messages && position < args.size(); ++i) {
        MultiChatMessage message;
        message.senderId = vchatText(args, position++);
        message.html = vchatText(args, position++);
        if (position < args.size() && args.at(position).field() == DF_ADDITIONALFIELDCOUNT) {
            const quint32 count = vchatNumber(args, position++);
            position = vchatReadAttachments(args, position, count, &message.attachments);
        }
        joined.messages.append(message);
    }
    return joined;
}

VChatProtocolMessage::MultiChatInvitation VChatProtocolMessage::readMultiChatInvitation(
    const VProtocolMessage &push)
{
    const QList<vprotocol::ProtocolArg> args = push.args();
    MultiChatInvitation invitation;
    invitation.inviterId = vchatText(args, 0);
    invitation.multiChatId = vchatNumber(args, 1);
    invitation.accessKey = vchatText(args, 2);
    invitation.serverId = push.command().applicationServerId();
    return invitation;
}

VChatProtocolMessage::ProfileInvitation VChatProtocolMessage::readProfileInvitation(
    const VProtocolMessage &push)
{
    const QList<vprotocol::ProtocolArg> args = push.args();
    ProfileInvitation invitation;
    invitation.session = vchatText(args, 0);
    invitation.profileType = vchatNumber(args, 1);
    invitation.profileId = vchatText(args, 2);
    invitation.serverId = push.command().applicationServerId();
    return invitation;
}

VChatProtocolMessage::ProfileData VChatProtocolMessage::readProfileData(
    const VProtocolMessage &response)
{
    const QList<vprotocol::ProtocolArg> args = response.args();
    ProfileData data;
    data.profileId = vchatText(args, 0);
    // Positions 1 to 3 are passed over; 4 may be the picture. An argument that is no picture
    // belongs to the scan for the nickname.
    qsizetype position = 4;
    if (position < args.size()) {
        QImage picture;
        if (picture.loadFromData(args.at(position).variant().toByteArray())) {
            data.picture = picture;
            ++position;
        }
    }
    for (; position < args.size(); ++position) {
        if (vchatNumber(args, position) == ProfileNicknameCode) {
            data.nickname = vchatText(args, position + 1);
            break;
        }
    }
    return data;
}

} // namespace vorlyn
