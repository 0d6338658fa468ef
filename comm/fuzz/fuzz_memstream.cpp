// A byte stream driven by untrusted bytes: the first bytes choose operations, the rest is the
// data they read and write. No operation may touch memory outside the buffer.
#include "memstream.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    vorlyn::memStream owned;
    uchar fixedBuffer[64] = {};
    vorlyn::memStream wrapped(fixedBuffer, sizeof fixedBuffer, true);
    char scratch[300];
    for (size_t i = 0; i + 1 < size; i += 2) {
        const uint8_t op = data[i];
        const uint8_t arg = data[i + 1];
        vorlyn::memStream &s = (op & 0x80) ? wrapped : owned;
        switch (op & 0x1F) {
        case 0:
            s.write(data + i, std::min<size_t>(arg, size - i));
            break;
        case 1:
            s.read(scratch, arg);
            break;
        case 2:
            s.peek(scratch, arg);
            break;
        case 3:
            s.fill(arg, arg);
            break;
        case 4:
            s.gotoposition(arg);
            break;
        case 5:
            s.resize(arg);
            break;
        case 6:
            s.expand(arg);
            break;
        case 7:
            s.reduce(arg);
            break;
        case 8:
            s.clear(arg & 1);
            break;
        case 9:
            s += arg;
            break;
        case 10:
            s -= arg;
            break;
        case 11: {
            quint32 v = 0;
            s >> v;
            s << v;
            break;
        }
        case 12: {
            quint64 v = 0;
            s >> v;
            break;
        }
        case 13: {
            double d = 0;
            s >> d;
            s << d;
            break;
        }
        case 14:
            s.setByteOrder(arg);
            break;
        case 15: {
            vorlyn::memStream part = s.read(arg);
            owned.write(part);
            break;
        }
        case 16:
            s.gotobegin();
            break;
        case 17:
            s.gotoend();
            break;
        case 18:
            if (s.getsize() <= sizeof scratch)
                s >> scratch;
            break;
        case 19: {
            vorlyn::memStream copy(s);
            copy.write("x", 1);
            break;
        }
        default: {
            short v = 0;
            s >> v;
            break;
        }
        }
    }
    return 0;
}
