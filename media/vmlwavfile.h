#ifndef VORLYN_VMLWAVFILE_H
#define VORLYN_VMLWAVFILE_H

#include "vmlm_export.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace vorlyn {

/*
 * A decoded RIFF/WAVE sound: uncompressed PCM (8, 16, 24 or 32 bits) or IEEE float (32 or 64
 * bits), plain or in the extensible wrapper, with any number of channels up to 32. The samples
 * are kept interleaved as floats in [-1, 1]. A file that cannot be decoded gives an invalid
 * object with an error code and a readable reason; nothing it reads is trusted.
 *
 * A value type (the samples are implicitly shared): cheap to copy and safe to read from several
 * threads at once.
 */
class VMLM_EXPORT VMLWavFile
{
public:
    enum Error {
        NoError = 0,
        CannotOpen,
        TooLarge,
        NotRiff,
        NotWave,
        NoFormat,
        BadFormat,
        UnsupportedFormat,
        NoData,
    };

    // Sound files beyond this size are refused rather than decoded into memory.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    VMLWavFile() = default;

    static VMLWavFile fromFile(const QString &path);
    static VMLWavFile fromData(const QByteArray &data);

    bool isValid() const { return m_error == NoError && m_sampleRate > 0; }
    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    int bitsPerSample() const { return m_bitsPerSample; }
    qsizetype frameCount() const { return m_channels > 0 ? m_samples.size() / m_channels : 0; }
    const QList<float> &samples() const { return m_samples; }

private:
    static VMLWavFile failure(Error error, const QString &reason);

    Error m_error = NoData;
    QString m_errorString = QStringLiteral("no sound read");
    int m_sampleRate = 0;
    int m_channels = 0;
    int m_bitsPerSample = 0;
    QList<float> m_samples;
};

} // namespace vorlyn

#endif
