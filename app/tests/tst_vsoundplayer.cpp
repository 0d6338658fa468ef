#include "vcomponentcommunication.h"
#include "vdir.h"
#include "vmlmemoryaudiodevice.h"
#include "vmlwavplayer.h"
#include "vsettings.h"
#include "vsoundplayer.h"
#include "wavbuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

using namespace vorlyn;
using C = VComponentCommunication;

class tst_VSoundPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void playsTheFileOfEachSound_data();
    void playsTheFileOfEachSound();
    void familiesShareOrSeparatePlayIds_data();
    void familiesShareOrSeparatePlayIds();
    void stopEndsOnlyTelephoneSounds_data();
    void stopEndsOnlyTelephoneSounds();
    void stopAllEndsEverySound();
    void telephoneSoundsRepeat();
    void appliesTheVolumeRules_data();
    void appliesTheVolumeRules();
    void unsetVoipVolumeKeepsThePlayersVolume();
    void balloonFollowsItsSetting_data();
    void balloonFollowsItsSetting();
    void balloonOffKeepsItsPlayId();
    void playFileFindsBareNames_data();
    void playFileFindsBareNames();
    void cachesOnlySmallFiles_data();
    void cachesOnlySmallFiles();
    void missingFileSpendsTheFamilysPlayId();
    void playIdsHoldAcrossThreads();

private:
    static QString standard(const QString &name);
    static void setSetting(const QString &group, const QString &key, const QVariant &value);
    VMLMemoryAudioDevice::Stream waitForStream(qsizetype index);

    QObject m_owner;
    VMLMemoryAudioDevice m_device;
    VSoundPlayer *m_player = nullptr;
    QTemporaryDir m_dir;
};

namespace {

struct SoundFile
{
    C::VorlynSound sound;
    const char *file;
};

const SoundFile s_soundFiles[] = {
    { C::vsVorlynStart, "vorlyn_start.wav" },
    { C::vsFailed, "vorlyn_failed.wav" },
    { C::vsBalloon, "vorlyn_balloon.wav" },
    { C::vsChatMessageIn, "vorlyn_contact_chatmessage_in.wav" },
    { C::vsChatMessageOut, "vorlyn_contact_chatmessage_out.wav" },
    { C::vsFiletransferDone, "vorlyn_contact_filetransfer_done.wav" },
    { C::vsFiletransferStart, "vorlyn_contact_filetransfer_start.wav" },
    { C::vsIncomingFiletransfer, "vorlyn_contact_filetransfer_in.wav" },
    { C::vsContactGosOffline, "vorlyn_contact_offline.wav" },
    { C::vsContactGosOnline, "vorlyn_contact_online.wav" },
    { C::vsScreenshot, "vorlyn_screenshot.wav" },
    { C::vsSystemMessage, "vorlyn_systemmessage.wav" },
    { C::vsTypeWriter, "vorlyn_typewriter.wav" },
    { C::vsPhoneRing, "vorlyn_voip_phone_ring.wav" },
    { C::vsPhoneCalling, "vorlyn_voip_phone_calling.wav" },
    { C::vsPhoneBusy, "vorlyn_voip_phone_busy.wav" },
    { C::vsPhonePickup, "vorlyn_voip_phone_pickup.wav" },
    { C::vsEmoticonAk47, "smilies/emotion_ak47.wav" },
    { C::vsEmoticonAngel, "smilies/emotion_angel.wav" },
    { C::vsEmoticonApplause, "smilies/emotion_applause.wav" },
    { C::vsEmoticonBomb, "smilies/emotion_bomb.wav" },
    { C::vsEmoticonCough, "smilies/emotion_cough.wav" },
    { C::vsEmoticonCry, "smilies/emotion_cry.wav" },
    { C::vsEmoticonDevil, "smilies/emotion_devil.wav" },
    { C::vsEmoticonDribble, "smilies/emotion_dribble.wav" },
    { C::vsEmoticonGlitter, "smilies/emotion_glitter.wav" },
    { C::vsEmoticonHic, "smilies/emotion_hic.wav" },
    { C::vsEmoticonKiss, "smilies/emotion_kiss.wav" },
    { C::vsEmoticonLOL, "smilies/emotion_lol.wav" },
    { C::vsEmoticonLove, "smilies/emotion_love.wav" },
    { C::vsEmoticonOuch, "smilies/emotion_ouch.wav" },
    { C::vsEmoticonPuke, "smilies/emotion_puke.wav" },
    { C::vsEmoticonScream, "smilies/emotion_scream.wav" },
    { C::vsEmoticonSnore, "smilies/emotion_snore.wav" },
    { C::vsEmoticonSurprised, "smilies/emotion_surprised.wav" },
    { C::vsEmoticonWorried, "smilies/emotion_worried.wav" },
    { C::vsEmoticonYawn, "smilies/emotion_yawn.wav" },
    { C::vsDTMF_0, "dtmf-0.wav" },
    { C::vsDTMF_1, "dtmf-1.wav" },
    { C::vsDTMF_2, "dtmf-2.wav" },
    { C::vsDTMF_3, "dtmf-3.wav" },
    { C::vsDTMF_4, "dtmf-4.wav" },
    { C::vsDTMF_5, "dtmf-5.wav" },
    { C::vsDTMF_6, "dtmf-6.wav" },
    { C::vsDTMF_7, "dtmf-7.wav" },
    { C::vsDTMF_8, "dtmf-8.wav" },
    { C::vsDTMF_9, "dtmf-9.wav" },
    { C::vsDTMF_Star, "dtmf-star.wav" },
    { C::vsDTMF_Pound, "dtmf-pound.wav" },
};

} // namespace

