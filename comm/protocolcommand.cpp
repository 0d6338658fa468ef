#include "protocolcommand.h"

#include <QDebug>
#include <QtEndian>

namespace vorlyn::vprotocol {

ProtocolCommand::ProtocolCommand(quint16 applicationId, quint16 command)
    : m_command(command)
    , m_applicationId(applicationId)
{ }

ProtocolCommand::ProtocolCommand(const ProtocolCommand &other)
    : VProtocolDef()
    , m_command(other.m_command)
    , m_requestId(other.m_requestId)
    , m_responseId(other.m_responseId)
    , m_applicationId(other.m_applicationId)
    , m_applicationServerId(other.m_applicationServerId)
    , m_errorCode(other.m_errorCode)
{ }

ProtocolCommand &ProtocolCommand::operator=(const ProtocolCommand &other)
{
    m_command = other.m_command;
    m_requestId = other.m_requestId;
    m_responseId = other.m_responseId;
    m_applicationId = other.m_applicationId;
    m_applicationServerId = other.m_applicationServerId;
    m_errorCode = other.m_errorCode;
    return *this;
}

ProtocolCommand::~ProtocolCommand() = default;

QByteArray ProtocolCommand::create() const
{
    QByteArray bytes(Size, Qt::Uninitialized);
    uchar *p = reinterpret_cast<uchar *>(bytes.data());
    qToLittleEndian<quint16>(m_command, p);
    qToLittleEndian<quint32>(m_requestId, p + 2);
    qToLittleEndian<quint32>(m_responseId, p + 6);
    qToLittleEndian<quint16>(m_applicationId, p + 10);
    qToLittleEndian<quint16>(m_applicationServerId, p + 12);
    qToLittleEndian<quint32>(m_errorCode, p + 14);
    return bytes;
}

ProtocolCommand ProtocolCommand::fromByteArray(const QByteArray &bytes)
{
    ProtocolCommand command;
    if (bytes.size() != Size)
        return command;
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    command.m_command = qFromLittleEndian<quint16>(p);
    command.m_requestId = qFromLittleEndian<quint32>(p + 2);
    command.m_responseId = qFromLittleEndian<quint32>(p + 6);
    command.m_applicationId = qFromLittleEndian<quint16>(p + 10);
    command.m_applicationServerId = qFromLittleEndian<quint16>(p + 12);
    command.m_errorCode = qFromLittleEndian<quint32>(p + 14);
    return command;
}

QDebug operator<<(QDebug debug, const ProtocolCommand &command)
{
    QDebugStateSaver saver(debug);
    debug.noquote() << "ProtocolCommand("
                    << VProtocolDef::keyName("Application", command.applicationId()) << ", "
                    << VProtocolDef::keyName("Command", command.command()) << ", "
                    << VProtocolDef::keyName("Error", command.errorCode()) << ", "
                    << command.requestId() << "-> " << command.responseId() << " @"
                    << command.applicationServerId() << ")";
    return debug;
}

} // namespace vorlyn::vprotocol
