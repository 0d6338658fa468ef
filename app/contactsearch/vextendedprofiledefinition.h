#ifndef VORLYN_VEXTENDEDPROFILEDEFINITION_H
#define VORLYN_VEXTENDEDPROFILEDEFINITION_H

#include "vorlynapp_export.h"

#include <QList>
#include <QPair>
#include <QString>

namespace vorlyn {

/*
 * The fixed vocabulary of extended profiles that the search pages and the partner-profile
 * categories share: gender names, the age classes of the age selectors and their years. No
 * state; every text is translated when it is asked for, so it follows a change of language.
 */
class VORLYNAPP_EXPORT VExtendedProfileDefinition
{
public:
    // One entry of an age selector: its translated text and its age class.
    using Choice = QPair<QString, int>;

    // 0 "Not specified", 1 "Male", 2 "Female"; an empty text for anything else.
    static QString genderToString(int gender);
    // The six age classes 0 to 5 in ascending order.
    static QList<Choice> ageChoices();
    // First and last year of an age class; -1 stands for no bound on that side. Null
    // pointers are skipped.
    static void ageRange(int ageClass, int *first, int *last);

    VExtendedProfileDefinition() = delete;
};

} // namespace vorlyn

#endif
