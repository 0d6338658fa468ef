#ifndef VORLYN_VBASEUSERMODEL_H
#define VORLYN_VBASEUSERMODEL_H

#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcontactlist.h"
#include "vcontactsearchrequest.h"
#include "vo.h"
#include "vtaglist.h"

#include <QAtomicInt>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QMultiHash>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QMutexLocker>

#include <mutex>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>
#include <QUuid>
#include <QVariant>

QT_FORWARD_DECLARE_CLASS(QThread)

namespace vorlyn {

/*
 * The per-user contact store: every value, channel and tag the program knows about the
 * signed-in user's contacts, in one SQLite database per user ("<userdb folder>/<id>.userdb"),
 * opened through the "VSQLITE" driver under the connection "usermodel".
 *
 * The interface is static. One QObject instance (instance()) carries the change signals and
 * the blink timer; it lives in the thread of the QCoreApplication.
 *
 * Threads: the GUI thread, the contact models' workers and the synchronizer call the store.
 * m_mutex (recursive) guards the connection m_database, the statement cache, the transaction
 * flag, the local-id counter, the default-channel cache and the blinking set, and is held
 * around every statement. m_cleanupMutex (never waited for by a batch) keeps cleanup from
 * closing the database in the middle of a batch. Signals are emitted in the caller's thread
 * after the operation has released its hold on m_mutex.
 */
class VCORE_EXPORT VBaseUserModel : public QObject
{
    Q_OBJECT

public:
    enum SenderId { NoSenderId = 0, Synchronizer = 1 };
    Q_ENUM(SenderId)

    using ValueMap = QMap<QPair<VContact, Vo::ContactModelRoles>, QVariant>;

    ~VBaseUserModel() override;

    static VBaseUserModel *instance();
    static QString trUtf8(const char *source, const char *comment = nullptr, int n = -1)
    {
        return tr(source, comment, n);
    }

    // Lifecycle
    static bool initialize(const QString &userId);
    static bool cleanup();
    static QString databaseConnectionName();
    static QMutex *cachedQueryMutex();
    bool databaseExists(int userId) const;
    static VContact currentUser();
    static QString currentUserVorlynId();
    // The interval of the event-loop passes that long batches make (20 ms; tests shorten it).
    static void setEventPassInterval(int milliseconds);

    // System tags
    static QString translatedTag(const QString &tag);
    static QString nativeTag(const QString &text);

    // Values
    static QVariant value(const VContact &contact, int role,
        Vo::ContactValueType type = Vo::ContactComposedValue,
        Vo::ContactValueType *foundIn = nullptr);
    static QVariant globalValue(const VContact &contact, int role);
    static QVariant privateValue(const VContact &contact, int role);
    static QVariant composedValue(
        const VContact &contact, int role, Vo::ContactValueType *foundIn = nullptr);
    static bool setValue(
        const VContact &contact, const QVariant &value, int role, SenderId sender = NoSenderId);
    static bool setGlobalValue(
        const VContact &contact, const QVariant &value, int role, SenderId sender = NoSenderId);
    static bool setPrivateValue(
        const VContact &contact, const QVariant &value, int role, SenderId sender = NoSenderId);
    static bool setGlobalValue(const ValueMap &values, SenderId sender = NoSenderId);
    static bool setPrivateValue(const ValueMap &values, SenderId sender = NoSenderId);
    static void removeValue(const VContact &contact, int role, SenderId sender = NoSenderId);
    static void removeGlobalValue(const VContact &contact, int role, SenderId sender = NoSenderId);
    static void removePrivateValue(const VContact &contact, int role, SenderId sender = NoSenderId);

