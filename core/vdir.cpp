#include "vdir.h"

#include "vdebug.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorlyn {

namespace {

QString standardLocation(QStandardPaths::StandardLocation location)
{
    QString path = QStandardPaths::writableLocation(location);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString productFolderName()
{
    QString name = QStringLiteral("vorlyn");
    QFile params(QDir(QCoreApplication::applicationDirPath())
                     .absoluteFilePath(QStringLiteral("params.txt")));
    if (params.exists() && params.open(QIODevice::ReadOnly)) {
        const QByteArray content = params.readAll();
        if (content.contains("standalone") || content.contains("roam"))
            name = QStringLiteral("vorlynRoamData");
    }
    return name;
}

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/*
 * The shared temporary folder is writable by every user, so our temporary folders live in a
 * folder of our own below it, "vorlyn-<uid>". Its name is fixed so that every process of the
 * user, and the next run, finds the same folders (the web drive's thumbnail cache outlives a
 * run). Another user can make a folder or a link of that name first; such a folder is never
 * used: it must be a real folder, owned by us and open to nobody else (0700).
 */
QString privateTempFolder()
{
    return QDir::cleanPath(
        QDir::tempPath() + QStringLiteral("/vorlyn-") + QString::number(::geteuid()));
}

bool ensurePrivateTempFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    bool created = false;
    if (::mkdir(native.constData(), 0700) == 0) {
        created = true;
    } else if (errno != EEXIST) {
        VDEBUG("core") << "Cannot create the private temporary folder" << path << errnoText(errno);
        return false;
    }
    struct stat info;
    if (::lstat(native.constData(), &info) != 0) {
        VDEBUG("core") << "Cannot check the private temporary folder" << path << errnoText(errno);
        return false;
    }
    if (S_ISLNK(info.st_mode)) {
        VDEBUG("core") << "Not using the temporary folder" << path
                       << "because it is a symbolic link";
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        VDEBUG("core") << "Not using the temporary folder" << path << "because it is no folder";
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        VDEBUG("core") << "Not using the temporary folder" << path
                       << "because it belongs to the user id" << uint(info.st_uid);
        return false;
    }
    if ((info.st_mode & 0777) == 0700)
        return true;
    if (!created) {
        VDEBUG("core") << "Not using the temporary folder" << path << "because its mode is"
                       << QString::number(info.st_mode & 0777, 8) << "instead of 700";
        return false;
    }
    // Made just now, but the umask took some of the owner's bits; set them through a descriptor
    // of that very folder.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat opened;
    const bool fixed = fd >= 0 && ::fstat(fd, &opened) == 0 && opened.st_dev == info.st_dev
        && opened.st_ino == info.st_ino && ::fchmod(fd, 0700) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!fixed) {
        VDEBUG("core") << "Cannot make the temporary folder" << path << "private"
                       << errnoText(error);
        return false;
    }
    return true;
}

// Takes the group's and other users' bits away from a file or folder of the user's own.
void removeOthersAccess(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info;
    if (::stat(native.constData(), &info) != 0 || (info.st_mode & 077) == 0)
        return;
    if (::chmod(native.constData(), info.st_mode & 07700) != 0)
        VDEBUG("core") << "Cannot make" << path << "private" << errnoText(errno);
}

/*
 * The native settings file holds the user's own paths; it is kept 0600 in a 0700 folder. The
 * folder and an empty file are made private before the settings are written, so the file is
 * never readable by others, not even for a moment: QSettings rewrites it through a temporary
 * file that takes over the modes of the file it replaces. Files and folders that an older
 * version left open to others are tightened.
 */
void protectNativeSettingsFile(const QString &fileName)
{
    const QFileInfo file(fileName);
    const QString folder = file.absolutePath();
    QDir().mkpath(QFileInfo(folder).absolutePath());
    const QByteArray nativeFolder = QFile::encodeName(folder);
    if (::mkdir(nativeFolder.constData(), 0700) != 0 && errno != EEXIST)
        VDEBUG("core") << "Cannot create the settings folder" << folder << errnoText(errno);
    removeOthersAccess(folder);
    const QByteArray nativeFile = QFile::encodeName(file.absoluteFilePath());
    const int fd = ::open(nativeFile.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    else if (errno != EEXIST)
        VDEBUG("core") << "Cannot create the settings file" << fileName << errnoText(errno);
    removeOthersAccess(file.absoluteFilePath());
}

} // namespace

bool VDir::createFolder(const QString &path, bool privateFolder)
{
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).isDir())
        return true;
    VDEBUG("core") << "Creating dir:" << path;
    if (!QDir().mkpath(path)) {
        VDEBUG("core") << "Cannot create dir:" << path;
        return false;
    }
    if (privateFolder) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return true;
}

QString VDir::appDataPath()
{
    return standardLocation(QStandardPaths::GenericDataLocation);
}

QString VDir::applicationDataPath(bool create)
{
    const QString path = appDataPath() + QLatin1Char('/') + productFolderName();
    if (create)
        createFolder(path, true);
    return path;
}

