/*
 * Plays a clip against the steady clock: a worker thread takes decoded items from the reader in
 * file order, sleeps until each is due, then pushes sound or publishes a picture. The owner's
 * calls change flags and times under the worker's mutex and wake it; the worker does the reading
 * and rewinding itself. Events travel back through a queue, announced by a window message. Open
 * must succeed before the other calls have an effect.
 */
#include "platform/media/MediaClip.h"

#include "platform/media/AudioOutput.h"
#include "platform/ui/MessageQueue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Media {

namespace {

using Clock = std::chrono::steady_clock;

// Sound is handed to the device this far ahead of its time, so the device never runs dry.
constexpr double kAudioLeadSeconds = 0.3;

} // namespace

// The mutex guards the flags, times, events and latest picture. Window, message and hasSound are
// set in Open before the thread starts and stay as they are.
struct MediaClip::Worker {
    MediaReader reader;
    HWND window = nullptr;
    UINT message = 0;
    AudioOutput sound;
    bool hasSound = false;

    std::mutex mutex;
    std::condition_variable wake;
    bool quit = false;
    bool running = false;
    bool rewind = false;
    bool atEnd = false;
    Clock::time_point origin = Clock::now(); // when media time 0 is due, while running
    double pausedAt = 0;                     // media time reached, while paused
    std::deque<long> events;
    VideoFrame latest;
    bool latestNew = false;
    std::atomic<long> counter{0};
    std::thread thread;

    // Call with the mutex held. Only an event that finds the queue empty posts a message, so the
    // owner must call GetEvent until it returns false; events left behind would keep later ones
    // from being announced.
    void Post(long code)
    {
        const bool first = events.empty();
        events.push_back(code);
        if (first)
            ::PostMessage(window, message, 0, 0);
    }

    void Loop()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return quit || rewind || (running && !atEnd); });
            if (quit)
                return;
            if (rewind) {
                rewind = false;
                // Reading may take long, so the lock is let go and the owner's calls do not wait
                // for it.
                lock.unlock();
                const bool rewound = reader.Rewind();
                if (hasSound)
                    sound.Clear();
                lock.lock();
                if (rewound) {
                    atEnd = false;
                    counter = 0;
                    // Both pausedAt and origin are reset, so the restart is right whether the clip
                    // is running or paused.
                    pausedAt = 0;
                    origin = Clock::now();
                }
                continue;
            }
            VideoFrame video;
            AudioBlock audio;
            lock.unlock();
            const MediaReader::Result result = reader.Next(video, audio);
            lock.lock();
            // A rewind asked for during decoding makes this item stale; it is dropped and the top
            // of the loop acts.
            if (quit || rewind)
                continue;
            if (result == MediaReader::Result::End) {
                atEnd = true;
                Post(kEventComplete);
                continue;
            }
            // A sound block stamped 1.0 is due at 0.7, a picture stamped 1.0 at 1.0.
            const double due = result == MediaReader::Result::Video ? video.time : audio.time - kAudioLeadSeconds;
            // A pause keeps the decoded item here until Run. The deadline is worked out anew on
            // each turn because Run moves origin.
            while (!quit && !rewind) {
                if (!running) {
                    wake.wait(lock);
                    continue;
                }
                const auto deadline = origin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(due));
                if (Clock::now() >= deadline)
                    break;
                wake.wait_until(lock, deadline);
            }
            if (quit || rewind)
                continue;
            if (result == MediaReader::Result::Audio) {
                if (hasSound)
                    sound.Push(audio.samples);
                continue;
            }
            latest = std::move(video);
            latestNew = true;
            ++counter;
            // At most one frame event waits; a slow owner finds just the newest picture.
            if (std::find(events.begin(), events.end(), kEventFrame) == events.end())
                Post(kEventFrame);
        }
    }
};

MediaClip::MediaClip() = default;

MediaClip::~MediaClip()
{
    if (!m_worker)
        return;
    {
        // Set under the mutex so the worker cannot miss it between testing its condition and
        // falling asleep.
        std::lock_guard lock(m_worker->mutex);
        m_worker->quit = true;
    }
    m_worker->wake.notify_all();
    m_worker->thread.join();
}

bool MediaClip::Open(const std::string& utf8Path, HWND window, UINT message)
{
    auto worker = std::make_unique<Worker>();
    if (!worker->reader.Open(utf8Path))
        return false;
    worker->window = window;
    worker->message = message;
    if (worker->reader.HasAudio())
        worker->hasSound = worker->sound.Start(worker->reader.AudioRate(), worker->reader.AudioChannels());
    m_worker.reset(); // the previous clip's worker ends first
    m_worker = std::move(worker);
    // Started last, once the fields the loop reads are set. The raw pointer holds because the
    // Worker stays at its heap address.
    m_worker->thread = std::thread([w = m_worker.get()] { w->Loop(); });
    return true;
}

bool MediaClip::IsOpen() const { return m_worker != nullptr; }
bool MediaClip::HasVideo() const { return m_worker && m_worker->reader.HasVideo(); }
bool MediaClip::HasAudio() const { return m_worker && m_worker->reader.HasAudio(); }
int MediaClip::VideoWidth() const { return m_worker ? m_worker->reader.VideoWidth() : 0; }
int MediaClip::VideoHeight() const { return m_worker ? m_worker->reader.VideoHeight() : 0; }

bool MediaClip::Run()
{
    if (!m_worker)
        return false;
    {
        std::lock_guard lock(m_worker->mutex);
        if (!m_worker->running) {
            m_worker->running = true;
            // With pausedAt 2.5 the origin lies 2.5 seconds back, so a picture stamped 3.0 is due
            // in half a second. A second Run changes nothing here.
            m_worker->origin = Clock::now() - std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(m_worker->pausedAt));
        }
    }
    if (m_worker->hasSound)
        m_worker->sound.Resume();
    m_worker->wake.notify_all();
    return true;
}

bool MediaClip::Pause()
{
    if (!m_worker)
        return false;
    {
        std::lock_guard lock(m_worker->mutex);
        if (m_worker->running) {
            m_worker->running = false;
            m_worker->pausedAt = std::chrono::duration<double>(Clock::now() - m_worker->origin).count();
        }
    }
    if (m_worker->hasSound)
        m_worker->sound.Suspend();
    m_worker->wake.notify_all();
    return true;
}

bool MediaClip::Stop()
{
    return Pause() && SeekToStart();
}

bool MediaClip::SeekToStart()
{
    if (!m_worker)
        return false;
    {
        std::lock_guard lock(m_worker->mutex);
        // Only a request: true means a clip is open, not that the rewind is done or worked.
        m_worker->rewind = true;
    }
    m_worker->wake.notify_all();
    return true;
}

bool MediaClip::GetEvent(long& code)
{
    if (!m_worker)
        return false;
    std::lock_guard lock(m_worker->mutex);
    if (m_worker->events.empty())
        return false;
    code = m_worker->events.front();
    m_worker->events.pop_front();
    return true;
}

bool MediaClip::TakeFrame(VideoFrame& frame)
{
    if (!m_worker)
        return false;
    std::lock_guard lock(m_worker->mutex);
    if (!m_worker->latestNew)
        return false;
    frame = std::move(m_worker->latest);
    m_worker->latestNew = false;
    return true;
}

long MediaClip::FrameCounter() const
{
    return m_worker ? m_worker->counter.load() : 0;
}

} // namespace Media
