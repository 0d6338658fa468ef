#include "vtestmessage.h"

#include "vtestprotocol.h"

namespace vorlyn {

namespace {

bool vtestMessageIsSecretField(quint16 field)
{
    using namespace testservice;
    return field == DF_PASSWORD || field == DF_CLEARPASSWORD || field == DF_LOGINID
        || field == DF_RSAKEY || field == DF_AESKEY;
}

} // namespace

VTestMessage::VTestMessage(quint16 applicationId, quint16 command, quint16 headerValue)
    : headerValue(headerValue)
    , command(command)
    , applicationId(applicationId)
{ }

VTestMessage &VTestMessage::add(quint8 type, quint16 field, const QVariant &value)
{
    args.append(VTestArg { type, field, value });
    return *this;
}

const VTestArg *VTestMessage::find(quint16 field) const
{
    for (const VTestArg &arg : args) {
        if (arg.field == field)
            return &arg;
    }
    return nullptr;
}

QVariant VTestMessage::valueAt(int position) const
{
    if (position < 0 || position >= args.size())
        return QVariant();
    return args.at(position).value;
}

QString VTestMessage::toString() const
{
    QString text
        = QStringLiteral("VTestMessage(hv %1, app %2, cmd 0x%3, req %4, resp %5, srv 0x%6, err %7")
              .arg(headerValue)
              .arg(applicationId)
              .arg(command, 4, 16, QLatin1Char('0'))
              .arg(requestId)
              .arg(responseId)
              .arg(applicationServerId, 4, 16, QLatin1Char('0'))
              .arg(errorCode);
    for (const VTestArg &arg : args) {
        QString value;
        if (vtestMessageIsSecretField(arg.field)) {
            value = QStringLiteral("<%1 bytes>").arg(arg.value.toByteArray().size());
        } else if (arg.value.typeId() == QMetaType::QByteArray) {
            value = QString::fromLatin1(arg.value.toByteArray().toPercentEncoding());
        } else {
            value = arg.value.toString();
        }
        text += QStringLiteral(", %1/%2=%3").arg(arg.field).arg(arg.type).arg(value);
    }
    return text + QLatin1Char(')');
}

} // namespace vorlyn
