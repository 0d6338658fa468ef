// Sound files come from disk and from other components by name: decoding any bytes must stay
// inside the input and give either a clear error or a consistent sound.
#include "vmlwavfile.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const vorlyn::VMLWavFile wav = vorlyn::VMLWavFile::fromData(bytes);
    if (!wav.isValid()) {
        if (wav.error() == vorlyn::VMLWavFile::NoError || wav.errorString().isEmpty()
            || !wav.samples().isEmpty())
            std::abort();
        return 0;
    }
    if (wav.channels() < 1 || wav.sampleRate() < 1 || wav.frameCount() < 1
        || wav.samples().size() != wav.frameCount() * wav.channels())
        std::abort();
    // Every sample byte came from the input.
    if (wav.samples().size() * (wav.bitsPerSample() / 8) > bytes.size())
        std::abort();
    for (float sample : wav.samples()) {
        if (!std::isfinite(sample) || sample < -1.0f || sample > 1.0f)
            std::abort();
    }
    return 0;
}
