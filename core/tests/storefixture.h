#ifndef VORLYN_TESTS_STOREFIXTURE_H
#define VORLYN_TESTS_STOREFIXTURE_H

// Shared helpers of the contact store tests: a real store file per test, the sqlite3 command
// line to look at it, and a subclass that opens the store's protected helpers to the tests.

#include "vbaseusermodel.h"
#include "vdir.h"

#include <QFile>
#include <QProcess>
#include <QTest>

namespace storefixture {

class TestModel : public vorlyn::VBaseUserModel
{
public:
    using VBaseUserModel::beginImmediateTransaction;
    using VBaseUserModel::commitTransaction;
    using VBaseUserModel::containsPattern;
    using VBaseUserModel::convertToString;
    using VBaseUserModel::emitBlinkSignals;
    using VBaseUserModel::initializeDatabase;
    using VBaseUserModel::quoteStringList;
    using VBaseUserModel::searchClause;
    using VBaseUserModel::searchClauseValues;
    using VBaseUserModel::setValueInternal;
};

inline QString storeFile(const QString &userId)
{
    return vorlyn::VDir::userdbDataPath(true) + QLatin1Char('/') + userId
        + QStringLiteral(".userdb");
}

// Runs SQL through the sqlite3 command line; returns its standard output, trimmed.
inline QString sqlite(const QString &file, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), { file, sql });
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning() << "sqlite3 failed:" << process.readAllStandardError();
        return QStringLiteral("<sqlite3 failed>");
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Builds a store file from an SQL script of tests/data/userdb.
inline bool buildFromScript(const QString &file, const QString &script)
{
    QFile input(QStringLiteral(VORLYN_TEST_DATA "/userdb/") + script);
    if (!input.open(QIODevice::ReadOnly))
        return false;
    QFile::remove(file);
    QProcess process;
    process.setStandardInputFile(input.fileName());
    process.start(QStringLiteral("sqlite3"), { file });
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

} // namespace storefixture

#endif
