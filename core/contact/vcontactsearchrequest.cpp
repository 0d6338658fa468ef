#include "vcontactsearchrequest.h"

#include <QMetaEnum>

namespace vorlyn {

VContactSearchRequest::VContactSearchRequest(Vo::ContactModelRoles role,
    VContactSearchComparators comparator, const QVariant &value,
    Vo::CommunicationChannelType channelType)
    : role(role)
    , comparator(comparator)
    , value(value)
    , channelType(channelType)
{ }

VContactSearchRequest::VContactSearchRequest(Vo::ContactModelRoles role,
    VContactSearchComparators comparator, const QVariant &value, const QVariant &secondValue,
    Vo::CommunicationChannelType channelType)
    : role(role)
    , comparator(comparator)
    , value(value)
    , secondValue(secondValue)
    , channelType(channelType)
{ }

QDebug operator<<(QDebug debug, const VContactSearchRequest &request)
{
    QDebugStateSaver saver(debug);
    const QMetaEnum roles = QMetaEnum::fromType<Vo::ContactModelRoles>();
    const QMetaEnum types = QMetaEnum::fromType<Vo::CommunicationChannelType>();
    debug.nospace() << "VContactSearchRequest(";
    if (const char *key = roles.valueToKey(request.role))
        debug << key;
    else
        debug << int(request.role);
    debug << ", " << int(request.comparator) << ", " << request.value << ", ";
    if (request.comparator == BetweenComparator)
        debug << request.secondValue << ", ";
    else if (request.secondValue.isValid())
        debug << request.secondValue << "<-ignored, ";
    if (const char *key = types.valueToKey(request.channelType))
        debug << key;
    else
        debug << int(request.channelType);
    debug << ")";
    return debug;
}

} // namespace vorlyn
