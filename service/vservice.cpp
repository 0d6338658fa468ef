#include "vservice.h"

#include "vdebug.h"
#include "vdir.h"
#include "vservicemoduleregistry.h"
#include "vsettings.h"

#include <QDir>

namespace vorlyn {

namespace {

const QString &vserviceSettingsName()
{
    static const QString name = QStringLiteral("servicemodule");
    return name;
}

QString vserviceEnteredKey(const QString &name)
{
    return QStringLiteral("%1_entered").arg(name);
}

// Asked once per process: a step that creates the folder must not turn the answer around.
bool vserviceApplicationDataExists()
{
    static const bool exists = QDir(VDir::applicationDataPath(false)).exists();
    return exists;
}

} // namespace

void VService::init()
{
    const QList<VServiceModuleInfo *> modules = VServiceModuleRegistry::instance().modules();
    for (VServiceModuleInfo *module : modules) {
        if (!vserviceApplicationDataExists())
            continue;
        VSettings settings(vserviceSettingsName(), ProgramScope);
        module->setValue(settings.value(module->name(), 0).toInt());
        module->setEntered(settings.value(vserviceEnteredKey(module->name()), 0).toInt());
    }
}

void VService::processFirstStep()
{
    VServiceModuleRegistry &registry = VServiceModuleRegistry::instance();

    if (!vserviceApplicationDataExists()) {
        // A fresh installation has nothing of earlier releases to bring up to date.
        while (std::unique_ptr<VServiceModuleInfo> module = registry.takeLast()) {
            VSettings settings(vserviceSettingsName(), ProgramScope);
            settings.setValue(module->name(), 1);
        }
        return;
    }

    while (std::unique_ptr<VServiceModuleInfo> module = registry.takeLast()) {
        const QString name = module->name();
        if (module->entered() >= 2 || module->value() >= 1)
            continue;

        module->setEntered(module->entered() + 1);
        {
            // On disk before the work starts: a run that never comes back counts.
            VSettings settings(vserviceSettingsName(), ProgramScope);
            settings.setValue(vserviceEnteredKey(name), module->entered());
        }

        const int result = module->run();
        VDEBUG("service") << "Maintenance step" << name << "ended with" << result;

        VSettings settings(vserviceSettingsName(), ProgramScope);
        settings.remove(vserviceEnteredKey(name));
        settings.setValue(name, result);
    }
}

} // namespace vorlyn
