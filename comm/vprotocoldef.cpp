#include "vprotocoldef.h"

#include <QMetaEnum>

#include <limits>

namespace vorlyn {

VProtocolDef::VProtocolDef() = default;

VProtocolDef::VProtocolDef(const VProtocolDef &)
    : QObject(nullptr)
{ }

VProtocolDef &VProtocolDef::operator=(const VProtocolDef &)
{
    return *this;
}

VProtocolDef::~VProtocolDef() = default;

Vo::CommunicationChannelStatus VProtocolDef::channelStatusFromProtocol(int status)
{
    if (status == US_OFFLINE)
        return Vo::ChannelOffline;
    if (status >= US_ONLINE && status <= US_EXTENDEDINVISIBLE)
        return Vo::CommunicationChannelStatus(status);
    return Vo::ChannelStatusUnknown;
}

Vo::Gender VProtocolDef::genderFromProtocol(int gender)
{
    switch (gender) {
    case 1:
        return Vo::Male;
    case 2:
        return Vo::Female;
    default:
        return Vo::UnknownGender;
    }
}

QByteArray VProtocolDef::keyName(const char *enumeration, qint64 value)
{
    return keyName(&staticMetaObject, enumeration, value);
}

QByteArray VProtocolDef::keyName(
    const QMetaObject *metaObject, const char *enumeration, qint64 value)
{
    // indexOfEnumerator also searches the base classes, so a subclass's own enumeration of
    // the same name wins over the dictionary's.
    const int index = metaObject ? metaObject->indexOfEnumerator(enumeration) : -1;
    if (index >= 0 && value >= std::numeric_limits<int>::min()
        && value <= std::numeric_limits<int>::max()) {
        if (const char *key = metaObject->enumerator(index).valueToKey(int(value)))
            return QByteArray(key);
    }
    return QByteArray::number(value);
}

} // namespace vorlyn