    // Channel writes
    static bool addOrUpdateCommunicationChannelList(
        const QList<VCommunicationChannel> &channels, SenderId sender = NoSenderId);
    static bool addOrUpdateCommunicationChannel(
        const VCommunicationChannel &channel, SenderId sender = NoSenderId);
    static bool setCommunicationChannelStatus(const VContact &contact,
        Vo::CommunicationChannelType type, const QString &id, const QString &account,
        Vo::CommunicationChannelStatus status, SenderId sender = NoSenderId);
    static bool setCommunicationChannelStatus(
        const QList<VCommunicationChannel> &channels, SenderId sender = NoSenderId);
    static bool removeCommunicationChannel(const VContact &contact,
        Vo::CommunicationChannelType type, const QVariant &id, const QString &account,
        SenderId sender = NoSenderId);
    static bool setCommunicationChannelProfileRole(const VContact &contact,
        Vo::CommunicationChannelType type, const QString &id, const QString &account, int role,
        SenderId sender = NoSenderId);
    static bool setCommunicationChannelScope(const VContact &contact,
        Vo::CommunicationChannelType type, const QString &id, const QString &account,
        Vo::CommunicationChannelScope scope, SenderId sender = NoSenderId);
    static bool setDefaultCommunicationChannel(const VContact &contact,
        Vo::CommunicationChannelType type, const QString &id, const QString &account,
        SenderId sender = NoSenderId, Vo::DefaultCommunicationChannel level = Vo::DefaultChannel);
    static void setAllContactsOffline(
        Vo::CommunicationChannelType type, const QString &account, SenderId sender = NoSenderId);
    static bool setCurrentUserStatusText(const QString &text);
    static void setClientSystemList(
        const VContactList &contacts, const QList<Vo::ClientSystem> &systems);

    // Channel queries
    static QList<VCommunicationChannel> communicationChannelList(const VContact &contact);
    static QList<VCommunicationChannel> communicationChannelList(const VContact &contact,
        Vo::CommunicationChannelType type, const QString &account = QString());
    static QList<VCommunicationChannel> communicationChannelList(
        const QString &account, Vo::CommunicationChannelType type);
    static QList<VCommunicationChannel> communicationChannelList(const VContact &contact,
        const QList<Vo::CommunicationChannelType> &types, Vo::CommunicationChannelScope scope);
    static QList<VCommunicationChannel> communicationChannelList(
        const QList<Vo::CommunicationChannelType> &types);
    static QList<VCommunicationChannel> communicationChannelList(const VContact &contact,
        const QList<Vo::CommunicationChannelType> &types, const QString &account);
    static QList<VCommunicationChannel> activeCommunicationChannelList(const VContact &contact);
    static QList<VCommunicationChannel> removedCommunicationChannelList(const VContact &contact);
    static VCommunicationChannel communicationChannel(
        const VContact &contact, Vo::CommunicationChannelType type, const QString &id);
    static VCommunicationChannel communicationChannelForProfileRole(
        const VContact &contact, int role);
    static VCommunicationChannel defaultCommunicationChannel(const VContact &contact);
    static VCommunicationChannel defaultCommunicationChannel(
        const VContact &contact, Vo::CommunicationChannelType type);
    static VCommunicationChannel defaultCommunicationChannel(
        const VContact &contact, const QList<Vo::CommunicationChannelType> &types);
    static Vo::CommunicationChannelStatus communicationChannelStatus(
        const VContact &contact, Vo::CommunicationChannelType type, const QString &id);
    static Vo::CommunicationChannelStatus statusOfAllCommunicationChannels(
        const VContact &contact, QString *statusText = nullptr);
    static VContact contactOf(
        Vo::CommunicationChannelType type, const QVariant &id, const QString &account);
    static VContactList allContactWithNoOtherRovedavovChannelsAndWithThisTypeAndAccount(
        const QString &account, Vo::CommunicationChannelType type);
    static bool reallyRemoveCommunicationChannel(const VContact &contact,
        Vo::CommunicationChannelType type, const QVariant &id, const QString &account,
        SenderId sender = NoSenderId);
    static bool setCommunicationChannelStatusText(
        const QList<VCommunicationChannel> &channels, SenderId sender = NoSenderId);

    // Tag writes
    static bool addTag(const VContact &contact, const QString &tag, Vo::TagOptions options,
        SenderId sender = NoSenderId);
    static bool addTagByContactList(const VContactList &contacts, const QString &tag,
        Vo::TagOptions options, SenderId sender = NoSenderId);
    static bool removeTag(
        const VContact &contact, const QString &tag, SenderId sender = NoSenderId);
    static bool removeTagByContactList(
        const VContactList &contacts, const QString &tag, SenderId sender = NoSenderId);
    static void setUserTags(
        const VContact &contact, const QStringList &tags, SenderId sender = NoSenderId);
    static bool setBlock(const VContactList &contacts, bool on, SenderId sender = NoSenderId);
    static bool setStealth(const VContactList &contacts, bool on, SenderId sender = NoSenderId);
    static bool setSms(const VContactList &contacts, bool on, SenderId sender = NoSenderId);
    static bool showInContactList(
        const VContactList &contacts, bool on, SenderId sender = NoSenderId);
    static bool setVisibleOnInvisible(
        const VContactList &contacts, bool on, SenderId sender = NoSenderId);
    static bool setAutoAcceptForFileTransfer(
        const VContactList &contacts, bool on, SenderId sender = NoSenderId);

