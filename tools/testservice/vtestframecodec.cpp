#include "vtestframecodec.h"

#include "vtestcrypto.h"
#include "vtestprotocol.h"

#include <QtEndian>

#include <cstring>

namespace vorlyn {

namespace {

void vtestFrameSetError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

template <typename T> void vtestFrameAppend(QByteArray *out, T value)
{
    char bytes[sizeof(T)];
    qToLittleEndian<T>(value, bytes);
    out->append(bytes, sizeof(T));
}

// Reads a little-endian value at pos and advances it; false when the data ends first.
template <typename T> bool vtestFrameRead(const QByteArray &data, qsizetype *pos, T *value)
{
    if (data.size() - *pos < qsizetype(sizeof(T)))
        return false;
    *value = qFromLittleEndian<T>(data.constData() + *pos);
    *pos += sizeof(T);
    return true;
}

QByteArray vtestFrameBytesOf(quint8 type, const QVariant &value)
{
    if (value.typeId() == QMetaType::QString) {
        return type == testservice::DT_ASCII ? value.toString().toLatin1()
                                             : value.toString().toUtf8();
    }
    return value.toByteArray();
}

} // namespace

QByteArray VTestFrameCodec::encodeCommand(const VTestMessage &message)
{
    QByteArray out;
    out.reserve(CommandSize);
    vtestFrameAppend<quint16>(&out, message.command);
    vtestFrameAppend<quint32>(&out, message.requestId);
    vtestFrameAppend<quint32>(&out, message.responseId);
    vtestFrameAppend<quint16>(&out, message.applicationId);
    vtestFrameAppend<quint16>(&out, message.applicationServerId);
    vtestFrameAppend<quint32>(&out, message.errorCode);
    return out;
}

QByteArray VTestFrameCodec::encodeArgs(const QList<VTestArg> &args)
{
    using namespace testservice;
    QByteArray out;
    for (const VTestArg &arg : args) {
        const quint8 wireType = arg.type == DT_ASCII ? quint8(DT_BINARY) : arg.type;
        out.append(char(wireType));
        vtestFrameAppend<quint16>(&out, arg.field);
        switch (arg.type) {
        case DT_INT8:
        case DT_UINT8:
            vtestFrameAppend<quint8>(&out, quint8(arg.value.toLongLong()));
            break;
        case DT_INT16:
        case DT_UINT16:
            vtestFrameAppend<quint16>(&out, quint16(arg.value.toLongLong()));
            break;
        case DT_INT32:
        case DT_UINT32:
            vtestFrameAppend<quint32>(&out, quint32(arg.value.toLongLong()));
            break;
        case DT_INT64:
            vtestFrameAppend<qint64>(&out, arg.value.toLongLong());
            break;
        case DT_UINT64:
            vtestFrameAppend<quint64>(&out, arg.value.toULongLong());
            break;
        case DT_FLOAT:
            vtestFrameAppend<float>(&out, float(arg.value.toDouble()));
            break;
        case DT_DOUBLE:
            vtestFrameAppend<double>(&out, arg.value.toDouble());
            break;
        case DT_BINARY:
        case DT_ASCII: {
            const QByteArray bytes = vtestFrameBytesOf(arg.type, arg.value);
            vtestFrameAppend<quint32>(&out, quint32(bytes.size()));
            out.append(bytes);
            break;
        }
        default:
            break;
        }
    }
    return out;
}

QByteArray VTestFrameCodec::encodeFrame(const VTestMessage &message, const QByteArray &sessionKey)
{
    QByteArray payload = encodeCommand(message) + encodeArgs(message.args);
    if (message.headerValue == 1 && sessionKey.size() == VTestCrypto::SessionKeySize) {
        payload = VTestCrypto::sealEnvelope(sessionKey, payload);
        if (payload.isEmpty())
            return QByteArray();
    }
    QByteArray frame;
    frame.reserve(HeaderSize + payload.size());
    frame.append("t\x00\x01\x00", 4);
    vtestFrameAppend<quint16>(&frame, message.headerValue);
    vtestFrameAppend<quint32>(&frame, quint32(payload.size()));
    frame.append(payload);
    return frame;
}

bool VTestFrameCodec::decodeArgs(const QByteArray &data, QList<VTestArg> *args, QString *error)
{
    using namespace testservice;
    qsizetype pos = 0;
    while (pos < data.size()) {
        const qsizetype start = pos;
        quint8 type = 0;
        quint16 field = 0;
        if (!vtestFrameRead(data, &pos, &type) || !vtestFrameRead(data, &pos, &field)) {
            vtestFrameSetError(
                error, QStringLiteral("argument record cut short at byte %1").arg(start));
            return false;
        }
        QVariant value;
        bool complete = true;
        switch (type) {
        case DT_INT8: {
            qint8 v = 0;
            complete = vtestFrameRead(data, &pos, &v);
            value = int(v);
            break;
        }
        case DT_UINT8: {
            quint8 v = 0;
            complete = vtestFrameRead(data, &pos, &v);
            value = int(v);
            break;
        }
        case DT_INT16: {
            qint16 v = 0;
            complete = vtestFrameRead(data, &pos, &v);
            value = int(v);
            break;
        }
        case DT_UINT16: {
            quint16 v = 0;
            complete = vtestFrameRead(data, &pos, &v);
            value = int(v);
            break;
        }
        case DT_INT32: {
            qint32 v = 0;
            complete = vtestFrameRead(data, &pos, &v);
            value = int(v);
            break;
        }
        case DT_UINT32: {
            quint32 v = 0;
            complete = vtestFrameRead(data, &pos, &v);
            value = uint(v);
            break;
        }
        case DT_INT64: {
            qint64 v = 0;
            complete = vtestFrameRead(data, &pos, &v);
            value = qlonglong(v);
            break;
        }
        case DT_UINT64: {
            quint64 v = 0;
            complete = vtestFrameRead(data, &pos, &v);
            value = qulonglong(v);
            break;
        }
        case DT_FLOAT: {
            float v = 0;
            complete = vtestFrameRead(data, &pos, &v);
            value = double(v);
            break;
        }
        case DT_DOUBLE: {
            double v = 0;
            complete = vtestFrameRead(data, &pos, &v);
            value = v;
            break;
        }
        case DT_BINARY: {
            quint32 count = 0;
            complete = vtestFrameRead(data, &pos, &count);
            if (complete && count > quint64(data.size() - pos)) {
                vtestFrameSetError(error,
                    QStringLiteral("invalid binary data size %1 at byte %2").arg(count).arg(start));
                return false;
            }
            if (complete) {
                value = data.mid(pos, qsizetype(count));
                pos += qsizetype(count);
            }
            break;
        }
        default:
            // No value encoding: the record is type and field alone.
            continue;
        }
        if (!complete) {
            vtestFrameSetError(error,
                QStringLiteral("value of type %1 cut short at byte %2").arg(type).arg(start));
            return false;
        }
        if (args)
            args->append(VTestArg { type, field, value });
    }
    return true;
}

bool VTestFrameCodec::decodePayload(
    const QByteArray &payload, VTestMessage *message, QString *error)
{
    if (payload.size() < CommandSize) {
        vtestFrameSetError(error,
            QStringLiteral("payload of %1 bytes is too short for a command part")
                .arg(payload.size()));
        return false;
    }
    VTestMessage decoded;
    qsizetype pos = 0;
    vtestFrameRead(payload, &pos, &decoded.command);
    vtestFrameRead(payload, &pos, &decoded.requestId);
    vtestFrameRead(payload, &pos, &decoded.responseId);
    vtestFrameRead(payload, &pos, &decoded.applicationId);
    vtestFrameRead(payload, &pos, &decoded.applicationServerId);
    vtestFrameRead(payload, &pos, &decoded.errorCode);
    if (!decodeArgs(payload.mid(CommandSize), &decoded.args, error))
        return false;
    if (message) {
        decoded.headerValue = message->headerValue; // the payload does not carry it
        *message = decoded;
    }
    return true;
}

VTestFrameCodec::Result VTestFrameCodec::takeFrame(
    QByteArray *buffer, const QByteArray &sessionKey, VTestMessage *message, QString *error)
{
    if (buffer->size() < HeaderSize)
        return Result::NeedMore;
    const char *header = buffer->constData();
    if (std::memcmp(header, "t\x00\x01\x00", 4) != 0) {
        vtestFrameSetError(error,
            QStringLiteral("frame header starts with %1 instead of 74000100")
                .arg(QString::fromLatin1(buffer->left(4).toHex())));
        return Result::Broken;
    }
    const quint16 headerValue = qFromLittleEndian<quint16>(header + 4);
    const quint32 length = qFromLittleEndian<quint32>(header + 6);
    if (headerValue > 1) {
        vtestFrameSetError(error, QStringLiteral("header value %1").arg(headerValue));
        return Result::Broken;
    }
    if (length > quint32(MaxFrameSize - HeaderSize)) {
        vtestFrameSetError(error, QStringLiteral("packet length %1 above the limit").arg(length));
        return Result::Broken;
    }
    // A plain payload must hold a command part; an encrypted one at least one envelope block.
    if (length < quint32(headerValue == 1 ? 16 : CommandSize)) {
        vtestFrameSetError(
            error, QStringLiteral("packet length %1 too short for a command part").arg(length));
        return Result::Broken;
    }
    if (quint64(buffer->size()) < HeaderSize + quint64(length))
        return Result::NeedMore;

    QByteArray payload = buffer->mid(HeaderSize, qsizetype(length));
    buffer->remove(0, HeaderSize + qsizetype(length));

    if (headerValue == 1) {
        if (sessionKey.size() != VTestCrypto::SessionKeySize) {
            vtestFrameSetError(error, QStringLiteral("encrypted frame without a session key"));
            return Result::DroppedFrame;
        }
        QByteArray plain;
        if (!VTestCrypto::openEnvelope(sessionKey, payload, &plain, error))
            return Result::DroppedFrame;
        if (plain.size() < CommandSize) {
            vtestFrameSetError(error,
                QStringLiteral("decrypted payload of %1 bytes is too short for a command part")
                    .arg(plain.size()));
            return Result::Broken;
        }
        payload = plain;
    }
    VTestMessage decoded;
    decoded.headerValue = headerValue;
    if (!decodePayload(payload, &decoded, error))
        return Result::DroppedFrame;
    if (message)
        *message = decoded;
    return Result::Message;
}

} // namespace vorlyn
