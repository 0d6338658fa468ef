#include "vmlwavfile.h"
#include "wavbuilder.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace vorlyn;
using vorlyn::test::WavBuilder;

class tst_VMLWavFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodesSamples_data();
    void decodesSamples();
    void refusesBadFiles_data();
    void refusesBadFiles();
    void readsFromDisk();
    void refusesMissingFile();
    void refusesOversizedFile();
};

void tst_VMLWavFile::decodesSamples_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<QList<float>>("samples");

    WavBuilder pcm8;
    pcm8.bits = 8;
    pcm8.data = QByteArray::fromHex("80ff00");
    QTest::newRow("8-bit unsigned")
        << pcm8.bytes() << 1 << 8000 << QList<float> { 0.0f, 127 / 128.0f, -1.0f };

    WavBuilder pcm16;
    pcm16.channels = 2;
    pcm16.sampleRate = 44100;
    pcm16.data = WavBuilder::pcm16({ 0, 16384, -32768, 32767 });
    QTest::newRow("16-bit stereo")
        << pcm16.bytes() << 2 << 44100 << QList<float> { 0.0f, 0.5f, -1.0f, 32767 / 32768.0f };

    WavBuilder pcm24;
    pcm24.bits = 24;
    pcm24.data = QByteArray::fromHex("000040"
                                     "000080");
    QTest::newRow("24-bit") << pcm24.bytes() << 1 << 8000 << QList<float> { 0.5f, -1.0f };

    WavBuilder pcm32;
    pcm32.bits = 32;
    pcm32.data = WavBuilder::u32(0x40000000) + WavBuilder::u32(0x80000000);
    QTest::newRow("32-bit") << pcm32.bytes() << 1 << 8000 << QList<float> { 0.5f, -1.0f };

    WavBuilder float32;
    float32.format = 3;
    float32.bits = 32;
    float32.data
        = WavBuilder::float32({ 0.25f, 2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN() });
    QTest::newRow("float, out of range clamped, NaN silent")
        << float32.bytes() << 1 << 8000 << QList<float> { 0.25f, 1.0f, -1.0f, 0.0f };

    WavBuilder float64;
    float64.format = 3;
    float64.bits = 64;
    float64.data = QByteArray(8, '\0');
    qToLittleEndian(-0.75, float64.data.data());
    QTest::newRow("double") << float64.bytes() << 1 << 8000 << QList<float> { -0.75f };

    WavBuilder extensible;
    extensible.extensible = true;
    extensible.data = WavBuilder::pcm16({ 16384 });
    QTest::newRow("extensible PCM") << extensible.bytes() << 1 << 8000 << QList<float> { 0.5f };

    WavBuilder unknownChunk;
    unknownChunk.chunksBefore = WavBuilder::chunk("LIST", "odd");
    unknownChunk.data = WavBuilder::pcm16({ 16384 });
    QTest::newRow("padded unknown chunk skipped")
        << unknownChunk.bytes() << 1 << 8000 << QList<float> { 0.5f };

    WavBuilder streamed;
    streamed.dataLength = 0xFFFFFFFFu;
    streamed.data = WavBuilder::pcm16({ 16384, -16384 }) + QByteArray(1, '\x7f');
    QTest::newRow("data size past the end: whole frames up to the end")
        << streamed.bytes() << 1 << 8000 << QList<float> { 0.5f, -0.5f };
}

void tst_VMLWavFile::decodesSamples()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, channels);
    QFETCH(int, sampleRate);
    QFETCH(QList<float>, samples);

    const VMLWavFile wav = VMLWavFile::fromData(bytes);
    QVERIFY2(wav.isValid(), qPrintable(wav.errorString()));
    QCOMPARE(wav.error(), VMLWavFile::NoError);
    QCOMPARE(wav.channels(), channels);
    QCOMPARE(wav.sampleRate(), sampleRate);
    QCOMPARE(wav.frameCount(), samples.size() / channels);
    QCOMPARE(wav.samples(), samples);
}

