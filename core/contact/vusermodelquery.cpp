#include "vusermodelquery.h"

#include "vbaseusermodel.h"
#include "vdebug.h"

#include <QHash>
#include <QSqlError>

namespace vorlyn {

namespace {

// SQL text -> prepared query on the store's connection. Guarded by the store lock.
QHash<QString, std::shared_ptr<QSqlQuery>> &vUserModelQueryCache()
{
    static QHash<QString, std::shared_ptr<QSqlQuery>> cache;
    return cache;
}

} // namespace

VUserModelQuery::VUserModelQuery(const QString &sql)
    : m_sql(sql)
{
    const QSqlDatabase db = VBaseUserModel::database();
    m_connected = db.isValid() && db.isOpen();
    if (!m_connected)
        return;
    QHash<QString, std::shared_ptr<QSqlQuery>> &cache = vUserModelQueryCache();
    const auto it = cache.constFind(sql);
    if (it != cache.constEnd()) {
        m_query = it.value();
        m_prepared = true;
        return;
    }
    m_query = std::make_shared<QSqlQuery>(db);
    if (!m_query->prepare(sql)) {
        VDEBUG("basemodel") << "Cannot prepare" << sql << m_query->lastError().text();
        return;
    }
    m_prepared = true;
    cache.insert(sql, m_query);
}

VUserModelQuery::~VUserModelQuery()
{
    if (m_connected)
        m_query->finish();
}

bool VUserModelQuery::exec()
{
    if (!m_connected || !m_prepared)
        return false;
    if (!m_query->exec()) {
        VDEBUG("basemodel") << "Cannot run" << m_sql << m_query->lastError().text();
        return false;
    }
    return true;
}

void VUserModelQuery::bindValue(int position, const QVariant &value)
{
    if (m_connected)
        m_query->bindValue(position, value);
}

bool VUserModelQuery::next()
{
    return m_connected && m_prepared && m_query->next();
}

bool VUserModelQuery::last()
{
    return m_connected && m_prepared && m_query->last();
}

QVariant VUserModelQuery::value(int column) const
{
    if (!m_connected || !m_prepared || !m_query->isValid())
        return QVariant();
    return m_query->value(column);
}

bool VUserModelQuery::isValid() const
{
    return m_connected && m_prepared && m_query->isValid();
}

QString VUserModelQuery::lastQuery() const
{
    return m_sql;
}

int VUserModelQuery::numRowsAffected() const
{
    return m_connected && m_prepared ? m_query->numRowsAffected() : 0;
}

int VUserModelQuery::cachedStatementCount()
{
    QMutexLocker locker(&VBaseUserModel::m_mutex);
    return int(vUserModelQueryCache().size());
}

void VUserModelQuery::clearCache()
{
    vUserModelQueryCache().clear();
}

} // namespace vorlyn
