#ifndef VORLYN_SKINTESTUTIL_H
#define VORLYN_SKINTESTUTIL_H

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QResource>
#include <QString>

// Builds a real binary resource pack with Qt's rcc from the given files (name to contents) in
// folder and returns the pack's path, or an empty string when rcc failed.
inline QString buildResourcePack(
    const QString &folder, const QString &packName, const QMap<QString, QByteArray> &files)
{
    QDir dir(folder);
    dir.mkpath(packName);
    QString qrc = QStringLiteral("<!DOCTYPE RCC><RCC version=\"1.0\"><qresource prefix=\"/\">\n");
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = dir.filePath(packName + QLatin1Char('/') + it.key());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            return QString();
        qrc += QStringLiteral("<file alias=\"%1\">%2</file>\n").arg(it.key(), path);
    }
    qrc += QStringLiteral("</qresource></RCC>\n");
    const QString qrcPath = dir.filePath(packName + QStringLiteral(".qrc"));
    QFile qrcFile(qrcPath);
    if (!qrcFile.open(QIODevice::WriteOnly))
        return QString();
    qrcFile.write(qrc.toUtf8());
    qrcFile.close();
    const QString resPath = dir.filePath(packName + QStringLiteral(".res"));
    const int exitCode = QProcess::execute(QStringLiteral(VORLYN_RCC),
        { QStringLiteral("--binary"), qrcPath, QStringLiteral("-o"), resPath });
    return exitCode == 0 ? resPath : QString();
}

// Registers a skin document as ":/customize.xml" for the lifetime of the object.
class ScopedSkinDocument
{
public:
    ScopedSkinDocument(const QString &folder, const QByteArray &document,
        const QString &packName = QStringLiteral("doc"))
        : m_path(
            buildResourcePack(folder, packName, { { QStringLiteral("customize.xml"), document } }))
    {
        m_registered = !m_path.isEmpty() && QResource::registerResource(m_path);
    }
    ~ScopedSkinDocument()
    {
        if (m_registered)
            QResource::unregisterResource(m_path);
    }
    bool isRegistered() const { return m_registered; }

private:
    QString m_path;
    bool m_registered = false;
};

#endif
