#ifndef VORLYN_VLOGGER_H
#define VORLYN_VLOGGER_H

#include "vcommunicationchannel.h"
#include "vcontact.h"
#include "vcore_export.h"
#include "vo.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <QUuid>

namespace vorlyn {

// One chat message as the history store returns it.
struct VCORE_EXPORT MessageStruct
{
    VContact contact = VContact(-1);
    QDateTime created;
    QString message;
    Vo::ChatType chatType = Vo::SingleChatType;
    Vo::CommunicationDirection direction = Vo::OutgoingCommunication;
    Vo::CommunicationChannelType channelType = Vo::CommunicationChannelUnknown;
};

// One SMS as the history store returns it.
struct VCORE_EXPORT SmsStruct
{
    VContact contact = VContact(-1);
    QDateTime created;
    QString message;
};

/*
 * The signed-in user's history of chats, file transfers, SMS, calls and web-folder transfers:
 * one SQLite file per user ("<log folder>/<id>.logdb2") on the connection "logger", with the
 * user's contact store attached as "userdb" so that history rows can be joined to contacts.
 *
 * Static only. Rows name their channel by the key "id TAB type TAB account".
 *
 * Threads: any thread. mutex() (non-recursive) guards the connection handle and the statement
 * cache and is held around every statement; the history center takes it around its own
 * statements on the "logger" connection. Before initialize() and after cleanup() every
 * operation does nothing and reads return nothing.
 */
class VCORE_EXPORT VLogger
{
public:
    static void initialize(const QString &userId);
    static void cleanup();
    static void deleteAll();

    static QMutex *mutex();
    static QMutex *cachedQueryMutex();
    static QString databaseConnectionName();

    static QString channelToString(const VCommunicationChannel &channel);
    static VContact stringToContact(const QString &key);

    static void appendChatMessage(const VCommunicationChannel &channel, const QString &message,
        Vo::CommunicationDirection direction, Vo::ChatType chatType, const QDateTime &dateTime,
        const QUuid &sessionId = QUuid());
    static void changeLastChatMessage(const VCommunicationChannel &channel, const QString &message,
        Vo::CommunicationDirection direction, const QDateTime &dateTime);
    static void appendFileTransfer(const VCommunicationChannel &channel, const QDateTime &dateTime,
        Vo::CommunicationDirection direction, const QString &filePath, quint64 size,
        const QString &mimeType);
    static void appendWebfolder(const VCommunicationChannel &channel, const QDateTime &dateTime,
        Vo::CommunicationDirection direction, const QString &filePath, quint64 size,
        const QString &mimeType);
    static void appendSms(const QList<VCommunicationChannel> &recipients, const QString &message);
    static void appendVoip(const VCommunicationChannel &channel,
        Vo::CommunicationDirection direction, int durationSeconds, const QString &id,
        Vo::VoipLoggerOption option);

    static QList<MessageStruct> lastMessages(const VContact &contact, int count);
    static QList<SmsStruct> lastSms(int count);

private:
    friend class VLoggerQuery;

    VLogger() = default;
    ~VLogger() = default;

    static bool appendChatMessageLocked(const VCommunicationChannel &channel,
        const QString &message, Vo::CommunicationDirection direction, Vo::ChatType chatType,
        const QDateTime &dateTime, const QUuid &sessionId);
    static void appendTransferLocked(const char *sql, const VCommunicationChannel &channel,
        const QDateTime &dateTime, Vo::CommunicationDirection direction, const QString &filePath,
        quint64 size, const QString &mimeType);
};

} // namespace vorlyn

Q_DECLARE_METATYPE(vorlyn::MessageStruct)
Q_DECLARE_METATYPE(vorlyn::SmsStruct)

#endif
