#ifndef VORLYN_SYNCTESTSUPPORT_H
#define VORLYN_SYNCTESTSUPPORT_H

#include "commtestsupport.h"
#include "request.h"
#include "vbaseusermodel.h"
#include "vcommmain.h"
#include "vcontactsynchronizer.h"
#include "vtestprotocol.h"
#include "vtestservice.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

namespace vorlyn::synctest {

// The command a held step sends: the test service is told how to answer it (an error, or
// nothing at all), so that the step waits or fails through the real request plumbing. No step
// of the charts sends it on its own.
constexpr quint16 HoldApplication = VProtocolDef::APPL_USERDATA;
constexpr quint16 HoldCommand = VSynchronizerProtocolMessage::CMD_CL_UD_GETUSERGROUPS;

/*
 * The synchronizer with every step of its charts written down in the order the states invoke
 * them (the charts invoke their steps by name, so these come first). Each step then runs the
 * synchronizer's own, except the request step named by holdAt: that one sends a request of
 * HoldCommand and waits for whatever the service makes of it. Lives in the test's thread.
 */
class RecordingSynchronizer : public VContactSynchronizer
{
    Q_OBJECT

public:
    explicit RecordingSynchronizer(const Intervals &intervals)
        : VContactSynchronizer(intervals)
    { }

    QStringList steps;
    QString holdAt;
    // A picture hash queued by the first hash request, as if the own picture had changed.
    bool seedOwnPicture = false;
    QPointer<Request> heldRequest;

    using VContactSynchronizer::dropReplyQueues;
    using VContactSynchronizer::releaseAnswer;
    using VContactSynchronizer::takeAnswer;

