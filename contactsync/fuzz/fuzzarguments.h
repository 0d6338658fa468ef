#ifndef VORLYN_FUZZARGUMENTS_H
#define VORLYN_FUZZARGUMENTS_H

// Turns fuzzer input into the argument list of a server message: per argument a type byte, a
// field selector (one of the given fields, or with its high bit set a field of the next two
// bytes) and a value of that type. Counts stay small so that loops over them end quickly.

#include "vprotocolmessage.h"

#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace vorlyn::fuzzsupport {

// idValue reads the value of a 32-bit argument (user ids near the stored ones) through the
// byte reader it is given.
template <typename IdValue>
void appendArguments(VProtocolMessage &message, const uint8_t *p, size_t size,
    const quint16 *fields, size_t fieldCount, IdValue idValue)
{
    static constexpr int types[]
        = { VProtocolDef::DT_UINT8, VProtocolDef::DT_UINT16, VProtocolDef::DT_UINT32,
              VProtocolDef::DT_DOUBLE, VProtocolDef::DT_TEXT, VProtocolDef::DT_INT32 };
    size_t i = 0;
    auto byte = [&]() -> uint8_t { return i < size ? p[i++] : 0; };
    while (i < size) {
        const int type = types[byte() % std::size(types)];
        const uint8_t selector = byte();
        quint16 field = fields[selector % fieldCount];
        if (selector & 0x80)
            field = quint16(byte() | (byte() << 8));
        QVariant value;
        switch (type) {
        case VProtocolDef::DT_UINT8:
            value = uint(byte());
            break;
        case VProtocolDef::DT_UINT16:
            value = uint(byte() | (byte() << 8)) % 8; // counts stay small
            break;
        case VProtocolDef::DT_DOUBLE:
            value = double(qint8(byte())) * 1000.0;
            break;
        case VProtocolDef::DT_TEXT: {
            const size_t length = qMin<size_t>(byte(), size - qMin(i, size));
            value = QByteArray(reinterpret_cast<const char *>(p + i), qsizetype(length));
            i += length;
            break;
        }
        default:
            value = idValue(byte);
            break;
        }
        message.addArg(type, field, value);
    }
}

} // namespace vorlyn::fuzzsupport

#endif
