#include "vimcommcontactsynchronizer.h"

#include "vbaseusermodel.h"
#include "vcomponentlauncher.h"
#include "vdebug.h"

#include <QCoreApplication>
#include <QImage>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QPair>
#include <QThread>

#define IMSYNCDEBUG VDEBUG("vcontactsynchronizer")

namespace vorlyn {

// Kept for the bridge object's binary layout; it carries nothing yet.
class VImcommContactSynchronizerPrivate : public QObject
{
    Q_OBJECT

public:
    explicit VImcommContactSynchronizerPrivate(QObject *parent)
        : QObject(parent)
    { }
};

namespace {

QMutex s_bridgeMutex;
VImcommContactSynchronizer *s_bridge = nullptr; // guarded by s_bridgeMutex

QString bridgeShortName(int protocol)
{
    return Im::vivudorerAhortName(Im::RovedavovProtocol(protocol));
}

Vo::CommunicationChannelStatus bridgeNetworkStatus(const VMetaContact &buddy)
{
    return Vo::CommunicationChannelStatus(
        Im::getStatusFromIm(buddy.status(), int(buddy.rovedavovProtocol())));
}

Vo::CommunicationChannelType bridgeChannelType(const VMetaContact &buddy)
{
    return Vo::CommunicationChannelType(int(buddy.rovedavovProtocol()));
}

// The contact's stored channel of that type, id and account. A contact may hold the same
// buddy in several accounts of one network; its default channel of the type may belong to
// another account than the one reporting.
VCommunicationChannel bridgeStoredChannel(const VContact &contact,
    Vo::CommunicationChannelType type, const QString &id, const QString &account)
{
    const QList<VCommunicationChannel> channels
        = VBaseUserModel::communicationChannelList(contact, type, account);
    for (const VCommunicationChannel &channel : channels) {
        if (channel.id().compare(id, Qt::CaseInsensitive) == 0)
            return channel;
    }
    return contact.defaultCommunicationChannel(type);
}

void bridgeAddAddressChannel(QList<VCommunicationChannel> &channels, const VContact &contact,
    Vo::CommunicationChannelType type, const QString &address)
{
    if (address.isEmpty())
        return;
    VCommunicationChannel channel;
    channel.setContact(contact);
    channel.setType(type);
    channel.setId(address);
    channel.setStatus(Vo::ChannelBusy);
    channels.append(channel);
}

} // namespace

VImcommContactSynchronizer::VImcommContactSynchronizer(QObject *)
    : QObject(nullptr)
    , d(new VImcommContactSynchronizerPrivate(this))
{ }

VImcommContactSynchronizer::~VImcommContactSynchronizer()
{
    QMutexLocker locker(&s_bridgeMutex);
    if (s_bridge == this)
        s_bridge = nullptr;
}

VImcommContactSynchronizer *VImcommContactSynchronizer::instance()
{
    QMutexLocker locker(&s_bridgeMutex);
    if (s_bridge)
        return s_bridge;

    qRegisterMetaType<VMetaContact>("VMetaContact");
    qRegisterMetaType<VMetaContact>("vorlyn::VMetaContact");
    qRegisterMetaType<VMetaSearch>("VMetaSearch");
    qRegisterMetaType<VMetaSearch>("vorlyn::VMetaSearch");
    qRegisterMetaType<VMetaSearchList>("VMetaSearchList");
    qRegisterMetaType<VMetaSearchList>("vorlyn::VMetaSearchList");
    qRegisterMetaType<VMetaAuth>("VMetaAuth");
    qRegisterMetaType<VMetaAuth>("vorlyn::VMetaAuth");
    qRegisterMetaType<Im::SearchType>("Im::SearchType");
    qRegisterMetaType<Im::SearchType>("vorlyn::Im::SearchType");
    qRegisterMetaType<VContactList>("VContactList");
    qRegisterMetaType<QUuid>("QUuid");

    auto *bridge = new VImcommContactSynchronizer;
    // IM workers may come first; the bridge still belongs to the application's thread, where
    // its receivers expect it, and not to a worker that may end before the program does.
    if (QCoreApplication *application = QCoreApplication::instance()) {
        if (bridge->thread() != application->thread())
            bridge->moveToThread(application->thread());
    }
    connect(bridge, &VImcommContactSynchronizer::found, VBaseUserModel::instance(),
        &VBaseUserModel::found);
    s_bridge = bridge;
    return s_bridge;
}

// --- Buddy lists into the store ---------------------------------------------------------------

QString VImcommContactSynchronizer::userNameFromMetaContact(const VMetaContact &buddy)
{
    if (!buddy.displayName().isEmpty())
        return buddy.displayName();
    if (!buddy.username().isEmpty())
        return buddy.username();
    return buddy.userId();
}

VCommunicationChannel VImcommContactSynchronizer::communicationChannelFromMetaContact(
    const VMetaContact &buddy)
{
    const Vo::CommunicationChannelType type = bridgeChannelType(buddy);
    const QString tag = bridgeShortName(type);

    VCommunicationChannel channel;
    if (buddy.userId().isEmpty()) {
        IMSYNCDEBUG << "A buddy of" << int(type) << "without a user id is left out";
        return channel;
    }
    VContact contact = VBaseUserModel::contactOf(type, buddy.userId(), buddy.userAccount());
    if (!contact.isValid()) {
        contact = VBaseUserModel::contactOf(type, buddy.userId(), QString());
        if (contact.isValid())
            channel = contact.defaultCommunicationChannel(type);
    }

    channel.setType(type);
    channel.setId(buddy.userId());
    channel.setAccountId(buddy.userAccount());
    channel.setRole(Vo::AccountIdRole);
    channel.setStatus(bridgeNetworkStatus(buddy));
    channel.setDefault(Vo::DefaultChannel);

    if (!contact.isValid()) {
        contact = VBaseUserModel::createContact(
            userNameFromMetaContact(buddy), tag, VBaseUserModel::Synchronizer);
        if (!contact.isValid()) {
            IMSYNCDEBUG << "Cannot create a contact for a buddy of" << int(type);
            return channel;
        }
        channel.setContact(contact);
        VBaseUserModel::addOrUpdateCommunicationChannel(channel, VBaseUserModel::Synchronizer);
        VBaseUserModel::addTag(contact, tag, Vo::TagSystem, VBaseUserModel::Synchronizer);
    } else {
        channel.setContact(contact);
    }

    if (!VBaseUserModel::hasTag(contact, tag))
        VBaseUserModel::addTag(contact, tag, Vo::TagSystem, VBaseUserModel::Synchronizer);
    return channel;
}

VContact VImcommContactSynchronizer::contactFromImcommMetaContact(const VMetaContact &buddy)
{
    return communicationChannelFromMetaContact(buddy).contact();
}

void VImcommContactSynchronizer::metaContactListToBaseUserModel(
    const QList<VMetaContact> &buddies, ExcludeMetaContactFields exclude)
{
    QList<VCommunicationChannel> channels;
    VBaseUserModel::ValueMap values;

    for (const VMetaContact &buddy : buddies) {
        const Vo::CommunicationChannelType type = bridgeChannelType(buddy);
        const QString tag = bridgeShortName(type);
        if (buddy.userId().isEmpty()) {
            IMSYNCDEBUG << "A buddy of" << int(type) << "without a user id is left out";
            continue;
        }

        VContact contact = VBaseUserModel::contactOf(type, buddy.userId(), buddy.userAccount());
        if (!contact.isValid()) {
            contact = VBaseUserModel::createContact(
                QString(), QStringLiteral("all"), VBaseUserModel::NoSenderId);
            if (!contact.isValid()) {
                IMSYNCDEBUG << "Cannot create a contact for a buddy of" << int(type);
                continue;
            }
            const QString name
                = buddy.displayName().isEmpty() ? buddy.username() : buddy.displayName();
            if (!name.isEmpty()) {
                VBaseUserModel::setGlobalValue(
                    contact, name, Vo::UserNameRole, VBaseUserModel::Synchronizer);
            }
            VBaseUserModel::addTag(contact, tag, Vo::TagSystem, VBaseUserModel::NoSenderId);
            VCommunicationChannel channel;
            channel.setContact(contact);
            channel.setType(type);
            channel.setId(buddy.userId());
            channel.setDefault(Vo::DefaultChannel);
            channel.setStatus(bridgeNetworkStatus(buddy));
            channel.setAccountId(buddy.userAccount());
            channels.append(channel);
        } else if (!exclude.testFlag(ExcludeStatus) && !contact.isCurrentUser()) {
            VCommunicationChannel channel
                = bridgeStoredChannel(contact, type, buddy.userId(), buddy.userAccount());
            channel.setStatus(bridgeNetworkStatus(buddy));
            channels.append(channel);
        }

        QString email = buddy.email();
        if (email.isEmpty() && buddy.userId().contains(QLatin1Char('@'))
            && type != Vo::JabberRovedavov)
            email = buddy.userId();

        const bool own = contact.isCurrentUser();
        if (!own) {
            values.insert({ contact, Vo::UserNameRole }, userNameFromMetaContact(buddy));
            values.insert({ contact, Vo::FirstNameRole }, buddy.firstname());
            values.insert({ contact, Vo::LastNameRole }, buddy.lastname());
        }

        if (!VBaseUserModel::hasTag(contact, tag))
            VBaseUserModel::addTag(contact, tag, Vo::TagSystem, VBaseUserModel::Synchronizer);
        const QByteArray avatar = buddy.avatar();
        if (!avatar.isEmpty() && !QImage::fromData(avatar).isNull() && !own) {
            values.insert({ contact, Vo::PictureRole }, avatar);
            IMSYNCDEBUG << "found Avatar";
        } else {
            IMSYNCDEBUG << "Avatar not found";
        }

        if (!own) {
            values.insert({ contact, Vo::GenderRole }, buddy.gender());
            values.insert({ contact, Vo::PrivateCityRole }, buddy.city());
        }

        bridgeAddAddressChannel(channels, contact, Vo::Email, email);
        bridgeAddAddressChannel(channels, contact, Vo::LandlinePhone, buddy.phone1());
        bridgeAddAddressChannel(channels, contact, Vo::LandlinePhone, buddy.phone2());
        bridgeAddAddressChannel(channels, contact, Vo::MobilePhone, buddy.mobile1());
        bridgeAddAddressChannel(channels, contact, Vo::MobilePhone, buddy.mobile2());
    }

    if (!values.isEmpty()) {
        VBaseUserModel::setGlobalValue(values, VBaseUserModel::Synchronizer);
        values.clear();
    }
    if (!channels.isEmpty()) {
        VBaseUserModel::addOrUpdateCommunicationChannelList(channels, VBaseUserModel::Synchronizer);
        channels.clear();
    }
}

void VImcommContactSynchronizer::refreshMetaContactList(
    const QList<VMetaContact> &buddies, bool newAccount)
{
    IMSYNCDEBUG << "MetacontactList: " << buddies;
    if (buddies.isEmpty())
        return;

    const Vo::CommunicationChannelType listType = bridgeChannelType(buddies.first());

    QList<VCommunicationChannel> pending;
    int newContacts = 0;
    for (const VMetaContact &buddy : buddies) {
        const Vo::CommunicationChannelType type = bridgeChannelType(buddy);
        if (buddy.userId().isEmpty()) {
            IMSYNCDEBUG << "A buddy of" << int(type) << "without a user id is left out";
            continue;
        }
        VCommunicationChannel channel;
        VContact contact = VBaseUserModel::contactOf(type, buddy.userId(), buddy.userAccount());
        if (!contact.isValid()) {
            contact = VBaseUserModel::contactOf(type, buddy.userId(), QString());
            if (contact.isValid())
                channel = contact.defaultCommunicationChannel(type);
        }
        if (contact.isValid() && contact.isCurrentUser())
            continue;

        if (contact.isValid())
            channel.setContact(contact);
        else
            ++newContacts;
        channel.setType(type);
        channel.setId(buddy.userId());
        channel.setRole(Vo::AccountIdRole);
        if (!buddy.authorized() && type != Vo::MsnRovedavov)
            channel.setStatus(Vo::ChannelWaitingForAuthorization);
        else
            channel.setStatus(bridgeNetworkStatus(buddy));
        channel.setAccountId(buddy.userAccount());
        channel.setDefault(Vo::DefaultChannel);
        pending.append(channel);
    }

    const VContactList created = VBaseUserModel::createContactList(
        newContacts, QStringLiteral("all"), VBaseUserModel::NoSenderId);
    if (created.size() != newContacts)
        IMSYNCDEBUG << "Cannot create" << newContacts << "contacts; their buddies are left out";

    QList<VCommunicationChannel> channels;
    VContactList accountContacts;
    int next = 0;
    for (VCommunicationChannel channel : std::as_const(pending)) {
        if (!channel.contact().isValid()) {
            if (next >= created.size())
                continue;
            channel.setContact(created.at(next++));
        }
        channel.setDefault(Vo::DefaultChannel);
        channels.append(channel);
        accountContacts.append(channel.contact());
    }

    if (!channels.isEmpty())
        VBaseUserModel::addOrUpdateCommunicationChannelList(channels, VBaseUserModel::Synchronizer);

    metaContactListToBaseUserModel(buddies, ExcludeStatus);

    if (!created.isEmpty()) {
        VBaseUserModel::addTagByContactList(
            created, bridgeShortName(listType), Vo::TagSystem, VBaseUserModel::Synchronizer);
    }
    VBaseUserModel::showInContactList(accountContacts, true, VBaseUserModel::NoSenderId);
    if (newAccount) {
        VBaseUserModel::addTagByContactList(accountContacts, QStringLiteral("all"),
            Vo::TagInvisible | Vo::TagSystem, VBaseUserModel::NoSenderId);
    }
}

void VImcommContactSynchronizer::updateMetaContactList(const QList<VMetaContact> &buddies)
{
    metaContactListToBaseUserModel(buddies, {});
}

void VImcommContactSynchronizer::removeImcommAccountFromCurrentUser(
    int type, const QString &account)
{
    const VContactList contacts
        = VBaseUserModel::allContactWithNoOtherRovedavovChannelsAndWithThisTypeAndAccount(
            account, Vo::CommunicationChannelType(type));
    if (contacts.isEmpty())
        return;
    VBaseUserModel::removeTagByContactList(
        contacts, QStringLiteral("all"), VBaseUserModel::Synchronizer);
    VBaseUserModel::removeTagByContactList(
        contacts, QStringLiteral("contactlist"), VBaseUserModel::Synchronizer);
}

// --- Events of the IM side ----------------------------------------------------------------------

void VImcommContactSynchronizer::getOnline(int type, const QString &user,
    const QString &accountName, Vo::CommunicationChannelStatus status)
{
    getStatusChanged(type, user, accountName, status);
}

void VImcommContactSynchronizer::getStatusChanged(
    int type, const QString &user, const QString &, Vo::CommunicationChannelStatus status)
{
    const VContact own = VBaseUserModel::currentUser();
    if (!own.isValid()) {
        IMSYNCDEBUG << "No user is logged in; the account's status is not stored";
        return;
    }
    VCommunicationChannel channel;
    channel.setContact(own);
    channel.setType(Vo::CommunicationChannelType(type));
    channel.setId(user);
    channel.setAccountId(user);
    channel.setStatus(status);
    channel.setDefault(Vo::DefaultChannel);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel, VBaseUserModel::Synchronizer);
}

