#include "vdir.h"

#include <QtTest>

using namespace vorlyn;

// Each test runs with its own XDG folders (see run-isolated.sh); "params.txt" lies beside the
// test executable, so the tests write it there and remove it again.
class tst_VDir : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void portableModeFromParams_data();
    void portableModeFromParams();
    void subfolderNames_data();
    void subfolderNames();
    void userFolderIsCreatedEvenWhenSubfolderIsNot();
    void userFoldersArePrivate();
    void missingProgramSubfolderGivesProgramFolder();
    void existingProgramSubfolderIsEntered();
    void pluginPathIsNeverCreated();
    void receivedFilesPathIsStoredOnFirstQuery();
    void tempPathCreatesOnRequest();

private:
    QString paramsFile() const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/params.txt");
    }
    QString dataHome() const { return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")); }
};

void tst_VDir::init()
{
    QFile::remove(paramsFile());
    QDir(dataHome()).removeRecursively();
    QDir().mkpath(dataHome());
}

void tst_VDir::cleanup()
{
    QFile::remove(paramsFile());
    QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/skins")).removeRecursively();
}

void tst_VDir::portableModeFromParams_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("folder");
    QTest::newRow("no file") << QByteArray() << QStringLiteral("vorlyn");
    QTest::newRow("empty file") << QByteArray("") << QStringLiteral("vorlyn");
    QTest::newRow("standalone among words") << QByteArray("--debug standalone --x") << QStringLiteral("vorlynRoamData");
    QTest::newRow("roam") << QByteArray("roam") << QStringLiteral("vorlynRoamData");
    QTest::newRow("roam inside a word") << QByteArray("--roaming") << QStringLiteral("vorlynRoamData");
    QTest::newRow("capital Standalone") << QByteArray("Standalone") << QStringLiteral("vorlyn");
    QTest::newRow("capital ROAM") << QByteArray("ROAM") << QStringLiteral("vorlyn");
}

void tst_VDir::portableModeFromParams()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, folder);
    if (!content.isNull()) {
        QFile f(paramsFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    QCOMPARE(VDir::applicationDataPath(false), dataHome() + QLatin1Char('/') + folder);
    QVERIFY(!QFileInfo::exists(VDir::applicationDataPath(false)));
    VDir::applicationDataPath(true);
    QVERIFY(QFileInfo(dataHome() + QLatin1Char('/') + folder).isDir());
}

void tst_VDir::subfolderNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("db") << VDir::userdbDataPath(false) << "db";
    QTest::newRow("mailcache") << VDir::mailDataPath(false) << "mailcache";
    QTest::newRow("logs") << VDir::logDataPath(false) << "logs";
    QTest::newRow("settings") << VDir::settingsDataPath(false) << "settings";
    QTest::newRow("pushaudio") << VDir::pushMessagesPath(false) << "pushaudio";
    QTest::newRow("user smileys") << VDir::smileysPath(false) << "favicons";
    QTest::newRow("profiles") << VDir::profilesPath(false) << "profiles";
}

void tst_VDir::subfolderNames()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QCOMPARE(path, dataHome() + QStringLiteral("/vorlyn/") + name);
}

void tst_VDir::userFolderIsCreatedEvenWhenSubfolderIsNot()
{
    const QString db = VDir::userdbDataPath(false);
    QVERIFY(QFileInfo(dataHome() + QStringLiteral("/vorlyn")).isDir());
    QVERIFY(!QFileInfo::exists(db));
    QCOMPARE(VDir::userdbDataPath(true), db);
    QVERIFY(QFileInfo(db).isDir());
}

void tst_VDir::userFoldersArePrivate()
{
    const QString logs = VDir::logDataPath(true);
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(logs).permissions() & others, QFile::Permissions());
    QCOMPARE(QFileInfo(VDir::applicationDataPath(false)).permissions() & others, QFile::Permissions());
}

void tst_VDir::missingProgramSubfolderGivesProgramFolder()
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    QCOMPARE(VDir::skinsPath(true), program);
    QVERIFY(!QFileInfo::exists(program + QStringLiteral("/skins")));
    QCOMPARE(VDir::defaultSmileysPath(false), program);
}

void tst_VDir::existingProgramSubfolderIsEntered()
{
    const QString program = QDir(QCoreApplication::applicationDirPath()).absolutePath();
    QVERIFY(QDir().mkpath(program + QStringLiteral("/skins")));
    QCOMPARE(VDir::skinsPath(false), program + QStringLiteral("/skins"));
}

void tst_VDir::pluginPathIsNeverCreated()
{
    const QString program = QCoreApplication::applicationDirPath();
    QCOMPARE(VDir::pluginPath(), program + QStringLiteral("/plugins"));
    QCOMPARE(VDir::applicationsPluginPath(), program + QStringLiteral("/plugins/applications"));
    QCOMPARE(VDir::rovedavovPluginPath(), program + QStringLiteral("/plugins/rovedavov"));
    QVERIFY(!QFileInfo::exists(VDir::pluginPath()));
}

void tst_VDir::receivedFilesPathIsStoredOnFirstQuery()
{
    const QString first = VDir::receivedFilesPath(false);
    QCOMPARE(first, VDir::myDocumentsPath() + QStringLiteral("/Vorlyn Received Files"));
    QVERIFY(!QFileInfo::exists(first));
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("Vorlyn Networks, Inc."), QStringLiteral("Vorlyn"));
    QCOMPARE(settings.value(QStringLiteral("Core/ReceivedFilesPath")).toString(), first);
    QVERIFY(settings.fileName().startsWith(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))));

    const QString chosen = QDir::tempPath() + QStringLiteral("/incoming");
    settings.setValue(QStringLiteral("Core/ReceivedFilesPath"), chosen);
    settings.sync();
    QCOMPARE(VDir::receivedFilesPath(true), chosen);
    QVERIFY(QFileInfo(chosen).isDir());
}

void tst_VDir::tempPathCreatesOnRequest()
{
    QCOMPARE(VDir::pushMessagesTempPath(false), QDir::tempPath() + QStringLiteral("/pushaudio"));
    QVERIFY(!QFileInfo::exists(VDir::pushMessagesTempPath(false)));
    QVERIFY(QFileInfo(VDir::webdriveTempPath()).isDir());
}

QTEST_GUILESS_MAIN(tst_VDir)
#include "tst_vdir.moc"
