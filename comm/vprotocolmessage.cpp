#include "vprotocolmessage.h"

#include "vdebug.h"
#include "vhandoff.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QtEndian>

namespace vorlyn {

class VProtocolMessageData : public QSharedData
{
public:
    vprotocol::ProtocolHeader header { 1 };
    vprotocol::ProtocolCommand command { 0, 0 };
    QList<vprotocol::ProtocolArg> args;
    QByteArray argBytes;
    int cursor = -1;
};

namespace {

// A message received from another thread is acquired before its data is shared.
const VProtocolMessage &acquired(const VProtocolMessage &message)
{
    handOffAcquire(&message);
    return message;
}

} // namespace

VProtocolMessage::VProtocolMessage()
    : d(new VProtocolMessageData)
{ }

VProtocolMessage::VProtocolMessage(quint16 applicationId, quint16 command)
    : d(new VProtocolMessageData)
{
    d->command = vprotocol::ProtocolCommand(applicationId, command);
}

VProtocolMessage::VProtocolMessage(const VProtocolMessage &other)
    : VProtocolDef()
    , d(acquired(other).d)
{ }

VProtocolMessage &VProtocolMessage::operator=(const VProtocolMessage &other)
{
    handOffAcquire(this);
    handOffAcquire(&other);
    d = other.d;
    return *this;
}

VProtocolMessage::~VProtocolMessage()
{
    handOffAcquire(this);
}

vprotocol::ProtocolHeader VProtocolMessage::header() const
{
    handOffAcquire(this);
    return d->header;
}

void VProtocolMessage::setHeader(const vprotocol::ProtocolHeader &header)
{
    handOffAcquire(this);
    d->header = header;
}

vprotocol::ProtocolCommand VProtocolMessage::command() const
{
    handOffAcquire(this);
    return d->command;
}

void VProtocolMessage::setCommand(const vprotocol::ProtocolCommand &command)
{
    handOffAcquire(this);
    d->command = command;
}

void VProtocolMessage::setCommand(quint16 applicationId, quint16 command)
{
    handOffAcquire(this);
    d->command = vprotocol::ProtocolCommand(applicationId, command);
}

vprotocol::ProtocolCommand *VProtocolMessage::commandptr()
{
    handOffAcquire(this);
    return &d->command;
}

QList<vprotocol::ProtocolArg> VProtocolMessage::args() const
{
    handOffAcquire(this);
    return d->args;
}

void VProtocolMessage::setArgs(const QList<vprotocol::ProtocolArg> &args)
{
    handOffAcquire(this);
    d->args = args;
    d->argBytes.clear();
    for (const vprotocol::ProtocolArg &arg : args)
        d->argBytes.append(arg.data());
}

void VProtocolMessage::addArg(const vprotocol::ProtocolArg &arg)
{
    handOffAcquire(this);
    d->argBytes.append(arg.data());
    d->args.append(arg);
}

void VProtocolMessage::addArg(int type, int field, const QVariant &value)
{
    handOffAcquire(this);
    addArg(vprotocol::ProtocolArg(uchar(type), quint16(field), value));
}

void VProtocolMessage::addUuidArg(int field, const QUuid &uuid)
{
    handOffAcquire(this);
    QByteArray bytes(16, Qt::Uninitialized);
    uchar *p = reinterpret_cast<uchar *>(bytes.data());
    qToLittleEndian<quint32>(uuid.data1, p);
    qToLittleEndian<quint16>(uuid.data2, p + 4);
    qToLittleEndian<quint16>(uuid.data3, p + 6);
    std::copy(uuid.data4, uuid.data4 + 8, p + 8);
    addArg(DT_BINARY, field, bytes);
}

QUuid VProtocolMessage::nextUuidArg(int field)
{
    handOffAcquire(this);
    const QByteArray bytes = nextArg(field, DT_BINARY).toByteArray();
    if (bytes.size() < 16)
        return QUuid();
    const uchar *p = reinterpret_cast<const uchar *>(bytes.constData());
    return QUuid(qFromLittleEndian<quint32>(p), qFromLittleEndian<quint16>(p + 4),
        qFromLittleEndian<quint16>(p + 6), p[8], p[9], p[10], p[11], p[12], p[13], p[14], p[15]);
}

void VProtocolMessage::enableMessageCaching(bool enable)
{
    handOffAcquire(this);
    d->header.setFlags(enable ? (d->header.flags() | MSF_CACHEMESSAGE) : 0);
}

bool VProtocolMessage::isMessageCachingEnabled() const
{
    handOffAcquire(this);
    return d->header.flags() & MSF_CACHEMESSAGE;
}

QByteArray VProtocolMessage::createMessage() const
{
    handOffAcquire(this);
    vprotocol::ProtocolHeader header = d->header;
    if (header.headerValue() == 1) {
        header.setPacketLength(0);
        return header.create();
    }
    header.setPacketLength(quint32(vprotocol::ProtocolCommand::Size + d->argBytes.size()));
    return header.create() + d->command.create() + d->argBytes;
}

VProtocolMessage VProtocolMessage::fromByteArray(const QByteArray &bytes)
{
    VProtocolMessage message;
    const int headerSize = vprotocol::ProtocolHeader::Size;
    const int commandSize = vprotocol::ProtocolCommand::Size;
    message.d->header = vprotocol::ProtocolHeader::fromByteArray(bytes.left(headerSize));
    message.d->command
        = vprotocol::ProtocolCommand::fromByteArray(bytes.mid(headerSize, commandSize));
    if (bytes.size() > headerSize + commandSize)
        message.setArgs(vprotocol::ProtocolArg::fromByteArray(bytes.mid(headerSize + commandSize)));
    return message;
}

void VProtocolMessage::beginArgs()
{
    handOffAcquire(this);
    d->cursor = -1;
}

void VProtocolMessage::endArgs()
{
    handOffAcquire(this);
    d->cursor = int(d->args.size());
}

bool VProtocolMessage::hasNextArg(int field, int type) const
{
    handOffAcquire(this);
    const int next = d->cursor + 1;
    if (next < 0 || next >= d->args.size())
        return false;
    const vprotocol::ProtocolArg &arg = d->args.at(next);
    return (field == 0 || arg.field() == field) && (type == 0 || arg.type() == type);
}

QVariant VProtocolMessage::nextArg(int field, int type)
{
    handOffAcquire(this);
    const int next = d->cursor + 1;
    if (next < 0 || next >= d->args.size()) {
        VDEBUG("Protocol") << "Argument index out of range!";
        return QVariant();
    }
    d->cursor = next;
    return checkVariantFromArg(d->args.at(next), field, type);
}

bool VProtocolMessage::hasPreviousArg() const
{
    handOffAcquire(this);
    return !d->args.isEmpty() && d->cursor >= 1;
}

QVariant VProtocolMessage::previousArg(int field, int type)
{
    handOffAcquire(this);
    if (d->cursor < 1 || d->cursor - 1 >= d->args.size()) {
        VDEBUG("Protocol") << "Argument index out of range!";
        return QVariant();
    }
    --d->cursor;
    return checkVariantFromArg(d->args.at(d->cursor), field, type);
}

int VProtocolMessage::savePos() const
{
    handOffAcquire(this);
    return d->cursor;
}

void VProtocolMessage::restorePos(int position)
{
    handOffAcquire(this);
    d->cursor = position;
}

int VProtocolMessage::currentField() const
{
    handOffAcquire(this);
    if (d->cursor < 0 || d->cursor >= d->args.size())
        return 0;
    return d->args.at(d->cursor).field();
}

int VProtocolMessage::currentType() const
{
    handOffAcquire(this);
    if (d->cursor < 0 || d->cursor >= d->args.size())
        return 0;
    return d->args.at(d->cursor).type();
}

QVariant VProtocolMessage::checkVariantFromArg(
    const vprotocol::ProtocolArg &arg, int field, int type) const
{
    handOffAcquire(this);
    if (field != 0 && field != arg.field()) {
        VDEBUG("Protocol") << "Expected:" << keyName("DataField", field).constData()
                           << " Found:" << keyName("DataField", arg.field()).constData();
        return QVariant();
    }
    if (type != 0 && type != arg.type()) {
        VDEBUG("Protocol") << "Expected:" << keyName("DataType", type).constData()
                           << " Found:" << keyName("DataType", arg.type()).constData();
        return QVariant();
    }
    return arg.variant();
}

bool VProtocolMessage::isValidIp(const QString &ip)
{
    if (ip.isEmpty())
        return false;
    const QHostAddress address(ip);
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    return !(address.isNull() || address == QHostAddress(QHostAddress::LocalHost)
        || address == QHostAddress(QHostAddress::AnyIPv4)
        || address == QHostAddress(QHostAddress::Broadcast));
}

namespace {

bool protocolMessageUsableInterface(const QNetworkInterface &interface)
{
    const auto flags = interface.flags();
    return interface.isValid() && flags.testFlag(QNetworkInterface::IsUp)
        && flags.testFlag(QNetworkInterface::IsRunning)
        && !flags.testFlag(QNetworkInterface::IsLoopBack);
}

} // namespace

QString VProtocolMessage::getLocalIp(QString *netmask)
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        if (!protocolMessageUsableInterface(interface))
            continue;
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            const QString ip = entry.ip().toString();
            VDEBUG("Protocol") << ip;
            if (isValidIp(ip)) {
                if (netmask)
                    *netmask = entry.netmask().toString();
                return ip;
            }
        }
    }
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    if (info.error() != QHostInfo::NoError)
        return QString();
    const auto addresses = info.addresses();
    for (const QHostAddress &address : addresses) {
        if (!address.isNull() && isValidIp(address.toString()))
            return address.toString();
    }
    return QLatin1String("");
}