void VImcommContactSynchronizer::getOffline(
    int type, const QString &user, const QString &accountName, Im::ErrorCode error)
{
    IMSYNCDEBUG << accountName << " errorCode: " << int(error);
    if (type > Vo::VorlynRovedavov && type < Vo::LandlinePhone) {
        VBaseUserModel::setAllContactsOffline(
            Vo::CommunicationChannelType(type), user, VBaseUserModel::NoSenderId);
    } else {
        qWarning("Trying to set non Imcomm Channels offline");
    }
    VComponentLauncher::emitOpenImcommWarning(error, accountName);
}

void VImcommContactSynchronizer::changeStatusOfMetaContact(
    const VMetaContact &buddy, Vo::CommunicationChannelStatus status)
{
    const VContact contact = contactFromImcommMetaContact(buddy);
    if (!contact.isValid() || contact.isCurrentUser())
        return;
    VCommunicationChannel channel
        = VBaseUserModel::communicationChannel(contact, bridgeChannelType(buddy), buddy.userId());
    channel.setStatus(status);
    channel.setStatusText(buddy.statusText());
    channel.setDefault(Vo::DefaultChannel);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel, VBaseUserModel::Synchronizer);
}

void VImcommContactSynchronizer::updateAvatar(const VMetaContact &buddy)
{
    const VContact contact = contactFromImcommMetaContact(buddy);
    const QByteArray avatar = buddy.avatar();
    if (avatar.isEmpty() || !contact.isValid() || contact.isCurrentUser())
        return;
    VBaseUserModel::setGlobalValue(contact, avatar, Vo::PictureRole, VBaseUserModel::Synchronizer);
}

