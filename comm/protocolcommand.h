#ifndef VORLYN_PROTOCOLCOMMAND_H
#define VORLYN_PROTOCOLCOMMAND_H

#include "vprotocoldef.h"

class QDebug;

namespace vorlyn::vprotocol {

/*
 * The 18-byte command part of a protocol message: command, request id, response id,
 * application id, application server id (0xFFFF when none is named) and error code.
 */
class VCOMM_EXPORT ProtocolCommand : public VProtocolDef
{
    Q_OBJECT

public:
    static const int Size = 18;

    explicit ProtocolCommand(quint16 applicationId = 0, quint16 command = 0);
    ProtocolCommand(const ProtocolCommand &other);
    ProtocolCommand &operator=(const ProtocolCommand &other);
    ~ProtocolCommand() override;

    quint16 command() const { return m_command; }
    void setCommand(quint16 value) { m_command = value; }
    quint32 requestId() const { return m_requestId; }
    void setRequestId(quint32 value) { m_requestId = value; }
    quint32 responseId() const { return m_responseId; }
    void setResponseId(quint32 value) { m_responseId = value; }
    quint16 applicationId() const { return m_applicationId; }
    void setApplicationId(quint16 value) { m_applicationId = value; }
    quint16 applicationServerId() const { return m_applicationServerId; }
    void setApplicationServerId(quint16 value) { m_applicationServerId = value; }
    quint32 errorCode() const { return m_errorCode; }
    void setErrorCode(quint32 value) { m_errorCode = value; }

    QByteArray create() const;
    // Reads exactly 18 bytes; any other size gives a command part of zeros (server id 0xFFFF).
    static ProtocolCommand fromByteArray(const QByteArray &bytes);

private:
    quint16 m_command = 0;
    quint32 m_requestId = 0;
    quint32 m_responseId = 0;
    quint16 m_applicationId = 0;
    quint16 m_applicationServerId = 0xFFFF;
    quint32 m_errorCode = 0;
};

// "ProtocolCommand(application, command, error, request-> response @server)", keys by name.
VCOMM_EXPORT QDebug operator<<(QDebug debug, const ProtocolCommand &command);

} // namespace vorlyn::vprotocol

#endif
