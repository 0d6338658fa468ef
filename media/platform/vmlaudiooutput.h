#ifndef VORLYN_VMLAUDIOOUTPUT_H
#define VORLYN_VMLAUDIOOUTPUT_H

#include "vmlm_export.h"
#include "vmlpadeviceinfo.h"

#include <QString>

#include <functional>
#include <memory>

namespace vorlyn {

// What the WAV player tells an output about the sound it is about to play.
struct VMLAudioStreamInfo
{
    uint playId = 0;
    QString file;
    int volume = 100; // percent of full level, already applied to the samples
    int sampleRate = 0;
    int channels = 0;
};

/*
 * One sound's way to a device. The WAV player makes one output per sound, opens it, writes
 * interleaved float frames in small blocks from its own thread and closes it; abort() may come
 * from any other thread and makes a waiting or later write() return false at once.
 */
class VMLM_EXPORT VMLAudioOutput
{
public:
    virtual ~VMLAudioOutput();

    // False with a reason when the sound cannot be played (no device, unsupported format).
    virtual bool open(const VMLAudioStreamInfo &info, QString *error) = 0;
    // Blocks while the device takes the frames; false when aborted or when the device failed.
    virtual bool write(const float *frames, qsizetype frameCount) = 0;
    // Waits until what was written has been heard (before a pause and at the end).
    virtual void drain() = 0;
    virtual void abort() = 0;
    virtual void close() = 0;
};

using VMLAudioOutputFactory
    = std::function<std::unique_ptr<VMLAudioOutput>(const VMLPADeviceInfo &device)>;

} // namespace vorlyn

#endif
