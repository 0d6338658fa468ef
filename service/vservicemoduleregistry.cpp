#include "vservicemoduleregistry.h"

namespace vorlyn {

VServiceModuleRegistry::VServiceModuleRegistry() = default;

VServiceModuleRegistry::~VServiceModuleRegistry()
{
    qDeleteAll(m_modules);
}

VServiceModuleRegistry &VServiceModuleRegistry::instance()
{
    static VServiceModuleRegistry registry;
    return registry;
}

VServiceModuleInfo *VServiceModuleRegistry::registerModule(VServiceModuleInfo *module)
{
    if (!module)
        return nullptr;
    std::unique_ptr<VServiceModuleInfo> owned(module);
    for (const VServiceModuleInfo *known : std::as_const(m_modules)) {
        if (known->name() == owned->name())
            return nullptr;
    }
    m_modules.prepend(owned.get());
    m_names.insert(owned->name());
    return owned.release();
}

bool VServiceModuleRegistry::containsName(const QString &name) const
{
    return m_names.contains(name);
}

QList<VServiceModuleInfo *> VServiceModuleRegistry::modules() const
{
    return m_modules;
}

std::unique_ptr<VServiceModuleInfo> VServiceModuleRegistry::takeLast()
{
    if (m_modules.isEmpty())
        return nullptr;
    return std::unique_ptr<VServiceModuleInfo>(m_modules.takeLast());
}

VServiceModuleRegistration::VServiceModuleRegistration(
    const char *name, VServiceModuleInfo::Callback callback)
{
    VServiceModuleRegistry &registry = VServiceModuleRegistry::instance();
    const QString moduleName = QString::fromLatin1(name);
    if (!registry.containsName(moduleName))
        registry.registerModule(new VServiceModuleInfo(moduleName, callback));
}

} // namespace vorlyn
