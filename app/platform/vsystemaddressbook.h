#ifndef VORLYN_VSYSTEMADDRESSBOOK_H
#define VORLYN_VSYSTEMADDRESSBOOK_H

#include "address.h"
#include "vorlynapp_export.h"

namespace vorlyn {

/*
 * The desktop's own address book: Evolution's system book, the vCards in the "vcard" column of
 * its "folder_id" table in $XDG_DATA_HOME/evolution/addressbook/system/contacts.db, in the order
 * the table delivers them. Contact lists are not persons and are left out. Per card the
 * formatted name is split as a display name, then a non-empty given and family name of N win;
 * the address is the first EMAIL. Any thread.
 */
class VORLYNAPP_EXPORT VSystemAddressBook
{
public:
    static QString path();
    // False when the book does not exist or cannot be read.
    static bool read(QList<Address> *persons);
};

} // namespace vorlyn

#endif
