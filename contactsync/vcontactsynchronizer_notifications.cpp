// The server's notifications about the user's contacts: status changes, profile changes, and
// the authorization and deletion notices. The handler only queues and answers; the region
// "N: Notify" of the main loop parses one notification per visit and writes the store.
#include "vcontactsynchronizer.h"

#include "listemptytransition.h"
#include "request.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcomponentlauncher.h"
#include "vdatetime.h"
#include "vdebug.h"
#include "vhandoff.h"
#include "vsyncanswerreader.h"

#include <QMutexLocker>
#include <QSignalTransition>
#include <QState>

#define SYNCDEBUG VDEBUG("vcontactsynchronizer")

namespace vorlyn {

namespace {

using Msg = VSynchronizerProtocolMessage;

struct Registration
{
    quint16 application;
    quint16 command;
};

// The notifications the synchronizer handles, in the order they are registered.
constexpr Registration notifyRegistrations[] = {
    { VProtocolDef::APPL_GENERAL, VProtocolDef::CMD_MS_CL_USERSTATUS },
    { VProtocolDef::APPL_USERDATA, Msg::CMD_UD_CL_USERDATACHANGED },
    { VProtocolDef::APPL_USERDATA, Msg::CMD_UD_CL_AUTHALLOWED },
    { VProtocolDef::APPL_USERDATA, Msg::CMD_UD_CL_AUTHREJECTED },
    { VProtocolDef::APPL_USERDATA, Msg::CMD_UD_CL_AUTHREQUEST },
    { VProtocolDef::APPL_USERDATA, Msg::CMD_UD_CL_DELETEDBYUSER },
};

VContact notifyContactOf(quint32 userId)
{
    return VBaseUserModel::contactOf(Vo::VorlynRovedavov, QString::number(userId), QString());
}

// The user id a notification starts with; 0 when the argument is missing or of another kind
// (the message class reports the mismatch).
quint32 notifyUserId(VSynchronizerProtocolMessage &message, int field)
{
    return message.nextArg(field, VProtocolDef::DT_UINT32).toUInt();
}

// An optional argument: read only when it comes next with exactly this field and type.
std::optional<QVariant> notifyOptional(VSynchronizerProtocolMessage &message, int field, int type)
{
    if (!message.hasNextArg(field, type))
        return std::nullopt;
    return message.nextArg(field, type);
}

// What the log may say about a notification nobody handles: its command part and the fields
// and types of its arguments, never their values.
QString describeNotify(const VSynchronizerProtocolMessage &message)
{
    const vprotocol::ProtocolCommand command = message.command();
    QStringList fields;
    for (const vprotocol::ProtocolArg &arg : message.args())
        fields.append(QStringLiteral("%1/%2").arg(arg.field()).arg(arg.type()));
    return QStringLiteral("application %1, command %2, request %3, arguments [%4]")
        .arg(command.applicationId())
        .arg(command.command())
        .arg(command.requestId())
        .arg(fields.join(QLatin1Char(' ')));
}

} // namespace

void VContactSynchronizer::initNotifies()
{
    VCommMain &comm = VCommMain::instance();
    for (const Registration &row : notifyRegistrations) {
        if (!comm.setRequestHandler(
                row.application, row.command, this, SLOT(receiveNotify(Request *)), nullptr))
            SYNCDEBUG << "Cannot register the notification handler: application" << row.application
                      << "command" << row.command;
    }
}

void VContactSynchronizer::receiveNotify(Request *request)
{
    if (!request)
        return;
    if (const VProtocolMessage *message = request->requestMessage()) {
        QMutexLocker locker(&m_notifyMutex);
        m_notifyMessages.append(VSynchronizerProtocolMessage(*message));
    }
    // Handled as far as the server is concerned, whatever the parse finds later.
    VCommMain::instance().requestSucceeded(request);
    Q_EMIT private_notifyRequestReceived();
}

void VContactSynchronizer::createNotifyStates(QState *parent)
{
    auto state = [](const char *name, QState *parent) {
        auto *created = new QState(parent);
        created->setObjectName(QString::fromUtf8(name));
        return created;
    };
    QState *region = state("N: Notify", parent);
    QState *initial = state("N: init", region);
    QState *idle = state("N: idle", region);
    QState *parse = state("N: Parse Requests", region);
    region->setInitialState(initial);
    addEntrySlot(parse, "parseNotifyRequest");

    watchTransition(initial->addTransition(idle));
    watchTransition(
        idle->addTransition(this, &VContactSynchronizer::private_notifyRequestReceived, idle));
    auto *queued = new ::vsynchronizer::ListEmptyTransition<VSynchronizerProtocolMessage>(
        &m_notifyMessages, ::vsynchronizer::NotEmpty);
    queued->setTargetState(parse);
    idle->addTransition(queued);
    watchTransition(queued);
    watchTransition(parse->addTransition(idle));
}

void VContactSynchronizer::parseNotifyRequest()
{
    VSynchronizerProtocolMessage message;
    {
        QMutexLocker locker(&m_notifyMutex);
        if (m_notifyMessages.isEmpty())
            return;
        message = m_notifyMessages.takeFirst();
    }
    message.beginArgs();
    ValueBatch batch;

    const quint16 command = message.command().command();
    switch (command) {
    case VProtocolDef::CMD_MS_CL_USERSTATUS:
        parseStatusNotify(message);
        break;
    case Msg::CMD_UD_CL_USERDATACHANGED:
        parseUserDataChangedNotify(message, batch);
        break;
    case Msg::CMD_UD_CL_AUTHREQUEST:
        parseAuthRequestNotify(message);
        break;
    case Msg::CMD_UD_CL_AUTHALLOWED:
        parseAuthAllowedNotify(message);
        break;
    case Msg::CMD_UD_CL_AUTHREJECTED:
        parseAuthRejectedNotify(message, false);
        break;
    case Msg::CMD_UD_CL_DELETEDBYUSER:
        parseAuthRejectedNotify(message, true);
        break;
    default:
        SYNCDEBUG << "-----------------------";
        SYNCDEBUG << "Handling for Command not implemented:" << command;
        SYNCDEBUG << qPrintable(describeNotify(message));
        SYNCDEBUG << "-----------------------";
        break;
    }

    // Also writes what a download job has parsed and not yet saved: the two are shared.
    if (!m_parsedChannels.isEmpty()) {
        VBaseUserModel::addOrUpdateCommunicationChannelList(
            m_parsedChannels, VBaseUserModel::Synchronizer);
        VBaseUserModel::setCommunicationChannelStatusText(
            m_parsedChannels, VBaseUserModel::Synchronizer);
        m_parsedChannels.clear();
    }
    if (!batch.isEmpty())
        VBaseUserModel::setGlobalValue(batch, VBaseUserModel::Synchronizer);
    if (!m_globalValuesToStore.isEmpty()) {
        VBaseUserModel::setGlobalValue(m_globalValuesToStore, VBaseUserModel::Synchronizer);
        m_globalValuesToStore.clear();
    }
}

VCommunicationChannel VContactSynchronizer::takeOverPendingChannel(
    const VCommunicationChannel &channel)
{
    const qsizetype index = m_parsedChannels.indexOf(channel);
    if (index < 0)
        return channel;
    return m_parsedChannels.takeAt(index);
}

void VContactSynchronizer::parseStatusNotify(VSynchronizerProtocolMessage &message)
{
    const quint32 userId = notifyUserId(message, VProtocolDef::DF_USERID);
    const int status = message.nextArg(VProtocolDef::DF_USERSTATUS, VProtocolDef::DT_UINT8).toInt();
    const VContact contact = notifyContactOf(userId);
    if (!contact.isValid())
        return;
    const VCommunicationChannel found = contact.defaultCommunicationChannel(Vo::VorlynRovedavov);
    if (!found.isValid())
        return;
    VCommunicationChannel channel = takeOverPendingChannel(found);
    channel.setStatus(VProtocolDef::channelStatusFromProtocol(status));

    if (const auto clientType
        = notifyOptional(message, VProtocolDef::DF_CLIENTTYPE, VProtocolDef::DT_UINT16))
        channel.setClientType(Vo::ClientSystem(clientType->toInt()));
    else if (status == 0)
        channel.setClientType(Vo::ClientSystem(0));
    notifyOptional(message, VProtocolDef::DF_CLIENTVERSION, VProtocolDef::DT_UINT32);
    if (const auto flags
        = notifyOptional(message, VProtocolDef::DF_TEMPORARYFLAG, VProtocolDef::DT_UINT32))
        channel.setTempFlags(flags->toUInt());
    else if (status == 0)
        channel.setTempFlags(0u);
    notifyOptional(message, VProtocolDef::DF_TEMPORARYDATACOUNT, VProtocolDef::DT_UINT16);

    m_parsedChannels.append(channel);
}

void VContactSynchronizer::parseUserDataChangedNotify(
    VSynchronizerProtocolMessage &message, ValueBatch &batch)
{
    const VContact contact = notifyContactOf(notifyUserId(message, Msg::DF_FROMUSERID));
    if (!contact.isValid())
        return;
    const quint32 count
        = message.nextArg(Msg::DF_USERDATAFIELDCOUNT, VProtocolDef::DT_UINT16).toUInt();
    if (count == 0)
        return;

    const QSet<Vo::ContactModelRoles> channelRoles = rolesToStoreAsCommunicationChannel();
    const QString ownId = VBaseUserModel::currentUserVorlynId();
    for (quint32 i = 0; i < count; ++i) {
        // A count larger than the arguments sent ends with the last argument.
        if (!message.hasNextArg()) {
            VSyncAnswerReader::stopped("Changed profile fields", i, count);
            break;
        }
        const QVariant value = message.nextArg();
        const int field = message.currentField();
        const int type = message.currentType();
        const Vo::ContactModelRoles role = Msg::mapDataFieldToRole(Msg::DataField(field));
        const bool text = type == VProtocolDef::DT_TEXT;
        const QString textValue = text ? VSyncAnswerReader::utf8(value) : QString();

        switch (role) {
        case Vo::UnknownRole:
            SYNCDEBUG << "Field unknown" << field << type;
            break;
        case Vo::StatusTextRole: {
            const VCommunicationChannel found
                = VBaseUserModel::defaultCommunicationChannel(contact, Vo::VorlynRovedavov);
            if (!found.isValid())
                break;
            VCommunicationChannel channel = takeOverPendingChannel(found);
            channel.setStatusText(textValue);
            m_parsedChannels.append(channel);
            break;
        }
        case Vo::PictureHashRole:
        case Vo::PictureRole: {
            const VCommunicationChannel channel
                = VBaseUserModel::defaultCommunicationChannel(contact, Vo::VorlynRovedavov);
            if (!channel.isValid())
                break;
            m_imageHashes.insert(channel, VSyncAnswerReader::bytes(value));
            Q_EMIT private_recheckQueues();
            break;
        }
        case Vo::BirthdayRole: {
            const double days = value.toDouble();
            if (days > 0) {
                const QDateTime birthday = VDateTime::fromWinTime(days);
                if (birthday.isValid())
                    batch.insert(qMakePair(contact, role), birthday);
            }
            break;
        }
        default:
            if (channelRoles.contains(role)) {
                VCommunicationChannel channel = VCommunicationChannel::createForRole(role);
                channel.setAccountId(ownId);
                channel.setStatus(Vo::CommunicationChannelStatus(4));
                channel.setContact(contact);
                const QString id = text ? textValue : value.toString();
                if (!id.isEmpty())
                    channel.setId(id);
                VBaseUserModel::addOrUpdateCommunicationChannel(
                    channel, VBaseUserModel::NoSenderId);
            } else {
                batch.insert(qMakePair(contact, role), text ? QVariant(textValue) : value);
            }
            break;
        }
    }
}

void VContactSynchronizer::parseAuthRequestNotify(VSynchronizerProtocolMessage &message)
{
    VCommunicationChannel channel;
    channel.setType(Vo::VorlynRovedavov);
    channel.setAccountId(VBaseUserModel::currentUserVorlynId());
    channel.setDefault(Vo::DefaultChannel);
    channel.setStatus(Vo::ChannelWaitingForAuthorization);
    channel.setRole(Vo::AccountIdRole);
    const quint32 userId = notifyUserId(message, Msg::DF_FROMUSERID);
    if (userId == 0) {
        // No user to create a contact for or to ask the server about.
        SYNCDEBUG << "Authorization request without a user id, dropped";
        return;
    }
    const QString userText = QString::number(userId);
    channel.setId(userText);

    VContact contact = notifyContactOf(userId);
    if (!contact.isValid())
        contact = VBaseUserModel::createContact(
            QString(), QStringLiteral("all"), VBaseUserModel::NoSenderId);
    channel.setContact(contact);
    VBaseUserModel::addOrUpdateCommunicationChannel(channel, VBaseUserModel::NoSenderId);

    // The search fills in the requester's profile.
    const QList<VSynchronizerProtocolMessage> searches
        = Msg::createTargetSearchRequests(userText, Vo::SearchOptions(Vo::TargetSearch));
    const QUuid searchId = QUuid::createUuid();
    m_activeSearches.insert(searchId, int(searches.size()));
    for (const VSynchronizerProtocolMessage &search : searches)
        sendSearchRequestMessage(search, searchId);

    const QString text = VSyncAnswerReader::utf8(
        message.nextArg(VProtocolDef::DF_AUTHINFOTEXT, VProtocolDef::DT_TEXT));
    if (contact.isValid())
        m_globalValuesToStore.insert(
            qMakePair(contact, Vo::InternalAuthorizationRequestMessageRole), text);
    // The channel reaches the launcher's receivers in the GUI thread through Qt's event queue.
    handOffRelease(VComponentLauncher::instance());
    Q_EMIT incommingRequestAuthorization(channel, text);
}

void VContactSynchronizer::parseAuthAllowedNotify(VSynchronizerProtocolMessage &message)
{
    const VContact contact = notifyContactOf(notifyUserId(message, Msg::DF_FROMUSERID));
    if (!contact.isValid())
        return;
    const VCommunicationChannel channel
        = VBaseUserModel::defaultCommunicationChannel(contact, Vo::VorlynRovedavov);
    // The channel reaches the launcher's receivers in the GUI thread through Qt's event queue.
    handOffRelease(VComponentLauncher::instance());
    Q_EMIT incommingPositiveAuthorizationReply(channel);
}

void VContactSynchronizer::parseAuthRejectedNotify(
    VSynchronizerProtocolMessage &message, bool deleted)
{
    const int field = deleted ? int(VProtocolDef::DF_USERID) : int(Msg::DF_FROMUSERID);
    const VContact contact = notifyContactOf(notifyUserId(message, field));
    if (!contact.isValid())
        return;
    VBaseUserModel::removeTag(contact, QStringLiteral("all"), VBaseUserModel::NoSenderId);
    QString text = QStringLiteral("no Text");
    if (const auto given = notifyOptional(message, Msg::DF_MESSAGE, VProtocolDef::DT_TEXT))
        text = VSyncAnswerReader::utf8(*given);
    const VCommunicationChannel channel
        = VBaseUserModel::defaultCommunicationChannel(contact, Vo::VorlynRovedavov);
    // The channel reaches the launcher's receivers in the GUI thread through Qt's event queue.
    handOffRelease(VComponentLauncher::instance());
    if (deleted) {
        Q_EMIT incommingContactDeleteNotice(channel, text);
        SYNCDEBUG << "Deleted:" << contact.toLocalId();
    } else {
        Q_EMIT incommingNegativeAuthorizationReply(channel, text);
    }
}

} // namespace vorlyn
