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

} // namespace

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
