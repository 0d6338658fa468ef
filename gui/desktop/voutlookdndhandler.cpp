#include "voutlookdndhandler.h"

#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vdebug.h"
#include "vmapi.h"
#include "vmapisource.h"

#include <QMimeData>
#include <QRegExp>
#include <QtEndian>

namespace vorlyn {

namespace {

// The properties read, all text; a tag's low 16 bits name the value's type.
enum : quint32 {
    PropertyTypeMask = 0xFFFF,
    PtString8 = 0x1E,
    PtUnicode = 0x1F,
    FirstNamedProperty = 0x80000000,
    PrMessageClass = 0x001A001F,
    PrDisplayName = 0x3001001F,
    PrEmailAddress = 0x3003001F,
    PrNickname = 0x3A4F001F,
    PrGivenName = 0x3A06001F,
    PrMiddleName = 0x3A44001F,
    PrSurname = 0x3A11001F,
    PrCompanyName = 0x3A16001F,
    PrBusinessStreet = 0x3A29001F,
    PrBusinessPostalCode = 0x3A2A001F,
    PrBusinessCity = 0x3A27001F,
    PrBusinessProvince = 0x3A28001F,
    PrBusinessCountry = 0x3A26001F,
    PrBusinessHomePage = 0x3A51001F,
    PrHomeStreet = 0x3A5D001F,
    PrHomePostalCode = 0x3A5B001F,
    PrHomeCity = 0x3A59001F,
    PrHomeProvince = 0x3A5C001F,
    PrHomeCountry = 0x3A5A001F,
    PrPersonalHomePage = 0x3A50001F,
    PrHomePhone = 0x3A09001F,
    PrHome2Phone = 0x3A2F001F,
    PrMobilePhone = 0x3A1C001F,
    PrBusinessPhone = 0x3A08001F,
    PrBusiness2Phone = 0x3A1B001F,
    PrHomeFax = 0x3A25001F,
    PrBusinessFax = 0x3A24001F,
};

// The shell's file-group descriptor of one item: the item count, then one 332-byte file
// descriptor whose 260-byte file name starts at offset 76 of the block.
constexpr qsizetype DescriptorSize = 336;
constexpr qsizetype DescriptorNameOffset = 76;

constexpr Vo::CommunicationChannelScope OfficeScope = Vo::CommunicationChannelScope(1);

QString vOutlookText(const VOutlookDndHandler::PropertyMap &properties, quint32 tag)
{
    return properties.value(tag).toString();
}

using VContactSetter = bool (VContact::*)(const QString &) const;

void vOutlookSetIfNotEmpty(const VContact &contact, VContactSetter setter, const QString &text)
{
    if (!text.isEmpty())
        (contact.*setter)(text);
}

void vOutlookAddChannel(const VContact &contact, const QString &id,
    Vo::CommunicationChannelType type, Vo::CommunicationChannelScope scope,
    Vo::ContactModelRoles role)
{
    if (id.isEmpty())
        return;
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setId(id);
    channel.setAccountId(QStringLiteral("local"));
    channel.setType(type);
    channel.setScope(scope);
    channel.setRole(role);
    channel.setStatus(Vo::ChannelBusy);
    if (!contact.addOrUpdateCommunicationChannel(channel))
        VDEBUG("gui") << "The store refused a channel of a dropped item";
}

// Text up to its terminating zero, if it has one.
QString vOutlookDecode(quint32 type, const QByteArray &bytes)
{
    if (type == PtString8) {
        const qsizetype end = bytes.indexOf('\0');
        return QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
    }
    QString text;
    text.reserve(bytes.size() / 2);
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = qFromLittleEndian<quint16>(bytes.constData() + i);
        if (!unit)
            break;
        text.append(QChar(unit));
    }
    return text;
}

const QList<Vo::ContactModelRoles> &vOutlookEmailRoles()
{
    static const QList<Vo::ContactModelRoles> roles { Vo::PrivateEmailRole,
        Vo::PrivateSecondEmailRole, Vo::OfficeEmailRole, Vo::OfficeSecondEmailRole };
    return roles;
}

} // namespace

