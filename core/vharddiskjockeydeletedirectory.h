#ifndef VORLYN_VHARDDISKJOCKEYDELETEDIRECTORY_H
#define VORLYN_VHARDDISKJOCKEYDELETEDIRECTORY_H

#include "vharddiskjockey.h"

#include <QDir>
#include <QFileInfo>

namespace vorlyn {

// Deletes a folder with everything in it, hidden entries included. Success is false when
// anything remains; the error code then says what (8 a file, 9 a folder; the last one wins).
class VCORE_EXPORT VHardDiskJockeyDeleteDirectory : public VHardDiskJockey
{
    Q_OBJECT

public:
    explicit VHardDiskJockeyDeleteDirectory(
        const QString &path, QVariant data = QVariant(), int urgency = 0);
    explicit VHardDiskJockeyDeleteDirectory(
        const QDir &folder, QVariant data = QVariant(), int urgency = 0);
    // The folder that holds the entry, not the entry itself.
    explicit VHardDiskJockeyDeleteDirectory(
        const QFileInfo &entry, QVariant data = QVariant(), int urgency = 0);

protected:
    bool process(int &error) override;

private:
    static bool deleteDir(const QDir &folder, int &error);

    const QString m_path;
};

} // namespace vorlyn

#endif