bool VProtocolMessage::gotValidInterface()
{
    return isValidIp(getLocalIp());
}

QStringList VProtocolMessage::getValidInterfaces()
{
    QStringList result;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        if (!protocolMessageUsableInterface(interface))
            continue;
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            const QString ip = entry.ip().toString();
            if (isValidIp(ip) && !result.contains(ip))
                result.append(ip);
        }
    }
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    if (info.error() == QHostInfo::NoError) {
        const auto addresses = info.addresses();
        for (const QHostAddress &address : addresses) {
            const QString ip = address.toString();
            if (!address.isNull() && isValidIp(ip) && !result.contains(ip))
                result.append(ip);
        }
    }
    return result;
}

QString VProtocolMessage::subNetMaskOfInterface(const QString &ip)
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        if (!protocolMessageUsableInterface(interface))
            continue;
        const auto entries = interface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            if (entry.ip().toString() == ip)
                return entry.netmask().toString();
        }
    }
    return QString();
}

QDebug operator<<(QDebug debug, const VProtocolMessage &message)
{
    const QMetaObject *mo = message.metaObject();
    const vprotocol::ProtocolCommand command = message.command();
    {
        QDebugStateSaver saver(debug);
        debug.noquote().nospace() << mo->className() << "(ProtocolCommand("
                                  << VProtocolDef::keyName(
                                         mo, "Application", command.applicationId())
                                  << ", " << VProtocolDef::keyName(mo, "Command", command.command())
                                  << ", " << VProtocolDef::keyName(mo, "Error", command.errorCode())
                                  << ", " << command.requestId() << "-> " << command.responseId()
                                  << " @" << command.applicationServerId() << ")";
        const auto args = message.args();
        for (const vprotocol::ProtocolArg &arg : args) {
            debug << ", ";
            vprotocol::writeProtocolArg(debug, arg, mo, true);
        }
        debug << ")";
    }
    return debug;
}

} // namespace vorlyn
