#ifndef VORLYN_VMLWAVPLAYER_H
#define VORLYN_VMLWAVPLAYER_H

#include "vmlaudiooutput.h"
#include "vmlm_export.h"
#include "vmlpadeviceinfo.h"

#include <QString>

#include <memory>

namespace vorlyn {

/*
 * Plays WAV files on the default or a chosen output device. Each play id names one player with
 * a queue of sounds played one after another; sounds of different play ids play at the same
 * time. A play id stays valid while its player has something to play; afterwards (and after
 * stop()) the number is spent, and passing it again gets a new play id.
 *
 * Threads: play(), stop() and stopAll() may be called from any thread and never wait for a
 * device: every play id plays in a thread of its own, which reads the file, opens the output
 * and writes the sound. m_lock (in the private part) guards the players, their queues and the
 * output factory; the decoded-file cache has its own lock.
 */
class VMLM_EXPORT VMLWavPlayer
{
public:
    // A player of its own, writing through outputs of that factory (PortAudio when empty).
    explicit VMLWavPlayer(VMLAudioOutputFactory factory = {});
    ~VMLWavPlayer();
    VMLWavPlayer(const VMLWavPlayer &) = delete;
    VMLWavPlayer &operator=(const VMLWavPlayer &) = delete;

    // The process-wide player; stops and waits for its sounds at exit.
    static VMLWavPlayer *instance();

    // Queues the file on the player of playId (0 or a spent id: a new player) and returns the
    // play id. cache keeps the decoded file for later plays; replace drops what the player
    // still has queued or plays; the sound plays max(1, repeats) times with pauseMs between
    // the repetitions; volume is a percentage of full level (-1 keeps the player's volume,
    // which starts at 100); an empty device is the default output.
    uint play(const QString &file, uint playId, bool cache, bool replace, int repeats, int pauseMs,
        int volume, const VMLPADeviceInfo &device);
    void stop(uint playId);
    void stopAll();

    bool isPlaying(uint playId) const;
    bool isCached(const QString &file) const;
    void clearCache();

    // Outputs for sounds that start from now on; an empty factory means PortAudio.
    void setOutputFactory(VMLAudioOutputFactory factory);

    struct Private;

private:
    std::unique_ptr<Private> d;
};

} // namespace vorlyn

#endif
