#ifndef VORLYN_VCONTACT_H
#define VORLYN_VCONTACT_H

#include "vcore_export.h"

#include <QMetaType>
#include <QString>

class QDataStream;
class QDebug;

namespace vorlyn {

/*
 * Value handle of one contact of the per-user store: the local id (-1 for none) and two
 * write-protection flags. It owns nothing; every datum of the contact lives in the store.
 * Safe to copy between threads.
 */
class VCORE_EXPORT VContact
{
public:
    VContact(int localId = -1); // NOLINT: implicit by design, ids convert to handles

    int toLocalId() const { return m_localId; }
    bool isValid() const { return m_localId > 0; }

    void setOwnUserWriteProtection(bool on) { m_ownUserWriteProtection = on; }
    bool ownUserWriteProtection() const { return m_ownUserWriteProtection; }
    void setOtherUserWriteProtection(bool on) { m_otherUserWriteProtection = on; }
    bool otherUserWriteProtection() const { return m_otherUserWriteProtection; }

    // The signed-in user's own contact and VorlynId; invalid and empty while nobody is signed in.
    static VContact currentUser();
    static QString currentUserVorlynId();
    // Set by the contact store when a user signs in, cleared (invalid contact, empty id) at
    // sign-out.
    static void setCurrentUser(const VContact &contact, const QString &vorlynId);

    friend bool operator==(const VContact &a, const VContact &b) { return a.m_localId == b.m_localId; }
    friend bool operator!=(const VContact &a, const VContact &b) { return a.m_localId != b.m_localId; }
    friend bool operator<(const VContact &a, const VContact &b) { return a.m_localId < b.m_localId; }

private:
    qint32 m_localId;
    bool m_ownUserWriteProtection = true;
    bool m_otherUserWriteProtection = false;
};

inline size_t qHash(const VContact &contact, size_t seed = 0) noexcept
{
    return ::qHash(contact.toLocalId(), seed);
}

VCORE_EXPORT QDataStream &operator<<(QDataStream &stream, const VContact &contact);
VCORE_EXPORT QDataStream &operator>>(QDataStream &stream, VContact &contact);

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VContact)

#endif