QString tst_VSoundPlayer::standard(const QString &name)
{
    return VDir::soundsPath(false) + QStringLiteral("/standard/") + name;
}

void tst_VSoundPlayer::setSetting(const QString &group, const QString &key, const QVariant &value)
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    if (!group.isEmpty())
        settings.beginGroup(group);
    if (value.isValid())
        settings.setValue(key, value);
    else
        settings.remove(key);
}

VMLMemoryAudioDevice::Stream tst_VSoundPlayer::waitForStream(qsizetype index)
{
    // A stream that never comes gives an empty record, which no comparison accepts.
    if (!QTest::qWaitFor([&] { return m_device.streams().size() > index; }, 10000))
        qWarning("Stream %lld did not come", qlonglong(index));
    return m_device.streams().value(index);
}

void tst_VSoundPlayer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The sounds lie beside the (private copy of the) test program, as in an installation.
    const QString sounds = QCoreApplication::applicationDirPath() + QStringLiteral("/sounds");
    QVERIFY(QDir().mkpath(sounds + QStringLiteral("/standard/smilies")));
    QCOMPARE(VDir::soundsPath(false), sounds);
    for (const SoundFile &entry : s_soundFiles)
        QVERIFY(vorlyn::test::loudSound(80).write(standard(QLatin1String(entry.file))));

    VMLWavPlayer::instance()->setOutputFactory(m_device.factory());
    m_player = VSoundPlayer::instance(&m_owner);
    QVERIFY(m_player);
    QCOMPARE(VSoundPlayer::instance(), m_player);
    QCOMPARE(m_player->parent(), &m_owner);
}

void tst_VSoundPlayer::init()
{
    VMLWavPlayer::instance()->stopAll();
    m_device.setHeld(false);
    QTRY_VERIFY(m_device.clear());
    VMLWavPlayer::instance()->clearCache();
    setSetting(QStringLiteral("voip"), QStringLiteral("outputvolume"), QVariant());
    setSetting(QString(), QStringLiteral("balloonadviceplaysound"), QVariant());
}

void tst_VSoundPlayer::cleanupTestCase()
{
    VMLWavPlayer::instance()->stopAll();
    m_device.setHeld(false);
    QTRY_COMPARE(m_device.playingCount(), 0);
}