void VOutlookDndHandler::setMimeData(const QMimeData *data)
{
    clear();
    m_mimeData = data;
}

bool VOutlookDndHandler::canHandle()
{
    if (!m_mimeData)
        return false;
    bool sourceFolder = false;
    bool messages = false;
    bool descriptor = false;
    bool contents = false;
    const QStringList formats = m_mimeData->formats();
    for (const QString &format : formats) {
        if (format.contains(QLatin1String("RenPrivateSourceFolder")))
            sourceFolder = true;
        else if (format.contains(QLatin1String("RenPrivateMessages")))
            messages = true;
        else if (format.contains(QLatin1String("FileGroupDescriptor")))
            descriptor = true;
        else if (format.contains(QLatin1String("FileContents")))
            contents = true;
    }
    if (!sourceFolder || !messages || !descriptor || !contents)
        return false;
    return readFileGroupDescriptor();
}

bool VOutlookDndHandler::readContents()
{
    if (!m_mimeData)
        return false;
    if (!readFileGroupDescriptor() || !readMessages())
        return false;
    m_valid = true;
    return true;
}

void VOutlookDndHandler::clear()
{
    m_type = UnknownDragDrop;
    m_valid = false;
    m_names.clear();
    m_emails.clear();
    m_itemNames.clear();
    m_items.clear();
    m_mimeData = nullptr;
}

bool VOutlookDndHandler::isEmpty() const
{
    return m_itemNames.isEmpty() && m_emails.isEmpty() && !m_mimeData;
}

bool VOutlookDndHandler::readFileGroupDescriptor()
{
    m_itemNames.clear();
    if (!m_mimeData)
        return false;
    QByteArray block = m_mimeData->data(QStringLiteral("FileGroupDescriptor"));
    if (block.isEmpty())
        block = m_mimeData->data(
            QStringLiteral("application/x-qt-windows-mime;value=\"FileGroupDescriptor\""));
    if (block.size() < DescriptorSize) {
        VDEBUG("gui") << "The dragged item's descriptor is too short:" << block.size();
        return false;
    }
    const quint32 items = qFromLittleEndian<quint32>(block.constData());
    if (items != 1) {
        VDEBUG("gui") << "Only one dragged item is taken, not" << items;
        return false;
    }
    const QByteArray name = block.mid(DescriptorNameOffset, DescriptorSize - DescriptorNameOffset);
    const qsizetype end = name.indexOf('\0');
    m_itemNames.append(QString::fromLatin1(end < 0 ? name : name.left(end)));
    return true;
}

bool VOutlookDndHandler::readMessages()
{
    if (!VMapi::initialize())
        return false;
    VMapiSource *source = VMapiSource::instance();
    for (int i = 0; i < m_itemNames.size(); ++i) {
        QList<VMapiPropertyValue> values;
        if (!source->readMessage(m_mimeData, i, &values)) {
            VDEBUG("gui") << "The message of a dragged item could not be read";
            return false;
        }
        PropertyMap properties;
        if (!storeProperties(values, &properties)) {
            VDEBUG("gui") << "The message of a dragged item has no properties";
            return false;
        }
        m_items.insert(m_itemNames.at(i), properties);
    }
    return true;
}

bool VOutlookDndHandler::storeProperties(const QList<VMapiPropertyValue> &values, PropertyMap *map)
{
    if (values.isEmpty())
        return false;
    for (const VMapiPropertyValue &value : values) {
        const quint32 type = value.tag & PropertyTypeMask;
        if (type != PtUnicode && type != PtString8)
            continue;
        const QString text = vOutlookDecode(type, value.value);
        // A message that gives its texts only as 8-bit values names them by their 8-bit
        // tags; they stand under the Unicode tags all the same, or none would be found.
        const quint32 tag = (value.tag & ~PropertyTypeMask) | PtUnicode;
        if (tag == PrDisplayName) {
            if (m_type != OutlookMailDragDrop)
                m_names.append(text);
        } else if (tag == PrMessageClass) {
            if (text == QLatin1String("IPM.Contact"))
                m_type = OutlookContactDragDrop;
            else if (text == QLatin1String("IPM.Note"))
                m_type = OutlookMailDragDrop;
            else
                m_names.append(m_itemNames);
        }
        map->insert(tag, text);
    }
    return true;
}

