#include "vmlmemoryaudiodevice.h"
#include "vmlwavplayer.h"
#include "wavbuilder.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace vorlyn;
using vorlyn::test::WavBuilder;

class tst_VMLWavPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void playsTheSoundRepeatCountTimes_data();
    void playsTheSoundRepeatCountTimes();
    void scalesToTheVolume_data();
    void scalesToTheVolume();
    void unsetVolumeKeepsThePlayersVolume();
    void replaceStopsWhatThePlayIdPlays();
    void queuesOnThePlayIdWithoutReplace();
    void newPlayIdsOverlap();
    void stopEndsOnlyThatPlayId();
    void stopEndsAPause();
    void stopAllEndsEverything();
    void spentPlayIdGetsANewOne();
    void passesTheDeviceToTheOutput();
    void cacheKeepsTheDecodedFile();
    void cacheNoticesAChangedFile();
    void badFileIsSkipped_data();
    void badFileIsSkipped();
    void missingDeviceNeitherFailsNorBlocks();
    void defaultOutputEndsWithoutADevice();
    void playsAndStopsFromManyThreads();

private:
    QString soundPath(const QString &name, int frames);

    QTemporaryDir m_dir;
    std::unique_ptr<VMLMemoryAudioDevice> m_device;
    std::unique_ptr<VMLWavPlayer> m_player;
    QString m_short; // 100 frames
};

QString tst_VMLWavPlayer::soundPath(const QString &name, int frames)
{
    const QString path = m_dir.filePath(name);
    if (!vorlyn::test::loudSound(frames).write(path))
        return QString();
    return path;
}

void tst_VMLWavPlayer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_short = soundPath(QStringLiteral("short.wav"), 100);
    QVERIFY(!m_short.isEmpty());
}

void tst_VMLWavPlayer::init()
{
    m_device = std::make_unique<VMLMemoryAudioDevice>();
    m_player = std::make_unique<VMLWavPlayer>(m_device->factory());
}

void tst_VMLWavPlayer::cleanup()
{
    // The player stops and waits for its threads; the device releases writers still held.
    m_player.reset();
    m_device.reset();
}

void tst_VMLWavPlayer::playsTheSoundRepeatCountTimes_data()
{
    QTest::addColumn<int>("repeats");
    QTest::addColumn<int>("rounds");
    QTest::newRow("0 plays once") << 0 << 1;
    QTest::newRow("negative plays once") << -3 << 1;
    QTest::newRow("1") << 1 << 1;
    QTest::newRow("3") << 3 << 3;
}

void tst_VMLWavPlayer::playsTheSoundRepeatCountTimes()
{
    QFETCH(int, repeats);
    QFETCH(int, rounds);

    const uint id = m_player->play(m_short, 0, false, true, repeats, 5, -1, VMLPADeviceInfo());
    QVERIFY(id != 0);
    QTRY_VERIFY(!m_player->isPlaying(id));
    const auto streams = m_device->streamsOf(id);
    QCOMPARE(streams.size(), 1);
    QCOMPARE(streams[0].state, VMLMemoryAudioDevice::Finished);
    QCOMPARE(streams[0].frames, qint64(100) * rounds);
    QCOMPARE(streams[0].drains, rounds);
    QCOMPARE(streams[0].info.file, m_short);
    QCOMPARE(streams[0].info.sampleRate, 8000);
    QCOMPARE(streams[0].info.channels, 1);
}

void tst_VMLWavPlayer::scalesToTheVolume_data()
{
    QTest::addColumn<int>("volume");
    QTest::addColumn<int>("applied");
    QTest::newRow("unset on a new player: full") << -1 << 100;
    QTest::newRow("48") << 48 << 48;
    QTest::newRow("16") << 16 << 16;
    QTest::newRow("0: silent") << 0 << 0;
    QTest::newRow("above 100: full") << 150 << 100;
}

void tst_VMLWavPlayer::scalesToTheVolume()
{
    QFETCH(int, volume);
    QFETCH(int, applied);

    WavBuilder full;
    full.format = 3;
    full.bits = 32;
    full.data = WavBuilder::float32({ 1.0f, -1.0f, 0.5f });
    const QString path = m_dir.filePath(QStringLiteral("full.wav"));
    QVERIFY(full.write(path));

    const uint id = m_player->play(path, 0, false, true, 0, 0, volume, VMLPADeviceInfo());
    QTRY_VERIFY(!m_player->isPlaying(id));
    const auto streams = m_device->streamsOf(id);
    QCOMPARE(streams.size(), 1);
    QCOMPARE(streams[0].info.volume, applied);
    QCOMPARE(streams[0].peak, applied / 100.0f);
}

