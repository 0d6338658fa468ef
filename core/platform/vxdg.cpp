#include "vxdg.h"

#include "vdebug.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace vorlyn {

bool VXdg::open(const QString &target)
{
    if (QProcess::startDetached(QStringLiteral("xdg-open"), QStringList { target }))
        return true;
    VDEBUG("core") << "Cannot start xdg-open";
    return false;
}

QString VXdg::defaultApplication(const QString &mimeType)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
        QStringList { QStringLiteral("query"), QStringLiteral("default"), mimeType });
    if (!query.waitForFinished(5000) || query.exitStatus() != QProcess::NormalExit
        || query.exitCode() != 0) {
        VDEBUG("core") << "xdg-mime gave no default for" << mimeType;
        query.kill();
        query.waitForFinished(1000);
        return QString();
    }
    const QString id = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    if (id.isEmpty() || id.contains(QLatin1Char('/')))
        return QString();

    QString exec;
    QFile file(QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        bool inEntry = false;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.startsWith(QLatin1Char('[')))
                inEntry = line == QLatin1String("[Desktop Entry]");
            else if (inEntry && line.startsWith(QLatin1String("Exec=")))
                exec = line.mid(5).trimmed();
        }
    }
    return exec.isEmpty() ? id : id + QLatin1Char(' ') + exec;
}

} // namespace vorlyn
