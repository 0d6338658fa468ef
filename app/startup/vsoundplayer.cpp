#include "vsoundplayer.h"

#include "vdebug.h"
#include "vdir.h"
#include "vmlpadeviceinfo.h"
#include "vmlwavplayer.h"
#include "vsettings.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QPointer>

namespace vorlyn {

namespace {

QPointer<VSoundPlayer> s_soundPlayerInstance;

// Files of this size and above are decoded again for every play instead of kept.
constexpr qint64 CacheLimit = 512000;

QString standardSound(const QString &name)
{
    return QStringLiteral("%1/standard/%2").arg(VDir::soundsPath(false), name);
}

} // namespace

VSoundPlayer::VSoundPlayer(QObject *parent)
    : QObject(parent)
{
    s_soundPlayerInstance = this;

    using C = VComponentCommunication;
    m_soundFiles = {
        { C::vsVorlynStart, QStringLiteral("vorlyn_start.wav") },
        { C::vsFailed, QStringLiteral("vorlyn_failed.wav") },
        { C::vsBalloon, QStringLiteral("vorlyn_balloon.wav") },
        { C::vsChatMessageIn, QStringLiteral("vorlyn_contact_chatmessage_in.wav") },
        { C::vsChatMessageOut, QStringLiteral("vorlyn_contact_chatmessage_out.wav") },
        { C::vsFiletransferDone, QStringLiteral("vorlyn_contact_filetransfer_done.wav") },
        { C::vsFiletransferStart, QStringLiteral("vorlyn_contact_filetransfer_start.wav") },
        { C::vsIncomingFiletransfer, QStringLiteral("vorlyn_contact_filetransfer_in.wav") },
        { C::vsContactGosOffline, QStringLiteral("vorlyn_contact_offline.wav") },
        { C::vsContactGosOnline, QStringLiteral("vorlyn_contact_online.wav") },
        { C::vsScreenshot, QStringLiteral("vorlyn_screenshot.wav") },
        { C::vsSystemMessage, QStringLiteral("vorlyn_systemmessage.wav") },
        { C::vsTypeWriter, QStringLiteral("vorlyn_typewriter.wav") },
        { C::vsPhoneRing, QStringLiteral("vorlyn_voip_phone_ring.wav") },
        { C::vsPhoneCalling, QStringLiteral("vorlyn_voip_phone_calling.wav") },
        { C::vsPhoneBusy, QStringLiteral("vorlyn_voip_phone_busy.wav") },
        { C::vsPhonePickup, QStringLiteral("vorlyn_voip_phone_pickup.wav") },
        { C::vsDTMF_Star, QStringLiteral("dtmf-star.wav") },
        { C::vsDTMF_Pound, QStringLiteral("dtmf-pound.wav") },
    };
    static const char *const emoticons[] = { "ak47", "angel", "applause", "bomb", "cough", "cry",
        "devil", "dribble", "glitter", "hic", "kiss", "lol", "love", "ouch", "puke", "scream",
        "snore", "surprised", "worried", "yawn" };
    int id = C::vsEmoticonAk47;
    for (const char *word : emoticons)
        m_soundFiles.insert(
            id++, QStringLiteral("smilies/emotion_%1.wav").arg(QLatin1String(word)));
    for (int digit = 0; digit <= 9; ++digit)
        m_soundFiles.insert(C::vsDTMF_0 + digit, QStringLiteral("dtmf-%1.wav").arg(digit));

    C *bus = C::instance();
    // Direct: the sound starts in the thread that asks for it.
    connect(bus, &C::playVorlynSound, this, &VSoundPlayer::playVorlynSound, Qt::DirectConnection);
    connect(bus, &C::stopPlayingVorlynSound, this, &VSoundPlayer::stopPlayingVorlynSound);
    connect(bus, &C::stopPlayingAllVorlynSounds, this, &VSoundPlayer::stopPlayingAllVorlynSounds);
}

VSoundPlayer::~VSoundPlayer() = default;

VSoundPlayer *VSoundPlayer::instance(QObject *parent)
{
    if (s_soundPlayerInstance.isNull())
        new VSoundPlayer(parent);
    return s_soundPlayerInstance.data();
}

int VSoundPlayer::voipVolume()
{
    VSettings settings(QStringLiteral("settings"), UserScope);
    settings.beginGroup(QStringLiteral("voip"));
    bool ok = false;
    int volume = settings.value(QStringLiteral("outputvolume"), -1).toInt(&ok);
    if (!ok || volume == -1)
        return -1;
    volume = volume * 48 / 100;
    return volume == 0 ? 16 : volume;
}

void VSoundPlayer::playVorlynSound(VComponentCommunication::VorlynSound sound)
{
    using C = VComponentCommunication;
    const auto found = m_soundFiles.constFind(int(sound));
    if (found == m_soundFiles.cend()) {
        VDEBUG("vorlyn") << "No file for the sound" << int(sound);
        return;
    }
    const QString path = standardSound(*found);

    switch (sound) {
    case C::vsVorlynStart:
        playFile(path, 0, true, 0, 0, 16);
        return;
    case C::vsBalloon: {
        VSettings settings(QStringLiteral("settings"), UserScope);
        if (!settings.value(QStringLiteral("balloonadviceplaysound"), true).toBool())
            return;
        QMutexLocker locker(&m_playIdLock);
        m_balloonPlayId = uint(playFile(path, m_balloonPlayId, true, 0, 0, -1));
        return;
    }
    case C::vsContactGosOffline: {
        QMutexLocker locker(&m_playIdLock);
        m_offlineTonePlayId = uint(playFile(path, m_offlineTonePlayId, true, 0, 0, -1));
        return;
    }
    case C::vsPhoneRing:
    case C::vsPhoneCalling:
    case C::vsPhoneBusy:
    case C::vsPhonePickup: {
        int repeats = 0;
        int pauseMs = 0;
        if (sound == C::vsPhoneRing) {
            repeats = 65535;
            pauseMs = 3000;
        } else if (sound == C::vsPhoneCalling) {
            repeats = 65535;
            pauseMs = 3500;
        } else if (sound == C::vsPhoneBusy) {
            repeats = 4;
            pauseMs = 600;
        }
        const int volume = voipVolume();
        QMutexLocker locker(&m_playIdLock);
        m_phonePlayId = uint(playFile(path, m_phonePlayId, true, repeats, pauseMs, volume));
        return;
    }
    default:
        break;
    }
    if (sound >= C::vsDTMF_0 && sound <= C::vsDTMF_Pound) {
        const int volume = voipVolume();
        QMutexLocker locker(&m_playIdLock);
        m_dtmfPlayId = uint(playFile(path, m_dtmfPlayId, true, 0, 0, volume));
        return;
    }
    playFile(path, 0, true, 0, 0, -1);
}

void VSoundPlayer::stopPlayingVorlynSound(VComponentCommunication::VorlynSound sound)
{
    if (sound < VComponentCommunication::vsPhoneRing
        || sound > VComponentCommunication::vsPhonePickup)
        return;
    QMutexLocker locker(&m_playIdLock);
    VMLWavPlayer::instance()->stop(m_phonePlayId);
}

void VSoundPlayer::stopPlayingAllVorlynSounds()
{
    VMLWavPlayer::instance()->stopAll();
}

int VSoundPlayer::playFile(
    QString file, uint playId, bool replace, int repeats, int pauseMs, int volume)
{
    const QFileInfo info(file);
    if (!info.isFile() && info.path() == QLatin1String(".")) {
        // A bare name: one of the program's sounds, or one of its smiley sounds.
        QString candidate = standardSound(file);
        if (!QFileInfo(candidate).isFile())
            candidate = standardSound(QStringLiteral("smilies/") + file);
        return playFile(candidate, playId, replace, repeats, pauseMs, volume);
    }
    if (!info.isFile()) {
        VDEBUG("vorlyn") << qUtf8Printable(QStringLiteral("Sound file %1 not found!").arg(file));
        return -1;
    }
    const bool cache = info.size() < CacheLimit;
    return int(VMLWavPlayer::instance()->play(
        file, playId, cache, replace, repeats, pauseMs, volume, VMLPADeviceInfo()));
}

} // namespace vorlyn
