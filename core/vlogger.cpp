#include "vlogger.h"

#include "sql/vsqlitedriver.h"
#include "vbaseusermodel.h"
#include "vdebug.h"
#include "vdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <map>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace vorlyn {

namespace {

const QString s_vLoggerConnection = QStringLiteral("logger");

// Guarded by s_vLoggerMutex.
QMutex s_vLoggerMutex;
QSqlDatabase s_vLoggerDatabase;
std::map<QString, std::unique_ptr<QSqlQuery>> s_vLoggerCache;

qint64 vLoggerSeconds(const QDateTime &dateTime)
{
    // Stored as an unsigned 32-bit number of seconds since 1970.
    return qint64(quint32(dateTime.toSecsSinceEpoch()));
}

qint64 vLoggerNow()
{
    return vLoggerSeconds(QDateTime::currentDateTime());
}

QDateTime vLoggerDateTime(const QVariant &seconds)
{
    return QDateTime::fromSecsSinceEpoch(qint64(seconds.toUInt()));
}

// A plain statement on the history connection, for the set-up and the bulk deletion.
bool vLoggerExec(const QString &sql)
{
    QSqlQuery query(s_vLoggerDatabase);
    if (!query.exec(sql)) {
        VDEBUG("logger") << "Statement failed:" << sql << query.lastError().text();
        return false;
    }
    return true;
}

} // namespace

/*
 * One statement on the "logger" connection, prepared once per connection through the statement
 * cache. Without the connection every member does nothing. The caller holds the store mutex for
 * the statement's whole life.
 */
class VLoggerQuery
{
public:
    explicit VLoggerQuery(const QString &sql)
        : m_sql(sql)
    {
        m_live = QSqlDatabase::contains(s_vLoggerConnection) && s_vLoggerDatabase.isOpen();
        if (!m_live)
            return;
        auto cached = s_vLoggerCache.find(sql);
        if (cached != s_vLoggerCache.end()) {
            m_query = cached->second.get();
            return;
        }
        auto query = std::make_unique<QSqlQuery>(s_vLoggerDatabase);
        if (!query->prepare(sql)) {
            VDEBUG("logger") << "Cannot prepare" << sql << query->lastError().text();
            m_live = false;
            return;
        }
        m_query = query.get();
        s_vLoggerCache.emplace(sql, std::move(query));
    }
    ~VLoggerQuery()
    {
        if (m_live && QSqlDatabase::contains(s_vLoggerConnection))
            m_query->finish();
    }
    VLoggerQuery(const VLoggerQuery &) = delete;
    VLoggerQuery &operator=(const VLoggerQuery &) = delete;

    bool exec()
    {
        if (!m_live)
            return false;
        if (!m_query->exec()) {
            VDEBUG("logger") << "Statement failed:" << m_sql << m_query->lastError().text();
            return false;
        }
        return true;
    }
    void bindValue(int position, const QVariant &value)
    {
        if (m_live)
            m_query->bindValue(position, value);
    }
    bool next() { return m_live && m_query->next(); }
    QVariant value(int column) const { return m_live ? m_query->value(column) : QVariant(); }

private:
    QString m_sql;
    bool m_live = false;
    QSqlQuery *m_query = nullptr; // owned by the statement cache
};

QMutex *VLogger::mutex()
{
    return &s_vLoggerMutex;
}

QMutex *VLogger::cachedQueryMutex()
{
    return nullptr;
}

QString VLogger::databaseConnectionName()
{
    return s_vLoggerConnection;
}

QString VLogger::channelToString(const VCommunicationChannel &channel)
{
    return QStringLiteral("%1\t%2\t%3")
        .arg(channel.id())
        .arg(int(channel.type()))
        .arg(channel.accountId());
}

