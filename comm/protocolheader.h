#ifndef VORLYN_PROTOCOLHEADER_H
#define VORLYN_PROTOCOLHEADER_H

#include "vcomm_export.h"

#include <QByteArray>

namespace vorlyn::vprotocol {

/*
 * The 10-byte header of a protocol message: identifier 't', version 0.1, a message id taken
 * from a process-wide counter, the header value (0 plain payload, 1 payload encrypted with the
 * session key) and the payload length. The flags word (MSF_CACHEMESSAGE) is local and never
 * written. A plain value.
 */
class VCOMM_EXPORT ProtocolHeader
{
public:
    static const int Size = 10;

    explicit ProtocolHeader(quint16 headerValue = 1);

    quint8 identifier() const { return m_identifier; }
    void setIdentifier(quint8 value) { m_identifier = value; }
    quint8 versionX() const { return m_versionX; }
    void setVersionX(quint8 value) { m_versionX = value; }
    quint8 versionY() const { return m_versionY; }
    void setVersionY(quint8 value) { m_versionY = value; }
    quint8 messageId() const { return m_messageId; }
    void setMessageId(quint8 value) { m_messageId = value; }
    quint16 headerValue() const { return m_headerValue; }
    // Only 0 and 1 are header values; anything else is ignored.
    void setHeaderValue(quint16 value);
    quint32 flags() const { return m_flags; }
    void setFlags(quint32 value) { m_flags = value; }
    quint32 packetLength() const { return m_packetLength; }
    void setPacketLength(quint32 value) { m_packetLength = value; }

    // The header bytes; advances the message counter.
    QByteArray create() const;
    // Reads exactly 10 bytes; any other size gives a default header (value 1, length 0).
    static ProtocolHeader fromByteArray(const QByteArray &bytes);

    // The process-wide message counter (informational: nobody reads the message id).
    static quint8 messageCounter();

private:
    quint8 m_identifier = 't';
    quint8 m_versionX = 0;
    quint8 m_versionY = 1;
    quint8 m_messageId = 0;
    quint16 m_headerValue = 1;
    quint32 m_flags = 0;
    quint32 m_packetLength = 0;
};

} // namespace vorlyn::vprotocol

#endif
