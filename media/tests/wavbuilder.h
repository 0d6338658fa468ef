// Builds RIFF/WAVE bytes for tests: a valid sound by default, every header field overridable
// so that tables can describe broken files.
#ifndef VORLYN_TESTS_WAVBUILDER_H
#define VORLYN_TESTS_WAVBUILDER_H

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>

#include <optional>

namespace vorlyn::test {

struct WavBuilder
{
    quint16 format = 1;
    quint16 channels = 1;
    quint32 sampleRate = 8000;
    quint16 bits = 16;
    std::optional<quint16> blockAlign;
    std::optional<quint32> fmtLength;
    std::optional<quint32> dataLength;
    QByteArray data;
    QByteArray chunksBefore; // raw chunks between "WAVE" and "fmt "
    bool extensible = false;
    bool dataBeforeFormat = false;
    bool withFormat = true;
    bool withData = true;

    static QByteArray u16(quint16 v)
    {
        QByteArray b(2, '\0');
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray u32(quint32 v)
    {
        QByteArray b(4, '\0');
        qToLittleEndian(v, b.data());
        return b;
    }
    static QByteArray chunk(const char *id, const QByteArray &body)
    {
        QByteArray c = QByteArray(id, 4) + u32(quint32(body.size())) + body;
        if (body.size() & 1)
            c += '\0';
        return c;
    }
    static QByteArray pcm16(const QList<qint16> &samples)
    {
        QByteArray b;
        for (qint16 s : samples)
            b += u16(quint16(s));
        return b;
    }
    static QByteArray float32(const QList<float> &samples)
    {
        QByteArray b(samples.size() * 4, '\0');
        for (int i = 0; i < samples.size(); ++i)
            qToLittleEndian(samples[i], b.data() + 4 * i);
        return b;
    }

    QByteArray bytes() const
    {
        QByteArray fmt = u16(extensible ? 0xFFFE : format) + u16(channels) + u32(sampleRate)
            + u32(sampleRate * channels * bits / 8)
            + u16(blockAlign.value_or(quint16(channels * bits / 8))) + u16(bits);
        if (extensible) {
            fmt += u16(22) + u16(bits) + u32(0) + u16(format)
                + QByteArray::fromHex("000000001000800000aa00389b71");
        }
        QByteArray fmtChunk
            = QByteArray("fmt ", 4) + u32(fmtLength.value_or(quint32(fmt.size()))) + fmt;
        QByteArray dataChunk
            = QByteArray("data", 4) + u32(dataLength.value_or(quint32(data.size()))) + data;
        QByteArray body = QByteArray("WAVE", 4) + chunksBefore;
        if (dataBeforeFormat && withData)
            body += dataChunk;
        if (withFormat)
            body += fmtChunk;
        if (!dataBeforeFormat && withData)
            body += dataChunk;
        return QByteArray("RIFF", 4) + u32(quint32(body.size())) + body;
    }

    bool write(const QString &path) const
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes()) == bytes().size();
    }
};

// A sound of frames 16-bit mono samples at full level.
inline WavBuilder loudSound(int frames)
{
    WavBuilder wav;
    wav.data = WavBuilder::pcm16(QList<qint16>(frames, 32767));
    return wav;
}

} // namespace vorlyn::test

#endif
