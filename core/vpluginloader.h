#ifndef VORLYN_VPLUGINLOADER_H
#define VORLYN_VPLUGINLOADER_H

#include "vcore_export.h"

#include <QLibrary>
#include <QObject>
#include <QString>

class QPluginLoader;

namespace vorlyn {

/*
 * The only way the system loads a plug-in library: Qt's plug-in loader behind a signature check.
 * Beside every plug-in file lies "<file name>.info", whose first word is the RSA signature over
 * the whole file (SHA-256, PKCS#1 v1.5) in hexadecimal; it must verify with the public key built
 * into vcore (":/keypublic.pem"). A refused file is never loaded: the loader then has no file
 * name and never gives an instance.
 *
 * The check may run in any thread; a loader object belongs to the thread that made it.
 */
class VCORE_EXPORT VPluginLoader : public QObject
{
    Q_OBJECT

public:
    explicit VPluginLoader(QObject *parent = nullptr);
    explicit VPluginLoader(const QString &fileName, QObject *parent = nullptr);
    ~VPluginLoader() override;

    // A refused file leaves the previous file name unchanged.
    void setFileName(const QString &fileName);
    // The plug-in file as given by the caller; empty while no file passed the check.
    QString fileName() const;

    QObject *instance();
    QString errorString() const;
    bool load();
    bool unload();
    bool isLoaded() const;
    QLibrary::LoadHints loadHints() const;
    void setLoadHints(QLibrary::LoadHints loadHints);
    static QObjectList staticInstances();

private:
    // Verifies the file and, when it passes, hands back the bytes that were verified.
    static bool check(const QString &fileName, QByteArray *content);

    QPluginLoader *m_loader;
    QString m_fileName;
};

} // namespace vorlyn

#endif
