// Reads arbitrary bytes as a stream of frames from a client, once without and once with a
// session key. Every frame the reader accepts must survive writing and reading back unchanged,
// and the reader must never consume more than the buffer holds or loop without progress.
#include "vtestframecodec.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

// Compared as bytes: a NaN value never equals itself as a QVariant.
QByteArray payloadOf(const vorlyn::VTestMessage &message)
{
    return vorlyn::VTestFrameCodec::encodeCommand(message)
        + vorlyn::VTestFrameCodec::encodeArgs(message.args);
}

void fuzzVTestFrameCodecStream(QByteArray buffer, const QByteArray &key)
{
    for (;;) {
        const qsizetype before = buffer.size();
        vorlyn::VTestMessage message;
        const auto result = vorlyn::VTestFrameCodec::takeFrame(&buffer, key, &message);
        if (result == vorlyn::VTestFrameCodec::Result::NeedMore
            || result == vorlyn::VTestFrameCodec::Result::Broken)
            return;
        if (buffer.size() >= before)
            std::abort();
        if (result != vorlyn::VTestFrameCodec::Result::Message)
            continue;
        QByteArray again = vorlyn::VTestFrameCodec::encodeFrame(message, key);
        vorlyn::VTestMessage decoded;
        if (vorlyn::VTestFrameCodec::takeFrame(&again, key, &decoded)
                != vorlyn::VTestFrameCodec::Result::Message
            || !again.isEmpty() || decoded.headerValue != message.headerValue
            || payloadOf(decoded) != payloadOf(message))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    fuzzVTestFrameCodecStream(input, QByteArray());
    fuzzVTestFrameCodecStream(input, QByteArray(32, '\x5a'));
    QList<vorlyn::VTestArg> args;
    vorlyn::VTestFrameCodec::decodeArgs(input, &args);
    return 0;
}