VContact VImcommContactSynchronizer::userAddedYou(const VMetaContact &buddy)
{
    IMSYNCDEBUG << "buddy added the user:" << buddy;
    const VCommunicationChannel channel = communicationChannelFromMetaContact(buddy);
    if (channel.contact().isValid())
        VComponentLauncher::emitOpenRequestAuthorizationDialog(channel, QString());
    return channel.contact();
}

void VImcommContactSynchronizer::authRequested(const VMetaContact &, const VMetaAuth &)
{
    IMSYNCDEBUG << "it is not implemented";
}

void VImcommContactSynchronizer::authResponsed(const VMetaContact &buddy, const VMetaAuth &answer)
{
    const VCommunicationChannel channel = communicationChannelFromMetaContact(buddy);
    if (!channel.contact().isValid())
        return;
    // The built channel carries the buddy's network status; whether the user asked this buddy
    // shows in the stored one.
    const QList<VCommunicationChannel> stored = VBaseUserModel::communicationChannelList(
        channel.contact(), channel.type(), channel.accountId());
    Vo::CommunicationChannelStatus status = Vo::ChannelStatusUnknown;
    for (const VCommunicationChannel &candidate : stored) {
        if (candidate.id().compare(channel.id(), Qt::CaseInsensitive) == 0) {
            status = candidate.status();
            break;
        }
    }
    if (status != Vo::ChannelWaitingForAuthorization && status != Vo::ChannelStatusUnknown) {
        IMSYNCDEBUG << "authorization answer without a request of the user; ignored";
        return;
    }
    IMSYNCDEBUG << "authorization answer, accepted:" << answer.accepted();
    if (answer.accepted())
        VComponentLauncher::emitOpenPostiveAuthorizationReplyDialog(channel);
    else
        VComponentLauncher::emitOpenNegativeAuthorizationReplyDialog(channel, answer.text());
}

