#include "vmapisource.h"

#include "vdebug.h"

namespace vorlyn {

namespace {

// No message library exists on this platform: every drag out of the mail client is refused.
class VUnavailableMapiSource : public VMapiSource
{
public:
    bool initialize() override
    {
        VDEBUG("gui") << "No message library on this platform";
        return false;
    }
    void uninitialize() override { }
    bool readMessage(const QMimeData *, int, QList<VMapiPropertyValue> *) override { return false; }
};

VMapiSource *&vMapiSourceOverride()
{
    static VMapiSource *source = nullptr;
    return source;
}

} // namespace

VMapiSource::~VMapiSource()
{
    if (vMapiSourceOverride() == this)
        vMapiSourceOverride() = nullptr;
}

VMapiSource *VMapiSource::instance()
{
    static VUnavailableMapiSource platform;
    if (VMapiSource *source = vMapiSourceOverride())
        return source;
    return &platform;
}

void VMapiSource::setInstance(VMapiSource *source)
{
    vMapiSourceOverride() = source;
}

} // namespace vorlyn
