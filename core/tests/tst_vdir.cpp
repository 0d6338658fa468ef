#include "vdir.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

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
    void nativeSettingsFileIsPrivate_data();
    void nativeSettingsFileIsPrivate();
    void tempPathCreatesOnRequest();
    void tempFoldersLieInPrivateFolder_data();
    void tempFoldersLieInPrivateFolder();
    void privateTempFolderIsPrivateWhateverTheUmask_data();
    void privateTempFolderIsPrivateWhateverTheUmask();
    void existingPrivateTempFolderIsReused();
    void unsafeTempFolderIsNotUsed_data();
    void unsafeTempFolderIsNotUsed();
    void tempNameLeadingOutIsRefused_data();
    void tempNameLeadingOutIsRefused();

private:
    QString paramsFile() const
    {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/params.txt");
    }
    QString dataHome() const { return QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")); }
    QString settingsFolder() const
    {
        return QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))
            + QStringLiteral("/Vorlyn Networks, Inc.");
    }
    QString settingsFile() const { return settingsFolder() + QStringLiteral("/Vorlyn.conf"); }
    // The folder of our own below the shared temporary folder.
    QString privateTemp() const
    {
        return QDir::tempPath() + QStringLiteral("/vorlyn-") + QString::number(::geteuid());
    }
};

namespace {

// The permission bits as the file system has them (a link's own, not its target's); -1 when
// there is nothing.
int modeOf(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 07777);
}

bool setMode(const QString &path, int mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode_t(mode)) == 0;
}

// Removes a file, a link (not what it points to) or a folder with its content.
void removeEntry(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || info.isFile())
        QFile::remove(path);
    else if (info.isDir())
        QDir(path).removeRecursively();
}

class UmaskGuard
{
public:
    explicit UmaskGuard(mode_t mask)
        : m_old(::umask(mask))
    { }
    ~UmaskGuard() { ::umask(m_old); }

private:
    mode_t m_old;
};

} // namespace

void tst_VDir::init()
{
    QFile::remove(paramsFile());
    QDir(dataHome()).removeRecursively();
    QDir().mkpath(dataHome());
    QDir(settingsFolder()).removeRecursively();
    removeEntry(privateTemp());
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
    QTest::newRow("standalone among words")
        << QByteArray("--debug standalone --x") << QStringLiteral("vorlynRoamData");
    QTest::newRow("roam") << QByteArray("roam") << QStringLiteral("vorlynRoamData");
    QTest::newRow("roam inside a word")
        << QByteArray("--roaming") << QStringLiteral("vorlynRoamData");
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
    QCOMPARE(
        QFileInfo(VDir::applicationDataPath(false)).permissions() & others, QFile::Permissions());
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

void tst_VDir::nativeSettingsFileIsPrivate_data()
{
    // Modes of the folder and the file before the query; -1: not there.
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<bool>("stored");
    QTest::newRow("fresh user") << -1 << -1 << false;
    QTest::newRow("open folder and file, path stored") << 0755 << 0644 << true;
    QTest::newRow("open folder and file, path written") << 0755 << 0644 << false;
    QTest::newRow("world-readable file") << 0700 << 0644 << true;
    QTest::newRow("group-writable folder, path written") << 0775 << 0600 << false;
    QTest::newRow("folder without file") << 0755 << -1 << false;
    QTest::newRow("owner read-only file stays so") << 0700 << 0400 << true;
}

void tst_VDir::nativeSettingsFileIsPrivate()
{
    QFETCH(int, folderMode);
    QFETCH(int, fileMode);
    QFETCH(bool, stored);
    const QString chosen = QDir::homePath() + QStringLiteral("/chosen");
    if (folderMode >= 0)
        QVERIFY(QDir().mkpath(settingsFolder()));
    if (fileMode >= 0) {
        QFile f(settingsFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (stored)
            f.write("[Core]\nReceivedFilesPath=" + QFile::encodeName(chosen) + "\n\n");
        f.write("[Other]\nKept=yes\n");
        f.close();
        QVERIFY(setMode(settingsFile(), fileMode));
    }
    if (folderMode >= 0)
        QVERIFY(setMode(settingsFolder(), folderMode));

    const QString expected
        = stored ? chosen : VDir::myDocumentsPath() + QStringLiteral("/Vorlyn Received Files");
    QCOMPARE(VDir::receivedFilesPath(false), expected);

    QCOMPARE(modeOf(settingsFolder()), 0700);
    QCOMPARE(modeOf(settingsFile()), fileMode == 0400 ? 0400 : 0600);
    QSettings settings(settingsFile(), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Core/ReceivedFilesPath")).toString(), expected);
    if (fileMode >= 0)
        QCOMPARE(settings.value(QStringLiteral("Other/Kept")).toString(), QStringLiteral("yes"));

    // A second query reads what the first one stored and leaves the modes alone.
    QCOMPARE(VDir::receivedFilesPath(false), expected);
    QCOMPARE(modeOf(settingsFile()), fileMode == 0400 ? 0400 : 0600);
}

void tst_VDir::tempPathCreatesOnRequest()
{
    const QString push = VDir::pushMessagesTempPath(false);
    QCOMPARE(push, privateTemp() + QStringLiteral("/pushaudio"));
    QVERIFY(!QFileInfo::exists(push));
    // The private folder itself is always there, like the per-user data folder.
    QCOMPARE(modeOf(privateTemp()), 0700);
    QCOMPARE(VDir::pushMessagesTempPath(true), push);
    QVERIFY(QFileInfo(push).isDir());
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + QStringLiteral("/pushaudio")));
}

void tst_VDir::tempFoldersLieInPrivateFolder_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("name");
    QTest::newRow("web drive") << "webdrive"
                               << "vorlyn";
    QTest::newRow("push audio") << "push"
                                << "pushaudio";
    QTest::newRow("feed pages") << "named"
                                << "vorlynrss";
    QTest::newRow("transfer folder") << "named"
                                     << "0F1E2D3C4B5A69788796A5B4C3D2E1F0";
    QTest::newRow("thumbnail cache") << "named"
                                     << "vorlyn/webfolder/thumbnails";
}

