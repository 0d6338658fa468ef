#include "vcontactsignalmapper.h"

#include "vbaseusermodel.h"
#include "vdebug.h"
#include "vstorehandoff.h"

#include <QImage>
#include <QMetaMethod>
#include <QTimer>

namespace vorlyn {

namespace {

int vContactSignalMapperAuthorizedDelay = 4000;

QPixmap vContactSignalMapperPixmap(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QImage>())
        return QPixmap::fromImage(value.value<QImage>());
    return value.value<QPixmap>();
}

// The roles whose signals a refresh sends, in the order it sends them; status and blinking
// follow them.
const int vContactSignalMapperRefreshRoles[] = { Vo::NicknameRole, Vo::ForenameRole,
    Vo::SurnameRole, Vo::MiddleNameRole, Vo::BirthdayRole, Vo::BirthdayNotificationRole,
    Vo::AgeRole, Vo::GenderRole, Vo::PictureRole, Vo::MiddlePictureRole, Vo::SmallPictureRole,
    Vo::PrivateStreetRole, Vo::PrivateCityRole, Vo::PrivateZipCodeRole, Vo::PrivateProvinceRole,
    Vo::PrivateCountryIdRole, Vo::OfficeNameRole, Vo::OfficeStreetRole, Vo::OfficeCityRole,
    Vo::OfficeZipCodeRole, Vo::OfficeProvinceRole, Vo::OfficeCountryIdRole,
    Vo::PrivateFaxNumberRole, Vo::PrivateHomepageRole, Vo::OfficeFaxNumberRole,
    Vo::OfficeHomepageRole, Vo::DepartmentRole, Vo::AboutMeRole, Vo::AboutCompanyRole,
    Vo::StatusTextRole, Vo::StatusRole, Vo::LanguageIdBinaryListRole, Vo::InternalBlinkRole };

} // namespace

VContactSignalMapper::VContactSignalMapper(QObject *parent)
    : QObject(parent)
{
    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store,
        qOverload<const VContact &, int, Vo::ContactValueType, VBaseUserModel::SenderId>(
            &VBaseUserModel::valueChanged),
        this,
        qOverload<const VContact &, int, Vo::ContactValueType>(
            &VContactSignalMapper::dispatchValues));
    connect(store,
        qOverload<const QMultiHash<VContact, int> &, Vo::ContactValueType,
            VBaseUserModel::SenderId>(&VBaseUserModel::valueChanged),
        this,
        qOverload<const QMultiHash<VContact, int> &, Vo::ContactValueType>(
            &VContactSignalMapper::dispatchValues));
    connect(store,
        qOverload<const VContactList &, const QSet<int> &, Vo::ContactValueType,
            VBaseUserModel::SenderId>(&VBaseUserModel::valueChanged),
        this,
        qOverload<const VContactList &, const QSet<int> &, Vo::ContactValueType>(
            &VContactSignalMapper::dispatchValues));
    connect(
        store, &VBaseUserModel::currentUserChanged, this, &VContactSignalMapper::setToCurrentUser);
    connect(store, &VBaseUserModel::communicationChannelAdded, this,
        &VContactSignalMapper::checkForCommunicationChannelChanged);
    connect(store, &VBaseUserModel::communicationChannelRemoved, this,
        &VContactSignalMapper::checkForCommunicationChannelChanged);
    connect(store, &VBaseUserModel::communicationChannelChanged, this,
        &VContactSignalMapper::checkForCommunicationChannelChanged);
    connect(store, &VBaseUserModel::tagAdded, this, &VContactSignalMapper::checkForGetAuthorized);
}

VContactSignalMapper::~VContactSignalMapper() = default;

void VContactSignalMapper::setAuthorizedDelay(int milliseconds)
{
    vContactSignalMapperAuthorizedDelay = milliseconds;
}

bool VContactSignalMapper::isCurrentUser() const
{
    return m_contact.isCurrentUser();
}

void VContactSignalMapper::setContact(const VContact &contact)
{
    m_contact = contact;
    refresh();
}

void VContactSignalMapper::setToCurrentUser()
{
    m_contact = VBaseUserModel::currentUser();
    m_scope = Vo::ContactGlobalValue;
    refresh();
}

void VContactSignalMapper::removeValue(int role)
{
    m_contact.removeValue(role);
}

void VContactSignalMapper::setScope(Vo::ContactValueType scope)
{
    m_scope = scope;
}

