#include "vabstractcontactlistspecs.h"

#include "vbaseusermodel.h"
#include "vstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOption>

using namespace vorlyn;

VAbstractContactListSpecs::VAbstractContactListSpecs(QObject *parent)
    : VAreaBasedDelegateSpecs(parent)
    , m_contact(-1)
{
    // Room for the whole contact list, so that the first paint of the list does not rehash.
    const qsizetype room
        = VBaseUserModel::contactListByTagList({ QStringLiteral("contactlist") }).size() + 50;
    m_defaultChannels.reserve(room);
    m_nicknames.reserve(room);
    m_fullNames.reserve(room);
    m_statusTexts.reserve(room);
    m_smallPictures.reserve(room);
    m_newChats.reserve(room);
    m_newFiles.reserve(room);
    m_blinkSequences.reserve(room);
    m_addressContacts.reserve(room);
    m_defaultPhoneNumbers.reserve(room);
    m_defaultEmailAddresses.reserve(room);

    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store,
        qOverload<const VContact &, int, Vo::ContactValueType, VBaseUserModel::SenderId>(
            &VBaseUserModel::valueChanged),
        this,
        [this](const VContact &contact, int role) { onBaseUserModelValueChanged(contact, role); });
    connect(store,
        qOverload<const QMultiHash<VContact, int> &, Vo::ContactValueType,
            VBaseUserModel::SenderId>(&VBaseUserModel::valueChanged),
        this,
        [this](const QMultiHash<VContact, int> &changes) { onBaseUserModelValueChanged(changes); });
    connect(store,
        qOverload<const VContactList &, const QSet<int> &, Vo::ContactValueType,
            VBaseUserModel::SenderId>(&VBaseUserModel::valueChanged),
        this, [this](const VContactList &contacts, const QSet<int> &roles) {
            onBaseUserModelValueChanged(contacts, roles);
        });
    const auto channelsChanged = [this](const QList<VCommunicationChannel> &channels) {
        onBaseUserModelCommunicationChannelChanged(channels);
    };
    connect(store, &VBaseUserModel::communicationChannelAdded, this, channelsChanged);
    connect(store, &VBaseUserModel::communicationChannelRemoved, this, channelsChanged);
    connect(store, &VBaseUserModel::communicationChannelChanged, this, channelsChanged);
    connect(store, &VBaseUserModel::statusChanged, this,
        [this](const VContact &contact) { onBaseUserModelStatusChanged(contact); });
}

VAbstractContactListSpecs::~VAbstractContactListSpecs()
{
    delete m_currentRowSpecs.data();
}

void VAbstractContactListSpecs::setCurrentRowSpecs(VAreaBasedDelegateSpecs *specs)
{
    if (specs == m_currentRowSpecs)
        return;
    delete m_currentRowSpecs.data();
    m_currentRowSpecs = specs;
}

void VAbstractContactListSpecs::init(VAreaBasedDelegate *delegate)
{
    VAreaBasedDelegateSpecs::init(delegate);
    if (m_currentRowSpecs)
        m_currentRowSpecs->init(delegate);
}

VAreaBasedDelegateSpecs *VAbstractContactListSpecs::instateItem(const QModelIndex &index)
{
    VAreaBasedDelegateSpecs::instateItem(index);
    if (m_currentRowSpecs && isItemCurrent())
        return m_currentRowSpecs->instateItem(index);
    m_contact = vModelIndexToContact(index);
    return this;
}

void VAbstractContactListSpecs::areaDraw(int area, QPainter *painter, QRect rect)
{
    if (area != -1 || !painter || !isItemSelected() || !VStyle::isStyleFitForVorlyn())
        return;
    QStyleOption option;
    option.rect = rect;
    QApplication::style()->drawPrimitive(
        QStyle::PrimitiveElement(VStyle::VPE_ContactHoveredBack), &option, painter, view());
}

VContact &VAbstractContactListSpecs::contact()
{
    return m_contact;
}

const VCommunicationChannel &VAbstractContactListSpecs::defaultCommunicationChannelOfContact()
{
    const int id = m_contact.toLocalId();
    auto it = m_defaultChannels.find(id);
    if (it == m_defaultChannels.end()) {
        VCommunicationChannel channel;
        if (m_contact.isValid()) {
            channel
                = m_contact.defaultCommunicationChannel(VCommunicationChannel::rovedavovTypes());
            if (!channel.isValid())
                channel = m_contact.activeCommunicationChannel();
        }
        it = m_defaultChannels.insert(id, channel);
    }
    return it.value();
}

