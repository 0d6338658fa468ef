#ifndef VORLYN_VCONTACTSYNCHRONIZER_H
#define VORLYN_VCONTACTSYNCHRONIZER_H

#include "vcontactsynchronizer_export.h"

#include "vbaseusermodel.h"
#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcontactlist.h"
#include "vcontactsearchrequest.h"
#include "vo.h"
#include "vsynchronizerprotocolmessage.h"

#include <QAbstractTransition>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <QVariant>

class QAbstractState;
class QState;
class QStateMachine;
class QThread;
class QTimer;
class VIdleState;

namespace vorlyn {

class Request;

/*
 * Keeps the logged-in user's contact store in step with the service's server. After every
 * login a hierarchical state machine walks a fixed chain of server requests (known users,
 * authorizations, profiles, the user's own data, other user data) and then runs its main loop,
 * where the lazy-request region serves the work queues one job at a time. The chart's states
 * invoke this object's slots by name; every request goes out through sendRequestMessage() and
 * its answer comes back into the reply queue, which the guarded and signal transitions watch.
 *
 * Threads: the program's one synchronizer (instance()) lives in a thread of its own, with its
 * machine, states, transitions and timers; signals of the server connection, the store and the
 * bus arrive there queued. m_notifyMutex guards m_notifyMessages; every other member is used
 * only in the synchronizer's thread and has no lock.
 */
class VCONTACTSYNCHRONIZER_EXPORT VContactSynchronizer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loggedIn READ private_isLoggedIn WRITE private_setLoggedIn)

public:
    // The lists that local changes queue for a push; the block list is pushed at once.
    enum ListTypes { VisibleList = 1, InvisibleList = 2, AutoAcceptList = 3, HiddenList = 4 };
    Q_ENUM(ListTypes)

    // The synchronizer's waiting times, 5000 ms each; tests shorten them.
    struct Intervals
    {
        int loginBackupMs = 5000;
        int recheckMs = 5000;
        int idleMs = 5000;
    };

    // The program's synchronizer: created on the first call, in a thread of its own, wired to
    // the server connection and the store, with init() run there before the call returns.
    // Must not be called for the first time from the synchronizer's own thread.
    static VContactSynchronizer *instance();

    // A synchronizer of its own, for tests; instance() makes the program's one. Call init() in
    // the object's thread before use.
    explicit VContactSynchronizer(QObject *parent = nullptr);
    explicit VContactSynchronizer(const Intervals &intervals, QObject *parent = nullptr);
    ~VContactSynchronizer() override;

    // Restarts on the server connection's logout, relogin, disconnect and resume, empties every
    // queue when the store changes its user or is cleaned. instance() calls it; a test that
    // makes its own synchronizer calls it for the same wiring.
    void connectSessionSignals();

    bool private_isLoggedIn() const;
    void private_setLoggedIn(bool loggedIn);

    // The ways out to the server. A request's answer lands in the reply queue and raises
    // private_dataReceived(); its failure raises private_receiveFailed(). A push is answered
    // by nothing in the charts: its failure is only logged.
    void sendRequestMessage(const VSynchronizerProtocolMessage &message);
    void sendPushMessage(const VSynchronizerProtocolMessage &message);

    // --- Searches: the way out of every search request ------------------------------------
    // Sends one request of search `id`; its answer lands in the search queue, its failure
    // counts the search down like an answer without hits.
    void sendSearchRequestMessage(const VSynchronizerProtocolMessage &message, const QUuid &id);
    // --- End of searches -----------------------------------------------------------------------

    QStateMachine *stateMachine() const { return m_stateMachine; }

Q_SIGNALS:
    void allVorlynUserStatesReady();
    void ownUserDataReady();
    void stateEntered(const QString &name);
    void displayStateChanged(const QString &text);
    void idle();
    void incommingRequestAuthorization(const VCommunicationChannel &channel, const QString &text);
    void incommingNegativeAuthorizationReply(
        const VCommunicationChannel &channel, const QString &text);
    void incommingPositiveAuthorizationReply(const VCommunicationChannel &channel);
    void incommingContactDeleteNotice(const VCommunicationChannel &channel, const QString &text);

    // --- Searches: the hits of one answer, and the end of a search ---------------------------
    void found(const VContactList &hits, const QUuid &id);
    void searchEnded(const QUuid &id);
    // Drives the search region out of its wait for the hits' picture hashes when they failed.
    void private_searchExtraRequestFailed();
    // --- End of searches -----------------------------------------------------------------------

    // These drive the charts; only the synchronizer emits them.
    void private_loginSuccess();
    void private_dataReceived();
    void private_receiveFailed();
    void private_parseOk();
    void private_recheckQueues();
    void private_notifyRequestReceived();
    void private_searchResultReceived();
    void private_searchExtraRequestDataReceived();
    void private_parseError();
    void private_fetchAuthMessages();

