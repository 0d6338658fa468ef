#include "vmlvideoapi.h"

#include "vmlv4l2videoapi.h"

namespace vorlyn {

namespace {

VMLVideoApi *s_replacedDefaultApi = nullptr;

} // namespace

VMLVideoApi::~VMLVideoApi() = default;

VMLVideoApi *VMLVideoApi::defaultApi()
{
    static VMLV4l2VideoApi system;
    return s_replacedDefaultApi ? s_replacedDefaultApi : &system;
}

void VMLVideoApi::setDefaultApi(VMLVideoApi *api)
{
    s_replacedDefaultApi = api;
}

VMLVideoDevice VMLVideoApi::deviceByName(const QString &name) const
{
    if (name.isEmpty())
        return VMLVideoDevice();
    const QList<VMLVideoDevice> all = devices();
    for (const VMLVideoDevice &device : all) {
        if (device.name() == name)
            return device;
    }
    return VMLVideoDevice();
}

VMLVideoDevice VMLVideoApi::findValidVideoDevice(const QList<VideoPixelFormat> &formats,
    VideoSizeFormat from, VideoSizeFormat to, VMLVideoApi *api)
{
    Q_UNUSED(formats)
    Q_UNUSED(from)
    Q_UNUSED(to)
    // The default API is the only one known so far.
    const QList<VMLVideoApi *> apis { api ? api : defaultApi() };
    for (const VMLVideoApi *candidate : apis) {
        const QList<VMLVideoDevice> found = candidate->devices();
        for (const VMLVideoDevice &device : found) {
            if (device.isValid())
                return device;
        }
    }
    return VMLVideoDevice();
}

} // namespace vorlyn
