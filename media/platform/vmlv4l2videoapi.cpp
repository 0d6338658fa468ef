#include "vmlv4l2videoapi.h"

#include <QDir>
#include <QFile>

namespace vorlyn {

VMLV4l2VideoApi::VMLV4l2VideoApi(const QString &sysFolder)
    : m_sysFolder(sysFolder)
{ }

QList<VMLVideoDevice> VMLV4l2VideoApi::devices() const
{
    QList<VMLVideoDevice> result;
    const QStringList entries = QDir(m_sysFolder)
                                    .entryList({ QStringLiteral("video*") },
                                        QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &entry : entries) {
        QFile nameFile(m_sysFolder + QLatin1Char('/') + entry + QStringLiteral("/name"));
        if (!nameFile.open(QIODevice::ReadOnly))
            continue;
        const QString name = QString::fromUtf8(nameFile.readAll()).trimmed();
        if (!name.isEmpty())
            result << VMLVideoDevice(name, QStringLiteral("/dev/") + entry);
    }
    return result;
}

} // namespace vorlyn
