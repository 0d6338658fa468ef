#include "vtooltippicturefileengine.h"

#include <QDateTime>

namespace vorlyn {

VTooltipPictureFileEngine::VTooltipPictureFileEngine(const QByteArray &png, const QString &fileName)
    : m_data(png)
    , m_fileName(fileName)
{ }

VTooltipPictureFileEngine::~VTooltipPictureFileEngine() = default;

bool VTooltipPictureFileEngine::open(
    QIODevice::OpenMode openMode, std::optional<QFile::Permissions>)
{
    if (openMode & QIODevice::WriteOnly)
        return false;
    return !m_data.isEmpty();
}

bool VTooltipPictureFileEngine::close()
{
    return true;
}

bool VTooltipPictureFileEngine::flush()
{
    return false;
}

qint64 VTooltipPictureFileEngine::size() const
{
    return m_data.size();
}

qint64 VTooltipPictureFileEngine::pos() const
{
    return m_pos;
}

bool VTooltipPictureFileEngine::seek(qint64 pos)
{
    if (pos < 0 || pos > m_data.size())
        return false;
    m_pos = pos;
    return true;
}

bool VTooltipPictureFileEngine::isSequential() const
{
    return false;
}

bool VTooltipPictureFileEngine::remove()
{
    return false;
}

bool VTooltipPictureFileEngine::copy(const QString &)
{
    return false;
}

bool VTooltipPictureFileEngine::rename(const QString &)
{
    return false;
}

bool VTooltipPictureFileEngine::link(const QString &)
{
    return false;
}

bool VTooltipPictureFileEngine::mkdir(
    const QString &, bool, std::optional<QFile::Permissions>) const
{
    return false;
}

bool VTooltipPictureFileEngine::rmdir(const QString &, bool) const
{
    return false;
}

bool VTooltipPictureFileEngine::setSize(qint64)
{
    return false;
}

bool VTooltipPictureFileEngine::caseSensitive() const
{
    return true;
}

bool VTooltipPictureFileEngine::isRelativePath() const
{
    return false;
}

QStringList VTooltipPictureFileEngine::entryList(QDir::Filters, const QStringList &) const
{
    return QStringList();
}

QAbstractFileEngine::FileFlags VTooltipPictureFileEngine::fileFlags(FileFlags type) const
{
    FileFlags flags;
    if (type & PermsMask)
        flags |= ReadOwnerPerm | ReadUserPerm | ReadGroupPerm | ReadOtherPerm;
    if (type & TypesMask)
        flags |= FileType;
    return flags;
}

bool VTooltipPictureFileEngine::setPermissions(uint)
{
    return false;
}

QString VTooltipPictureFileEngine::fileName(FileName file) const
{
    const int slash = m_fileName.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return m_fileName;
    switch (file) {
    case BaseName:
        return m_fileName.mid(slash + 1);
    case PathName:
    case AbsolutePathName:
    case CanonicalPathName:
        return m_fileName.left(slash);
    default:
        return m_fileName;
    }
}

uint VTooltipPictureFileEngine::ownerId(FileOwner) const
{
    return uint(-2);
}

QString VTooltipPictureFileEngine::owner(FileOwner) const
{
    return QString();
}

QDateTime VTooltipPictureFileEngine::fileTime(FileTime) const
{
    return QDateTime();
}

void VTooltipPictureFileEngine::setFileName(const QString &file)
{
    m_fileName = QStringLiteral("vtooltippicture:/") + file;
}

int VTooltipPictureFileEngine::handle() const
{
    return QAbstractFileEngine::handle();
}

QAbstractFileEngine::Iterator *VTooltipPictureFileEngine::beginEntryList(
    QDir::Filters, const QStringList &)
{
    return nullptr;
}

QAbstractFileEngine::Iterator *VTooltipPictureFileEngine::endEntryList()
{
    return nullptr;
}

qint64 VTooltipPictureFileEngine::read(char *data, qint64 maxlen)
{
    const qint64 count = qMin(maxlen, qint64(m_data.size()) - m_pos);
    if (count <= 0)
        return 0;
    memcpy(data, m_data.constData() + m_pos, size_t(count));
    m_pos += count;
    return count;
}

qint64 VTooltipPictureFileEngine::readLine(char *data, qint64 maxlen)
{
    return QAbstractFileEngine::readLine(data, maxlen);
}

qint64 VTooltipPictureFileEngine::write(const char *, qint64)
{
    return -1;
}

bool VTooltipPictureFileEngine::extension(Extension, const ExtensionOption *, ExtensionReturn *)
{
    return false;
}

bool VTooltipPictureFileEngine::supportsExtension(Extension) const
{
    return false;
}

bool VTooltipPictureFileEngine::atEnd() const
{
    return m_pos == m_data.size();
}

} // namespace vorlyn
