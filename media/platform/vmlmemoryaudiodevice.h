#ifndef VORLYN_VMLMEMORYAUDIODEVICE_H
#define VORLYN_VMLMEMORYAUDIODEVICE_H

#include "vmlaudiooutput.h"
#include "vmlm_export.h"

#include <QList>

#include <memory>

namespace vorlyn {

/*
 * An audio device in memory for machines without a sound card and for tests: every sound the
 * WAV player plays through one of its outputs becomes a stream record (what was asked for, how
 * many frames arrived, the loudest sample, how often the output was drained, how it ended).
 * While the device is held, writes wait, so a sound stays "playing" until the device is
 * released or the sound is aborted.
 *
 * Threads: the records live behind one mutex; any thread may read them, hold or release the
 * device, while the player's threads write. Outputs keep the device's state alive, so an output
 * may outlive the device object.
 */
class VMLM_EXPORT VMLMemoryAudioDevice
{
public:
    enum StreamState { Playing, Finished, Aborted };

    struct Stream
    {
        VMLAudioStreamInfo info;
        VMLPADeviceInfo device;
        qint64 frames = 0;
        float peak = 0.0f;
        int drains = 0;
        StreamState state = Playing;
    };

    VMLMemoryAudioDevice();
    ~VMLMemoryAudioDevice();

    VMLAudioOutputFactory factory() const;

    QList<Stream> streams() const;
    QList<Stream> streamsOf(uint playId) const;
    int playingCount() const;

    void setHeld(bool held);
    // A non-empty reason makes every open fail with it, as a machine without a device does.
    void setOpenError(const QString &reason);
    // Forgets the records; refused (false) while a stream still plays, whose record is in use.
    bool clear();

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

} // namespace vorlyn

#endif
