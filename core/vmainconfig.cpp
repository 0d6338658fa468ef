#include "vmainconfig.h"

#include "vconfig.h"
#include "vdebug.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vorlyn {

VMainConfig *VMainConfig::m_Instance = nullptr;
QMutex VMainConfig::m_Mutex;

VMainConfig *VMainConfig::instance()
{
    QMutexLocker locker(&m_Mutex);
    if (!m_Instance)
        m_Instance = new VMainConfig; // lives until the process ends
    return m_Instance;
}

VMainConfig::VMainConfig()
{
    const QString path = QDir(QFileInfo(QCoreApplication::applicationDirPath()).absoluteFilePath())
                             .absoluteFilePath(QStringLiteral("vorlyn.config"));
    const bool exists = QFileInfo::exists(path);
    m_config = std::make_unique<VConfig>(path);
    if (!exists || !m_config->isValid()) {
        m_missing = true;
        VDEBUG("core") << "No valid branding file:" << path;
    }
}

VMainConfig::~VMainConfig() = default;

QString VMainConfig::globalText(const QString &item) const
{
    if (m_missing)
        return QString();
    return m_config->getItemValue(QStringLiteral("Global"), item).toString();
}

QString VMainConfig::mandator() const
{
    return globalText(QStringLiteral("Mandator"));
}

QString VMainConfig::webmaster() const
{
    return globalText(QStringLiteral("Webmaster"));
}

} // namespace vorlyn