#define VCONTACTSIGNALMAPPER_SETTER(name, type)                                                    \
    bool VContactSignalMapper::name(type value)                                                    \
    {                                                                                              \
        return m_contact.name(value);                                                              \
    }
VCONTACTSIGNALMAPPER_SETTER(setNickname, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setForename, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setMiddleName, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setLastName, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setSurname, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setBirthday, const QDate &)
VCONTACTSIGNALMAPPER_SETTER(setPicture, const QByteArray &)
VCONTACTSIGNALMAPPER_SETTER(setPrivateStreet, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setPrivateCity, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setPrivateZipCode, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setPrivateProvince, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setPrivateCountryId, int)
VCONTACTSIGNALMAPPER_SETTER(setOfficeName, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setOfficeStreet, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setOfficeCity, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setOfficeProvince, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setOfficeZipCode, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setOfficeCountryId, int)
VCONTACTSIGNALMAPPER_SETTER(setPrivatePhoneNumber, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setPrivateSecondPhoneNumber, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setPrivateMobilePhoneNumber, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setPrivateSecondMobilePhoneNumber, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setPrivateEmail, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setPrivateSecondEmail, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setPrivateFaxNumber, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setPrivateHomepage, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setOfficePhoneNumber, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setOfficeSecondPhoneNumber, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setOfficeMobilePhoneNumber, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setOfficeSecondMobilePhoneNumber, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setOfficeEmail, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setOfficeSecondEmail, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setOfficeFaxNumber, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setOfficeHomepage, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setIndustrySector, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setAboutMe, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setAboutCompany, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setDepartment, const QString &)
VCONTACTSIGNALMAPPER_SETTER(setLanguageList, const VLanguageList &)
#undef VCONTACTSIGNALMAPPER_SETTER

bool VContactSignalMapper::setGender(Vo::Gender gender)
{
    return m_contact.setGender(int(gender));
}

bool VContactSignalMapper::setStatusText(const QString &text)
{
    VDEBUG("contact") << "this function will remove in version 2.0 please use static function: "
                         "VContact::setCurrentUserStatusText";
    return VContact::setCurrentUserStatusText(text);
}

void VContactSignalMapper::dispatchValues(
    const VContact &contact, int role, Vo::ContactValueType type)
{
    if (m_contact.isValid() && contact == m_contact)
        dispatchValuesInternal(role, type);
}

void VContactSignalMapper::dispatchValues(
    const VContactList &contacts, int role, Vo::ContactValueType type)
{
    if (m_contact.isValid() && contacts.contains(m_contact))
        dispatchValuesInternal(role, type);
}

void VContactSignalMapper::dispatchValues(
    const QMultiHash<VContact, int> &changes, Vo::ContactValueType type)
{
    if (!m_contact.isValid())
        return;
    const QList<int> roles = changes.values(m_contact);
    for (const int role : roles)
        dispatchValuesInternal(role, type);
}

void VContactSignalMapper::dispatchValues(
    const VContactList &contacts, const QSet<int> &roles, Vo::ContactValueType type)
{
    if (!m_contact.isValid() || !contacts.contains(m_contact))
        return;
    for (const int role : roles)
        dispatchValuesInternal(role, type);
}

