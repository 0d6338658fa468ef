#include "protocolarg.h"

#include "vprotocoldef.h"
#include "vtaglist.h"

#include <QDebug>
#include <QtEndian>

#include <cstring>

namespace vorlyn::vprotocol {

namespace {

template <typename T> void protocolArgAppend(QByteArray &bytes, T value)
{
    uchar buffer[sizeof(T)];
    qToLittleEndian<T>(value, buffer);
    bytes.append(reinterpret_cast<const char *>(buffer), sizeof(T));
}

void protocolArgAppendBlock(QByteArray &bytes, const QByteArray &block)
{
    protocolArgAppend<quint32>(bytes, quint32(block.size()));
    bytes.append(block);
}

bool protocolArgIsText(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QString;
}

} // namespace

ProtocolArg::ProtocolArg(uchar type, quint16 field, const QVariant &value)
    : m_type(type)
    , m_field(field)
    , m_value(value)
{
    const uchar written = type == VProtocolDef::DT_ASCII ? uchar(VProtocolDef::DT_BINARY) : type;
    m_bytes.append(char(written));
    protocolArgAppend<quint16>(m_bytes, field);
    switch (type) {
    case VProtocolDef::DT_INT8:
    case VProtocolDef::DT_UINT8:
        m_bytes.append(char(value.toLongLong()));
        break;
    case VProtocolDef::DT_INT16:
    case VProtocolDef::DT_UINT16:
        protocolArgAppend<quint16>(m_bytes, quint16(value.toLongLong()));
        break;
    case VProtocolDef::DT_INT32:
    case VProtocolDef::DT_UINT32:
        protocolArgAppend<quint32>(m_bytes, quint32(value.toLongLong()));
        break;
    case VProtocolDef::DT_INT64:
        protocolArgAppend<qint64>(m_bytes, value.toLongLong());
        break;
    case VProtocolDef::DT_UINT64:
        protocolArgAppend<quint64>(m_bytes, value.toULongLong());
        break;
    case VProtocolDef::DT_FLOAT: {
        const float f = float(value.toDouble());
        quint32 bits;
        std::memcpy(&bits, &f, sizeof bits);
        protocolArgAppend<quint32>(m_bytes, bits);
        break;
    }
    case VProtocolDef::DT_DOUBLE: {
        const double d = value.toDouble();
        quint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        protocolArgAppend<quint64>(m_bytes, bits);
        break;
    }
    case VProtocolDef::DT_BINARY:
        protocolArgAppendBlock(m_bytes,
            protocolArgIsText(value) ? value.toString().toLocal8Bit() : value.toByteArray());
        break;
    case VProtocolDef::DT_ASCII:
        protocolArgAppendBlock(
            m_bytes, protocolArgIsText(value) ? value.toString().toLatin1() : value.toByteArray());
        break;
    default:
        break;
    }
}

ProtocolArg::ProtocolArg(uchar type, quint16 field, const QVariant &value, const QByteArray &record)
    : m_type(type)
    , m_field(field)
    , m_value(value)
    , m_bytes(record)
{ }

QString ProtocolArg::utf8String() const
{
    const QByteArray bytes = m_value.toByteArray();
    const qsizetype zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero >= 0 ? bytes.left(zero) : bytes);
}

