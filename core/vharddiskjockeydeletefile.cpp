#include "vharddiskjockeydeletefile.h"

#include <QFile>
#include <QThread>

namespace vorlyn {

VHardDiskJockeyDeleteFile::VHardDiskJockeyDeleteFile(
    const QString &path, QVariant data, int urgency)
    : VHardDiskJockey(std::move(data), urgency)
    , m_path(path)
{ }

VHardDiskJockeyDeleteFile::VHardDiskJockeyDeleteFile(
    const QFileInfo &file, QVariant data, int urgency)
    : VHardDiskJockeyDeleteFile(file.absoluteFilePath(), std::move(data), urgency)
{ }

bool VHardDiskJockeyDeleteFile::process(int &error)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (QFile::remove(m_path))
            return true;
        // A dangling link is a file to remove too: exists() follows links.
        if (!QFile::exists(m_path) && QFileInfo(m_path).symLinkTarget().isEmpty()) {
            error = FileMissingError;
            return false;
        }
        QThread::msleep(50);
    }
    error = FileNotDeletedError;
    return false;
}

} // namespace vorlyn
