// The picture downloads of the main loop: the hashes of the known users' and the user's own
// pictures, then each changed picture once, stored together with its new hash.
#include "vcontactsynchronizer.h"

#include "request.h"
#include "vbaseusermodel.h"
#include "vdebug.h"
#include "vsyncanswerreader.h"

#define SYNCDEBUG VDEBUG("vcontactsynchronizer")

namespace vorlyn {

using Msg = VSynchronizerProtocolMessage;

void VContactSynchronizer::requestImageHashes()
{
    QList<VCommunicationChannel> channels = m_knownUsers;
    channels.append(VBaseUserModel::defaultCommunicationChannel(
        VBaseUserModel::currentUser(), Vo::VorlynRovedavov));
    sendRequestMessage(Msg::createImageHashRequest(channels));
}

void VContactSynchronizer::parseImageHashes()
{
    Request *request = takeAnswer(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_GETIMAGEHASHES);
    VSyncAnswerReader answer(request);
    const quint32 count = answer.count(Msg::DF_USERCOUNT);
    int changed = 0;
    for (quint32 i = 0; answer.isValid() && i < count; ++i) {
        const std::optional<QVariant> id = answer.take(Msg::DF_USERID, VProtocolDef::DT_UINT32);
        if (!id) {
            VSyncAnswerReader::stopped("Picture hashes", i, count);
            break;
        }
        // A record without a hash is no change.
        const std::optional<QVariant> hash
            = answer.take(Msg::DF_HASHVALUE, VProtocolDef::DT_BINARY);
        if (!hash)
            continue;
        const VContact contact = VBaseUserModel::contactOf(
            Vo::VorlynRovedavov, QString::number(id->toUInt()), QString());
        if (!contact.isValid())
            continue;
        const VCommunicationChannel channel
            = contact.defaultCommunicationChannel(Vo::VorlynRovedavov);
        if (!channel.isValid())
            continue;
        const QByteArray received = VSyncAnswerReader::bytes(*hash);
        const QVariant stored = VBaseUserModel::globalValue(contact, Vo::PictureHashRole);
        if (stored.isValid() && !stored.isNull() && stored.toByteArray() == received)
            continue;
        m_imageHashes.insert(channel, received);
        ++changed;
    }
    SYNCDEBUG << "Changed pictures:" << changed << "queued:" << m_imageHashes.size();
    releaseAnswer(request);
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::requestImage()
{
    if (m_imageHashes.isEmpty())
        return;
    m_imageChannel = m_imageHashes.firstKey();
    sendRequestMessage(Msg::createImageRequest(m_imageChannel));
}

void VContactSynchronizer::requestOwnImage()
{
    m_imageChannel = VBaseUserModel::currentUser().defaultCommunicationChannel(Vo::VorlynRovedavov);
    sendRequestMessage(Msg::createImageRequest(m_imageChannel));
}

void VContactSynchronizer::parseImage()
{
    Request *request = takeAnswer(VProtocolDef::APPL_USERDATA, Msg::CMD_CL_UD_GETIMAGE);
    VSyncAnswerReader answer(request);
    QByteArray picture;
    if (const std::optional<QVariant> data
        = answer.take(Msg::DF_IMAGEDATA, VProtocolDef::DT_BINARY)) {
        picture = VSyncAnswerReader::bytes(*data);
    }
    // The entry leaves the queue whatever the answer held, so the same picture is not asked
    // for again at once.
    const QVariant hash = m_imageHashes.take(m_imageChannel);
    const VContact contact = m_imageChannel.contact();
    if (contact.isValid()) {
        m_globalValuesToStore.insert(qMakePair(contact, Vo::PictureHashRole), hash);
        m_globalValuesToStore.insert(qMakePair(contact, Vo::PictureRole), picture);
    }
    SYNCDEBUG << "Picture of user" << m_imageChannel.id() << "bytes:" << picture.size();
    releaseAnswer(request);
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::saveImage()
{
    if (!m_globalValuesToStore.isEmpty())
        VBaseUserModel::setGlobalValue(m_globalValuesToStore, VBaseUserModel::Synchronizer);
    m_globalValuesToStore.clear();
}

} // namespace vorlyn
