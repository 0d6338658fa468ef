// The pushes of local changes: the user's own profile values and status text, and what the
// user keeps about other people (private values, entered phone numbers and e-mail addresses,
// tags). The store's change handlers only queue; the lazy region's jobs send, the own data as
// one batch, the other user data one contact per job. Everything runs in the synchronizer's
// thread, so the queues have no lock.
#include "vcontactsynchronizer.h"

#include "vbaseusermodel.h"
#include "vbinarylist.h"
#include "vdatetime.h"
#include "vdebug.h"
#include "vlanguage.h"

#include <QDateTime>
#include <QImage>
#include <QMetaEnum>
#include <QTimer>

#define SYNCDEBUG VDEBUG("vcontactsynchronizer")

namespace vorlyn {

namespace {

using Msg = VSynchronizerProtocolMessage;

bool pushIsCurrentUser(const VContact &contact)
{
    const VContact own = VBaseUserModel::currentUser();
    return own.isValid() && contact == own;
}

// Only roles the user-data record has a field for reach the server; internal roles of the
// store have none and would go out as empty fields.
bool pushHasServerField(int role)
{
    const vsynchronizer::DataFieldAndRole row
        = Msg::mapRoleToDataField(Vo::ContactModelRoles(role));
    return Vo::ContactModelRoles(row) != Vo::UnknownRole && Msg::DataField(row) != Msg::DF_UNKNOWN;
}

// Private values are kept on the server below MaxServerWriteableDataRole; the delete-after-
// logout flag travels as the record's deletion.
bool pushIsOtherUserRole(int role)
{
    return role < Vo::MaxServerWriteableDataRole || role == Vo::InternalDeleteAfterLogoutRole;
}

QString pushRoleName(int role)
{
    const QMetaEnum roles = QMetaEnum::fromType<Vo::ContactModelRoles>();
    const char *name = roles.valueToKey(role);
    return name ? QString::fromLatin1(name) : QString::number(role);
}

// The ids of a language list as the store keeps it: a list of languages or of their ids.
QList<unsigned> pushLanguageIds(const QVariant &value)
{
    QList<unsigned> ids;
    if (value.metaType() == QMetaType::fromType<VLanguageList>()) {
        for (const VLanguage &language : value.value<VLanguageList>())
            ids.append(language.id());
        return ids;
    }
    for (const QVariant &id : value.toList())
        ids.append(id.toUInt());
    return ids;
}

} // namespace

void VContactSynchronizer::connectValueUpdates()
{
    VBaseUserModel *store = VBaseUserModel::instance();
    using Self = VContactSynchronizer;
    connect(store, &VBaseUserModel::globalValueChanged, this, &Self::onGlobalValueChanged);
    connect(store, &VBaseUserModel::globalValueRemoved, this, &Self::onGlobalValueRemoved);
    connect(store, &VBaseUserModel::privateValueChanged, this, &Self::onPrivateValueChanged);
    connect(store, &VBaseUserModel::privateValueRemoved, this, &Self::onPrivateValueRemoved);
    connect(store, &VBaseUserModel::communicationChannelAdded, this,
        &Self::onCommunicationChannelChanged);
    connect(store, &VBaseUserModel::communicationChannelChanged, this,
        &Self::onCommunicationChannelChanged);
    connect(store, &VBaseUserModel::communicationChannelRemoved, this,
        &Self::onCommunicationChannelRemoved);
    connect(store, &VBaseUserModel::currentUserStatusTextChanged, this,
        &Self::setOwnStatusTextOnServer);
}

// --- The change handlers -------------------------------------------------------------------

void VContactSynchronizer::onGlobalValueChanged(const VContact &contact, int role,
    const QVariant &newValue, const QVariant &oldValue, VBaseUserModel::SenderId sender)
{
    Q_UNUSED(oldValue);
    if (sender == VBaseUserModel::Synchronizer || !pushIsCurrentUser(contact))
        return;
    if (!pushHasServerField(role)) {
        SYNCDEBUG << "Own value without a server field, not pushed, role" << role;
        return;
    }
    m_pendingUserData.insert(qMakePair(contact, Vo::ContactModelRoles(role)), newValue);
    Q_EMIT private_recheckQueues();
}

void VContactSynchronizer::onGlobalValueRemoved(
    const VContact &contact, int role, VBaseUserModel::SenderId sender)
{
    if (sender == VBaseUserModel::Synchronizer || !pushIsCurrentUser(contact))
        return;
    if (!pushHasServerField(role)) {
        SYNCDEBUG << "Own value without a server field, removal not pushed, role" << role;
        return;
    }
    m_pendingUserData.insert(qMakePair(contact, Vo::ContactModelRoles(role)), QVariant());
    Q_EMIT private_recheckQueues();
}

void VContactSynchronizer::onPrivateValueChanged(const VContact &contact, int role,
    const QVariant &newValue, const QVariant &oldValue, VBaseUserModel::SenderId sender)
{
    Q_UNUSED(newValue);
    Q_UNUSED(oldValue);
    if (sender == VBaseUserModel::Synchronizer || !pushIsOtherUserRole(role))
        return;
    // The values are the user's notes about another person: the log names the role only.
    SYNCDEBUG << contact.toLocalId() << ", Role:" << qPrintable(pushRoleName(role));
    if (!m_pendingOtherUserData.contains(contact))
        m_pendingOtherUserData.append(contact);
    if (m_recheckTimer)
        m_recheckTimer->start();
}

void VContactSynchronizer::onPrivateValueRemoved(
    const VContact &contact, int role, VBaseUserModel::SenderId sender)
{
    if (sender == VBaseUserModel::Synchronizer || !pushIsOtherUserRole(role))
        return;
    SYNCDEBUG << "removed: " << contact.toLocalId() << ", Role:" << role;
    if (!m_pendingOtherUserData.contains(contact))
        m_pendingOtherUserData.append(contact);
    if (m_recheckTimer)
        m_recheckTimer->start();
}

void VContactSynchronizer::onCommunicationChannelChanged(
    const QList<VCommunicationChannel> &channels, VBaseUserModel::SenderId sender)
{
    if (sender == VBaseUserModel::Synchronizer || !m_loggedIn)
        return;
    SYNCDEBUG << "onCommunicationChannelChanged";
    for (const VCommunicationChannel &channel : channels) {
        const int role = channel.role();
        if (role >= Vo::MaxServerWriteableDataRole)
            continue;
        const VContact owner = channel.contact();
        if (pushIsCurrentUser(owner))
            m_pendingUserData.insert(qMakePair(owner, Vo::ContactModelRoles(role)), channel.id());
        else
            m_pendingOtherUserData.append(owner);
    }
    Q_EMIT private_recheckQueues();
}

void VContactSynchronizer::onCommunicationChannelRemoved(
    const QList<VCommunicationChannel> &channels, VBaseUserModel::SenderId sender)
{
    if (sender == VBaseUserModel::Synchronizer)
        return;
    SYNCDEBUG << "onCommunicationChannelRemoved";
    for (const VCommunicationChannel &channel : channels) {
        const int role = channel.role();
        if (role >= Vo::MaxServerWriteableDataRole)
            continue;
        const VContact owner = channel.contact();
        if (pushIsCurrentUser(owner))
            m_pendingUserData.insert(qMakePair(owner, Vo::ContactModelRoles(role)), QVariant());
        else
            m_pendingOtherUserData.append(owner);
    }
    Q_EMIT private_recheckQueues();
}

// --- The own data --------------------------------------------------------------------------

void VContactSynchronizer::setOwnStatusTextOnServer(const QString &text)
{
    m_pendingUserData.insert(qMakePair(VBaseUserModel::currentUser(), Vo::StatusTextRole), text);
    sendPushMessage(Msg::createUserDataPush(m_pendingUserData));
    m_pendingUserData.clear();
}

void VContactSynchronizer::pushUserDataChangesSendToServer()
{
    const VContact own = VBaseUserModel::currentUser();

    // The picture has a push of its own; a removed picture is not pushed.
    // The store hands the picture out as its encoded bytes.
    const QVariant picture = m_pendingUserData.take(qMakePair(own, Vo::PictureRole));
    QImage image;
    if (picture.metaType() == QMetaType::fromType<QImage>())
        image = picture.value<QImage>();
    else if (picture.isValid())
        image = QImage::fromData(picture.toByteArray());
    if (!image.isNull())
        sendPushMessage(Msg::createImagePush(image));
    else if (picture.isValid())
        SYNCDEBUG << "Own picture does not decode, not pushed";

    // The server keeps the birthday as a Windows time.
    const auto birthdayKey = qMakePair(own, Vo::BirthdayRole);
    const QVariant birthday = m_pendingUserData.take(birthdayKey);
    if (birthday.isValid() && birthday.canConvert<QDateTime>() && birthday.toDateTime().isValid())
        m_pendingUserData.insert(birthdayKey, VDateTime::toWinTime(birthday.toDateTime()));

    // The languages travel as a binary list of their ids.
    const auto languagesKey = qMakePair(own, Vo::LanguageIdBinaryListRole);
    const QVariant languages = m_pendingUserData.take(languagesKey);
    if (languages.isValid()) {
        VBinaryList list;
        list.addColumn(VProtocolDef::DT_UINT16, Msg::DF_LANGUAGEID);
        for (const unsigned id : pushLanguageIds(languages)) {
            list.append();
            list.setField(Msg::DF_LANGUAGEID, id);
        }
        m_pendingUserData.insert(
            languagesKey, list.count() > 0 ? list.toByteArray() : QByteArray());
    }

    if (m_pendingUserData.isEmpty())
        return;
    sendPushMessage(Msg::createUserDataPush(m_pendingUserData));
    m_pendingUserData.clear();
}

// --- Other user data -----------------------------------------------------------------------

bool VContactSynchronizer::otherUserDataRecordOf(
    const VContact &contact, Msg::OtherUserDataStorageType &type, int &id) const
{
    const VCommunicationChannel service = contact.defaultCommunicationChannel(Vo::VorlynRovedavov);
    if (service.isValid()) {
        type = Msg::OUD_VORLYNUSERS;
        bool ok = false;
        const uint userId = service.id().toUInt(&ok);
        id = ok && userId <= uint(std::numeric_limits<int>::max()) ? int(userId) : -1;
        return id >= 0;
    }
    type = Msg::OUD_PERSONALUSERS;
    id = -1;
    const QVariant stored = VBaseUserModel::privateValue(contact, Vo::InternalPrivateDataStorageId);
    if (stored.isValid()) {
        bool ok = false;
        const int storageId = stored.toInt(&ok);
        if (ok)
            id = storageId;
    } else if (VBaseUserModel::hasTag(contact, QStringLiteral("all"))) {
        id = VBaseUserModel::nextFreePrivateDataStorageId();
        VBaseUserModel::setPrivateValue(
            contact, id, Vo::InternalPrivateDataStorageId, VBaseUserModel::Synchronizer);
    }
    return id >= 0;
}

void VContactSynchronizer::pushOtherUserDataChangesSendToServer()
{
    if (m_pendingOtherUserData.isEmpty())
        return;
    const VContact contact = m_pendingOtherUserData.takeFirst();

    Msg::OtherUserDataStorageType type = Msg::OUD_PERSONALUSERS;
    int id = -1;
    if (!contact.isValid() || !otherUserDataRecordOf(contact, type, id)) {
        SYNCDEBUG << "Contact without a record of its own, not pushed:" << contact.toLocalId();
        return;
    }

    VBaseUserModel::ValueMap values = VBaseUserModel::privateValues(contact);
    values.remove(qMakePair(contact, Vo::InternalPrivateDataStorageId));
    const bool deleteAfterLogout
        = values.take(qMakePair(contact, Vo::InternalDeleteAfterLogoutRole)).toBool();
    if (deleteAfterLogout) {
        if (type == Msg::OUD_PERSONALUSERS) {
            SYNCDEBUG << "Other Userdata push: delete record of type" << int(type);
            sendPushMessage(Msg::createOtherUserDataDeletePush(type, id));
        }
        return;
    }

    if (type == Msg::OUD_PERSONALUSERS) {
        const VCommunicationChannel channel = VBaseUserModel::defaultCommunicationChannel(contact);
        if (channel.isValid()) {
            values.insert(qMakePair(contact, Vo::OtherUserDataChannelType), int(channel.type()));
            values.insert(qMakePair(contact, Vo::OtherUserDataChannelId), channel.id());
        }
    }
    values.insert(qMakePair(contact, Vo::TagListRole),
        QVariant::fromValue(
            VBaseUserModel::tagListByContactList({ contact }, Vo::TagOptions(Vo::SystemTag))));
    const QList<VCommunicationChannel> entered = contact.communicationChannelList(
        { Vo::Email, Vo::LandlinePhone, Vo::MobilePhone }, QString());
    for (const VCommunicationChannel &channel : entered) {
        // Only what the user entered; numbers from the public profile stay the profile's.
        if (channel.role() == Vo::UnknownRole || channel.accountId() != QLatin1String("local"))
            continue;
        values.insert(qMakePair(contact, channel.role()), channel.id());
    }

    const VSynchronizerProtocolMessage push = Msg::createOtherUserDataPush(values, type, id);
    // The record holds the user's notes about the person: the log names its roles only.
    QStringList roles;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        roles.append(QString::number(int(it.key().second)));
    SYNCDEBUG << "Other Userdata push: type" << int(type) << "values" << values.size() << "roles"
              << qPrintable(roles.join(QLatin1Char(',')));
    sendPushMessage(push);
}

} // namespace vorlyn
