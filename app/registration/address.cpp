#include "address.h"

#include "vorlynutilities.h"

#include <QStringList>

namespace vorlyn {

QString Address::fullName() const
{
    return firstName + QLatin1Char(' ') + lastName;
}

void Address::applyDisplayName(const QString &displayName)
{
    const QStringList parts = displayName.split(QLatin1Char(' '));
    firstName = parts.at(0);
    if (parts.size() > 1)
        lastName = parts.at(1);
}

int appendAccepted(const QList<Address> &persons, AddressEntryList *entries)
{
    int taken = 0;
    for (const Address &person : persons) {
        if (!VorlynUtilities::isEmail(person.email))
            continue;
        entries->append({ true, person });
        ++taken;
    }
    return taken;
}

} // namespace vorlyn
