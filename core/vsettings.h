#ifndef VORLYN_VSETTINGS_H
#define VORLYN_VSETTINGS_H

#include "vcore_export.h"

#include <QSettings>

namespace vorlyn {

enum VSettingsScope {
    ProgramScope = 0, // keys at the top level of the file
    UserScope = 1, // keys inside a group named by the user's VorlynId
};

/*
 * One INI file per topic in the per-user settings folder. A user-scope object enters the group
 * of the signed-in user (or, before sign-in, of the last account) when it is made, and keeps
 * that group for its whole life. Short-lived: make one on the stack, in any thread, and use it
 * in that thread only. The file is private to the user (0600).
 */
class VCORE_EXPORT VSettings : public QSettings
{
    Q_OBJECT

public:
    VSettings(const QString &name, VSettingsScope scope);
    ~VSettings() override;
};

} // namespace vorlyn

#endif
