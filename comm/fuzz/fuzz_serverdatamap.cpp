// Server data maps from untrusted bytes: parsing must end inside the input, and a map that
// parsed writes a block that parses back to the same entries, quoted or not.
#include "vserverdatamap.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string block(reinterpret_cast<const char *>(data), size);
    vorlyn::VServerDataMap map(block);
    if (!map.isValid())
        return 0;
    for (bool force : { false, true }) {
        vorlyn::VServerDataMap again(map.AsBinary(force));
        if (!again.isValid() || again() != map())
            std::abort();
    }
    return 0;
}
