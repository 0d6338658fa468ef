#ifndef VORLYN_VSYNCHRONIZERPROTOCOLMESSAGE_H
#define VORLYN_VSYNCHRONIZERPROTOCOLMESSAGE_H

#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcontactlist.h"
#include "vcontactsearchrequest.h"
#include "vo.h"
#include "vprotocolmessage.h"

#include <QMap>
#include <QPair>

namespace vorlyn {

namespace vsynchronizer {
class DataFieldAndRole;
}

/*
 * The user-data messages of the contact synchronizer, with their own commands and data
 * fields, and the fixed mapping between protocol data fields and the contact store's value
 * roles: the contract between the wire and the store. The factories build every request and
 * push the synchronizer sends. Stateless apart from the two lookup maps, which are built once
 * (thread-safe) and never change; messages are used by one thread at a time.
 */
class VCOMM_EXPORT VSynchronizerProtocolMessage : public VProtocolMessage
{
    Q_OBJECT

public:
    enum Command {
        CMD_NOCOMMAND = 0,
        CMD_CL_MS_GETKNOWNUSERS = 16386,
        CMD_CL_MS_GETOTHERUSERSTATUS = 16393,
        CMD_MS_CL_KNOWNUSERS = 49154,
        CMD_CL_UD_SAVEUSERDATA = 1,
        CMD_CL_UD_GETUSERDATA = 2,
        CMD_CL_UD_GETGENERALUSERINFOS = 3,
        CMD_CL_UD_SEARCHFIELD = 4,
        CMD_CL_UD_SENDAUTHREQUEST = 5,
        CMD_CL_UD_SENDAUTHALLOW = 6,
        CMD_CL_UD_SENDAUTHREJECT = 7,
        CMD_CL_UD_BLOCKUSER = 8,
        CMD_CL_UD_UNBLOCKUSER = 9,
        CMD_CL_UD_GETSYSTEMNOTICES = 10,
        CMD_UD_CL_SYSTEMNOTICES = 32778,
        CMD_CL_UD_GETOFFLINEMESSAGES = 32,
        CMD_CL_CONN_CREATEEXTERNLOGINID = 33,
        CMD_UD_CL_OFFLINEMESSAGES = 32800,
        CMD_UD_CL_USERACTIVATED = 32809,
        CMD_CL_UD_DELETEUSER = 11,
        CMD_CL_UD_GETBLOCKLIST = 12,
        CMD_CL_UD_SETVISIBLELIST = 13,
        CMD_CL_UD_GETVISIBLELIST = 14,
        CMD_CL_UD_GETUSERGROUPS = 15,
        CMD_CL_UD_SETUSERGROUPS = 16,
        CMD_CL_UD_DELETEUSERGROUP = 17,
        CMD_CL_UD_GETIMAGEHASHES = 18,
        CMD_CL_UD_GETIMAGE = 19,
        CMD_CL_UD_SETOWNIMAGE = 20,
        CMD_CL_UD_GETUSERINFOS = 21,
        CMD_CL_UD_SETFADEOUTLIST = 22,
        CMD_CL_UD_GETFADEOUTLIST = 23,
        CMD_CL_UD_SETINVISIBLELIST = 24,
        CMD_CL_UD_GETINVISIBLELIST = 25,
        CMD_CL_UD_GETPUBLICUSERDATA = 26,
        CMD_CL_UD_GETPRIVATEUSERDATA = 27,
        CMD_CL_UD_SETFTAUTOACCEPTLIST = 35,
        CMD_CL_UD_GETFTAUTOACCEPTLIST = 36,
        CMD_CL_UD_SAVEOTHERUSERDATA = 37,
        CMD_CL_UD_GETOTHERUSERDATA = 38,
        CMD_CL_UD_GETNEWOTHERUSERDATAIDS = 43,
        CMD_CL_UD_GETUSERSSTATUS = 44,
        CMD_CL_UD_GETAUTHREQUESTEDLIST = 56,
        CMD_CL_UD_GETAUTHWAITINGLIST = 46,
        CMD_CL_UD_DELETEOTHERUSERDATA = 49,
        CMD_CL_UD_REMOVESENTAUTHREQUEST = 57,
        CMD_UD_CL_USERDATASAVED = 32769,
        CMD_UD_CL_USERDATA = 32770,
        CMD_UD_CL_GENERALUSERINFOS = 32771,
        CMD_UD_CL_AUTHREQUEST = 32773,
        CMD_UD_CL_AUTHALLOWED = 32774,
        CMD_UD_CL_AUTHREJECTED = 32775,
        CMD_UD_CL_BLOCKEDBYUSER = 32776,
        CMD_UD_CL_UNBLOCKEDBYUSER = 32777,
        CMD_UD_CL_DELETEDBYUSER = 32779,
        CMD_UD_CL_BLOCKLIST = 32780,
        CMD_UD_CL_VISIBLELIST = 32782,
        CMD_UD_CL_USERGROUPS = 32783,
        CMD_UD_CL_IMAGEHASHES = 32786,
        CMD_UD_CL_IMAGE = 32787,
        CMD_UD_CL_USERINFOS = 32789,
        CMD_UD_CL_FADEOUTLIST = 32791,
        CMD_UD_CL_INVISIBLELIST = 32793,
        CMD_UD_CL_PUBLICUSERDATA = 32794,
        CMD_UD_CL_PRIVATEUSERDATA = 32795,
        CMD_UD_CL_USERDATACHANGED = 32796,
        CMD_UD_CL_FTAUTOACCEPTLIST = 32804,
        CMD_UD_CL_NEWOTHERUSERDATAIDS = 32811,
        CMD_UD_CL_USERSSTATUS = 32812,
        CMD_UD_CL_AUTHWAITINGLIST = 32814,
        CMD_UD_CL_AUTHREQUESTEDLIST = 32824,
        CMD_UD_CL_OTHERUSERDATA = 32806,
    };
    Q_ENUM(Command)