QString VAbstractContactListSpecs::nicknameOfContact()
{
    const int id = m_contact.toLocalId();
    auto it = m_nicknames.constFind(id);
    if (it != m_nicknames.constEnd())
        return it.value();
    QString nickname = modex().data(Vo::NicknameRole).toString();
    if (defaultCommunicationChannelOfContact().status() == Vo::ChannelWaitingForAuthorization)
        nickname
            = tr("%1 (waiting for authorization)", "%1 is the nickname of a contact").arg(nickname);
    m_nicknames.insert(id, nickname);
    return nickname;
}

QString VAbstractContactListSpecs::fullnameOfContact()
{
    const int id = m_contact.toLocalId();
    auto it = m_fullNames.constFind(id);
    if (it != m_fullNames.constEnd())
        return it.value();
    QString fullName = modex().data(Vo::FullNameRole).toString();
    const VCommunicationChannel &channel = defaultCommunicationChannelOfContact();
    if (channel.isValid() && channel.type() == Vo::MsnRovedavov) {
        if (fullName.isEmpty())
            fullName = channel.id();
        else
            fullName
                = tr("%1 (%2)", "full name and id of an MSN contact; leave it as it is when unsure")
                      .arg(fullName, channel.id());
    }
    m_fullNames.insert(id, fullName);
    return fullName;
}

QString VAbstractContactListSpecs::statusTextOfContact()
{
    const int id = m_contact.toLocalId();
    auto it = m_statusTexts.constFind(id);
    if (it == m_statusTexts.constEnd())
        it = m_statusTexts.insert(id, modex().data(Vo::StatusTextRole).toString());
    return it.value();
}

QString VAbstractContactListSpecs::defaultPhoneNumberOfContact()
{
    const int id = m_contact.toLocalId();
    auto it = m_defaultPhoneNumbers.constFind(id);
    if (it == m_defaultPhoneNumbers.constEnd())
        it = m_defaultPhoneNumbers.insert(id, m_contact.defaultPhoneNumber());
    return it.value();
}

QString VAbstractContactListSpecs::defaultEmailAddressOfContact()
{
    const int id = m_contact.toLocalId();
    auto it = m_defaultEmailAddresses.constFind(id);
    if (it == m_defaultEmailAddresses.constEnd())
        it = m_defaultEmailAddresses.insert(id, m_contact.defaultEmailAddress());
    return it.value();
}

bool VAbstractContactListSpecs::contactHasSmallPicture()
{
    const int id = m_contact.toLocalId();
    auto it = m_smallPictures.constFind(id);
    if (it == m_smallPictures.constEnd())
        it = m_smallPictures.insert(id, !m_contact.smallPicture(Vo::ContactComposedValue).isNull());
    return it.value();
}

bool VAbstractContactListSpecs::contactHasNewChat()
{
    const int id = m_contact.toLocalId();
    auto it = m_newChats.constFind(id);
    if (it == m_newChats.constEnd())
        it = m_newChats.insert(id, modex().data(Vo::InternalNewChatRole).toBool());
    return it.value();
}

bool VAbstractContactListSpecs::contactHasNewFile()
{
    const int id = m_contact.toLocalId();
    auto it = m_newFiles.constFind(id);
    if (it == m_newFiles.constEnd())
        it = m_newFiles.insert(id, modex().data(Vo::InternalNewFileRole).toBool());
    return it.value();
}

int VAbstractContactListSpecs::blinkSequenceOfContactNews()
{
    const int id = m_contact.toLocalId();
    auto it = m_blinkSequences.constFind(id);
    if (it == m_blinkSequences.constEnd())
        it = m_blinkSequences.insert(id, modex().data(Vo::InternalBlinkRole).toInt());
    return it.value();
}

bool VAbstractContactListSpecs::isContactAddressContact()
{
    const int id = m_contact.toLocalId();
    auto it = m_addressContacts.constFind(id);
    if (it == m_addressContacts.constEnd())
        it = m_addressContacts.insert(id, m_contact.isAddressContact());
    return it.value();
}

