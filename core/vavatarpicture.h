#ifndef VORLYN_VAVATARPICTURE_H
#define VORLYN_VAVATARPICTURE_H

#include "vcore_export.h"

#include <QByteArray>
#include <QImage>
#include <QPixmap>

namespace vorlyn {

/*
 * Turns picture bytes into the sizes the system shows and stores: small (48 pixels), middle
 * (100 pixels) and the large avatar, which is held below a byte limit by re-encoding it as JPEG
 * at falling quality. The three limits of the large avatar come from the start parameters on the
 * first createLargePixmap() call, on the GUI thread; the other members keep no state.
 */
class VCORE_EXPORT VAvatarPicture
{
public:
    VAvatarPicture() = delete;

    static QImage createThumbnailImage(const QByteArray &data, int size, bool keepSmaller);
    static QImage createSmallImage(const QByteArray &data);
    static QPixmap createSmallPixmap(const QByteArray &data);
    static QImage createMiddleImage(const QByteArray &data);
    static QByteArray createMiddlePixmap(const QByteArray &data);
    static QByteArray createLargePixmap(const QByteArray &data);
    static QByteArray pixmapToByteArray(const QPixmap &pixmap);
    static QPixmap pixmapByteArrayToPixmap(const QByteArray &data);

private:
    static void readLimits();

    static bool s_limitsRead;
    static int s_maxDimension;
    static int s_maxSize;
    static int s_maxQuality;
};

} // namespace vorlyn

#endif
