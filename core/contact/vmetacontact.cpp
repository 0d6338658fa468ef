#include "vmetacontact.h"

#include <QDebug>

namespace vorlyn {

VMetaContactData::~VMetaContactData() = default;

VMetaContact::VMetaContact()
    : d(new VMetaContactData)
{ }

VMetaContact::VMetaContact(const VMetaContact &other) = default;

VMetaContact &VMetaContact::operator=(const VMetaContact &other)
{
    if (d != other.d)
        d = other.d;
    return *this;
}

VMetaContact::~VMetaContact() = default;

QDebug operator<<(QDebug debug, const VMetaContact &contact)
{
    const bool spacing = debug.autoInsertSpaces();
    debug.nospace() << "VContact( Id: " << contact.userId() << "(" << contact.userAccount() << "), "
                    << contact.displayName() << " )";
    debug.setAutoInsertSpaces(spacing);
    return debug.maybeSpace();
}

} // namespace vorlyn
