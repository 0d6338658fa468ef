#include "vmlmemoryaudiodevice.h"

#include <cmath>
#include <condition_variable>
#include <mutex>

namespace vorlyn {

// m_lock guards every member; m_released wakes writers waiting while the device is held.
struct VMLMemoryAudioDevice::Shared
{
    std::mutex lock;
    std::condition_variable released;
    QList<Stream> streams;
    bool held = false;
    QString openError;
};

namespace {

class MemoryOutput : public VMLAudioOutput
{
public:
    MemoryOutput(
        std::shared_ptr<VMLMemoryAudioDevice::Shared> shared, const VMLPADeviceInfo &device)
        : m_shared(std::move(shared))
        , m_device(device)
    { }

    ~MemoryOutput() override { close(); }

    bool open(const VMLAudioStreamInfo &info, QString *error) override
    {
        std::lock_guard<std::mutex> guard(m_shared->lock);
        if (!m_shared->openError.isEmpty()) {
            *error = m_shared->openError;
            return false;
        }
        VMLMemoryAudioDevice::Stream stream;
        stream.info = info;
        stream.device = m_device;
        m_index = m_shared->streams.size();
        m_shared->streams.append(stream);
        return true;
    }

    bool write(const float *frames, qsizetype frameCount) override
    {
        std::unique_lock<std::mutex> guard(m_shared->lock);
        if (m_index < 0)
            return false;
        m_shared->released.wait(guard, [this] { return !m_shared->held || m_aborted; });
        if (m_aborted)
            return false;
        VMLMemoryAudioDevice::Stream &stream = m_shared->streams[m_index];
        const qsizetype count = frameCount * qMax(1, stream.info.channels);
        for (qsizetype i = 0; i < count; ++i)
            stream.peak = std::max(stream.peak, std::fabs(frames[i]));
        stream.frames += frameCount;
        return true;
    }

    void drain() override
    {
        std::lock_guard<std::mutex> guard(m_shared->lock);
        if (m_index >= 0 && !m_aborted)
            ++m_shared->streams[m_index].drains;
    }

    void abort() override
    {
        std::lock_guard<std::mutex> guard(m_shared->lock);
        m_aborted = true;
        m_shared->released.notify_all();
    }

    void close() override
    {
        std::lock_guard<std::mutex> guard(m_shared->lock);
        if (m_index < 0)
            return;
        m_shared->streams[m_index].state
            = m_aborted ? VMLMemoryAudioDevice::Aborted : VMLMemoryAudioDevice::Finished;
        m_index = -1;
    }

private:
    std::shared_ptr<VMLMemoryAudioDevice::Shared> m_shared;
    VMLPADeviceInfo m_device;
    // Both under m_shared->lock.
    qsizetype m_index = -1;
    bool m_aborted = false;
};

} // namespace

VMLMemoryAudioDevice::VMLMemoryAudioDevice()
    : m_shared(std::make_shared<Shared>())
{ }

VMLMemoryAudioDevice::~VMLMemoryAudioDevice()
{
    // Writers still waiting on a held device must not wait for a release that cannot come.
    setHeld(false);
}

VMLAudioOutputFactory VMLMemoryAudioDevice::factory() const
{
    auto shared = m_shared;
    return [shared](const VMLPADeviceInfo &device) -> std::unique_ptr<VMLAudioOutput> {
        return std::make_unique<MemoryOutput>(shared, device);
    };
}

QList<VMLMemoryAudioDevice::Stream> VMLMemoryAudioDevice::streams() const
{
    // A list of its own, not a shared one: the records keep changing in the writers' threads,
    // and a shared list would be detached in two threads at once.
    std::lock_guard<std::mutex> guard(m_shared->lock);
    QList<Stream> copy;
    copy.reserve(m_shared->streams.size());
    for (const Stream &stream : std::as_const(m_shared->streams))
        copy.append(stream);
    return copy;
}

QList<VMLMemoryAudioDevice::Stream> VMLMemoryAudioDevice::streamsOf(uint playId) const
{
    QList<Stream> result;
    for (const Stream &stream : streams()) {
        if (stream.info.playId == playId)
            result.append(stream);
    }
    return result;
}

int VMLMemoryAudioDevice::playingCount() const
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    int count = 0;
    for (const Stream &stream : std::as_const(m_shared->streams))
        count += stream.state == Playing ? 1 : 0;
    return count;
}

void VMLMemoryAudioDevice::setHeld(bool held)
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    m_shared->held = held;
    m_shared->released.notify_all();
}

void VMLMemoryAudioDevice::setOpenError(const QString &reason)
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    m_shared->openError = reason;
}

bool VMLMemoryAudioDevice::clear()
{
    std::lock_guard<std::mutex> guard(m_shared->lock);
    for (const Stream &stream : std::as_const(m_shared->streams)) {
        if (stream.state == Playing)
            return false;
    }
    m_shared->streams.clear();
    return true;
}

} // namespace vorlyn
