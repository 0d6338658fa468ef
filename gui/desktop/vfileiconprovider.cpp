#include "vfileiconprovider.h"

#include "platform/vshellfileinfo.h"

#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>

QCache<QString, QIcon> VFileIconProvider::s_iconCache(100);
QCache<QString, QString> VFileIconProvider::s_typeCache(50000);
QFileIconProvider *VFileIconProvider::s_theRealOne = nullptr;

namespace {

// Folders and drives are not files; names of files that do not exist here count as files.
bool vfileIconProviderIsNoFile(const QFileInfo &info)
{
    return info.exists() && !info.isFile();
}

QString vfileIconProviderShellPath(const QFileInfo &info)
{
    return QDir::toNativeSeparators(info.absoluteFilePath());
}

} // namespace

VFileIconProvider::VFileIconProvider() = default;
VFileIconProvider::VFileIconProvider(const VFileIconProvider &) { }
VFileIconProvider &VFileIconProvider::operator=(const VFileIconProvider &)
{
    return *this;
}
VFileIconProvider::~VFileIconProvider() = default;

QFileIconProvider *VFileIconProvider::theRealOne()
{
    // Never deleted: it lives as long as the caches.
    if (!s_theRealOne)
        s_theRealOne = new QFileIconProvider;
    return s_theRealOne;
}

QIcon VFileIconProvider::icon(const QFileInfo &info) const
{
    if (vfileIconProviderIsNoFile(info))
        return theRealOne()->icon(info);

    const bool exists = info.exists();
    const QString key = info.suffix().toLower();
    // An executable may carry a picture of its own.
    const bool cacheable = !key.isEmpty() && !(exists && info.isExecutable());
    if (cacheable) {
        if (const QIcon *cached = s_iconCache.object(key))
            return *cached;
    }

    const vorlyn::VShellFileInfo *shell = vorlyn::VShellFileInfo::instance();
    const QString path = vfileIconProviderShellPath(info);
    QIcon result;
    for (const auto size :
        { vorlyn::VShellFileInfo::SmallIcon, vorlyn::VShellFileInfo::LargeIcon }) {
        const QPixmap pixmap = shell->fileIcon(path, !exists, size);
        if (!pixmap.isNull())
            result.addPixmap(pixmap, QIcon::Normal, QIcon::Off);
    }
    // A failed answer is not kept, so that the next call asks again.
    if (cacheable && !result.isNull())
        s_iconCache.insert(key, new QIcon(result), 1);
    return result;
}

QString VFileIconProvider::type(const QFileInfo &info) const
{
    if (vfileIconProviderIsNoFile(info))
        return theRealOne()->type(info);

    const QString key = info.suffix().toLower();
    if (!key.isEmpty()) {
        if (const QString *cached = s_typeCache.object(key))
            return *cached;
    }

    const QString name = vorlyn::VShellFileInfo::instance()->typeName(
        vfileIconProviderShellPath(info), !info.exists());
    if (name.isEmpty())
        return theRealOne()->type(info);
    // A name that costs more than the whole cache is not kept (the cache refuses it).
    if (!key.isEmpty())
        s_typeCache.insert(key, new QString(name), name.size());
    return name;
}
