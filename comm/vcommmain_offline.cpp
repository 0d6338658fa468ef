// The offline messages and the message stack of VCommMain: two per-user stores of whole
// protocol messages, filed by application id and kept in XML files in the user's database
// folder.

#include "vcommmain.h"

#include "request.h"
#include "vcommnetinterface.h"
#include "vdebug.h"
#include "vdir.h"

#include <QDataStream>
#include <QFile>
#include <QLocale>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace vorlyn {

namespace {

const QString CommMainOfflineExtension = QStringLiteral("offlinemsgdb");
const QString CommMainStackExtension = QStringLiteral("msgstackdb");

int commMainCount(const QMap<quint16, QList<VProtocolMessage *>> &store)
{
    int count = 0;
    for (const QList<VProtocolMessage *> &list : store)
        count += int(list.size());
    return count;
}

void commMainClear(QMap<quint16, QList<VProtocolMessage *>> *store)
{
    for (const QList<VProtocolMessage *> &list : std::as_const(*store))
        qDeleteAll(list);
    store->clear();
}

void commMainWriteMessage(QXmlStreamWriter &xml, const VProtocolMessage &message)
{
    const vprotocol::ProtocolCommand command = message.command();
    const QList<vprotocol::ProtocolArg> args = message.args();
    xml.writeStartElement(QStringLiteral("Message"));
    xml.writeAttribute(QStringLiteral("command"), QString::number(command.command()));
    xml.writeAttribute(QStringLiteral("reqid"), QString::number(command.requestId()));
    xml.writeAttribute(QStringLiteral("respid"), QString::number(command.responseId()));
    xml.writeAttribute(QStringLiteral("appid"), QString::number(command.applicationId()));
    xml.writeAttribute(
        QStringLiteral("appserverid"), QString::number(command.applicationServerId()));
    xml.writeAttribute(QStringLiteral("reqflag"), QString::number(command.errorCode()));
    xml.writeAttribute(QStringLiteral("args"), QString::number(args.size()));
    for (const vprotocol::ProtocolArg &arg : args) {
        xml.writeStartElement(QStringLiteral("Arg"));
        xml.writeAttribute(QStringLiteral("type"), QString::number(arg.type()));
        xml.writeAttribute(QStringLiteral("field"), QString::number(arg.field()));
        const QVariant value = arg.variant();
        switch (arg.type()) {
        case VProtocolDef::DT_INT8:
        case VProtocolDef::DT_UINT8:
        case VProtocolDef::DT_INT16:
        case VProtocolDef::DT_UINT16:
        case VProtocolDef::DT_INT32:
            xml.writeCharacters(QString::number(value.toInt()));
            break;
        case VProtocolDef::DT_UINT32:
            xml.writeCharacters(QString::number(value.toUInt()));
            break;
        case VProtocolDef::DT_INT64:
            xml.writeCharacters(QString::number(value.toLongLong()));
            break;
        case VProtocolDef::DT_UINT64:
            xml.writeCharacters(QString::number(value.toULongLong()));
            break;
        case VProtocolDef::DT_FLOAT:
        case VProtocolDef::DT_DOUBLE:
            // All the digits it takes to read the same value back.
            xml.writeCharacters(
                QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest));
            break;
        case VProtocolDef::DT_BINARY:
        case VProtocolDef::DT_ASCII:
            if (value.metaType().id() == QMetaType::QString) {
                xml.writeCharacters(value.toString());
            } else {
                xml.writeAttribute(QStringLiteral("b"), QStringLiteral("1"));
                xml.writeCharacters(QString::fromLatin1(value.toByteArray().toHex()));
            }
            break;
        default:
            break;
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

QVariant commMainArgValue(int type, const QString &text, bool binary)
{
    switch (type) {
    case VProtocolDef::DT_INT8:
        return int(qint8(text.toInt()));
    case VProtocolDef::DT_UINT8:
        return int(quint8(text.toInt()));
    case VProtocolDef::DT_INT16:
        return int(qint16(text.toInt()));
    case VProtocolDef::DT_UINT16:
        return int(quint16(text.toInt()));
    case VProtocolDef::DT_INT32:
        return text.toInt();
    case VProtocolDef::DT_UINT32:
        return text.toUInt();
    case VProtocolDef::DT_INT64:
        return text.toLongLong();
    case VProtocolDef::DT_UINT64:
        return text.toULongLong();
    case VProtocolDef::DT_FLOAT:
        return double(text.toFloat());
    case VProtocolDef::DT_DOUBLE:
        return text.toDouble();
    case VProtocolDef::DT_BINARY:
    case VProtocolDef::DT_ASCII:
        if (binary)
            return QByteArray::fromHex(text.toLatin1());
        return text;
    default:
        return QVariant();
    }
}

// The reader stands on the start tag of a Message element.
VProtocolMessage *commMainReadMessage(QXmlStreamReader &xml)
{
    if (!xml.isStartElement() || xml.name() != QLatin1String("Message"))
        return nullptr;
    const QXmlStreamAttributes attributes = xml.attributes();
    auto *message = new VProtocolMessage;
    message->setHeader(vprotocol::ProtocolHeader(1));
    vprotocol::ProtocolCommand command(quint16(attributes.value(QLatin1String("appid")).toUInt()),
        quint16(attributes.value(QLatin1String("command")).toUInt()));
    // The ids and the error code are unsigned 32-bit numbers.
    command.setRequestId(attributes.value(QLatin1String("reqid")).toUInt());
    command.setResponseId(attributes.value(QLatin1String("respid")).toUInt());
    command.setApplicationServerId(
        quint16(attributes.value(QLatin1String("appserverid")).toUInt()));
    command.setErrorCode(attributes.value(QLatin1String("reqflag")).toUInt());
    message->setCommand(command);
    int expected = attributes.value(QLatin1String("args")).toInt();
    while (!xml.atEnd()) {
        if (expected <= 0 && xml.isEndElement())
            break;
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("Arg")) {
            --expected;
            const QXmlStreamAttributes argAttributes = xml.attributes();
            const int type = int(quint8(argAttributes.value(QLatin1String("type")).toUInt()));
            const int field = int(quint16(argAttributes.value(QLatin1String("field")).toUInt()));
            const bool binary = argAttributes.value(QLatin1String("b")) == QLatin1String("1");
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            message->addArg(type, field, commMainArgValue(type, text, binary));
        }
    }
    return message;
}

} // namespace

VProtocolMessage *VCommMain::storedMessageFromBytes(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    stream.setByteOrder(QDataStream::LittleEndian);
    quint8 identifier = 0;
    quint8 ignored = 0;
    quint16 headerValue = 0;
    quint32 packetLength = 0;
    stream >> identifier >> ignored >> ignored >> ignored >> headerValue >> packetLength;
    if (stream.status() != QDataStream::Ok || identifier != 0x74)
        return nullptr;
    quint16 commandId = 0;
    quint32 requestId = 0;
    quint32 responseId = 0;
    quint16 applicationId = 0;
    quint16 serverId = 0;
    quint32 errorCode = 0;
    stream >> commandId >> requestId >> responseId >> applicationId >> serverId >> errorCode;
    if (stream.status() != QDataStream::Ok)
        return nullptr;
    auto *message = new VProtocolMessage;
    message->setHeader(vprotocol::ProtocolHeader(1));
    vprotocol::ProtocolCommand command(applicationId, commandId);
    command.setRequestId(requestId);
    command.setResponseId(responseId);
    command.setApplicationServerId(serverId);
    command.setErrorCode(errorCode);
    message->setCommand(command);
    if (packetLength > quint32(VCommNetInterface::CommandSize)) {
        const qsizetype start = VCommNetInterface::HeaderSize + VCommNetInterface::CommandSize;
        const QByteArray fields = bytes.mid(
            start, qMin(qsizetype(packetLength - VCommNetInterface::CommandSize), bytes.size()));
        // Whatever the reader makes of the records is used.
        VCommNetInterface::readMessageFields(message, fields.constData(), int(fields.size()));
    }
    return message;
}

QByteArray VCommMain::messagesToXml(const QMap<quint16, QList<VProtocolMessage *>> &store)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(false);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Messages"));
    xml.writeAttribute(QStringLiteral("count"), QString::number(commMainCount(store)));
    for (const QList<VProtocolMessage *> &list : store) {
        for (const VProtocolMessage *message : list)
            commMainWriteMessage(xml, *message);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

void VCommMain::messagesFromXml(
    const QByteArray &bytes, QMap<quint16, QList<VProtocolMessage *>> *store)
{
    QXmlStreamReader xml(bytes);
    int remaining = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("Messages")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            remaining = attributes.hasAttribute(QLatin1String("count"))
                ? attributes.value(QLatin1String("count")).toInt()
                : -1;
        } else if (xml.name() == QLatin1String("Message")) {
            if (VProtocolMessage *message = commMainReadMessage(xml))
                (*store)[message->command().applicationId()].append(message);
            if (remaining > 0 && --remaining == 0)
                break;
        }
    }
}

