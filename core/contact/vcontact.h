#ifndef VORLYN_VCONTACT_H
#define VORLYN_VCONTACT_H

#include "vcore_export.h"
#include "vlanguage.h"
#include "vo.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVariant>

class QDataStream;
class QDebug;
class QModelIndex;

namespace vorlyn {

class VCommunicationChannel;

/*
 * Value handle of one contact of the per-user store: the local id (-1 for none) and two
 * write-protection flags. It owns nothing; every datum of the contact lives in the store, and
 * the members below read and write it there. The own-user flag (set by default) refuses
 * protected writes to the signed-in user's record, the other-user flag (clear by default)
 * refuses them for every other contact. Safe to copy between threads; the picture members use
 * the process-wide pixmap cache and belong to the GUI thread.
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
    static bool setCurrentUserStatusText(const QString &text);

    bool isCurrentUser() const;

    // Values. `usedType` may be null, else it receives the scope the value came from.
    QVariant value(int role, Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *usedType = nullptr) const;
    bool setValue(const QVariant &value, int role) const;
    void removeValue(int role) const;

#define VCONTACT_TEXT_VALUE(getter, setter)                                                        \
    QString getter(Vo::ContactValueType type = Vo::ContactComposedValue,                           \
        Vo::ContactValueType *usedType = nullptr) const;                                           \
    bool setter(const QString &text) const;
    VCONTACT_TEXT_VALUE(nickname, setNickname)
    VCONTACT_TEXT_VALUE(forename, setForename)
    VCONTACT_TEXT_VALUE(lastName, setLastName)
    VCONTACT_TEXT_VALUE(surname, setSurname)
    VCONTACT_TEXT_VALUE(middleName, setMiddleName)
    VCONTACT_TEXT_VALUE(privateStreet, setPrivateStreet)
    VCONTACT_TEXT_VALUE(privateCity, setPrivateCity)
    VCONTACT_TEXT_VALUE(privateZipCode, setPrivateZipCode)
    VCONTACT_TEXT_VALUE(privateProvince, setPrivateProvince)
    VCONTACT_TEXT_VALUE(officeName, setOfficeName)
    VCONTACT_TEXT_VALUE(officeStreet, setOfficeStreet)
    VCONTACT_TEXT_VALUE(officeCity, setOfficeCity)
    VCONTACT_TEXT_VALUE(officeZipCode, setOfficeZipCode)
    VCONTACT_TEXT_VALUE(officeProvince, setOfficeProvince)
    VCONTACT_TEXT_VALUE(privatePhoneNumber, setPrivatePhoneNumber)
    VCONTACT_TEXT_VALUE(privateSecondPhoneNumber, setPrivateSecondPhoneNumber)
    VCONTACT_TEXT_VALUE(privateMobilePhoneNumber, setPrivateMobilePhoneNumber)
    VCONTACT_TEXT_VALUE(privateSecondMobilePhoneNumber, setPrivateSecondMobilePhoneNumber)
    VCONTACT_TEXT_VALUE(privateEmail, setPrivateEmail)
    VCONTACT_TEXT_VALUE(privateSecondEmail, setPrivateSecondEmail)
    VCONTACT_TEXT_VALUE(privateFaxNumber, setPrivateFaxNumber)
    VCONTACT_TEXT_VALUE(privateHomepage, setPrivateHomepage)
    VCONTACT_TEXT_VALUE(officePhoneNumber, setOfficePhoneNumber)
    VCONTACT_TEXT_VALUE(officeSecondPhoneNumber, setOfficeSecondPhoneNumber)
    VCONTACT_TEXT_VALUE(officeMobilePhoneNumber, setOfficeMobilePhoneNumber)
    VCONTACT_TEXT_VALUE(officeSecondMobilePhoneNumber, setOfficeSecondMobilePhoneNumber)
    VCONTACT_TEXT_VALUE(officeEmail, setOfficeEmail)
    VCONTACT_TEXT_VALUE(officeSecondEmail, setOfficeSecondEmail)
    VCONTACT_TEXT_VALUE(officeFaxNumber, setOfficeFaxNumber)
    VCONTACT_TEXT_VALUE(officeHomepage, setOfficeHomepage)
    VCONTACT_TEXT_VALUE(industrySector, setIndustrySector)
    VCONTACT_TEXT_VALUE(department, setDepartment)
    VCONTACT_TEXT_VALUE(aboutMe, setAboutMe)
    VCONTACT_TEXT_VALUE(aboutCompany, setAboutCompany)
#undef VCONTACT_TEXT_VALUE

    QString statusText(Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *usedType = nullptr) const;
    QDate birthday(Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *usedType = nullptr) const;
    bool setBirthday(const QDate &date) const;
    Vo::Gender gender(Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *usedType = nullptr) const;
    bool setGender(int gender) const;
    bool birthdayNotification(Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *usedType = nullptr) const;
    bool setBirthdayNotification(bool on) const;
    int privateCountryId(Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *usedType = nullptr) const;
    bool setPrivateCountryId(int id) const;
    int officeCountryId(Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *usedType = nullptr) const;
    bool setOfficeCountryId(int id) const;
    QString privateCountryName(Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *usedType = nullptr) const;
    QString officeCountryName(Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *usedType = nullptr) const;
    bool setPrivateCountryName(const QString &name) const;
    bool setOfficeCountryName(const QString &name) const;
    int age(Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *usedType = nullptr) const;
    VLanguageList languageList(Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *usedType = nullptr) const;
    bool setLanguageList(const QList<VLanguage> &languages) const;

    QPixmap picture(Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *usedType = nullptr) const;
    QPixmap middlePicture(Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *usedType = nullptr) const;
    QPixmap smallPicture(Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *usedType = nullptr) const;
    bool setPicture(const QByteArray &bytes) const;
    void removePicture() const;

    Vo::CommunicationChannelStatus status() const;
    QString statusToString() const;
    static QString statusToString(Vo::CommunicationChannelStatus status);
    bool autoAcceptFileTransfer() const;
    bool setAutoAcceptFileTransfer(bool on) const;
    QString storageId() const;
    QDateTime newChatMessage() const;
    QDateTime newFileTransfer() const;
    bool setNewChatMessage(bool on) const;
    bool setNewFileTransfer(bool on) const;

    // Tags
    bool hasTag(const QString &tag) const;
    QStringList tagList(Vo::TagOptions options = {}) const;
    bool addTag(const QString &tag, Vo::TagOptions options = {}) const;
    bool removeTag(const QString &tag) const;
    static void translateTagList(QStringList &tags);

    // Channels
    VCommunicationChannel communicationChannel(
        Vo::CommunicationChannelType type, const QString &id) const;
    QList<VCommunicationChannel> communicationChannelList() const;
    QList<VCommunicationChannel> communicationChannelList(Vo::CommunicationChannelType type) const;
    QList<VCommunicationChannel> communicationChannelList(
        QList<Vo::CommunicationChannelType> types, const QString &account) const;
    QList<VCommunicationChannel> activeCommunicationChannelList() const;
    VCommunicationChannel activeCommunicationChannel() const;
    VCommunicationChannel defaultCommunicationChannel() const;
    VCommunicationChannel defaultCommunicationChannel(Vo::CommunicationChannelType type) const;
    VCommunicationChannel defaultCommunicationChannel(
        const QList<Vo::CommunicationChannelType> &types) const;
    VCommunicationChannel communicationChannelForProfileRole(int role) const;

    bool addOrUpdateCommunicationChannel(const VCommunicationChannel &channel) const;
    bool addOrUpdateCommunicationChannelList(const QList<VCommunicationChannel> &channels) const;
    bool addCommunicationChannel(const VCommunicationChannel &channel) const;
    bool addCommunicationChannel(
        Vo::CommunicationChannelType type, const QString &id, const QString &account) const;
    bool removeCommunicationChannel(
        Vo::CommunicationChannelType type, const QString &id, const QString &account) const;
    bool setCommunicationChannelProfileRole(Vo::CommunicationChannelType type, const QString &id,
        const QString &account, int role) const;
    bool setCommunicationChannelScope(Vo::CommunicationChannelType type, const QString &id,
        const QString &account, Vo::CommunicationChannelScope scope) const;
    bool setDefaultCommunicationChannel(Vo::CommunicationChannelType type, const QString &id,
        const QString &account, Vo::DefaultCommunicationChannel level) const;

    QString defaultPhoneNumber() const;
    bool setDefaultPhoneNumber(const QString &number) const;
    QString defaultEmailAddress() const;
    bool setDefaultEmailAddress(const QString &address) const;

    bool isAddressContact() const;
    bool isRovedavovUser() const;
    bool isOnlineWithVorlyn() const;

    bool showInContactList(bool show) const;
    bool setBlock(bool on) const;
    bool setAutoAcceptForFileTransfer(bool on) const;

    // Removes the contact from the store; this handle names no contact afterwards.
    void removeContact(const QString &reason = QString());

    static VContact createNewContact(const QString &nickname, const QString &tag);
    static VContact createContactFromVorlynId(const QString &id, bool deleteAfterLogout = false);
    static VContact createContactFromVorlynId(unsigned int id, bool deleteAfterLogout = false);
    static VContact fromVorlynId(unsigned int id);
    static VContact fromVorlynId(const QString &id);
    static VContact contactOf(int role, const QVariant &value);
    static VContact contactOf(const QList<int> &roles, const QVariant &value);
    static VContact contactOf(
        Vo::CommunicationChannelType type, const QVariant &id, const QString &account = QString());

    friend bool operator==(const VContact &a, const VContact &b)
    {
        return a.m_localId == b.m_localId;
    }
    // Two handles that name no contact are both equal and unequal: callers test "!=" to find
    // a handle that still needs filling in.
    friend bool operator!=(const VContact &a, const VContact &b)
    {
        return (a.m_localId == -1 && b.m_localId == -1) || a.m_localId != b.m_localId;
    }
    friend bool operator<(const VContact &a, const VContact &b)
    {
        return a.m_localId < b.m_localId;
    }

private:
    bool ownUserRefused() const;
    bool otherUserRefused() const;
    QPixmap cachedPicture(
        int role, Vo::ContactValueType type, Vo::ContactValueType *usedType) const;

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

// Contact rows of the contact item models carry the local id in the low 24 bits of the index's
// internal id; the top-level rows of the dynamic tree model are tag groups, not contacts.
VCORE_EXPORT bool vModelIndexIsContact(const QModelIndex &index);
VCORE_EXPORT VContact vModelIndexToContact(const QModelIndex &index);

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::VContact)

#endif
