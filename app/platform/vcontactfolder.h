#ifndef VORLYN_VCONTACTFOLDER_H
#define VORLYN_VCONTACTFOLDER_H

#include "address.h"
#include "vorlynapp_export.h"

namespace vorlyn {

/*
 * The user's contact files: the ".vcf" files of $XDG_DATA_HOME/contacts in name order, every
 * card of a file in its order. Per card the first EMAIL is the address, the given and family
 * name of N the first and last name. Any thread.
 */
class VORLYNAPP_EXPORT VContactFolder
{
public:
    static QString path();
    // False when the folder does not exist; a file that cannot be read adds nothing.
    static bool read(QList<Address> *persons);
};

} // namespace vorlyn

#endif
