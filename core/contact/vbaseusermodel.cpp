#include "vbaseusermodel.h"

#include "sql/vsqlitedriver.h"
#include "vdebug.h"
#include "vdir.h"
#include "vlogger.h"
#include "vorlynutilities.h"
#include "vusermodelquery.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaEnum>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QTimerEvent>

namespace vorlyn {

VBaseUserModel *VBaseUserModel::m_instance = nullptr;
bool VBaseUserModel::m_initialized = false;
bool VBaseUserModel::m_isInTransaction = false;
std::recursive_mutex VBaseUserModel::m_mutex;
QMutex VBaseUserModel::m_cleanupMutex;
VContact VBaseUserModel::m_currentUser(-1);
QString VBaseUserModel::m_currentUserVorlynId;
int VBaseUserModel::m_localIdCounter = -1;
QHash<VContact, VCommunicationChannel> VBaseUserModel::m_defaultCommunicationChannelHash;
QSet<VContact> VBaseUserModel::m_blinkingContactSet;
int VBaseUserModel::m_blinkTimer = 0;
QAtomicInt VBaseUserModel::m_showBlinking(0);
QSqlDatabase VBaseUserModel::m_database;
bool VBaseUserModel::m_cleanupPending = false;
QAtomicPointer<QThread> VBaseUserModel::m_cleanupHolder;
int VBaseUserModel::m_eventPassInterval = 20;
int VBaseUserModel::m_storageIdCounter = 0;

namespace {

struct VBaseUserModelTag
{
    const char *native;
    const char *translatedComment;
    const char *nativeComment;
};

// The program's own tags, in the order translatedTag() tries them.
const VBaseUserModelTag vBaseUserModelTags[] = {
    { "contactlist", "tag to indicate that the contact is in shown contactlist",
        "tag to indicate that the contact is in shown contactlist" },
    { "block", "block tag", "block tag" },
    { "visible on invisible", "visible on invisible tag", "visible on invisible tag" },
    { "auto accept file transfers", "auto accept file transfers tag",
        "auto accept file transfers tag" },
    { "stealth", "stealth for other contact tag", "all contacts tag" },
    { "all", "all contacts", "all contacts tag" },
    { "sms", "sms recipient", "sms recipient" },
    { "addressbook", "Tag for users created manually", "Tag for users created manually" },
};

} // namespace

VBaseUserModel::VBaseUserModel()
    : QObject(nullptr)
{
    qRegisterMetaType<VTag>("vorlyn::VTag");
    qRegisterMetaType<VTagList>("vorlyn::VTagList");
    qRegisterMetaType<VCommunicationChannel>("VCommunicationChannel");
    qRegisterMetaType<VContact>("VContact");
    qRegisterMetaType<VContactList>();
    qRegisterMetaType<QList<VCommunicationChannel>>();
    qRegisterMetaType<QMultiHash<VContact, int>>();
    qRegisterMetaType<QSet<int>>();
    qRegisterMetaType<VContactSearchRequestList>();
    qRegisterMetaType<Vo::SearchOptions>();
    qRegisterMetaType<Vo::ContactValueType>();
    qRegisterMetaType<Vo::CommunicationChannelType>();
    qRegisterMetaType<Vo::CommunicationChannelStatus>();
    qRegisterMetaType<VBaseUserModel::SenderId>();
    // A cleanup that found a batch running stays pending (m_cleanupPending) until a batch lets
    // go of the store. One lasting connection: connecting while batches emit in other threads
    // would race with them.
    connect(this, &VBaseUserModel::cleanupMutexReleased, this, &VBaseUserModel::deferredCleanup);
}

VBaseUserModel::~VBaseUserModel()
{
    if (m_instance == this)
        m_instance = nullptr;
}

VBaseUserModel *VBaseUserModel::instance()
{
    static QMutex creationMutex;
    QMutexLocker locker(&creationMutex);
    if (!m_instance) {
        m_instance = new VBaseUserModel;
        // Its timer and the deferred cleanup run in the application's thread.
        if (QCoreApplication *app = QCoreApplication::instance())
            m_instance->moveToThread(app->thread());
    }
    return m_instance;
}

QString VBaseUserModel::databaseConnectionName()
{
    return QStringLiteral("usermodel");
}

QMutex *VBaseUserModel::cachedQueryMutex()
{
    return nullptr;
}

QSqlDatabase VBaseUserModel::database()
{
    QMutexLocker locker(&m_mutex);
    return m_database;
}

void VBaseUserModel::setEventPassInterval(int milliseconds)
{
    QMutexLocker locker(&m_mutex);
    m_eventPassInterval = milliseconds;
}

bool VBaseUserModel::databaseExists(int userId) const
{
    return QFile::exists(VDir::userdbDataPath(true) + QLatin1Char('/') + QString::number(userId)
        + QLatin1String(".userdb"));
}

VContact VBaseUserModel::currentUser()
{
    QMutexLocker locker(&m_mutex);
    return m_currentUser;
}

QString VBaseUserModel::currentUserVorlynId()
{
    QMutexLocker locker(&m_mutex);
    return m_currentUserVorlynId;
}

bool VBaseUserModel::isCurrentUser(const VContact &contact)
{
    QMutexLocker locker(&m_mutex);
    return m_currentUser.isValid() && contact == m_currentUser;
}

// --- Cleanup guard ---------------------------------------------------------------------------

bool VBaseUserModel::tryLockCleanup()
{
    if (!m_cleanupMutex.tryLock())
        return false;
    m_cleanupHolder.storeRelease(QThread::currentThread());
    return true;
}

void VBaseUserModel::unlockCleanup()
{
    m_cleanupHolder.storeRelease(nullptr);
    m_cleanupMutex.unlock();
}

void VBaseUserModel::passEventLoop(QElapsedTimer &clock, SenderId sender, bool transaction)
{
    int interval;
    {
        QMutexLocker locker(&m_mutex);
        interval = m_eventPassInterval;
    }
    if (clock.elapsed() <= interval)
        return;
    clock.restart();
    if (transaction)
        commitTransaction();
    m_mutex.unlock();
    emit instance()->beginProcessEvents(sender);
    QCoreApplication::processEvents();
    emit instance()->endProcessEvents(sender);
    m_mutex.lock();
    if (transaction)
        beginImmediateTransaction();
}

// --- Transactions ----------------------------------------------------------------------------

bool VBaseUserModel::beginImmediateTransaction()
{
    QMutexLocker locker(&m_mutex);
    if (m_isInTransaction) {
        VDEBUG("basemodel") << "A transaction is already open";
        return false;
    }
    if (!m_database.isValid() || !m_database.isOpen())
        return false;
    QSqlQuery query(m_database);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        VDEBUG("basemodel") << "Cannot begin transaction:" << query.lastError().text();
        return false;
    }
    m_isInTransaction = true;
    return true;
}

