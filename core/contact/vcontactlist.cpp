#include "vcontactlist.h"

#include <QDataStream>

namespace vorlyn {

QString VContactList::mimeType()
{
    return QStringLiteral("application/vnd.vorlyn.contactlist");
}

QStringList VContactList::toStringList() const
{
    QStringList result;
    result.reserve(size());
    for (const VContact &contact : *this)
        result << QString::number(contact.toLocalId());
    return result;
}

QSet<VContact> VContactList::toSet() const
{
    return QSet<VContact>(begin(), end());
}

QDataStream &operator<<(QDataStream &stream, const VContactList &list)
{
    stream << qint32(list.size());
    for (const VContact &contact : list)
        stream << contact;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, VContactList &list)
{
    list.clear();
    quint32 count = 0;
    stream >> count;
    // The count comes from outside: no reserve(count). As for a dropped list, a short payload
    // gives the ids that were present; the stream's status tells the caller it was short.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        VContact contact;
        stream >> contact;
        if (stream.status() == QDataStream::Ok)
            list.append(contact);
    }
    return stream;
}

} // namespace vorlyn
