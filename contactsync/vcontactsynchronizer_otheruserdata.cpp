// Other user data: the records the user stored on the server about users of the service
// (private values of their contacts) and about address-book entries (contacts of their own,
// tagged "addressbook"). Their ids are asked for at the end of the login chain; the main loop
// fetches one record per pass.
#include "vcontactsynchronizer.h"

#include "request.h"
#include "vbaseusermodel.h"
#include "vbinarylist.h"
#include "vdatetime.h"
#include "vdebug.h"
#include "vsyncanswerreader.h"

#include <memory>

#define SYNCDEBUG VDEBUG("vcontactsynchronizer")

namespace vorlyn {

using Msg = VSynchronizerProtocolMessage;

namespace {

quint32 vsyncOwnRevision(Vo::ContactModelRoles role)
{
    const QVariant value = VBaseUserModel::currentUser().value(role, Vo::ContactComposedValue);
    return value.isValid() ? value.toUInt() : 0;
}

// The record ids of one storage type from the answer; the own id is never queued for type 1.
QList<quint32> vsyncOtherUserDataIds(Request *request, const char *what)
{
    QList<quint32> ids;
    VSyncAnswerReader answer(request);
    const qint32 count = qint32(answer.count(Msg::DF_OTHERUSERCOUNT));
    for (qint32 i = 0; answer.isValid() && i < count; ++i) {
        const std::optional<QVariant> id
            = answer.take(Msg::DF_OTHERUSERID, VProtocolDef::DT_UINT32);
        if (!id) {
            VSyncAnswerReader::stopped(what, quint32(i), quint32(count));
            break;
        }
        ids.append(id->toUInt());
    }
    return ids;
}

} // namespace

void VContactSynchronizer::requestOtherUserDataIdVorlyn()
{
    sendRequestMessage(Msg::createOtherUserDataIdRequest(
        Msg::OUD_VORLYNUSERS, vsyncOwnRevision(Vo::OtherUserDataVorlynUserProfileRevisionRole)));
}

void VContactSynchronizer::parseOtherUserDataIdVorlyn()
{
    Request *request
        = takeAnswer(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_GETNEWOTHERUSERDATAIDS);
    const QString ownId = VBaseUserModel::currentUserVorlynId();
    const QList<quint32> ids = vsyncOtherUserDataIds(request, "Other user data ids");
    for (const quint32 id : ids) {
        if (QString::number(id) == ownId) {
            SYNCDEBUG << "someone stored private userdata for the current user!!!";
            continue;
        }
        m_otherUserDataIds.append(qMakePair(Msg::OUD_VORLYNUSERS, id));
    }
    SYNCDEBUG << "Other user data of users:" << ids.size() << "records";
    releaseAnswer(request);
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::requestOtherUserDataIdAddress()
{
    sendRequestMessage(Msg::createOtherUserDataIdRequest(
        Msg::OUD_PERSONALUSERS, vsyncOwnRevision(Vo::OtherUserDataAddressUserProfileRevisionRole)));
}

void VContactSynchronizer::parseOtherUserDataIdAddress()
{
    Request *request
        = takeAnswer(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_GETNEWOTHERUSERDATAIDS);
    const QList<quint32> ids = vsyncOtherUserDataIds(request, "Address-book ids");
    for (const quint32 id : ids)
        m_otherUserDataIds.append(qMakePair(Msg::OUD_PERSONALUSERS, id));
    SYNCDEBUG << "Address-book entries:" << ids.size() << "records";
    releaseAnswer(request);
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::requestOtherUserData()
{
    if (m_otherUserDataIds.isEmpty())
        return;
    const auto &[type, id] = m_otherUserDataIds.first();
    sendRequestMessage(Msg::createOtherUserDataRequest(type, id));
}

void VContactSynchronizer::parseOtherUserData()
{
    Request *request = takeAnswer(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_GETOTHERUSERDATA);
    VSyncAnswerReader answer(request);
    const auto finish = [this, request] {
        releaseAnswer(request);
        Q_EMIT private_parseOk();
    };
    if (!answer.isValid() || m_otherUserDataIds.isEmpty()) {
        finish();
        return;
    }
    const auto [type, recordId] = m_otherUserDataIds.first();
    if (!answer.message().hasNextArg(VProtocolDef::DF_FIELDCOUNT, VProtocolDef::DT_UINT16)) {
        SYNCDEBUG << "Other user data record" << recordId << "without its field count, not read";
        finish();
        return;
    }
    const quint32 count = answer.message().nextArg().toUInt();
    VSynchronizerProtocolMessage &message = answer.message();

    VCommunicationChannel channel;
    VContact contact;
    if (type == Msg::OUD_VORLYNUSERS) {
        contact
            = VBaseUserModel::contactOf(Vo::VorlynRovedavov, QString::number(recordId), QString());
        channel = contact.defaultCommunicationChannel(Vo::VorlynRovedavov);
    } else {
        // The messenger channel of an address entry lies somewhere among its fields.
        const int start = message.savePos();
        bool haveType = false;
        bool haveId = false;
        while (message.hasNextArg() && !(haveType && haveId)) {
            if (message.hasNextArg(Msg::DF_OTHERUSERTYPE)) {
                channel.setType(Vo::CommunicationChannelType(message.nextArg().toUInt()));
                haveType = true;
            } else if (message.hasNextArg(Msg::DF_OTHERUSERSTRINGID)) {
                channel.setId(VSyncAnswerReader::utf8(message.nextArg()));
                haveId = true;
            } else {
                message.nextArg();
            }
        }
        if (channel.type() > Vo::VorlynRovedavov && channel.type() <= 199) {
            channel.setDefault(Vo::DefaultChannel);
            channel.setRole(Vo::AccountIdRole);
            contact = VBaseUserModel::contactOf(channel.type(), channel.id(), QString());
        }
        if (!contact.isValid())
            contact = VBaseUserModel::contactOf(Vo::InternalPrivateDataStorageId, recordId);
        if (!contact.isValid()) {
            contact = VBaseUserModel::createContact(
                QString(), QStringLiteral("all"), VBaseUserModel::NoSenderId);
        }
        channel.setContact(contact);
        if (contact.isValid()) {
            m_otherUserDataValues.insert(
                qMakePair(contact, Vo::InternalPrivateDataStorageId), recordId);
        }
        message.restorePos(start);
    }

    if (!channel.isValid() || !channel.contact().isValid()) {
        SYNCDEBUG << "Other user data record" << recordId << "of type" << type
                  << "has no channel, fields not read";
        finish();
        return;
    }

    const QSet<Vo::ContactModelRoles> channelRoles = rolesToStoreAsCommunicationChannel();
    for (quint32 i = 0; i < count; ++i) {
        if (!message.hasNextArg()) {
            VSyncAnswerReader::stopped("Other user data fields", i, count);
            break;
        }
        const QVariant value = message.nextArg();
        const int field = message.currentField();
        const int fieldType = message.currentType();
        const Vo::ContactModelRoles role = Msg::mapDataFieldToRole(Msg::DataField(field));
        const bool text = fieldType == VProtocolDef::DT_TEXT;
        const auto key = qMakePair(contact, role);

        switch (role) {
        case Vo::UnknownRole:
            SYNCDEBUG << "Field unknown" << qPrintable(QString::number(field, 16))
                      << qPrintable(QStringLiteral("(%1)").arg(fieldType, 0, 16));
            break;
        case Vo::StatusTextRole:
        case Vo::OtherUserDataChannelType:
        case Vo::OtherUserDataChannelId:
        case Vo::PictureHashRole:
        case Vo::ProfileRevisionRole:
            break;
        case Vo::PictureRole:
            m_otherUserDataValues.insert(key, VSyncAnswerReader::bytes(value));
            break;
        case Vo::LanguageIdBinaryListRole: {
            const QByteArray packed = VSyncAnswerReader::bytes(value);
            const std::unique_ptr<VBinaryList> list(VBinaryList::fromByteArray(&packed));
            QVariantList languages;
            if (list) {
                for (list->first(); !list->atEnd(); list->next())
                    languages.append(list->getField(Msg::DF_LANGUAGEID).toUInt());
            }
            m_otherUserDataValues.insert(key, languages);
            break;
        }
        case Vo::BirthdayRole: {
            const double days = value.toDouble();
            if (days > 0) {
                const QDateTime birthday = VDateTime::fromWinTime(days);
                if (birthday.isValid())
                    m_otherUserDataValues.insert(key, birthday);
            }
            break;
        }
        case Vo::TagListRole: {
            const QByteArray packed = VSyncAnswerReader::bytes(value);
            const std::unique_ptr<VBinaryList> list(VBinaryList::fromByteArray(&packed));
            QStringList tags;
            if (list) {
                for (list->first(); !list->atEnd(); list->next())
                    tags.append(VSyncAnswerReader::utf8(list->getField(1)));
            }
            m_otherUserDataIndex.insert(contact, tags);
            break;
        }
        default:
            if (channelRoles.contains(role)) {
                VCommunicationChannel extra = VCommunicationChannel::createForRole(role);
                extra.setAccountId(QStringLiteral("local"));
                extra.setStatus(Vo::ChannelBusy);
                extra.setContact(contact);
                const QString id = text ? VSyncAnswerReader::utf8(value) : value.toString();
                extra.setId(id);
                if (!id.isEmpty())
                    m_parsedChannels.append(extra);
            } else {
                m_otherUserDataValues.insert(
                    key, text ? QVariant(VSyncAnswerReader::utf8(value)) : value);
            }
            break;
        }
    }

    if (channel.type() > Vo::VorlynRovedavov && channel.type() <= Vo::FBChatRovedavov
        && !contact.defaultCommunicationChannel().isValid()) {
        m_parsedChannels.append(channel);
    }
    finish();
}

void VContactSynchronizer::saveOtherUserData()
{
    if (!m_otherUserDataValues.isEmpty()) {
        VBaseUserModel::setPrivateValue(m_otherUserDataValues, VBaseUserModel::Synchronizer);
        m_otherUserDataValues.clear();
    }
    if (!m_parsedChannels.isEmpty()) {
        VBaseUserModel::addOrUpdateCommunicationChannelList(
            m_parsedChannels, VBaseUserModel::Synchronizer);
        m_parsedChannels.clear();
    }
    for (auto it = m_otherUserDataIndex.cbegin(); it != m_otherUserDataIndex.cend(); ++it) {
        const VContact &contact = it.key();
        const VCommunicationChannel channel = VBaseUserModel::defaultCommunicationChannel(contact);
        // Entries without a messenger channel of their own show up as address-book contacts.
        if (!channel.isValid() || channel.type() > 199) {
            VBaseUserModel::showInContactList(
                VContactList(contact), true, VBaseUserModel::Synchronizer);
            VBaseUserModel::addTag(contact, QStringLiteral("addressbook"),
                Vo::TagOptions(Vo::SystemTag), VBaseUserModel::Synchronizer);
        }
        VBaseUserModel::setUserTags(contact, it.value(), VBaseUserModel::Synchronizer);
    }
    m_otherUserDataIndex.clear();
}

void VContactSynchronizer::otherUserDataFinished()
{
    if (!m_otherUserDataIds.isEmpty())
        m_otherUserDataIds.removeFirst();
}

} // namespace vorlyn
