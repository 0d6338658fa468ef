#include "vmlwavplayer.h"

#include "vmldebug.h"
#include "vmlportaudiooutput.h"
#include "vmlwavfile.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vorlyn {

// Named, not anonymous: the player's private part, which has external linkage, holds them.
namespace wavplayer {

struct Item
{
    quint64 seq = 0;
    QString file;
    bool cache = false;
    int repeats = 0;
    int pauseMs = 0;
    int volume = 100;
    VMLPADeviceInfo device;
};

// One play id. Every member is guarded by the player's lock.
struct Channel
{
    uint id = 0;
    std::deque<Item> queue;
    int volume = 100;
    // Items with a lower sequence number stop: set by replace and stop.
    quint64 stopBefore = 0;
    // Set when the play id is spent: no longer in the table, its thread ends.
    bool retired = false;
    // The output of the sound being played, to abort it from other threads.
    VMLAudioOutput *output = nullptr;
    std::thread thread;
};

struct CachedFile
{
    qint64 size = 0;
    QDateTime modified;
    VMLWavFile wav;
};

// Writing in blocks of about 20 ms keeps a stop audible at once.
constexpr int BlocksPerSecond = 50;

} // namespace wavplayer

using namespace wavplayer;

struct VMLWavPlayer::Private
{
    // lock guards channels, finished, running, lastId, lastSeq, factory and every Channel.
    mutable std::mutex lock;
    std::condition_variable wake; // pauses end early when their sound is stopped
    std::condition_variable idle; // running reached 0
    std::map<uint, std::shared_ptr<Channel>> channels;
    std::vector<std::thread> finished;
    int running = 0;
    uint lastId = 0;
    quint64 lastSeq = 0;
    VMLAudioOutputFactory factory;
    VMLAudioOutputFactory portAudio;

    // cacheLock guards cache.
    mutable std::mutex cacheLock;
    QHash<QString, CachedFile> cache;

    bool stopped(const Channel &channel, quint64 seq) const
    {
        return channel.retired || seq < channel.stopBefore;
    }

    // With lock held: drops what the channel has queued and stops what it plays.
    void stopChannel(Channel &channel)
    {
        channel.queue.clear();
        channel.stopBefore = lastSeq + 1;
        if (channel.output)
            channel.output->abort();
        wake.notify_all();
    }

    uint newId() const
    {
        uint id = lastId;
        do {
            ++id;
        } while (id == 0 || id == std::numeric_limits<uint>::max() || channels.count(id));
        return id;
    }

    // Joins the threads that have ended; call without lock held.
    void reap()
    {
        std::vector<std::thread> done;
        {
            std::lock_guard<std::mutex> guard(lock);
            done.swap(finished);
        }
        for (std::thread &thread : done)
            thread.join();
    }

    VMLWavFile load(const Item &item);
    void playItem(Channel &channel, const Item &item);
    void run(const std::shared_ptr<Channel> &channel);
};

VMLWavFile VMLWavPlayer::Private::load(const Item &item)
{
    if (!item.cache)
        return VMLWavFile::fromFile(item.file);
    const QFileInfo info(item.file);
    const QString key = info.absoluteFilePath();
    {
        std::lock_guard<std::mutex> guard(cacheLock);
        const auto found = cache.constFind(key);
        if (found != cache.cend() && info.exists() && found->size == info.size()
            && found->modified == info.lastModified())
            return found->wav;
    }
    const VMLWavFile wav = VMLWavFile::fromFile(item.file);
    std::lock_guard<std::mutex> guard(cacheLock);
    if (wav.isValid())
        cache.insert(key, CachedFile { info.size(), info.lastModified(), wav });
    else
        cache.remove(key);
    return wav;
}

void VMLWavPlayer::Private::playItem(Channel &channel, const Item &item)
{
    const VMLWavFile wav = load(item);
    if (!wav.isValid()) {
        VMLDEBUG << "Cannot play" << item.file << ":" << wav.errorString();
        return;
    }
    VMLAudioOutputFactory make;
    {
        std::lock_guard<std::mutex> guard(lock);
        if (stopped(channel, item.seq))
            return;
        if (factory) {
            make = factory;
        } else {
            if (!portAudio)
                portAudio = VMLPortAudioOutput::factory();
            make = portAudio;
        }
    }
    std::unique_ptr<VMLAudioOutput> output = make(item.device);
    const VMLAudioStreamInfo info { channel.id, item.file, item.volume, wav.sampleRate(),
        wav.channels() };
    QString error;
    if (!output || !output->open(info, &error)) {
        VMLDEBUG << "No output for" << item.file << ":" << error;
        return;
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        if (stopped(channel, item.seq)) {
            output->abort();
        } else {
            channel.output = output.get();
        }
    }

    const int channels = wav.channels();
    const qsizetype frames = wav.frameCount();
    const qsizetype block = std::max(1, wav.sampleRate() / BlocksPerSecond);
    const float gain = item.volume / 100.0f;
    const float *samples = wav.samples().constData();
    std::vector<float> buffer(size_t(block * channels));
    const int times = std::max(1, item.repeats);
    bool aborted = false;
    for (int round = 0; round < times && !aborted; ++round) {
        for (qsizetype pos = 0; pos < frames && !aborted; pos += block) {
            {
                std::lock_guard<std::mutex> guard(lock);
                aborted = stopped(channel, item.seq);
            }
            if (aborted)
                break;
            const qsizetype count = std::min(block, frames - pos);
            const float *from = samples + pos * channels;
            std::transform(from, from + count * channels, buffer.begin(),
                [gain](float sample) { return sample * gain; });
            aborted = !output->write(buffer.data(), count);
        }
        if (aborted)
            break;
        output->drain();
        if (round + 1 < times) {
            std::unique_lock<std::mutex> guard(lock);
            aborted = wake.wait_for(guard, std::chrono::milliseconds(std::max(0, item.pauseMs)),
                [&] { return stopped(channel, item.seq); });
        }
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        channel.output = nullptr;
    }
    output->close();
}

