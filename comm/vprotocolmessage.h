#ifndef VORLYN_VPROTOCOLMESSAGE_H
#define VORLYN_VPROTOCOLMESSAGE_H

#include "protocolarg.h"
#include "protocolcommand.h"
#include "protocolheader.h"
#include "vprotocoldef.h"

#include <QSharedDataPointer>
#include <QStringList>
#include <QUuid>

class QDebug;

namespace vorlyn {

class VProtocolMessageData;

/*
 * One message of the service protocol and of the module bus: header, command part and an
 * ordered argument list with a read cursor that checks the field and type of each argument it
 * reaches. Copies share their data until one of them changes it (the cursor included). A
 * message is used by one thread at a time; copies may live in different threads.
 */
class VCOMM_EXPORT VProtocolMessage : public VProtocolDef
{
    Q_OBJECT

public:
    VProtocolMessage();
    VProtocolMessage(quint16 applicationId, quint16 command);
    VProtocolMessage(const VProtocolMessage &other);
    VProtocolMessage &operator=(const VProtocolMessage &other);
    ~VProtocolMessage() override;

    vprotocol::ProtocolHeader header() const;
    void setHeader(const vprotocol::ProtocolHeader &header);

    vprotocol::ProtocolCommand command() const;
    void setCommand(const vprotocol::ProtocolCommand &command);
    // Request id, response id and error code become 0, the application server id 0xFFFF.
    void setCommand(quint16 applicationId, quint16 command);
    // The message's own command part, for changes in place.
    vprotocol::ProtocolCommand *commandptr();

    QList<vprotocol::ProtocolArg> args() const;
    void setArgs(const QList<vprotocol::ProtocolArg> &args);
    void addArg(const vprotocol::ProtocolArg &arg);
    void addArg(int type, int field, const QVariant &value);

    // A DT_BINARY argument of the identifier's 16 bytes: the 32-bit part and the two 16-bit
    // parts little-endian, then the 8 remaining bytes.
    void addUuidArg(int field, const QUuid &uuid);
    QUuid nextUuidArg(int field);

    void enableMessageCaching(bool enable);
    bool isMessageCachingEnabled() const;

    // The module-link byte form: header, command part, argument records. A message whose
    // header value is 1 (encrypted) has none: its 10 header bytes with length 0 are returned.
    QByteArray createMessage() const;
    static VProtocolMessage fromByteArray(const QByteArray &bytes);

    // The read cursor. A field or type of 0 is not checked.
    void beginArgs();
    void endArgs();
    bool hasNextArg(int field = 0, int type = 0) const;
    QVariant nextArg(int field = 0, int type = 0);
    bool hasPreviousArg() const;
    QVariant previousArg(int field = 0, int type = 0);
    int savePos() const;
    void restorePos(int position);
    // The field and type under the cursor; 0 while it is before the first or after the last
    // argument.
    int currentField() const;
    int currentType() const;

    // Addresses that can be announced to peers.
    static bool isValidIp(const QString &ip);
    static QString getLocalIp(QString *netmask = nullptr);
    static bool gotValidInterface();
    static QStringList getValidInterfaces();
    static QString subNetMaskOfInterface(const QString &ip);

protected:
    QVariant checkVariantFromArg(const vprotocol::ProtocolArg &arg, int field, int type) const;

private:
    QSharedDataPointer<VProtocolMessageData> d;
};

// The class name, the command part and every argument, with the names of the message's own
// enumerations. Secret values are redacted.
VCOMM_EXPORT QDebug operator<<(QDebug debug, const VProtocolMessage &message);

} // namespace vorlyn

#endif
