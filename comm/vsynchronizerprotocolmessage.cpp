#include "vsynchronizerprotocolmessage.h"

#include "vbinarylist.h"
#include "vdebug.h"
#include "vorlynutilities.h"
#include "vtaglist.h"

#include <QBuffer>
#include <QImage>
#include <QMetaEnum>
#include <QSet>

namespace vorlyn {

using vsynchronizer::DataFieldAndRole;

VSynchronizerProtocolMessage::VSynchronizerProtocolMessage() = default;

VSynchronizerProtocolMessage::VSynchronizerProtocolMessage(
    VProtocolDef::Application applicationId, Command command)
    : VProtocolMessage(quint16(applicationId), quint16(command))
{ }

VSynchronizerProtocolMessage::VSynchronizerProtocolMessage(Command command)
    : VProtocolMessage(APPL_USERDATA, quint16(command))
{ }

VSynchronizerProtocolMessage::VSynchronizerProtocolMessage(const VProtocolMessage &other)
    : VProtocolMessage(other)
{ }

VSynchronizerProtocolMessage::VSynchronizerProtocolMessage(
    const VSynchronizerProtocolMessage &other)
    : VProtocolMessage(other)
{ }

VSynchronizerProtocolMessage &VSynchronizerProtocolMessage::operator=(
    const VSynchronizerProtocolMessage &other)
{
    VProtocolMessage::operator=(other);
    return *this;
}

VSynchronizerProtocolMessage &VSynchronizerProtocolMessage::operator=(const VProtocolMessage &other)
{
    VProtocolMessage::operator=(other);
    return *this;
}

VSynchronizerProtocolMessage::~VSynchronizerProtocolMessage() = default;

QList<DataFieldAndRole> VSynchronizerProtocolMessage::generateDataFieldAndRoleList()
{
    return {
        DataFieldAndRole(
            DF_USERID, VProtocolDef::DT_UINT32, Vo::VorlynIdRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_USERNAME, VProtocolDef::DT_TEXT, Vo::UserNameRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_USERSTATUS, VProtocolDef::DT_UINT8, Vo::InternalVorlynStatusRole,
            Vo::CommunicationChannelsTable),
        DataFieldAndRole(
            DF_FIRSTNAME, VProtocolDef::DT_TEXT, Vo::ForenameRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_LASTNAME, VProtocolDef::DT_TEXT, Vo::SurnameRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_PROFILEID, VProtocolDef::DT_UINT32, Vo::ProfileRevisionRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_HASHVALUE, VProtocolDef::DT_TEXT, Vo::PictureHashRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_EMAIL, VProtocolDef::DT_TEXT, Vo::EmailRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_PROFILEEMAIL1, VProtocolDef::DT_TEXT, Vo::PrivateEmailRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_GENDER, VProtocolDef::DT_UINT8, Vo::GenderRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_AGE, VProtocolDef::DT_UINT8, Vo::AgeRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_BIRTHDAY, VProtocolDef::DT_DOUBLE, Vo::BirthdayRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_STREET, VProtocolDef::DT_TEXT, Vo::PrivateStreetRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_ZIP, VProtocolDef::DT_TEXT, Vo::PrivateZipCodeRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_CITY, VProtocolDef::DT_TEXT, Vo::PrivateCityRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_STATE, VProtocolDef::DT_TEXT, Vo::PrivateProvinceRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_COUNTRYID, VProtocolDef::DT_UINT16, Vo::PrivateCountryIdRole,
            Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_PHONE1, VProtocolDef::DT_TEXT, Vo::PrivatePhoneNumberRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_COMPANYPHONE1, VProtocolDef::DT_TEXT, Vo::OfficePhoneNumberRole,
            Vo::ContactValuesTable),
        DataFieldAndRole(DF_PHONEMOBILE1, VProtocolDef::DT_TEXT, Vo::PrivateMobilePhoneNumberRole,
            Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_COMPANYNAME, VProtocolDef::DT_TEXT, Vo::OfficeNameRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_COMPANYSTREET, VProtocolDef::DT_TEXT, Vo::OfficeStreetRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_COMPANYZIP, VProtocolDef::DT_TEXT, Vo::OfficeZipCodeRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_COMPANYCITY, VProtocolDef::DT_TEXT, Vo::OfficeCityRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_COMPANYSTATE, VProtocolDef::DT_TEXT, Vo::OfficeProvinceRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_COMPANYCOUNTRYID, VProtocolDef::DT_UINT16, Vo::OfficeCountryIdRole,
            Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_COMPANYROLE, VProtocolDef::DT_TEXT, Vo::IndustrySectorRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_COMPANYFAX, VProtocolDef::DT_TEXT, Vo::OfficeFaxNumberRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_COMPANYHOMEPAGE, VProtocolDef::DT_TEXT, Vo::OfficeHomepageRole,
            Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_FAX, VProtocolDef::DT_TEXT, Vo::PrivateFaxNumberRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_HOMEPAGE, VProtocolDef::DT_TEXT, Vo::PrivateHomepageRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_LANGUAGES, VProtocolDef::DT_TEXT, Vo::LanguageIdBinaryListRole,
            Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_IMAGEDATA, VProtocolDef::DT_TEXT, Vo::PictureRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_THUMBNAIL, VProtocolDef::DT_TEXT, Vo::MiddlePictureRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_ABOUTME, VProtocolDef::DT_TEXT, Vo::AboutMeRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_STATUSTEXT, VProtocolDef::DT_TEXT, Vo::StatusTextRole,
            Vo::CommunicationChannelsTable),
        DataFieldAndRole(
            DF_MIDNAME, VProtocolDef::DT_TEXT, Vo::MiddleNameRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_PHONE2, VProtocolDef::DT_TEXT, Vo::PrivateSecondPhoneNumberRole,
            Vo::ContactValuesTable),
        DataFieldAndRole(DF_PHONEMOBILE2, VProtocolDef::DT_TEXT,
            Vo::PrivateSecondMobilePhoneNumberRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_PROFILEEMAIL2, VProtocolDef::DT_TEXT, Vo::PrivateSecondEmailRole,
            Vo::ContactValuesTable),
        DataFieldAndRole(DF_COMPANYDEPARTMENT, VProtocolDef::DT_TEXT, Vo::DepartmentRole,
            Vo::ContactValuesTable),
        DataFieldAndRole(DF_COMPANYPHONE2, VProtocolDef::DT_TEXT, Vo::OfficeSecondPhoneNumberRole,
            Vo::ContactValuesTable),
        DataFieldAndRole(DF_COMPANYMOBILEPHONE1, VProtocolDef::DT_TEXT,
            Vo::OfficeMobilePhoneNumberRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_COMPANYMOBILEPHONE2, VProtocolDef::DT_TEXT,
            Vo::OfficeSecondMobilePhoneNumberRole, Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_COMPANYMAIL1, VProtocolDef::DT_TEXT, Vo::OfficeEmailRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_COMPANYMAIL2, VProtocolDef::DT_TEXT, Vo::OfficeSecondEmailRole,
            Vo::ContactValuesTable),
        DataFieldAndRole(
            DF_COMPANYABOUT, VProtocolDef::DT_TEXT, Vo::AboutCompanyRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_TAGS, VProtocolDef::DT_TEXT, Vo::TagListRole, Vo::TagsTable),
        DataFieldAndRole(DF_OTHERUSERID, VProtocolDef::DT_UINT32, Vo::InternalPrivateDataStorageId,
            Vo::ContactValuesTable),
        DataFieldAndRole(DF_OTHERUSERTYPE, VProtocolDef::DT_UINT32, Vo::OtherUserDataChannelType,
            Vo::CommunicationChannelsTable),
        DataFieldAndRole(DF_OTHERUSERSTRINGID, VProtocolDef::DT_TEXT, Vo::OtherUserDataChannelId,
            Vo::CommunicationChannelsTable),
        DataFieldAndRole(DF_MOBILEBEFORELANDLINE, VProtocolDef::DT_UINT8, Vo::MobileBeforeLandline,
            Vo::ContactValuesTable),
        DataFieldAndRole(DF_PHONEREDIRECTACTIVE, VProtocolDef::DT_UINT8,
            Vo::PhoneRedirectActiveRole, Vo::ContactValuesTable),
        DataFieldAndRole(DF_REDIRECTPERMANENT, VProtocolDef::DT_UINT8, Vo::RedirectPermanentRole,
            Vo::ContactValuesTable),
        DataFieldAndRole(DF_REDIRECTOFFLINE, VProtocolDef::DT_UINT8, Vo::RedirectOfflineRole,
            Vo::ContactValuesTable),
        DataFieldAndRole(DF_REDIRECTTIMEOUT, VProtocolDef::DT_UINT8, Vo::RedirectTimeOutRole,
            Vo::ContactValuesTable),
    };
}

QMap<Vo::ContactModelRoles, DataFieldAndRole> VSynchronizerProtocolMessage::generateRoleToFieldMap()
{
    QMap<Vo::ContactModelRoles, DataFieldAndRole> map;
    const auto rows = generateDataFieldAndRoleList();
    for (const DataFieldAndRole &row : rows)
        map.insert(Vo::ContactModelRoles(row), row);
    return map;
}

QMap<VSynchronizerProtocolMessage::DataField, DataFieldAndRole>
VSynchronizerProtocolMessage::generateFieldToRoleMap()
{
    QMap<DataField, DataFieldAndRole> map;
    const auto rows = generateDataFieldAndRoleList();
    for (const DataFieldAndRole &row : rows)
        map.insert(DataField(row), row);
    return map;
}

DataFieldAndRole VSynchronizerProtocolMessage::mapDataFieldToRole(DataField field)
{
    // Built on first use; static initialisation is thread-safe.
    static const QMap<DataField, DataFieldAndRole> s_fieldToRole = generateFieldToRoleMap();
    return s_fieldToRole.value(field, DataFieldAndRole());
}

DataFieldAndRole VSynchronizerProtocolMessage::mapRoleToDataField(Vo::ContactModelRoles role)
{
    static const QMap<Vo::ContactModelRoles, DataFieldAndRole> s_roleToField
        = generateRoleToFieldMap();
    return s_roleToField.value(role, DataFieldAndRole());
}

QList<VSynchronizerProtocolMessage::DataField>
VSynchronizerProtocolMessage::generateExtendedDataFields()
{
    return { DF_PROFILEID, DF_PROFILEEMAIL1, DF_BIRTHDAY, DF_STREET, DF_ZIP, DF_CITY, DF_STATE,
        DF_COUNTRYID, DF_PHONE1, DF_COMPANYPHONE1, DF_PHONEMOBILE1, DF_COMPANYNAME,
        DF_COMPANYSTREET, DF_COMPANYZIP, DF_COMPANYCITY, DF_COMPANYSTATE, DF_COMPANYCOUNTRYID,
        DF_COMPANYROLE, DF_COMPANYFAX, DF_COMPANYHOMEPAGE, DF_FAX, DF_HOMEPAGE, DF_HOBBIES,
        DF_LANGUAGES, DF_ABOUTME, DF_STATUSTEXT, DF_PHONE2, DF_PHONEMOBILE2, DF_PROFILEEMAIL2,
        DF_COMPANYDEPARTMENT, DF_COMPANYPHONE2, DF_COMPANYMOBILEPHONE1, DF_COMPANYMOBILEPHONE2,
        DF_COMPANYMAIL1, DF_COMPANYMAIL2, DF_COMPANYABOUT, DF_PHONEREDIRECTACTIVE,
        DF_REDIRECTPERMANENT, DF_REDIRECTOFFLINE, DF_REDIRECTTIMEOUT };
}

QList<VSynchronizerProtocolMessage::DataField>
VSynchronizerProtocolMessage::generateOwnUserDataFields()
{
    return { DF_PROFILEID, DF_USERNAME, DF_FIRSTNAME, DF_LASTNAME, DF_GENDER, DF_EMAIL,
        DF_PROFILEEMAIL1, DF_BIRTHDAY, DF_STREET, DF_ZIP, DF_CITY, DF_STATE, DF_COUNTRYID,
        DF_PHONE1, DF_COMPANYPHONE1, DF_PHONEMOBILE1, DF_COMPANYNAME, DF_COMPANYSTREET,
        DF_COMPANYZIP, DF_COMPANYCITY, DF_COMPANYSTATE, DF_COMPANYCOUNTRYID, DF_COMPANYROLE,
        DF_COMPANYFAX, DF_COMPANYHOMEPAGE, DF_FAX, DF_HOMEPAGE, DF_HOBBIES, DF_LANGUAGES,
        DF_ABOUTME, DF_STATUSTEXT, DF_PHONE2, DF_PHONEMOBILE2, DF_PROFILEEMAIL2,
        DF_COMPANYDEPARTMENT, DF_COMPANYPHONE2, DF_COMPANYMOBILEPHONE1, DF_COMPANYMOBILEPHONE2,
        DF_COMPANYMAIL1, DF_COMPANYMAIL2, DF_COMPANYABOUT };
}

namespace {

VSynchronizerProtocolMessage syncMessageWithoutArguments(
    VSynchronizerProtocolMessage::Command command)
{
    return VSynchronizerProtocolMessage(command);
}

VSynchronizerProtocolMessage syncOtherUserMessage(
    VSynchronizerProtocolMessage::Command command, int type, int idField, const QVariant &id)
{
    VSynchronizerProtocolMessage message(command);
    message.addArg(
        VProtocolDef::DT_UINT16, VSynchronizerProtocolMessage::DF_OTHERUSERDATAFIELD, type);
    message.addArg(VProtocolDef::DT_UINT32, idField, id);
    return message;
}

} // namespace

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createKnownUsersRequest()
{
    VSynchronizerProtocolMessage message(APPL_GENERAL, CMD_CL_MS_GETKNOWNUSERS);
    message.addArg(DT_UINT16, DF_KNOWNUSERFLAG, 3);
    return message;
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createAuthRequestedUsersRequest()
{
    return syncMessageWithoutArguments(CMD_CL_UD_GETAUTHREQUESTEDLIST);
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createAuthWaitingUsersRequest()
{
    return syncMessageWithoutArguments(CMD_CL_UD_GETAUTHWAITINGLIST);
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createVisibleListRequest()
{
    return syncMessageWithoutArguments(CMD_CL_UD_GETVISIBLELIST);
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createInvisibleListRequest()
{
    return syncMessageWithoutArguments(CMD_CL_UD_GETINVISIBLELIST);
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createHiddenListRequest()
{
    return syncMessageWithoutArguments(CMD_CL_UD_GETFADEOUTLIST);
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createBlockListRequest()
{
    return syncMessageWithoutArguments(CMD_CL_UD_GETBLOCKLIST);
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createAutoAcceptListRequest()
{
    return syncMessageWithoutArguments(CMD_CL_UD_GETFTAUTOACCEPTLIST);
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createVorlynIdSearchRequest(
    unsigned int id)
{
    VSynchronizerProtocolMessage message(CMD_CL_UD_GETGENERALUSERINFOS);
    message.addArg(DT_UINT16, DF_USERCOUNT, 1);
    message.addArg(DT_UINT32, DF_USERID, id);
    return message;
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createOwnProfileIdRequest()
{
    VSynchronizerProtocolMessage message(CMD_CL_UD_GETUSERDATA);
    message.addArg(DT_UINT16, DF_USERDATAFIELDCOUNT, 1);
    message.addArg(DT_UINT16, DF_USERDATAFIELD, int(DF_PROFILEID));
    return message;
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createOwnUserDataRequest()
{
    const QList<DataField> fields = generateOwnUserDataFields();
    VSynchronizerProtocolMessage message(CMD_CL_UD_GETUSERDATA);
    message.addArg(DT_UINT16, DF_USERDATAFIELDCOUNT, int(fields.size()));
    for (DataField field : fields)
        message.addArg(DT_UINT16, DF_USERDATAFIELD, int(field));
    return message;
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createOtherUserDataIdRequest(
    OtherUserDataStorageType type, unsigned int id)
{
    return syncOtherUserMessage(
        CMD_CL_UD_GETNEWOTHERUSERDATAIDS, int(type), DF_OTHERUSERSPROFILEID, id);
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createOtherUserDataRequest(
    OtherUserDataStorageType type, unsigned int id)
{
    return syncOtherUserMessage(CMD_CL_UD_GETOTHERUSERDATA, int(type), DF_OTHERUSERID, id);
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createOtherUserDataDeletePush(
    OtherUserDataStorageType type, int id)
{
    return syncOtherUserMessage(CMD_CL_UD_DELETEOTHERUSERDATA, int(type), DF_OTHERUSERID, id);
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createImagePush(const QVariant &image)
{
    const QImage picture = image.canConvert<QImage>() ? image.value<QImage>() : QImage();
    QByteArray bytes;
    if (!picture.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "JPEG", -1)) {
            VDEBUG("Protocol") << "Cannot encode the picture as JPEG";
            bytes.clear();
        }
    }
    VSynchronizerProtocolMessage message(CMD_CL_UD_SETOWNIMAGE);
    message.addArg(DT_BINARY, DF_IMAGEDATA, bytes);
    return message;
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createUserDataPush(
    const QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> &values)
{
    QList<QPair<DataFieldAndRole, QVariant>> written;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const DataFieldAndRole row = mapRoleToDataField(it.key().second);
        if (Vo::ContactModelRoles(row) == Vo::UnknownRole) {
            VDEBUG("Protocol") << "Mapping missing for Role:" << int(it.key().second);
            continue;
        }
        written.append({ row, it.value() });
    }
    VSynchronizerProtocolMessage message(CMD_CL_UD_SAVEUSERDATA);
    message.addArg(DT_UINT16, DF_USERDATAFIELDCOUNT, int(written.size()));
    for (const auto &entry : written)
        message.addArg(VProtocolDef::DataType(entry.first), DataField(entry.first), entry.second);
    return message;
}

namespace {

unsigned syncUserIdOf(const VCommunicationChannel &channel)
{
    bool ok = false;
    const unsigned id = channel.id().toUInt(&ok);
    return ok ? id : 0;
}

void syncAddUserIds(
    VSynchronizerProtocolMessage &message, const QList<VCommunicationChannel> &channels)
{
    message.addArg(
        VProtocolDef::DT_UINT16, VSynchronizerProtocolMessage::DF_USERCOUNT, int(channels.size()));
    for (const VCommunicationChannel &channel : channels)
        message.addArg(VProtocolDef::DT_UINT32, VSynchronizerProtocolMessage::DF_USERID,
            syncUserIdOf(channel));
}

void syncAddFields(VSynchronizerProtocolMessage &message,
    const QList<VSynchronizerProtocolMessage::DataField> &fields)
{
    message.addArg(VProtocolDef::DT_UINT16, VSynchronizerProtocolMessage::DF_USERDATAFIELDCOUNT,
        int(fields.size()));
    for (VSynchronizerProtocolMessage::DataField field : fields)
        message.addArg(
            VProtocolDef::DT_UINT16, VSynchronizerProtocolMessage::DF_USERDATAFIELD, int(field));
}

VSynchronizerProtocolMessage syncSingleUser(
    VSynchronizerProtocolMessage::Command command, const VCommunicationChannel &channel)
{
    VSynchronizerProtocolMessage message(command);
    message.addArg(
        VProtocolDef::DT_UINT32, VSynchronizerProtocolMessage::DF_USERID, syncUserIdOf(channel));
    return message;
}

} // namespace

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createBasicUserDataRequest(
    const QList<VCommunicationChannel> &channels)
{
    VSynchronizerProtocolMessage message(CMD_CL_UD_GETGENERALUSERINFOS);
    syncAddUserIds(message, channels);
    return message;
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createImageHashRequest(
    const QList<VCommunicationChannel> &channels)
{
    VSynchronizerProtocolMessage message(CMD_CL_UD_GETIMAGEHASHES);
    syncAddUserIds(message, channels);
    return message;
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createUserDataRequest(
    const QList<VCommunicationChannel> &channels, const QList<DataField> &fields)
{
    VSynchronizerProtocolMessage message(CMD_CL_UD_GETUSERINFOS);
    syncAddUserIds(message, channels);
    syncAddFields(message, fields);
    return message;
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createExtendedUserDataRequest(
    const VCommunicationChannel &channel, const QList<DataField> &fields)
{
    VSynchronizerProtocolMessage message = syncSingleUser(CMD_CL_UD_GETPRIVATEUSERDATA, channel);
    syncAddFields(message, fields);
    return message;
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createImageRequest(
    const VCommunicationChannel &channel)
{
    return syncSingleUser(CMD_CL_UD_GETIMAGE, channel);
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createBlockPush(
    const VCommunicationChannel &channel)
{
    return syncSingleUser(CMD_CL_UD_BLOCKUSER, channel);
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createUnblockPush(
    const VCommunicationChannel &channel)
{
    return syncSingleUser(CMD_CL_UD_UNBLOCKUSER, channel);
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createListPush(
    const VContactList &contacts, Command command)
{
    VSynchronizerProtocolMessage message(command);
    message.addArg(DT_UINT16, DF_USERCOUNT, int(contacts.size()));
    for (const VContact &contact : contacts)
        message.addArg(DT_UINT32, DF_USERID,
            syncUserIdOf(contact.defaultCommunicationChannel(Vo::VorlynRovedavov)));
    return message;
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createStatusRequest(
    const QList<VCommunicationChannel> &channels)
{
    QSet<VCommunicationChannel> distinct;
    distinct.reserve(channels.size());
    for (const VCommunicationChannel &channel : channels)
        distinct.insert(channel);
    VSynchronizerProtocolMessage message(CMD_CL_UD_GETUSERSSTATUS);
    message.addArg(DT_UINT16, DF_USERCOUNT, int(distinct.size()));
    for (const VCommunicationChannel &channel : std::as_const(distinct))
        message.addArg(DT_UINT32, DF_USERID, syncUserIdOf(channel));
    return message;
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createOtherUserDataPush(
    const QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> &values,
    OtherUserDataStorageType type, int id)
{
    QList<vprotocol::ProtocolArg> fields;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const DataFieldAndRole row = mapRoleToDataField(it.key().second);
        const int role = Vo::ContactModelRoles(row);
        const DataField field = row;
        if (role > Vo::MaxServerWriteableDataRole) {
            if (field == DF_UNKNOWN)
                VDEBUG("Protocol") << "Mapping missing for Role:" << int(it.key().second);
            else
                VDEBUG("Protocol") << "Cannot save Type:" << row;
            continue;
        }
        if (field == DF_TAGS) {
            const VTagList tags = it.value().value<VTagList>();
            VBinaryList list;
            list.addColumn(DT_TEXT, 1);
            list.addColumn(DT_UINT8, 2);
            for (const VTag &tag : tags) {
                if (tag.option().testFlag(Vo::TagDeleteAfterLogout))
                    continue;
                list.append();
                list.setField(1, tag.text().toUtf8());
                list.setField(2, int(tag.option()));
            }
            fields.append(vprotocol::ProtocolArg(
                uchar(VProtocolDef::DataType(row)), DF_TAGS, list.toByteArray()));
        } else {
            fields.append(
                vprotocol::ProtocolArg(uchar(VProtocolDef::DataType(row)), field, it.value()));
        }
    }
    VSynchronizerProtocolMessage message(CMD_CL_UD_SAVEOTHERUSERDATA);
    message.addArg(DT_UINT16, DF_OTHERUSERDATAFIELD, int(type));
    message.addArg(DT_UINT32, DF_OTHERUSERID, id);
    message.addArg(DT_UINT16, VProtocolDef::DF_FIELDCOUNT, int(fields.size()));
    for (const vprotocol::ProtocolArg &arg : std::as_const(fields))
        message.addArg(arg);
    return message;
}

VSynchronizerProtocolMessage VSynchronizerProtocolMessage::createSearchRequest(
    const QList<VContactSearchRequest> &requests, Vo::SearchOptions options)
{
    QList<VContactSearchRequest> conditions = requests;
    if (options.testFlag(Vo::PictureOnlySearch))
        conditions.append(VContactSearchRequest(
            Vo::PictureRole, VContactSearchComparators(1), 1, Vo::VorlynRovedavov));
    QList<vprotocol::ProtocolArg> args;
    int count = 0;
    for (const VContactSearchRequest &condition : std::as_const(conditions)) {
        int field = 0;
        int valueType = DT_TEXT;
        switch (condition.role) {
        case Vo::UserNameRole:
            field = DF_USERNAME;
            break;
        case Vo::ForenameRole:
            field = DF_FIRSTNAME;
            break;
        case Vo::SurnameRole:
            field = DF_LASTNAME;
            break;
        case Vo::AgeRole:
            field = DF_AGE;
            valueType = DT_UINT8;
            break;
        case Vo::GenderRole:
            field = DF_GENDER;
            valueType = DT_UINT8;
            break;
        case Vo::PictureRole:
            field = DF_IMAGEEXISTS;
            valueType = DT_UINT8;
            break;
        case Vo::EmailRole:
            field = DF_EMAIL;
            break;
        case Vo::PrivateCityRole:
            field = DF_CITY;
            break;
        case Vo::PrivateCountryIdRole:
            field = DF_COUNTRYID;
            valueType = DT_UINT16;
            break;
        default:
            VDEBUG("Protocol") << "Cannot search by role" << int(condition.role);
            continue;
        }
        ++count;
        args.append(vprotocol::ProtocolArg(DT_UINT16, DF_USERDATAFIELD, field));
        args.append(vprotocol::ProtocolArg(DT_UINT8, DF_SEARCHTYPE, int(condition.comparator)));
        const QVariant value = valueType == DT_TEXT ? QVariant(condition.value.toString())
                                                    : QVariant(condition.value.toInt());
        args.append(vprotocol::ProtocolArg(uchar(valueType), DF_SEARCHVALUE, value));
        if (condition.role == Vo::AgeRole && int(condition.comparator) == 4)
            args.append(
                vprotocol::ProtocolArg(DT_UINT8, DF_SEARCHVALUE, condition.secondValue.toInt()));
    }
    VSynchronizerProtocolMessage message(CMD_CL_UD_SEARCHFIELD);
    message.addArg(DT_UINT16, DF_USERDATAFIELDCOUNT, count);
    for (const vprotocol::ProtocolArg &arg : std::as_const(args))
        message.addArg(arg);
    if (options.testFlag(Vo::OnlineOnlySearch))
        message.addArg(DT_UINT8, DF_FLAGS, 1);
    return message;
}

QList<VSynchronizerProtocolMessage> VSynchronizerProtocolMessage::createTargetSearchRequests(
    const QString &text, Vo::SearchOptions options)
{
    // Neither the picture condition nor the flag argument goes with a free-text search.
    const Vo::SearchOptions searchOptions = options & Vo::TargetSearch;
    QList<VSynchronizerProtocolMessage> searches;

    bool isNumber = !text.isEmpty();
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            isNumber = false;
            break;
        }
    }
    if (isNumber) {
        const uint id = text.toUInt(&isNumber, 10);
        if (isNumber)
            searches.append(createVorlynIdSearchRequest(id));
    }

    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!words.isEmpty())
        searches.append(
            createSearchRequest({ VContactSearchRequest(Vo::ForenameRole, BeginsWithComparator,
                                      words.first(), Vo::VorlynRovedavov),
                                    VContactSearchRequest(Vo::SurnameRole, BeginsWithComparator,
                                        words.last(), Vo::VorlynRovedavov) },
                searchOptions));

    if (VorlynUtilities::isEmail(text))
        searches.append(createSearchRequest({ VContactSearchRequest(Vo::EmailRole,
                                                BeginsWithComparator, text, Vo::VorlynRovedavov) },
            searchOptions));

    searches.append(createSearchRequest({ VContactSearchRequest(Vo::UserNameRole,
                                            BeginsWithComparator, text, Vo::VorlynRovedavov) },
        searchOptions));
    return searches;
}

namespace vsynchronizer {

namespace {

QString syncRowName(const QMetaObject &metaObject, const char *enumeration, int value)
{
    const int index = metaObject.indexOfEnumerator(enumeration);
    if (index >= 0) {
        if (const char *key = metaObject.enumerator(index).valueToKey(value))
            return QString::fromLatin1(key);
    }
    return QString::number(value);
}

} // namespace

QDebug operator<<(QDebug debug, const DataFieldAndRole &row)
{
    QDebugStateSaver saver(debug);
    debug << "DataFieldAndRole("
          << syncRowName(VSynchronizerProtocolMessage::staticMetaObject, "DataField",
                 VSynchronizerProtocolMessage::DataField(row))
          << "-"
          << syncRowName(VProtocolDef::staticMetaObject, "DataType", VProtocolDef::DataType(row))
          << ", "
          << syncRowName(Vo::staticMetaObject, "ContactModelRoles", Vo::ContactModelRoles(row))
          << ")";
    return debug;
}

} // namespace vsynchronizer

} // namespace vorlyn