VContactList VOutlookDndHandler::contacts()
{
    VContactList result;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        const VContact contact = makeContact(it.value());
        if (contact.isValid())
            result.append(contact);
    }
    return result;
}

VContact VOutlookDndHandler::makeContact(const PropertyMap &properties)
{
    VContact contact;
    storeContact(&contact, properties);
    // Names and postal fields belong to every contact found or made, with a telephone number
    // or without.
    if (!contact.isValid())
        return contact;
    const auto copy = [&](VContactSetter setter, quint32 tag) {
        vOutlookSetIfNotEmpty(contact, setter, vOutlookText(properties, tag));
    };
    copy(&VContact::setForename, PrGivenName);
    copy(&VContact::setMiddleName, PrMiddleName);
    copy(&VContact::setSurname, PrSurname);
    copy(&VContact::setOfficeName, PrCompanyName);
    copy(&VContact::setOfficeStreet, PrBusinessStreet);
    copy(&VContact::setOfficeZipCode, PrBusinessPostalCode);
    copy(&VContact::setOfficeCity, PrBusinessCity);
    copy(&VContact::setOfficeProvince, PrBusinessProvince);
    copy(&VContact::setOfficeCountryName, PrBusinessCountry);
    copy(&VContact::setOfficeHomepage, PrBusinessHomePage);
    copy(&VContact::setPrivateStreet, PrHomeStreet);
    copy(&VContact::setPrivateZipCode, PrHomePostalCode);
    copy(&VContact::setPrivateCity, PrHomeCity);
    copy(&VContact::setPrivateProvince, PrHomeProvince);
    copy(&VContact::setPrivateCountryName, PrHomeCountry);
    copy(&VContact::setPrivateHomepage, PrPersonalHomePage);
    return contact;
}

bool VOutlookDndHandler::storeContact(VContact *contact, const PropertyMap &properties)
{
    QStringList addresses;
    const bool found = collectEmailAddresses(properties, &addresses);
    for (const QString &address : std::as_const(addresses)) {
        const VContact known = VContact::contactOf(Vo::Email, QVariant(address), QString());
        if (known.isValid()) {
            *contact = known;
            mergeEmailAddresses(known, &addresses);
            break;
        }
    }
    if (!contact->isValid()) {
        *contact = VContact::createNewContact(displayName(properties), QStringLiteral("all"));
        if (!contact->isValid()) {
            VDEBUG("gui") << "Cannot create a contact for a dropped item";
            return false;
        }
        contact->addTag(QStringLiteral("addressbook"), Vo::TagSystem);
    }

    const QList<Vo::ContactModelRoles> &roles = vOutlookEmailRoles();
    for (int i = 0; i < roles.size() && i < addresses.size(); ++i) {
        const QString &address = addresses.at(i);
        if (address.isEmpty() || contact->communicationChannel(Vo::Email, address).isValid())
            continue;
        vOutlookAddChannel(
            *contact, address, Vo::Email, i < 2 ? Vo::LocalChannelScope : OfficeScope, roles.at(i));
    }

    vOutlookSetIfNotEmpty(
        *contact, &VContact::setPrivateFaxNumber, vOutlookText(properties, PrHomeFax));
    vOutlookSetIfNotEmpty(
        *contact, &VContact::setOfficeFaxNumber, vOutlookText(properties, PrBusinessFax));

    const QString homePhone = vOutlookText(properties, PrHomePhone);
    const QString home2Phone = vOutlookText(properties, PrHome2Phone);
    const QString mobilePhone = vOutlookText(properties, PrMobilePhone);
    const QString businessPhone = vOutlookText(properties, PrBusinessPhone);
    const QString business2Phone = vOutlookText(properties, PrBusiness2Phone);
    const bool phone = !homePhone.isEmpty() || !home2Phone.isEmpty() || !mobilePhone.isEmpty()
        || !businessPhone.isEmpty() || !business2Phone.isEmpty();
    if (phone) {
        vOutlookAddChannel(*contact, homePhone, Vo::LandlinePhone, Vo::LocalChannelScope,
            Vo::PrivatePhoneNumberRole);
        vOutlookAddChannel(*contact, home2Phone, Vo::LandlinePhone, Vo::LocalChannelScope,
            Vo::PrivateSecondPhoneNumberRole);
        vOutlookAddChannel(*contact, mobilePhone, Vo::MobilePhone, Vo::LocalChannelScope,
            Vo::PrivateMobilePhoneNumberRole);
        vOutlookAddChannel(
            *contact, businessPhone, Vo::LandlinePhone, OfficeScope, Vo::OfficePhoneNumberRole);
        vOutlookAddChannel(*contact, business2Phone, Vo::LandlinePhone, OfficeScope,
            Vo::OfficeSecondPhoneNumberRole);
    }
    return found && phone;
}