QString VCommMain::storeFileName(const QString &extension) const
{
    // Only a numeric user id names a file: nothing a peer or a login name holds reaches a path.
    const quint32 id = currentUserId();
    if (id == 0)
        return QString();
    return QStringLiteral("%1/%2.%3").arg(VDir::userdbDataPath(true)).arg(id).arg(extension);
}

void VCommMain::loadStore(const QString &extension, QMap<quint16, QList<VProtocolMessage *>> *store)
{
    const QString name = storeFileName(extension);
    if (name.isEmpty())
        return;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    messagesFromXml(file.readAll(), store);
}

void VCommMain::saveStore(
    const QString &extension, const QMap<quint16, QList<VProtocolMessage *>> &store)
{
    const QString name = storeFileName(extension);
    if (name.isEmpty())
        return;
    QFile file(name);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        VDEBUG("vcomm") << "Cannot write the message store:" << file.errorString();
        return;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.resize(0);
    file.write(messagesToXml(store));
}

void VCommMain::clearOfflineMessages()
{
    commMainClear(&m_offlineMessages);
}

void VCommMain::clearMessageStack()
{
    commMainClear(&m_messageStack);
}

int VCommMain::offlineMessagesCount() const
{
    return commMainCount(m_offlineMessages);
}

int VCommMain::messageStackCount() const
{
    return commMainCount(m_messageStack);
}

