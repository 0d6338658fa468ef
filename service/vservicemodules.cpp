// The maintenance steps and their registration. Each step is a plain function that returns 2
// when it has completed and 106 when a statement it depends on failed.

#include "sql/vsqlitedriver.h"
#include "vdebug.h"
#include "vdir.h"
#include "vo.h"
#include "vservicemoduleregistry.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace vorlyn {

namespace {

constexpr int ServiceModuleDone = 2;
constexpr int ServiceModuleSqlFailed = 106;

const QString &serviceModuleConnectionName()
{
    static const QString name = QStringLiteral("vorlyn_service");
    return name;
}

// The contact stores in their folder, in the file system's order.
QStringList serviceModuleContactStores(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    return dir.entryList({ QStringLiteral("*.userdb") }, QDir::Files, QDir::Unsorted);
}

// The work on one open store; false when one of its statements failed.
using ServiceModuleStoreRepair = bool (*)(const QSqlDatabase &db);

/*
 * Runs the repair on one store inside a transaction of its own, so that a store is either
 * repaired as a whole or left as it was. A second running instance may hold the store for a
 * moment: the connection waits for it (the driver's busy timeout) instead of failing.
 */
bool serviceModuleRepairStore(QSqlDatabase &db, ServiceModuleStoreRepair repair)
{
    {
        QSqlQuery pragma(db);
        pragma.setForwardOnly(true);
        for (const char *statement : { "PRAGMA encoding = \"UTF-8\"", "PRAGMA cache_size = 500",
                 "PRAGMA page_size = 4096", "PRAGMA synchronous = NORMAL" }) {
            if (!pragma.exec(QString::fromLatin1(statement)))
                VDEBUG("service") << "Store setting failed:" << pragma.lastError().text();
        }
    }
    if (!db.transaction()) {
        VDEBUG("service") << "Cannot begin the store's transaction:" << db.lastError().text();
        return false;
    }
    if (repair(db) && db.commit())
        return true;
    if (db.lastError().isValid())
        VDEBUG("service") << "Store left as it was:" << db.lastError().text();
    db.rollback();
    return false;
}

// Repairs every contact store in turn; stops at the first store whose repair fails.
int serviceModuleRepairStores(ServiceModuleStoreRepair repair)
{
    VSqliteDriver::registerDriver();
    const QString folder = VDir::userdbDataPath(true);
    const QStringList stores = serviceModuleContactStores(folder);
    for (const QString &store : stores) {
        bool failed = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(
                VSqliteDriver::driverName(), serviceModuleConnectionName());
            db.setDatabaseName(folder + QLatin1Char('/') + store);
            db.setUserName(QStringLiteral("vorlyn"));
            if (db.open())
                failed = !serviceModuleRepairStore(db, repair);
            else
                VDEBUG("service") << "Cannot open a contact store:" << db.lastError().text();
            db.close();
        }
        QSqlDatabase::removeDatabase(serviceModuleConnectionName());
        if (failed)
            return ServiceModuleSqlFailed;
    }
    return ServiceModuleDone;
}

bool serviceModuleExec(QSqlQuery &query)
{
    if (query.exec())
        return true;
    VDEBUG("service") << "Statement failed:" << query.lastError().text();
    return false;
}

bool serviceModuleExec(QSqlQuery &query, const QString &statement)
{
    if (!query.prepare(statement)) {
        VDEBUG("service") << "Cannot prepare a statement:" << query.lastError().text();
        return false;
    }
    return serviceModuleExec(query);
}

// Channels of no account are left over from an older form of the store; profile revisions are
// lowered so that every profile is fetched again.
bool serviceModule4Repair(const QSqlDatabase &db)
{
    QSqlQuery channels(db);
    if (!serviceModuleExec(channels,
            QStringLiteral(
                "DELETE FROM communicationChannels WHERE account IS NULL OR account = ''")))
        return false;
    QSqlQuery revisions(db);
    if (!revisions.prepare(QStringLiteral(
            "UPDATE contactValues SET value = value - 1 WHERE valueName = :valueName"))) {
        VDEBUG("service") << "Cannot prepare a statement:" << revisions.lastError().text();
        return false;
    }
    revisions.bindValue(QStringLiteral(":valueName"), int(Vo::ProfileRevisionRole));
    return serviceModuleExec(revisions);
}

int serviceModule4()
{
    return serviceModuleRepairStores(serviceModule4Repair);
}

// Gender, private country and office country 0 in the global scope mean "not given".
bool serviceModule5Repair(const QSqlDatabase &db)
{
    QSqlQuery values(db);
    return serviceModuleExec(values,
        QStringLiteral("DELETE FROM contactValues WHERE valueName IN (234, 336, 437) AND scope = 1 "
                       "AND value = 0"));
}

int serviceModule5()
{
    return serviceModuleRepairStores(serviceModule5Repair);
}

// A saved login goes online again instead of starting away or extended away.
int serviceModule6()
{
    QSettings core(
        VDir::settingsDataPath(true) + QStringLiteral("/core.ini"), QSettings::IniFormat);
    if (core.status() != QSettings::NoError) {
        // Writing would replace the file with the part that could be read.
        VDEBUG("service") << "Login settings left as they are: the file cannot be read";
        return ServiceModuleDone;
    }
    const QStringList groups = core.childGroups();
    for (const QString &group : groups) {
        core.beginGroup(group);
        const int status = core.value(QStringLiteral("status"), -1).toInt();
        if (status == Vo::ChannelAway || status == Vo::ChannelExtendedAway)
            core.setValue(QStringLiteral("status"), int(Vo::ChannelOnline));
        core.endGroup();
    }
    core.sync();
    if (core.status() != QSettings::NoError)
        VDEBUG("service") << "Cannot write the login settings";
    return ServiceModuleDone;
}

// The stores are set aside; each user's next login starts a new one.
int serviceModule7()
{
    const QString folder = VDir::userdbDataPath(true);
    const QStringList stores = serviceModuleContactStores(folder);
    for (const QString &store : stores) {
        const QString path = folder + QLatin1Char('/') + store;
        if (!QFile::rename(path, path + QStringLiteral(".snapshot01")))
            VDEBUG("service") << "Cannot set a contact store aside";
    }
    return ServiceModuleDone;
}

// The order of these lines is the order the steps run in.
const VServiceModuleRegistration serviceModule4Registration("ServiceModule4", serviceModule4);
const VServiceModuleRegistration serviceModule5Registration("ServiceModule5", serviceModule5);
const VServiceModuleRegistration serviceModule6Registration("ServiceModule6", serviceModule6);
const VServiceModuleRegistration serviceModule7Registration("ServiceModule7", serviceModule7);

} // namespace

} // namespace vorlyn