    // Tag queries
    static bool hasTag(const VContact &contact, const QString &tag);
    static bool hasAllTag(const VContact &contact);
    static QStringList tagList(const VContact &contact, Vo::TagOptions options = {});
    static VTagList tagListByContactList(const VContactList &contacts, Vo::TagOptions options = {});
    static VTagList tagListFromAllContacts(
        Vo::TagOptions options = {}, Vo::TagOptions moreOptions = {});
    static QStringList systemTagList();
    static QSet<QString> visibleTags();
    static void translateTagList(QStringList &tags);
    static VContactList contactListByTagList(
        const QStringList &tags, const QStringList &excludedTags = QStringList());
    static bool removeAllDeleteAfterLogoutTags();

    // Contact lookups, private values, storage ids
    static VContact contactOf(int role, const QVariant &value);
    static VContact contactOf(const QList<int> &roles, const QVariant &value);
    static VContactList contactListOf(int role, const QVariant &value);
    static VContactList contactListWhichHasRole(int role);
    static bool hasLocalId(int localId);
    static bool hasPrivateValues();
    static ValueMap privateValues(const VContactList &contacts);
    static ValueMap privateValues(const VContact &contact);
    static int nextFreePrivateDataStorageId();
    static bool checkStorageId(int storageId, const VContact &contact);

    // Contact lists
    static VContactList generateDynamicList(const QString &filterPattern,
        const QStringList &dynamicTagList, const QStringList &persistentTagList,
        const QStringList &exlusionTagList, const VContactList &exclusionList,
        Vo::ContactListSorting sortingMode, Vo::ShowContactByStatusOption showContactByStatus);
    static VContactList generateSortedList(
        int role, Qt::SortOrder order, const VContactList &contacts);

