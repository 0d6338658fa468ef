#include "vtestnotification.h"

#include "vtestprotocol.h"

namespace vorlyn {

using namespace testservice;

VTestMessage VTestNotification::userStatus(quint32 userId, quint8 status,
    std::optional<quint16> clientType, std::optional<quint32> clientVersion,
    std::optional<quint32> temporaryFlag, std::optional<quint16> temporaryDataCount)
{
    VTestMessage message(APPL_GENERAL, CMD_MS_CL_USERSTATUS);
    message.add(DT_UINT32, DF_USERID, uint(userId));
    message.add(DT_UINT8, DF_USERSTATUS, uint(status));
    if (clientType)
        message.add(DT_UINT16, DF_CLIENTTYPE, uint(*clientType));
    if (clientVersion)
        message.add(DT_UINT32, DF_CLIENTVERSION, uint(*clientVersion));
    if (temporaryFlag)
        message.add(DT_UINT32, DF_TEMPORARYFLAG, uint(*temporaryFlag));
    if (temporaryDataCount)
        message.add(DT_UINT16, DF_TEMPORARYDATACOUNT, uint(*temporaryDataCount));
    return message;
}

VTestMessage VTestNotification::userDataChanged(quint32 userId, const QList<VTestArg> &fields)
{
    VTestMessage message(APPL_USERDATA, CMD_UD_CL_USERDATACHANGED);
    message.add(DT_UINT32, DF_FROMUSERID, uint(userId));
    message.add(DT_UINT16, DF_USERDATAFIELDCOUNT, uint(fields.size()));
    message.args += fields;
    return message;
}

VTestMessage VTestNotification::authRequest(quint32 fromUserId, const QString &text)
{
    VTestMessage message(APPL_USERDATA, CMD_UD_CL_AUTHREQUEST);
    message.add(DT_UINT32, DF_FROMUSERID, uint(fromUserId));
    message.add(DT_TEXT, DF_AUTHINFOTEXT, text.toUtf8());
    return message;
}

VTestMessage VTestNotification::authAllowed(quint32 fromUserId)
{
    VTestMessage message(APPL_USERDATA, CMD_UD_CL_AUTHALLOWED);
    message.add(DT_UINT32, DF_FROMUSERID, uint(fromUserId));
    return message;
}

VTestMessage VTestNotification::authRejected(quint32 fromUserId, const std::optional<QString> &text)
{
    VTestMessage message(APPL_USERDATA, CMD_UD_CL_AUTHREJECTED);
    message.add(DT_UINT32, DF_FROMUSERID, uint(fromUserId));
    if (text)
        message.add(DT_TEXT, DF_MESSAGE, text->toUtf8());
    return message;
}

VTestMessage VTestNotification::deletedByUser(quint32 userId, const std::optional<QString> &text)
{
    VTestMessage message(APPL_USERDATA, CMD_UD_CL_DELETEDBYUSER);
    message.add(DT_UINT32, DF_USERID, uint(userId));
    if (text)
        message.add(DT_TEXT, DF_MESSAGE, text->toUtf8());
    return message;
}

} // namespace vorlyn
