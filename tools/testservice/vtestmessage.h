#ifndef VORLYN_VTESTMESSAGE_H
#define VORLYN_VTESTMESSAGE_H

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace vorlyn {

// One argument record: type code, field id and value. Integer types hold an int, uint,
// qlonglong or qulonglong, the float types a double, type 32 a QByteArray (a QString is sent as
// UTF-8), type 33 a QString or QByteArray that travels as Latin-1 under type code 32.
struct VTestArg
{
    quint8 type = 0;
    quint16 field = 0;
    QVariant value;

    // The value as text: bytes on the wire are read as UTF-8.
    QString text() const
    {
        return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray())
                                                       : value.toString();
    }

    bool operator==(const VTestArg &other) const = default;
};

// A message as the test service sees it on the wire: the header value (0 plain, 1 encrypted with
// the session key), the six fields of the command part and the arguments in wire order. A plain
// value type: tests build pushes and replies with it and read what the client sent.
class VTestMessage
{
public:
    VTestMessage() = default;
    VTestMessage(quint16 applicationId, quint16 command, quint16 headerValue = 1);

    quint16 headerValue = 1;
    quint16 command = 0;
    quint32 requestId = 0;
    quint32 responseId = 0;
    quint16 applicationId = 0;
    quint16 applicationServerId = 0xFFFF;
    quint32 errorCode = 0;
    QList<VTestArg> args;

    VTestMessage &add(quint8 type, quint16 field, const QVariant &value);

    // The first argument with this field id, or null.
    const VTestArg *find(quint16 field) const;
    // The value of the argument at this position, or an invalid value.
    QVariant valueAt(int position) const;

    // A one-line dump for logs and test failures. Values of password, key and login-id fields
    // are replaced by their length.
    QString toString() const;

    bool operator==(const VTestMessage &other) const = default;
};

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VTestMessage)

#endif