    // Contacts, search
    static void removeAllDeleteAfterLogoutContacts();
    static VContact createContact(
        const QString &nickname, const QString &tag, SenderId sender = NoSenderId);
    static VContact createCurrentUserContact();
    static VContactList createContactList(
        int count, const QString &tag, SenderId sender = NoSenderId);
    static void removeContact(
        const VContact &contact, const QString &text, SenderId sender = NoSenderId);
    static void localSearch(const VContactSearchRequestList &requests, Vo::SearchOptions options,
        const QUuid &searchId);
    static void emitGlobalSearch(const VContactSearchRequestList &requests,
        Vo::SearchOptions options, const QUuid &searchId);
    static void searchVorlynId(quint32 vorlynId);
    static QList<VContact> searchInCommunicationChannelId(const QString &text);
    static VContactList contactListOfNewIncomingEvent(const QList<int> &roles);

signals:
    void valueChanged(const VContact &contact, int role,
        Vo::ContactValueType type = Vo::ContactValueTypeUnknown,
        VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void valueChanged(const QMultiHash<VContact, int> &changes,
        Vo::ContactValueType type = Vo::ContactValueTypeUnknown,
        VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void valueChanged(const VContactList &contacts, const QSet<int> &roles,
        Vo::ContactValueType type = Vo::ContactValueTypeUnknown,
        VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void globalValueChanged(const VContact &contact, int role, const QVariant &newValue,
        const QVariant &oldValue, VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void privateValueChanged(const VContact &contact, int role, const QVariant &newValue,
        const QVariant &oldValue, VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void globalValueRemoved(const VContact &contact, int role,
        VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void privateValueRemoved(const VContact &contact, int role,
        VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void tagAdded(const VContactList &contacts, const QString &tag,
        VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void tagRemoved(const VContactList &contacts, const QString &tag,
        VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void communicationChannelAdded(const QList<VCommunicationChannel> &channels,
        VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void communicationChannelRemoved(const QList<VCommunicationChannel> &channels,
        VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void communicationChannelChanged(const QList<VCommunicationChannel> &channels,
        VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void statusChanged(const VContact &contact, Vo::CommunicationChannelType type,
        const QString &id, Vo::CommunicationChannelStatus status,
        VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId,
        const QString &statusText = QString());
    void currentUserStatusTextChanged(const QString &text);
    void contactCreated(
        const VContactList &contacts, VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void contactAboutToBeRemoved(
        const VContact &contact, VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void contactRemoved(const VContact &contact, const QString &text,
        VBaseUserModel::SenderId sender = VBaseUserModel::NoSenderId);
    void initialized();
    void currentUserChanged();
    void aboutToBeCleaned();
    void found(const VContactList &contacts, const QUuid &searchId);
    void searchGlobal(const VContactSearchRequestList &requests, vorlyn::Vo::SearchOptions options,
        const QUuid &searchId);
    void searchEnded(const QUuid &searchId);
    void signalSearchVorlynId(quint32 vorlynId);
    void beginProcessEvents(VBaseUserModel::SenderId sender);
    void endProcessEvents(VBaseUserModel::SenderId sender);
    void cleanupMutexReleased();

protected:
    VBaseUserModel();

    static bool initializeDatabase();
    static bool beginImmediateTransaction();
    static bool commitTransaction();
    static bool rollbackTransaction();

    static QString searchClause(const VContactSearchRequest &request);
    // The values that searchClause(request) binds to its placeholders, in order.
    static QVariantList searchClauseValues(const VContactSearchRequest &request);
    static QString convertToString(const QVariant &value, const QString &prefix = QString(),
        const QString &suffix = QString());
    static QString searchClause(Vo::SearchOptions options);
    static QStringList quoteStringList(const QStringList &texts);
    // "*" + text + "*" with the LIKE wildcards of the text escaped by "\".
    static QString containsPattern(const QString &text);

    static bool setValueInternal(
        const ValueMap &values, Vo::ContactValueType type, SenderId sender);
    static QVariant convertToDatabase(int role, const QVariant &value);
    static QVariant convertFromDatabase(int role, const QVariant &value);
    static void emitBlinkSignals();
    void timerEvent(QTimerEvent *event) override;

    static void initializeBlinkingContactSet();
    static void cleanupBlinkingContactSet();

    static void updateDefaultCommunicationChannel(const VContactList &contacts, SenderId sender);
    static void updateAllDefaultCommunicationChannel(SenderId sender);
    static void updateTagForCommunicationChannel(
        const VContact &contact, Vo::CommunicationChannelType type, SenderId sender);

private slots:
    void deferredCleanup();

private:
    friend class VUserModelQuery;
    class CleanupGuard;

    static QSqlDatabase database();
    static VContact takeNewLocalId();
    static bool isCurrentUser(const VContact &contact);
    static bool tryLockCleanup();
    static void unlockCleanup();
    static void passEventLoop(QElapsedTimer &clock, SenderId sender, bool transaction);
    static bool runCleanup();
    static bool insertTagRow(const VContact &contact, const QString &tag, Vo::TagOptions options);
    static QString adoptTagCase(const QString &tag);

    static VBaseUserModel *m_instance;
    static bool m_initialized;
    static bool m_isInTransaction;
    // The store lock. A standard recursive mutex: Qt's QRecursiveMutex locks out of line,
    // where ThreadSanitizer cannot see it.
    static std::recursive_mutex m_mutex;
    static QMutex m_cleanupMutex;
    static VContact m_currentUser;
    static QString m_currentUserVorlynId;
    static int m_localIdCounter;
    static QHash<VContact, VCommunicationChannel> m_defaultCommunicationChannelHash;
    static QSet<VContact> m_blinkingContactSet;
    static int m_blinkTimer;
    static QAtomicInt m_showBlinking;
    static QSqlDatabase m_database;
    static bool m_cleanupPending;
    static QAtomicPointer<QThread> m_cleanupHolder;
    static int m_eventPassInterval;
    static int m_storageIdCounter;
};

// "RCPair(<contact>, <role key or number>)": the key of the bulk setters' value maps.
VCORE_EXPORT QDebug operator<<(QDebug debug, const QPair<VContact, Vo::ContactModelRoles> &pair);

} // namespace vorlyn

#endif
