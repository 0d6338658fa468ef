#include "vmlwavfile.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vorlyn {

namespace {

constexpr quint16 FormatPcm = 0x0001;
constexpr quint16 FormatFloat = 0x0003;
constexpr quint16 FormatExtensible = 0xFFFE;
constexpr int MaxChannels = 32;
constexpr int MaxSampleRate = 768000;

quint16 readU16(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return quint16(b[0] | (b[1] << 8));
}

quint32 readU32(const char *p)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    return quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24);
}

float clampSample(double value)
{
    if (!std::isfinite(value))
        return 0.0f;
    return float(std::clamp(value, -1.0, 1.0));
}

float decodeSample(const char *p, quint16 format, int bits)
{
    const auto *b = reinterpret_cast<const unsigned char *>(p);
    if (format == FormatFloat) {
        if (bits == 32) {
            float value;
            std::memcpy(&value, p, sizeof value);
            return clampSample(value);
        }
        double value;
        std::memcpy(&value, p, sizeof value);
        return clampSample(value);
    }
    switch (bits) {
    case 8:
        return (int(b[0]) - 128) / 128.0f;
    case 16:
        return qint16(readU16(p)) / 32768.0f;
    case 24: {
        qint32 value = qint32(b[0] | (b[1] << 8) | (b[2] << 16));
        if (value & 0x800000)
            value -= 0x1000000;
        return value / 8388608.0f;
    }
    default:
        return float(qint32(readU32(p)) / 2147483648.0);
    }
}

} // namespace

VMLWavFile VMLWavFile::failure(Error error, const QString &reason)
{
    VMLWavFile file;
    file.m_error = error;
    file.m_errorString = reason;
    return file;
}

VMLWavFile VMLWavFile::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(CannotOpen, QStringLiteral("cannot open the file: ") + file.errorString());
    if (file.size() > MaxFileSize)
        return failure(
            TooLarge, QStringLiteral("the file is larger than %1 bytes").arg(MaxFileSize));
    // Read at most one byte past the limit: a file that grows while we read is still refused.
    const QByteArray data = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return failure(CannotOpen, QStringLiteral("cannot read the file: ") + file.errorString());
    return fromData(data);
}

VMLWavFile VMLWavFile::fromData(const QByteArray &data)
{
    const qint64 size = data.size();
    if (size > MaxFileSize)
        return failure(
            TooLarge, QStringLiteral("the file is larger than %1 bytes").arg(MaxFileSize));
    if (size < 12 || std::memcmp(data.constData(), "RIFF", 4) != 0)
        return failure(NotRiff, QStringLiteral("not a RIFF file"));
    if (std::memcmp(data.constData() + 8, "WAVE", 4) != 0)
        return failure(NotWave, QStringLiteral("a RIFF file, but not of the WAVE type"));

    const char *bytes = data.constData();
    bool haveFormat = false;
    quint16 format = 0;
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;

    // The chunk sizes come from the file: every step is checked against what is really there.
    qint64 pos = 12;
    while (pos + 8 <= size) {
        const char *id = bytes + pos;
        const qint64 length = readU32(bytes + pos + 4);
        const qint64 body = pos + 8;
        const qint64 available = size - body;

        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (length < 16)
                return failure(BadFormat, QStringLiteral("the format chunk is too short"));
            if (length > available)
                return failure(BadFormat, QStringLiteral("the format chunk runs past the end"));
            const char *f = bytes + body;
            format = readU16(f);
            channels = readU16(f + 2);
            const quint32 rate = readU32(f + 4);
            const int blockAlign = readU16(f + 12);
            bits = readU16(f + 14);
            if (format == FormatExtensible) {
                if (length < 40)
                    return failure(
                        BadFormat, QStringLiteral("the extensible format chunk is too short"));
                // The sub-format GUID begins with the plain format tag.
                format = readU16(f + 24);
            }
            if (format != FormatPcm && format != FormatFloat)
                return failure(UnsupportedFormat,
                    QStringLiteral("compressed sound (format tag %1) is not supported")
                        .arg(format));
            if (channels < 1 || channels > MaxChannels)
                return failure(BadFormat, QStringLiteral("%1 channels").arg(channels));
            if (rate < 1 || rate > quint32(MaxSampleRate))
                return failure(BadFormat, QStringLiteral("sample rate %1").arg(rate));
            sampleRate = int(rate);
            const bool bitsOk = format == FormatPcm
                ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                : (bits == 32 || bits == 64);
            if (!bitsOk)
                return failure(UnsupportedFormat,
                    QStringLiteral("%1-bit samples are not supported").arg(bits));
            if (blockAlign != channels * bits / 8)
                return failure(BadFormat,
                    QStringLiteral("the block size %1 does not match %2 channels of %3 bits")
                        .arg(blockAlign)
                        .arg(channels)
                        .arg(bits));
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFormat)
                return failure(NoFormat, QStringLiteral("the sound data come before the format"));
            // Writers that stream often leave the data size too large (or 0xFFFFFFFF): the
            // sound then ends with the file, at the last whole frame.
            const qint64 frameBytes = qint64(channels) * bits / 8;
            const qint64 frames = std::min(length, available) / frameBytes;
            if (frames == 0)
                return failure(NoData, QStringLiteral("the file holds no sound data"));
            VMLWavFile file;
            file.m_error = NoError;
            file.m_errorString.clear();
            file.m_sampleRate = sampleRate;
            file.m_channels = channels;
            file.m_bitsPerSample = bits;
            const qint64 count = frames * channels;
            file.m_samples.resize(count);
            float *out = file.m_samples.data();
            const char *in = bytes + body;
            const int step = bits / 8;
            for (qint64 i = 0; i < count; ++i, in += step)
                out[i] = decodeSample(in, format, bits);
            return file;
        }
        // Chunks are padded to an even length.
        pos = body + length + (length & 1);
    }
    if (!haveFormat)
        return failure(NoFormat, QStringLiteral("the file has no format chunk"));
    return failure(NoData, QStringLiteral("the file holds no sound data"));
}

} // namespace vorlyn
