// Tags that stand for the server's user lists, and the removal of contacts. A change of the
// block tag is pushed at once; the other lists are recomputed from the store and queued for the
// lazy region, which pushes one list per visit. Everything runs in the synchronizer's thread.
#include "vcontactsynchronizer.h"

#include "request.h"
#include "vcommmain.h"
#include "vdebug.h"
#include "vimcommcontactsynchronizer.h"
#include "vstorehandoff.h"
#include "vtaglist.h"

#define SYNCDEBUG VDEBUG("vcontactsynchronizer")

namespace vorlyn {

namespace {

const QString tagsContactList = QStringLiteral("contactlist");
const QString tagsBlock = QStringLiteral("block");
const QString tagsVisible = QStringLiteral("visible on invisible");
const QString tagsStealth = QStringLiteral("stealth");
const QString tagsAutoAccept = QStringLiteral("auto accepting file transfers");
const QString tagsAll = QStringLiteral("all");
const QString tagsVorlyn = QStringLiteral("vorlyn");

VContactList tagsDynamicList(const QStringList &dynamicTags, const QStringList &persistentTags,
    const QStringList &excludedTags)
{
    return VBaseUserModel::generateDynamicList(QString(), dynamicTags, persistentTags, excludedTags,
        VContactList(VBaseUserModel::currentUser()), Vo::SortByStatus, Vo::ShowAllContacts);
}

bool tagsSameContacts(const VContactList &a, const VContactList &b)
{
    return QSet<VContact>(a.cbegin(), a.cend()) == QSet<VContact>(b.cbegin(), b.cend());
}

VCommunicationChannel tagsServiceChannel(const VContact &contact)
{
    return contact.defaultCommunicationChannel(Vo::VorlynRovedavov);
}

} // namespace

QString VContactSynchronizer::deleteNoticeText()
{
    return QStringLiteral(
        "000 don't send this as message to other user - it was only a deletenotice 000");
}

void VContactSynchronizer::connectTagSignals()
{
    VBaseUserModel *store = VBaseUserModel::instance();
    connect(store, &VBaseUserModel::tagAdded, this, &VContactSynchronizer::onTagChanged);
    connect(store, &VBaseUserModel::tagRemoved, this, &VContactSynchronizer::onTagChanged);
    connect(store, &VBaseUserModel::contactRemoved, this, &VContactSynchronizer::sendDeletion);
}

void VContactSynchronizer::onTagChanged(
    const VContactList &contacts, const QString &tag, VBaseUserModel::SenderId sender)
{
    storeSignalTaken();
    if (sender == VBaseUserModel::Synchronizer || !VBaseUserModel::currentUser().isValid())
        return;
    const bool anyServiceContact = std::any_of(contacts.cbegin(), contacts.cend(),
        [](const VContact &contact) { return tagsServiceChannel(contact).isValid(); });
    if (!anyServiceContact && VTag::isSystemTag(tag) && tag != tagsContactList)
        return;

    // The lists that the server keeps as a whole: queued when they changed as a set.
    auto queueList = [this](VContactList &field, const VContactList &computed, ListTypes type) {
        if (tagsSameContacts(field, computed))
            return;
        field = computed;
        m_pendingLists.append(type);
    };

    if (tag == tagsBlock) {
        const VContactList blocked = tagsDynamicList({ tagsBlock }, {}, {});
        for (const VContact &contact : contacts) {
            const VCommunicationChannel channel = tagsServiceChannel(contact);
            if (!channel.isValid())
                continue;
            sendPushMessage(contact.hasTag(tagsBlock)
                    ? VSynchronizerProtocolMessage::createBlockPush(channel)
                    : VSynchronizerProtocolMessage::createUnblockPush(channel));
        }
        m_blockList = blocked;
    } else if (tag == tagsContactList) {
        queueList(
            m_hiddenList, tagsDynamicList({}, { tagsVorlyn }, { tagsContactList }), HiddenList);
        // An address-book entry keeps its place in the contact list in its own record.
        for (const VContact &contact : contacts) {
            if (!contact.defaultCommunicationChannel(VCommunicationChannel::rovedavovTypes())
                     .isValid()
                && !m_pendingOtherUserData.contains(contact))
                m_pendingOtherUserData.append(contact);
        }
    } else if (tag == tagsVisible) {
        queueList(m_visibleList, tagsDynamicList({ tag }, { tagsVorlyn }, {}), VisibleList);
    } else if (tag == tagsStealth) {
        queueList(m_invisibleList, tagsDynamicList({ tag }, { tagsVorlyn }, {}), InvisibleList);
    } else if (tag == tagsAutoAccept) {
        queueList(m_autoAcceptList, tagsDynamicList({ tag }, { tagsVorlyn }, {}), AutoAcceptList);
    } else if (!VBaseUserModel::systemTagList().contains(tag)) {
        // The user's own tags travel in each contact's record.
        for (const VContact &contact : contacts) {
            if (!m_pendingOtherUserData.contains(contact))
                m_pendingOtherUserData.append(contact);
        }
    }
    Q_EMIT private_recheckQueues();
}

void VContactSynchronizer::pushListChangesSendToServer()
{
    if (m_pendingLists.isEmpty())
        return;
    switch (m_pendingLists.takeFirst()) {
    case VisibleList:
        sendPushMessage(VSynchronizerProtocolMessage::createListPush(
            m_visibleList, VSynchronizerProtocolMessage::CMD_CL_UD_SETVISIBLELIST));
        break;
    case InvisibleList:
        sendPushMessage(VSynchronizerProtocolMessage::createListPush(
            m_invisibleList, VSynchronizerProtocolMessage::CMD_CL_UD_SETINVISIBLELIST));
        break;
    case AutoAcceptList:
        sendPushMessage(VSynchronizerProtocolMessage::createListPush(
            m_autoAcceptList, VSynchronizerProtocolMessage::CMD_CL_UD_SETFTAUTOACCEPTLIST));
        break;
    case HiddenList:
        sendPushMessage(VSynchronizerProtocolMessage::createListPush(
            m_hiddenList, VSynchronizerProtocolMessage::CMD_CL_UD_SETFADEOUTLIST));
        break;
    }
}

void VContactSynchronizer::sendUnansweredRequest(VProtocolMessage *message)
{
    // No success slot: the server connection frees the request when its answer comes.
    if (!VCommMain::instance().sendMessage(message, nullptr, this, nullptr,
            SLOT(receiveUnansweredFailed(Request *)), nullptr, Qt::AutoConnection))
        SYNCDEBUG << "Request not sent: command" << message->command().command();
}

void VContactSynchronizer::receiveUnansweredFailed(Request *request)
{
    if (!request)
        return;
    const VProtocolMessage *sent = request->requestMessage();
    SYNCDEBUG << "Request failed: command" << (sent ? int(sent->command().command()) : -1)
              << "error"
              << (request->responseMessage() ? request->responseMessage()->command().errorCode()
                                             : request->requestFlag());
    releaseAnswer(request);
}

void VContactSynchronizer::sendDeletion(const VContact &contact, const QString &text)
{
    const QList<VCommunicationChannel> channels
        = contact.communicationChannelList(VCommunicationChannel::rovedavovTypes(), QString());
    if (channels.isEmpty())
        return;

    const bool deleteNotice = text == deleteNoticeText();
    for (const VCommunicationChannel &channel : channels) {
        if (channel.type() != Vo::VorlynRovedavov) {
            VImcommContactSynchronizer::emitRemoveCommunicationChannel(channel);
            continue;
        }
        if (deleteNotice)
            continue;
        const quint32 userId = channel.id().toUInt();
        if (channel.status() == Vo::ChannelWaitingForAuthorization) {
            auto *message = new VSynchronizerProtocolMessage(VProtocolDef::APPL_USERDATA,
                VSynchronizerProtocolMessage::CMD_CL_UD_REMOVESENTAUTHREQUEST);
            message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, userId);
            sendUnansweredRequest(message);
        } else {
            auto *message = new VSynchronizerProtocolMessage(
                VProtocolDef::APPL_USERDATA, VSynchronizerProtocolMessage::CMD_CL_UD_DELETEUSER);
            message->addArg(VProtocolDef::DT_UINT32, VProtocolDef::DF_USERID, userId);
            if (!text.isEmpty())
                message->addArg(VProtocolDef::DT_TEXT, VProtocolDef::DF_MESSAGE, text.toUtf8());
            sendUnansweredRequest(message);
        }
    }

    // Each tag change comes back to onTagChanged(), which queues the list pushes.
    const QStringList ownTags = contact.tagList(Vo::InvisibleTag | Vo::SystemTag);
    if (contact.storageId().isEmpty()) {
        if (contact.hasTag(tagsBlock)) {
            for (const QString &tag : ownTags) {
                if (tag != tagsBlock && tag != tagsAll)
                    contact.removeTag(tag);
            }
        } else {
            for (const QString &tag : ownTags)
                contact.removeTag(tag);
            contact.removeTag(tagsAll);
            contact.removeTag(tagsContactList);
        }
        return;
    }
    if (!contact.hasTag(tagsContactList))
        contact.addTag(tagsContactList, Vo::InvisibleTag | Vo::SystemTag);
    for (const QString &tag : { tagsVisible, tagsStealth, tagsAutoAccept, tagsBlock }) {
        if (contact.hasTag(tag))
            contact.removeTag(tag);
    }
    for (const QString &tag : ownTags)
        contact.removeTag(tag);
    contact.removeTag(tagsAll);
    contact.removeTag(tagsContactList);
}

} // namespace vorlyn
