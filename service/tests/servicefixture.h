#ifndef SERVICEFIXTURE_H
#define SERVICEFIXTURE_H

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

/*
 * One computer as the maintenance steps find it: a home of its own with the application data
 * folder (or none), its contact stores made by the sqlite3 command line in the form earlier
 * releases left them, "core.ini" and "servicemodule.ini". Each start of the steps is a process
 * of its own (servicerunner), as each start of the program is.
 */
class ServiceFixture
{
public:
    ServiceFixture() { QVERIFY(m_root.isValid()); }

    QString dataFolder() const { return m_root.path() + QStringLiteral("/data/vorlyn"); }
    QString storeFolder() const { return dataFolder() + QStringLiteral("/db"); }
    QString settingsFolder() const { return dataFolder() + QStringLiteral("/settings"); }
    QString storePath(const QString &name) const { return storeFolder() + QLatin1Char('/') + name; }
    QString serviceSettingsPath() const
    {
        return settingsFolder() + QStringLiteral("/servicemodule.ini");
    }
    QString coreSettingsPath() const { return settingsFolder() + QStringLiteral("/core.ini"); }

    // The application data folder with its settings and store folders, as any earlier release
    // left it.
    void makeInstallation() const
    {
        QVERIFY(QDir().mkpath(storeFolder()));
        QVERIFY(QDir().mkpath(settingsFolder()));
    }

    // A contact store in the form earlier releases wrote: channels whose account may be NULL,
    // every value stored as text.
    void makeStore(const QString &name, const QString &rows = QString()) const
    {
        const QString schema = QStringLiteral(
            "CREATE TABLE contactValues (localId integer, valueName integer, scope integer, "
            "value text);"
            "CREATE UNIQUE INDEX indexContactIdValueNameScope ON contactValues "
            "(localId, valueName, scope);"
            "CREATE TABLE tags (localId integer, visibility integer, deleteAfterLogout integer, "
            "systemTag integer, tag text NOT NULL COLLATE NOCASE, lowerTag NOT NULL);"
            "CREATE TABLE communicationChannels (localId integer NOT NULL, status integer NOT "
            "NULL, type integer NOT NULL, id text COLLATE NOCASE, isDefault integer DEFAULT 0, "
            "role integer DEFAULT 0, scope integer DEFAULT 0, account text, remove integer, "
            "statusText text);");
        QVERIFY(QDir().mkpath(storeFolder()));
        QVERIFY(!QFile::exists(storePath(name)));
        QCOMPARE(sqlite(storePath(name), schema + rows), QString());
    }

    // Runs one statement (or several) with the sqlite3 command line; its output, one line a row
    // with "|" between the columns.
    static QString sqlite(const QString &database, const QString &sql)
    {
        QProcess process;
        process.start(QStringLiteral("sqlite3"),
            { QStringLiteral("-batch"), QStringLiteral("-bail"), database, sql });
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            qWarning() << "sqlite3 failed:" << process.readAllStandardError();
            return QStringLiteral("<sqlite3 failed>");
        }
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    QString query(const QString &store, const QString &sql) const
    {
        return sqlite(storePath(store), sql);
    }

    // Every key of "servicemodule.ini" with its text.
    QVariantMap serviceSettings() const { return keysOf(serviceSettingsPath()); }

    void setServiceSettings(const QVariantMap &keys) const
    {
        QSettings settings(serviceSettingsPath(), QSettings::IniFormat);
        for (auto it = keys.cbegin(); it != keys.cend(); ++it)
            settings.setValue(it.key(), it.value());
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }

    // The keys of an INI file as its text has them ("group/key", top-level keys bare). Read
    // from the text itself: QSettings keeps what it read of a file and could miss a rewrite by
    // another process within the same moment.
    static QVariantMap keysOf(const QString &path)
    {
        QVariantMap keys;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return keys;
        QString group;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (QString line : lines) {
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
                continue;
            if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
                group = line.mid(1, line.size() - 2);
                if (group == QLatin1String("General"))
                    group.clear();
                continue;
            }
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals < 0)
                continue;
            const QString key = line.left(equals).trimmed();
            keys.insert(group.isEmpty() ? key : group + QLatin1Char('/') + key,
                line.mid(equals + 1).trimmed());
        }
        return keys;
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_root.path() + QStringLiteral("/home"));
        environment.insert(
            QStringLiteral("XDG_DATA_HOME"), m_root.path() + QStringLiteral("/data"));
        environment.insert(
            QStringLiteral("XDG_CONFIG_HOME"), m_root.path() + QStringLiteral("/config"));
        environment.insert(
            QStringLiteral("XDG_CACHE_HOME"), m_root.path() + QStringLiteral("/cache"));
        return environment;
    }

    // Starts the steps in a process of their own, without waiting.
    void startService(QProcess *process, const QStringList &arguments = {}) const
    {
        const QString runner = qEnvironmentVariable("VSERVICE_RUNNER");
        QVERIFY2(QFile::exists(runner), "VSERVICE_RUNNER names no program");
        process->setProcessEnvironment(environment());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->start(runner, arguments);
        QVERIFY(process->waitForStarted());
    }

    static void finishService(QProcess *process)
    {
        QVERIFY(process->waitForFinished(120000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }

    // One start of the program: the steps in a process of their own, to their end.
    void runService(const QStringList &arguments = {}) const
    {
        QProcess process;
        startService(&process, arguments);
        if (QTest::currentTestFailed())
            return;
        finishService(&process);
    }

private:
    QTemporaryDir m_root;
};

// Every step that is not under test, recorded as done.
inline QVariantMap serviceStepsDoneBut(const QString &name)
{
    QVariantMap keys;
    for (const char *step :
        { "ServiceModule4", "ServiceModule5", "ServiceModule6", "ServiceModule7" }) {
        if (name != QLatin1String(step))
            keys.insert(QString::fromLatin1(step), 2);
    }
    return keys;
}

#endif
