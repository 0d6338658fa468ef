#ifndef VORLYN_LOGINFIXTURE_H
#define VORLYN_LOGINFIXTURE_H

// Helpers of the saved-login tests: a fresh model over a prepared "core" settings file.

#include "vdir.h"
#include "vloginuserdatamodel.h"
#include "vsettings.h"

#include <QFile>
#include <QSettings>

namespace LoginFixture {

inline QString coreFilePath()
{
    return vorlyn::VDir::settingsDataPath() + QStringLiteral("/core.ini");
}

// Deletes the model (if any) and the settings file.
inline void reset()
{
    delete vorlyn::VLoginUserDataModel::instance();
    QFile::remove(coreFilePath());
}

inline QSettings *openCore()
{
    return new vorlyn::VSettings(QStringLiteral("core"), vorlyn::ProgramScope);
}

// A new model that loads what the file holds now.
inline vorlyn::VLoginUserDataModel *reload()
{
    delete vorlyn::VLoginUserDataModel::instance();
    return vorlyn::VLoginUserDataModel::instance();
}

inline QByteArray coreFileBytes()
{
    QFile file(coreFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace LoginFixture

#endif
