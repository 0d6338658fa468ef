#ifndef VORLYN_VO_H
#define VORLYN_VO_H

#include "vcore_export.h"

#include <QFlags>
#include <QMetaType>
#include <QObject>

namespace vorlyn {

/*
 * The shared vocabulary of the contact model: value roles, value scopes, channel types and
 * states, client systems, tag, list and search options. The numbers are stored in the per-user
 * databases and sent to the server, so no value may ever be renumbered. Where two keys share a
 * value, the key declared first is the one a value-to-key lookup returns: keep the order.
 * The class only carries the enumerations and their meta data; it holds no state.
 */
class VCORE_EXPORT Vo : public QObject
{
    Q_OBJECT

public:
    Vo();

    // Qt 6 has no separate UTF-8 translation call; every source text is UTF-8.
    static QString trUtf8(const char *source, const char *comment = nullptr, int n = -1)
    {
        return tr(source, comment, n);
    }

    // Fixed type: statuses come from the store and from peers, unknown ones as numbers.
    enum CommunicationChannelStatus : int {
        ChannelOnline = 1,
        ChannelAway = 2,
        ChannelExtendedAway = 3,
        ChannelBusy = 4,
        ChannelDoNotDisturb = 5,
        ChannelInvisible = 6,
        ChannelExtendedInvisible = 7,
        ChannelOffline = 8,
        ChannelWaitingForAuthorization = 9,
        ChannelStatusUnknown = 65535,
        CommunicationChannelStatusUnknown = 65535
    };
    Q_ENUM(CommunicationChannelStatus)

    enum ChatType { MultiChatType = 0, SingleChatType = 1, RandomChatType = 2 };
    Q_ENUM(ChatType)

    enum CommunicationDirection {
        OutgoingCommunication = 0,
        IncomingCommunication = 1,
        AllCommunication = 2,
        OutgoingMessage = 0,
        IncomingMessage = 1,
        OutgoingFileTransfer = 0,
        IncomingFileTransfer = 1
    };
    Q_ENUM(CommunicationDirection)

    enum ContactValueType {
        ContactComposedValue = 0,
        ContactGlobalValue = 1,
        ContactPrivateValue = 2,
        ContactServerTempValue = 3,
        ContactValueTypeUnknown = 65535
    };
    Q_ENUM(ContactValueType)

    enum Gender {
        UnknownGender = 0,
        unknownGender = 0,
        Male = 1,
        male = 1,
        Female = 2,
        female = 2
    };
    Q_ENUM(Gender)

    enum ContactModelRoles {
        // Basic data
        StatusRole = 32,
        LocalIdRole = 33,
        UserNameRole = 34,
        NicknameRole = 34,
        ForenameRole = 35,
        FirstNameRole = 35,
        SurnameRole = 36,
        LastNameRole = 36,
        MiddleNameRole = 37,
        // Languages
        LanguageIdBinaryListRole = 132,
        // Personal data
        BirthdayRole = 232,
        AgeRole = 233,
        GenderRole = 234,
        PictureRole = 235,
        SmallPictureRole = 236,
        EmailRole = 237,
        BirthdayNotificationRole = 238,
        MiddlePictureRole = 239,
        // Private address
        PrivateStreetRole = 332,
        PrivateCityRole = 333,
        PrivateZipCodeRole = 334,
        PrivateProvinceRole = 335,
        PrivateCountryIdRole = 336,
        // Office address
        OfficeNameRole = 432,
        OfficeStreetRole = 433,
        OfficeCityRole = 434,
        OfficeZipCodeRole = 435,
        OfficeProvinceRole = 436,
        OfficeCountryIdRole = 437,
        // Private phone numbers and addresses
        PrivatePhoneNumberRole = 532,
        PrivateSecondPhoneNumberRole = 533,
        PrivateMobilePhoneNumberRole = 534,
        PrivateSecondMobilePhoneNumberRole = 535,
        PrivateEmailRole = 536,
        PrivateSecondEmailRole = 537,
        PrivateFaxNumberRole = 538,
        PrivateHomepageRole = 539,
        // Office phone numbers and addresses
        OfficePhoneNumberRole = 632,
        OfficeSecondPhoneNumberRole = 633,
        OfficeMobilePhoneNumberRole = 634,
        OfficeSecondMobilePhoneNumberRole = 635,
        OfficeEmailRole = 636,
        OfficeSecondEmailRole = 637,
        OfficeFaxNumberRole = 638,
        OfficeHomepageRole = 639,
        DialionForbiddenRole = 640,
        // Further profile data
        EducationDegreeRole = 732,
        IndustrySectorRole = 733,
        DepartmentRole = 734,
        AboutMeRole = 735,
        AboutCompanyRole = 736,
        TagListRole = 737,
        MobileBeforeLandline = 738,
        OtherUserDataChannelType = 739,
        OtherUserDataChannelId = 740,
        OtherUserDataChannelAcountId = 741,
        // Roles below this one are profile fields the user may write to the server.
        MaxServerWriteableDataRole = 831,
        // Identities
        VorlynIdRole = 832,
        AccountIdRole = 833,
        // Status and revisions
        StatusTextRole = 932,
        ProfileRevisionRole = 933,
        PictureHashRole = 934,
        OtherUserDataAddressUserProfileRevisionRole = 935,
        OtherUserDataVorlynUserProfileRevisionRole = 936,
        // Social-network and call-forwarding data
        FollowersCountRole = 1032,
        FollowingCountRole = 1033,
        FavouritCountRole = 1034,
        TweetCountRole = 1035,
        TwitterIdRole = 1036,
        AvatarUrlRole = 1037,
        ProtectedTwitterAccountRole = 1038,
        PhoneRedirectActiveRole = 1039,
        RedirectPermanentRole = 1040,
        RedirectOfflineRole = 1041,
        RedirectTimeOutRole = 1042,
        // Roles above this one are composed or kept locally.
        MaxServerReadableDataRole = 10031,
        // Composed names
        FullNameRole = 10032,
        NicknameAndFullNameRole = 10033,
        // Derived from the channels
        DefaultCommunicationChannelRole = 20032,
        DefaultEmailRole = 20033,
        DefaultLandlinePhoneNumberRole = 20034,
        DefaultMobilePhoneNumberRole = 20035,
        UnknownRole = 30032,
        // Internal data
        MinimalInternalRole = 40032,
        MaxFontRole = 40032,
        OLD_InternalProfileRevisionRole = 40033,
        OLD_InternalPictureHashRole = 40034,
        OLD_InternalPictureIsUpToDate = 40035,
        InternalFileAcceptRole = 40036,
        InternalIsFollowMePlanAvailable = 40037,
        InternalVorlynStatusRole = 40038,
        InternalDeleteAfterLogoutRole = 40039,
        InternalNewChatRole = 40040,
        InternalNewFileRole = 40041,
        InternalBlinkRole = 40042,
        InternalIsTypingRole = 40043,
        InternalClientSystemRole = 40044,
        InternalPrivateDataStorageId = 40045,
        InternalAuthorizationRequestMessageRole = 40046,
        // Temporary data
        TempFlagsRole = 50032,
        TempDataRole = 50033,
        // The first number free for roles of other components.
        UserRole = 1000032
    };
    Q_ENUM(ContactModelRoles)

