#ifndef VORLYN_DROPSTESTSUPPORT_H
#define VORLYN_DROPSTESTSUPPORT_H

// Shared helpers of the drop tests: a fresh real contact store per test, a look at its file
// through the sqlite3 command line, and drags sent to a widget as Qt delivers them.

#include "vbaseusermodel.h"
#include "vdir.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace dropstest {

// Opens a fresh store for a user id of its own and returns that id; empty on failure.
inline QString signInFreshStore()
{
    static int user = 9100;
    const QString id = QString::number(++user);
    if (!vorlyn::VBaseUserModel::initialize(id))
        return QString();
    return id;
}

inline QString storeFile(const QString &userId)
{
    return vorlyn::VDir::userdbDataPath(true) + QLatin1Char('/') + userId
        + QStringLiteral(".userdb");
}

// Runs SQL on the store file through the sqlite3 command line; its output, trimmed.
inline QString sqlite(const QString &userId, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), { storeFile(userId), sql });
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<sqlite3 failed>");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

inline QStringList sqliteRows(const QString &userId, const QString &sql)
{
    const QString out = sqlite(userId, sql);
    return out.isEmpty() ? QStringList() : out.split(QLatin1Char('\n'));
}

// The local ids of the live contacts that own the e-mail address, as the file holds them.
inline QStringList ownersOfAddress(const QString &userId, const QString &address)
{
    return sqliteRows(userId,
        QStringLiteral("SELECT DISTINCT localId FROM communicationChannels WHERE type = 20000 "
                       "AND id = '%1' AND remove IS NULL ORDER BY localId;")
            .arg(address));
}

// The contact's tags in the file as "tag:visible:system", sorted.
inline QStringList storedTags(const QString &userId, int localId)
{
    return sqliteRows(userId,
        QStringLiteral("SELECT tag || ':' || visibility || ':' || systemTag FROM tags WHERE "
                       "localId = %1 ORDER BY lowerTag;")
            .arg(localId));
}

// The contact's live channels in the file as "type:id:role:scope", sorted.
inline QStringList storedChannels(const QString &userId, int localId)
{
    return sqliteRows(userId,
        QStringLiteral("SELECT type || ':' || id || ':' || role || ':' || scope FROM "
                       "communicationChannels WHERE localId = %1 AND remove IS NULL ORDER BY "
                       "type, role, id;")
            .arg(localId));
}

// One value of the contact in the file, whichever scope holds it.
inline QString storedValue(const QString &userId, int localId, int role)
{
    return sqlite(userId,
        QStringLiteral("SELECT value FROM contactValues WHERE localId = %1 AND valueName = %2 "
                       "ORDER BY scope LIMIT 1;")
            .arg(localId)
            .arg(role));
}

inline int storedContactCount(const QString &userId)
{
    return sqlite(userId, QStringLiteral("SELECT COUNT(DISTINCT localId) FROM contactValues;"))
        .toInt();
}

// Sends a drag's enter to the widget as Qt does: ignored until someone takes it. Returns
// whether it was taken.
inline bool sendDragEnter(QWidget *widget, QMimeData *data, QPoint at = QPoint(5, 5))
{
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
    enter.setDropAction(Qt::IgnoreAction);
    enter.ignore();
    QCoreApplication::sendEvent(widget, &enter);
    return enter.isAccepted();
}

inline bool sendDrop(QWidget *widget, QMimeData *data, QPoint at = QPoint(5, 5))
{
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, {});
    drop.setDropAction(Qt::IgnoreAction);
    drop.ignore();
    QCoreApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
}

// A drop that the widget's drop handler is asked about directly, as its event filter is: Qt
// itself sends drops only to a widget that took the drag's enter. Returns whether it was taken.
inline bool filterDrop(QObject *filter, QWidget *widget, QMimeData *data)
{
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, {});
    drop.setDropAction(Qt::IgnoreAction);
    drop.ignore();
    const bool consumed = filter->eventFilter(widget, &drop);
    return consumed && drop.isAccepted();
}

inline void sendDragLeave(QWidget *widget)
{
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(widget, &leave);
}

} // namespace dropstest

#endif