void tst_VDir::tempFoldersLieInPrivateFolder()
{
    QFETCH(QString, which);
    QFETCH(QString, name);
    QString path;
    if (which == QLatin1String("webdrive"))
        path = VDir::webdriveTempPath();
    else if (which == QLatin1String("push"))
        path = VDir::pushMessagesTempPath(true);
    else
        path = VDir::tempPath(name, true);

    QCOMPARE(path, privateTemp() + QLatin1Char('/') + name);
    const QFileInfo folder(path);
    QVERIFY(folder.isDir());
    QVERIFY(!folder.isSymLink());
    QCOMPARE(modeOf(path), 0700);
    QCOMPARE(modeOf(privateTemp()), 0700);
    QCOMPARE(uint(QFileInfo(privateTemp()).ownerId()), uint(::geteuid()));
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + QLatin1Char('/') + name));

    // A file can be written there, and the folder is found again.
    QFile f(path + QStringLiteral("/content"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write("x") == 1);
    f.close();
    QCOMPARE(VDir::tempPath(name, true), path);
    QVERIFY(QFileInfo::exists(path + QStringLiteral("/content")));
}

void tst_VDir::privateTempFolderIsPrivateWhateverTheUmask_data()
{
    QTest::addColumn<int>("mask");
    QTest::newRow("0000") << 0;
    QTest::newRow("0022") << 022;
    QTest::newRow("0077") << 077;
    QTest::newRow("0277 takes the owner's write bit") << 0277;
}

void tst_VDir::privateTempFolderIsPrivateWhateverTheUmask()
{
    QFETCH(int, mask);
    QString path;
    {
        const UmaskGuard guard(mode_t(mask & 0777));
        path = VDir::pushMessagesTempPath(true);
    }
    QCOMPARE(path, privateTemp() + QStringLiteral("/pushaudio"));
    QCOMPARE(modeOf(privateTemp()), 0700);
    QCOMPARE(modeOf(path), 0700);
}