int VAbstractContactListSpecs::entriesOfRole(int role)
{
    switch (role) {
    case Vo::NicknameRole:
    case Vo::FirstNameRole:
    case Vo::LastNameRole:
    case Vo::MiddleNameRole:
    case Vo::FullNameRole:
    case Vo::NicknameAndFullNameRole:
        return NicknameEntry | FullNameEntry;
    case Vo::PictureRole:
    case Vo::SmallPictureRole:
    case Vo::MiddlePictureRole:
        return SmallPictureEntry;
    case Vo::StatusTextRole:
        return StatusTextEntry;
    case Vo::DefaultCommunicationChannelRole:
        // The nickname carries the authorization suffix of the default channel.
        return DefaultChannelEntry | NicknameEntry | StatusTextEntry | AddressContactEntry
            | DefaultPhoneEntry | DefaultEmailEntry;
    case Vo::EmailRole:
    case Vo::PrivatePhoneNumberRole:
    case Vo::PrivateSecondPhoneNumberRole:
    case Vo::PrivateMobilePhoneNumberRole:
    case Vo::PrivateSecondMobilePhoneNumberRole:
    case Vo::PrivateEmailRole:
    case Vo::PrivateSecondEmailRole:
    case Vo::OfficePhoneNumberRole:
    case Vo::OfficeSecondPhoneNumberRole:
    case Vo::OfficeMobilePhoneNumberRole:
    case Vo::OfficeSecondMobilePhoneNumberRole:
    case Vo::OfficeEmailRole:
    case Vo::OfficeSecondEmailRole:
    case Vo::DefaultEmailRole:
    case Vo::DefaultLandlinePhoneNumberRole:
    case Vo::DefaultMobilePhoneNumberRole:
        return AddressContactEntry | DefaultPhoneEntry | DefaultEmailEntry;
    case Vo::InternalNewChatRole:
    case Vo::InternalNewFileRole:
    case Vo::InternalBlinkRole:
        return NewChatEntry | NewFileEntry | BlinkEntry;
    case Vo::TempFlagsRole:
        return DefaultChannelEntry;
    case Vo::LanguageIdBinaryListRole:
    case Vo::BirthdayRole:
    case Vo::AgeRole:
    case Vo::GenderRole:
    case Vo::BirthdayNotificationRole:
    case Vo::PrivateFaxNumberRole:
    case Vo::PrivateHomepageRole:
    case Vo::OfficeFaxNumberRole:
    case Vo::OfficeHomepageRole:
    case Vo::InternalFileAcceptRole:
    case Vo::InternalIsFollowMePlanAvailable:
    case Vo::InternalDeleteAfterLogoutRole:
    case Vo::InternalIsTypingRole:
    case Vo::InternalPrivateDataStorageId:
        return 0;
    default:
        break;
    }
    if ((role >= Vo::PrivateStreetRole && role <= Vo::PrivateCountryIdRole)
        || (role >= Vo::OfficeNameRole && role <= Vo::OfficeCountryIdRole)
        || (role >= Vo::EducationDegreeRole && role <= Vo::AboutCompanyRole)
        || (role >= Vo::FollowersCountRole && role <= Vo::TwitterIdRole))
        return 0;
    return AllEntries;
}

void VAbstractContactListSpecs::dropEntries(int id, int entries)
{
    if (entries & DefaultChannelEntry)
        m_defaultChannels.remove(id);
    if (entries & NicknameEntry)
        m_nicknames.remove(id);
    if (entries & FullNameEntry)
        m_fullNames.remove(id);
    if (entries & StatusTextEntry)
        m_statusTexts.remove(id);
    if (entries & SmallPictureEntry)
        m_smallPictures.remove(id);
    if (entries & NewChatEntry)
        m_newChats.remove(id);
    if (entries & NewFileEntry)
        m_newFiles.remove(id);
    if (entries & BlinkEntry)
        m_blinkSequences.remove(id);
    if (entries & AddressContactEntry)
        m_addressContacts.remove(id);
    if (entries & DefaultPhoneEntry)
        m_defaultPhoneNumbers.remove(id);
    if (entries & DefaultEmailEntry)
        m_defaultEmailAddresses.remove(id);
}

void VAbstractContactListSpecs::onBaseUserModelValueChanged(const VContact &contact, int role)
{
    dropEntries(contact.toLocalId(), entriesOfRole(role));
}

void VAbstractContactListSpecs::onBaseUserModelValueChanged(
    const QMultiHash<VContact, int> &changes)
{
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        onBaseUserModelValueChanged(it.key(), it.value());
}

void VAbstractContactListSpecs::onBaseUserModelValueChanged(
    const VContactList &contacts, const QSet<int> &roles)
{
    for (const VContact &contact : contacts) {
        for (int role : roles)
            onBaseUserModelValueChanged(contact, role);
    }
}

void VAbstractContactListSpecs::onBaseUserModelCommunicationChannelChanged(
    const QList<VCommunicationChannel> &channels)
{
    for (const VCommunicationChannel &channel : channels)
        dropEntries(channel.contact().toLocalId(),
            DefaultChannelEntry | NicknameEntry | StatusTextEntry | AddressContactEntry
                | DefaultPhoneEntry | DefaultEmailEntry);
}

void VAbstractContactListSpecs::onBaseUserModelStatusChanged(const VContact &contact)
{
    // The nickname carries the authorization suffix, which follows the status.
    dropEntries(contact.toLocalId(),
        DefaultChannelEntry | NicknameEntry | StatusTextEntry | AddressContactEntry
            | DefaultPhoneEntry | DefaultEmailEntry);
}
