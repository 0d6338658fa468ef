#ifndef VORLYN_VCONTACTLIST_H
#define VORLYN_VCONTACTLIST_H

#include "vcontact.h"

#include <QList>
#include <QSet>
#include <QStringList>
#include <QVariantList>

class QItemSelectionModel;
class QMimeData;

namespace vorlyn {

/*
 * An ordered list of contact handles: a value, never a live view into the store. It converts
 * to and from the contact-list drag format and writes (never reads) a CSV text of the ids.
 */
class VCORE_EXPORT VContactList : public QList<VContact>
{
public:
    VContactList() = default;
    VContactList(std::initializer_list<VContact> contacts)
        : QList<VContact>(contacts)
    { }
    VContactList(const QList<VContact> &contacts) // NOLINT: a plain list converts
        : QList<VContact>(contacts)
    { }
    explicit VContactList(const VContact &contact)
        : QList<VContact>({ contact })
    { }

    // The drag-and-drop type of a contact list.
    static QString mimeType();
    // The local ids as decimal texts, in list order.
    QStringList toStringList() const;
    // The local ids as integer variants, in list order.
    QVariantList toVariantList() const;
    QSet<VContact> toSet() const;
    operator QSet<VContact>() const { return toSet(); } // NOLINT: converts like a Qt 4 list

    // A new object (the caller owns it) with the drag form, then the ids as "text/csv".
    QMimeData *toMimeData() const;
    // The handles of the drag form: big-endian count, then one big-endian id per handle. Foreign
    // or empty data gives an empty list, a short payload the ids that are there.
    static VContactList fromMimeData(const QMimeData *data);
    // A copy sorted by the composed value of the role, as text, locale-aware and stable.
    VContactList sortByRole(Vo::ContactModelRoles role) const;
};

// A 32-bit count followed by each contact's stream form.
VCORE_EXPORT QDataStream &operator<<(QDataStream &stream, const VContactList &list);
VCORE_EXPORT QDataStream &operator>>(QDataStream &stream, VContactList &list);

// The contacts of item-model indexes, each once; a tag-group row of the tree model gives the
// contacts below it.
VCORE_EXPORT VContactList vModelIndexListToContactList(const QList<QModelIndex> &indexes);
VCORE_EXPORT VContactList vItemSelectionModelToContactList(const QItemSelectionModel &selection);

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VContactList)

#endif
