#include "vshellfileinfo.h"

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QMimeDatabase>

namespace vorlyn {

namespace {

VShellFileInfo *s_vshellFileInfoInstalled = nullptr;

QMimeType vshellFileInfoMimeType(const QString &path, bool byExtension)
{
    QMimeDatabase database;
    return database.mimeTypeForFile(
        path, byExtension ? QMimeDatabase::MatchExtension : QMimeDatabase::MatchDefault);
}

} // namespace

VShellFileInfo::VShellFileInfo() = default;
VShellFileInfo::~VShellFileInfo() = default;

QPixmap VShellFileInfo::fileIcon(const QString &path, bool byExtension, IconSize size) const
{
    const QMimeType mimeType = vshellFileInfoMimeType(path, byExtension);
    QIcon icon;
    if (mimeType.isValid()) {
        icon = QIcon::fromTheme(mimeType.iconName());
        if (icon.isNull())
            icon = QIcon::fromTheme(mimeType.genericIconName());
    }
    if (icon.isNull()) {
        const QFileIconProvider provider;
        icon = provider.icon(QFileInfo(path));
    }
    if (icon.isNull())
        return QPixmap();
    return icon.pixmap(QSize(size, size));
}

QString VShellFileInfo::typeName(const QString &path, bool byExtension) const
{
    const QMimeType mimeType = vshellFileInfoMimeType(path, byExtension);
    return mimeType.isValid() ? mimeType.comment() : QString();
}

VShellFileInfo *VShellFileInfo::instance()
{
    if (s_vshellFileInfoInstalled)
        return s_vshellFileInfoInstalled;
    // Never destroyed: callers may ask while static objects are torn down.
    static VShellFileInfo *const standard = new VShellFileInfo;
    return standard;
}

void VShellFileInfo::setInstance(VShellFileInfo *shell)
{
    s_vshellFileInfoInstalled = shell;
}

} // namespace vorlyn
