/*
 * Plays pushed 16-bit samples by letting a QAudioSink pull them from a bounded queue. Start builds
 * the queue and the sink and leaves the sink suspended; Push and Clear then touch only the queue,
 * Resume and Suspend only the sink. The queue's mutex is what joins the pushing thread and the
 * device's thread. MakeAudioSink hands out this output or whatever a set maker returns.
 */
#include "platform/media/AudioOutput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QIODevice>
#include <QMediaDevices>

#include <algorithm>
#include <deque>
#include <mutex>

namespace Media {

namespace {

// Samples the player writes and the device reads, on the device's thread; what does not fit
// is dropped rather than waited for.
class SampleQueue : public QIODevice {
public:
    explicit SampleQueue(size_t capacity) : m_capacity(capacity) {}

    void Push(const std::vector<std::int16_t>& samples)
    {
        std::lock_guard lock(m_mutex);
        // The inner min keeps the subtraction from wrapping below zero. With a capacity of 10 and
        // 8 queued, room is 2, so a push of 5 keeps its first 2 samples.
        const size_t room = m_capacity - std::min(m_capacity, m_samples.size());
        m_samples.insert(m_samples.end(), samples.begin(), samples.begin() + std::min(room, samples.size()));
    }
    void Clear()
    {
        std::lock_guard lock(m_mutex);
        m_samples.clear();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        std::lock_guard lock(m_mutex);
        // Whole samples only: a maxSize of 5 bytes yields at most 2 samples, 4 bytes.
        const size_t count = std::min(m_samples.size(), static_cast<size_t>(maxSize) / sizeof(std::int16_t));
        std::copy_n(m_samples.begin(), count, reinterpret_cast<std::int16_t*>(data));
        m_samples.erase(m_samples.begin(), m_samples.begin() + static_cast<std::ptrdiff_t>(count));
        // A device that reads nothing would stop; silence keeps it going until sound comes.
        if (count == 0 && maxSize >= 2) {
            std::fill_n(data, maxSize & ~qint64{1}, 0);
            return maxSize & ~qint64{1};
        }
        return static_cast<qint64>(count * sizeof(std::int16_t));
    }
    qint64 writeData(const char*, qint64) override { return -1; }
    bool isSequential() const override { return true; }

private:
    std::mutex m_mutex;
    std::deque<std::int16_t> m_samples;
    size_t m_capacity;
};

AudioSinkMaker g_sinkMaker;

} // namespace

struct AudioOutput::Device {
    // Declared before the sink, so it is destroyed after it: the sink holds a bare pointer to the
    // queue.
    std::unique_ptr<SampleQueue> queue;
    std::unique_ptr<QAudioSink> sink;
};

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput()
{
    if (m_device && m_device->sink)
        m_device->sink->stop();
}

bool AudioOutput::Start(int rate, int channels)
{
    // One Start per object: once a device is held, another call fails and changes nothing.
    if (m_device || !QCoreApplication::instance() || rate <= 0 || channels <= 0)
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format))
        return false;
    auto opened = std::make_unique<Device>();
    // Capacity counts samples, not bytes: 48000 Hz in stereo gives 192000, two seconds.
    opened->queue = std::make_unique<SampleQueue>(static_cast<size_t>(rate) * static_cast<size_t>(channels) * 2);
    opened->queue->open(QIODevice::ReadOnly);
    opened->sink = std::make_unique<QAudioSink>(device, format);
    opened->sink->start(opened->queue.get());
    opened->sink->suspend();
    // Set last, so a non-null m_device has both queue and sink and the other methods test nothing
    // more.
    m_device = std::move(opened);
    return true;
}

bool AudioOutput::IsStarted() const { return m_device != nullptr; }

void AudioOutput::Push(const std::vector<std::int16_t>& samples)
{
    if (m_device && !samples.empty())
        m_device->queue->Push(samples);
}

void AudioOutput::Clear()
{
    if (m_device)
        m_device->queue->Clear();
}

void AudioOutput::Resume()
{
    if (m_device)
        m_device->sink->resume();
}

void AudioOutput::Suspend()
{
    if (m_device)
        m_device->sink->suspend();
}

std::unique_ptr<AudioSink> MakeAudioSink()
{
    if (g_sinkMaker)
        return g_sinkMaker();
    return std::make_unique<AudioOutput>();
}

void SetAudioSinkMaker(AudioSinkMaker maker) { g_sinkMaker = std::move(maker); }

} // namespace Media
