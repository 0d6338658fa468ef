#include "vcontactlist.h"

#include <QDataStream>

namespace vorlyn {

QString VContactList::mimeType()
{
    return QStringLiteral("application/vnd.vorlyn.contactlist");
}

QStringList VContactList::toStringList() const
{
    QStringList ids;
    ids.reserve(size());
    for (const VContact &contact : *this)
        ids << QString::number(contact.toLocalId());
    return ids;
}

QSet<VContact> VContactList::toSet() const
{
    return QSet<VContact>(begin(), end());
}

QDataStream &operator<<(QDataStream &stream, const VContactList &contacts)
{
    stream << quint32(contacts.size());
    for (const VContact &contact : contacts)
        stream << contact;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, VContactList &contacts)
{
    contacts.clear();
    quint32 count = 0;
    stream >> count;
    // No reserve(count): the count comes from outside and may be anything.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        VContact contact;
        stream >> contact;
        if (stream.status() == QDataStream::Ok)
            contacts.append(contact);
    }
    if (stream.status() != QDataStream::Ok)
        contacts.clear();
    return stream;
}

} // namespace vorlyn
