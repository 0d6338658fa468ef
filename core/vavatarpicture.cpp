#include "vavatarpicture.h"

#include "vdebug.h"
#include "vorlynutilities.h"

#include <QBuffer>

namespace vorlyn {

bool VAvatarPicture::s_limitsRead = false;
int VAvatarPicture::s_maxDimension = 400;
int VAvatarPicture::s_maxSize = 102400;
int VAvatarPicture::s_maxQuality = 60;

namespace {

int vAvatarPictureLimit(const char *parameter, int current, int lowest, int highest)
{
    const int value = VorlynUtilities::startParameterValueAsInt(QLatin1String(parameter), current);
    return value >= lowest && value <= highest ? value : current;
}

} // namespace

void VAvatarPicture::readLimits()
{
    if (s_limitsRead)
        return;
    s_limitsRead = true;
    s_maxDimension = vAvatarPictureLimit("--avatarmaxdimension", s_maxDimension, 1, 10000);
    s_maxSize = vAvatarPictureLimit("--avatarmaxsize", s_maxSize, 1, 1000000);
    s_maxQuality = vAvatarPictureLimit("--avatarmaxquality", s_maxQuality, 1, 100);
}

QImage VAvatarPicture::createThumbnailImage(const QByteArray &data, int size, bool keepSmaller)
{
    QImage image;
    if (!image.loadFromData(data))
        return QImage();
    if (keepSmaller && image.width() <= size && image.height() <= size)
        return image;
    return image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage VAvatarPicture::createSmallImage(const QByteArray &data)
{
    if (data.isEmpty())
        VDEBUG("core") << "imageData.isEmpty()";
    const QImage tImage = createThumbnailImage(data, 48, false);
    if (tImage.isNull())
        VDEBUG("core") << "tImage.isNull()";
    return tImage;
}

QPixmap VAvatarPicture::createSmallPixmap(const QByteArray &data)
{
    return QPixmap::fromImage(createSmallImage(data));
}

QImage VAvatarPicture::createMiddleImage(const QByteArray &data)
{
    return createThumbnailImage(data, 100, false);
}

QByteArray VAvatarPicture::createMiddlePixmap(const QByteArray &data)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    createMiddleImage(data).save(&buffer, "JPEG");
    return bytes;
}

QByteArray VAvatarPicture::createLargePixmap(const QByteArray &data)
{
    readLimits();
    VDEBUG("core") << "new avatar";
    if (data.size() < s_maxSize) {
        QImage jpeg;
        if (jpeg.loadFromData(data, "JPG") && jpeg.width() <= s_maxDimension
            && jpeg.height() <= s_maxDimension) {
            VDEBUG("core") << "quality == uncompressed";
            return data;
        }
    }
    const QImage thumbnail = createThumbnailImage(data, s_maxDimension, true);
    for (int quality = s_maxQuality; quality >= 0; quality -= 5) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        thumbnail.save(&buffer, "JPEG", quality);
        if (bytes.size() < s_maxSize) {
            VDEBUG("core") << "quality == " << quality;
            VDEBUG("core") << "dimension == " << s_maxDimension;
            VDEBUG("core") << "size == " << data.size() << " => " << bytes.size();
            return bytes;
        }
    }
    VDEBUG("core") << "piczilla";
    return QByteArray();
}

QByteArray VAvatarPicture::pixmapToByteArray(const QPixmap &pixmap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "JPG");
    return bytes;
}

QPixmap VAvatarPicture::pixmapByteArrayToPixmap(const QByteArray &data)
{
    QPixmap pixmap;
    pixmap.loadFromData(data);
    return pixmap;
}

} // namespace vorlyn