    // A field id read from the wire can be any 16-bit number, listed here or not: the fixed
    // type makes every such id a valid value.
    enum DataField : int {
        DF_UNKNOWN = 0,
        DF_USERCOUNT = 31,
        DF_USERDATAFIELDCOUNT = 12,
        DF_USERDATAFIELD = 13,
        DF_KNOWNUSERCOUNT = 19,
        DF_KNOWNUSERFLAG = 155,
        DF_USERID = 1,
        DF_USERSTATUS = 21,
        DF_TOUSERID = 9,
        DF_MESSAGE = 10,
        DF_KNOWNUSERID = 20,
        DF_LANGUAGEID = 162,
        DF_IMAGEDATA = 307,
        DF_HASHVALUE = 159,
        DF_USERNAME = 2,
        DF_FIRSTNAME = 32,
        DF_LASTNAME = 33,
        DF_FLAGS = 621,
        DF_BLOCKCOUNT = 41,
        DF_EMAIL = 55,
        DF_PROFILEEMAIL1 = 56,
        DF_GENDER = 57,
        DF_AGE = 58,
        DF_BIRTHDAY = 59,
        DF_STREET = 60,
        DF_ZIP = 61,
        DF_CITY = 62,
        DF_STATE = 63,
        DF_COUNTRYID = 64,
        DF_PHONE1 = 65,
        DF_COMPANYPHONE1 = 66,
        DF_PHONEMOBILE1 = 67,
        DF_COMPANYNAME = 68,
        DF_COMPANYSTREET = 69,
        DF_COMPANYZIP = 70,
        DF_COMPANYCITY = 71,
        DF_COMPANYSTATE = 72,
        DF_COMPANYCOUNTRYID = 73,
        DF_COMPANYROLE = 74,
        DF_COMPANYFAX = 75,
        DF_COMPANYHOMEPAGE = 76,
        DF_FAX = 77,
        DF_PROFILEID = 271,
        DF_HOBBIES = 344,
        DF_LANGUAGES = 345,
        DF_ABOUTME = 343,
        DF_HOMEPAGE = 98,
        DF_THUMBNAIL = 827,
        DF_STATUSTEXT = 813,
        DF_PHONE2 = 815,
        DF_PHONEMOBILE2 = 824,
        DF_PROFILEEMAIL2 = 816,
        DF_COMPANYDEPARTMENT = 817,
        DF_COMPANYPHONE2 = 818,
        DF_COMPANYMOBILEPHONE1 = 819,
        DF_COMPANYMOBILEPHONE2 = 820,
        DF_COMPANYMAIL1 = 821,
        DF_COMPANYMAIL2 = 822,
        DF_COMPANYABOUT = 823,
        DF_MIDNAME = 814,
        DF_SEARCHTYPE = 683,
        DF_SEARCHVALUE = 85,
        DF_IMAGEEXISTS = 826,
        DF_TAGS = 831,
        DF_OTHERUSERID = 828,
        DF_OTHERUSERDATAFIELD = 829,
        DF_OTHERUSERCOUNT = 830,
        DF_OTHERUSERSPROFILEID = 825,
        DF_OTHERUSERTYPE = 1105,
        DF_OTHERUSERSTRINGID = 1106,
        DF_MOBILEBEFORELANDLINE = 1110,
        DF_PHONEREDIRECTACTIVE = 1018,
        DF_REDIRECTPERMANENT = 1019,
        DF_REDIRECTOFFLINE = 1020,
        DF_REDIRECTTIMEOUT = 1021,
    };
    Q_ENUM(DataField)