void VMLWavPlayer::Private::run(const std::shared_ptr<Channel> &channel)
{
    std::unique_lock<std::mutex> guard(lock);
    while (!channel->retired && !channel->queue.empty()) {
        const Item item = channel->queue.front();
        channel->queue.pop_front();
        guard.unlock();
        playItem(*channel, item);
        guard.lock();
    }
    const auto found = channels.find(channel->id);
    if (found != channels.end() && found->second == channel)
        channels.erase(found);
    channel->retired = true;
    finished.push_back(std::move(channel->thread));
    --running;
    idle.notify_all();
}

VMLWavPlayer::VMLWavPlayer(VMLAudioOutputFactory factory)
    : d(std::make_unique<Private>())
{
    d->factory = std::move(factory);
}

VMLWavPlayer::~VMLWavPlayer()
{
    stopAll();
    {
        std::unique_lock<std::mutex> guard(d->lock);
        d->idle.wait(guard, [this] { return d->running == 0; });
    }
    d->reap();
}

VMLWavPlayer *VMLWavPlayer::instance()
{
    static VMLWavPlayer player;
    return &player;
}

uint VMLWavPlayer::play(const QString &file, uint playId, bool cache, bool replace, int repeats,
    int pauseMs, int volume, const VMLPADeviceInfo &device)
{
    d->reap();
    std::lock_guard<std::mutex> guard(d->lock);
    std::shared_ptr<Channel> channel;
    if (const auto found = d->channels.find(playId); playId != 0 && found != d->channels.end())
        channel = found->second;
    const bool fresh = !channel;
    if (fresh) {
        channel = std::make_shared<Channel>();
        channel->id = d->newId();
        d->lastId = channel->id;
    } else if (replace) {
        d->stopChannel(*channel);
    }
    if (volume >= 0)
        channel->volume = std::min(volume, 100);

    Item item;
    item.seq = ++d->lastSeq;
    item.file = file;
    item.cache = cache;
    item.repeats = repeats;
    item.pauseMs = pauseMs;
    item.volume = channel->volume;
    item.device = device;
    channel->queue.push_back(item);

    if (fresh) {
        try {
            // The thread waits for the lock held here before it looks at its channel.
            channel->thread = std::thread([this, channel] { d->run(channel); });
        } catch (const std::system_error &e) {
            VMLDEBUG << "No thread to play" << file << ":" << e.what();
            return 0;
        }
        d->channels.emplace(channel->id, channel);
        ++d->running;
    }
    return channel->id;
}

void VMLWavPlayer::stop(uint playId)
{
    std::lock_guard<std::mutex> guard(d->lock);
    const auto found = d->channels.find(playId);
    if (found == d->channels.end())
        return;
    found->second->retired = true;
    d->stopChannel(*found->second);
    d->channels.erase(found);
}

void VMLWavPlayer::stopAll()
{
    std::lock_guard<std::mutex> guard(d->lock);
    for (auto &[id, channel] : d->channels) {
        channel->retired = true;
        d->stopChannel(*channel);
    }
    d->channels.clear();
}

bool VMLWavPlayer::isPlaying(uint playId) const
{
    std::lock_guard<std::mutex> guard(d->lock);
    return d->channels.count(playId) > 0;
}

bool VMLWavPlayer::isCached(const QString &file) const
{
    const QString key = QFileInfo(file).absoluteFilePath();
    std::lock_guard<std::mutex> guard(d->cacheLock);
    return d->cache.contains(key);
}

void VMLWavPlayer::clearCache()
{
    std::lock_guard<std::mutex> guard(d->cacheLock);
    d->cache.clear();
}

void VMLWavPlayer::setOutputFactory(VMLAudioOutputFactory factory)
{
    std::lock_guard<std::mutex> guard(d->lock);
    d->factory = std::move(factory);
}

} // namespace vorlyn
