#include "vextendedprofiledefinition.h"

#include <QCoreApplication>

#include <array>

namespace vorlyn {

namespace {

struct AgeClass
{
    const char *text;
    int first;
    int last;
};

// Index = age class.
constexpr std::array<AgeClass, 6> AgeClasses { {
    { QT_TRANSLATE_NOOP("VExtendedProfileDefinition::ageChoices", "18 - 22"), 18, 22 },
    { QT_TRANSLATE_NOOP("VExtendedProfileDefinition::ageChoices", "23 - 29"), 23, 29 },
    { QT_TRANSLATE_NOOP("VExtendedProfileDefinition::ageChoices", "30 - 39"), 30, 39 },
    { QT_TRANSLATE_NOOP("VExtendedProfileDefinition::ageChoices", "40 - 49"), 40, 49 },
    { QT_TRANSLATE_NOOP("VExtendedProfileDefinition::ageChoices", "50 - 59"), 50, 59 },
    { QT_TRANSLATE_NOOP("VExtendedProfileDefinition::ageChoices", "60 and older"), 60, -1 },
} };

struct FieldName
{
    int id;
    const char *text;
};

constexpr const char *FieldContext = "VExtendedProfileDefinition::fieldIdToString";

// Ascending by id.
constexpr std::array<FieldName, 42> FieldNames { {
    { 100, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Nickname") },
    { 101, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Gender") },
    { 102, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Birthday") },
    { 103, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Picture") },
    { 104, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Zip Code") },
    { 106, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Languages") },
    { 107, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "City") },
    { 108, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Province") },
    { 109, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Sign") },
    { 110, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "About me") },
    { 111, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Hobbies") },
    { 112, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "I love") },
    { 113, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Active") },
    { 114, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Country") },
    { 200, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Console") },
    { 201, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Plays now") },
    { 202, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "First game") },
    { 203, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "All time classic") },
    { 204, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Most wanted") },
    { 205, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Clan") },
    { 206, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Plays too") },
    { 207, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Genre") },
    { 300, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Education") },
    { 301, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Graduation") },
    { 302, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Position") },
    { 303, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Line of business") },
    { 304, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Company") },
    { 305, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Previous companies") },
    { 306, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "I offer") },
    { 307, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "I search") },
    { 400, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Hair color") },
    { 401, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Eye color") },
    { 402, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Physique") },
    { 403, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Dress style") },
    { 404, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Family status") },
    { 405, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Interests") },
    { 500, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Search at") },
    { 501, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Interests") },
    { 502, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Advert at") },
    { 503, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Family status") },
    { 10000, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Age") },
    { 10001, QT_TRANSLATE_NOOP("VExtendedProfileDefinition::fieldIdToString", "Birthday") },
} };

} // namespace

QString VExtendedProfileDefinition::profileTypeToString(vprotocol_extendedprofile::ProfileType type)
{
    const char *const context = "VExtendedProfileDefinition::profileTypeToString";
    const char *const comment = "name of a type of an extended profile";
    switch (int(type)) {
    case vprotocol_extendedprofile::ChatCommunityProfile:
        return QCoreApplication::translate(context, "Twirl chat", comment);
    case vprotocol_extendedprofile::SingleProfile:
        return QCoreApplication::translate(context, "Flirt chat", comment);
    default:
        return QString();
    }
}

QString VExtendedProfileDefinition::fieldIdToString(int fieldId)
{
    for (const FieldName &field : FieldNames) {
        if (field.id == fieldId)
            return QCoreApplication::translate(
                FieldContext, field.text, "name of a field of an extended profile");
    }
    return QString();
}

QString vRelationshipStatusToString(int status)
{
    switch (status) {
    case 1:
        return QCoreApplication::translate("QObject", "Single");
    case 2:
        return QCoreApplication::translate("QObject", "Offene Beziehung");
    case 3:
        return QCoreApplication::translate("QObject", "Vergeben");
    case 4:
        return QCoreApplication::translate("QObject", "Verlobt");
    case 5:
        return QCoreApplication::translate("QObject", "Verheiratet");
    default:
        return QString();
    }
}

QString VExtendedProfileDefinition::genderToString(int gender)
{
    const char *const context = "VExtendedProfileDefinition::genderToString";
    const char *const comment = "gender in profilpage of searchdialog";
    switch (gender) {
    case 0:
        return QCoreApplication::translate(context, "Not specified", comment);
    case 1:
        return QCoreApplication::translate(context, "Male", comment);
    case 2:
        return QCoreApplication::translate(context, "Female", comment);
    default:
        return QString();
    }
}

QList<VExtendedProfileDefinition::Choice> VExtendedProfileDefinition::ageChoices()
{
    QList<Choice> choices;
    choices.reserve(int(AgeClasses.size()));
    for (int i = 0; i < int(AgeClasses.size()); ++i) {
        choices.append(Choice(QCoreApplication::translate("VExtendedProfileDefinition::ageChoices",
                                  AgeClasses[i].text, "entry in age comboboxes"),
            i));
    }
    return choices;
}

void VExtendedProfileDefinition::ageRange(int ageClass, int *first, int *last)
{
    const bool known = ageClass >= 0 && ageClass < int(AgeClasses.size());
    if (first)
        *first = known ? AgeClasses[ageClass].first : -1;
    if (last)
        *last = known ? AgeClasses[ageClass].last : -1;
}

} // namespace vorlyn
