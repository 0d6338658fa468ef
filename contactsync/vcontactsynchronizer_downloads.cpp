// The download steps of the charts: known users, authorization lists, profiles, other user
// data, pictures, status and the server-side user lists. Until they are written, each step
// only moves its state on: a request step answers itself with private_dataReceived() without
// sending, a parse step reads nothing and says private_parseOk(), a save step writes nothing.
// The steps that end a job take the handled item off its queue, as the finished jobs will.
#include "vcontactsynchronizer.h"

namespace vorlyn {

void VContactSynchronizer::requestKnownUsers()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestAuthRequestedUsers()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestAuthWaitingList()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestProfileIds()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestBasicUserData()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestOwnProfileId()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestOwnUserData()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestExtendedUserData()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestOtherUserDataIdVorlyn()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestOtherUserDataIdAddress()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestOtherUserData()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestImageHashes()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestOwnImage()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestImage()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestStatus()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestBlockList()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestVisibleList()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestInvisibleList()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestAutoAcceptFTList()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::requestHiddenList()
{
    Q_EMIT private_dataReceived();
}

void VContactSynchronizer::parseKnownUsers()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseAuthRequestedUsers()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseAuthWaitingList()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseProfileIds()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseBasicUserData()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseOwnProfileId()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseOwnUserData()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseExtendedUserData()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseOtherUserDataIdVorlyn()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseOtherUserDataIdAddress()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseOtherUserData()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseImageHashes()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseImage()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseStatus()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseBlockList()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseVisibleList()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseInvisibleList()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseAutoAcceptFTList()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::parseHiddenList()
{
    Q_EMIT private_parseOk();
}

void VContactSynchronizer::saveKnownUsers() { }

void VContactSynchronizer::saveAuthRequestedUsers() { }

void VContactSynchronizer::sendAuthWaitingList() { }

void VContactSynchronizer::saveChangedProfileIds() { }

void VContactSynchronizer::saveBasicUserData() { }

void VContactSynchronizer::saveOwnProfileId() { }

void VContactSynchronizer::saveOwnUserData() { }

void VContactSynchronizer::removeAuthWaitingChannelsForExtendedUserData() { }

void VContactSynchronizer::saveExtendedUserData() { }

void VContactSynchronizer::saveOtherUserData() { }

void VContactSynchronizer::saveImage() { }

void VContactSynchronizer::saveStatus() { }

void VContactSynchronizer::saveBlockList() { }

void VContactSynchronizer::saveVisibleList() { }

void VContactSynchronizer::saveInvisibleList() { }

void VContactSynchronizer::saveAutoAcceptFTList() { }

void VContactSynchronizer::saveHiddenList() { }

void VContactSynchronizer::extendedUserDataFinished()
{
    if (!m_userDataChannels.isEmpty())
        m_userDataChannels.removeFirst();
}

void VContactSynchronizer::otherUserDataFinished()
{
    if (!m_otherUserDataIds.isEmpty())
        m_otherUserDataIds.removeFirst();
}

void VContactSynchronizer::updateStatusFinished()
{
    m_statusChannels.clear();
}

void VContactSynchronizer::contactListReady()
{
    Q_EMIT ownUserDataReady();
}

} // namespace vorlyn
