// The download steps of the login chain's contact list (known users and both authorization
// lists) and of the main loop's status job and server-side user lists. Profiles, pictures and
// other user data have files of their own.
#include "vcontactsynchronizer.h"

#include "request.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcomponentlauncher.h"
#include "vdebug.h"
#include "vhandoff.h"
#include "vsyncanswerreader.h"

#include <QMutexLocker>

#define SYNCDEBUG VDEBUG("vcontactsynchronizer")

namespace vorlyn {

using Msg = VSynchronizerProtocolMessage;

namespace {

VContactList vsyncContactsOf(const QList<VCommunicationChannel> &channels)
{
    VContactList contacts;
    for (const VCommunicationChannel &channel : channels) {
        if (channel.contact().isValid())
            contacts.append(channel.contact());
    }
    return contacts;
}

VContactList vsyncWithout(const VContactList &contacts, const VContactList &removed)
{
    const QSet<VContact> drop(removed.cbegin(), removed.cend());
    VContactList rest;
    QSet<VContact> seen;
    for (const VContact &contact : contacts) {
        if (contact.isValid() && !drop.contains(contact) && !seen.contains(contact)) {
            seen.insert(contact);
            rest.append(contact);
        }
    }
    return rest;
}

// The first argument of the stored message with this field and type, searched from the start.
QVariant vsyncStoredArg(const VProtocolMessage &message, int field, int type)
{
    VProtocolMessage copy(message);
    copy.beginArgs();
    while (copy.hasNextArg()) {
        if (copy.hasNextArg(field, type))
            return copy.nextArg(field, type);
        copy.nextArg();
    }
    return QVariant();
}

} // namespace

// --- Shared pieces -------------------------------------------------------------------------

VCommunicationChannel VContactSynchronizer::serviceChannelTemplate(
    Vo::CommunicationChannelStatus status)
{
    VCommunicationChannel channel;
    channel.setType(Vo::VorlynRovedavov);
    channel.setAccountId(VBaseUserModel::currentUserVorlynId());
    channel.setDefault(Vo::DefaultChannel);
    channel.setRole(Vo::AccountIdRole);
    channel.setStatus(status);
    return channel;
}

void VContactSynchronizer::handOutNewContacts(QList<VCommunicationChannel> &channels)
{
    int missing = 0;
    for (const VCommunicationChannel &channel : std::as_const(channels)) {
        if (!channel.contact().isValid())
            ++missing;
    }
    if (missing == 0)
        return;
    const VContactList created = VBaseUserModel::createContactList(
        missing, QStringLiteral("all"), VBaseUserModel::NoSenderId);
    qsizetype next = 0;
    for (auto it = channels.begin(); it != channels.end();) {
        if (it->contact().isValid()) {
            ++it;
        } else if (next < created.size() && created.at(next).isValid()) {
            it->setContact(created.at(next++));
            ++it;
        } else {
            ++next;
            SYNCDEBUG << "No contact for user" << it->id() << "- left out";
            it = channels.erase(it);
        }
    }
}

void VContactSynchronizer::dropAnsweredAuthRequests(
    QList<VCommunicationChannel> &channels, const char *logLine)
{
    for (qsizetype i = 0; i < channels.size();) {
        const VCommunicationChannel &channel = channels.at(i);
        if (channel.contact().isValid() && m_knownUsers.contains(channel)) {
            SYNCDEBUG << logLine << "user" << channel.id();
            channels.removeAt(i);
        } else {
            ++i;
        }
    }
}

// --- Known users ---------------------------------------------------------------------------

void VContactSynchronizer::requestKnownUsers()
{
    SYNCDEBUG << "start";
    sendRequestMessage(Msg::createKnownUsersRequest());
}

void VContactSynchronizer::parseKnownUsers()
{
    m_knownUsers.clear();
    Request *request = takeAnswer(VProtocolDef::APPL_GENERAL, Msg::CMD_CL_MS_GETKNOWNUSERS);
    VSyncAnswerReader answer(request);
    const quint32 count = answer.count(VProtocolDef::DF_KNOWNUSERCOUNT);
    for (quint32 i = 0; answer.isValid() && i < count; ++i) {
        const std::optional<QVariant> id
            = answer.take(Msg::DF_KNOWNUSERID, VProtocolDef::DT_UINT32);
        const std::optional<QVariant> status
            = id ? answer.take(Msg::DF_USERSTATUS, VProtocolDef::DT_UINT8) : std::nullopt;
        const std::optional<QVariant> client = status
            ? answer.take(VProtocolDef::DF_CLIENTTYPE, VProtocolDef::DT_UINT16)
            : std::nullopt;
        const std::optional<QVariant> version = client
            ? answer.take(VProtocolDef::DF_CLIENTVERSION, VProtocolDef::DT_UINT32)
            : std::nullopt;
        if (!version) {
            VSyncAnswerReader::stopped("Known users", i, count);
            break;
        }
        const QString userId = QString::number(id->toUInt());
        const VContact contact = VBaseUserModel::contactOf(Vo::VorlynRovedavov, userId, QString());
        VCommunicationChannel channel;
        if (contact.isValid()) {
            channel = VBaseUserModel::defaultCommunicationChannel(contact, Vo::VorlynRovedavov);
            channel.setDefault(Vo::DefaultChannel);
        }
        if (!channel.isValid()) {
            channel = serviceChannelTemplate(Vo::ChannelOffline);
            channel.setStatusText(QStringLiteral(""));
            channel.setId(userId);
        }
        channel.setStatus(VProtocolDef::channelStatusFromProtocol(status->toInt()));
        channel.setClientType(Vo::ClientSystem(client->toInt()));
        if (const std::optional<QVariant> flags
            = answer.take(VProtocolDef::DF_TEMPORARYFLAG, VProtocolDef::DT_UINT32)) {
            channel.setTempFlags(flags->toUInt());
        }
        answer.take(VProtocolDef::DF_TEMPORARYDATACOUNT, VProtocolDef::DT_UINT16);
        channel.setContact(contact);
        m_knownUsers.append(channel);
    }
    SYNCDEBUG << "Received" << m_knownUsers.size() << "channels";
    releaseAnswer(request);
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::saveKnownUsers()
{
    handOutNewContacts(m_knownUsers);
    if (!m_knownUsers.isEmpty())
        VBaseUserModel::addOrUpdateCommunicationChannelList(
            m_knownUsers, VBaseUserModel::Synchronizer);

    VContactList stored;
    const QList<VCommunicationChannel> storedChannels = VBaseUserModel::communicationChannelList(
        VBaseUserModel::currentUserVorlynId(), Vo::VorlynRovedavov);
    for (const VCommunicationChannel &channel : storedChannels)
        stored.append(channel.contact());
    const VContactList known = vsyncContactsOf(m_knownUsers);

    if (!known.isEmpty()) {
        VBaseUserModel::addTagByContactList(known, QStringLiteral("vorlyn"),
            Vo::TagOptions(Vo::SystemTag), VBaseUserModel::NoSenderId);
        VBaseUserModel::addTagByContactList(known, QStringLiteral("contactlist"),
            Vo::SystemTag | Vo::InvisibleTag, VBaseUserModel::NoSenderId);
        VBaseUserModel::addTagByContactList(known, QStringLiteral("all"),
            Vo::SystemTag | Vo::InvisibleTag, VBaseUserModel::NoSenderId);
    }
    const VContactList gone = vsyncWithout(stored, known);
    if (!gone.isEmpty()) {
        VBaseUserModel::removeTagByContactList(
            gone, QStringLiteral("all"), VBaseUserModel::NoSenderId);
    }
    Q_EMIT allVorlynUserStatesReady();
}

// --- Authorization requests the user sent --------------------------------------------------

void VContactSynchronizer::requestAuthRequestedUsers()
{
    sendRequestMessage(Msg::createAuthWaitingUsersRequest());
}

void VContactSynchronizer::parseAuthRequestedUsers()
{
    m_authRequestedUsers.clear();
    Request *request = takeAnswer(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_GETAUTHWAITINGLIST);
    VSyncAnswerReader answer(request);
    const quint32 count = answer.count(Msg::DF_USERCOUNT);
    for (quint32 i = 0; answer.isValid() && i < count; ++i) {
        const std::optional<QVariant> id = answer.take(Msg::DF_USERID, VProtocolDef::DT_UINT32);
        if (!id) {
            VSyncAnswerReader::stopped("Sent authorization requests", i, count);
            break;
        }
        VCommunicationChannel channel = serviceChannelTemplate(Vo::ChannelWaitingForAuthorization);
        channel.setId(QString::number(id->toUInt()));
        channel.setContact(VBaseUserModel::contactOf(Vo::VorlynRovedavov, channel.id(), QString()));
        m_authRequestedUsers.append(channel);
    }
    SYNCDEBUG << "Received" << m_authRequestedUsers.size() << "sent authorization requests";
    releaseAnswer(request);
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::saveAuthRequestedUsers()
{
    dropAnsweredAuthRequests(m_authRequestedUsers, "Workaround! Deleting auth requests I send.");
    handOutNewContacts(m_authRequestedUsers);
    if (!m_authRequestedUsers.isEmpty()) {
        VBaseUserModel::addOrUpdateCommunicationChannelList(
            m_authRequestedUsers, VBaseUserModel::Synchronizer);
    }
    const VContactList contacts = vsyncContactsOf(m_authRequestedUsers);
    if (!contacts.isEmpty()) {
        VBaseUserModel::addTagByContactList(contacts, QStringLiteral("vorlyn"),
            Vo::TagOptions(Vo::SystemTag), VBaseUserModel::NoSenderId);
        VBaseUserModel::addTagByContactList(contacts, QStringLiteral("contactlist"),
            Vo::SystemTag | Vo::InvisibleTag, VBaseUserModel::NoSenderId);
        VBaseUserModel::addTagByContactList(contacts, QStringLiteral("all"),
            Vo::SystemTag | Vo::InvisibleTag, VBaseUserModel::NoSenderId);
    }
    m_knownUsers.append(m_authRequestedUsers);
}

// --- Authorization requests the user received ----------------------------------------------

void VContactSynchronizer::requestAuthWaitingList()
{
    m_authWaitingList.clear();
    sendRequestMessage(Msg::createAuthRequestedUsersRequest());
}

void VContactSynchronizer::parseAuthWaitingList()
{
    Request *request = takeAnswer(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_GETAUTHREQUESTEDLIST);
    VSyncAnswerReader answer(request);
    const quint32 count = answer.count(Msg::DF_USERCOUNT);
    for (quint32 i = 0; answer.isValid() && i < count; ++i) {
        const std::optional<QVariant> id = answer.take(Msg::DF_USERID, VProtocolDef::DT_UINT32);
        if (!id) {
            VSyncAnswerReader::stopped("Received authorization requests", i, count);
            break;
        }
        VCommunicationChannel channel = serviceChannelTemplate(Vo::ChannelWaitingForAuthorization);
        channel.setId(QString::number(id->toUInt()));
        VContact contact = VBaseUserModel::contactOf(Vo::VorlynRovedavov, channel.id(), QString());
        if (!contact.isValid()) {
            contact = VBaseUserModel::createContact(
                QString(), QStringLiteral("all"), VBaseUserModel::Synchronizer);
        }
        channel.setContact(contact);
        m_authWaitingList.append(channel);
    }
    SYNCDEBUG << "Received" << m_authWaitingList.size() << "authorization requests";
    releaseAnswer(request);
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::sendAuthWaitingList()
{
    dropAnsweredAuthRequests(m_authWaitingList, "Workaround! Deleting auth requests I received");
    handOutNewContacts(m_authWaitingList);
    if (!m_authWaitingList.isEmpty()) {
        VBaseUserModel::addOrUpdateCommunicationChannelList(
            m_authWaitingList, VBaseUserModel::Synchronizer);
    }
    const VContactList contacts = vsyncContactsOf(m_authWaitingList);
    if (!contacts.isEmpty()) {
        // Known to the store, but not in the contact list until the user allows the request.
        VBaseUserModel::addTagByContactList(contacts, QStringLiteral("vorlyn"),
            Vo::TagOptions(Vo::SystemTag), VBaseUserModel::Synchronizer);
        VBaseUserModel::removeTagByContactList(
            contacts, QStringLiteral("contactlist"), VBaseUserModel::Synchronizer);
        VBaseUserModel::addTagByContactList(contacts, QStringLiteral("all"),
            Vo::SystemTag | Vo::InvisibleTag, VBaseUserModel::Synchronizer);
    }
    m_knownUsers.append(m_authWaitingList);

    // The request texts wait among the stored messages of the user-data application.
    VCommMain &comm = VCommMain::instance();
    QList<VProtocolMessage *> stacked;
    QList<VProtocolMessage *> offline;
    comm.getFromMessageStack(VProtocolDef::APPL_USERDATA, stacked);
    comm.getOfflineMessages(VProtocolDef::APPL_USERDATA, offline);
    const Vo::ContactModelRoles textRole = Vo::InternalAuthorizationRequestMessageRole;
    for (const VProtocolMessage *message : stacked + offline) {
        if (!message)
            continue;
        if (message->command().command() != Msg::CMD_UD_CL_AUTHREQUEST) {
            QMutexLocker locker(&m_notifyMutex);
            m_notifyMessages.append(VSynchronizerProtocolMessage(*message));
            continue;
        }
        const QVariant sender
            = vsyncStoredArg(*message, VProtocolDef::DF_FROMUSERID, VProtocolDef::DT_UINT32);
        if (!sender.isValid())
            continue;
        const VContact contact = VBaseUserModel::contactOf(
            Vo::VorlynRovedavov, QString::number(sender.toUInt()), QString());
        if (!contact.isValid())
            continue;
        const QVariant text
            = vsyncStoredArg(*message, VProtocolDef::DF_AUTHINFOTEXT, VProtocolDef::DT_TEXT);
        m_globalValuesToStore.insert(qMakePair(contact, textRole), VSyncAnswerReader::utf8(text));
    }

    for (const VCommunicationChannel &channel : std::as_const(m_authWaitingList)) {
        const QVariant stored = m_globalValuesToStore.value(qMakePair(channel.contact(), textRole));
        const QString text = stored.isValid()
            ? stored.toString()
            //: default auth message, if we do not know the original message.
            : tr("Stored authorization request");
        // The channel reaches the launcher's receivers in the GUI thread through Qt's queue.
        handOffRelease(VComponentLauncher::instance());
        Q_EMIT incommingRequestAuthorization(channel, text);
    }

    if (!stacked.isEmpty())
        comm.removeFromMessageStack(VProtocolDef::APPL_USERDATA, stacked, true);
    if (!offline.isEmpty())
        comm.removeOfflineMessages(VProtocolDef::APPL_USERDATA, offline, true);
    if (!m_globalValuesToStore.isEmpty()) {
        VBaseUserModel::setGlobalValue(m_globalValuesToStore, VBaseUserModel::Synchronizer);
        m_globalValuesToStore.clear();
    }
}

// --- Status --------------------------------------------------------------------------------

void VContactSynchronizer::requestStatus()
{
    sendRequestMessage(Msg::createStatusRequest(m_statusChannels));
}

void VContactSynchronizer::parseStatus()
{
    Request *request = takeAnswer(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_GETUSERSSTATUS);
    VSyncAnswerReader answer(request);
    const quint32 count = answer.count(Msg::DF_USERCOUNT);
    for (quint32 i = 0; answer.isValid() && i < count; ++i) {
        const std::optional<QVariant> id = answer.take(Msg::DF_USERID, VProtocolDef::DT_UINT32);
        const std::optional<QVariant> status
            = id ? answer.take(Msg::DF_USERSTATUS, VProtocolDef::DT_UINT8) : std::nullopt;
        if (!status) {
            VSyncAnswerReader::stopped("Status", i, count);
            break;
        }
        const VContact contact = VBaseUserModel::contactOf(
            Vo::VorlynRovedavov, QString::number(id->toUInt()), QString());
        if (!contact.isValid())
            continue;
        VCommunicationChannel channel = contact.defaultCommunicationChannel(Vo::VorlynRovedavov);
        if (!channel.isValid())
            continue;
        channel.setStatus(VProtocolDef::channelStatusFromProtocol(status->toInt()));
        m_parsedChannels.append(channel);
    }
    releaseAnswer(request);
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::saveStatus()
{
    if (m_parsedChannels.isEmpty())
        return;
    VBaseUserModel::addOrUpdateCommunicationChannelList(
        m_parsedChannels, VBaseUserModel::Synchronizer);
    m_parsedChannels.clear();
}

void VContactSynchronizer::updateStatusFinished()
{
    m_statusChannels.clear();
}

// --- The five server-side user lists -------------------------------------------------------

void VContactSynchronizer::parseUserList(
    quint16 command, int countField, VContactList &list, const char *what)
{
    Request *request = takeAnswer(VProtocolDef::APPL_USERDATA, command);
    VSyncAnswerReader answer(request);
    const quint32 count = answer.count(countField);
    int unknown = 0;
    for (quint32 i = 0; answer.isValid() && i < count; ++i) {
        const std::optional<QVariant> id = answer.take(Msg::DF_USERID, VProtocolDef::DT_UINT32);
        if (!id) {
            VSyncAnswerReader::stopped(what, i, count);
            break;
        }
        const VContact contact = VBaseUserModel::contactOf(
            Vo::VorlynRovedavov, QString::number(id->toUInt()), QString());
        // A user the store does not know has no contact to carry the list's tag.
        if (contact.isValid())
            list.append(contact);
        else
            ++unknown;
    }
    SYNCDEBUG << what << list.size() << "users," << unknown << "not in the store";
    releaseAnswer(request);
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::mirrorListAsTag(const VContactList &list, const QString &tag)
{
    const VContactList tagged = VBaseUserModel::contactListByTagList({ tag });
    const VContactList gone = vsyncWithout(tagged, list);
    if (!gone.isEmpty())
        VBaseUserModel::removeTagByContactList(gone, tag, VBaseUserModel::Synchronizer);
    if (!list.isEmpty()) {
        VBaseUserModel::addTagByContactList(
            list, tag, Vo::SystemTag | Vo::InvisibleTag, VBaseUserModel::Synchronizer);
    }
}

void VContactSynchronizer::requestBlockList()
{
    m_blockList.clear();
    sendRequestMessage(Msg::createBlockListRequest());
}

void VContactSynchronizer::parseBlockList()
{
    parseUserList(Msg::CMD_CL_UD_GETBLOCKLIST, Msg::DF_BLOCKCOUNT, m_blockList, "Block list");
}

void VContactSynchronizer::saveBlockList()
{
    mirrorListAsTag(m_blockList, QStringLiteral("block"));
    if (!m_blockList.isEmpty()) {
        VBaseUserModel::removeTagByContactList(
            m_blockList, QStringLiteral("contactlist"), VBaseUserModel::Synchronizer);
    }
}

void VContactSynchronizer::requestVisibleList()
{
    m_visibleList.clear();
    sendRequestMessage(Msg::createVisibleListRequest());
}

void VContactSynchronizer::parseVisibleList()
{
    parseUserList(Msg::CMD_CL_UD_GETVISIBLELIST, Msg::DF_USERCOUNT, m_visibleList, "Visible list");
}

void VContactSynchronizer::saveVisibleList()
{
    mirrorListAsTag(m_visibleList, QStringLiteral("visible on invisible"));
}

void VContactSynchronizer::requestInvisibleList()
{
    m_invisibleList.clear();
    sendRequestMessage(Msg::createInvisibleListRequest());
}

void VContactSynchronizer::parseInvisibleList()
{
    parseUserList(
        Msg::CMD_CL_UD_GETINVISIBLELIST, Msg::DF_USERCOUNT, m_invisibleList, "Invisible list");
}

void VContactSynchronizer::saveInvisibleList()
{
    mirrorListAsTag(m_invisibleList, QStringLiteral("stealth"));
}

void VContactSynchronizer::requestAutoAcceptFTList()
{
    m_autoAcceptList.clear();
    sendRequestMessage(Msg::createAutoAcceptListRequest());
}

void VContactSynchronizer::parseAutoAcceptFTList()
{
    parseUserList(Msg::CMD_CL_UD_GETFTAUTOACCEPTLIST, Msg::DF_USERCOUNT, m_autoAcceptList,
        "Auto-accept list");
}

void VContactSynchronizer::saveAutoAcceptFTList()
{
    mirrorListAsTag(m_autoAcceptList, QStringLiteral("auto accepting file transfers"));
}

void VContactSynchronizer::requestHiddenList()
{
    m_hiddenList.clear();
    sendRequestMessage(Msg::createHiddenListRequest());
}

void VContactSynchronizer::parseHiddenList()
{
    parseUserList(Msg::CMD_CL_UD_GETFADEOUTLIST, Msg::DF_USERCOUNT, m_hiddenList, "Hidden list");
}

void VContactSynchronizer::saveHiddenList()
{
    // Hidden users leave the contact list; users no longer hidden are not put back here.
    if (!m_hiddenList.isEmpty()) {
        VBaseUserModel::removeTagByContactList(
            m_hiddenList, QStringLiteral("contactlist"), VBaseUserModel::Synchronizer);
    }
}

} // namespace vorlyn
