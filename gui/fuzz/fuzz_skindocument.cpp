// Feeds arbitrary bytes as a skin document to its readers: the patchwork skin and the branding
// configuration.
#include "vmandatorconfig.h"
#include "vskinpatchwork.h"

#include <cstddef>
#include <cstdint>

namespace {

class FuzzMandatorConfig : public vorlyn::VMandatorConfig
{
public:
    FuzzMandatorConfig()
        : VMandatorConfig(nullptr)
    { }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    vorlyn::VSkinPatchwork patchwork;
    patchwork.load(text);
    FuzzMandatorConfig config;
    config.load(text);
    return 0;
}