void VCommMain::loadOfflineMessages()
{
    loadStore(CommMainOfflineExtension, &m_offlineMessages);
}

void VCommMain::saveOfflineMessages()
{
    saveStore(CommMainOfflineExtension, m_offlineMessages);
}

void VCommMain::loadMessageStack()
{
    loadStore(CommMainStackExtension, &m_messageStack);
}

void VCommMain::saveMessageStack()
{
    saveStore(CommMainStackExtension, m_messageStack);
}

void VCommMain::askForOfflineMessages()
{
    if (!isOnline())
        return;
    sendMessage(new VProtocolMessage(
        VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_GETSYSTEMNOTICES));
    auto *message = new VProtocolMessage(
        VProtocolDef::APPL_USERDATA, VProtocolDef::CMD_CL_UD_GETOFFLINEMESSAGES);
    message->addArg(VProtocolDef::DT_UINT8, VProtocolDef::DF_TYPE, 1);
    message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_APPLICATIONCOUNT, 3);
    message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_APPLICATIONID,
        int(VProtocolDef::APPL_DISCUSSION));
    message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_APPLICATIONID,
        int(VProtocolDef::APPL_RECOMMENDATION));
    message->addArg(VProtocolDef::DT_UINT16, VProtocolDef::DF_APPLICATIONID,
        int(VProtocolDef::APPL_USERIMPORT));
    sendMessage(message);
}

