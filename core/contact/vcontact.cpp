#include "vcontact.h"

#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcountry.h"
#include "vdebug.h"
#include "voperatingsystem.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QMetaObject>
#include <QPixmapCache>
#include <QReadWriteLock>

namespace vorlyn {

namespace {

// Guards the signed-in user: the GUI thread changes it at sign-in and sign-out, worker threads
// read it.
struct VContactCurrentUser
{
    QReadWriteLock lock;
    VContact contact;
    QString vorlynId;
};

VContactCurrentUser &vContactCurrentUserData()
{
    static VContactCurrentUser data;
    return data;
}

constexpr auto vContactNoSender = VBaseUserModel::NoSenderId;

} // namespace

VContact::VContact(int localId)
    : m_localId(localId)
{ }

VContact VContact::currentUser()
{
    VContactCurrentUser &data = vContactCurrentUserData();
    QReadLocker locker(&data.lock);
    return data.contact;
}

QString VContact::currentUserVorlynId()
{
    VContactCurrentUser &data = vContactCurrentUserData();
    QReadLocker locker(&data.lock);
    return data.vorlynId;
}

void VContact::setCurrentUser(const VContact &contact, const QString &vorlynId)
{
    VContactCurrentUser &data = vContactCurrentUserData();
    QWriteLocker locker(&data.lock);
    data.contact = contact;
    data.vorlynId = vorlynId;
}

bool VContact::setCurrentUserStatusText(const QString &text)
{
    return VBaseUserModel::setCurrentUserStatusText(text);
}

bool VContact::isCurrentUser() const
{
    return m_localId == currentUser().toLocalId();
}

bool VContact::ownUserRefused() const
{
    return m_ownUserWriteProtection && isCurrentUser();
}

bool VContact::otherUserRefused() const
{
    return m_otherUserWriteProtection && !isCurrentUser();
}

// --- Values ----------------------------------------------------------------------------------

QVariant VContact::value(int role, Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    return VBaseUserModel::value(*this, role, type, usedType);
}

bool VContact::setValue(const QVariant &value, int role) const
{
    if (ownUserRefused())
        return false;
    return VBaseUserModel::setValue(*this, value, role, vContactNoSender);
}

void VContact::removeValue(int role) const
{
    VBaseUserModel::removeValue(*this, role, vContactNoSender);
}

#define VCONTACT_TEXT_VALUE(getter, setter, role)                                                  \
    QString VContact::getter(Vo::ContactValueType type, Vo::ContactValueType *usedType) const      \
    {                                                                                              \
        return value(Vo::role, type, usedType).toString();                                         \
    }                                                                                              \
    bool VContact::setter(const QString &text) const                                               \
    {                                                                                              \
        return setValue(QVariant(text), Vo::role);                                                 \
    }
VCONTACT_TEXT_VALUE(nickname, setNickname, NicknameRole)
VCONTACT_TEXT_VALUE(forename, setForename, ForenameRole)
VCONTACT_TEXT_VALUE(lastName, setLastName, LastNameRole)
VCONTACT_TEXT_VALUE(surname, setSurname, SurnameRole)
VCONTACT_TEXT_VALUE(middleName, setMiddleName, MiddleNameRole)
VCONTACT_TEXT_VALUE(privateStreet, setPrivateStreet, PrivateStreetRole)
VCONTACT_TEXT_VALUE(privateCity, setPrivateCity, PrivateCityRole)
VCONTACT_TEXT_VALUE(privateZipCode, setPrivateZipCode, PrivateZipCodeRole)
VCONTACT_TEXT_VALUE(privateProvince, setPrivateProvince, PrivateProvinceRole)
VCONTACT_TEXT_VALUE(officeName, setOfficeName, OfficeNameRole)
VCONTACT_TEXT_VALUE(officeStreet, setOfficeStreet, OfficeStreetRole)
VCONTACT_TEXT_VALUE(officeCity, setOfficeCity, OfficeCityRole)
VCONTACT_TEXT_VALUE(officeZipCode, setOfficeZipCode, OfficeZipCodeRole)
VCONTACT_TEXT_VALUE(officeProvince, setOfficeProvince, OfficeProvinceRole)
VCONTACT_TEXT_VALUE(privatePhoneNumber, setPrivatePhoneNumber, PrivatePhoneNumberRole)
VCONTACT_TEXT_VALUE(
    privateSecondPhoneNumber, setPrivateSecondPhoneNumber, PrivateSecondPhoneNumberRole)
VCONTACT_TEXT_VALUE(
    privateMobilePhoneNumber, setPrivateMobilePhoneNumber, PrivateMobilePhoneNumberRole)
VCONTACT_TEXT_VALUE(privateSecondMobilePhoneNumber, setPrivateSecondMobilePhoneNumber,
    PrivateSecondMobilePhoneNumberRole)
VCONTACT_TEXT_VALUE(privateEmail, setPrivateEmail, PrivateEmailRole)
VCONTACT_TEXT_VALUE(privateSecondEmail, setPrivateSecondEmail, PrivateSecondEmailRole)
VCONTACT_TEXT_VALUE(privateFaxNumber, setPrivateFaxNumber, PrivateFaxNumberRole)
VCONTACT_TEXT_VALUE(privateHomepage, setPrivateHomepage, PrivateHomepageRole)
VCONTACT_TEXT_VALUE(officePhoneNumber, setOfficePhoneNumber, OfficePhoneNumberRole)
VCONTACT_TEXT_VALUE(
    officeSecondPhoneNumber, setOfficeSecondPhoneNumber, OfficeSecondPhoneNumberRole)
VCONTACT_TEXT_VALUE(
    officeMobilePhoneNumber, setOfficeMobilePhoneNumber, OfficeMobilePhoneNumberRole)
VCONTACT_TEXT_VALUE(officeSecondMobilePhoneNumber, setOfficeSecondMobilePhoneNumber,
    OfficeSecondMobilePhoneNumberRole)
VCONTACT_TEXT_VALUE(officeEmail, setOfficeEmail, OfficeEmailRole)
VCONTACT_TEXT_VALUE(officeSecondEmail, setOfficeSecondEmail, OfficeSecondEmailRole)
VCONTACT_TEXT_VALUE(officeFaxNumber, setOfficeFaxNumber, OfficeFaxNumberRole)
VCONTACT_TEXT_VALUE(officeHomepage, setOfficeHomepage, OfficeHomepageRole)
VCONTACT_TEXT_VALUE(industrySector, setIndustrySector, IndustrySectorRole)
VCONTACT_TEXT_VALUE(department, setDepartment, DepartmentRole)
VCONTACT_TEXT_VALUE(aboutMe, setAboutMe, AboutMeRole)
VCONTACT_TEXT_VALUE(aboutCompany, setAboutCompany, AboutCompanyRole)
#undef VCONTACT_TEXT_VALUE

QString VContact::statusText(Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    return value(Vo::StatusTextRole, type, usedType).toString();
}

QDate VContact::birthday(Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    return value(Vo::BirthdayRole, type, usedType).toDate();
}

bool VContact::setBirthday(const QDate &date) const
{
    return setValue(QVariant(date), Vo::BirthdayRole);
}

Vo::Gender VContact::gender(Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    return Vo::Gender(value(Vo::GenderRole, type, usedType).toInt());
}

bool VContact::setGender(int gender) const
{
    return setValue(QVariant(gender), Vo::GenderRole);
}

bool VContact::birthdayNotification(Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    return value(Vo::BirthdayNotificationRole, type, usedType).toBool();
}

bool VContact::setBirthdayNotification(bool on) const
{
    return setValue(QVariant(on), Vo::BirthdayNotificationRole);
}

int VContact::privateCountryId(Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    return value(Vo::PrivateCountryIdRole, type, usedType).toInt();
}

bool VContact::setPrivateCountryId(int id) const
{
    return setValue(QVariant(id), Vo::PrivateCountryIdRole);
}

int VContact::officeCountryId(Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    return value(Vo::OfficeCountryIdRole, type, usedType).toInt();
}

bool VContact::setOfficeCountryId(int id) const
{
    return setValue(QVariant(id), Vo::OfficeCountryIdRole);
}

QString VContact::privateCountryName(
    Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    const int id = privateCountryId(type, usedType);
    return id < 0 ? QString() : VCountry(id).name();
}

QString VContact::officeCountryName(Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    const int id = officeCountryId(type, usedType);
    return id < 0 ? QString() : VCountry(id).name();
}

// Both report the write's own result: a refused or failed write is not a success.
bool VContact::setPrivateCountryName(const QString &name) const
{
    const QList<VCountry> countries = VCountry::all();
    for (const VCountry &country : countries) {
        if (country.name() == name)
            return setPrivateCountryId(country.id());
    }
    return false;
}

bool VContact::setOfficeCountryName(const QString &name) const
{
    const QList<VCountry> countries = VCountry::all();
    for (const VCountry &country : countries) {
        if (country.name() == name)
            return setOfficeCountryId(country.id());
    }
    return false;
}

int VContact::age(Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    const QVariant age = value(Vo::AgeRole, type, usedType);
    if (!age.isValid() || age.isNull())
        return -1;
    return age.toInt();
}

VLanguageList VContact::languageList(
    Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    const QVariant stored = value(Vo::LanguageIdBinaryListRole, type, usedType);
    VLanguageList result;
    if (stored.canConvert<VLanguageList>()
        && stored.metaType() == QMetaType::fromType<VLanguageList>()) {
        result = stored.value<VLanguageList>();
    } else {
        const QList<int> ids = stored.value<QList<int>>();
        for (int id : ids)
            result << VLanguage(unsigned(id));
    }
    VDEBUG("contact") << "languages of" << m_localId << ":" << result.size();
    return result;
}

bool VContact::setLanguageList(const QList<VLanguage> &languages) const
{
    if (ownUserRefused() || otherUserRefused())
        return false;
    QVariantList ids;
    for (const VLanguage &language : languages)
        ids << language.id();
    VDEBUG("contact") << "writing" << ids.size() << "languages of" << m_localId;
    return setValue(QVariant(ids), Vo::LanguageIdBinaryListRole);
}

// --- Pictures --------------------------------------------------------------------------------

QPixmap VContact::cachedPicture(
    int role, Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    const QString hash
        = QString::fromLatin1(value(Vo::PictureHashRole, type, usedType).toByteArray().toBase64());
    const QString key = QStringLiteral("AvatarPicture:%1:%2:%3:%4")
                            .arg(m_localId)
                            .arg(role)
                            .arg(int(type))
                            .arg(hash);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QVariant stored = value(role, type, usedType);
    if (stored.metaType() == QMetaType::fromType<QImage>())
        pixmap = QPixmap::fromImage(stored.value<QImage>());
    else
        pixmap = stored.value<QPixmap>();
    if (!pixmap.isNull())
        QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QPixmap VContact::picture(Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    return cachedPicture(Vo::PictureRole, type, usedType);
}

QPixmap VContact::middlePicture(Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    return cachedPicture(Vo::MiddlePictureRole, type, usedType);
}

QPixmap VContact::smallPicture(Vo::ContactValueType type, Vo::ContactValueType *usedType) const
{
    return cachedPicture(Vo::SmallPictureRole, type, usedType);
}

bool VContact::setPicture(const QByteArray &bytes) const
{
    QPixmapCache::clear();
    return setValue(QVariant(bytes), Vo::PictureRole);
}

// The pictures' hash stays behind, and with it the cache key: the cache goes too, or a removed
// picture would still be shown.
void VContact::removePicture() const
{
    QPixmapCache::clear();
    removeValue(Vo::SmallPictureRole);
    removeValue(Vo::MiddlePictureRole);
    removeValue(Vo::PictureRole);
}

// --- State and events ------------------------------------------------------------------------

Vo::CommunicationChannelStatus VContact::status() const
{
    return Vo::CommunicationChannelStatus(value(Vo::StatusRole).toInt());
}

QString VContact::statusToString() const
{
    return statusToString(status());
}

QString VContact::statusToString(Vo::CommunicationChannelStatus status)
{
    switch (status) {
    case Vo::ChannelOnline:
        return QCoreApplication::translate("QObject", "Online");
    case Vo::ChannelAway:
        return QCoreApplication::translate("QObject", "Away");
    case Vo::ChannelExtendedAway:
        return QCoreApplication::translate("QObject", "Extended Away");
    case Vo::ChannelBusy:
        return QCoreApplication::translate("QObject", "Busy");
    case Vo::ChannelDoNotDisturb:
        return QCoreApplication::translate("QObject", "Do Not Disturb");
    case Vo::ChannelInvisible:
        return QCoreApplication::translate("QObject", "Invisible");
    case Vo::ChannelExtendedInvisible:
        return QCoreApplication::translate("QObject", "Extended Invisible");
    case Vo::ChannelOffline:
        return QCoreApplication::translate("QObject", "Offline");
    default:
        return QString();
    }
}

bool VContact::autoAcceptFileTransfer() const
{
    return value(Vo::InternalFileAcceptRole).toBool();
}

bool VContact::setAutoAcceptFileTransfer(bool on) const
{
    return setValue(QVariant(on), Vo::InternalFileAcceptRole);
}

QString VContact::storageId() const
{
    return value(Vo::VorlynIdRole, Vo::ContactGlobalValue).toString();
}

static QDateTime vContactSecondsToTime(const QVariant &stored)
{
    const qint64 seconds = stored.toLongLong();
    if (seconds <= 0)
        return QDateTime();
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

QDateTime VContact::newChatMessage() const
{
    return vContactSecondsToTime(value(Vo::InternalNewChatRole));
}

QDateTime VContact::newFileTransfer() const
{
    return vContactSecondsToTime(value(Vo::InternalNewFileRole));
}

bool VContact::setNewChatMessage(bool on) const
{
    VOperatingSystem::callUsersAttention(!on);
    if (on)
        return setValue(
            QVariant(quint32(QDateTime::currentSecsSinceEpoch())), Vo::InternalNewChatRole);
    VBaseUserModel::removeValue(*this, Vo::InternalNewChatRole, vContactNoSender);
    return true;
}

bool VContact::setNewFileTransfer(bool on) const
{
    if (on)
        return setValue(
            QVariant(quint32(QDateTime::currentSecsSinceEpoch())), Vo::InternalNewFileRole);
    VBaseUserModel::removeValue(*this, Vo::InternalNewFileRole, vContactNoSender);
    return true;
}

// --- Tags ------------------------------------------------------------------------------------

bool VContact::hasTag(const QString &tag) const
{
    return VBaseUserModel::hasTag(*this, tag);
}

QStringList VContact::tagList(Vo::TagOptions options) const
{
    return VBaseUserModel::tagList(*this, options);
}

// The signed-in user's own tags are the server's business, whatever the flags say.
bool VContact::addTag(const QString &tag, Vo::TagOptions options) const
{
    if (isCurrentUser())
        return false;
    return VBaseUserModel::addTag(*this, tag, options, vContactNoSender);
}

bool VContact::removeTag(const QString &tag) const
{
    if (isCurrentUser())
        return false;
    return VBaseUserModel::removeTag(*this, tag, vContactNoSender);
}

void VContact::translateTagList(QStringList &tags)
{
    VBaseUserModel::translateTagList(tags);
}

// --- Channels --------------------------------------------------------------------------------

VCommunicationChannel VContact::communicationChannel(
    Vo::CommunicationChannelType type, const QString &id) const
{
    return VBaseUserModel::communicationChannel(*this, type, id);
}

QList<VCommunicationChannel> VContact::communicationChannelList() const
{
    return VBaseUserModel::communicationChannelList(*this);
}

QList<VCommunicationChannel> VContact::communicationChannelList(
    Vo::CommunicationChannelType type) const
{
    return VBaseUserModel::communicationChannelList(*this, type, QString());
}

QList<VCommunicationChannel> VContact::communicationChannelList(
    QList<Vo::CommunicationChannelType> types, const QString &account) const
{
    return VBaseUserModel::communicationChannelList(*this, types, account);
}

QList<VCommunicationChannel> VContact::activeCommunicationChannelList() const
{
    return VBaseUserModel::activeCommunicationChannelList(*this);
}

VCommunicationChannel VContact::activeCommunicationChannel() const
{
    const QList<VCommunicationChannel> active = activeCommunicationChannelList();
    if (!active.isEmpty() && active.first().isValid())
        return active.first();
    return defaultCommunicationChannel();
}

VCommunicationChannel VContact::defaultCommunicationChannel() const
{
    return VBaseUserModel::defaultCommunicationChannel(*this);
}

VCommunicationChannel VContact::defaultCommunicationChannel(Vo::CommunicationChannelType type) const
{
    return VBaseUserModel::defaultCommunicationChannel(*this, type);
}

VCommunicationChannel VContact::defaultCommunicationChannel(
    const QList<Vo::CommunicationChannelType> &types) const
{
    return VBaseUserModel::defaultCommunicationChannel(*this, types);
}

VCommunicationChannel VContact::communicationChannelForProfileRole(int role) const
{
    return VBaseUserModel::communicationChannelForProfileRole(*this, role);
}

bool VContact::addOrUpdateCommunicationChannel(const VCommunicationChannel &channel) const
{
    if (ownUserRefused())
        return false;
    return VBaseUserModel::addOrUpdateCommunicationChannel(channel, vContactNoSender);
}

bool VContact::addOrUpdateCommunicationChannelList(
    const QList<VCommunicationChannel> &channels) const
{
    return VBaseUserModel::addOrUpdateCommunicationChannelList(channels, vContactNoSender);
}

bool VContact::addCommunicationChannel(const VCommunicationChannel &channel) const
{
    if (ownUserRefused() || otherUserRefused())
        return false;
    if (communicationChannel(channel.type(), channel.id()).isValid())
        return false;
    return VBaseUserModel::addOrUpdateCommunicationChannel(channel, vContactNoSender);
}

bool VContact::addCommunicationChannel(
    Vo::CommunicationChannelType type, const QString &id, const QString &account) const
{
    VCommunicationChannel channel;
    channel.setContact(*this);
    channel.setType(type);
    channel.setId(id);
    channel.setAccountId(account);
    if (int(type) <= int(Vo::MaxRovedavovCommunicationChannelType)) {
        channel.setDefault(Vo::DefaultChannel);
        channel.setRole(Vo::AccountIdRole);
    }
    if (ownUserRefused())
        return false;
    return VBaseUserModel::addOrUpdateCommunicationChannel(channel, vContactNoSender);
}

bool VContact::removeCommunicationChannel(
    Vo::CommunicationChannelType type, const QString &id, const QString &account) const
{
    return VBaseUserModel::removeCommunicationChannel(
        *this, type, QVariant(id), account, vContactNoSender);
}

bool VContact::setCommunicationChannelProfileRole(
    Vo::CommunicationChannelType type, const QString &id, const QString &account, int role) const
{
    if (ownUserRefused() || otherUserRefused())
        return false;
    return VBaseUserModel::setCommunicationChannelProfileRole(
        *this, type, id, account, role, vContactNoSender);
}

bool VContact::setCommunicationChannelScope(Vo::CommunicationChannelType type, const QString &id,
    const QString &account, Vo::CommunicationChannelScope scope) const
{
    if (ownUserRefused() || otherUserRefused())
        return false;
    return VBaseUserModel::setCommunicationChannelScope(
        *this, type, id, account, scope, vContactNoSender);
}

bool VContact::setDefaultCommunicationChannel(Vo::CommunicationChannelType type, const QString &id,
    const QString &account, Vo::DefaultCommunicationChannel level) const
{
    if (ownUserRefused() || otherUserRefused())
        return false;
    return VBaseUserModel::setDefaultCommunicationChannel(
        *this, type, id, account, vContactNoSender, level);
}

QString VContact::defaultPhoneNumber() const
{
    if (m_localId <= 0)
        return QString();
    if (value(Vo::MobileBeforeLandline).toBool()) {
        const VCommunicationChannel mobile
            = defaultCommunicationChannel(QList<Vo::CommunicationChannelType> { Vo::MobilePhone });
        if (mobile.isValid())
            return mobile.id();
    }
    const VCommunicationChannel phone = defaultCommunicationChannel(
        QList<Vo::CommunicationChannelType> { Vo::MobilePhone, Vo::LandlinePhone });
    return phone.isValid() ? phone.id() : QString();
}

bool VContact::setDefaultPhoneNumber(const QString &number) const
{
    if (ownUserRefused() || otherUserRefused())
        return false;
    for (const Vo::CommunicationChannelType type : { Vo::MobilePhone, Vo::LandlinePhone }) {
        const VCommunicationChannel channel = communicationChannel(type, number);
        if (channel.isValid()) {
            const bool level = setDefaultCommunicationChannel(
                channel.type(), channel.id(), channel.accountId(), Vo::DefaultChannel);
            const bool order
                = setValue(QVariant(type == Vo::MobilePhone), Vo::MobileBeforeLandline);
            return level && order;
        }
    }
    return false;
}

QString VContact::defaultEmailAddress() const
{
    if (m_localId <= 0)
        return QString();
    const VCommunicationChannel mail = defaultCommunicationChannel(Vo::Email);
    return mail.isValid() ? mail.id() : QString();
}

bool VContact::setDefaultEmailAddress(const QString &address) const
{
    if (ownUserRefused() || otherUserRefused())
        return false;
    const VCommunicationChannel mail = communicationChannel(Vo::Email, address);
    if (!mail.isValid())
        return false;
    return setDefaultCommunicationChannel(
        mail.type(), mail.id(), mail.accountId(), Vo::DefaultChannel);
}

bool VContact::isAddressContact() const
{
    if (m_localId <= 0 || !hasTag(QStringLiteral("all")))
        return false;
    if (hasTag(QStringLiteral("addressbook")))
        return true;
    QList<Vo::CommunicationChannelType> messengers = VCommunicationChannel::rovedavovTypes();
    messengers << Vo::VorlynWebRovedavov;
    if (!communicationChannelList(messengers, QString()).isEmpty())
        return false;
    return !communicationChannelList(
        QList<Vo::CommunicationChannelType> { Vo::Email, Vo::LandlinePhone, Vo::MobilePhone },
        QString())
                .isEmpty();
}

bool VContact::isRovedavovUser() const
{
    return !communicationChannelList(VCommunicationChannel::rovedavovTypes(), QString()).isEmpty();
}

bool VContact::isOnlineWithVorlyn() const
{
    const VCommunicationChannel channel = defaultCommunicationChannel(Vo::VorlynRovedavov);
    return channel.isValid() && int(channel.status()) < int(Vo::ChannelOffline)
        && channel.clientType() != Vo::VorlynMe;
}

bool VContact::showInContactList(bool show) const
{
    bool tagged = true;
    if (show) {
        tagged = VBaseUserModel::addTag(
            *this, QStringLiteral("all"), Vo::TagInvisible | Vo::TagSystem, vContactNoSender);
        if (hasTag(QStringLiteral("block")))
            tagged = VBaseUserModel::removeTag(*this, QStringLiteral("block"), vContactNoSender);
    }
    const bool shown
        = VBaseUserModel::showInContactList(VContactList { *this }, show, vContactNoSender);
    return shown && tagged;
}

bool VContact::setBlock(bool on) const
{
    if (isCurrentUser() || otherUserRefused())
        return false;
    return VBaseUserModel::setBlock(VContactList { *this }, on, vContactNoSender);
}

bool VContact::setAutoAcceptForFileTransfer(bool on) const
{
    return VBaseUserModel::setAutoAcceptForFileTransfer(
        VContactList { *this }, on, vContactNoSender);
}

void VContact::removeContact(const QString &reason)
{
    VBaseUserModel::removeContact(*this, reason, vContactNoSender);
    m_localId = -1;
}

// --- Creation and lookups --------------------------------------------------------------------

VContact VContact::createNewContact(const QString &nickname, const QString &tag)
{
    return VBaseUserModel::createContact(nickname, tag, vContactNoSender);
}

VContact VContact::createContactFromVorlynId(const QString &id, bool deleteAfterLogout)
{
    const VContact known = contactOf(Vo::VorlynRovedavov, QVariant(id), currentUserVorlynId());
    if (known.isValid())
        return known;
    const VContact contact = createNewContact(QString(), QString());
    VBaseUserModel::setGlobalValue(
        contact, QVariant(id), Vo::VorlynIdRole, VBaseUserModel::Synchronizer);
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::VorlynRovedavov);
    channel.setId(id);
    channel.setAccountId(currentUserVorlynId());
    channel.setDefault(Vo::DefaultChannel);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel, VBaseUserModel::Synchronizer);
    VBaseUserModel::searchVorlynId(id.toUInt());
    if (deleteAfterLogout)
        contact.setValue(QVariant(true), Vo::InternalDeleteAfterLogoutRole);
    return contact;
}

VContact VContact::createContactFromVorlynId(unsigned int id, bool deleteAfterLogout)
{
    return createContactFromVorlynId(QString::number(id), deleteAfterLogout);
}

VContact VContact::fromVorlynId(unsigned int id)
{
    return contactOf(Vo::VorlynIdRole, QVariant(id));
}

VContact VContact::fromVorlynId(const QString &id)
{
    bool ok = false;
    const unsigned int number = id.toUInt(&ok);
    if (!ok) {
        VDEBUG("contact") << "Error converting vorlynUserId " << id << " to Integer";
        return VContact(-1);
    }
    return fromVorlynId(number);
}

VContact VContact::contactOf(int role, const QVariant &value)
{
    return VBaseUserModel::contactOf(role, value);
}

VContact VContact::contactOf(const QList<int> &roles, const QVariant &value)
{
    return VBaseUserModel::contactOf(roles, value);
}

VContact VContact::contactOf(
    Vo::CommunicationChannelType type, const QVariant &id, const QString &account)
{
    return VBaseUserModel::contactOf(type, id, account);
}

// --- Free functions --------------------------------------------------------------------------

QDebug operator<<(QDebug debug, const VContact &contact)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "VContact( localId: " << contact.toLocalId() << ", ";
    if (contact.toLocalId() < 1)
        debug << "<invalid>";
    else
        debug << contact.nickname();
    debug << " )";
    return debug;
}

QDataStream &operator<<(QDataStream &stream, const VContact &contact)
{
    return stream << qint32(contact.toLocalId());
}

QDataStream &operator>>(QDataStream &stream, VContact &contact)
{
    qint32 id = -1;
    stream >> id;
    contact = VContact(stream.status() == QDataStream::Ok ? id : -1);
    return stream;
}

bool vModelIndexIsContact(const QModelIndex &index)
{
    if (!index.isValid() || !index.model())
        return false;
    const char *className = index.model()->metaObject()->className();
    if (!QByteArray(className).contains("VContactDynamicTreeModel"))
        return true;
    return index.parent().isValid();
}

VContact vModelIndexToContact(const QModelIndex &index)
{
    if (!vModelIndexIsContact(index))
        return VContact(-1);
    return VContact(int(index.internalId() & 0xFFFFFF));
}

} // namespace vorlyn