void tst_VMLWavPlayer::unsetVolumeKeepsThePlayersVolume()
{
    m_device->setHeld(true);
    const uint id = m_player->play(m_short, 0, false, false, 0, 0, 30, VMLPADeviceInfo());
    QCOMPARE(m_player->play(m_short, id, false, false, 0, 0, -1, VMLPADeviceInfo()), id);
    m_device->setHeld(false);
    QTRY_VERIFY(!m_player->isPlaying(id));
    const auto streams = m_device->streamsOf(id);
    QCOMPARE(streams.size(), 2);
    QCOMPARE(streams[0].info.volume, 30);
    QCOMPARE(streams[1].info.volume, 30);
}

void tst_VMLWavPlayer::replaceStopsWhatThePlayIdPlays()
{
    const QString second = soundPath(QStringLiteral("second.wav"), 50);
    m_device->setHeld(true);
    const uint id = m_player->play(m_short, 0, false, true, 65535, 3000, -1, VMLPADeviceInfo());
    QTRY_COMPARE(m_device->playingCount(), 1);

    QCOMPARE(m_player->play(second, id, false, true, 0, 0, -1, VMLPADeviceInfo()), id);
    QTRY_COMPARE(m_device->streams().size(), 2);
    auto streams = m_device->streams();
    QCOMPARE(streams[0].state, VMLMemoryAudioDevice::Aborted);
    QCOMPARE(streams[1].info.file, second);
    QCOMPARE(streams[1].info.playId, id);

    m_device->setHeld(false);
    QTRY_VERIFY(!m_player->isPlaying(id));
    streams = m_device->streams();
    QCOMPARE(streams.size(), 2);
    QCOMPARE(streams[1].state, VMLMemoryAudioDevice::Finished);
    QCOMPARE(streams[1].frames, 50);
}

void tst_VMLWavPlayer::queuesOnThePlayIdWithoutReplace()
{
    const QString second = soundPath(QStringLiteral("second.wav"), 50);
    m_device->setHeld(true);
    const uint id = m_player->play(m_short, 0, false, false, 0, 0, -1, VMLPADeviceInfo());
    QCOMPARE(m_player->play(second, id, false, false, 0, 0, -1, VMLPADeviceInfo()), id);
    QTRY_COMPARE(m_device->playingCount(), 1);
    m_device->setHeld(false);
    QTRY_VERIFY(!m_player->isPlaying(id));

    const auto streams = m_device->streamsOf(id);
    QCOMPARE(streams.size(), 2);
    QCOMPARE(streams[0].info.file, m_short);
    QCOMPARE(streams[1].info.file, second);
    QCOMPARE(streams[0].state, VMLMemoryAudioDevice::Finished);
    QCOMPARE(streams[1].state, VMLMemoryAudioDevice::Finished);
}

void tst_VMLWavPlayer::newPlayIdsOverlap()
{
    m_device->setHeld(true);
    const uint first = m_player->play(m_short, 0, false, true, 0, 0, -1, VMLPADeviceInfo());
    const uint second = m_player->play(m_short, 0, false, true, 0, 0, -1, VMLPADeviceInfo());
    QVERIFY(first != 0 && second != 0);
    QVERIFY(first != second);
    QTRY_COMPARE(m_device->playingCount(), 2);
    m_device->setHeld(false);
    QTRY_VERIFY(!m_player->isPlaying(first) && !m_player->isPlaying(second));
    for (const auto &stream : m_device->streams())
        QCOMPARE(stream.state, VMLMemoryAudioDevice::Finished);
}

void tst_VMLWavPlayer::stopEndsOnlyThatPlayId()
{
    m_device->setHeld(true);
    const uint stopped = m_player->play(m_short, 0, false, true, 0, 0, -1, VMLPADeviceInfo());
    const uint kept = m_player->play(m_short, 0, false, true, 0, 0, -1, VMLPADeviceInfo());
    QTRY_COMPARE(m_device->playingCount(), 2);

    m_player->stop(stopped);
    QVERIFY(!m_player->isPlaying(stopped));
    QVERIFY(m_player->isPlaying(kept));
    QTRY_COMPARE(m_device->playingCount(), 1);
    QCOMPARE(m_device->streamsOf(stopped).value(0).state, VMLMemoryAudioDevice::Aborted);

    m_player->stop(12345); // unknown: nothing happens
    QVERIFY(m_player->isPlaying(kept));
}

