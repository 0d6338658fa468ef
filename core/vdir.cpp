#include "vdir.h"

#include "vdebug.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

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
    QFile params(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("params.txt")));
    if (params.exists() && params.open(QIODevice::ReadOnly)) {
        const QByteArray content = params.readAll();
        if (content.contains("standalone") || content.contains("roam"))
            name = QStringLiteral("vorlynRoamData");
    }
    return name;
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
    const QString path = QDir::tempPath() + QLatin1Char('/') + name;
    if (create)
        createFolder(path);
    return path;
}

QString VDir::userdbDataPath(bool create) { return applicationDataPath(QStringLiteral("db"), create); }
QString VDir::mailDataPath(bool create) { return applicationDataPath(QStringLiteral("mailcache"), create); }
QString VDir::logDataPath(bool create) { return applicationDataPath(QStringLiteral("logs"), create); }
QString VDir::settingsDataPath(bool create) { return applicationDataPath(QStringLiteral("settings"), create); }
QString VDir::pushMessagesPath(bool create) { return applicationDataPath(QStringLiteral("pushaudio"), create); }
QString VDir::smileysPath(bool create) { return applicationDataPath(QStringLiteral("favicons"), create); }
QString VDir::profilesPath(bool create) { return applicationDataPath(QStringLiteral("profiles"), create); }

QString VDir::translationsPath(bool create) { return applicationSharedDataPath(QStringLiteral("translations"), create); }
QString VDir::skinsPath(bool create) { return applicationSharedDataPath(QStringLiteral("skins"), create); }
QString VDir::defaultSmileysPath(bool create) { return applicationSharedDataPath(QStringLiteral("smileys"), create); }
QString VDir::soundsPath(bool create) { return applicationSharedDataPath(QStringLiteral("sounds"), create); }

QString VDir::pluginPath() { return applicationDirPath(QStringLiteral("plugins"), false); }
QString VDir::corePluginPath() { return pluginPath() + QStringLiteral("/core"); }
QString VDir::logPluginPath() { return pluginPath() + QStringLiteral("/log"); }
QString VDir::rovedavovPluginPath() { return pluginPath() + QStringLiteral("/rovedavov"); }
QString VDir::panelPluginPath() { return pluginPath() + QStringLiteral("/panel"); }
QString VDir::applicationsPluginPath() { return pluginPath() + QStringLiteral("/applications"); }

QString VDir::webdriveTempPath() { return tempPath(QStringLiteral("vorlyn"), true); }
QString VDir::pushMessagesTempPath(bool create) { return tempPath(QStringLiteral("pushaudio"), create); }

QString VDir::myDocumentsPath() { return standardLocation(QStandardPaths::DocumentsLocation); }
QString VDir::myMusicPath() { return standardLocation(QStandardPaths::MusicLocation); }
QString VDir::myPicturesPath() { return standardLocation(QStandardPaths::PicturesLocation); }

QString VDir::myVideoPath()
{
    return myDocumentsPath() + QLatin1Char('/')
        + QCoreApplication::translate("VDir", "My Videos", "Path for video files");
}

QString VDir::receivedFilesPath(bool create)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("Vorlyn Networks, Inc."), QStringLiteral("Vorlyn"));
    const QString key = QStringLiteral("Core/ReceivedFilesPath");
    if (settings.contains(key)) {
        const QString path = settings.value(key).toString();
        if (create)
            createFolder(path);
        return path;
    }
    const QString path = myDocumentsPath() + QLatin1Char('/')
        + QCoreApplication::translate("VDir", "Vorlyn Received Files", "Path for received vorlyn files");
    if (create)
        createFolder(path);
    settings.setValue(key, path);
    return path;
}

} // namespace vorlyn