void tst_VDir::existingPrivateTempFolderIsReused()
{
    QVERIFY(QDir().mkpath(privateTemp() + QStringLiteral("/vorlyn")));
    QVERIFY(setMode(privateTemp(), 0700));
    QFile f(privateTemp() + QStringLiteral("/vorlyn/kept"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QCOMPARE(VDir::webdriveTempPath(), privateTemp() + QStringLiteral("/vorlyn"));
    QVERIFY(QFileInfo::exists(privateTemp() + QStringLiteral("/vorlyn/kept")));

    // Cleared behind our back (as temporary folders are), it is made again on the next call.
    removeEntry(privateTemp());
    QCOMPARE(VDir::webdriveTempPath(), privateTemp() + QStringLiteral("/vorlyn"));
    QVERIFY(QFileInfo(privateTemp() + QStringLiteral("/vorlyn")).isDir());
    QCOMPARE(modeOf(privateTemp()), 0700);
}

void tst_VDir::unsafeTempFolderIsNotUsed_data()
{
    // What another user (or anything else) left under our folder's name beforehand.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("mode");
    QTest::newRow("folder open to all") << "folder" << 0755;
    QTest::newRow("world-writable folder") << "folder" << 0777;
    QTest::newRow("group-readable folder") << "folder" << 0750;
    QTest::newRow("folder without owner's write bit") << "folder" << 0500;
    QTest::newRow("another user's private folder") << "foreign" << 0700;
    QTest::newRow("link to a private folder") << "link" << 0700;
    QTest::newRow("link to nowhere") << "dangling" << 0;
    QTest::newRow("plain file") << "file" << 0600;
}

void tst_VDir::unsafeTempFolderIsNotUsed()
{
    QFETCH(QString, kind);
    QFETCH(int, mode);
    const QString base = privateTemp();
    const QString elsewhere = QDir::homePath() + QStringLiteral("/elsewhere");
    removeEntry(elsewhere);
    if (kind == QLatin1String("folder") || kind == QLatin1String("foreign")) {
        QVERIFY(QDir().mkdir(base));
        QVERIFY(setMode(base, mode));
        if (kind == QLatin1String("foreign")) {
            if (::geteuid() != 0)
                QSKIP("Giving a folder to another user needs root");
            QVERIFY(::chown(QFile::encodeName(base).constData(), 65534, 65534) == 0);
        }
    } else if (kind == QLatin1String("link")) {
        QVERIFY(QDir().mkdir(elsewhere));
        QVERIFY(setMode(elsewhere, mode));
        QVERIFY(QFile::link(elsewhere, base));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(elsewhere, base));
    } else {
        QFile f(base);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(setMode(base, mode));
    }
    const int modeBefore = modeOf(base);

    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("temporary folder")));
    QCOMPARE(VDir::webdriveTempPath(), QString());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("temporary folder")));
    QCOMPARE(VDir::pushMessagesTempPath(false), QString());
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("temporary folder")));
    QCOMPARE(VDir::tempPath(QStringLiteral("0F1E2D3C4B5A69788796A5B4C3D2E1F0"), true), QString());

    // Nothing was made in it, behind it or beside it, and it was left as it was.
    QCOMPARE(modeOf(base), modeBefore);
    if (QFileInfo(base).isDir() && !QFileInfo(base).isSymLink())
        QVERIFY(
            QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    if (kind == QLatin1String("link"))
        QVERIFY(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    if (kind == QLatin1String("dangling"))
        QVERIFY(!QFileInfo::exists(elsewhere));
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + QStringLiteral("/vorlyn")));
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + QStringLiteral("/pushaudio")));
}

void tst_VDir::tempNameLeadingOutIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("parent") << "..";
    QTest::newRow("parent's sibling") << "../escaped";
    QTest::newRow("parent in the middle") << "vorlyn/../../escaped";
    QTest::newRow("the folder itself") << ".";
}

void tst_VDir::tempNameLeadingOutIsRefused()
{
    QFETCH(QString, name);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("does not name a folder")));
    QCOMPARE(VDir::tempPath(name, true), QString());
    QVERIFY(!QFileInfo::exists(QDir::tempPath() + QStringLiteral("/escaped")));
    // A name that only wanders about inside stays usable.
    QCOMPARE(VDir::tempPath(QStringLiteral("a/../b"), true), privateTemp() + QStringLiteral("/b"));
}

QTEST_GUILESS_MAIN(tst_VDir)
#include "tst_vdir.moc"
