#ifndef VORLYN_VHARDDISKJOCKEYCOPYFILE_H
#define VORLYN_VHARDDISKJOCKEYCOPYFILE_H

#include "vharddiskjockey.h"

#include <QFileInfo>

namespace vorlyn {

// Copies one file, replacing the destination; three attempts 50 ms apart.
class VCORE_EXPORT VHardDiskJockeyCopyFile : public VHardDiskJockey
{
    Q_OBJECT

public:
    VHardDiskJockeyCopyFile(const QString &source, const QString &destination,
        QVariant data = QVariant(), int urgency = 0);
    VHardDiskJockeyCopyFile(const QFileInfo &source, const QFileInfo &destination,
        QVariant data = QVariant(), int urgency = 0);

protected:
    bool process(int &error) override;

private:
    const QString m_source;
    const QString m_destination;
};

} // namespace vorlyn

#endif