VContact VLogger::stringToContact(const QString &key)
{
    const QStringList parts = key.split(QLatin1Char('\t'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() < 3)
        return VContact(-1);
    return VBaseUserModel::contactOf(
        Vo::CommunicationChannelType(parts.at(1).toInt()), QVariant(parts.at(0)), parts.at(2));
}

void VLogger::initialize(const QString &userId)
{
    // The id names the history file and the contact store file: a decimal VorlynId only.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}$"));
    if (!digits.match(userId).hasMatch()) {
        VDEBUG("logger") << "Refusing a user id that is not a decimal number";
        return;
    }
    QMutexLocker locker(&s_vLoggerMutex);
    VSqliteDriver::registerDriver();
    if (QSqlDatabase::contains(s_vLoggerConnection)) {
        // Statements prepared on the old connection would not work on the new one.
        s_vLoggerCache.clear();
        s_vLoggerDatabase = QSqlDatabase();
        QSqlDatabase::removeDatabase(s_vLoggerConnection);
    }
    s_vLoggerDatabase = QSqlDatabase::addDatabase(VSqliteDriver::driverName(), s_vLoggerConnection);
    s_vLoggerDatabase.setDatabaseName(
        QStringLiteral("%1/%2.logdb2").arg(VDir::logDataPath(true), userId));
    if (!s_vLoggerDatabase.open()) {
        VDEBUG("logger") << "Cannot open the history:" << s_vLoggerDatabase.lastError().text();
        return;
    }

    vLoggerExec(QStringLiteral("PRAGMA encoding = \"UTF-8\""));
    vLoggerExec(QStringLiteral("PRAGMA temp_store = MEMORY"));
    vLoggerExec(QStringLiteral("PRAGMA cache_size = 1000"));
    vLoggerExec(QStringLiteral("PRAGMA page_size = 4096"));
    vLoggerExec(QStringLiteral("PRAGMA synchronous = NORMAL"));

    if (!s_vLoggerDatabase.tables(QSql::Tables).contains(QLatin1String("chat2"))) {
        vLoggerExec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS chat2 (channel TEXT NOT NULL, created INTEGER NOT NULL, "
            "message TEXT NOT NULL,chatType INTEGER NOT NULL,direction INTEGER NOT NULL,sessionId "
            "BLOB DEFAULT NULL,channelType INTEGER NOT NULL)"));
    } else {
        // Files from before the column existed gain it; on newer files this fails harmlessly.
        QSqlQuery alter(s_vLoggerDatabase);
        alter.exec(QStringLiteral("ALTER TABLE chat2  ADD COLUMN channelType INTEGER DEFAULT 0"));
    }
    const QList<QPair<QString, QString>> tables {
        { QStringLiteral("fileTransfer2"),
            QStringLiteral(
                "CREATE TABLE IF NOT EXISTS fileTransfer2 (channel TEXT NOT NULL, "
                "created INTEGER NOT NULL, direction INTEGER NOT NULL,directory TEXT NOT "
                "NULL,fileName TEXT NOT NULL,size INTEGER NOT NULL,mimeType TEXT "
                "DEFAULT NULL)") },
        { QStringLiteral("sms2"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS sms2 (channel TEXT NOT NULL, created "
                           "INTEGER NOT NULL, message TEXT NOT NULL)") },
        { QStringLiteral("webfolder2"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS webfolder2 (channel TEXT NOT NULL, created "
                           "INTEGER NOT NULL, direction INTEGER NOT NULL,directory TEXT NOT "
                           "NULL,fileName TEXT NOT NULL,size INTEGER NOT NULL,mimeType TEXT "
                           "DEFAULT NULL)") },
        { QStringLiteral("voip2"),
            QStringLiteral("CREATE TABLE IF NOT EXISTS voip2 (channel TEXT NOT NULL, created "
                           "INTEGER NOT NULL, voipType INTEGER,duration INTEGER NOT "
                           "NULL,direction INTEGER NOT NULL,callStatus INTEGER NOT NULL,id "
                           "TEXT,sessionId BLOB DEFAULT NULL)") },
    };
    for (const auto &table : tables) {
        if (!s_vLoggerDatabase.tables(QSql::Tables).contains(table.first))
            vLoggerExec(table.second);
    }
    vLoggerExec(QStringLiteral(
        "CREATE  INDEX IF NOT EXISTS fileTransferIndex3 ON fileTransfer2 ( channel )"));

    // The contact store is the user's alone: when attaching would create it, create it private.
    const QString userdb = QStringLiteral("%1/%2.userdb").arg(VDir::userdbDataPath(true), userId);
    if (!QFile::exists(userdb)) {
        const int fd = ::open(
            QFile::encodeName(userdb).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            ::close(fd);
    }
    QString literal = userdb;
    literal.replace(QLatin1Char('\''), QLatin1String("''"));
    vLoggerExec(QStringLiteral("ATTACH DATABASE %1 AS userdb")
                    .arg(QLatin1Char('\'') + literal + QLatin1Char('\'')));
}

void VLogger::cleanup()
{
    // Under the mutex, so that no statement of another thread is running on the connection
    // while it goes away.
    QMutexLocker locker(&s_vLoggerMutex);
    if (QSqlDatabase::contains(s_vLoggerConnection))
        s_vLoggerCache.clear();
    if (s_vLoggerDatabase.isValid())
        s_vLoggerDatabase.close();
    s_vLoggerDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(s_vLoggerConnection);
}

void VLogger::deleteAll()
{
    QMutexLocker locker(&s_vLoggerMutex);
    if (!QSqlDatabase::contains(s_vLoggerConnection) || !s_vLoggerDatabase.isOpen())
        return;
    vLoggerExec(QStringLiteral("DELETE  FROM chat2"));
    vLoggerExec(QStringLiteral("DELETE  FROM voip2"));
    vLoggerExec(QStringLiteral("DELETE  FROM sms2"));
    vLoggerExec(QStringLiteral("DELETE  FROM fileTransfer2"));
    vLoggerExec(QStringLiteral("DELETE  FROM webFolder2"));
}

void VLogger::appendChatMessage(const VCommunicationChannel &channel, const QString &message,
    Vo::CommunicationDirection direction, Vo::ChatType chatType, const QDateTime &dateTime,
    const QUuid &sessionId)
{
    QMutexLocker locker(&s_vLoggerMutex);
    appendChatMessageLocked(channel, message, direction, chatType, dateTime, sessionId);
}

bool VLogger::appendChatMessageLocked(const VCommunicationChannel &channel, const QString &message,
    Vo::CommunicationDirection direction, Vo::ChatType chatType, const QDateTime &dateTime,
    const QUuid &sessionId)
{
    if (chatType == Vo::MultiChatType) {
        VLoggerQuery query(QStringLiteral(
            "INSERT INTO chat2 (channel, created, message, chatType, direction, sessionId, "
            "channelType) VALUES (?,  ?,  ?,  ?, ?, ?, ?)"));
        query.bindValue(0, channelToString(channel));
        query.bindValue(1, vLoggerSeconds(dateTime));
        query.bindValue(2, message);
        query.bindValue(3, int(Vo::MultiChatType));
        query.bindValue(4, int(direction));
        query.bindValue(5, sessionId.toString());
        query.bindValue(6, int(channel.type()));
        return query.exec();
    }
    VLoggerQuery query(
        QStringLiteral("INSERT INTO chat2 (channel, created, message, chatType, direction, "
                       "channelType) VALUES (?,  ?,  ?,  ?, ?, ?)"));
    query.bindValue(0, channelToString(channel));
    query.bindValue(1, vLoggerSeconds(dateTime));
    query.bindValue(2, message);
    query.bindValue(3, int(chatType));
    query.bindValue(4, int(direction));
    query.bindValue(5, int(channel.type()));
    return query.exec();
}

// Replaces the newest single-chat message of the channel and direction, keeping its time. Only
// that one row goes, found by its row id: other messages of the same second stay. Select,
// delete and the new row are one transaction under the mutex, so no other writer comes between.
void VLogger::changeLastChatMessage(const VCommunicationChannel &channel, const QString &message,
    Vo::CommunicationDirection direction, const QDateTime &)
{
    QMutexLocker locker(&s_vLoggerMutex);
    {
        VLoggerQuery begin(QStringLiteral("BEGIN IMMEDIATE"));
        if (!begin.exec())
            return;
    }
    bool ok = true;
    qint64 created = vLoggerNow();
    {
        VLoggerQuery newest(QStringLiteral(
            "SELECT rowid, created FROM chat2 WHERE channel = ? AND chatType = ? AND direction = ? "
            "AND channelType = ? ORDER BY created  DESC, rowid DESC LIMIT 1"));
        newest.bindValue(0, channelToString(channel));
        newest.bindValue(1, int(Vo::SingleChatType));
        newest.bindValue(2, int(direction));
        newest.bindValue(3, int(channel.type()));
        ok = newest.exec();
        if (ok && newest.next()) {
            const qint64 rowid = newest.value(0).toLongLong();
            created = newest.value(1).toLongLong();
            VLoggerQuery remove(QStringLiteral("DELETE FROM chat2 WHERE rowid = ?"));
            remove.bindValue(0, rowid);
            ok = remove.exec();
        }
    }
    if (ok) {
        ok = appendChatMessageLocked(channel, message, direction, Vo::SingleChatType,
            QDateTime::fromSecsSinceEpoch(created), QUuid());
    }
    VLoggerQuery end(ok ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
    if (!end.exec() && ok) {
        VLoggerQuery rollback(QStringLiteral("ROLLBACK"));
        rollback.exec();
    }
}

void VLogger::appendTransferLocked(const char *sql, const VCommunicationChannel &channel,
    const QDateTime &dateTime, Vo::CommunicationDirection direction, const QString &filePath,
    quint64 size, const QString &mimeType)
{
    const QFileInfo info(filePath);
    VLoggerQuery query(QString::fromLatin1(sql));
    query.bindValue(0, channelToString(channel));
    query.bindValue(1, vLoggerSeconds(dateTime));
    query.bindValue(2, int(direction));
    query.bindValue(3, info.dir().path());
    query.bindValue(4, info.fileName());
    query.bindValue(5, QVariant::fromValue<quint64>(size));
    query.bindValue(6, mimeType);
    query.exec();
}

void VLogger::appendFileTransfer(const VCommunicationChannel &channel, const QDateTime &dateTime,
    Vo::CommunicationDirection direction, const QString &filePath, quint64 size,
    const QString &mimeType)
{
    QMutexLocker locker(&s_vLoggerMutex);
    appendTransferLocked("INSERT INTO filetransfer2 (channel, created, direction, directory, "
                         "fileName, size, mimeType) VALUES (?,  ?,  ?,  ?, ?, ?, ?)",
        channel, dateTime, direction, filePath, size, mimeType);
}

void VLogger::appendWebfolder(const VCommunicationChannel &channel, const QDateTime &dateTime,
    Vo::CommunicationDirection direction, const QString &filePath, quint64 size,
    const QString &mimeType)
{
    QMutexLocker locker(&s_vLoggerMutex);
    appendTransferLocked("INSERT INTO webfolder2 (channel, created, direction, directory, "
                         "fileName, size, mimeType) VALUES (?,  ?,  ?,  ?, ?, ?, ?)",
        channel, dateTime, direction, filePath, size, mimeType);
}

void VLogger::appendSms(const QList<VCommunicationChannel> &recipients, const QString &message)
{
    QMutexLocker locker(&s_vLoggerMutex);
    for (const VCommunicationChannel &recipient : recipients) {
        VLoggerQuery query(
            QStringLiteral("INSERT INTO sms2 (channel, created, message) VALUES (?,  ?,  ?)"));
        query.bindValue(0, channelToString(recipient));
        query.bindValue(1, vLoggerNow());
        query.bindValue(2, message);
        query.exec();
    }
}

void VLogger::appendVoip(const VCommunicationChannel &channel, Vo::CommunicationDirection direction,
    int durationSeconds, const QString &id, Vo::VoipLoggerOption option)
{
    QMutexLocker locker(&s_vLoggerMutex);
    VLoggerQuery query(QStringLiteral("INSERT INTO voip2 (channel, created,  voipType, direction, "
                                      "duration, id, callStatus) VALUES (?,  ?,  ?,  ?, ?, ?, ?)"));
    query.bindValue(0, channelToString(channel));
    query.bindValue(1, vLoggerNow() - durationSeconds);
    query.bindValue(2, 0);
    query.bindValue(3, int(direction));
    query.bindValue(4, durationSeconds);
    query.bindValue(5, id);
    query.bindValue(6, int(option));
    query.exec();
}

QList<MessageStruct> VLogger::lastMessages(const VContact &contact, int count)
{
    QMutexLocker locker(&s_vLoggerMutex);
    QList<MessageStruct> messages;
    VLoggerQuery query(
        QStringLiteral("SELECT created, message, chatType, direction, channelType FROM chat2 "
                       "WHERE channel IN (SELECT id || '\t' || type || '\t' || account FROM "
                       "communicationChannels WHERE localId = ?) AND chatType <> %1 ORDER BY "
                       "created  DESC, rowid DESC LIMIT ?")
            .arg(QLatin1String("0")));
    query.bindValue(0, contact.toLocalId());
    query.bindValue(1, count);
    if (!query.exec())
        return messages;
    while (query.next()) {
        MessageStruct message;
        message.contact = contact;
        message.created = vLoggerDateTime(query.value(0));
        message.message = query.value(1).toString();
        message.chatType = Vo::ChatType(query.value(2).toInt());
        message.direction = Vo::CommunicationDirection(query.value(3).toInt());
        message.channelType = Vo::CommunicationChannelType(query.value(4).toInt());
        messages.prepend(message);
    }
    return messages;
}

QList<SmsStruct> VLogger::lastSms(int count)
{
    QList<SmsStruct> messages;
    QStringList keys;
    {
        QMutexLocker locker(&s_vLoggerMutex);
        VLoggerQuery query(QStringLiteral("SELECT channel, created, message FROM sms2 ORDER BY "
                                          "created  DESC, rowid DESC LIMIT ?"));
        query.bindValue(0, count);
        if (!query.exec())
            return messages;
        while (query.next()) {
            SmsStruct sms;
            sms.created = vLoggerDateTime(query.value(1));
            sms.message = query.value(2).toString();
            messages.prepend(sms);
            keys.prepend(query.value(0).toString());
        }
    }
    // The recipients' contacts come from the contact store, asked without holding this store's
    // mutex (the contact store may call into the history under its own lock).
    for (int i = 0; i < messages.size(); ++i)
        messages[i].contact = stringToContact(keys.at(i));
    return messages;
}

} // namespace vorlyn