void tst_VSoundPlayer::playsTheFileOfEachSound_data()
{
    QTest::addColumn<C::VorlynSound>("sound");
    QTest::addColumn<QString>("file");
    for (const SoundFile &entry : s_soundFiles) {
        QTest::newRow(
            C::staticMetaObject.enumerator(C::staticMetaObject.indexOfEnumerator("VorlynSound"))
                .valueToKey(entry.sound))
            << entry.sound << QString::fromLatin1(entry.file);
    }
}

void tst_VSoundPlayer::playsTheFileOfEachSound()
{
    QFETCH(C::VorlynSound, sound);
    QFETCH(QString, file);

    C::emitPlayVorlynSound(sound);
    const auto stream = waitForStream(0);
    QCOMPARE(stream.info.file, standard(file));
}

void tst_VSoundPlayer::familiesShareOrSeparatePlayIds_data()
{
    QTest::addColumn<C::VorlynSound>("first");
    QTest::addColumn<C::VorlynSound>("second");
    QTest::addColumn<bool>("shared");
    QTest::newRow("pickup replaces ring") << C::vsPhoneRing << C::vsPhonePickup << true;
    QTest::newRow("busy replaces calling") << C::vsPhoneCalling << C::vsPhoneBusy << true;
    QTest::newRow("ring replaces ring") << C::vsPhoneRing << C::vsPhoneRing << true;
    QTest::newRow("key tones") << C::vsDTMF_1 << C::vsDTMF_2 << true;
    QTest::newRow("star and pound") << C::vsDTMF_Star << C::vsDTMF_Pound << true;
    QTest::newRow("offline tones") << C::vsContactGosOffline << C::vsContactGosOffline << true;
    QTest::newRow("balloons") << C::vsBalloon << C::vsBalloon << true;
    QTest::newRow("chat messages overlap") << C::vsChatMessageIn << C::vsChatMessageIn << false;
    QTest::newRow("chat and typewriter") << C::vsChatMessageIn << C::vsTypeWriter << false;
    QTest::newRow("start sounds overlap") << C::vsVorlynStart << C::vsVorlynStart << false;
    QTest::newRow("ring and key tone") << C::vsPhoneRing << C::vsDTMF_5 << false;
    QTest::newRow("online and offline") << C::vsContactGosOnline << C::vsContactGosOffline << false;
}

void tst_VSoundPlayer::familiesShareOrSeparatePlayIds()
{
    QFETCH(C::VorlynSound, first);
    QFETCH(C::VorlynSound, second);
    QFETCH(bool, shared);

    m_device.setHeld(true);
    C::emitPlayVorlynSound(first);
    const auto firstStream = waitForStream(0);
    C::emitPlayVorlynSound(second);
    const auto secondStream = waitForStream(1);

    if (shared) {
        QCOMPARE(secondStream.info.playId, firstStream.info.playId);
        QCOMPARE(m_device.streams().value(0).state, VMLMemoryAudioDevice::Aborted);
        QCOMPARE(m_device.playingCount(), 1);
    } else {
        QVERIFY(secondStream.info.playId != firstStream.info.playId);
        QCOMPARE(m_device.playingCount(), 2);
    }
}

void tst_VSoundPlayer::stopEndsOnlyTelephoneSounds_data()
{
    QTest::addColumn<C::VorlynSound>("playing");
    QTest::addColumn<C::VorlynSound>("stopped");
    QTest::addColumn<bool>("stops");
    QTest::newRow("busy stops ring") << C::vsPhoneRing << C::vsPhoneBusy << true;
    QTest::newRow("ring stops calling") << C::vsPhoneCalling << C::vsPhoneRing << true;
    QTest::newRow("pickup stops pickup") << C::vsPhonePickup << C::vsPhonePickup << true;
    QTest::newRow("chat message does nothing") << C::vsPhoneRing << C::vsChatMessageIn << false;
    QTest::newRow("chat message keeps chat") << C::vsChatMessageIn << C::vsChatMessageIn << false;
    QTest::newRow("key tone does nothing") << C::vsDTMF_3 << C::vsDTMF_3 << false;
}

