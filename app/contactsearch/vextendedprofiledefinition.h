#ifndef VORLYN_VEXTENDEDPROFILEDEFINITION_H
#define VORLYN_VEXTENDEDPROFILEDEFINITION_H

#include "vorlynapp_export.h"
#include "vprotocolextendedprofile.h"

#include <QList>
#include <QPair>
#include <QString>

namespace vorlyn {

/*
 * The fixed vocabulary of extended profiles that the profile pages, the extended-profile
 * messages, the search pages and the partner-profile categories share: the names of profile
 * types and fields, gender names, the age classes of the age selectors and their years. No
 * state; every text is translated when it is asked for, so it follows a change of language.
 */
class VORLYNAPP_EXPORT VExtendedProfileDefinition
{
public:
    // One entry of an age selector: its translated text and its age class.
    using Choice = QPair<QString, int>;

    // Ids of the fields of extended profiles. Ids below 200 and BirthdayField are general;
    // the 400 group belongs to the single profile, the 500 group to the chat-community
    // profile. AgeField is no stored field: searches turn it into bounds on BirthdayField.
    enum FieldId : quint32 {
        NicknameField = 100,
        GenderField = 101,
        BirthdayTextField = 102,
        PictureField = 103,
        ZipCodeField = 104,
        LanguagesField = 106,
        CityField = 107,
        ProvinceField = 108,
        SignField = 109,
        AboutMeField = 110,
        HobbiesField = 111,
        ILoveField = 112,
        ActiveField = 113,
        CountryField = 114,
        ConsoleField = 200,
        PlaysNowField = 201,
        FirstGameField = 202,
        AllTimeClassicField = 203,
        MostWantedField = 204,
        ClanField = 205,
        PlaysTooField = 206,
        GenreField = 207,
        EducationField = 300,
        GraduationField = 301,
        PositionField = 302,
        LineOfBusinessField = 303,
        CompanyField = 304,
        PreviousCompaniesField = 305,
        IOfferField = 306,
        ISearchField = 307,
        HairColorField = 400,
        EyeColorField = 401,
        PhysiqueField = 402,
        DressStyleField = 403,
        SingleRelationshipField = 404,
        SingleInterestsField = 405,
        SearchAtField = 500,
        ChatCommunityInterestsField = 501,
        AdvertAtField = 502,
        ChatCommunityRelationshipField = 503,
        AgeField = 10000,
        BirthdayField = 10001,
    };

    // "Twirl chat" for the chat-community profile, "Flirt chat" for the single profile; an
    // empty text for any other value.
    static QString profileTypeToString(vprotocol_extendedprofile::ProfileType type);
    // The name of a field id; an empty text for 105 and every id without a name.
    static QString fieldIdToString(int fieldId);
    // 0 "Not specified", 1 "Male", 2 "Female"; an empty text for anything else.
    static QString genderToString(int gender);
    // The six age classes 0 to 5 in ascending order.
    static QList<Choice> ageChoices();
    // First and last year of an age class; -1 stands for no bound on that side. Null
    // pointers are skipped.
    static void ageRange(int ageClass, int *first, int *last);

    VExtendedProfileDefinition() = delete;
};

// The name of a relationship status: 1 "Single", 2 "Offene Beziehung", 3 "Vergeben",
// 4 "Verlobt", 5 "Verheiratet"; an empty text for any other code.
VORLYNAPP_EXPORT QString vRelationshipStatusToString(int status);

} // namespace vorlyn

#endif
