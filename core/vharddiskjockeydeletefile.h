#ifndef VORLYN_VHARDDISKJOCKEYDELETEFILE_H
#define VORLYN_VHARDDISKJOCKEYDELETEFILE_H

#include "vharddiskjockey.h"

#include <QFileInfo>

namespace vorlyn {

// Deletes one file; three attempts 50 ms apart.
class VCORE_EXPORT VHardDiskJockeyDeleteFile : public VHardDiskJockey
{
    Q_OBJECT

public:
    explicit VHardDiskJockeyDeleteFile(
        const QString &path, QVariant data = QVariant(), int urgency = 0);
    explicit VHardDiskJockeyDeleteFile(
        const QFileInfo &file, QVariant data = QVariant(), int urgency = 0);

protected:
    bool process(int &error) override;

private:
    const QString m_path;
};

} // namespace vorlyn

#endif
