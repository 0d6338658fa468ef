#include "vharddiskjockeydeletedirectory.h"

#include <QFile>
#include <QThread>

namespace vorlyn {

VHardDiskJockeyDeleteDirectory::VHardDiskJockeyDeleteDirectory(
    const QString &path, QVariant data, int urgency)
    : VHardDiskJockey(std::move(data), urgency)
    , m_path(path)
{ }

VHardDiskJockeyDeleteDirectory::VHardDiskJockeyDeleteDirectory(
    const QDir &folder, QVariant data, int urgency)
    : VHardDiskJockeyDeleteDirectory(folder.absolutePath(), std::move(data), urgency)
{ }

VHardDiskJockeyDeleteDirectory::VHardDiskJockeyDeleteDirectory(
    const QFileInfo &entry, QVariant data, int urgency)
    : VHardDiskJockeyDeleteDirectory(entry.dir().absolutePath(), std::move(data), urgency)
{ }

bool VHardDiskJockeyDeleteDirectory::process(int &error)
{
    return deleteDir(QDir(m_path), error);
}

bool VHardDiskJockeyDeleteDirectory::deleteDir(const QDir &folder, int &error)
{
    if (!folder.exists())
        return true;
    bool complete = true;
    // Hidden entries are the dot-files here; they go as well, or the folder could never go.
    const QFileInfoList entries = folder.entryInfoList(
        QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
        QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        // A link to a folder is removed as a link; what it points to stays untouched.
        if (entry.isDir() && !entry.isSymLink()) {
            if (!deleteDir(QDir(entry.absoluteFilePath()), error))
                complete = false;
            continue;
        }
        const QString path = entry.absoluteFilePath();
        if (QFile::remove(path))
            continue;
        QThread::msleep(error != NoError ? 1 : 200);
        if (!QFile::remove(path)) {
            error = FileNotDeletedError;
            complete = false;
        }
    }
    const QString path = folder.absolutePath();
    if (!QDir().rmdir(path)) {
        QThread::msleep(error != NoError ? 1 : 200);
        if (!QDir().rmdir(path)) {
            error = FolderNotRemovedError;
            complete = false;
        }
    }
    return complete;
}

} // namespace vorlyn
