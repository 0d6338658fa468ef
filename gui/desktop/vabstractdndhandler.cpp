#include "vabstractdndhandler.h"

#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vdebug.h"

namespace vorlyn {

VAbstractDndHandler::~VAbstractDndHandler() = default;

VContactList VAbstractDndHandler::contacts()
{
    return VContactList();
}

VContact VAbstractDndHandler::contactForEmailAddress(const QString &name, const QString &email)
{
    if (email.isEmpty())
        return VContact();
    const VContact known = VContact::contactOf(Vo::Email, QVariant(email), QString());
    if (known.isValid())
        return known;
    const VContact contact = VContact::createNewContact(name, QStringLiteral("all"));
    if (!contact.isValid()) {
        VDEBUG("gui") << "Cannot create a contact for a dropped address";
        return contact;
    }
    contact.addTag(QStringLiteral("addressbook"), Vo::TagSystem);
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(Vo::Email);
    channel.setId(email);
    channel.setAccountId(QStringLiteral("local"));
    channel.setRole(Vo::PrivateEmailRole);
    channel.setScope(Vo::LocalChannelScope);
    if (!contact.addOrUpdateCommunicationChannel(channel))
        VDEBUG("gui") << "The store refused the dropped address's channel";
    return contact;
}

} // namespace vorlyn
