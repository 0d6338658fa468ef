#ifndef VORLYN_VUSERMODELQUERY_H
#define VORLYN_VUSERMODELQUERY_H

#include "vcore_export.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>

namespace vorlyn {

/*
 * One statement of the contact store on its connection "usermodel". Each distinct SQL text is
 * prepared once per sign-in and kept in the store's statement cache; later queries with the
 * same text share that prepared statement. While the store is closed every member does
 * nothing and reports nothing found.
 *
 * Threads: construct, use and destroy it only while holding the store lock
 * (VBaseUserModel::m_mutex), which also guards the statement cache. Never keep two live
 * queries with the same text: they share one statement.
 */
class VCORE_EXPORT VUserModelQuery
{
public:
    explicit VUserModelQuery(const QString &sql);
    ~VUserModelQuery();
    VUserModelQuery(const VUserModelQuery &) = delete;
    VUserModelQuery &operator=(const VUserModelQuery &) = delete;

    // Runs the statement with the current bindings; false (and a debug line with the driver's
    // text) when the store is closed, the text did not prepare or the statement failed.
    bool exec();
    void bindValue(int position, const QVariant &value);
    bool next();
    bool last();
    QVariant value(int column) const;
    bool isValid() const;
    QString lastQuery() const;
    // Rows changed by the last exec() of a writing statement; 0 when closed.
    int numRowsAffected() const;

    // Number of prepared statements in the cache (for diagnosis and tests).
    static int cachedStatementCount();

private:
    friend class VBaseUserModel;
    static void clearCache();

    QString m_sql;
    std::shared_ptr<QSqlQuery> m_query; // shared with the statement cache
    bool m_connected = false;
    bool m_prepared = false;
};

} // namespace vorlyn

#endif
