#ifndef VORLYN_VCONTACTLIST_H
#define VORLYN_VCONTACTLIST_H

#include "vcontact.h"
#include "vcore_export.h"

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QStringList>

namespace vorlyn {

/*
 * An ordered list of contact handles, as the models, the signal bus and drag and drop pass them
 * around. A plain value: copy it between threads freely.
 */
class VCORE_EXPORT VContactList : public QList<VContact>
{
public:
    VContactList() = default;
    VContactList(const QList<VContact> &contacts) // NOLINT: implicit like the list it extends
        : QList<VContact>(contacts)
    { }
    VContactList(std::initializer_list<VContact> contacts)
        : QList<VContact>(contacts)
    { }

    // The MIME type of a contact list on the clipboard and in drag and drop.
    static QString mimeType();

    // The local ids as decimal texts, in list order.
    QStringList toStringList() const;
    QSet<VContact> toSet() const;
};

// A 32-bit count, then each contact's stream form. Reading a short or corrupt stream leaves an
// empty list and the stream's error status.
VCORE_EXPORT QDataStream &operator<<(QDataStream &stream, const VContactList &contacts);
VCORE_EXPORT QDataStream &operator>>(QDataStream &stream, VContactList &contacts);

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VContactList)

#endif
