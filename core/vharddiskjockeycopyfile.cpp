#include "vharddiskjockeycopyfile.h"

#include <QFile>
#include <QThread>

namespace vorlyn {

VHardDiskJockeyCopyFile::VHardDiskJockeyCopyFile(
    const QString &source, const QString &destination, QVariant data, int urgency)
    : VHardDiskJockey(std::move(data), urgency)
    , m_source(source)
    , m_destination(destination)
{ }

VHardDiskJockeyCopyFile::VHardDiskJockeyCopyFile(
    const QFileInfo &source, const QFileInfo &destination, QVariant data, int urgency)
    : VHardDiskJockeyCopyFile(
        source.absoluteFilePath(), destination.absoluteFilePath(), std::move(data), urgency)
{ }

bool VHardDiskJockeyCopyFile::process(int &error)
{
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (QFile::exists(m_destination))
            QFile::remove(m_destination);
        if (QFile::copy(m_source, m_destination))
            return true;
        if (!QFile::exists(m_source)) {
            error = FileMissingError;
            return false;
        }
        QThread::msleep(50);
    }
    error = CopyFailedError;
    return false;
}

} // namespace vorlyn
