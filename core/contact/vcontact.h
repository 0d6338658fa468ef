#ifndef VORLYN_VCONTACT_H
#define VORLYN_VCONTACT_H

#include "vcore_export.h"
#include "vo.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>

class QDataStream;
class QDebug;

namespace vorlyn {

class VCommunicationChannel;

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

    // The nickname of the given value type; the composed type prefers the private value.
    // `from` may be null, else it receives the type the value came from.
    QString nickname(Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *from = nullptr) const;
    QStringList tagList(Vo::TagOptions options = {}) const;
    QList<VCommunicationChannel> communicationChannelList() const;
    QList<VCommunicationChannel> communicationChannelList(Vo::CommunicationChannelType type) const;
    QList<VCommunicationChannel> communicationChannelList(
        QList<Vo::CommunicationChannelType> types, const QString &account) const;
    VCommunicationChannel defaultCommunicationChannel(Vo::CommunicationChannelType type) const;
    VCommunicationChannel defaultCommunicationChannel(
        const QList<Vo::CommunicationChannelType> &types) const;
    // Stores the nickname; false for the signed-in user's own record while it is protected.
    bool setNickname(const QString &nickname) const;
    // Writes the channel for the contact it names; false for the signed-in user's own record
    // while it is protected.
    bool addOrUpdateCommunicationChannel(const VCommunicationChannel &channel) const;

    static VContact contactOf(
        Vo::CommunicationChannelType type, const QVariant &id, const QString &account = QString());
    static VContact createNewContact(const QString &nickname, const QString &tag);
    static void translateTagList(QStringList &tags);

    friend bool operator==(const VContact &a, const VContact &b)
    {
        return a.m_localId == b.m_localId;
    }
    friend bool operator!=(const VContact &a, const VContact &b)
    {
        return a.m_localId != b.m_localId;
    }
    friend bool operator<(const VContact &a, const VContact &b)
    {
        return a.m_localId < b.m_localId;
    }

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
VCORE_EXPORT QDebug operator<<(QDebug debug, const VContact &contact);

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VContact)

#endif