    // Fixed type: channel types come from the store and from peers, and a type this program does
    // not know is kept as its number.
    enum CommunicationChannelType : int {
        CommunicationChannelUnknown = -1,
        VorlynRovedavov = 10,
        AimRovedavov = 20,
        IcqRovedavov = 30,
        MsnRovedavov = 40,
        YahooRovedavov = 50,
        JabberRovedavov = 60,
        GoogleTalkRovedavov = 70,
        QQRovedavov = 80,
        FBChatRovedavov = 90,
        // Range markers: the messengers of other networks, and every instant-messenger type.
        MinImCommRovedavov = 20,
        MaxImCommRovedavov = 90,
        LastFinishedRovedavov = 70,
        MaxRovedavovCommunicationChannelType = 199,
        Twitter = 200,
        Facebook = 210,
        LinkedIn = 220,
        LandlinePhone = 10000,
        MobilePhone = 10010,
        Email = 20000,
        VorlynWebRovedavov = 30000,
        VorlynExtendedProfile = 30010
    };
    Q_ENUM(CommunicationChannelType)

    // Peers report systems that are not listed here, and the store keeps them as they came:
    // the fixed type makes every int a valid value.
    enum ClientSystem : int {
        UnknownClientSystem = 0,
        Windows = 1,
        Linux = 2,
        Mac = 3,
        BSD = 4,
        OtherUnix = 5,
        Web = 17,
        VorlynMe = 18,
        Mobile = 33,
        Pda = 34,
        IPhone = 35,
        Android = 37
    };
    Q_ENUM(ClientSystem)

    enum ShowContactByStatusOption { ShowAllContacts = 0, ShowOnlyOnlineContacts = 1 };
    Q_ENUM(ShowContactByStatusOption)

    enum MessageItemType {
        UnknownMessageItemType = -1,
        ChatMessageItem = 0,
        ChatContactItem = 1,
        DiscussionMessageItem = 2
    };
    Q_ENUM(MessageItemType)

    // Not registered: these travel as plain integers in the store, in settings and messages.

    // Stored as the tag table's visibility (0 when InvisibleTag is set), systemTag and
    // deleteAfterLogout columns. The Tag... names are the same bits under the writers' names.
    enum TagOption {
        InvisibleTag = 0x1,
        SystemTag = 0x2,
        DeleteAfterLogoutTag = 0x4,
        TagInvisible = InvisibleTag,
        TagSystem = SystemTag,
        TagDeleteAfterLogout = DeleteAfterLogoutTag
    };
    Q_DECLARE_FLAGS(TagOptions, TagOption)

    enum SearchOption { PictureOnlySearch = 0x1, OnlineOnlySearch = 0x2, TargetSearch = 0x4 };
    Q_DECLARE_FLAGS(SearchOptions, SearchOption)

    enum ContactListSorting { SortByNickname = 0, SortByStatus = 1, SortByChannelType = 2 };

    enum CommunicationChannelScope { DefaultChannelScope = 0, LocalChannelScope = 2 };

    enum DefaultCommunicationChannel { NoDefaultChannel = 0, DefaultChannel = 400 };

    enum TempFlag { NoTempFlag = 0, WebcamTempFlag = 0x1 };
    Q_DECLARE_FLAGS(TempFlags, TempFlag)

    enum StorageTable { ContactValuesTable = 0, CommunicationChannelsTable = 1, TagsTable = 3 };

    // The call status of a call record; no value is named by any component.
    enum VoipLoggerOption { NoVoipLoggerOption = 0 };
};

Q_DECLARE_OPERATORS_FOR_FLAGS(Vo::TagOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(Vo::SearchOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(Vo::TempFlags)

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::Vo::SearchOptions)

#endif
