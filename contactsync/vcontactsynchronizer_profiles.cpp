// The profile downloads: which known users' profiles changed, their basic data in the login
// chain, the user's own profile, and the extended profile of one changed user per pass of the
// main loop; with the reader that turns a profile field list into store values and channels.
#include "vcontactsynchronizer.h"

#include "request.h"
#include "vbaseusermodel.h"
#include "vbinarylist.h"
#include "vdatetime.h"
#include "vdebug.h"
#include "vprotocoldef.h"
#include "vsyncanswerreader.h"

#include <cmath>
#include <memory>

#define SYNCDEBUG VDEBUG("vcontactsynchronizer")

namespace vorlyn {

using Msg = VSynchronizerProtocolMessage;

QSet<Vo::ContactModelRoles> VContactSynchronizer::rolesToStoreAsCommunicationChannel()
{
    static const QSet<Vo::ContactModelRoles> roles {
        Vo::EmailRole,
        Vo::PrivatePhoneNumberRole,
        Vo::PrivateSecondPhoneNumberRole,
        Vo::PrivateMobilePhoneNumberRole,
        Vo::PrivateSecondMobilePhoneNumberRole,
        Vo::PrivateEmailRole,
        Vo::PrivateSecondEmailRole,
        Vo::OfficePhoneNumberRole,
        Vo::OfficeSecondPhoneNumberRole,
        Vo::OfficeMobilePhoneNumberRole,
        Vo::OfficeSecondMobilePhoneNumberRole,
        Vo::OfficeEmailRole,
        Vo::OfficeSecondEmailRole,
    };
    return roles;
}

// --- Profile revisions of the known users --------------------------------------------------

void VContactSynchronizer::requestProfileIds()
{
    m_userDataChannels.clear();
    sendRequestMessage(Msg::createUserDataRequest(m_knownUsers, { Msg::DF_PROFILEID }));
}

void VContactSynchronizer::parseProfileIds()
{
    Request *request = takeAnswer(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_GETUSERINFOS);
    VSyncAnswerReader answer(request);
    const quint32 count = answer.count(Msg::DF_USERCOUNT);
    for (quint32 i = 0; answer.isValid() && i < count; ++i) {
        const std::optional<QVariant> id = answer.take(Msg::DF_USERID, VProtocolDef::DT_UINT32);
        const std::optional<QVariant> fields
            = id ? answer.take(Msg::DF_USERDATAFIELDCOUNT, VProtocolDef::DT_UINT16) : std::nullopt;
        if (!fields) {
            VSyncAnswerReader::stopped("Profile revisions", i, count);
            break;
        }
        // A record answers with its own field count; only a single revision field is read,
        // any other record is passed over whole so that the next one starts where it should.
        const quint32 k = fields->toUInt();
        std::optional<QVariant> received;
        if (k == 1)
            received = answer.take(Msg::DF_PROFILEID, VProtocolDef::DT_UINT32);
        if (!received && !answer.skip(k)) {
            VSyncAnswerReader::stopped("Profile revisions", i, count);
            break;
        }
        const VContact contact = VBaseUserModel::contactOf(
            Vo::VorlynRovedavov, QString::number(id->toUInt()), QString());
        if (!contact.isValid())
            continue;
        const VCommunicationChannel channel
            = contact.defaultCommunicationChannel(Vo::VorlynRovedavov);
        if (!channel.isValid())
            continue;
        const QVariant stored = VBaseUserModel::globalValue(contact, Vo::ProfileRevisionRole);
        const quint32 revision = received ? received->toUInt() : 0;
        if (!stored.isValid() || stored.isNull() || stored.toUInt() < revision)
            m_userDataChannels.append(channel);
    }
    SYNCDEBUG << "Changed profiles:" << m_userDataChannels.size();
    releaseAnswer(request);
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::saveChangedProfileIds()
{
    // The new revision is stored with the extended data, which carries it again.
}

// --- Basic data ----------------------------------------------------------------------------

void VContactSynchronizer::requestBasicUserData()
{
    // Users the user asked for authorization get their names too.
    m_userDataChannels.append(m_authRequestedUsers);
    sendRequestMessage(Msg::createBasicUserDataRequest(m_userDataChannels));
}

void VContactSynchronizer::parseBasicUserData()
{
    Request *request = takeAnswer(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_GETGENERALUSERINFOS);
    VSyncAnswerReader answer(request);
    const quint32 count = answer.count(Msg::DF_USERCOUNT);
    constexpr int Text = VProtocolDef::DT_TEXT;
    for (quint32 i = 0; answer.isValid() && i < count; ++i) {
        const std::optional<QVariant> id = answer.take(Msg::DF_USERID, VProtocolDef::DT_UINT32);
        const std::optional<QVariant> name
            = id ? answer.take(Msg::DF_USERNAME, Text) : std::nullopt;
        const std::optional<QVariant> first
            = name ? answer.take(Msg::DF_FIRSTNAME, Text) : std::nullopt;
        const std::optional<QVariant> last
            = first ? answer.take(Msg::DF_LASTNAME, Text) : std::nullopt;
        const std::optional<QVariant> gender
            = last ? answer.take(Msg::DF_GENDER, VProtocolDef::DT_UINT8) : std::nullopt;
        const std::optional<QVariant> age
            = gender ? answer.take(Msg::DF_AGE, VProtocolDef::DT_UINT8) : std::nullopt;
        if (!age || !answer.skip(1)) {
            VSyncAnswerReader::stopped("Basic data", i, count);
            break;
        }
        const VContact contact = VBaseUserModel::contactOf(
            Vo::VorlynRovedavov, QString::number(id->toUInt()), QString());
        if (!contact.isValid())
            continue;
        const auto put = [this, &contact](Vo::ContactModelRoles role, const QVariant &value) {
            m_globalValuesToStore.insert(qMakePair(contact, role), value);
        };
        put(Vo::VorlynIdRole, id->toUInt());
        put(Vo::NicknameRole, VSyncAnswerReader::utf8(*name));
        put(Vo::FirstNameRole, VSyncAnswerReader::utf8(*first));
        put(Vo::LastNameRole, VSyncAnswerReader::utf8(*last));
        put(Vo::GenderRole, int(VProtocolDef::genderFromProtocol(gender->toInt())));
        put(Vo::AgeRole, age->toUInt());
    }
    releaseAnswer(request);
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::saveBasicUserData()
{
    if (!m_globalValuesToStore.isEmpty())
        VBaseUserModel::setGlobalValue(m_globalValuesToStore, VBaseUserModel::Synchronizer);
    m_globalValuesToStore.clear();
}

// --- The user's own profile ----------------------------------------------------------------

void VContactSynchronizer::requestOwnProfileId()
{
    sendRequestMessage(Msg::createOwnProfileIdRequest());
}

void VContactSynchronizer::parseOwnProfileId()
{
    // The own data are fetched in full at every login, whatever the revision says.
    releaseAnswer(takeAnswer(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_GETUSERDATA));
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::saveOwnProfileId() { }

void VContactSynchronizer::requestOwnUserData()
{
    sendRequestMessage(Msg::createOwnUserDataRequest());
}

void VContactSynchronizer::parseOwnUserData()
{
    Request *request = takeAnswer(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_GETUSERDATA);
    VSyncAnswerReader answer(request);
    if (answer.isValid()) {
        const VCommunicationChannel own
            = VBaseUserModel::currentUser().defaultCommunicationChannel(Vo::VorlynRovedavov);
        parseUserDateFieldListFromMessage(
            own, answer.message(), m_parsedChannels, m_globalValuesToStore);
    }
    releaseAnswer(request);
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::saveOwnUserData()
{
    if (!m_globalValuesToStore.isEmpty())
        VBaseUserModel::setGlobalValue(m_globalValuesToStore, VBaseUserModel::Synchronizer);
    m_globalValuesToStore.clear();
    if (!m_parsedChannels.isEmpty()) {
        VBaseUserModel::addOrUpdateCommunicationChannelList(
            m_parsedChannels, VBaseUserModel::Synchronizer);
    }
    m_parsedChannels.clear();
}

void VContactSynchronizer::removeAuthWaitingChannelsForExtendedUserData()
{
    m_userDataChannels.removeIf([](const VCommunicationChannel &channel) {
        return channel.status() == Vo::ChannelWaitingForAuthorization;
    });
}

// --- Extended data, one user per pass ------------------------------------------------------

void VContactSynchronizer::requestExtendedUserData()
{
    if (m_userDataChannels.isEmpty())
        return;
    sendRequestMessage(Msg::createExtendedUserDataRequest(
        m_userDataChannels.first(), Msg::generateExtendedDataFields()));
}

void VContactSynchronizer::parseExtendedUserData()
{
    Request *request = takeAnswer(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_GETPRIVATEUSERDATA);
    VSyncAnswerReader answer(request);
    if (answer.isValid() && !m_userDataChannels.isEmpty()) {
        parseUserDateFieldListFromMessage(
            m_userDataChannels.first(), answer.message(), m_parsedChannels, m_globalValuesToStore);
    }
    releaseAnswer(request);
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::saveExtendedUserData()
{
    saveOwnUserData();
}

void VContactSynchronizer::extendedUserDataFinished()
{
    if (!m_userDataChannels.isEmpty())
        m_userDataChannels.removeFirst();
}

void VContactSynchronizer::contactListReady()
{
    Q_EMIT ownUserDataReady();
}

// --- The field-list reader -----------------------------------------------------------------

void VContactSynchronizer::parseUserDateFieldListFromMessage(const VCommunicationChannel &channel,
    VSynchronizerProtocolMessage &message, QList<VCommunicationChannel> &channels,
    QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> &values)
{
    const VContact contact = channel.contact();
    if (!contact.isValid()) {
        SYNCDEBUG << "Profile answer for a user without a contact, not read";
        return;
    }
    if (!message.hasNextArg(Msg::DF_USERDATAFIELDCOUNT, VProtocolDef::DT_UINT16)) {
        SYNCDEBUG << "Profile answer without its field count, not read";
        return;
    }
    const quint32 count = message.nextArg().toUInt();

    VCommunicationChannel copy = channel;
    copy.setStatusText(QStringLiteral(""));
    const QSet<Vo::ContactModelRoles> channelRoles = rolesToStoreAsCommunicationChannel();
    const QString ownId = VBaseUserModel::currentUserVorlynId();

    for (quint32 i = 0; i < count; ++i) {
        if (!message.hasNextArg()) {
            VSyncAnswerReader::stopped("Profile fields", i, count);
            break;
        }
        const QVariant value = message.nextArg();
        const int field = message.currentField();
        const int type = message.currentType();
        const Vo::ContactModelRoles role = Msg::mapDataFieldToRole(Msg::DataField(field));
        const bool text = type == VProtocolDef::DT_TEXT;

        switch (role) {
        case Vo::UnknownRole:
            SYNCDEBUG << "Field unknown" << qPrintable(QString::number(field, 16))
                      << qPrintable(QStringLiteral("(%1)").arg(type, 0, 16));
            break;
        case Vo::StatusTextRole:
            copy.setStatusText(VSyncAnswerReader::utf8(value));
            break;
        case Vo::PictureHashRole:
        case Vo::PictureRole:
            // Pictures come with their own download.
            break;
        case Vo::LanguageIdBinaryListRole: {
            // Kept as the store keeps spoken languages: the list of language ids.
            const QByteArray packed = VSyncAnswerReader::bytes(value);
            const std::unique_ptr<VBinaryList> list(VBinaryList::fromByteArray(&packed));
            QVariantList languages;
            if (list) {
                for (list->first(); !list->atEnd(); list->next())
                    languages.append(list->getField(Msg::DF_LANGUAGEID).toUInt());
            }
            values.insert(qMakePair(contact, role), languages);
            break;
        }
        case Vo::ProfileRevisionRole:
            values.insert(qMakePair(contact, role), value);
            break;
        case Vo::BirthdayRole: {
            const double days = value.toDouble();
            if (days > 0) {
                const QDateTime birthday = VDateTime::fromWinTime(days);
                if (birthday.isValid())
                    values.insert(qMakePair(contact, role), birthday);
            }
            break;
        }
        default:
            if (channelRoles.contains(role)) {
                VCommunicationChannel extra = VCommunicationChannel::createForRole(role);
                extra.setAccountId(
                    role == Vo::EmailRole ? ownId + QStringLiteral("-extra") : ownId);
                extra.setStatus(Vo::ChannelBusy);
                extra.setContact(contact);
                const QString id = text ? VSyncAnswerReader::utf8(value) : value.toString();
                extra.setId(id);
                if (!id.isEmpty())
                    channels.append(extra);
            } else {
                values.insert(qMakePair(contact, role),
                    text ? QVariant(VSyncAnswerReader::utf8(value)) : value);
            }
            break;
        }
    }
    channels.append(copy);
}

} // namespace vorlyn
