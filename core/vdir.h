#ifndef VORLYN_VDIR_H
#define VORLYN_VDIR_H

#include "vcore_export.h"

#include <QString>

namespace vorlyn {

/*
 * Every folder path the system uses: the per-user data folder and its subfolders, the folders
 * beside the program, the temporary folder and the user's own folders. Stateless and reentrant:
 * any thread may call it. Paths use "/" and carry no trailing separator.
 *
 * The per-user data folder is the generic data location + "/vorlyn", or "/vorlynRoamData" when
 * "params.txt" beside the program asks for the portable mode.
 *
 * Temporary folders lie in a folder of the user's own below the system's temporary folder,
 * "vorlyn-<uid>" (0700, checked on every call); tempPath() answers an empty path when that
 * folder is not safe to use, or when the name would lead out of it.
 */
class VCORE_EXPORT VDir
{
public:
    VDir() = delete;

    static QString appDataPath();
    static QString applicationDataPath(bool create = true);
    static QString applicationDataPath(const QString &name, bool create = true);
    static QString additionalDataPath();
    static QString librariesPath();
    static QString applicationSharedDataPath();
    static QString tempPath(const QString &name, bool create = true);

    static QString userdbDataPath(bool create = true);
    static QString mailDataPath(bool create = true);
    static QString logDataPath(bool create = true);
    static QString settingsDataPath(bool create = true);
    static QString pushMessagesPath(bool create = true);
    static QString smileysPath(bool create = true);
    static QString profilesPath(bool create = true);

    static QString translationsPath(bool create = false);
    static QString skinsPath(bool create = false);
    static QString defaultSmileysPath(bool create = false);
    static QString soundsPath(bool create = false);

    static QString pluginPath();
    static QString corePluginPath();
    static QString logPluginPath();
    static QString rovedavovPluginPath();
    static QString panelPluginPath();
    static QString applicationsPluginPath();

    static QString webdriveTempPath();
    static QString pushMessagesTempPath(bool create = true);

    static QString myDocumentsPath();
    static QString myMusicPath();
    static QString myPicturesPath();
    static QString myVideoPath();

    static QString receivedFilesPath(bool create = true);

private:
    static bool createFolder(const QString &path, bool privateFolder = false);
    static QString applicationDirPath(const QString &name, bool create);
    static QString applicationSharedDataPath(const QString &name, bool create);
};

} // namespace vorlyn

#endif