void VImcommContactSynchronizer::receiveSearchResult(
    const QList<VMetaSearch> &rows, Im::SearchStates, const QUuid &id)
{
    IMSYNCDEBUG << "search result" << id << rows.size() << "rows";
    if (rows.isEmpty()) {
        emit instance()->removeActiveSeachRequests(id);
        return;
    }

    const QString ownIcqId = VBaseUserModel::defaultCommunicationChannel(
        VBaseUserModel::currentUser(), Vo::IcqRovedavov)
                                 .id();
    const QString icq = bridgeShortName(Vo::IcqRovedavov);

    VContactList hits;
    for (const VMetaSearch &row : rows) {
        if (row.userId().isEmpty()) {
            IMSYNCDEBUG << "A search hit without a user id is left out";
            continue;
        }
        VContact contact = VBaseUserModel::contactOf(Vo::IcqRovedavov, row.userId(), QString());
        if (contact.isValid() && contact.isCurrentUser())
            continue;
        if (!contact.isValid()) {
            contact
                = VBaseUserModel::createContact(QString(), QString(), VBaseUserModel::Synchronizer);
            if (!contact.isValid()) {
                IMSYNCDEBUG << "Cannot create a contact for a search hit";
                continue;
            }
            VBaseUserModel::setPrivateValue(
                contact, true, Vo::InternalDeleteAfterLogoutRole, VBaseUserModel::Synchronizer);
            VBaseUserModel::addTag(contact, icq, Vo::TagSystem, VBaseUserModel::Synchronizer);
        }

        VBaseUserModel::ValueMap values;
        values.insert({ contact, Vo::UserNameRole }, row.nickname());
        values.insert({ contact, Vo::FirstNameRole }, row.firstname());
        values.insert({ contact, Vo::LastNameRole }, row.lastname());
        VBaseUserModel::setGlobalValue(values, VBaseUserModel::Synchronizer);

        QList<VCommunicationChannel> channels;
        VCommunicationChannel channel;
        channel.setContact(contact);
        channel.setType(Vo::IcqRovedavov);
        channel.setId(row.userId());
        channel.setDefault(Vo::DefaultChannel);
        channel.setAccountId(row.account().isEmpty() ? ownIcqId : row.account());
        channels.append(channel);
        if (!row.email().isEmpty()) {
            VCommunicationChannel email;
            email.setContact(contact);
            email.setType(Vo::Email);
            email.setId(row.email());
            channels.append(email);
        }
        VBaseUserModel::addOrUpdateCommunicationChannelList(channels, VBaseUserModel::Synchronizer);
        hits.append(contact);
    }

    VImcommContactSynchronizer *bridge = instance();
    emit bridge->found(hits, id);
    emit bridge->removeActiveSeachRequests(id);
}

