// Feeds arbitrary bytes as a player settings file through the flag reader and the patch.
#include "vmacromediasettings.h"

#include <cstdint>
#include <cstdlib>

using vorlyn::VMacromediaSettings;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    bool allow = false;
    bool always = false;
    const qsizetype allowAt = VMacromediaSettings::findFlag(content, "allow", &allow);
    const qsizetype alwaysAt = VMacromediaSettings::findFlag(content, "always", &always);

    for (const bool wanted : { false, true }) {
        const QByteArray patched = VMacromediaSettings::patchFlags(content, wanted, !wanted);
        if ((allowAt < 0 || alwaysAt < 0) != patched.isEmpty())
            std::abort(); // a patch exactly when both flags were found
        if (patched.isEmpty())
            continue;
        if (patched.size() != content.size())
            std::abort(); // the patch never changes the length
        // Only the type and value bytes of the two flags may change.
        for (qsizetype i = 0; i < content.size(); ++i) {
            const bool flagByte
                = i == allowAt + 5 || i == allowAt + 6 || i == alwaysAt + 6 || i == alwaysAt + 7;
            if (!flagByte && patched.at(i) != content.at(i))
                std::abort();
        }
    }
    return 0;
}