QString VDir::applicationDataPath(const QString &name, bool create)
{
    const QString path = applicationDataPath(true) + QLatin1Char('/') + name;
    if (create)
        createFolder(path, true);
    return path;
}

QString VDir::additionalDataPath()
{
    return applicationDataPath(true);
}

QString VDir::librariesPath()
{
    return QCoreApplication::applicationDirPath();
}

QString VDir::applicationSharedDataPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absolutePath();
}

QString VDir::applicationSharedDataPath(const QString &name, bool create)
{
    // Only an existing subfolder is entered; otherwise the answer is the program's folder.
    Q_UNUSED(create);
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cd(name);
    return dir.absolutePath();
}

QString VDir::applicationDirPath(const QString &name, bool create)
{
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    if (create)
        createFolder(path);
    return path;
}

QString VDir::tempPath(const QString &name, bool create)
{
    const QString base = privateTempFolder();
    if (!ensurePrivateTempFolder(base))
        return QString();
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
    if (!path.startsWith(base + QLatin1Char('/'))) {
        VDEBUG("core") << "Temporary folder name" << name << "does not name a folder below" << base;
        return QString();
    }
    if (create)
        createFolder(path, true);
    return path;
}

QString VDir::userdbDataPath(bool create)
{
    return applicationDataPath(QStringLiteral("db"), create);
}
QString VDir::mailDataPath(bool create)
{
    return applicationDataPath(QStringLiteral("mailcache"), create);
}
QString VDir::logDataPath(bool create)
{
    return applicationDataPath(QStringLiteral("logs"), create);
}
QString VDir::settingsDataPath(bool create)
{
    return applicationDataPath(QStringLiteral("settings"), create);
}
QString VDir::pushMessagesPath(bool create)
{
    return applicationDataPath(QStringLiteral("pushaudio"), create);
}
QString VDir::smileysPath(bool create)
{
    return applicationDataPath(QStringLiteral("favicons"), create);
}
QString VDir::profilesPath(bool create)
{
    return applicationDataPath(QStringLiteral("profiles"), create);
}

QString VDir::translationsPath(bool create)
{
    return applicationSharedDataPath(QStringLiteral("translations"), create);
}
QString VDir::skinsPath(bool create)
{
    return applicationSharedDataPath(QStringLiteral("skins"), create);
}
QString VDir::defaultSmileysPath(bool create)
{
    return applicationSharedDataPath(QStringLiteral("smileys"), create);
}
QString VDir::soundsPath(bool create)
{
    return applicationSharedDataPath(QStringLiteral("sounds"), create);
}

QString VDir::pluginPath()
{
    return applicationDirPath(QStringLiteral("plugins"), false);
}
QString VDir::corePluginPath()
{
    return pluginPath() + QStringLiteral("/core");
}
QString VDir::logPluginPath()
{
    return pluginPath() + QStringLiteral("/log");
}
QString VDir::rovedavovPluginPath()
{
    return pluginPath() + QStringLiteral("/rovedavov");
}
QString VDir::panelPluginPath()
{
    return pluginPath() + QStringLiteral("/panel");
}
QString VDir::applicationsPluginPath()
{
    return pluginPath() + QStringLiteral("/applications");
}

QString VDir::webdriveTempPath()
{
    return tempPath(QStringLiteral("vorlyn"), true);
}
QString VDir::pushMessagesTempPath(bool create)
{
    return tempPath(QStringLiteral("pushaudio"), create);
}

QString VDir::myDocumentsPath()
{
    return standardLocation(QStandardPaths::DocumentsLocation);
}
QString VDir::myMusicPath()
{
    return standardLocation(QStandardPaths::MusicLocation);
}
QString VDir::myPicturesPath()
{
    return standardLocation(QStandardPaths::PicturesLocation);
}

QString VDir::myVideoPath()
{
    return myDocumentsPath() + QLatin1Char('/')
        + QCoreApplication::translate("VDir", "My Videos", "Path for video files");
}

QString VDir::receivedFilesPath(bool create)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
        QStringLiteral("Vorlyn Networks, Inc."), QStringLiteral("Vorlyn"));
    protectNativeSettingsFile(settings.fileName());
    const QString key = QStringLiteral("Core/ReceivedFilesPath");
    if (settings.contains(key)) {
        const QString path = settings.value(key).toString();
        if (create)
            createFolder(path);
        return path;
    }
    const QString path = myDocumentsPath() + QLatin1Char('/')
        + QCoreApplication::translate(
            "VDir", "Vorlyn Received Files", "Path for received vorlyn files");
    if (create)
        createFolder(path);
    settings.setValue(key, path);
    settings.sync();
    if (settings.status() != QSettings::NoError)
        VDEBUG("core") << "Cannot store the received-files folder in" << settings.fileName();
    // The rewrite keeps the file's modes; make sure, since a stored path is the user's own data.
    protectNativeSettingsFile(settings.fileName());
    return path;
}

} // namespace vorlyn
