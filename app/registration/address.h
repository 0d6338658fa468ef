#ifndef VORLYN_ADDRESS_H
#define VORLYN_ADDRESS_H

#include "vorlynapp_export.h"

#include <QList>
#include <QString>

namespace vorlyn {

/*
 * One person as an address book delivered it: e-mail address, first name and last name, each
 * exactly as read (not trimmed, not case-folded).
 */
struct VORLYNAPP_EXPORT Address
{
    QString email;
    QString firstName;
    QString lastName;

    // First name, one blank, last name (a single blank when both are empty).
    QString fullName() const;

    // Splits a display name at every blank, empty parts kept: the first part becomes the first
    // name, the second (when there is one) the last name; further parts are dropped.
    void applyDisplayName(const QString &displayName);
};

// One person of the combined list with its tick; readers make every entry ticked.
struct VORLYNAPP_EXPORT AddressEntry
{
    bool selected = true;
    Address address;
};

using AddressEntryList = QList<AddressEntry>;

// Appends, as ticked entries, the persons whose address VorlynUtilities::isEmail accepts, in
// their order; the others are dropped. Returns how many were taken.
VORLYNAPP_EXPORT int appendAccepted(const QList<Address> &persons, AddressEntryList *entries);

} // namespace vorlyn

#endif