bool VBaseUserModel::commitTransaction()
{
    QMutexLocker locker(&m_mutex);
    m_isInTransaction = false;
    if (!m_database.isValid() || !m_database.isOpen())
        return false;
    if (!m_database.commit()) {
        VDEBUG("basemodel") << "Cannot commit:" << m_database.lastError().text();
        m_database.rollback();
        return false;
    }
    return true;
}

bool VBaseUserModel::rollbackTransaction()
{
    QMutexLocker locker(&m_mutex);
    m_isInTransaction = false;
    if (!m_database.isValid() || !m_database.isOpen())
        return false;
    return m_database.rollback();
}

// --- Schema ----------------------------------------------------------------------------------

bool VBaseUserModel::initializeDatabase()
{
    QMutexLocker locker(&m_mutex);
    QSqlQuery query(m_database);
    const char *pragmas[] = { "PRAGMA encoding = \"UTF-8\"", "PRAGMA temp_store = MEMORY",
        "PRAGMA cache_size = 1000", "PRAGMA page_size = 4096", "PRAGMA synchronous = NORMAL" };
    for (const char *pragma : pragmas) {
        if (!query.exec(QString::fromLatin1(pragma)))
            VDEBUG("basemodel") << pragma << query.lastError().text();
    }

    int version = 0;
    if (query.exec(QStringLiteral("PRAGMA user_version")) && query.next())
        version = query.value(0).toInt();
    query.finish();

    const QString currentVersion = QString::number(0x10300);
    auto run = [&query](const QString &sql) {
        const bool ok = query.exec(sql);
        if (!ok)
            VDEBUG("basemodel") << sql << query.lastError().text();
        return ok;
    };

    if (version == 0 && !m_database.tables().contains(QLatin1String("contactValues"))) {
        beginImmediateTransaction();
        const QStringList statements {
            QStringLiteral("CREATE TABLE IF NOT EXISTS contactValues (localId integer,valueName "
                           "integer,scope integer,value text)"),
            QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS  indexContactIdValueNameScope ON "
                           "contactValues (localId, valueName,scope)"),
            QStringLiteral("CREATE  INDEX IF NOT EXISTS  indexContactValueNameValue ON "
                           "contactValues (valueName,value)"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS tags (localId integer,visibility "
                           "integer,deleteAfterLogout integer,systemTag integer,tag text NOT "
                           "NULL COLLATE NOCASE,lowerTag NOT NULL)"),
            QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS  indexTagsLocalIdTag ON tags "
                           "(localId,lowerTag)"),
            QStringLiteral("CREATE  INDEX IF NOT EXISTS  indexTagsAll ON tags (localId,lowerTag "
                           "COLLATE NOCASE,visibility,deleteAfterLogout,systemTag)"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS communicationChannels (localId integer "
                           "NOT NULL,status integer NOT NULL,type integer NOT NULL,id text "
                           "COLLATE NOCASE,isDefault integer DEFAULT %1,role integer DEFAULT "
                           "%2,scope integer DEFAULT %3,account text NOT NULL,remove "
                           "integer,statusText text,ctype integer DEFAULT 0,flags integer "
                           "DEFAULT 0,oldid text NULL)")
                .arg(int(Vo::NoDefaultChannel))
                .arg(int(Vo::UnknownRole))
                .arg(int(Vo::DefaultChannelScope)),
            QStringLiteral("CREATE INDEX IF NOT EXISTS indexVivudoreraAll ON "
                           "communicationChannels (localId,status,type,id)"),
            QStringLiteral("CREATE UNIQUE INDEX IF NOT EXISTS "
                           "indexVivudoreraLocalIdTypeRovedavovIdAccountId ON "
                           "communicationChannels (localId,type,id,account)"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS indexLocalIdRole ON "
                           "communicationChannels (localId,role)"),
            QStringLiteral("CREATE INDEX IF NOT EXISTS indexVivudoreraLocalIdRovedavovId ON "
                           "communicationChannels (localId,id)"),
            QStringLiteral("PRAGMA user_version = ") + currentVersion,
        };
        for (const QString &sql : statements)
            run(sql);
        VDEBUG("basemodel") << statements.last();
        commitTransaction();
        return true;
    }

    if (version >= 0x10300)
        return false;

    // All steps in one transaction: a crash or a failed update between two of them must not
    // leave a half migrated store (lowerTag without values, or a new version over old data).
    // An ALTER may fail harmlessly (the column exists); a failed UPDATE undoes the migration.
    if (!beginImmediateTransaction()) {
        VDEBUG("basemodel") << "Cannot migrate the store: no transaction";
        return false;
    }
    bool updateFailed = false;
    if (version < 0x10100) {
        if (run(QStringLiteral("ALTER TABLE tags  ADD COLUMN lowerTag text")))
            updateFailed |= !run(QStringLiteral("UPDATE  tags SET lowerTag = lower(tag)"));
        updateFailed |= !run(
            QStringLiteral("UPDATE  communicationChannels SET isDefault = %1 WHERE isDefault = 1")
                .arg(int(Vo::DefaultChannel)));
    }
    if (version < 0x10200) {
        run(QStringLiteral(
            "ALTER TABLE communicationChannels  ADD COLUMN ctype integer DEFAULT 0"));
        run(QStringLiteral(
            "ALTER TABLE communicationChannels  ADD COLUMN flags integer DEFAULT 0"));
        if (query.prepare(
                QStringLiteral("UPDATE  contactValues SET value = '' WHERE valueName= ?"))) {
            query.bindValue(0, int(Vo::PictureHashRole));
            if (!query.exec()) {
                VDEBUG("basemodel") << "Cannot empty picture hashes:" << query.lastError().text();
                updateFailed = true;
            }
        } else {
            updateFailed = true;
        }
    }
    run(QStringLiteral("ALTER TABLE communicationChannels  ADD COLUMN oldid NULL"));
    const QString last = QStringLiteral("PRAGMA user_version = ") + currentVersion;
    updateFailed |= !run(last);
    VDEBUG("basemodel") << last;
    query.finish();
    if (updateFailed) {
        VDEBUG("basemodel") << "Migration failed and was undone";
        rollbackTransaction();
    } else if (!commitTransaction()) {
        VDEBUG("basemodel") << "Migration rolled back";
    }
    return false;
}