void tst_VSoundPlayer::stopEndsOnlyTelephoneSounds()
{
    QFETCH(C::VorlynSound, playing);
    QFETCH(C::VorlynSound, stopped);
    QFETCH(bool, stops);

    m_device.setHeld(true);
    C::emitPlayVorlynSound(playing);
    const uint id = waitForStream(0).info.playId;
    C::emitStopPlayingVorlynSound(stopped);
    QCOMPARE(VMLWavPlayer::instance()->isPlaying(id), !stops);
    if (stops) {
        QTRY_COMPARE(m_device.playingCount(), 0);
        QCOMPARE(m_device.streams().value(0).state, VMLMemoryAudioDevice::Aborted);
    } else {
        QCOMPARE(m_device.playingCount(), 1);
    }
}

void tst_VSoundPlayer::stopAllEndsEverySound()
{
    m_device.setHeld(true);
    C::emitPlayVorlynSound(C::vsPhoneRing);
    C::emitPlayVorlynSound(C::vsChatMessageIn);
    C::emitPlayVorlynSound(C::vsDTMF_0);
    QTRY_COMPARE(m_device.playingCount(), 3);
    C::emitStopPlayingAllVorlynSounds();
    QTRY_COMPARE(m_device.playingCount(), 0);
    for (const auto &stream : m_device.streams())
        QCOMPARE(stream.state, VMLMemoryAudioDevice::Aborted);
}

void tst_VSoundPlayer::telephoneSoundsRepeat()
{
    // Busy plays four times with a short pause, then ends on its own.
    C::emitPlayVorlynSound(C::vsPhoneBusy);
    const uint id = waitForStream(0).info.playId;
    QTRY_VERIFY_WITH_TIMEOUT(!VMLWavPlayer::instance()->isPlaying(id), 20000);
    const auto stream = m_device.streams().value(0);
    QCOMPARE(stream.state, VMLMemoryAudioDevice::Finished);
    QCOMPARE(stream.drains, 4);
    QCOMPARE(stream.frames, 4 * 80);

    // Ringing goes on until something stops it.
    QVERIFY(m_device.clear());
    C::emitPlayVorlynSound(C::vsPhoneRing);
    const uint ring = waitForStream(0).info.playId;
    QTRY_COMPARE(m_device.streams().value(0).drains, 1);
    QVERIFY(VMLWavPlayer::instance()->isPlaying(ring));
}

void tst_VSoundPlayer::appliesTheVolumeRules_data()
{
    QTest::addColumn<C::VorlynSound>("sound");
    QTest::addColumn<QVariant>("outputVolume");
    QTest::addColumn<int>("volume");
    // 100 is the WAV player's own volume, which an unset volume (-1) leaves in place.
    QTest::newRow("100 gives 48") << C::vsPhoneRing << QVariant(100) << 48;
    QTest::newRow("50 gives 24") << C::vsPhonePickup << QVariant(50) << 24;
    QTest::newRow("1 gives 16") << C::vsDTMF_5 << QVariant(1) << 16;
    QTest::newRow("0 gives 16") << C::vsPhoneBusy << QVariant(0) << 16;
    QTest::newRow("unset: the player's") << C::vsPhoneRing << QVariant() << 100;
    QTest::newRow("-1: the player's") << C::vsDTMF_Star << QVariant(-1) << 100;
    QTest::newRow("not a number: the player's") << C::vsDTMF_Star << QVariant("loud") << 100;
    QTest::newRow("start: always 16") << C::vsVorlynStart << QVariant(100) << 16;
    QTest::newRow("chat: the player's") << C::vsChatMessageIn << QVariant(50) << 100;
    QTest::newRow("offline: the player's") << C::vsContactGosOffline << QVariant(50) << 100;
}

void tst_VSoundPlayer::appliesTheVolumeRules()
{
    QFETCH(C::VorlynSound, sound);
    QFETCH(QVariant, outputVolume);
    QFETCH(int, volume);

    setSetting(QStringLiteral("voip"), QStringLiteral("outputvolume"), outputVolume);
    C::emitPlayVorlynSound(sound);
    const auto stream = waitForStream(0);
    QCOMPARE(stream.info.volume, volume);
    QTRY_VERIFY(m_device.streams().value(0).frames > 0);
    QCOMPARE(m_device.streams().value(0).peak, volume / 100.0f * 32767 / 32768.0f);
}

