#ifndef VORLYN_VEXTENDEDPROFILEMESSAGES_H
#define VORLYN_VEXTENDEDPROFILEMESSAGES_H

#include "vorlynapp_export.h"
#include "vprotocolextendedprofile.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace vorlyn {

class VProtocolMessage;

/*
 * Every message the program sends to the extended-profile server (application 61) and the
 * suggestion cache (application 65), and every reader of their replies. The builders return a
 * new message that the caller hands to VCommMain::sendMessage; the readers take the reply of a
 * completed request, never read past its last argument and never fail on a short or
 * mis-typed reply: they return false or an empty result and keep what they could read.
 *
 * Builders read the signed-in user's id (VBaseUserModel) and the interface language (VLanguage)
 * themselves. No state; GUI thread like every sender of these messages.
 */
class VORLYNAPP_EXPORT VExtendedProfileMessages
{
public:
    enum Application : quint16 {
        ExtendedProfiles = 61,
        SuggestionCache = 65,
    };

    // Commands of ExtendedProfiles.
    enum ProfileCommand : quint16 {
        LoadOwnProfileCommand = 1,
        SaveProfileCommand = 2,
        FindProfilesCommand = 3,
        ListOwnProfilesCommand = 4,
        LoadProfileCommand = 5,
        NewestProfilesCommand = 7,
    };

    // Commands of SuggestionCache.
    enum SuggestionCommand : quint16 {
        SuggestionsCommand = 1,
        TagsCommand = 2,
    };

    // Argument fields.
    enum Field : quint16 {
        UserIdField = 1,
        FlagsField = 621,
        ProfileTypeField = 841,
        ActiveField = 842,
        PictureField = 843,
        KeyField = 844,
        TextField = 845,
        NumberField = 846,
        ProfileIdField = 847,
        ListItemField = 849,
        ConditionField = 855,
        ConditionTextField = 856,
        RowCountField = 857,
        FirstRowField = 858,
        LanguageField = 860,
    };

    // The sections of a save (its change mask).
    enum Change {
        PictureChanged = 1,
        ActiveChanged = 2,
        TextsChanged = 4,
        IntegersChanged = 8,
        AllChanged = 15,
    };

    // Condition codes of a find request.
    enum Condition : quint32 {
        ListTextCondition = 5,
        KeywordCondition = 9,
        TextCondition = 14,
        ChoiceCondition = 19,
        MaximumAgeCondition = 27,
        MinimumAgeCondition = 31,
        AgeRangeCondition = 43,
    };

    // One text field of a save. A list field's text is normalised (normalizeListText) and each
    // item travels once more on its own.
    struct TextValue
    {
        int fieldId = 0;
        QString text;
        bool list = false;
    };
    struct IntegerValue
    {
        int fieldId = 0;
        quint32 value = 0;
    };
    // A save of the own profile: the change mask says which sections follow. A set picture bit
    // with a null picture removes the picture.
    struct SaveData
    {
        vprotocol_extendedprofile::ProfileType profileType
            = vprotocol_extendedprofile::ChatCommunityProfile;
        int changes = 0;
        QByteArray picture;
        bool active = false;
        QList<TextValue> texts;
        QList<IntegerValue> integers;
    };

    // What a partner-profile search asks for. Ages are years, -1 for no bound; today is the
    // date the age bounds are counted from.
    struct FindCriteria
    {
        vprotocol_extendedprofile::ProfileType profileType
            = vprotocol_extendedprofile::ChatCommunityProfile;
        bool onlineOnly = false;
        bool withPictureOnly = false;
        QStringList keywords;
        QMap<quint32, QString> textCriteria;
        QMap<quint32, quint32> choiceCriteria;
        int minAge = -1;
        int maxAge = -1;
        QDate today;
    };

    // One profile value of a reply: the field id and its value, a QString for texts and a
    // qlonglong for numbers (invalid where a number was expected and none came).
    struct FieldValue
    {
        quint32 fieldId = 0;
        QVariant value;
    };

    // The reply to a load of the own profile.
    struct OwnProfile
    {
        bool active = false;
        bool hasPicture = false;
        QByteArray picture;
        QList<FieldValue> values;
    };

    // The reply to a load of another user's profile. picture is the decoded image of
    // pictureBytes; both are null when the reply holds no picture.
    struct PartnerProfile
    {
        qint64 profileId = -1;
        bool online = false;
        QDateTime lastLogin;
        QByteArray pictureBytes;
        QImage picture;
        QList<FieldValue> fields;
    };

    struct FoundProfile
    {
        qint64 profileId = 0;
        quint32 match = 0;
    };

    struct SuggestionGroup
    {
        quint32 fieldId = 0;
        QStringList texts;
    };

    struct Tag
    {
        QString text;
        qint64 count = 0;
    };

    // Requests.
    static VProtocolMessage *listOwnProfilesRequest();
    static VProtocolMessage *loadOwnProfileRequest(vprotocol_extendedprofile::ProfileType type);
    // Null when the change mask is 0: such a save is not sent at all.
    static VProtocolMessage *saveRequest(const SaveData &data);
    // The save that only announces that a profile is active.
    static VProtocolMessage *activeNoticeRequest(vprotocol_extendedprofile::ProfileType type);
    static VProtocolMessage *loadProfileRequest(qint64 profileId, bool smallPicture);
    static VProtocolMessage *findRequest(const FindCriteria &criteria, int firstRow, int rowCount);
    static VProtocolMessage *newestProfilesRequest(vprotocol_extendedprofile::ProfileType type);
    static VProtocolMessage *suggestionsRequest(vprotocol_extendedprofile::ProfileType type);
    static VProtocolMessage *tagsRequest(vprotocol_extendedprofile::ProfileType type);

    // Replies. The result-set readers answer false when the reply holds no table or the table
    // lacks its column; the list is then empty.
    static bool readOwnProfileTypes(VProtocolMessage *reply, QList<quint64> *types);
    // False when one of the four leading arguments is missing; what follows them is read up to
    // the last complete field and value pair.
    static bool readOwnProfile(VProtocolMessage *reply, OwnProfile *profile);
    // False when the reply ends early (a missing leading argument, nothing after the last
    // login, a field id without its value); the profile keeps what was read before.
    static bool readPartnerProfile(VProtocolMessage *reply, PartnerProfile *profile);
    static bool readFoundProfiles(VProtocolMessage *reply, QList<FoundProfile> *rows);
    static bool readNewestProfiles(VProtocolMessage *reply, QList<qint64> *profileIds);
    // Groups of a field id (a DT_UINT32 argument) and all the texts after it, in reply order;
    // texts before the first id are dropped.
    static QList<SuggestionGroup> readSuggestions(VProtocolMessage *reply);
    // Pairs of a text and the count after it; a text without a count ends the list.
    static QList<Tag> readTags(VProtocolMessage *reply);

    // The items of a list text: split at ",", each item trimmed, items empty after trimming
    // and later repeats (exact comparison) dropped; the first occurrence keeps its place.
    static QStringList normalizeList(const QStringList &parts);
    static QStringList splitListText(const QString &text);
    // The items joined with ", ", the form a list text is shown and sent in.
    static QString joinList(const QStringList &items);
    static QString normalizeListText(const QString &text);

    // The Julian day of today minus the given number of years.
    static qint64 julianDayYearsAgo(const QDate &today, int years);

    VExtendedProfileMessages() = delete;
};

} // namespace vorlyn

#endif