void VCommMain::doOnSystemNotices(Request *request)
{
    int stored = 0;
    if (request && request->requestMessage()) {
        const QList<vprotocol::ProtocolArg> args = request->requestMessage()->args();
        const int count = args.isEmpty() ? 0 : int(quint16(args.first().variant().toUInt()));
        for (int i = 1; i <= count && i < args.size(); ++i) {
            if (VProtocolMessage *message
                = storedMessageFromBytes(args.at(i).variant().toByteArray())) {
                m_offlineMessages[message->command().applicationId()].append(message);
                ++stored;
            }
        }
    }
    requestSucceeded(request, nullptr);
    if (stored > 0) {
        saveOfflineMessages();
        Q_EMIT onGotOfflineMessages();
    } else if (offlineMessagesCount() > 0) {
        Q_EMIT onGotOfflineMessages();
    }
}

void VCommMain::doOnOfflineMessages(Request *request)
{
    int stored = 0;
    if (request && request->requestMessage()) {
        const QList<vprotocol::ProtocolArg> args = request->requestMessage()->args();
        const int groups = args.isEmpty() ? 0 : int(quint16(args.first().variant().toUInt()));
        int position = 1;
        for (int group = 0; group < groups && position + 1 < args.size(); ++group) {
            const quint16 applicationId = quint16(args.at(position).variant().toUInt());
            const int count = int(quint16(args.at(position + 1).variant().toUInt()));
            position += 2;
            for (int i = 0; i < count && position < args.size(); ++i, ++position) {
                if (VProtocolMessage *message
                    = storedMessageFromBytes(args.at(position).variant().toByteArray())) {
                    m_offlineMessages[applicationId].append(message);
                    ++stored;
                }
            }
        }
    }
    requestSucceeded(request, nullptr);
    if (stored > 0) {
        saveOfflineMessages();
        Q_EMIT onGotOfflineMessages();
    } else if (offlineMessagesCount() > 0) {
        Q_EMIT onGotOfflineMessages();
    }
}

bool VCommMain::getOfflineMessages(short applicationId, QList<VProtocolMessage *> &messages)
{
    const auto it = m_offlineMessages.constFind(quint16(applicationId));
    if (it == m_offlineMessages.cend())
        return false;
    messages = it.value();
    return !messages.isEmpty();
}

bool VCommMain::getFromMessageStack(short applicationId, QList<VProtocolMessage *> &messages)
{
    const auto it = m_messageStack.constFind(quint16(applicationId));
    if (it == m_messageStack.cend())
        return false;
    messages = it.value();
    return !messages.isEmpty();
}

bool VCommMain::removeFromStore(QMap<quint16, QList<VProtocolMessage *>> *store,
    short applicationId, const QList<VProtocolMessage *> &messages, bool deleteMessages)
{
    if (messages.isEmpty())
        return false;
    QList<VProtocolMessage *> &entry = (*store)[quint16(applicationId)];
    const qsizetype before = entry.size();
    entry.removeIf([&messages](VProtocolMessage *message) { return messages.contains(message); });
    if (entry.size() == before)
        return false;
    if (entry.isEmpty())
        store->remove(quint16(applicationId));
    if (deleteMessages)
        qDeleteAll(messages);
    return true;
}

void VCommMain::removeOfflineMessages(
    short applicationId, const QList<VProtocolMessage *> &messages, bool deleteMessages)
{
    if (removeFromStore(&m_offlineMessages, applicationId, messages, deleteMessages))
        saveOfflineMessages();
}

VProtocolMessage *VCommMain::saveToMessageStack(short applicationId, VProtocolMessage *message)
{
    if (!message)
        return nullptr;
    auto *stored = new VProtocolMessage(*message);
    m_messageStack[quint16(applicationId)].append(stored);
    saveMessageStack();
    return stored;
}

void VCommMain::removeFromMessageStack(
    short applicationId, const QList<VProtocolMessage *> &messages, bool deleteMessages)
{
    for (auto it = m_messageStack.cbegin(); it != m_messageStack.cend(); ++it) {
        for (const VProtocolMessage *message : it.value())
            VDEBUG("vcomm") << "Message stack" << it.key() << *message;
    }
    if (removeFromStore(&m_messageStack, applicationId, messages, deleteMessages))
        saveMessageStack();
}

} // namespace vorlyn