void tst_VSoundPlayer::unsetVoipVolumeKeepsThePlayersVolume()
{
    m_device.setHeld(true);
    setSetting(QStringLiteral("voip"), QStringLiteral("outputvolume"), 50);
    C::emitPlayVorlynSound(C::vsDTMF_1);
    QCOMPARE(waitForStream(0).info.volume, 24);
    setSetting(QStringLiteral("voip"), QStringLiteral("outputvolume"), QVariant());
    C::emitPlayVorlynSound(C::vsDTMF_2);
    const auto second = waitForStream(1);
    QCOMPARE(second.info.volume, 24);
}

void tst_VSoundPlayer::balloonFollowsItsSetting_data()
{
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<bool>("plays");
    QTest::newRow("unset") << QVariant() << true;
    QTest::newRow("true") << QVariant(true) << true;
    QTest::newRow("false") << QVariant(false) << false;
}

void tst_VSoundPlayer::balloonFollowsItsSetting()
{
    QFETCH(QVariant, setting);
    QFETCH(bool, plays);

    setSetting(QString(), QStringLiteral("balloonadviceplaysound"), setting);
    C::emitPlayVorlynSound(C::vsBalloon);
    // A sound after it: once that one is there, the balloon had its chance.
    C::emitPlayVorlynSound(C::vsSystemMessage);
    QTRY_VERIFY(m_device.streams().size() >= (plays ? 2 : 1));
    QTRY_COMPARE(m_device.playingCount(), 0);
    QStringList files;
    for (const auto &stream : m_device.streams())
        files << stream.info.file;
    QCOMPARE(files.contains(standard(QStringLiteral("vorlyn_balloon.wav"))), plays);
    QVERIFY(files.contains(standard(QStringLiteral("vorlyn_systemmessage.wav"))));
}

void tst_VSoundPlayer::balloonOffKeepsItsPlayId()
{
    m_device.setHeld(true);
    C::emitPlayVorlynSound(C::vsBalloon);
    const uint id = waitForStream(0).info.playId;
    setSetting(QString(), QStringLiteral("balloonadviceplaysound"), false);
    C::emitPlayVorlynSound(C::vsBalloon);
    QVERIFY(VMLWavPlayer::instance()->isPlaying(id));
    setSetting(QString(), QStringLiteral("balloonadviceplaysound"), true);
    C::emitPlayVorlynSound(C::vsBalloon);
    const auto second = waitForStream(1);
    QCOMPARE(second.info.playId, id);
    QCOMPARE(m_device.streams().size(), 2);
}

void tst_VSoundPlayer::playFileFindsBareNames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("played");
    QTest::addColumn<QString>("warning");

    auto notFound
        = [](const QString &path) { return QStringLiteral("Sound file %1 not found!").arg(path); };
    QTest::newRow("in standard") << "vorlyn_typewriter.wav"
                                 << standard(QStringLiteral("vorlyn_typewriter.wav")) << QString();
    QTest::newRow("in standard/smilies")
        << "emotion_kiss.wav" << standard(QStringLiteral("smilies/emotion_kiss.wav")) << QString();
    QTest::newRow("in neither") << "nothing.wav" << QString()
                                << notFound(standard(QStringLiteral("smilies/nothing.wav")));
    QTest::newRow("empty name") << "" << QString() << notFound(QString());
    QTest::newRow("missing path") << "elsewhere/nothing.wav" << QString()
                                  << notFound(QStringLiteral("elsewhere/nothing.wav"));
    QTest::newRow("a folder") << VDir::soundsPath(false) << QString()
                              << notFound(VDir::soundsPath(false));
    const QString full = standard(QStringLiteral("dtmf-7.wav"));
    QTest::newRow("full path") << full << full << QString();
}

