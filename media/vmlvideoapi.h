#ifndef VORLYN_VMLVIDEOAPI_H
#define VORLYN_VMLVIDEOAPI_H

#include "vmlm_export.h"
#include "vmlvideodevice.h"

#include <QList>

namespace vorlyn {

/*
 * A way of reaching video capture devices. The default API is the system's (Video4Linux on
 * Linux); findValidVideoDevice asks every known API in turn. So far the APIs only name their
 * devices; capture comes with the video work.
 *
 * Threads: the set of APIs is changed only in the GUI thread (tests replace the default API);
 * the device lists are read where they are asked for.
 */
class VMLM_EXPORT VMLVideoApi
{
public:
    // The pixel formats and size formats a caller may ask a device for.
    enum VideoPixelFormat { PixelFormatUnknown = 0, PixelFormatYuv420 = 1, PixelFormatRgb24 = 2 };
    enum VideoSizeFormat {
        SizeFormatUnknown = 0,
        SizeFormatSqcif = 1,
        SizeFormatQcif = 2,
        SizeFormatCif = 3,
        SizeFormatVga = 22,
    };

    virtual ~VMLVideoApi();

    // The system's video API; never null.
    static VMLVideoApi *defaultApi();
    // For tests and for machines without the system's API: another default (null restores the
    // system's). The caller keeps the object and restores the default before destroying it.
    static void setDefaultApi(VMLVideoApi *api);

    virtual QList<VMLVideoDevice> devices() const = 0;
    // The device of that name; an invalid one when no device has it.
    virtual VMLVideoDevice deviceByName(const QString &name) const;

    // The first usable capture device of api, or of any known API when api is null; invalid
    // when there is none. Formats that no device reports are not held against it.
    static VMLVideoDevice findValidVideoDevice(const QList<VideoPixelFormat> &formats,
        VideoSizeFormat from, VideoSizeFormat to, VMLVideoApi *api);
};

} // namespace vorlyn

#endif
