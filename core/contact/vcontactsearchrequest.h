#ifndef VORLYN_VCONTACTSEARCHREQUEST_H
#define VORLYN_VCONTACTSEARCHREQUEST_H

#include "vo.h"

#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QVariant>

namespace vorlyn {

// The comparisons of a contact search. The numbers travel to the server: never renumber.
enum VContactSearchComparators {
    EqualComparator = 1,
    GreaterOrEqualComparator = 2,
    LessComparator = 3,
    BetweenComparator = 4,
    BeginsWithComparator = 6,
    LessThanComparator = 0x10001,
    GreaterThanComparator = 0x10002,
    ContainsComparator = 0x10003,
    LikeComparator = 0x10004
};

// One condition of a contact search: a role compared with a value (or a range), meant for
// one channel type (which only the server search looks at).
class VCORE_EXPORT VContactSearchRequest
{
public:
    VContactSearchRequest() = default;
    VContactSearchRequest(Vo::ContactModelRoles role, VContactSearchComparators comparator,
        const QVariant &value, Vo::CommunicationChannelType channelType);
    VContactSearchRequest(Vo::ContactModelRoles role, VContactSearchComparators comparator,
        const QVariant &value, const QVariant &secondValue,
        Vo::CommunicationChannelType channelType);

    Vo::ContactModelRoles role = Vo::UnknownRole;
    VContactSearchComparators comparator = EqualComparator;
    QVariant value;
    QVariant secondValue;
    Vo::CommunicationChannelType channelType = Vo::CommunicationChannelUnknown;
};

using VContactSearchRequestList = QList<VContactSearchRequest>;

VCORE_EXPORT QDebug operator<<(QDebug debug, const VContactSearchRequest &request);

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VContactSearchRequest)

#endif