void VContactSignalMapper::dispatchValuesInternal(int role, Vo::ContactValueType valueType)
{
    Vo::ContactValueType found = Vo::ContactValueTypeUnknown;
    const QVariant value = role == Vo::InternalBlinkRole
        ? QVariant()
        : VBaseUserModel::value(m_contact, role, valueType, &found);
    const QString text = value.toString();
    switch (role) {
    case Vo::StatusRole:
        emit statusChanged(Vo::CommunicationChannelStatus(value.toInt()));
        break;
    case Vo::NicknameRole:
        emit nicknameChanged(text, found);
        break;
    case Vo::ForenameRole:
        emit forenameChanged(text, found);
        break;
    case Vo::SurnameRole:
        emit surnameChanged(text, found);
        break;
    case Vo::MiddleNameRole:
        emit middleNameChanged(text, found);
        break;
    case Vo::LanguageIdBinaryListRole: {
        VLanguageList languages;
        if (value.metaType() == QMetaType::fromType<VLanguageList>()) {
            languages = value.value<VLanguageList>();
        } else {
            const QList<int> ids = value.value<QList<int>>();
            for (const int id : ids)
                languages << VLanguage(unsigned(id));
        }
        emit languageListChanged(languages, found);
        break;
    }
    case Vo::BirthdayRole:
        emit birthdayChanged(value.toDate(), found);
        break;
    case Vo::AgeRole:
        emit ageChanged(value.toInt(), found);
        break;
    case Vo::GenderRole:
        emit genderChanged(Vo::Gender(value.toInt()), found);
        break;
    case Vo::PictureRole:
        emit pictureChanged(vContactSignalMapperPixmap(value), found);
        break;
    case Vo::SmallPictureRole:
        emit smallPictureChanged(vContactSignalMapperPixmap(value), found);
        break;
    case Vo::MiddlePictureRole:
        emit middlePictureChanged(vContactSignalMapperPixmap(value), found);
        break;
    case Vo::BirthdayNotificationRole:
        emit birthdayNotificationChanged(value.toBool(), found);
        break;
    case Vo::PrivateStreetRole:
        emit privateStreetChanged(text, found);
        break;
    case Vo::PrivateCityRole:
        emit privateCityChanged(text, found);
        break;
    case Vo::PrivateZipCodeRole:
        emit privateZipCodeChanged(text, found);
        break;
    case Vo::PrivateProvinceRole:
        emit privateProvinceChanged(text, found);
        break;
    case Vo::PrivateCountryIdRole:
        emit privateCountryIdChanged(value.toInt(), found);
        break;
    case Vo::OfficeNameRole:
        emit officeNameChanged(text, found);
        break;
    case Vo::OfficeStreetRole:
        emit officeStreetChanged(text, found);
        break;
    case Vo::OfficeCityRole:
        emit officeCityChanged(text, found);
        break;
    case Vo::OfficeZipCodeRole:
        emit officeZipCodeChanged(text, found);
        break;
    case Vo::OfficeProvinceRole:
        emit officeProvinceChanged(text, found);
        break;
    case Vo::OfficeCountryIdRole:
        emit officeCountryIdChanged(value.toInt(), found);
        break;
    case Vo::PrivateFaxNumberRole:
        emit privateFaxNumberChanged(text, found);
        break;
    case Vo::PrivateHomepageRole:
        emit privateHomepageChanged(text, found);
        break;
    case Vo::OfficeFaxNumberRole:
        emit officeFaxNumberChanged(text, found);
        break;
    case Vo::OfficeHomepageRole:
        emit officeHomepageChanged(text, found);
        break;
    case Vo::IndustrySectorRole:
        emit industrySectorChanged(text, found);
        break;
    case Vo::DepartmentRole:
        emit departmentChanged(text, found);
        break;
    case Vo::AboutMeRole:
        emit aboutMeChanged(text, found);
        break;
    case Vo::AboutCompanyRole:
        emit aboutCompanyChanged(text, found);
        break;
    case Vo::StatusTextRole:
        VDEBUG("contact") << "emit Status Text changed for " << m_contact << ":" << text;
        emit statusTextChanged(text, found);
        break;
    case Vo::InternalBlinkRole:
        emit blinking();
        break;
    default:
        break;
    }
}

