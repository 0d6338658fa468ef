#include "vloginprotocolmessage.h"

namespace vorlyn {

VLoginProtocolMessage::VLoginProtocolMessage(quint16 applicationId, quint16 command)
    : VProtocolMessage(applicationId, command)
{ }

VLoginProtocolMessage::VLoginProtocolMessage(quint16 command)
    : VProtocolMessage(APPL_LOGIN, command)
{ }

VLoginProtocolMessage::VLoginProtocolMessage(const VProtocolMessage &other)
    : VProtocolMessage(other)
{ }

VLoginProtocolMessage::VLoginProtocolMessage(const VLoginProtocolMessage &other)
    : VProtocolMessage(other)
{ }

VLoginProtocolMessage &VLoginProtocolMessage::operator=(const VLoginProtocolMessage &other)
{
    VProtocolMessage::operator=(other);
    return *this;
}

VLoginProtocolMessage::~VLoginProtocolMessage() = default;

VLoginProtocolMessage VLoginProtocolMessage::createLoginServerLogin(const QString &loginName,
    const QByteArray &password, const QString &clearPassword, const QString &longMandatorId,
    const QString &webmasterId, quint32 clientVersion, quint16 languageId)
{
    VLoginProtocolMessage message(APPL_LOGIN, CMD_CL_LS_LOGIN);
    message.setHeader(vprotocol::ProtocolHeader(1));
    if (loginName.contains(QLatin1Char('@')))
        message.addArg(DT_ASCII, DF_EMAIL, loginName);
    else
        message.addArg(DT_UINT32, DF_USERID, loginName.toUInt());
    message.addArg(DT_ASCII, DF_PASSWORD, password);
    message.addArg(DT_UINT16, DF_CLIENTTYPE, int(CLT_PC));
    message.addArg(DT_UINT32, DF_CLIENTVERSION, clientVersion);
    message.addArg(DT_UINT16, DF_LANGUAGEID, languageId);
    if (!longMandatorId.isEmpty())
        message.addArg(DT_ASCII, DF_LONGMANDATORID, longMandatorId);
    if (!webmasterId.isEmpty())
        message.addArg(DT_ASCII, DF_WEBMASTERID, webmasterId);
    if (!clearPassword.isEmpty())
        message.addArg(DT_TEXT, DF_CLEARPASSWORD, clearPassword);
    return message;
}

VLoginProtocolMessage VLoginProtocolMessage::createMessageServerLogin(const QString &userId,
    const QByteArray &loginId, int userStatus, int temporaryFlags,
    const QList<QVariant> &temporaryData)
{
    VLoginProtocolMessage message(APPL_GENERAL, CMD_CL_MS_SENDLOGIN);
    message.setHeader(vprotocol::ProtocolHeader(0));
    message.addArg(DT_UINT32, DF_USERID, userId.toUInt());
    message.addArg(DT_BINARY, DF_LOGINID, loginId);
    message.addArg(DT_UINT8, DF_USERSTATUS, userStatus);
    if (temporaryFlags != 0) {
        message.addArg(DT_UINT32, DF_TEMPORARYFLAG, temporaryFlags);
        message.addArg(DT_UINT16, DF_TEMPORARYDATACOUNT, int(temporaryData.size()));
    }
    return message;
}

VLoginProtocolMessage VLoginProtocolMessage::createRegistration(const QString &userName,
    const QString &firstName, const QString &lastName, const QString &password,
    const QString &email, const QString &longMandatorId, const QString &webmasterId)
{
    VLoginProtocolMessage message(APPL_LOGIN, CMD_CL_LS_REGISTER);
    message.setHeader(vprotocol::ProtocolHeader(1));
    message.addArg(DT_TEXT, DF_USERNAME, userName);
    message.addArg(DT_TEXT, DF_FIRSTNAME, firstName);
    message.addArg(DT_TEXT, DF_LASTNAME, lastName);
    message.addArg(DT_TEXT, DF_PASSWORD, password);
    if (!email.isEmpty())
        message.addArg(DT_ASCII, DF_EMAIL, email);
    if (!longMandatorId.isEmpty())
        message.addArg(DT_ASCII, DF_LONGMANDATORID, longMandatorId);
    if (!webmasterId.isEmpty())
        message.addArg(DT_ASCII, DF_WEBMASTERID, webmasterId);
    return message;
}

} // namespace vorlyn
