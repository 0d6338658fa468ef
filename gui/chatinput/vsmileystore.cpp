#include "vsmileystore.h"

#include "vdebug.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace vorlyn {

namespace {

bool readAll(const QString &path, QByteArray *bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    return true;
}

} // namespace

QString VSmileyStore::checksumName(const QByteArray &bytes)
{
    return QString::number(qChecksum(bytes, Qt::ChecksumIso3309));
}

QString VSmileyStore::checksumPart(const QString &fileName)
{
    return fileName.section(QLatin1Char('.'), 0, 0);
}

QStringList VSmileyStore::acceptedFavourites(const QString &folder)
{
    QStringList accepted;
    const QStringList names
        = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString &name : names) {
        QByteArray bytes;
        if (!readAll(folder + QLatin1Char('/') + name, &bytes)) {
            VDEBUG("Chat") << "Image" << name << "is not readable";
            continue;
        }
        if (checksumName(bytes) != checksumPart(name)) {
            VDEBUG("Chat") << "Image" << name << "is not saved with right hash";
            continue;
        }
        const QImage picture = QImage::fromData(bytes);
        if (isTooLarge(picture.width(), picture.height())) {
            VDEBUG("Chat") << "Image" << name << "is bigger than 200 x 200 px";
            continue;
        }
        if (isTooBig(bytes.size())) {
            VDEBUG("Chat") << "Image" << name << "is bigger than 100 kb";
            continue;
        }
        accepted.append(name);
    }
    return accepted;
}

QString VSmileyStore::saveInFavourites(const QString &path, const QString &folder)
{
    QByteArray bytes;
    if (!readAll(path, &bytes))
        return path;
    const QString crc = checksumName(bytes);
    // Two different pictures may share a checksum: the later one takes the first free
    // "<crc>.<n>", so that each name keeps its own picture.
    for (int n = 0;; ++n) {
        const QString target = folder + QLatin1Char('/')
            + (n == 0 ? crc : crc + QLatin1Char('.') + QString::number(n));
        if (!QFileInfo::exists(target)) {
            if (!QFile::copy(path, target))
                VDEBUG("Chat") << "Image" << QFileInfo(path).fileName() << "cannot be copied";
            return target;
        }
        QByteArray stored;
        if (readAll(target, &stored) && stored == bytes)
            return target;
    }
}

VSmileyStore::AddResult VSmileyStore::addFromFile(
    const QString &file, const QString &folder, QString *stored)
{
    const QString suffix = QFileInfo(file).suffix();
    QImage picture(file);
    if (suffix == QLatin1String("svg") || suffix == QLatin1String("gif")
        || suffix == QLatin1String("tif") || suffix == QLatin1String("tiff")) {
        if (isTooLarge(picture.width(), picture.height()))
            return TooLarge;
        QByteArray bytes;
        if (!readAll(file, &bytes))
            return Cancelled;
        if (isTooBig(bytes.size()))
            return TooBig;
        *stored = saveInFavourites(file, folder);
        return Added;
    }

    if (picture.width() > maxSide)
        picture = picture.scaledToWidth(maxSide, Qt::SmoothTransformation);
    if (picture.height() > maxSide)
        picture = picture.scaledToHeight(maxSide, Qt::SmoothTransformation);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, suffix.toLatin1().constData())
        || encoded.isEmpty()) {
        VDEBUG("Chat") << "Image" << QFileInfo(file).fileName() << "cannot be encoded as" << suffix;
        return NotEncodable;
    }
    if (isTooBig(encoded.size()))
        return TooBig;
    // The re-encoded copy only travels through a private temporary folder, which goes with
    // the copy.
    QTemporaryDir temporary;
    QFile copy(temporary.filePath(QStringLiteral("smiley")));
    if (!temporary.isValid() || !copy.open(QIODevice::WriteOnly)
        || copy.write(encoded) != encoded.size() || !copy.flush()) {
        VDEBUG("Chat") << "Image" << QFileInfo(file).fileName()
                       << "cannot be written to a temporary file";
        return NotEncodable;
    }
    copy.close();
    *stored = saveInFavourites(copy.fileName(), folder);
    return Added;
}

bool VSmileyStore::removeFavourite(const QString &res)
{
    if (res.startsWith(QLatin1String(":/")))
        return false;
    // Deleting needs write permission on the folder, not on the file: the file is deleted as
    // it is.
    return QFile::remove(res);
}

QMap<QString, QString> &VSmileyStore::shortcutTable()
{
    static QMap<QString, QString> table;
    return table;
}

} // namespace vorlyn