QList<ProtocolArg> ProtocolArg::fromByteArray(const QByteArray &bytes)
{
    QList<ProtocolArg> args;
    const uchar *const begin = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    while (pos < size) {
        const qsizetype start = pos;
        if (size - pos < 3)
            break; // not even type and field
        const uchar type = begin[pos];
        const quint16 field = qFromLittleEndian<quint16>(begin + pos + 1);
        pos += 3;
        const qsizetype left = size - pos;
        const uchar *p = begin + pos;
        QVariant value;
        qsizetype width = 0;
        bool last = false;
        switch (type) {
        case VProtocolDef::DT_INT8:
            width = 1;
            if (left >= width)
                value = int(qint8(p[0]));
            break;
        case VProtocolDef::DT_UINT8:
            width = 1;
            if (left >= width)
                value = int(p[0]);
            break;
        case VProtocolDef::DT_INT16:
            width = 2;
            if (left >= width)
                value = int(qFromLittleEndian<qint16>(p));
            break;
        case VProtocolDef::DT_UINT16:
            width = 2;
            if (left >= width)
                value = int(qFromLittleEndian<quint16>(p));
            break;
        case VProtocolDef::DT_INT32:
            width = 4;
            if (left >= width)
                value = int(qFromLittleEndian<qint32>(p));
            break;
        case VProtocolDef::DT_UINT32:
            width = 4;
            if (left >= width)
                value = uint(qFromLittleEndian<quint32>(p));
            break;
        case VProtocolDef::DT_INT64:
            width = 8;
            if (left >= width)
                value = qFromLittleEndian<qint64>(p);
            break;
        case VProtocolDef::DT_UINT64:
            width = 8;
            if (left >= width)
                value = qFromLittleEndian<quint64>(p);
            break;
        case VProtocolDef::DT_FLOAT: {
            width = 4;
            if (left >= width) {
                const quint32 bits = qFromLittleEndian<quint32>(p);
                float f;
                std::memcpy(&f, &bits, sizeof f);
                value = double(f);
            }
            break;
        }
        case VProtocolDef::DT_DOUBLE: {
            width = 8;
            if (left >= width) {
                const quint64 bits = qFromLittleEndian<quint64>(p);
                double d;
                std::memcpy(&d, &bits, sizeof d);
                value = d;
            }
            break;
        }
        case VProtocolDef::DT_BINARY: {
            width = 4;
            if (left < width)
                break;
            const qint32 count = qFromLittleEndian<qint32>(p);
            const qsizetype available = left - 4;
            qsizetype taken = count;
            if (count < 0 || count > available) {
                // A count that does not fit takes what is left and ends the reading.
                taken = available;
                last = true;
            }
            value = QByteArray(reinterpret_cast<const char *>(p + 4), taken);
            width = 4 + taken;
            break;
        }
        default:
            // No value encoding: no argument, the next byte starts the next record.
            continue;
        }
        if (left < width)
            break; // the value does not fit: the record is cut off
        pos += width;
        args.append(ProtocolArg(type, field, value, bytes.mid(start, pos - start)));
        if (last)
            break;
    }
    return args;
}

bool ProtocolArg::isSecretField(quint16 field)
{
    switch (field) {
    case VProtocolDef::DF_PASSWORD:
    case VProtocolDef::DF_CLEARPASSWORD:
    case VProtocolDef::DF_LOGINID:
    case VProtocolDef::DF_AESKEY:
    case VProtocolDef::DF_RSAKEY:
    case VProtocolDef::DF_ACCESSKEY:
    case VProtocolDef::DF_PIN:
        return true;
    default:
        return false;
    }
}

void writeProtocolArg(
    QDebug &debug, const ProtocolArg &arg, const QMetaObject *metaObject, bool tagListsAsLists)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << "ProtocolArg("
                              << VProtocolDef::keyName(metaObject, "DataField", arg.field()) << "-"
                              << VProtocolDef::keyName(metaObject, "DataType", arg.type()) << ", ";
    const QVariant value = arg.variant();
    if (ProtocolArg::isSecretField(arg.field())) {
        debug << "<redacted>";
    } else if (tagListsAsLists && value.canConvert<VTagList>()) {
        debug << value.value<VTagList>();
    } else if (arg.type() == VProtocolDef::DT_BINARY
        && value.metaType().id() == QMetaType::QByteArray) {
        // Readable letters stay as they are, everything else is percent-encoded.
        static const QByteArray keep = QStringLiteral("äüöÄÜÖß<>()<>+-*~'#").toUtf8();
        debug << value.toByteArray().toPercentEncoding(keep);
    } else {
        debug << value.toString().toUtf8();
    }
    debug << ")";
}

QDebug operator<<(QDebug debug, const ProtocolArg &arg)
{
    writeProtocolArg(debug, arg, &VProtocolDef::staticMetaObject);
    return debug;
}

} // namespace vorlyn::vprotocol
