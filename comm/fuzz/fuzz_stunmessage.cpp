// STUN answers from untrusted datagrams: parsing stays inside the input, texts stay terminated,
// and a message that parsed is consistent with the length in its header.
#include "stunclient.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace vorlyn;
    // The receive buffer of the client: at most 2048 bytes reach the parser.
    if (size > size_t(stun::kReceiveBufferSize))
        return 0;
    stun::Message message;
    const bool parsed
        = stun::parseStunMessage(reinterpret_cast<const char *>(data), size, &message);
    if (!parsed)
        return 0;
    if (size != size_t(20) + message.length)
        std::abort();
    for (const stun::StringAttribute *text :
        { &message.username, &message.password, &message.serverName }) {
        if (text->size >= sizeof text->value || text->value[text->size] != 0)
            std::abort();
    }
    if (message.unknownAttributeCount < 0 || message.unknownAttributeCount > 8)
        std::abort();
    if (std::memchr(message.errorReason, 0, sizeof message.errorReason) == nullptr)
        std::abort();
    return 0;
}