    int replyQueueSize() const { return m_receivedRequests.size(); }
    QMap<VCommunicationChannel, QVariant> &imageHashes() { return m_imageHashes; }
    QList<VCommunicationChannel> &statusChannels() { return m_statusChannels; }
    QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> &pendingUserData()
    {
        return m_pendingUserData;
    }
    QList<VCommunicationChannel> &knownUsers() { return m_knownUsers; }

protected:
    bool hold(const char *step)
    {
        steps.append(QString::fromLatin1(step));
        if (holdAt != QLatin1String(step))
            return false;
        if (!m_imageHashes.isEmpty())
            m_imageChannel = m_imageHashes.firstKey();
        sendRequestMessage(VSynchronizerProtocolMessage(VProtocolDef::Application(HoldApplication),
            VSynchronizerProtocolMessage::Command(HoldCommand)));
        return true;
    }

protected Q_SLOTS:
    void requestImageHashes()
    {
        if (seedOwnPicture) {
            seedOwnPicture = false;
            const VContact own = VBaseUserModel::currentUser();
            m_imageHashes.insert(
                VBaseUserModel::defaultCommunicationChannel(own, Vo::VorlynRovedavov),
                QByteArrayLiteral("new hash"));
        }
        if (!hold("requestImageHashes"))
            VContactSynchronizer::requestImageHashes();
    }
    void requestOwnImage()
    {
        if (!hold("requestOwnImage"))
            VContactSynchronizer::requestOwnImage();
    }
    void requestKnownUsers()
    {
        if (!hold("requestKnownUsers"))
            VContactSynchronizer::requestKnownUsers();
    }
    void requestAuthRequestedUsers()
    {
        if (!hold("requestAuthRequestedUsers"))
            VContactSynchronizer::requestAuthRequestedUsers();
    }
    void requestAuthWaitingList()
    {
        if (!hold("requestAuthWaitingList"))
            VContactSynchronizer::requestAuthWaitingList();
    }
    void requestProfileIds()
    {
        if (!hold("requestProfileIds"))
            VContactSynchronizer::requestProfileIds();
    }
    void requestBasicUserData()
    {
        if (!hold("requestBasicUserData"))
            VContactSynchronizer::requestBasicUserData();
    }
    void requestOwnProfileId()
    {
        if (!hold("requestOwnProfileId"))
            VContactSynchronizer::requestOwnProfileId();
    }
    void requestOwnUserData()
    {
        if (!hold("requestOwnUserData"))
            VContactSynchronizer::requestOwnUserData();
    }
    void requestOtherUserDataIdVorlyn()
    {
        if (!hold("requestOtherUserDataIdVorlyn"))
            VContactSynchronizer::requestOtherUserDataIdVorlyn();
    }
    void requestOtherUserDataIdAddress()
    {
        if (!hold("requestOtherUserDataIdAddress"))
            VContactSynchronizer::requestOtherUserDataIdAddress();
    }
    void requestBlockList()
    {
        if (!hold("requestBlockList"))
            VContactSynchronizer::requestBlockList();
    }
    void requestVisibleList()
    {
        if (!hold("requestVisibleList"))
            VContactSynchronizer::requestVisibleList();
    }
    void requestInvisibleList()
    {
        if (!hold("requestInvisibleList"))
            VContactSynchronizer::requestInvisibleList();
    }
    void requestAutoAcceptFTList()
    {
        if (!hold("requestAutoAcceptFTList"))
            VContactSynchronizer::requestAutoAcceptFTList();
    }
    void requestHiddenList()
    {
        if (!hold("requestHiddenList"))
            VContactSynchronizer::requestHiddenList();
    }
    void requestExtendedUserData()
    {
        if (!hold("requestExtendedUserData"))
            VContactSynchronizer::requestExtendedUserData();
    }
    void requestOtherUserData()
    {
        if (!hold("requestOtherUserData"))
            VContactSynchronizer::requestOtherUserData();
    }
    void requestStatus()
    {
        if (!hold("requestStatus"))
            VContactSynchronizer::requestStatus();
    }
    void requestImage()
    {
        if (!hold("requestImage"))
            VContactSynchronizer::requestImage();
    }
    void parseKnownUsers()
    {
        steps.append(QStringLiteral("parseKnownUsers"));
        VContactSynchronizer::parseKnownUsers();
    }
    void saveKnownUsers()
    {
        steps.append(QStringLiteral("saveKnownUsers"));
        VContactSynchronizer::saveKnownUsers();
    }
    void parseAuthRequestedUsers()
    {
        steps.append(QStringLiteral("parseAuthRequestedUsers"));
        VContactSynchronizer::parseAuthRequestedUsers();
    }
    void saveAuthRequestedUsers()
    {
        steps.append(QStringLiteral("saveAuthRequestedUsers"));
        VContactSynchronizer::saveAuthRequestedUsers();
    }
    void parseAuthWaitingList()
    {
        steps.append(QStringLiteral("parseAuthWaitingList"));
        VContactSynchronizer::parseAuthWaitingList();
    }
    void sendAuthWaitingList()
    {
        steps.append(QStringLiteral("sendAuthWaitingList"));
        VContactSynchronizer::sendAuthWaitingList();
    }
    void parseProfileIds()
    {
        steps.append(QStringLiteral("parseProfileIds"));
        VContactSynchronizer::parseProfileIds();
    }
    void saveChangedProfileIds()
    {
        steps.append(QStringLiteral("saveChangedProfileIds"));
        VContactSynchronizer::saveChangedProfileIds();
    }
    void parseBasicUserData()
    {
        steps.append(QStringLiteral("parseBasicUserData"));
        VContactSynchronizer::parseBasicUserData();
    }
    void saveBasicUserData()
    {
        steps.append(QStringLiteral("saveBasicUserData"));
        VContactSynchronizer::saveBasicUserData();
    }
    void parseOwnProfileId()
    {
        steps.append(QStringLiteral("parseOwnProfileId"));
        VContactSynchronizer::parseOwnProfileId();
    }
    void saveOwnProfileId()
    {
        steps.append(QStringLiteral("saveOwnProfileId"));
        VContactSynchronizer::saveOwnProfileId();
    }
    void parseOwnUserData()
    {
        steps.append(QStringLiteral("parseOwnUserData"));
        VContactSynchronizer::parseOwnUserData();
    }
    void saveOwnUserData()
    {
        steps.append(QStringLiteral("saveOwnUserData"));
        VContactSynchronizer::saveOwnUserData();
    }
    void removeAuthWaitingChannelsForExtendedUserData()
    {
        steps.append(QStringLiteral("removeAuthWaitingChannelsForExtendedUserData"));
        VContactSynchronizer::removeAuthWaitingChannelsForExtendedUserData();
    }
    void parseOtherUserDataIdVorlyn()
    {
        steps.append(QStringLiteral("parseOtherUserDataIdVorlyn"));
        VContactSynchronizer::parseOtherUserDataIdVorlyn();
    }
    void parseOtherUserDataIdAddress()
    {
        steps.append(QStringLiteral("parseOtherUserDataIdAddress"));
        VContactSynchronizer::parseOtherUserDataIdAddress();
    }
    void contactListReady()
    {
        steps.append(QStringLiteral("contactListReady"));
        VContactSynchronizer::contactListReady();
    }
    void parseImageHashes()
    {
        steps.append(QStringLiteral("parseImageHashes"));
        VContactSynchronizer::parseImageHashes();
    }
    void parseImage()
    {
        steps.append(QStringLiteral("parseImage"));
        VContactSynchronizer::parseImage();
    }
    void saveImage()
    {
        steps.append(QStringLiteral("saveImage"));
        VContactSynchronizer::saveImage();
    }
    void parseBlockList()
    {
        steps.append(QStringLiteral("parseBlockList"));
        VContactSynchronizer::parseBlockList();
    }
    void saveBlockList()
    {
        steps.append(QStringLiteral("saveBlockList"));
        VContactSynchronizer::saveBlockList();
    }
    void parseVisibleList()
    {
        steps.append(QStringLiteral("parseVisibleList"));
        VContactSynchronizer::parseVisibleList();
    }
    void saveVisibleList()
    {
        steps.append(QStringLiteral("saveVisibleList"));
        VContactSynchronizer::saveVisibleList();
    }
    void parseInvisibleList()
    {
        steps.append(QStringLiteral("parseInvisibleList"));
        VContactSynchronizer::parseInvisibleList();
    }
    void saveInvisibleList()
    {
        steps.append(QStringLiteral("saveInvisibleList"));
        VContactSynchronizer::saveInvisibleList();
    }
    void parseAutoAcceptFTList()
    {
        steps.append(QStringLiteral("parseAutoAcceptFTList"));
        VContactSynchronizer::parseAutoAcceptFTList();
    }
    void saveAutoAcceptFTList()
    {
        steps.append(QStringLiteral("saveAutoAcceptFTList"));
        VContactSynchronizer::saveAutoAcceptFTList();
    }
    void parseHiddenList()
    {
        steps.append(QStringLiteral("parseHiddenList"));
        VContactSynchronizer::parseHiddenList();
    }
    void saveHiddenList()
    {
        steps.append(QStringLiteral("saveHiddenList"));
        VContactSynchronizer::saveHiddenList();
    }
};

// The states the login chain reports, from the login to the rest of the lazy region.
inline QStringList loginChainStates()
{
    return {
        QStringLiteral("login success"),
        QStringLiteral("request user List"),
        QStringLiteral("receive user List"),
        QStringLiteral("save minimal Contactlist"),
        QStringLiteral("request unathorized user List"),
        QStringLiteral("receive unathorized user List"),
        QStringLiteral("save unathorized user List"),
        QStringLiteral("request auth waiting list"),
        QStringLiteral("parse auth waiting list"),
        QStringLiteral("finished"),
        QStringLiteral("check own Profile (1/3)"),
        QStringLiteral("check own Profile (2/3)"),
        QStringLiteral("check own Profile (3/3)"),
        QStringLiteral("request own user data"),
        QStringLiteral("receive own user data"),
        QStringLiteral("save own user data"),
        QStringLiteral("remove auth waiting channels for extendeduser data"),
        QStringLiteral("other userdata"),
        QStringLiteral("otheruserdata: request other user data ID (vorlyn user)"),
        QStringLiteral("otheruserdata: receive other user data ID (vorlyn user)"),
        QStringLiteral("otheruserdata: request other user data ID (address user)"),
        QStringLiteral("otheruserdata: receive other user data ID (address user)"),
        QStringLiteral("otheruserdata: finished"),
        QStringLiteral("contactlist loaded"),
        QStringLiteral("Main Loop"),
        QStringLiteral("LR: Lazy checks"),
        QStringLiteral("LR: fetch own image hash"),
        QStringLiteral("LR-oimghash check own Imagehash (1/2)"),
        QStringLiteral("N: Notify"),
        QStringLiteral("N: init"),
        QStringLiteral("S: Search"),
        QStringLiteral("S: init"),
        QStringLiteral("N: idle"),
        QStringLiteral("S: idle"),
        QStringLiteral("LR-oimghash: check check own Imagehash  (2/2)"),
        QStringLiteral("LR-oimghash: finished"),
        QStringLiteral("LR: check own imagehash"),
        QStringLiteral("LR-ST: Group"),
        QStringLiteral("LR-ST: fetch blocked users (1/3)"),
        QStringLiteral("LR-ST: fetch blocked users (2/3)"),
        QStringLiteral("LR-ST: fetch blocked users (3/3)"),
        QStringLiteral("LR-ST: fetch \"visible on invisible\" users (1/3)"),
        QStringLiteral("LR-ST: fetch \"visible on invisible\" users (2/3)"),
        QStringLiteral("LR-ST: fetch \"visible on invisible\" users (3/3)"),
        QStringLiteral("LR-ST: fetch stealth users (1/3)"),
        QStringLiteral("LR-ST: fetch stealth users (2/3)"),
        QStringLiteral("LR-ST: fetch stealth users (3/3)"),
        QStringLiteral("LR-ST: fetch auto accept FT users (1/3)"),
        QStringLiteral("LR-ST: fetch auto accept FT users (2/3)"),
        QStringLiteral("LR-ST: fetch auto accept FT users (3/3)"),
        QStringLiteral("LR-ST: fetch hidden users (1/3)"),
        QStringLiteral("LR-ST: fetch hidden users (2/3)"),
        QStringLiteral("LR-ST: fetch hidden users (3/3)"),
        QStringLiteral("LR-ST: finished"),
        QStringLiteral("LR: fetch images hashes"),
        QStringLiteral("LR-imghash check for changed User Images (1/3)"),
        QStringLiteral("LR-imghash: check for changed User Images  (2/3)"),
        QStringLiteral("LR-imghash: finished"),
        QStringLiteral("LR: idle"),
    };
}

// The steps the chain invokes for a user without known users, in order.
inline QStringList loginChainSteps()
{
    return {
        QStringLiteral("requestKnownUsers"),
        QStringLiteral("parseKnownUsers"),
        QStringLiteral("saveKnownUsers"),
        QStringLiteral("requestAuthRequestedUsers"),
        QStringLiteral("parseAuthRequestedUsers"),
        QStringLiteral("saveAuthRequestedUsers"),
        QStringLiteral("requestAuthWaitingList"),
        QStringLiteral("parseAuthWaitingList"),
        QStringLiteral("sendAuthWaitingList"),
        QStringLiteral("requestOwnProfileId"),
        QStringLiteral("parseOwnProfileId"),
        QStringLiteral("saveOwnProfileId"),
        QStringLiteral("requestOwnUserData"),
        QStringLiteral("parseOwnUserData"),
        QStringLiteral("saveOwnUserData"),
        QStringLiteral("removeAuthWaitingChannelsForExtendedUserData"),
        QStringLiteral("requestOtherUserDataIdVorlyn"),
        QStringLiteral("parseOtherUserDataIdVorlyn"),
        QStringLiteral("requestOtherUserDataIdAddress"),
        QStringLiteral("parseOtherUserDataIdAddress"),
        QStringLiteral("contactListReady"),
        QStringLiteral("requestImageHashes"),
        QStringLiteral("parseImageHashes"),
        QStringLiteral("requestBlockList"),
        QStringLiteral("parseBlockList"),
        QStringLiteral("saveBlockList"),
        QStringLiteral("requestVisibleList"),
        QStringLiteral("parseVisibleList"),
        QStringLiteral("saveVisibleList"),
        QStringLiteral("requestInvisibleList"),
        QStringLiteral("parseInvisibleList"),
        QStringLiteral("saveInvisibleList"),
        QStringLiteral("requestAutoAcceptFTList"),
        QStringLiteral("parseAutoAcceptFTList"),
        QStringLiteral("saveAutoAcceptFTList"),
        QStringLiteral("requestHiddenList"),
        QStringLiteral("parseHiddenList"),
        QStringLiteral("saveHiddenList"),
        QStringLiteral("requestImageHashes"),
        QStringLiteral("parseImageHashes"),
    };
}

// A service with two accounts, short intervals for the server connection, and a store opened
// for the first account.
inline void startSession(VTestService &service)
{
    QVERIFY(service.start(1));
    for (const quint32 id : { 100001u, 100002u }) {
        VTestService::Account account;
        account.userId = id;
        account.password = QByteArrayLiteral("secret");
        service.addAccount(account);
    }
    commtest::useShortIntervals(service);
    QVERIFY(VBaseUserModel::initialize(QStringLiteral("100001")));
}

inline bool login(const QString &userId = QStringLiteral("100001"))
{
    VCommMain &comm = VCommMain::instance();
    QSignalSpy success(&comm, &VCommMain::onLoginSuccess);
    if (!comm.login(userId, QByteArrayLiteral("secret"), VProtocolDef::US_ONLINE, nullptr,
            QHostAddress(QHostAddress::LocalHost)))
        return false;
    return success.wait(15000) || success.count() == 1;
}

inline QStringList texts(const QSignalSpy &spy)
{
    QStringList list;
    for (const QList<QVariant> &args : spy)
        list.append(args.first().toString());
    return list;
}

} // namespace vorlyn::synctest

#endif