void tst_VMLWavPlayer::stopEndsAPause()
{
    // A minute's pause between repetitions: only the stop can end this sound within the test.
    const uint id = m_player->play(m_short, 0, false, true, 1000, 60000, -1, VMLPADeviceInfo());
    QTRY_COMPARE(m_device->streamsOf(id).value(0).drains, 1);
    QVERIFY(m_player->isPlaying(id));
    m_player->stop(id);
    QTRY_COMPARE(m_device->playingCount(), 0);
    const auto streams = m_device->streamsOf(id);
    QCOMPARE(streams[0].state, VMLMemoryAudioDevice::Aborted);
    QCOMPARE(streams[0].drains, 1);
}

void tst_VMLWavPlayer::stopAllEndsEverything()
{
    m_device->setHeld(true);
    QList<uint> ids;
    for (int i = 0; i < 3; ++i)
        ids << m_player->play(m_short, 0, false, true, 0, 0, -1, VMLPADeviceInfo());
    // One queued behind a playing one: dropped, never opened.
    m_player->play(m_short, ids[0], false, false, 0, 0, -1, VMLPADeviceInfo());
    QTRY_COMPARE(m_device->playingCount(), 3);

    m_player->stopAll();
    for (uint id : ids)
        QVERIFY(!m_player->isPlaying(id));
    QTRY_COMPARE(m_device->playingCount(), 0);
    const auto streams = m_device->streams();
    QCOMPARE(streams.size(), 3);
    for (const auto &stream : streams)
        QCOMPARE(stream.state, VMLMemoryAudioDevice::Aborted);
}

void tst_VMLWavPlayer::spentPlayIdGetsANewOne()
{
    const uint id = m_player->play(m_short, 0, false, true, 0, 0, -1, VMLPADeviceInfo());
    QTRY_VERIFY(!m_player->isPlaying(id));
    const uint next = m_player->play(m_short, id, false, true, 0, 0, -1, VMLPADeviceInfo());
    QVERIFY(next != 0);
    QVERIFY(next != id);
    // The number a failed caller keeps (-1) is never a play id of its own.
    const uint fromFailure
        = m_player->play(m_short, uint(-1), false, true, 0, 0, -1, VMLPADeviceInfo());
    QVERIFY(fromFailure != uint(-1) && fromFailure != 0);
}

void tst_VMLWavPlayer::passesTheDeviceToTheOutput()
{
    const VMLPADeviceInfo device(3, QStringLiteral("Headset"));
    const uint id = m_player->play(m_short, 0, false, true, 0, 0, -1, device);
    QTRY_VERIFY(!m_player->isPlaying(id));
    QCOMPARE(m_device->streamsOf(id).value(0).device, device);
    QVERIFY(VMLPADeviceInfo().isEmpty());
    QVERIFY(!device.isEmpty());
}

void tst_VMLWavPlayer::cacheKeepsTheDecodedFile()
{
    const QString cached = soundPath(QStringLiteral("cached.wav"), 20);
    const QString uncached = soundPath(QStringLiteral("uncached.wav"), 20);
    const uint a = m_player->play(cached, 0, true, true, 0, 0, -1, VMLPADeviceInfo());
    const uint b = m_player->play(uncached, 0, false, true, 0, 0, -1, VMLPADeviceInfo());
    QTRY_VERIFY(!m_player->isPlaying(a) && !m_player->isPlaying(b));
    QVERIFY(m_player->isCached(cached));
    QVERIFY(!m_player->isCached(uncached));
    m_player->clearCache();
    QVERIFY(!m_player->isCached(cached));
}

