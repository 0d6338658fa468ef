#include "protocolheader.h"

#include <QtEndian>

#include <atomic>

namespace vorlyn::vprotocol {

namespace {
// Wraps from 255 to 0 by the width of its type. Atomic only to keep the access well defined.
std::atomic<quint8> s_protocolHeaderCounter { 0 };
} // namespace

ProtocolHeader::ProtocolHeader(quint16 headerValue)
    : m_messageId(s_protocolHeaderCounter.load(std::memory_order_relaxed))
{
    setHeaderValue(headerValue);
}

void ProtocolHeader::setHeaderValue(quint16 value)
{
    if (value == 0 || value == 1)
        m_headerValue = value;
}

QByteArray ProtocolHeader::create() const
{
    QByteArray bytes(Size, Qt::Uninitialized);
    uchar *p = reinterpret_cast<uchar *>(bytes.data());
    p[0] = m_identifier;
    p[1] = m_versionX;
    p[2] = m_versionY;
    p[3] = m_messageId;
    qToLittleEndian<quint16>(m_headerValue, p + 4);
    qToLittleEndian<quint32>(m_packetLength, p + 6);
    s_protocolHeaderCounter.fetch_add(1, std::memory_order_relaxed);
    return bytes;
}

ProtocolHeader ProtocolHeader::fromByteArray(const QByteArray &bytes)
{
    ProtocolHeader header(1);
    if (bytes.size() != Size)
        return header;
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    header.m_identifier = p[0];
    header.m_versionX = p[1];
    header.m_versionY = p[2];
    header.m_messageId = p[3];
    // Stored as read: a header from the wire may carry a value that setHeaderValue refuses.
    header.m_headerValue = qFromLittleEndian<quint16>(p + 4);
    header.m_packetLength = qFromLittleEndian<quint32>(p + 6);
    return header;
}

quint8 ProtocolHeader::messageCounter()
{
    return s_protocolHeaderCounter.load(std::memory_order_relaxed);
}

} // namespace vorlyn::vprotocol
