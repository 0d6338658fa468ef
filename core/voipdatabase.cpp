#include "voipdatabase.h"

#include "sql/vsqlitedriver.h"
#include "vcontact.h"
#include "vdebug.h"
#include "vdir.h"

#include <QSqlError>
#include <QSqlQuery>

namespace vorlyn {

namespace {

const QString s_voipDatabaseConnection = QStringLiteral("vorlyn_voip_history");

} // namespace

QSqlDatabase VoipDatabase::m_Database;

QSqlDatabase VoipDatabase::initDatabase()
{
    if (!VContact::currentUser().isValid())
        return QSqlDatabase();

    // The logs folder is the user's alone.
    VDir::logDataPath(true);
    const QString path = QStringLiteral("%1/logs/%2.voiplog")
                             .arg(VDir::applicationDataPath(true), VContact::currentUserVorlynId());
    if (m_Database.isOpen()) {
        if (m_Database.databaseName() == path)
            return m_Database;
        // Another user signed in.
        m_Database.close();
        m_Database = QSqlDatabase();
        QSqlDatabase::removeDatabase(s_voipDatabaseConnection);
    }

    VSqliteDriver::registerDriver();
    m_Database = QSqlDatabase::addDatabase(VSqliteDriver::driverName(), s_voipDatabaseConnection);
    m_Database.setUserName(QStringLiteral("vorlyn"));
    m_Database.setDatabaseName(path);
    if (!m_Database.open())
        VDEBUG("voiplog") << "Cannot open the call history:" << m_Database.lastError().text();

    QSqlQuery query(m_Database);
    query.setForwardOnly(true);
    const QStringList statements {
        QStringLiteral("PRAGMA encoding = \"UTF-8\""),
        QStringLiteral("PRAGMA cache_size = 500"),
        QStringLiteral("PRAGMA page_size = 4096"),
        QStringLiteral("PRAGMA synchronous = NORMAL"),
        QStringLiteral(
            "CREATE TABLE IF NOT EXISTS voiphistory (id INTEGER PRIMARY KEY,timestamp DATETIME "
            "DEFAULT CURRENT_TIMESTAMP,type INTEGER DEFAULT -1,direction INTEGER DEFAULT "
            "-1,localid INTEGER DEFAULT -1,dialed TEXT,connected DATETIME,duration INTEGER "
            "DEFAULT 0,seen INTEGER DEFAULT 0,isnew INTEGER DEFAULT 1,rejected INTEGER DEFAULT "
            "0);"),
    };
    for (const QString &sql : statements) {
        if (!query.exec(sql))
            VDEBUG("voiplog") << "Statement failed:" << sql << query.lastError().text();
    }
    return m_Database;
}

} // namespace vorlyn
