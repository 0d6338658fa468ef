#include "vsystemaddressbook.h"

#include "vdebug.h"
#include "vforeigndatabase.h"
#include "vvcard.h"

#include <QStandardPaths>

namespace vorlyn {

QString VSystemAddressBook::path()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QLatin1String("/evolution/addressbook/system/contacts.db");
}

bool VSystemAddressBook::read(QList<Address> *persons)
{
    QList<QStringList> rows;
    if (VForeignDatabase::select(path(), "SELECT vcard FROM folder_id", 1, &rows)
        != VForeignDatabase::Read)
        return false;
    for (const QStringList &row : rows) {
        for (const VVCard &card : VVCard::parse(row.at(0).toUtf8())) {
            if (card.text("X-EVOLUTION-LIST").compare(QLatin1String("TRUE"), Qt::CaseInsensitive)
                == 0)
                continue;
            Address person;
            if (card.property("FN"))
                person.applyDisplayName(card.text("FN"));
            const QStringList name = card.components("N");
            if (name.size() > 1 && !name.at(1).isEmpty())
                person.firstName = name.at(1);
            if (!name.isEmpty() && !name.at(0).isEmpty())
                person.lastName = name.at(0);
            person.email = card.text("EMAIL");
            persons->append(person);
        }
    }
    VDEBUG("InviteFriends") << "System address book rows:" << rows.size()
                            << "persons:" << persons->size();
    return true;
}

} // namespace vorlyn
