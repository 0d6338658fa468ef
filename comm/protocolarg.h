#ifndef VORLYN_PROTOCOLARG_H
#define VORLYN_PROTOCOLARG_H

#include "vcomm_export.h"

#include <QByteArray>
#include <QList>
#include <QVariant>

class QDebug;

namespace vorlyn::vprotocol {

/*
 * One argument of a protocol message: data type, field id and value, plus the argument's
 * module-link record (type, field, value bytes), written once by the constructor. A value;
 * copies share the value and the bytes.
 */
class VCOMM_EXPORT ProtocolArg
{
public:
    ProtocolArg(uchar type, quint16 field, const QVariant &value);

    uchar type() const { return m_type; }
    quint16 field() const { return m_field; }
    QVariant variant() const { return m_value; }
    QByteArray data() const { return m_bytes; }
    // Text arguments arrive as byte arrays: the value's bytes decoded as UTF-8 up to the first
    // zero byte.
    QString utf8String() const;

    // Reads argument records from the start of the bytes to their end. Reading stops where a
    // record does not fit into the bytes; a record of a type without a value encoding adds no
    // argument.
    static QList<ProtocolArg> fromByteArray(const QByteArray &bytes);

    // True for the fields whose values are secrets (passwords, login ids, keys): dumps show
    // them as "<redacted>".
    static bool isSecretField(quint16 field);

private:
    ProtocolArg(uchar type, quint16 field, const QVariant &value, const QByteArray &record);

    uchar m_type;
    quint16 m_field;
    QVariant m_value;
    QByteArray m_bytes;
};

// "ProtocolArg(field-type, value)", names from the dictionary. Secret values are redacted.
VCOMM_EXPORT QDebug operator<<(QDebug debug, const ProtocolArg &arg);

// The dump of an argument with the names of the given meta-object's enumerations. With
// tagListsAsLists, a value that converts to a tag list prints as that list (message dumps).
VCOMM_EXPORT void writeProtocolArg(QDebug &debug, const ProtocolArg &arg,
    const QMetaObject *metaObject, bool tagListsAsLists = false);

} // namespace vorlyn::vprotocol

#endif