QString VOutlookDndHandler::displayName(const PropertyMap &properties)
{
    const QString nickname = vOutlookText(properties, PrNickname);
    if (!nickname.isEmpty())
        return nickname;
    QStringList parts;
    for (quint32 tag : { PrGivenName, PrMiddleName, PrSurname }) {
        const QString part = vOutlookText(properties, tag);
        if (!part.isEmpty())
            parts.append(part);
    }
    const QString name = parts.join(QLatin1Char(' '));
    if (!name.isEmpty())
        return name;
    return vOutlookText(properties, PrEmailAddress);
}

bool VOutlookDndHandler::collectEmailAddresses(
    const PropertyMap &properties, QStringList *addresses)
{
    static const QRegExp address(
        QStringLiteral("^[a-zA-Z0-9-_.]{1,}@[a-zA-Z0-9-_.]{2,}.[a-zA-Z]{2,6}$"));
    // The item's addresses lie one after another among its named properties.
    for (auto it = properties.lowerBound(FirstNamedProperty); it != properties.cend(); ++it) {
        const QString text = it.value().toString();
        if (address.exactMatch(text)) {
            if (!addresses->contains(text))
                addresses->append(text);
        } else if (!addresses->isEmpty()) {
            break;
        }
    }
    return !addresses->isEmpty();
}

void VOutlookDndHandler::mergeEmailAddresses(const VContact &contact, QStringList *addresses)
{
    const QList<Vo::ContactModelRoles> &roles = vOutlookEmailRoles();
    QStringList slotIds(roles.size());
    const QList<VCommunicationChannel> channels = contact.communicationChannelList(Vo::Email);
    for (const VCommunicationChannel &channel : channels) {
        const int slot = int(roles.indexOf(channel.role()));
        if (slot >= 0
            && (channel.accountId() == QLatin1String("default") || !channel.oldId().isEmpty()))
            slotIds[slot] = channel.id();
        else if ((slot == 0 || slot == 1) && channel.accountId() == QLatin1String("local"))
            slotIds[slot] = channel.id();
    }
    for (int i = 0; i < addresses->size(); ++i) {
        const QString &address = addresses->at(i);
        if (slotIds.contains(address))
            continue;
        if (i >= slotIds.size())
            break;
        if (slotIds.at(i).isEmpty()) {
            slotIds[i] = address;
            continue;
        }
        // The address goes into the first free slot after its own.
        int freeSlot = i + 1;
        while (freeSlot < slotIds.size() && !slotIds.at(freeSlot).isEmpty())
            ++freeSlot;
        if (freeSlot >= slotIds.size())
            break;
        slotIds[freeSlot] = address;
    }
    *addresses = slotIds;
}

} // namespace vorlyn