void tst_VSoundPlayer::playFileFindsBareNames()
{
    QFETCH(QString, file);
    QFETCH(QString, played);
    QFETCH(QString, warning);

    if (!warning.isEmpty()) {
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression(QRegularExpression::escape(warning) + QLatin1Char('$')));
    }
    // As the main controller plays a file that a component asks for.
    const int id = m_player->playFile(file, 0, true, 0, 0, -1);
    if (played.isEmpty()) {
        QCOMPARE(id, -1);
        return;
    }
    QVERIFY(id > 0);
    const auto stream = waitForStream(0);
    QCOMPARE(stream.info.file, played);
    QCOMPARE(stream.info.playId, uint(id));
}

void tst_VSoundPlayer::cachesOnlySmallFiles_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("cached");
    QTest::newRow("511999 bytes") << 511999 << true;
    QTest::newRow("512000 bytes") << 512000 << false;
}

void tst_VSoundPlayer::cachesOnlySmallFiles()
{
    QFETCH(int, size);
    QFETCH(bool, cached);

    vorlyn::test::WavBuilder wav;
    wav.bits = 8;
    wav.data = QByteArray(size - 44, '\x80');
    const QByteArray bytes = wav.bytes();
    QCOMPARE(bytes.size(), size);
    const QString path = m_dir.filePath(QStringLiteral("sized%1.wav").arg(size));
    QVERIFY(wav.write(path));

    const int id = m_player->playFile(path, 0, true, 0, 0, -1);
    QVERIFY(id > 0);
    QTRY_VERIFY(!VMLWavPlayer::instance()->isPlaying(uint(id)));
    QCOMPARE(m_device.streams().value(0).state, VMLMemoryAudioDevice::Finished);
    QCOMPARE(VMLWavPlayer::instance()->isCached(path), cached);
}

void tst_VSoundPlayer::missingFileSpendsTheFamilysPlayId()
{
    m_device.setHeld(true);
    C::emitPlayVorlynSound(C::vsPhoneRing);
    const uint ring = waitForStream(0).info.playId;

    const QString busy = standard(QStringLiteral("vorlyn_voip_phone_busy.wav"));
    const QString aside = busy + QStringLiteral(".aside");
    QVERIFY(QFile::rename(busy, aside));
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("Sound file .* not found!")));
    C::emitPlayVorlynSound(C::vsPhoneBusy);
    QVERIFY(QFile::rename(aside, busy));
    // Nothing replaced the ringing.
    QVERIFY(VMLWavPlayer::instance()->isPlaying(ring));
    QCOMPARE(m_device.streams().size(), 1);

    // The family's play id is spent: the pickup starts afresh beside the ringing.
    C::emitPlayVorlynSound(C::vsPhonePickup);
    const auto pickup = waitForStream(1);
    QVERIFY(pickup.info.playId != ring);
    QVERIFY(VMLWavPlayer::instance()->isPlaying(ring));
}

void tst_VSoundPlayer::playIdsHoldAcrossThreads()
{
    // Components raise telephone sounds from their own threads (the bus connection is direct)
    // while the GUI thread stops them: one family never has two sounds at once.
    m_device.setHeld(true);
    for (int round = 0; round < 100; ++round) {
        std::atomic<int> ready { 0 };
        auto raise = [&ready](C::VorlynSound sound) {
            ++ready;
            while (ready.load() < 3) { }
            C::emitPlayVorlynSound(sound);
            C::emitPlayVorlynSound(C::vsDTMF_1);
        };
        std::thread ring(raise, C::vsPhoneRing);
        std::thread calling(raise, C::vsPhoneCalling);
        ++ready;
        while (ready.load() < 3) { }
        C::emitStopPlayingVorlynSound(C::vsPhoneBusy);
        ring.join();
        calling.join();

        // Whatever the order, at most one telephone sound and one key tone play.
        QTRY_VERIFY(m_device.playingCount() <= 2);
        QSet<uint> playing;
        for (const auto &stream : m_device.streams()) {
            if (stream.state == VMLMemoryAudioDevice::Playing)
                playing.insert(stream.info.playId);
        }
        QVERIFY(playing.size() <= 2);
        C::emitStopPlayingAllVorlynSounds();
        QTRY_COMPARE(m_device.playingCount(), 0);
    }
}

QTEST_GUILESS_MAIN(tst_VSoundPlayer)
#include "tst_vsoundplayer.moc"
