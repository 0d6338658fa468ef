#include "vsearchcontactdialogdossaprofile.h"

#include "vavatarpicture.h"
#include "vbaseusermodel.h"
#include "vcomponentlauncher.h"
#include "vcontact.h"
#include "vcountry.h"
#include "vdebug.h"
#include "vextendedprofiledefinition.h"
#include "vo.h"
#include "vorlynutilities.h"
#include "vprotocolmessage.h"

#include <QCoreApplication>

namespace vorlyn {

namespace {

// Field ids of a profile-data reply that the profile reads itself.
enum : quint32 {
    FieldNickname = 100,
    FieldGender = 101,
    FieldPicture = 103,
    FieldActive = 113,
    FieldCountry = 114,
    FieldSingleFamilyStatus = 404,
    FieldCommunityFamilyStatus = 503,
    FieldBirthday = 10001,
};

// A birthday further back than this is no birthday: the server sends day 0 for none.
constexpr int MaximumAgeInYears = 5769;

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

QString relationshipStatusText(int code)
{
    static const char *const texts[] = { "Single", "Offene Beziehung", "Vergeben", "Verlobt",
        "Verheiratet" };
    if (code < 1 || code > 5)
        return QString();
    return QCoreApplication::translate("QObject", texts[code - 1]);
}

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

    message->beginArgs();
    // Head: profile id, one value nobody reads, the online flag and the last login.
    if (!message->hasNextArg())
        return false;
    m_profileId = message->nextArg().toLongLong();
    if (!message->hasNextArg())
        return false;
    message->nextArg();
    if (!message->hasNextArg())
        return false;
    m_status = message->nextArg().toLongLong() != 0 ? Vo::ChannelOnline : Vo::ChannelOffline;
    if (!message->hasNextArg())
        return false;
    m_lastLogin = QDateTime::fromString(
        QString::fromLatin1(message->nextArg().toByteArray()), QStringLiteral("yyyy-MM-dd hh:mm"));
    if (!message->hasNextArg())
        return false;

    // The picture may be missing: what does not load as an image is the first field id.
    const int position = message->savePos();
    const QByteArray bytes = message->nextArg().toByteArray();
    if (smallPicture) {
        if (m_picture.loadFromData(bytes)) {
            m_picture = VAvatarPicture::createSmallPixmap(VAvatarPicture::pixmapToByteArray(m_picture));
        } else {
            m_picture = QPixmap();
            message->restorePos(position);
        }
    } else {
        if (m_largePicture.loadFromData(bytes)) {
            m_largePictureLoaded = true;
            Q_EMIT signalOnLargePictureChanged(m_largePicture);
        } else {
            m_largePicture = QPixmap();
            message->restorePos(position);
        }
    }

    while (message->hasNextArg()) {
        const quint32 fieldId = message->nextArg().toUInt();
        // These two stand alone in the reply.
        if (fieldId == FieldPicture || fieldId == FieldActive)
            continue;
        if (!message->hasNextArg()) {
            VDEBUG("contactsearch") << "profile data ends after field id" << fieldId;
            return false;
        }
        const QVariant value = message->nextArg();
        switch (fieldId) {
        case FieldNickname:
            m_nickname = QString::fromUtf8(value.toByteArray());
            break;
        case FieldGender:
            m_gender = value.toInt();
            break;
        case FieldCountry:
            m_fieldValues.insert(fieldId, VCountry(value.toInt()).name());
            break;
        case FieldSingleFamilyStatus:
        case FieldCommunityFamilyStatus:
            if (isNumber(value))
                m_fieldValues.insert(fieldId, relationshipStatusText(value.toInt()));
            break;
        case FieldBirthday:
            m_birthday = QDate::fromJulianDay(value.toLongLong());
            if (m_birthday.isValid() && VorlynUtilities::ageInYears(m_birthday) > MaximumAgeInYears)
                m_birthday = QDate();
            break;
        default:
            m_fieldValues.insert(fieldId, QString::fromUtf8(value.toByteArray()));
            break;
        }
    }
    return true;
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
        contact.setPicture(VAvatarPicture::createLargePixmap(
            VAvatarPicture::pixmapToByteArray(m_largePicture)));
    contact.setGender(m_gender);
    if (m_birthday.isValid())
        contact.setBirthday(m_birthday);
    VComponentLauncher::emitOpenChat(contact.defaultCommunicationChannel(Vo::VorlynExtendedProfile));
}

} // namespace vorlyn
