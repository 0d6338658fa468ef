#include "vmlportaudiooutput.h"

#include "vmldebug.h"

#include <portaudio.h>

#include <atomic>
#include <mutex>

namespace vorlyn {

namespace {

// PortAudio's set-up and its stream opening and closing are not safe to run from several
// threads at once: m_lock serialises them.
class PortAudioSession
{
public:
    ~PortAudioSession()
    {
        if (m_initialized)
            Pa_Terminate();
    }

    std::mutex &lock() { return m_lock; }

    // Call with lock() held.
    bool ensureInitialized(QString *error)
    {
        if (m_initialized)
            return true;
        if (m_failed) {
            *error = m_failure;
            return false;
        }
        const PaError result = Pa_Initialize();
        if (result != paNoError) {
            m_failed = true;
            m_failure = QStringLiteral("the audio layer did not start: ")
                + QString::fromUtf8(Pa_GetErrorText(result));
            *error = m_failure;
            return false;
        }
        m_initialized = true;
        return true;
    }

private:
    std::mutex m_lock;
    bool m_initialized = false;
    bool m_failed = false;
    QString m_failure;
};

class PortAudioOutput : public VMLAudioOutput
{
public:
    PortAudioOutput(std::shared_ptr<PortAudioSession> session, const VMLPADeviceInfo &device)
        : m_session(std::move(session))
        , m_device(device)
    { }

    ~PortAudioOutput() override { close(); }

    bool open(const VMLAudioStreamInfo &info, QString *error) override
    {
        std::lock_guard<std::mutex> guard(m_session->lock());
        if (!m_session->ensureInitialized(error))
            return false;
        PaDeviceIndex index = Pa_GetDefaultOutputDevice();
        if (!m_device.isEmpty())
            index = m_device.index() < Pa_GetDeviceCount() ? PaDeviceIndex(m_device.index())
                                                           : paNoDevice;
        const PaDeviceInfo *deviceInfo = index == paNoDevice ? nullptr : Pa_GetDeviceInfo(index);
        if (!deviceInfo || deviceInfo->maxOutputChannels < 1) {
            *error = m_device.isEmpty() ? QStringLiteral("no audio output device")
                                        : QStringLiteral("the output device %1 (%2) is not there")
                                              .arg(m_device.index())
                                              .arg(m_device.name());
            return false;
        }
        PaStreamParameters parameters {};
        parameters.device = index;
        parameters.channelCount = info.channels;
        parameters.sampleFormat = paFloat32;
        parameters.suggestedLatency = deviceInfo->defaultHighOutputLatency;
        const PaError result = Pa_OpenStream(&m_stream, nullptr, &parameters, info.sampleRate,
            paFramesPerBufferUnspecified, paClipOff, nullptr, nullptr);
        if (result != paNoError) {
            m_stream = nullptr;
            *error = QStringLiteral("the output device refused %1 channels at %2 Hz: %3")
                         .arg(info.channels)
                         .arg(info.sampleRate)
                         .arg(QString::fromUtf8(Pa_GetErrorText(result)));
            return false;
        }
        return true;
    }

    bool write(const float *frames, qsizetype frameCount) override
    {
        if (!m_stream || m_aborted.load())
            return false;
        if (!m_started) {
            const PaError result = Pa_StartStream(m_stream);
            if (result != paNoError) {
                VMLDEBUG << "The output stream did not start:" << Pa_GetErrorText(result);
                return false;
            }
            m_started = true;
        }
        const PaError result
            = Pa_WriteStream(m_stream, frames, static_cast<unsigned long>(frameCount));
        // An underflow only means the device ran dry for a moment.
        if (result != paNoError && result != paOutputUnderflowed) {
            VMLDEBUG << "Writing to the output stream failed:" << Pa_GetErrorText(result);
            return false;
        }
        return !m_aborted.load();
    }

    void drain() override
    {
        if (m_stream && m_started && !m_aborted.load()) {
            Pa_StopStream(m_stream);
            m_started = false;
        }
    }

    void abort() override { m_aborted.store(true); }

    void close() override
    {
        if (!m_stream)
            return;
        std::lock_guard<std::mutex> guard(m_session->lock());
        if (m_started)
            m_aborted.load() ? Pa_AbortStream(m_stream) : Pa_StopStream(m_stream);
        Pa_CloseStream(m_stream);
        m_stream = nullptr;
        m_started = false;
    }

private:
    std::shared_ptr<PortAudioSession> m_session;
    VMLPADeviceInfo m_device;
    PaStream *m_stream = nullptr;
    bool m_started = false;
    std::atomic<bool> m_aborted { false };
};

} // namespace

VMLAudioOutputFactory VMLPortAudioOutput::factory()
{
    auto session = std::make_shared<PortAudioSession>();
    return [session](const VMLPADeviceInfo &device) -> std::unique_ptr<VMLAudioOutput> {
        return std::make_unique<PortAudioOutput>(session, device);
    };
}

} // namespace vorlyn
