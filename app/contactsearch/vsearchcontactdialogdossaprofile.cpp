#include "vsearchcontactdialogdossaprofile.h"

#include "vavatarpicture.h"
#include "vbaseusermodel.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vcountry.h"
#include "vdebug.h"
#include "vextendedprofiledefinition.h"
#include "vextendedprofilemessages.h"
#include "vo.h"
#include "vorlynutilities.h"
#include "vprotocolmessage.h"

namespace vorlyn {

namespace {

// Field ids of a profile-data reply that the profile reads into fields of its own.
enum : quint32 {
    FieldNickname = VExtendedProfileDefinition::NicknameField,
    FieldGender = VExtendedProfileDefinition::GenderField,
    FieldCountry = VExtendedProfileDefinition::CountryField,
    FieldSingleFamilyStatus = VExtendedProfileDefinition::SingleRelationshipField,
    FieldCommunityFamilyStatus = VExtendedProfileDefinition::ChatCommunityRelationshipField,
    FieldBirthday = VExtendedProfileDefinition::BirthdayField,
};

// A birthday further back than this is no birthday: the server sends day 0 for none.
constexpr int MaximumAgeInYears = 5769;

} // namespace

VSearchContactDialogDossaProfile::VSearchContactDialogDossaProfile() = default;

VSearchContactDialogDossaProfile::VSearchContactDialogDossaProfile(
    int profileType, qint64 profileId)
    : m_hasId(true)
    , m_profileType(profileType)
    , m_profileId(profileId)
{ }

VSearchContactDialogDossaProfile::~VSearchContactDialogDossaProfile() = default;

int VSearchContactDialogDossaProfile::age() const
{
    if (!m_birthday.isValid())
        return -1;
    return VorlynUtilities::ageInYears(m_birthday);
}

bool VSearchContactDialogDossaProfile::readProfileData(VProtocolMessage *message, bool smallPicture)
{
    if (!m_hasId || !message)
        return false;
    m_dataLoaded = true;

    VExtendedProfileMessages::PartnerProfile read;
    const bool complete = VExtendedProfileMessages::readPartnerProfile(message, &read);
    // Take over what the reply reached: the head, the picture's place, the fields.
    const qsizetype arguments = message->args().size();
    if (arguments >= 1)
        m_profileId = read.profileId;
    if (arguments >= 3)
        m_status = read.online ? Vo::ChannelOnline : Vo::ChannelOffline;
    if (arguments >= 4)
        m_lastLogin = read.lastLogin;
    if (arguments >= 5) {
        if (smallPicture) {
            m_picture = read.picture.isNull()
                ? QPixmap()
                : VAvatarPicture::createSmallPixmap(read.pictureBytes);
        } else if (read.picture.isNull()) {
            m_largePicture = QPixmap();
        } else {
            m_largePicture = QPixmap::fromImage(read.picture);
            m_largePictureLoaded = true;
            Q_EMIT signalOnLargePictureChanged(m_largePicture);
        }
    }

    for (const VExtendedProfileMessages::FieldValue &field : std::as_const(read.fields)) {
        const QVariant &value = field.value;
        switch (field.fieldId) {
        case FieldNickname:
            m_nickname = value.toString();
            break;
        case FieldGender:
            m_gender = value.toInt();
            break;
        case FieldCountry:
            m_fieldValues.insert(field.fieldId, VCountry(value.toInt()).name());
            break;
        case FieldSingleFamilyStatus:
        case FieldCommunityFamilyStatus:
            // Only a number names a status.
            if (value.isValid())
                m_fieldValues.insert(field.fieldId, vRelationshipStatusToString(value.toInt()));
            break;
        case FieldBirthday:
            m_birthday = value.isValid() ? QDate::fromJulianDay(value.toLongLong()) : QDate();
            if (m_birthday.isValid() && VorlynUtilities::ageInYears(m_birthday) > MaximumAgeInYears)
                m_birthday = QDate();
            break;
        default:
            m_fieldValues.insert(field.fieldId, value.toString());
            break;
        }
    }
    return complete;
}

void VSearchContactDialogDossaProfile::openChat()
{
    if (!m_hasId) {
        VDEBUG("contactsearch") << "no chat with a profile whose id is not known yet";
        return;
    }
    const VContact contact = VBaseUserModel::createContact(
        m_nickname, QStringLiteral("extendedprofile"), VBaseUserModel::NoSenderId);
    if (!contact.isValid()) {
        VDEBUG("contactsearch") << "no contact could be made for a chat with profile"
                                << m_profileType << m_profileId;
        return;
    }
    contact.setValue(true, Vo::InternalDeleteAfterLogoutRole);
    contact.addCommunicationChannel(Vo::VorlynExtendedProfile,
        QStringLiteral("%1#%2").arg(m_profileType).arg(m_profileId), QStringLiteral("default"));
    if (!m_largePicture.isNull())
        contact.setPicture(
            VAvatarPicture::createLargePixmap(VAvatarPicture::pixmapToByteArray(m_largePicture)));
    contact.setGender(m_gender);
    if (m_birthday.isValid())
        contact.setBirthday(m_birthday);
    VComponentLauncher::emitOpenChat(
        contact.defaultCommunicationChannel(Vo::VorlynExtendedProfile));
}

} // namespace vorlyn
