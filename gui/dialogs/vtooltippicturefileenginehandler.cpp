#include "vtooltippicturefileenginehandler.h"

#include "vdebug.h"
#include "vtooltippicturefileengine.h"

#include <QBuffer>
#include <QMutexLocker>

namespace vorlyn {

namespace {

const QLatin1String s_vTooltipPictureScheme("vtooltippicture:");

template <typename Picture> QByteArray vTooltipPictureEncode(const Picture &picture)
{
    QByteArray bytes;
    if (picture.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        VDEBUG("gui") << "Cannot encode a tooltip picture as PNG";
        bytes.clear();
    }
    return bytes;
}

} // namespace

VTooltipPictureFileEngineHandler *VTooltipPictureFileEngineHandler::instance()
{
    // Registered with the file system layer for the life of the process.
    static auto *const handler = new VTooltipPictureFileEngineHandler;
    return handler;
}

QString VTooltipPictureFileEngineHandler::nextName()
{
    ++m_counter;
    return QStringLiteral("%1/pic%2.png").arg(s_vTooltipPictureScheme, QString::number(m_counter));
}

void VTooltipPictureFileEngineHandler::storeEncoded(const QString &name, const QByteArray &png)
{
    QMutexLocker locker(&m_mutex);
    if (png.isEmpty())
        m_encoded.remove(name);
    else
        m_encoded.insert(name, png);
}

QString VTooltipPictureFileEngineHandler::addPicture(const QPixmap &pixmap)
{
    const QString name = nextName();
    m_pixmaps.insert(name, pixmap);
    storeEncoded(name, vTooltipPictureEncode(pixmap));
    return name;
}

QString VTooltipPictureFileEngineHandler::addPicture(const QImage &image)
{
    const QString name = nextName();
    m_images.insert(name, image);
    storeEncoded(name, vTooltipPictureEncode(image));
    return name;
}

void VTooltipPictureFileEngineHandler::replacePicture(const QString &name, const QPixmap &pixmap)
{
    if (m_pixmaps.contains(name)) {
        m_pixmaps.insert(name, pixmap);
    } else if (m_images.remove(name) > 0) {
        m_pixmaps.insert(name, pixmap);
    } else {
        return;
    }
    storeEncoded(name, vTooltipPictureEncode(pixmap));
}

void VTooltipPictureFileEngineHandler::replacePicture(const QString &name, const QImage &image)
{
    if (m_images.contains(name)) {
        m_images.insert(name, image);
    } else if (m_pixmaps.remove(name) > 0) {
        m_images.insert(name, image);
    } else {
        return;
    }
    storeEncoded(name, vTooltipPictureEncode(image));
}

QAbstractFileEngine *VTooltipPictureFileEngineHandler::create(const QString &fileName) const
{
    // Every file access of the process passes here: the prefix test comes first.
    if (!fileName.startsWith(s_vTooltipPictureScheme, Qt::CaseInsensitive))
        return nullptr;
    QByteArray png;
    {
        QMutexLocker locker(&m_mutex);
        png = m_encoded.value(fileName);
    }
    if (png.isEmpty())
        return nullptr;
    return new VTooltipPictureFileEngine(png, fileName);
}

} // namespace vorlyn
