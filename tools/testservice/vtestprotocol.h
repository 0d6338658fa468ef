#ifndef VORLYN_VTESTPROTOCOL_H
#define VORLYN_VTESTPROTOCOL_H

#include <QtGlobal>

// The wire numbers the test service speaks, written down here on their own so that the service
// shares no code with the client it tests: a wrong number in one of them shows up as a failed
// exchange instead of hiding on both sides.
namespace vorlyn::testservice {

// Type codes of an argument record.
enum DataType : quint8 {
    DT_UNKNOWN = 0,
    DT_INT8 = 1,
    DT_UINT8 = 2,
    DT_INT16 = 3,
    DT_UINT16 = 4,
    DT_INT32 = 5,
    DT_UINT32 = 6,
    DT_INT64 = 7,
    DT_UINT64 = 8,
    DT_FLOAT = 16,
    DT_DOUBLE = 17,
    DT_BINARY = 32,
    DT_TEXT = 32,
    DT_ASCII = 33,
};

// Application ids.
enum Application : quint16 {
    APPL_GENERAL = 1,
    APPL_LOGIN = 2,
    APPL_CHAT = 4,
    APPL_USERDATA = 7,
    APPL_RECOMMENDATION = 24,
    APPL_MANDATOR = 49,
    APPL_NEWUPDATE = 60,
    APPL_EXPROFILES = 61,
    APPL_PROFILECHAT = 62,
    APPL_WEBWIDGET = 64,
    APPL_CONNECTION = 68,
    APPL_MAILCOMM = 76,
};

// Commands the service handles itself; every other request gets the default answer.
enum Command : quint16 {
    CMD_CL_LS_KEYEXCHANGE = 1,
    CMD_CL_LS_LOGIN = 2,
    CMD_CL_LS_REGISTER = 4,
    // Application 68: a one-time login id for the service's web pages.
    CMD_CL_CONN_CREATEEXTERNLOGINID = 33,