void tst_VMLWavPlayer::cacheNoticesAChangedFile()
{
    const QString path = soundPath(QStringLiteral("changing.wav"), 20);
    const uint first = m_player->play(path, 0, true, true, 0, 0, -1, VMLPADeviceInfo());
    QTRY_VERIFY(!m_player->isPlaying(first));
    QVERIFY(m_player->isCached(path));

    QVERIFY(!soundPath(QStringLiteral("changing.wav"), 70).isEmpty());
    const uint second = m_player->play(path, 0, true, true, 0, 0, -1, VMLPADeviceInfo());
    QTRY_VERIFY(!m_player->isPlaying(second));
    QCOMPARE(m_device->streamsOf(second).value(0).frames, 70);

    // A cached file that is gone is not played from the cache.
    QVERIFY(QFile::remove(path));
    const uint third = m_player->play(path, 0, true, true, 0, 0, -1, VMLPADeviceInfo());
    QTRY_VERIFY(!m_player->isPlaying(third));
    QVERIFY(m_device->streamsOf(third).isEmpty());
    QVERIFY(!m_player->isCached(path));
}

void tst_VMLWavPlayer::badFileIsSkipped_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a sound") << QByteArray("plain text, not a sound") << "not a RIFF file";
    WavBuilder compressed = vorlyn::test::loudSound(10);
    compressed.format = 0x55;
    QTest::newRow("compressed") << compressed.bytes() << "compressed sound";
    QTest::newRow("missing") << QByteArray() << "cannot open the file";
}

void tst_VMLWavPlayer::badFileIsSkipped()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    const QString path = m_dir.filePath(QStringLiteral("bad.wav"));
    QFile::remove(path);
    if (!bytes.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("Cannot play .*bad\\.wav.*") + reason));
    // Between two good sounds of one play id: the bad one is passed over, the play id goes on.
    m_device->setHeld(true);
    const uint id = m_player->play(m_short, 0, false, false, 0, 0, -1, VMLPADeviceInfo());
    QCOMPARE(m_player->play(path, id, true, false, 0, 0, -1, VMLPADeviceInfo()), id);
    QCOMPARE(m_player->play(m_short, id, false, false, 0, 0, -1, VMLPADeviceInfo()), id);
    m_device->setHeld(false);
    QTRY_VERIFY(!m_player->isPlaying(id));
    const auto streams = m_device->streamsOf(id);
    QCOMPARE(streams.size(), 2);
    for (const auto &stream : streams) {
        QCOMPARE(stream.info.file, m_short);
        QCOMPARE(stream.state, VMLMemoryAudioDevice::Finished);
    }
    QVERIFY(!m_player->isCached(path));
}

void tst_VMLWavPlayer::missingDeviceNeitherFailsNorBlocks()
{
    m_device->setOpenError(QStringLiteral("no audio output device"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("no audio output device")));
    const uint id = m_player->play(m_short, 0, false, true, 3, 10, -1, VMLPADeviceInfo());
    QVERIFY(id != 0);
    QTRY_VERIFY(!m_player->isPlaying(id));
    QVERIFY(m_device->streams().isEmpty());
}

void tst_VMLWavPlayer::defaultOutputEndsWithoutADevice()
{
    // Through PortAudio: a machine without a sound card refuses the sound, one with a card
    // plays 12 ms of sound; either way the player ends and keeps working.
    VMLWavPlayer player;
    const QString tiny = soundPath(QStringLiteral("tiny.wav"), 100);
    const uint id = player.play(tiny, 0, false, true, 0, 0, 0, VMLPADeviceInfo());
    QVERIFY(id != 0);
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(id), 30000);
    const uint again = player.play(tiny, 0, false, true, 0, 0, 0, VMLPADeviceInfo());
    QVERIFY(again != 0 && again != id);
    QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(again), 30000);
}

void tst_VMLWavPlayer::playsAndStopsFromManyThreads()
{
    m_device->setHeld(true);
    std::atomic<uint> shared { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 50; ++i) {
                if ((i + t) % 5 == 0)
                    m_player->stop(shared.load());
                else
                    shared.store(m_player->play(m_short, shared.load(), i % 2 == 0, true, 0, 0,
                        i % 100, VMLPADeviceInfo()));
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    m_player->stopAll();
    m_device->setHeld(false);
    QTRY_COMPARE(m_device->playingCount(), 0);
    // Every sound that reached the device ended one way or the other (the stops may have come
    // before any did), and the player still plays.
    const uint id = m_player->play(m_short, 0, false, true, 0, 0, -1, VMLPADeviceInfo());
    QTRY_VERIFY(!m_player->isPlaying(id));
    QCOMPARE(m_device->streamsOf(id).value(0).state, VMLMemoryAudioDevice::Finished);
}

QTEST_GUILESS_MAIN(tst_VMLWavPlayer)
#include "tst_vmlwavplayer.moc"