// --- Lifecycle -------------------------------------------------------------------------------

bool VBaseUserModel::initialize(const QString &userId)
{
    VDEBUG("basemodel") << "Initialize store";
    // The id becomes part of a file name: only a decimal VorlynId is accepted.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}$"));
    if (!digits.match(userId).hasMatch()) {
        VDEBUG("basemodel") << "Refusing a user id that is not a decimal number";
        return false;
    }
    VBaseUserModel *self = instance();

    if (m_initialized && !cleanup()) {
        // A batch still runs. Cancel the deferred cleanup (it would close the new store later)
        // and close the old store here once the batch has let go of it.
        {
            QMutexLocker locker(&m_mutex);
            m_cleanupPending = false;
        }
        if (m_cleanupHolder.loadAcquire() == QThread::currentThread()) {
            VDEBUG("basemodel") << "Cannot open a store from inside a running batch";
            return false;
        }
        m_cleanupMutex.lock();
        m_cleanupHolder.storeRelease(QThread::currentThread());
        runCleanup();
    }

    VSqliteDriver::registerDriver();
    QString fileName;
    if (VorlynUtilities::hasStartParameter(QStringLiteral("--withnewtempuserdb"))) {
        fileName = QStringLiteral("%1/testusermodel.%2.userdb")
                       .arg(QDir::tempPath())
                       .arg(QDateTime::currentSecsSinceEpoch());
    } else {
        fileName = QStringLiteral("%1/%2.userdb").arg(VDir::userdbDataPath(true), userId);
    }

    m_mutex.lock();
    m_initialized = true;
    m_database = QSqlDatabase::addDatabase(VSqliteDriver::driverName(), databaseConnectionName());
    VDEBUG("basemodel") << "Connection exists:" << QSqlDatabase::contains(databaseConnectionName());
    m_database.setDatabaseName(fileName);
    if (!m_database.open()) {
        VDEBUG("basemodel") << "Cannot open the store:" << m_database.lastError().text();
        m_mutex.unlock();
        return false;
    }
    initializeDatabase();
    m_currentUserVorlynId = userId;
    m_mutex.unlock();

    VContact own = contactOf(int(Vo::VorlynIdRole), userId);
    if (!own.isValid())
        own = createCurrentUserContact();
    if (!own.isValid()) {
        VDEBUG("basemodel") << "Cannot make the user's own contact";
        return false;
    }
    {
        QMutexLocker locker(&m_mutex);
        m_currentUser = own;
    }
    VContact::setCurrentUser(own, userId);

    if (!defaultCommunicationChannel(own, Vo::VorlynRovedavov).isValid()) {
        VCommunicationChannel channel;
        channel.setContact(own);
        channel.setType(Vo::VorlynRovedavov);
        channel.setId(userId);
        channel.setAccountId(userId);
        channel.setDefault(Vo::DefaultChannel);
        addOrUpdateCommunicationChannel(channel, Synchronizer);
    }

    setAllContactsOffline(Vo::CommunicationChannelUnknown, QString(), NoSenderId);

    VLogger::initialize(userId);
    initializeBlinkingContactSet();
    QMetaObject::invokeMethod(
        self,
        [self] {
            QMutexLocker locker(&m_mutex);
            if (m_blinkTimer == 0 && m_initialized)
                m_blinkTimer = self->startTimer(1000);
        },
        Qt::AutoConnection);

    emit self->initialized();
    emit self->currentUserChanged();
    return own.isValid();
}