// --- Requests to the IM side --------------------------------------------------------------------

VMetaContact VImcommContactSynchronizer::metaContactFromCommunicationChannel(
    const VCommunicationChannel &channel)
{
    VMetaContact buddy;
    buddy.setRovedavovProtocol(Im::RovedavovProtocol(int(channel.type())));
    buddy.setUserId(channel.id());
    buddy.setUserAccount(channel.accountId());
    return buddy;
}

void VImcommContactSynchronizer::emitQuestAvatar(const VContact &contact)
{
    const VCommunicationChannel channel
        = contact.defaultCommunicationChannel(VCommunicationChannel::rovedavovTypes());
    VMetaContact buddy;
    buddy.setUserId(channel.id());
    buddy.setRovedavovProtocol(Im::RovedavovProtocol(int(channel.type())));
    emit instance()->questAvatar(buddy);
}

void VImcommContactSynchronizer::emitQuestExtendedProfile(const VContact &contact)
{
    const VCommunicationChannel channel
        = contact.defaultCommunicationChannel(VCommunicationChannel::rovedavovTypes());
    VMetaContact buddy;
    buddy.setUserId(channel.id());
    buddy.setRovedavovProtocol(Im::RovedavovProtocol(int(channel.type())));
    emit instance()->questExtendedProfile(buddy);
}