void tst_VMLWavFile::refusesBadFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<VMLWavFile::Error>("error");

    auto sound = [] {
        WavBuilder wav;
        wav.data = WavBuilder::pcm16({ 1, 2, 3 });
        return wav;
    };

    QTest::newRow("empty") << QByteArray() << VMLWavFile::NotRiff;
    QTest::newRow("text") << QByteArray("hello, this is no sound") << VMLWavFile::NotRiff;
    QByteArray big = sound().bytes();
    big.replace(0, 4, "RIFX");
    QTest::newRow("big-endian RIFX") << big << VMLWavFile::NotRiff;
    QByteArray avi = sound().bytes();
    avi.replace(8, 4, "AVI ");
    QTest::newRow("RIFF of another type") << avi << VMLWavFile::NotWave;
    QTest::newRow("header only") << sound().bytes().left(12) << VMLWavFile::NoFormat;

    WavBuilder noFormat = sound();
    noFormat.withFormat = false;
    QTest::newRow("no format chunk") << noFormat.bytes() << VMLWavFile::NoFormat;
    WavBuilder dataFirst = sound();
    dataFirst.dataBeforeFormat = true;
    QTest::newRow("data before format") << dataFirst.bytes() << VMLWavFile::NoFormat;
    WavBuilder noData = sound();
    noData.withData = false;
    QTest::newRow("no data chunk") << noData.bytes() << VMLWavFile::NoData;
    WavBuilder emptyData = sound();
    emptyData.data = QByteArray(1, 'x');
    QTest::newRow("less than one frame") << emptyData.bytes() << VMLWavFile::NoData;
    QTest::newRow("truncated in the format chunk")
        << sound().bytes().left(30) << VMLWavFile::BadFormat;

    WavBuilder shortFormat = sound();
    shortFormat.fmtLength = 14;
    QTest::newRow("format chunk too short") << shortFormat.bytes() << VMLWavFile::BadFormat;
    WavBuilder noChannels = sound();
    noChannels.channels = 0;
    noChannels.blockAlign = 2;
    QTest::newRow("no channels") << noChannels.bytes() << VMLWavFile::BadFormat;
    WavBuilder manyChannels = sound();
    manyChannels.channels = 33;
    QTest::newRow("33 channels") << manyChannels.bytes() << VMLWavFile::BadFormat;
    WavBuilder noRate = sound();
    noRate.sampleRate = 0;
    QTest::newRow("sample rate 0") << noRate.bytes() << VMLWavFile::BadFormat;
    WavBuilder badAlign = sound();
    badAlign.blockAlign = 3;
    QTest::newRow("block size mismatch") << badAlign.bytes() << VMLWavFile::BadFormat;
    WavBuilder shortExtensible = sound();
    shortExtensible.format = 0xFFFE;
    QTest::newRow("extensible without extension")
        << shortExtensible.bytes() << VMLWavFile::BadFormat;
    WavBuilder bits12 = sound();
    bits12.bits = 12;
    bits12.blockAlign = 1;
    QTest::newRow("12-bit samples") << bits12.bytes() << VMLWavFile::UnsupportedFormat;
    WavBuilder float16 = sound();
    float16.format = 3;
    QTest::newRow("16-bit float") << float16.bytes() << VMLWavFile::UnsupportedFormat;
    WavBuilder mp3 = sound();
    mp3.format = 0x55;
    QTest::newRow("compressed") << mp3.bytes() << VMLWavFile::UnsupportedFormat;

    WavBuilder hugeChunk = sound();
    hugeChunk.chunksBefore = QByteArray("junk", 4) + WavBuilder::u32(0xFFFFFFF0u);
    QTest::newRow("chunk longer than the file") << hugeChunk.bytes() << VMLWavFile::NoFormat;
}

void tst_VMLWavFile::refusesBadFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(VMLWavFile::Error, error);

    const VMLWavFile wav = VMLWavFile::fromData(bytes);
    QVERIFY(!wav.isValid());
    QCOMPARE(wav.error(), error);
    QVERIFY(!wav.errorString().isEmpty());
    QVERIFY(wav.samples().isEmpty());
    QCOMPARE(wav.frameCount(), 0);
}

void tst_VMLWavFile::readsFromDisk()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    WavBuilder wav;
    wav.data = WavBuilder::pcm16({ 16384, -16384, 0 });
    const QString path = dir.filePath(QStringLiteral("sound.wav"));
    QVERIFY(wav.write(path));

    const VMLWavFile read = VMLWavFile::fromFile(path);
    QVERIFY2(read.isValid(), qPrintable(read.errorString()));
    QCOMPARE(read.samples(), (QList<float> { 0.5f, -0.5f, 0.0f }));
}

void tst_VMLWavFile::refusesMissingFile()
{
    QTemporaryDir dir;
    const VMLWavFile wav = VMLWavFile::fromFile(dir.filePath(QStringLiteral("missing.wav")));
    QCOMPARE(wav.error(), VMLWavFile::CannotOpen);
    QVERIFY(!wav.errorString().isEmpty());
}

void tst_VMLWavFile::refusesOversizedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.wav"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    WavBuilder header;
    header.dataLength = 0xFFFFFFFFu;
    QVERIFY(file.write(header.bytes()) > 0);
    // Sparse: the size matters, not the bytes.
    QVERIFY(file.resize(VMLWavFile::MaxFileSize + 1));
    file.close();

    const VMLWavFile wav = VMLWavFile::fromFile(path);
    QCOMPARE(wav.error(), VMLWavFile::TooLarge);
    QVERIFY(wav.samples().isEmpty());
}

QTEST_GUILESS_MAIN(tst_VMLWavFile)
#include "tst_vmlwavfile.moc"
