#include "vcontactlist.h"

#include <QDataStream>
#include <QIODevice>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QtEndian>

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

QVariantList VContactList::toVariantList() const
{
    QVariantList result;
    result.reserve(size());
    for (const VContact &contact : *this)
        result << contact.toLocalId();
    return result;
}

QSet<VContact> VContactList::toSet() const
{
    return QSet<VContact>(begin(), end());
}

QMimeData *VContactList::toMimeData() const
{
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream << *this;
    }
    auto *data = new QMimeData;
    data->setData(mimeType(), bytes);
    data->setData(QStringLiteral("text/csv"), toStringList().join(QLatin1Char(',')).toUtf8());
    return data;
}

VContactList VContactList::fromMimeData(const QMimeData *data)
{
    VContactList result;
    if (!data || !data->hasFormat(mimeType()))
        return result;
    const QByteArray bytes = data->data(mimeType());
    if (bytes.size() < 4)
        return result;
    const auto *raw = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 count = qFromBigEndian<quint32>(raw);
    // The count comes from outside: the ids present bound the list, not the count.
    qsizetype offset = 4;
    for (quint32 i = 0; i < count && offset < bytes.size(); ++i, offset += 4) {
        qint32 id = 0;
        if (offset + 4 <= bytes.size())
            id = qFromBigEndian<qint32>(raw + offset);
        result.append(VContact(id));
    }
    return result;
}

VContactList VContactList::sortByRole(Vo::ContactModelRoles role) const
{
    VContactList contacts = *this;
    if (contacts.size() < 2)
        return contacts;
    QStringList texts;
    texts.reserve(contacts.size());
    for (const VContact &contact : contacts)
        texts << contact.value(role, Vo::ContactComposedValue).toString();
    // Neighbour swaps only: equal texts keep their order.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (qsizetype i = 0; i + 1 < contacts.size(); ++i) {
            if (QString::localeAwareCompare(texts.at(i), texts.at(i + 1)) > 0) {
                texts.swapItemsAt(i, i + 1);
                contacts.swapItemsAt(i, i + 1);
                swapped = true;
            }
        }
    }
    return contacts;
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

VContactList vModelIndexListToContactList(const QList<QModelIndex> &indexes)
{
    VContactList result;
    auto add = [&result](quintptr internalId) {
        const VContact contact(int(internalId & 0xFFFFFF));
        if (!result.contains(contact))
            result.append(contact);
    };
    for (const QModelIndex &index : indexes) {
        if (index.internalId() == 0)
            continue;
        if (vModelIndexIsContact(index)) {
            add(index.internalId());
            continue;
        }
        for (int row = 0;; ++row) {
            const QModelIndex child
                = index.model() ? index.model()->index(row, 0, index) : QModelIndex();
            if (!child.isValid())
                break;
            add(child.internalId());
        }
    }
    return result;
}

VContactList vItemSelectionModelToContactList(const QItemSelectionModel &selection)
{
    return vModelIndexListToContactList(selection.selectedIndexes());
}

} // namespace vorlyn
