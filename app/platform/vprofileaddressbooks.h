#ifndef VORLYN_VPROFILEADDRESSBOOKS_H
#define VORLYN_VPROFILEADDRESSBOOKS_H

#include "address.h"
#include "vorlynapp_export.h"

#include <QStringList>

namespace vorlyn {

/*
 * The personal address books of the mail client's profiles: Thunderbird's profiles listed in
 * ~/.thunderbird/profiles.ini, the default profile first (the one an install section names,
 * else the one marked Default=1), the others in the order of the file; of each profile the
 * table properties(card, name, value) of its abook.sqlite, cards in the order of their first
 * row. Per card: PrimaryEmail is the address, DisplayName is split as a display name, and a
 * non-empty FirstName and LastName win over its parts; a card without any of these four takes
 * them from its "_vCard" (formatted name, N, first EMAIL). Any thread.
 */
class VORLYNAPP_EXPORT VProfileAddressBooks
{
public:
    // The profile folders in reading order; empty when there is no profiles.ini.
    static QStringList profileFolders();
    // False when there is no profiles.ini; a profile without a readable address book adds
    // nothing.
    static bool read(QList<Address> *persons);
};

} // namespace vorlyn

#endif
