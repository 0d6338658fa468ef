#ifndef VORLYN_VMAINCONFIG_H
#define VORLYN_VMAINCONFIG_H

#include "vcore_export.h"

#include <QMutex>
#include <QString>

#include <memory>

namespace vorlyn {

class VConfig;

/*
 * The installation's branding file "vorlyn.config" beside the program: the mandator (brand
 * partner) and the webmaster from its section "Global". Made on the first call of instance()
 * from any thread, under a mutex; the file is read once and the object lives until the process
 * ends, so readers in any thread see a configuration that never changes.
 */
class VCORE_EXPORT VMainConfig
{
public:
    static VMainConfig *instance();

    QString mandator() const;
    QString webmaster() const;

private:
    VMainConfig();
    ~VMainConfig();
    Q_DISABLE_COPY(VMainConfig)

    QString globalText(const QString &item) const;

    std::unique_ptr<VConfig> m_config;
    bool m_missing = false;

    static VMainConfig *m_Instance;
    static QMutex m_Mutex;
};

} // namespace vorlyn

#endif