// The signal a role's value goes out with, for the signals a refresh and a new connection
// serve.
static QMetaMethod vContactSignalMapperSignalOf(int role)
{
    using M = VContactSignalMapper;
    switch (role) {
    case Vo::NicknameRole:
        return QMetaMethod::fromSignal(&M::nicknameChanged);
    case Vo::ForenameRole:
        return QMetaMethod::fromSignal(&M::forenameChanged);
    case Vo::SurnameRole:
        return QMetaMethod::fromSignal(&M::surnameChanged);
    case Vo::MiddleNameRole:
        return QMetaMethod::fromSignal(&M::middleNameChanged);
    case Vo::BirthdayRole:
        return QMetaMethod::fromSignal(&M::birthdayChanged);
    case Vo::BirthdayNotificationRole:
        return QMetaMethod::fromSignal(&M::birthdayNotificationChanged);
    case Vo::AgeRole:
        return QMetaMethod::fromSignal(&M::ageChanged);
    case Vo::GenderRole:
        return QMetaMethod::fromSignal(&M::genderChanged);
    case Vo::PictureRole:
        return QMetaMethod::fromSignal(&M::pictureChanged);
    case Vo::MiddlePictureRole:
        return QMetaMethod::fromSignal(&M::middlePictureChanged);
    case Vo::SmallPictureRole:
        return QMetaMethod::fromSignal(&M::smallPictureChanged);
    case Vo::PrivateStreetRole:
        return QMetaMethod::fromSignal(&M::privateStreetChanged);
    case Vo::PrivateCityRole:
        return QMetaMethod::fromSignal(&M::privateCityChanged);
    case Vo::PrivateZipCodeRole:
        return QMetaMethod::fromSignal(&M::privateZipCodeChanged);
    case Vo::PrivateProvinceRole:
        return QMetaMethod::fromSignal(&M::privateProvinceChanged);
    case Vo::PrivateCountryIdRole:
        return QMetaMethod::fromSignal(&M::privateCountryIdChanged);
    case Vo::OfficeNameRole:
        return QMetaMethod::fromSignal(&M::officeNameChanged);
    case Vo::OfficeStreetRole:
        return QMetaMethod::fromSignal(&M::officeStreetChanged);
    case Vo::OfficeCityRole:
        return QMetaMethod::fromSignal(&M::officeCityChanged);
    case Vo::OfficeZipCodeRole:
        return QMetaMethod::fromSignal(&M::officeZipCodeChanged);
    case Vo::OfficeProvinceRole:
        return QMetaMethod::fromSignal(&M::officeProvinceChanged);
    case Vo::OfficeCountryIdRole:
        return QMetaMethod::fromSignal(&M::officeCountryIdChanged);
    case Vo::PrivateFaxNumberRole:
        return QMetaMethod::fromSignal(&M::privateFaxNumberChanged);
    case Vo::PrivateHomepageRole:
        return QMetaMethod::fromSignal(&M::privateHomepageChanged);
    case Vo::OfficeFaxNumberRole:
        return QMetaMethod::fromSignal(&M::officeFaxNumberChanged);
    case Vo::OfficeHomepageRole:
        return QMetaMethod::fromSignal(&M::officeHomepageChanged);
    case Vo::DepartmentRole:
        return QMetaMethod::fromSignal(&M::departmentChanged);
    case Vo::AboutMeRole:
        return QMetaMethod::fromSignal(&M::aboutMeChanged);
    case Vo::AboutCompanyRole:
        return QMetaMethod::fromSignal(&M::aboutCompanyChanged);
    case Vo::StatusTextRole:
        return QMetaMethod::fromSignal(&M::statusTextChanged);
    case Vo::StatusRole:
        return QMetaMethod::fromSignal(&M::statusChanged);
    case Vo::LanguageIdBinaryListRole:
        return QMetaMethod::fromSignal(&M::languageListChanged);
    case Vo::InternalBlinkRole:
        return QMetaMethod::fromSignal(&M::blinking);
    default:
        return QMetaMethod();
    }
}

void VContactSignalMapper::refresh()
{
    if (!m_contact.isValid())
        return;
    for (const int role : vContactSignalMapperRefreshRoles) {
        if (!isSignalConnected(vContactSignalMapperSignalOf(role)))
            continue;
        if (role == Vo::AgeRole) {
            Vo::ContactValueType found = Vo::ContactValueTypeUnknown;
            const int age = m_contact.age(m_scope, &found);
            emit ageChanged(age, found);
            continue;
        }
        dispatchValuesInternal(role, m_scope);
    }
}

void VContactSignalMapper::connectNotify(const QMetaMethod &signal)
{
    if (!m_contact.isValid())
        return;
    // Status text, status, industry sector, channel and authorisation receivers wait for the
    // next change.
    for (const int role : vContactSignalMapperRefreshRoles) {
        if (role == Vo::StatusTextRole || role == Vo::StatusRole)
            continue;
        if (signal != vContactSignalMapperSignalOf(role))
            continue;
        if (role == Vo::AgeRole) {
            Vo::ContactValueType found = Vo::ContactValueTypeUnknown;
            const int age = m_contact.age(m_scope, &found);
            emit ageChanged(age, found);
        } else {
            dispatchValuesInternal(role, m_scope);
        }
        return;
    }
}

void VContactSignalMapper::checkForCommunicationChannelChanged(
    const QList<VCommunicationChannel> &channels)
{
    for (const VCommunicationChannel &channel : channels) {
        const VContact owner = channel.contact();
        if (owner.isValid() && owner == m_contact) {
            emit communicationChannelChanged();
            emit statusChanged(channel.status());
            return;
        }
    }
}

void VContactSignalMapper::checkForGetAuthorized(const VContactList &contacts, const QString &tag)
{
    storeSignalTaken();
    if (contacts.contains(m_contact) && tag == QLatin1String("all"))
        QTimer::singleShot(
            vContactSignalMapperAuthorizedDelay, this, &VContactSignalMapper::authorized);
}

} // namespace vorlyn