public Q_SLOTS:
    void onLoginSuccess();
    void restart();
    void init();
    void receiveRequest(Request *request);
    void receiveFailed(Request *request);
    void pushSuccess(Request *request);
    void pushFailed(Request *request);
    void onRequestTimeouted(Request *request);
    void startLoginBackupTimer();
    void stopLoginBackupTimer();

    // --- Pushes: the store's changes of values and channels --------------------------------
    // Connected by connectValueUpdates(); they only queue, the lazy region sends.
    void onGlobalValueChanged(const VContact &contact, int role, const QVariant &newValue,
        const QVariant &oldValue, VBaseUserModel::SenderId sender);
    void onGlobalValueRemoved(const VContact &contact, int role, VBaseUserModel::SenderId sender);
    void onPrivateValueChanged(const VContact &contact, int role, const QVariant &newValue,
        const QVariant &oldValue, VBaseUserModel::SenderId sender);
    void onPrivateValueRemoved(const VContact &contact, int role, VBaseUserModel::SenderId sender);
    void onCommunicationChannelChanged(
        const QList<VCommunicationChannel> &channels, VBaseUserModel::SenderId sender);
    void onCommunicationChannelRemoved(
        const QList<VCommunicationChannel> &channels, VBaseUserModel::SenderId sender);
    // --- End of pushes -----------------------------------------------------------------------

    // --- Tags, lists and deletions -------------------------------------------------------------
    // Turns a tag change of the store into a block push or a queued list or record push.
    void onTagChanged(
        const VContactList &contacts, const QString &tag, VBaseUserModel::SenderId sender);
    // --- End of tags, lists and deletions --------------------------------------------------

    // --- Searches ------------------------------------------------------------------------------
    // A search by conditions (or a free-text target search with option 4); a condition list
    // whose first channel type is another network's goes to the IM bridge.
    void startSearchGlobal(
        const VContactSearchRequestList &requests, Vo::SearchOptions options, const QUuid &id);
    void startSearchVorlynId(quint32 vorlynId);
    // --- End of searches -----------------------------------------------------------------------

protected Q_SLOTS:
    // Reports the states entered through a taken transition (stateEntered, the log and the
    // display text).
    void onTransitionsTaken(const QList<QAbstractTransition *> &transitions);

    // The steps of the charts, invoked by name from the states' entries.

    // Known users and authorization lists at login.
    void requestKnownUsers();
    void parseKnownUsers();
    void saveKnownUsers();
    void requestAuthRequestedUsers();
    void parseAuthRequestedUsers();
    void saveAuthRequestedUsers();
    void requestAuthWaitingList();
    void parseAuthWaitingList();
    void sendAuthWaitingList();

    // Profile ids and user data.
    void requestProfileIds();
    void parseProfileIds();
    void saveChangedProfileIds();
    void requestBasicUserData();
    void parseBasicUserData();
    void saveBasicUserData();
    void requestOwnProfileId();
    void parseOwnProfileId();
    void saveOwnProfileId();
    void requestOwnUserData();
    void parseOwnUserData();
    void saveOwnUserData();
    void removeAuthWaitingChannelsForExtendedUserData();
    void requestExtendedUserData();
    void parseExtendedUserData();
    void saveExtendedUserData();
    void extendedUserDataFinished();
    void contactListReady();

    // Other user data.
    void requestOtherUserDataIdVorlyn();
    void parseOtherUserDataIdVorlyn();
    void requestOtherUserDataIdAddress();
    void parseOtherUserDataIdAddress();
    void requestOtherUserData();
    void parseOtherUserData();
    void saveOtherUserData();
    void otherUserDataFinished();

    // Pictures and picture hashes.
    void requestImageHashes();
    void parseImageHashes();
    void requestOwnImage();
    void requestImage();
    void parseImage();
    void saveImage();

    // Status and the five server-side user lists.
    void requestStatus();
    void parseStatus();
    void saveStatus();
    void updateStatusFinished();
    void requestBlockList();
    void parseBlockList();
    void saveBlockList();
    void requestVisibleList();
    void parseVisibleList();
    void saveVisibleList();
    void requestInvisibleList();
    void parseInvisibleList();
    void saveInvisibleList();
    void requestAutoAcceptFTList();
    void parseAutoAcceptFTList();
    void saveAutoAcceptFTList();
    void requestHiddenList();
    void parseHiddenList();
    void saveHiddenList();

    // Pushes of local changes.
    void pushUserDataChangesSendToServer();
    void pushListChangesSendToServer();
    void pushOtherUserDataChangesSendToServer();

    // --- Pushes: the own status text goes up at once -----------------------------------------
    void setOwnStatusTextOnServer(const QString &text);
    // --- End of pushes -----------------------------------------------------------------------

    // --- Notifications: the pushes of the server about the user's contacts -----------------
    // Queues a pushed notification and answers it at once; any thread.
    void receiveNotify(Request *request);
    // Parses the oldest queued notification; one per visit of "N: Parse Requests".
    void parseNotifyRequest();
    // --- End of notifications ----------------------------------------------------------------

    // --- Tags, lists and deletions -------------------------------------------------------------
    // Tells the server (or the IM bridge) that the user removed the contact, then cleans up
    // the contact's tags.
    void sendDeletion(const VContact &contact, const QString &text);
    // Failure slot of the deletion and authorization requests: they have no success slot and
    // wait in no step of the charts, so their failure is only logged.
    void receiveUnansweredFailed(Request *request);
    // --- End of tags, lists and deletions --------------------------------------------------

    // --- Authorization exchange ----------------------------------------------------------------
    void sendQuestAuthorization(const VCommunicationChannel &channel, const QString &text);
    void sendNegativeAuthorizationReply(const VCommunicationChannel &channel, const QString &text);
    void sendPositiveAuthorizationReply(const VCommunicationChannel &channel);
    void onAllowAuthorization(const VCommunicationChannel &channel);
    // --- End of authorization exchange ---------------------------------------------------------

    // --- Searches ------------------------------------------------------------------------------
    void receiveSearchResult(Request *request);
    void receiveSearchImageHashRequest(Request *request);
    // A search request that failed counts as an answer without hits: the search still ends.
    void receiveSearchFailed(Request *request);
    // A failed picture-hash request for hits sends the search region back to idle.
    void receiveSearchImageHashFailed(Request *request);
    void parseSearchResult();
    void saveSearchResult();
    void requestImageHashesFromSearch();
    void parseImageHashesFromSearch();
    // --- End of searches -----------------------------------------------------------------------