    // Which kind of other-user records a request or push concerns.
    enum OtherUserDataStorageType {
        OUD_VORLYNUSERS = 1,
        OUD_PERSONALUSERS = 2,
    };
    Q_ENUM(OtherUserDataStorageType)

    VSynchronizerProtocolMessage();
    VSynchronizerProtocolMessage(VProtocolDef::Application applicationId, Command command);
    explicit VSynchronizerProtocolMessage(Command command);
    // Shares the message's data: a received reply looked at as a synchronizer message.
    VSynchronizerProtocolMessage(const VProtocolMessage &other); // NOLINT: implicit by design
    VSynchronizerProtocolMessage(const VSynchronizerProtocolMessage &other);
    VSynchronizerProtocolMessage &operator=(const VSynchronizerProtocolMessage &other);
    VSynchronizerProtocolMessage &operator=(const VProtocolMessage &other);
    ~VSynchronizerProtocolMessage() override;

    // The row of a field or a role; the no-match row (role UnknownRole) when there is none.
    static vsynchronizer::DataFieldAndRole mapDataFieldToRole(DataField field);
    static vsynchronizer::DataFieldAndRole mapRoleToDataField(Vo::ContactModelRoles role);
    // The fields asked for a contact's full profile (40) and for the user's own record (41).
    static QList<DataField> generateExtendedDataFields();
    static QList<DataField> generateOwnUserDataFields();

    // Requests and pushes; the application is APPL_USERDATA unless noted.
    static VSynchronizerProtocolMessage createKnownUsersRequest(); // APPL_GENERAL
    static VSynchronizerProtocolMessage createAuthRequestedUsersRequest();
    static VSynchronizerProtocolMessage createAuthWaitingUsersRequest();
    static VSynchronizerProtocolMessage createVisibleListRequest();
    static VSynchronizerProtocolMessage createInvisibleListRequest();
    static VSynchronizerProtocolMessage createHiddenListRequest();
    static VSynchronizerProtocolMessage createBlockListRequest();
    static VSynchronizerProtocolMessage createAutoAcceptListRequest();
    static VSynchronizerProtocolMessage createVorlynIdSearchRequest(unsigned int id);
    static VSynchronizerProtocolMessage createOwnProfileIdRequest();
    static VSynchronizerProtocolMessage createOwnUserDataRequest();
    static VSynchronizerProtocolMessage createOtherUserDataIdRequest(
        OtherUserDataStorageType type, unsigned int id);
    static VSynchronizerProtocolMessage createOtherUserDataRequest(
        OtherUserDataStorageType type, unsigned int id);
    static VSynchronizerProtocolMessage createOtherUserDataDeletePush(
        OtherUserDataStorageType type, int id);
    // The user's own picture as JPEG; a value that holds no image sends an empty argument.
    static VSynchronizerProtocolMessage createImagePush(const QVariant &image);
    // Changed values of the user's own record, each under its role's field. A role without a
    // field is left out (with a warning), and the count announces exactly the values sent.
    static VSynchronizerProtocolMessage createUserDataPush(
        const QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> &values);

