#include "vknownphonenumbers.h"

#include "vcommunicationchannel.h"
#include "vdebug.h"
#include "vphoneinfo.h"

namespace vorlyn {

QAtomicPointer<VKnownPhonenumbers> VKnownPhonenumbers::m_Instance;
QMutex VKnownPhonenumbers::m_Mutex;

VKnownPhonenumbers::VKnownPhonenumbers() = default;

VKnownPhonenumbers::~VKnownPhonenumbers() = default;

VKnownPhonenumbers *VKnownPhonenumbers::instance()
{
    VKnownPhonenumbers *known = m_Instance.loadAcquire();
    if (known)
        return known;
    QMutexLocker locker(&m_Mutex);
    known = m_Instance.loadRelaxed();
    if (!known) {
        // Lives until the process ends, on purpose: callers keep the pointer.
        known = new VKnownPhonenumbers;
        m_Instance.storeRelease(known);
    }
    return known;
}

bool VKnownPhonenumbers::addContact(const QString &number, const VContact &contact)
{
    if (m_map.contains(number))
        return false;
    m_map.insert(number, contact);
    return true;
}

void VKnownPhonenumbers::refreshHashMap()
{
    m_map.clear();
    // Landline channels come first, so a landline's owner keeps a number that a mobile channel
    // of another contact has too.
    const QList<VCommunicationChannel> channels
        = VCommunicationChannel::communicationChannelList({ Vo::MobilePhone, Vo::LandlinePhone });
    for (const VCommunicationChannel &channel : channels)
        addContact(channel.id(), channel.contact());
}

VContact VKnownPhonenumbers::contactOf(const QString &number, Vo::CommunicationChannelType type)
{
    refreshHashMap();
    const auto found = m_map.constFind(number);
    if (found != m_map.cend())
        return found.value();

    // An empty number names nobody: making a contact for it would leave a nameless contact with
    // an empty phone channel behind on every such call.
    if (number.isEmpty()) {
        VDEBUG("core") << "No contact for an empty phone number";
        return VContact(-1);
    }
    const VContact contact = VContact::createNewContact(number, QString());
    if (!contact.isValid()) {
        VDEBUG("core") << "Cannot create a contact for a phone number: no store open";
        return contact;
    }
    contact.setNickname(number);
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setId(number);
    channel.setType(type);
    channel.setScope(Vo::LocalChannelScope);
    channel.setAccountId(QStringLiteral("local"));
    contact.addOrUpdateCommunicationChannel(channel);
    addContact(number, contact);
    return contact;
}

VContact VKnownPhonenumbers::contactOf(VPhoneInfo *info)
{
    return contactOf(info->parsedNumber(), Vo::LandlinePhone);
}

VContact VKnownPhonenumbers::contactOfParsed(const QString &text, Vo::CommunicationChannelType type)
{
    const VPhoneInfo info = m_parser.parse(text);
    if (!info.valid())
        return VContact(-1);
    return contactOf(info.parsedNumber(), type);
}

} // namespace vorlyn