protected:
    // The first answer in the reply queue to a request of this application and command, taken
    // out of the queue; every other answer still queued is released unread, since no other
    // request of the charts waits at that moment. Null when no such answer is queued; the
    // parse step then ends with nothing parsed. The caller releases the answer with
    // releaseAnswer().
    Request *takeAnswer(quint16 applicationId, quint16 command);
    static void releaseAnswer(Request *request);

    // --- Downloads: shared pieces of the request, parse and save steps -------------------
    // The roles whose values the profile answers carry as channels of their own (phone
    // numbers and e-mail addresses), never as contact values.
    static QSet<Vo::ContactModelRoles> rolesToStoreAsCommunicationChannel();
    // --- End of downloads ------------------------------------------------------------------

    void createStates();
    void createLazyRequestStates(QState *parent);

    // --- Notifications ---------------------------------------------------------------------
    // Registers receiveNotify() for the six notifications about the user's contacts.
    void initNotifies();
    // The region "N: Notify" of the main loop.
    void createNotifyStates(QState *parent);
    // --- End of notifications ----------------------------------------------------------------

    // --- Pushes ------------------------------------------------------------------------------
    // Connects the store's value and channel signals to the change handlers.
    void connectValueUpdates();
    // --- End of pushes -----------------------------------------------------------------------

    void connectAuthorizationSignals();

    // --- Tags, lists and deletions -------------------------------------------------------------
    // The store's tag changes and contact removals to onTagChanged() and sendDeletion().
    void connectTagSignals();
    // The text with which the main program's dialogs remove a contact the server already
    // knows to be gone: no request goes out for it.
    static QString deleteNoticeText();
    // A request of its own that nobody waits for: the connection frees it when answered.
    void sendUnansweredRequest(VProtocolMessage *message);
    // --- End of tags, lists and deletions --------------------------------------------------

    // --- Searches ------------------------------------------------------------------------------
    void initSearch();
    void createSearchStates(QState *parent);
    // Counts search `id` down by one answer and ends it when no answer is left.
    void countDownSearch(const QUuid &id);
    // --- End of searches -----------------------------------------------------------------------

    // Empties the reply queues and forgets the requests still on their way: their answers are
    // released unread when they come.
    void dropReplyQueues();
    // dropReplyQueues() and every work queue: nothing of the previous user's session is left.
    void dropAllQueues();

    bool m_loggedIn = false;
    QList<Request *> m_receivedRequests;
    QMutex m_notifyMutex;
    QList<VSynchronizerProtocolMessage> m_notifyMessages;
    QList<VCommunicationChannel> m_knownUsers;
    QList<VCommunicationChannel> m_authRequestedUsers;
    QList<VCommunicationChannel> m_authWaitingList;
    QList<VCommunicationChannel> m_userDataChannels;
    QList<VCommunicationChannel> m_statusChannels;
    QList<QPair<VSynchronizerProtocolMessage::OtherUserDataStorageType, quint32>>
        m_otherUserDataIds;
    QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> m_otherUserDataValues;
    QHash<VContact, QStringList> m_otherUserDataIndex;
    VCommunicationChannel m_imageChannel;
    QMap<VCommunicationChannel, QVariant> m_imageHashes;
    QList<VCommunicationChannel> m_parsedChannels;
    QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> m_globalValuesToStore;
    QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> m_pendingUserData;
    VContactList m_pendingOtherUserData;
    VContactList m_blockList;
    VContactList m_visibleList;
    VContactList m_invisibleList;
    VContactList m_autoAcceptList;
    VContactList m_hiddenList;
    QList<ListTypes> m_pendingLists;
    QList<Request *> m_searchResults;
    QList<Request *> m_searchImageHashRequests;
    QUuid m_currentSearchId;
    QList<VCommunicationChannel> m_searchImageChannels;
    QHash<QUuid, int> m_activeSearches;
    QStateMachine *m_stateMachine = nullptr;
    QTimer *m_recheckTimer = nullptr;
    QTimer *m_loginBackupTimer = nullptr;

