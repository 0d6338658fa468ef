#ifndef VORLYN_VCONTACTLIST_H
#define VORLYN_VCONTACTLIST_H

#include "vcontact.h"

#include <QList>
#include <QSet>
#include <QStringList>

namespace vorlyn {

// An ordered list of contact handles: a value, never a live view into the store.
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

    // The drag-and-drop type of a contact list.
    static QString mimeType();
    // The local ids as decimal texts, in list order.
    QStringList toStringList() const;
    QSet<VContact> toSet() const;
    operator QSet<VContact>() const { return toSet(); } // NOLINT: converts like a Qt 4 list
};

// A 32-bit count followed by each contact's stream form.
VCORE_EXPORT QDataStream &operator<<(QDataStream &stream, const VContactList &list);
VCORE_EXPORT QDataStream &operator>>(QDataStream &stream, VContactList &list);

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VContactList)

#endif
