#ifndef VORLYN_SYNCSESSION_H
#define VORLYN_SYNCSESSION_H

#include "synctestsupport.h"

#include "vtestdirectory.h"

#include <QDir>
#include <QStandardPaths>

#include <memory>

namespace vorlyn::synctest {

/*
 * The synchronizer with its work queues in reach of a test, and the contacts each record push
 * job found queued (the job runs by name from the lazy region, so this one comes first).
 */
class QueueProbe : public VContactSynchronizer
{
    Q_OBJECT

public:
    using VContactSynchronizer::VContactSynchronizer;

    QList<VContact> recordPushes;

    QList<VCommunicationChannel> &userDataChannels() { return m_userDataChannels; }
    QList<VCommunicationChannel> &statusChannels() { return m_statusChannels; }
    QMap<VCommunicationChannel, QVariant> &imageHashes() { return m_imageHashes; }
    QList<QPair<VSynchronizerProtocolMessage::OtherUserDataStorageType, quint32>> &
    otherUserDataIds()
    {
        return m_otherUserDataIds;
    }
    QList<ListTypes> &pendingLists() { return m_pendingLists; }
    VContactList &pendingOtherUserData() { return m_pendingOtherUserData; }
    QHash<QUuid, int> &activeSearches() { return m_activeSearches; }
    VContactList list(ListTypes type) const
    {
        switch (type) {
        case VisibleList:
            return m_visibleList;
        case InvisibleList:
            return m_invisibleList;
        case AutoAcceptList:
            return m_autoAcceptList;
        case HiddenList:
            return m_hiddenList;
        }
        return {};
    }
    VContactList blockList() const { return m_blockList; }

protected Q_SLOTS:
    void pushOtherUserDataChangesSendToServer()
    {
        for (const VContact &contact : std::as_const(m_pendingOtherUserData)) {
            if (!recordPushes.contains(contact))
                recordPushes.append(contact);
        }
        VContactSynchronizer::pushOtherUserDataChangesSendToServer();
    }
};

constexpr quint32 OwnId = 100001;

// Counts the answers to the requests it receives and releases them.
class AnswerCounter : public QObject
{
    Q_OBJECT

public:
    int answers = 0;

public Q_SLOTS:
    void done(Request *request)
    {
        ++answers;
        VCommMain::instance().freeRequest(request);
    }
};

/*
 * One logged-in session against the local test service with a real store: the directory is
 * the service's, the synchronizer a QueueProbe with short intervals in the test's thread.
 */
class SyncSession
{
public:
    SyncSession()
    {
        // Every session starts with an empty store.
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
            + QStringLiteral("/vorlyn/db"))
            .removeRecursively();
        service = std::make_unique<VTestService>();
    }

    ~SyncSession()
    {
        states.reset();
        sync.reset();
        commtest::destroyFacade();
        VBaseUserModel::cleanup();
        service.reset();
        VCommParameters::reset();
    }

    VTestDirectory &directory() { return service->directory(); }

    void addUser(quint32 id, quint8 status = 1)
    {
        VTestDirectory::User user;
        user.id = id;
        user.revision = 1;
        user.status = status;
        directory().addUser(user);
    }

    // Starts the service and the synchronizer and logs in; true once the main loop rests.
    bool start()
    {
        startSession(*service);
        if (QTest::currentTestFailed())
            return false;
        VContactSynchronizer::Intervals intervals;
        intervals.loginBackupMs = 50;
        intervals.recheckMs = 50;
        intervals.idleMs = 200;
        sync = std::make_unique<QueueProbe>(intervals);
        sync->connectSessionSignals();
        QObject::connect(&VCommMain::instance(), &VCommMain::onLoginSuccess, sync.get(),
            &VContactSynchronizer::onLoginSuccess);
        states = std::make_unique<QSignalSpy>(sync.get(), &VContactSynchronizer::stateEntered);
        sync->init();
        return login() && waitForIdle();
    }

    // Logs out and in again: the store is then filled from what the directory kept.
    bool relogin()
    {
        VCommMain &comm = VCommMain::instance();
        if (!comm.logout())
            return false;
        if (!QTest::qWaitFor([&comm] { return !comm.isOnline(); }, 10000))
            return false;
        states->clear();
        return login() && waitForIdle();
    }

    bool waitForIdle()
    {
        return QTest::qWaitFor(
            [this] {
                return !states->isEmpty()
                    && states->constLast().first().toString() == QLatin1String("LR: idle")
                    && sync->userDataChannels().isEmpty() && sync->imageHashes().isEmpty()
                    && sync->otherUserDataIds().isEmpty() && sync->statusChannels().isEmpty()
                    && sync->pendingLists().isEmpty();
            },
            15000);
    }

    // Sends a request of no step and waits for its answer: everything the synchronizer sent
    // before has reached the service, and the answers to it have come back.
    bool fence()
    {
        AnswerCounter counter;
        VCommMain::instance().sendMessage(
            new VSynchronizerProtocolMessage(VProtocolDef::Application(HoldApplication),
                VSynchronizerProtocolMessage::Command(HoldCommand)),
            nullptr, &counter, SLOT(done(Request *)), SLOT(done(Request *)));
        return QTest::qWaitFor([&counter] { return counter.answers > 0; }, 10000);
    }

    static VContact contactOfUser(quint32 id)
    {
        return VBaseUserModel::contactOf(Vo::VorlynRovedavov, QString::number(id), QString());
    }

    static VCommunicationChannel channelOfUser(quint32 id)
    {
        return contactOfUser(id).defaultCommunicationChannel(Vo::VorlynRovedavov);
    }

    // The requests of this command the service received, with their arguments.
    QList<VTestMessage> received(quint16 command) const
    {
        return service->received(VProtocolDef::APPL_USERDATA, command);
    }

    std::unique_ptr<VTestService> service;
    std::unique_ptr<QueueProbe> sync;
    std::unique_ptr<QSignalSpy> states;
};

// The values of one field in a message, in order.
inline QVariantList argValues(const VTestMessage &message, quint16 field)
{
    QVariantList values;
    for (const VTestArg &arg : message.args) {
        if (arg.field == field)
            values.append(arg.value);
    }
    return values;
}

} // namespace vorlyn::synctest

#endif