private:
    // A state of the charts: a fixed English object name, and entry actions run in order when
    // it is entered.
    void addEntrySlot(QAbstractState *state, const char *slot);
    void addEntryLoggedIn(QAbstractState *state, bool loggedIn);
    void watchTransition(QAbstractTransition *transition);
    // stateEntered, the log line and the display text of a state and of the states entered
    // with it.
    void reportEntered(const QAbstractState *state);
    void onMachineStarted();
    void onMachineStopped();
    void onStoreUserChanged();
    void onStoreAboutToBeCleaned();
    void stopIdleTimers();

    // --- Downloads: private helpers of the request, parse and save steps ----------------
    // Reads a profile field list (count, then one argument per field) into values keyed by
    // the channel's contact and into extra channels; the channel itself comes last, with the
    // status text of the answer.
    void parseUserDateFieldListFromMessage(const VCommunicationChannel &channel,
        VSynchronizerProtocolMessage &message, QList<VCommunicationChannel> &channels,
        QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant> &values);
    // A service channel of a user the store may not know yet, on the user's own account.
    static VCommunicationChannel serviceChannelTemplate(Vo::CommunicationChannelStatus status);
    // Gives the channels without a contact new contacts tagged "all"; channels the store could
    // not give one are left out.
    static void handOutNewContacts(QList<VCommunicationChannel> &channels);
    // Drops the authorization requests of users who are known users already.
    void dropAnsweredAuthRequests(QList<VCommunicationChannel> &channels, const char *logLine);
    // The five server-side lists: the contacts of the users in the answer to the command.
    void parseUserList(quint16 command, int countField, VContactList &list, const char *what);
    // Makes the tag in the store carry exactly the contacts of the list.
    static void mirrorListAsTag(const VContactList &list, const QString &tag);
    // --- End of downloads ------------------------------------------------------------------

    // --- Notifications: one parser per kind ----------------------------------------------
    using ValueBatch = QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant>;
    void parseStatusNotify(VSynchronizerProtocolMessage &message);
    void parseUserDataChangedNotify(VSynchronizerProtocolMessage &message, ValueBatch &batch);
    void parseAuthRequestNotify(VSynchronizerProtocolMessage &message);
    void parseAuthAllowedNotify(VSynchronizerProtocolMessage &message);
    void parseAuthRejectedNotify(VSynchronizerProtocolMessage &message, bool deleted);
    // The channel itself, or the pending entry of m_parsedChannels equal to it, taken out.
    VCommunicationChannel takeOverPendingChannel(const VCommunicationChannel &channel);
    // --- End of notifications ------------------------------------------------------------

    // --- Pushes: the storage type and id of a contact's other-user record ---------------------
    // False when the contact has no record of its own (no service channel, no storage id and
    // not in the contact list).
    bool otherUserDataRecordOf(const VContact &contact,
        VSynchronizerProtocolMessage::OtherUserDataStorageType &type, int &id) const;
    // --- End of pushes -----------------------------------------------------------------------

    static QPointer<VContactSynchronizer> m_Instance;
    static QThread *synchronizerThread;

    Intervals m_intervals;
    // The requests of the charts still on their way, with their application and command.
    QHash<Request *, QPair<quint16, quint16>> m_pendingRequests;
    QList<VIdleState *> m_idleStates;
    bool m_restartPending = false;
    bool m_loginWhenStarted = false;
};

} // namespace vorlyn

#endif
