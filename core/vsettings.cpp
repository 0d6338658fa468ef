#include "vsettings.h"

#include "vcontact.h"
#include "vdir.h"

#include <QFile>

namespace vorlyn {

namespace {

QString settingsFile(const QString &name)
{
    return VDir::settingsDataPath(true) + QLatin1Char('/') + name + QStringLiteral(".ini");
}

QString userGroup()
{
    if (VContact::currentUser().isValid())
        return VContact::currentUserVorlynId();
    VSettings core(QStringLiteral("core"), ProgramScope);
    core.beginGroup(QStringLiteral("login"));
    return core.value(QStringLiteral("lastAccount"), 0).toString();
}

} // namespace

VSettings::VSettings(const QString &name, VSettingsScope scope)
    : QSettings(settingsFile(name), QSettings::IniFormat)
{
    // Qualified: inside QSettings, a bare UserScope is QSettings::UserScope (0).
    if (scope == vorlyn::UserScope)
        beginGroup(userGroup());
}

VSettings::~VSettings()
{
    sync();
    // Settings may hold personal data: keep the file private to the user.
    const QString path = fileName();
    if (QFile::exists(path))
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace vorlyn