bool VBaseUserModel::cleanup()
{
    instance(); // makes the signal object and its deferred-cleanup connection
    {
        QMutexLocker locker(&m_mutex);
        if (!m_initialized || !m_database.isValid())
            return true;
    }
    if (!tryLockCleanup()) {
        QMutexLocker locker(&m_mutex);
        m_cleanupPending = true;
        VDEBUG("basemodel") << "Cleanup deferred until the running batch ends";
        return false;
    }
    return runCleanup();
}

void VBaseUserModel::deferredCleanup()
{
    {
        QMutexLocker locker(&m_mutex);
        if (!m_cleanupPending)
            return;
    }
    cleanup();
}

// Closes the store. The caller holds the cleanup guard; it is released here.
bool VBaseUserModel::runCleanup()
{
    VBaseUserModel *self = instance();
    emit self->aboutToBeCleaned();

    m_mutex.lock();
    m_cleanupPending = false;
    if (m_blinkTimer != 0) {
        const int timer = m_blinkTimer;
        m_blinkTimer = 0;
        QMetaObject::invokeMethod(
            self, [self, timer] { self->killTimer(timer); }, Qt::AutoConnection);
    }
    cleanupBlinkingContactSet();
    removeAllDeleteAfterLogoutTags();
    removeAllDeleteAfterLogoutContacts();
    m_localIdCounter = -1;
    m_currentUser = VContact(-1);
    m_currentUserVorlynId.clear();
    VContact::setCurrentUser(VContact(-1), QString());
    m_defaultCommunicationChannelHash.clear();
    VUserModelQuery::clearCache();
    if (m_database.isOpen()) {
        QSqlQuery analyze(m_database);
        if (!analyze.exec(QStringLiteral("ANALYZE")))
            VDEBUG("basemodel") << "ANALYZE failed:" << analyze.lastError().text();
    }
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(databaseConnectionName());
    m_isInTransaction = false;
    m_mutex.unlock();
    VLogger::cleanup();

    unlockCleanup();
    QMutexLocker locker(&m_mutex);
    m_initialized = false;
    return true;
}

// --- Tag names -------------------------------------------------------------------------------

QString VBaseUserModel::translatedTag(const QString &tag)
{
    for (const VBaseUserModelTag &entry : vBaseUserModelTags) {
        if (tag == QLatin1String(entry.native))
            return tr(entry.native, entry.translatedComment);
    }
    return tag;
}

QString VBaseUserModel::nativeTag(const QString &text)
{
    // The order differs from translatedTag(): "all" is tried before "stealth".
    static const int order[] = { 0, 1, 2, 3, 5, 4, 6, 7 };
    for (int index : order) {
        const VBaseUserModelTag &entry = vBaseUserModelTags[index];
        if (text == tr(entry.native, entry.nativeComment))
            return QString::fromLatin1(entry.native);
    }
    return text;
}

QDebug operator<<(QDebug debug, const QPair<VContact, Vo::ContactModelRoles> &pair)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "RCPair(" << pair.first << ", ";
    if (const char *key = QMetaEnum::fromType<Vo::ContactModelRoles>().valueToKey(pair.second))
        debug << key;
    else
        debug << int(pair.second);
    debug << ")";
    return debug;
}

} // namespace vorlyn