    // Requests about other users, who are named by the user ids of their channels (the id text
    // read as a decimal number, 0 when it is none).
    static VSynchronizerProtocolMessage createBasicUserDataRequest(
        const QList<VCommunicationChannel> &channels);
    static VSynchronizerProtocolMessage createImageHashRequest(
        const QList<VCommunicationChannel> &channels);
    static VSynchronizerProtocolMessage createUserDataRequest(
        const QList<VCommunicationChannel> &channels, const QList<DataField> &fields);
    static VSynchronizerProtocolMessage createExtendedUserDataRequest(
        const VCommunicationChannel &channel, const QList<DataField> &fields);
    static VSynchronizerProtocolMessage createImageRequest(const VCommunicationChannel &channel);
    static VSynchronizerProtocolMessage createBlockPush(const VCommunicationChannel &channel);
    static VSynchronizerProtocolMessage createUnblockPush(const VCommunicationChannel &channel);
    // The contacts by the user ids of their default service channels.
    static VSynchronizerProtocolMessage createListPush(
        const VContactList &contacts, Command command);
    // A channel given twice is asked for once.
    static VSynchronizerProtocolMessage createStatusRequest(
        const QList<VCommunicationChannel> &channels);
    // A record about another person. Roles the other-user store cannot take are left out with
    // a warning; the field count announces exactly the values sent. Tags travel as a binary
    // list of (text, options) without the tags that are deleted at logout.
    static VSynchronizerProtocolMessage createOtherUserDataPush(
        const QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> &values,
        OtherUserDataStorageType type, int id);
    // One server search with several conditions; option 1 adds the picture condition, option
    // 2 the flag argument. Conditions on roles the server cannot search are left out, and the
    // count announces exactly the conditions sent.
    static VSynchronizerProtocolMessage createSearchRequest(
        const QList<VContactSearchRequest> &requests, Vo::SearchOptions options);
    // The searches for one free text, in this order: the id search when the text is a decimal
    // number, the search by first and last word as fore- and surname, the e-mail search when
    // the text is an e-mail address, and the user-name search. Only option 4 is passed on to
    // the searches. A text without any word gets no name search.
    static QList<VSynchronizerProtocolMessage> createTargetSearchRequests(
        const QString &text, Vo::SearchOptions options);

protected:
    static QList<vsynchronizer::DataFieldAndRole> generateDataFieldAndRoleList();
    static QMap<Vo::ContactModelRoles, vsynchronizer::DataFieldAndRole> generateRoleToFieldMap();
    static QMap<DataField, vsynchronizer::DataFieldAndRole> generateFieldToRoleMap();
};

namespace vsynchronizer {

// One row of the mapping: protocol field, the data type it travels as, the store role and the
// store table that keeps the value. The default row is the no-match row.
class VCOMM_EXPORT DataFieldAndRole
{
public:
    DataFieldAndRole() = default;
    DataFieldAndRole(VSynchronizerProtocolMessage::DataField field, VProtocolDef::DataType type,
        Vo::ContactModelRoles role, Vo::StorageTable table)
        : m_field(field)
        , m_type(type)
        , m_role(role)
        , m_table(table)
    { }

    operator VSynchronizerProtocolMessage::DataField() const { return m_field; }
    operator VProtocolDef::DataType() const { return m_type; }
    operator Vo::ContactModelRoles() const { return m_role; }
    operator Vo::StorageTable() const { return m_table; }

private:
    VSynchronizerProtocolMessage::DataField m_field = VSynchronizerProtocolMessage::DF_UNKNOWN;
    VProtocolDef::DataType m_type = VProtocolDef::DT_UNKNOWN;
    Vo::ContactModelRoles m_role = Vo::UnknownRole;
    Vo::StorageTable m_table = Vo::ContactValuesTable;
};

// "DataFieldAndRole(" field "-" type ", " role ")", each by name (quoted) or number.
VCOMM_EXPORT QDebug operator<<(QDebug debug, const DataFieldAndRole &row);

} // namespace vsynchronizer

} // namespace vorlyn

#endif