    // APPL_MANDATOR: which advertisement each of the client's slots shows.
    CMD_CL_MANDATOR_GETURLSANDINFOS = 3,
    CMD_DISCONNECTEDBYSERVER = 0x8005,
    CMD_CL_MS_SENDLOGIN = 0x4001,
    CMD_CL_MS_SETUSERSTATUS = 0x4003,
    CMD_CL_MS_ALIVE = 0x4004,
    CMD_CL_MS_LOGOUT = 0x4005,
    CMD_MS_CL_LOGINRESPONSE = 0xC001,
    CMD_MS_CL_RELOGIN = 0xC007,
    CMD_UD_CL_SYSTEMNOTICES = 0x800A,
    CMD_UD_CL_OFFLINEMESSAGES = 0x8020,
    CMD_UD_CL_USERACTIVATED = 0x8029,
    // The user directory's downloads.
    CMD_CL_MS_GETKNOWNUSERS = 0x4002,
    CMD_CL_UD_GETUSERDATA = 2,
    CMD_CL_UD_GETGENERALUSERINFOS = 3,
    CMD_CL_UD_GETBLOCKLIST = 12,
    CMD_CL_UD_GETVISIBLELIST = 14,
    CMD_CL_UD_GETIMAGEHASHES = 18,
    CMD_CL_UD_GETIMAGE = 19,
    CMD_CL_UD_GETUSERINFOS = 21,
    CMD_CL_UD_GETFADEOUTLIST = 23,
    CMD_CL_UD_GETINVISIBLELIST = 25,
    CMD_CL_UD_GETPRIVATEUSERDATA = 27,
    CMD_CL_UD_GETFTAUTOACCEPTLIST = 36,
    CMD_CL_UD_GETOTHERUSERDATA = 38,
    CMD_CL_UD_GETNEWOTHERUSERDATAIDS = 43,
    CMD_CL_UD_GETUSERSSTATUS = 44,
    CMD_CL_UD_GETAUTHWAITINGLIST = 46,
    CMD_CL_UD_GETAUTHREQUESTEDLIST = 56,
    // The look-up by e-mail address and the lost-password mail, answered at either server.
    CMD_CL_UD_CHECKIFUSERSEXISTS = 40,
    CMD_CL_UD_SENDRESETPASSWORDMAIL = 50,
    // The activation mail, recorded per account; a user's public name.
    CMD_CL_UD_SENDACTIVATIONMAIL = 33,
    CMD_CL_UD_GETPUBLICUSERDATA = 26,
    // What the user changes: the directory keeps it for the next download.
    CMD_CL_UD_SAVEUSERDATA = 1,
    CMD_CL_UD_SEARCHFIELD = 4,
    CMD_CL_UD_SENDAUTHREQUEST = 5,
    CMD_CL_UD_SENDAUTHALLOW = 6,
    CMD_CL_UD_SENDAUTHREJECT = 7,
    CMD_CL_UD_BLOCKUSER = 8,
    CMD_CL_UD_UNBLOCKUSER = 9,
    CMD_CL_UD_DELETEUSER = 11,
    CMD_CL_UD_SETVISIBLELIST = 13,
    CMD_CL_UD_SETOWNIMAGE = 20,
    CMD_CL_UD_SETFADEOUTLIST = 22,
    CMD_CL_UD_SETINVISIBLELIST = 24,
    CMD_CL_UD_SETFTAUTOACCEPTLIST = 35,
    CMD_CL_UD_SAVEOTHERUSERDATA = 37,
    CMD_CL_UD_DELETEOTHERUSERDATA = 49,
    CMD_CL_UD_REMOVESENTAUTHREQUEST = 57,
    // Notifications the servers push about the user's contacts.
    CMD_MS_CL_USERSTATUS = 0xC003,
    CMD_UD_CL_AUTHREQUEST = 0x8005,
    CMD_UD_CL_AUTHALLOWED = 0x8006,
    CMD_UD_CL_AUTHREJECTED = 0x8007,
    CMD_UD_CL_DELETEDBYUSER = 0x800B,
    CMD_UD_CL_USERDATACHANGED = 0x801C,
    // APPL_CHAT: one-to-one chats, private sessions and multichats.
    CMD_CL_CH_SENDMESSAGE = 1,
    CMD_CL_CH_TYPING = 3,
    CMD_CL_CH_SENDNOLOGREQUEST = 4,
    CMD_CL_CH_SENDNOLOGRESPONSE = 5,
    CMD_CL_CH_CREATEMULTICHAT = 6,
    CMD_CL_CH_JOINMULTICHAT = 7,
    CMD_CL_CH_LEAVEMULTICHAT = 8,
    CMD_CL_CH_CLOSEMULTICHAT = 9,
    CMD_CL_CH_KICKOUTMULTICHATUSER = 10,
    CMD_CL_CH_INVITETOMULTICHAT = 11,
    CMD_CL_CH_SENDMULTICHATMESSAGE = 12,
    CMD_CL_CH_MULTICHATTYPING = 13,
    CMD_CL_CH_CHATACTION = 21,
    // APPL_PROFILECHAT: chats with partner profiles, each a session on a chat server.
    CMD_CL_PC_INVITATION = 1,
    CMD_CL_PC_JOIN = 2,
    CMD_CL_PC_MESSAGE = 4,
    CMD_CL_PC_CLOSE = 5,
    CMD_CL_PC_AUTHORIZATION = 6,
    CMD_CL_PC_RESUME = 7,
    // APPL_EXPROFILES: the user's own extended profile and a partner's profile data.
    CMD_CL_EP_OWNPROFILE = 1,
    CMD_CL_EP_PROFILEDATA = 5,
    // APPL_WEBWIDGET: a message to a visitor of one of the user's web widgets.
    CMD_CL_WW_MESSAGE = 5,
    // APPL_MAILCOMM: mails the service sends for the user.
    CMD_CL_MC_INVITATIONMAIL = 1,
    CMD_CL_MC_CHATLINK = 16,
};

// Bit that turns a request's command into its answer's.
constexpr quint16 CMD_BASE_RESPONSE = 0x8000;

// Field ids.
enum DataField : quint16 {
    DF_ERRORCODE = 0,
    DF_USERID = 1,
    DF_USERNAME = 2,
    DF_PASSWORD = 3,
    DF_FROMUSERID = 8,
    DF_TOUSERID = 9,
    DF_MESSAGERSERVERIP = 4,
    DF_MESSAGESERVERPORT = 5,
    DF_MESSAGE = 10,
    DF_AESKEY = 18,
    DF_USERDATAFIELDCOUNT = 12,
    DF_USERDATAFIELD = 13,
    DF_KNOWNUSERCOUNT = 19,
    DF_KNOWNUSERID = 20,
    DF_USERSTATUS = 21,
    DF_USERCOUNT = 31,
    DF_FIRSTNAME = 32,
    DF_LASTNAME = 33,
    DF_BLOCKCOUNT = 41,
    DF_EMAIL = 55,
    DF_GENDER = 57,
    DF_AGE = 58,
    DF_CITY = 62,
    DF_COUNTRYID = 64,
    DF_SEARCHVALUE = 85,
    DF_AUTHINFOTEXT = 87,
    DF_RSAKEY = 124,
    DF_LOGINID = 125,
    DF_FIELDCOUNT = 151,
    DF_CLIENTTYPE = 153,
    DF_CLIENTVERSION = 154,
    DF_KNOWNUSERFLAG = 155,
    DF_HASHVALUE = 159,
    DF_LANGUAGEID = 162,
    DF_PROFILEID = 271,
    DF_MAILTEXT = 336,
    DF_MAILSUBJECT = 337,
    DF_IMAGEDATA = 307,
    DF_LANGUAGES = 345,
    DF_FLAGS = 621,
    DF_ACTIVE = 622,
    DF_NOLOG = 631,
    DF_MULTICHATTOPIC = 632,
    DF_MULTICHATCREATE = 633,
    DF_MULTICHATID = 634,
    DF_ACCESSKEY = 635,
    DF_MULTICHATJOIN = 636,
    DF_ADDITIONALFIELDCOUNT = 637,
    DF_ACTION = 673,
    DF_LONGMANDATORID = 662,
    DF_ADSLOTCOUNT = 982,
    DF_ADSLOTID = 983,
    DF_SEARCHTYPE = 683,
    DF_TEXT = 689,
    DF_MANDATORID = 795,
    DF_WEBMASTERID = 800,
    DF_OTHERUSERSPROFILEID = 825,
    DF_IMAGEEXISTS = 826,
    DF_OTHERUSERID = 828,
    DF_OTHERUSERDATAFIELD = 829,
    DF_OTHERUSERCOUNT = 830,
    DF_TAGS = 831,
    DF_PROFILETYPE = 841,
    // In an extended profile: a key that names what the argument behind it holds.
    DF_PROFILEKEY = 844,
    // The value behind a key, as this service writes it (clients read it by position).
    DF_PROFILEVALUE = 845,
    DF_PARTNERPROFILEID = 847,
    DF_WIDGETID = 861,
    DF_WIDGETSESSION = 862,
    DF_PROFILECHATSESSION = 868,
    DF_CLEARPASSWORD = 928,
    DF_EXTERNPARTNERID = 941,
    DF_INVITATIONMAILTEXT = 966,
    DF_TEMPORARYFLAG = 986,
    DF_TEMPORARYDATACOUNT = 987,
    DF_OTHERUSERTYPE = 1105,
    DF_OTHERUSERSTRINGID = 1106,
};

// Error codes the service answers with by itself.
enum Error : quint32 {
    REQERR_NONE = 0,
    REQERR_UNKNOWNCOMMAND = 4,
    REQERR_INVALIDMESSAGE = 5,
    REQERR_UNKNOWNUSER = 8,
    REQERR_LOGIN_ERROR = 13,
    REQERR_NOT_LOGGEDIN = 14,
    REQERR_COMMANDFAILED = 20,
    REQERR_DISTSESSIONIDUNKNOWN = 68,
    REQERR_MULTICHATNOTEXISTS = 88,
    REQERR_LOGINFAILED = 137,
};

} // namespace vorlyn::testservice

#endif