void VImcommContactSynchronizer::emitRemoveCommunicationChannel(
    const VCommunicationChannel &channel)
{
    IMSYNCDEBUG << "delete buddy of" << int(channel.type());
    emit instance()->deleteContact(metaContactFromCommunicationChannel(channel));
}

void VImcommContactSynchronizer::emitAddImcommUser(const VCommunicationChannel &channel)
{
    emit instance()->addContact(metaContactFromCommunicationChannel(channel));
}

void VImcommContactSynchronizer::emitQuestAuthorizationImcommUser(
    const VCommunicationChannel &channel, const QString &text)
{
    const VMetaAuth authorization(text, false);
    VMetaContact buddy = metaContactFromCommunicationChannel(channel);
    const QString name = VBaseUserModel::value(channel.contact(), Vo::UserNameRole).toString();
    buddy.setUsername(name);
    buddy.setDisplayName(name);
    emit instance()->requestAuthorization(buddy, authorization);

    const QString tag = bridgeShortName(channel.type());
    const VContact contact = channel.contact();
    if (contact.isValid() && !contact.hasTag(tag))
        contact.addTag(tag, Vo::TagSystem);
}

void VImcommContactSynchronizer::emitPositivAuthorizationImcommUserReply(
    const VCommunicationChannel &channel)
{
    emit instance()->replyAuthorization(
        metaContactFromCommunicationChannel(channel), VMetaAuth(QString(), true));
}

void VImcommContactSynchronizer::emitNegativeAuthorizationImcommUserReply(
    const VCommunicationChannel &channel)
{
    emit instance()->replyAuthorization(
        metaContactFromCommunicationChannel(channel), VMetaAuth(QString(), false));
}

void VImcommContactSynchronizer::emitQuestSearch(
    const VContactSearchRequestList &requests, Vo::SearchOptions options, const QUuid &id)
{
    IMSYNCDEBUG << "start Imcomm search";
    VMetaSearch row;
    row.setRovedavovProtocol(Im::IcqRovedavov);
    VImcommContactSynchronizer *bridge = instance();

    if (options.testFlag(Vo::TargetSearch)) {
        if (!requests.isEmpty())
            row.setNickname(requests.first().value.toString());
        emit bridge->addToActiveSeachRequests(id);
        emit bridge->requestSearch(row, Im::GeneralSearch, id);
        return;
    }

    for (const VContactSearchRequest &request : requests) {
        switch (request.role) {
        case Vo::UserNameRole:
            row.setNickname(request.value.toString());
            break;
        case Vo::FirstNameRole:
            row.setFirstname(request.value.toString());
            break;
        case Vo::LastNameRole:
            row.setLastname(request.value.toString());
            break;
        case Vo::EmailRole:
            row.setEmail(request.value.toString());
            break;
        case Vo::PrivateCityRole:
            row.setCity(request.value.toString());
            break;
        case Vo::PrivateCountryIdRole:
            row.setCountryId(request.value.toInt());
            break;
        case Vo::GenderRole:
            row.setGender(request.value.toInt());
            break;
        case Vo::AgeRole:
            row.setAgeFrom(request.value.toInt());
            row.setAgeTo(request.comparator == BetweenComparator ? request.secondValue.toInt()
                                                                 : request.value.toInt());
            break;
        default:
            break;
        }
    }
    if (options.testFlag(Vo::OnlineOnlySearch))
        row.setOnlineOnly(true);
    emit bridge->addToActiveSeachRequests(id);
    emit bridge->requestSearch(row, Im::ExtendedSearch, id);
}

} // namespace vorlyn

#include "vimcommcontactsynchronizer.moc"
