#include "voiplogger.h"

#include "vcomponentcommunication.h"
#include "vdebug.h"
#include "voipdatabase.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace vorlyn {

VoipLogger *VoipLogger::m_Instance = nullptr;

VoipLogger::VoipLogger()
    : QObject(nullptr)
{ }

VoipLogger::~VoipLogger()
{
    if (m_Instance == this)
        m_Instance = nullptr;
}

VoipLogger *VoipLogger::instance()
{
    if (!m_Instance)
        m_Instance = new VoipLogger;
    return m_Instance;
}

int VoipLogger::insert(
    int direction, VVoip::VoipType type, const VContact &contact, const QString &dialed)
{
    QSqlQuery query(VoipDatabase::initDatabase());
    query.prepare(direction == 0
            ? QStringLiteral("INSERT INTO voiphistory(type, timestamp, direction, localid, "
                             "dialed) VALUES (:type, :timestamp, 0, :localid, :dialed);")
            : QStringLiteral("INSERT INTO voiphistory(type, timestamp, direction, localid, "
                             "dialed) VALUES (:type, :timestamp, 1, :localid, :dialed);"));
    query.bindValue(QStringLiteral(":type"), int(type));
    query.bindValue(QStringLiteral(":timestamp"),
        QDateTime::currentDateTime()
            .toString(Qt::ISODate)
            .replace(QLatin1Char('T'), QLatin1Char(' ')));
    query.bindValue(QStringLiteral(":localid"), contact.toLocalId());
    query.bindValue(QStringLiteral(":dialed"), dialed);
    if (!query.exec()) {
        VDEBUG("voiplog") << "Cannot write the call:" << query.lastError().text();
        return -1;
    }
    if (!query.exec(QStringLiteral("SELECT last_insert_rowid();")) || !query.next()) {
        VDEBUG("voiplog") << "Cannot read the call's id:" << query.lastError().text();
        return -1;
    }
    return query.value(0).toInt();
}

int VoipLogger::incoming(VVoip::VoipType type, const VContact &contact, const QString &dialed)
{
    return insert(0, type, contact, dialed.isEmpty() ? contact.nickname() : dialed);
}

int VoipLogger::outgoing(VVoip::VoipType type, const VContact &contact, QString dialed)
{
    return insert(1, type, contact, dialed);
}

void VoipLogger::connected(int id)
{
    if (id == -1)
        return;
    QSqlQuery query(VoipDatabase::initDatabase());
    query.prepare(
        QStringLiteral("UPDATE voiphistory SET connected = datetime('now') WHERE id = :id;"));
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec())
        VDEBUG("voiplog") << "Cannot mark the call connected:" << query.lastError().text();
}

bool VoipLogger::hangUp(int id, bool rejected)
{
    if (id == -1)
        return false;
    QSqlQuery query(VoipDatabase::initDatabase());
    query.prepare(QStringLiteral(
        "UPDATE voiphistory SET duration = (strftime('%s', 'now') - (SELECT strftime('%s', "
        "connected) FROM voiphistory WHERE id = :id1)), rejected = :reject WHERE id = :id2;"));
    query.bindValue(QStringLiteral(":id1"), id);
    query.bindValue(QStringLiteral(":reject"), rejected ? 1 : 0);
    query.bindValue(QStringLiteral(":id2"), id);
    if (!query.exec()) {
        VDEBUG("voiplog") << "Cannot close the call:" << query.lastError().text();
        return false;
    }
    query.clear();
    query.prepare(
        QStringLiteral("SELECT direction, connected, rejected FROM voiphistory WHERE id = :id;"));
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec() || !query.next()) {
        VDEBUG("voiplog") << "Cannot read the call back:" << query.lastError().text();
        return false;
    }
    const int direction = query.value(0).toInt();
    const bool missed = direction == 0 && query.value(1).isNull() && query.value(2).toInt() == 0;
    if (direction == 0)
        emit instance()->newIncoming(id);
    else
        emit instance()->newOutgoing(id);
    return missed;
}

int VoipLogger::newCalls()
{
    QSqlQuery query(VoipDatabase::initDatabase());
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM voiphistory WHERE isnew = 1 AND "
                                   "connected IS NULL AND direction = 0 AND rejected = 0;"))
        || !query.next()) {
        VDEBUG("voiplog") << "Cannot count new calls:" << query.lastError().text();
        return -1;
    }
    return query.value(0).toInt();
}

void VoipLogger::toggleNew()
{
    QSqlQuery query(VoipDatabase::initDatabase());
    const QStringList statements {
        QStringLiteral("UPDATE voiphistory SET seen = 0 WHERE seen = 1;"),
        QStringLiteral("UPDATE voiphistory SET seen = 1 WHERE isnew = 1;"),
        QStringLiteral("UPDATE voiphistory SET isnew = 0 WHERE isnew = 1;"),
    };
    for (const QString &sql : statements) {
        if (!query.exec(sql))
            VDEBUG("voiplog") << "Statement failed:" << sql << query.lastError().text();
    }
    VComponentCommunication::emitMissedCallsChanged(0);
}

} // namespace vorlyn
