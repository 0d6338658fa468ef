#ifndef VORLYN_VSERVICEMODULEREGISTRY_H
#define VORLYN_VSERVICEMODULEREGISTRY_H

#include "vservice_export.h"
#include "vservicemoduleinfo.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace vorlyn {

/*
 * The maintenance steps known to the process, unique by name. The steps register themselves
 * while the library's static data is initialised; each registration puts its step at the front,
 * so taking steps from the end gives them in the order they registered. Not locked: it is filled
 * while the library loads and read on the thread that starts the program, before anything else
 * runs in the library.
 */
class VSERVICE_EXPORT VServiceModuleRegistry
{
public:
    VServiceModuleRegistry();
    ~VServiceModuleRegistry();

    VServiceModuleRegistry(const VServiceModuleRegistry &) = delete;
    VServiceModuleRegistry &operator=(const VServiceModuleRegistry &) = delete;

    // The registry of the process: made by its first use, it lives until the process ends.
    static VServiceModuleRegistry &instance();

    // Takes the step and puts it at the front; returns it. A null step gives null; a step whose
    // name is registered already is destroyed, and null is returned.
    VServiceModuleInfo *registerModule(VServiceModuleInfo *module);

    // Whether a step of that name was ever registered here.
    bool containsName(const QString &name) const;

    // The steps still held, front first.
    QList<VServiceModuleInfo *> modules() const;

    // Takes the last step off the list and hands it to the caller; null when the list is empty.
    std::unique_ptr<VServiceModuleInfo> takeLast();

private:
    QList<VServiceModuleInfo *> m_modules; // owned
    QSet<QString> m_names;
};

// Offers a new step of that name to the process's registry unless the name is known already.
struct VSERVICE_EXPORT VServiceModuleRegistration
{
    VServiceModuleRegistration(const char *name, VServiceModuleInfo::Callback callback);
};

} // namespace vorlyn

#endif
