/*
 * Plays a timeline by rendering it against a clock and leaving the results for the caller to
 * fetch. Closing a render user moves its clips into the timeline. Play, Pause, Stop and Seek set
 * the clock and wake the worker, which renders through the frame cache and the mixer and stores
 * frame and sound for TakeFrame and TakeAudio. Separate mutexes guard timeline, clock and output,
 * so fetching output does not wait for a render. Set the formats before Init, and the end time
 * before Seek or Play.
 */
#include "outside/av/RenderEngine.h"

#include "outside/av/AudioMixer.h"
#include "outside/av/FrameCache.h"
#include "platform/ui/MessageQueue.h"
#include "platform/media/MediaReader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace OrvelAV {

namespace {

constexpr int kMaxOutputSide = 8192;
// At 48000 Hz stereo this keeps 2 * 48000 * 2 = 192000 values.
constexpr int kKeptSoundSeconds = 2;
using Clock = std::chrono::steady_clock;

} // namespace

// No method holds two of the three locks at once; keeping to that rules out a deadlock between the
// worker and the caller.
struct CRenderEngine::Impl {
    explicit Impl(bool threads) : ownThreads(threads) {}

    bool ownThreads;
    CVideoFormat video;
    CAudioFormat audio;
    CAVQuality quality;
    std::unique_ptr<CVideoRenderUser> videoUser;
    std::unique_ptr<CAudioRenderUser> audioUser;

    // The timeline and what renders it, used by one renderer at a time.
    std::mutex renderLock;
    Timeline timeline;
    FrameCache frames;
    AudioMixer mixer;

    // The playing clock: the position at the last change and when that was.
    mutable std::mutex clockLock;
    // clockLock guards these fields and also quit, because the worker's waits on wake test them
    // together.
    int state = Stopped;
    double position = 0;
    // A move while not playing: the playing thread makes the one frame of the new place.
    bool moved = false;
    Clock::time_point since = Clock::now();
    double end = 0;

    // What the playing thread made for the caller to take.
    std::mutex outputLock;
    Frame latest;
    bool latestNew = false;
    std::vector<std::int16_t> sound;
    // The timeline time up to which sound is mixed; -1 makes the next pass start from the clock.
    double soundUntil = -1;

    std::thread worker;
    std::condition_variable wake;
    bool quit = false;

    // Told when a frame waits, once until it is taken.
    std::atomic<HWND> notifyWindow{nullptr};
    std::atomic<UINT> notifyMessage{0};
    // Set when a frame is published, cleared by TakeFrame and SetFrameNotify, so a slow caller
    // finds one message and not a queue of them.
    bool notified = false;

    // A frame not yet taken is replaced, so the caller gets the newest and may miss some between.
    void Publish(Frame&& frame)
    {
        bool post = false;
        {
            std::lock_guard lock(outputLock);
            latest = std::move(frame);
            latestNew = true;
            post = !notified;
            notified = true;
        }
        if (HWND window = notifyWindow.load(); post && window != nullptr)
            ::PostMessage(window, notifyMessage.load(), 0, 0);
    }

    double Now() const
    {
        std::lock_guard lock(clockLock);
        return NowLocked();
    }
    // Call with clockLock held. Playing from 3 with 2 seconds gone and an end of 4 gives 4, not 5;
    // in the other states the position stands still.
    double NowLocked() const
    {
        if (state != Playing)
            return position;
        const double elapsed = std::chrono::duration<double>(Clock::now() - since).count();
        return std::min(position + elapsed, end);
    }
    // Starts the clock afresh from at, held within the timeline: 12 with an end of 10 becomes 10.
    // Setting moved in every state makes Pause and Stop bring out a frame too. Sound waiting from
    // before the change is dropped, so that it is not heard at the new place.
    void SetClock(int newState, double at)
    {
        {
            std::lock_guard lock(clockLock);
            position = std::clamp(at, 0.0, std::max(end, 0.0));
            since = Clock::now();
            state = newState;
            moved = true;
        }
        {
            std::lock_guard lock(outputLock);
            soundUntil = -1;
            sound.clear();
        }
        wake.notify_all();
    }

    void Render(double seconds, Frame& out)
    {
        std::lock_guard lock(renderLock);
        frames.Render(timeline, CSize(video.picture.GetWidth(), video.picture.GetHeight()), seconds, out);
    }
    void Mix(double seconds, int samples, std::vector<std::int16_t>& pcm)
    {
        std::lock_guard lock(renderLock);
        mixer.Mix(timeline.audio, audio, seconds, samples, pcm);
    }

    // Renders the frame of the moment while playing, and the sound up to a little ahead of it;
    // paused it sleeps until woken.
    void Run()
    {
        // Worked out once as the thread starts, so a frame rate set later does not change the
        // pace.
        const double frameSeconds = 1.0 / std::max(video.frameRate, 1.0);
        for (;;) {
            bool still = false;
            double until = 0;
            {
                std::unique_lock lock(clockLock);
                wake.wait(lock, [&] { return quit || state == Playing || moved; });
                if (quit)
                    return;
                moved = false;
                // At the end the engine pauses itself; still is then true, so this pass publishes
                // the closing frame and the next one sleeps. Play from here pauses again at once,
                // until Seek or Stop has moved the position.
                if (state == Playing && NowLocked() >= end) {
                    position = end;
                    state = Paused;
                }
                still = state != Playing;
                until = end;
            }
            // Rendering runs without clockLock, so the clock can be read and changed during a slow
            // frame. A late pass takes the time as it is now, which skips frames and does not slow
            // the clock.
            const double now = Now();
            Frame frame;
            Render(now, frame);
            if (still) {
                Publish(std::move(frame));
                continue;
            }
            std::vector<std::int16_t> pcm;
            double from = 0;
            {
                std::lock_guard lock(outputLock);
                // Goes on from where the last pass ended, not from the clock, so that the pieces
                // join without gap or overlap.
                from = soundUntil < 0 ? now : soundUntil;
            }
            // Ahead of the clock, but never past the end, where playing stops.
            const double ahead = std::min(now + 2 * frameSeconds, until);
            // At 25 frames a second and 48000 Hz the first pass reaches 0.08 seconds ahead, about
            // 3840 sample frames. When the sound is already past that point the max gives 0.
            const int samples = static_cast<int>(std::max(0.0, (ahead - from) * audio.sampleRate));
            if (samples > 0)
                Mix(from, samples, pcm);
            Publish(std::move(frame));
            {
                std::lock_guard lock(outputLock);
                if (samples > 0) {
                    sound.insert(sound.end(), pcm.begin(), pcm.end());
                    // Advances by the samples really mixed, so the fraction the cast cut off falls
                    // to a later pass.
                    soundUntil = from + static_cast<double>(samples) / audio.sampleRate;
                    // Sound nobody takes is not kept for ever: the oldest goes beyond a few seconds.
                    const std::size_t kept = static_cast<std::size_t>(kKeptSoundSeconds * audio.sampleRate * audio.channels);
                    if (sound.size() > kept)
                        sound.erase(sound.begin(), sound.end() - static_cast<std::ptrdiff_t>(kept));
                }
            }
            std::unique_lock lock(clockLock);
            // Ends early on Pause, Stop or Exit; a seek while playing leaves the state alone and
            // is picked up when the frame time is over.
            wake.wait_for(lock, std::chrono::duration<double>(frameSeconds), [&] { return quit || state != Playing; });
        }
    }
};

CRenderEngine::CRenderEngine(bool, bool ownThreads) : m_impl(std::make_unique<Impl>(ownThreads)) {}

// A std::thread destroyed while joinable ends the program, so the join in Exit has to come before
// Impl goes.
CRenderEngine::~CRenderEngine() { Exit(~DWORD(0)); }

bool CRenderEngine::Init(bool)
{
    if (m_impl->ownThreads && !m_impl->worker.joinable()) {
        m_impl->quit = false;
        m_impl->worker = std::thread([impl = m_impl.get()] { impl->Run(); });
    }
    return true;
}

void CRenderEngine::Exit(DWORD)
{
    {
        std::lock_guard lock(m_impl->clockLock);
        // Set under clockLock, so the worker cannot test quit, find it false and then miss the
        // notify.
        m_impl->quit = true;
        m_impl->state = Stopped;
    }
    m_impl->wake.notify_all();
    if (m_impl->worker.joinable())
        m_impl->worker.join();
    std::lock_guard lock(m_impl->renderLock);
    m_impl->timeline = Timeline();
    m_impl->frames.Clear();
    m_impl->mixer.Clear();
}

bool CRenderEngine::SetFormats(const CAudioFormat& audio, const CVideoFormat& video)
{
    const CDIBFormat& picture = video.picture;
    // Written as a negated comparison, so that a NaN frame rate is refused too. Nothing is stored
    // until both formats pass; a refusal keeps the old ones.
    if (picture.GetPixelFormat() != 1 || picture.GetWidth() < 1 || picture.GetHeight() < 1 ||
        picture.GetWidth() > kMaxOutputSide || picture.GetHeight() > kMaxOutputSide || !(video.frameRate > 0))
        return false;
    if (audio.bitsPerSample != 16 || audio.channels < 1 || audio.channels > 2 || audio.sampleRate < 8000 ||
        audio.sampleRate > 192000)
        return false;
    std::lock_guard lock(m_impl->renderLock);
    m_impl->video = video;
    m_impl->audio = audio;
    m_impl->frames.Clear();
    return true;
}

void CRenderEngine::SetAVQuality(const CAVQuality& quality, bool) { m_impl->quality = quality; }
const CVideoFormat& CRenderEngine::GetVideoFormat() const { return m_impl->video; }
const CAudioFormat& CRenderEngine::GetAudioFormat() const { return m_impl->audio; }

void CRenderEngine::SetStillSource(std::shared_ptr<CStillSource> source)
{
    std::lock_guard lock(m_impl->renderLock);
    m_impl->frames.SetStillSource(std::move(source));
}

BOOL CRenderEngine::GetFileFormats(const CString& path, Kernel::CPtr<CMediaFileInfo>& info, int)
{
    info = nullptr;
    // The probe goes through the cache that rendering uses, so it waits for a frame in progress.
    std::lock_guard lock(m_impl->renderLock);
    Kernel::CPtr<CMediaFileInfo> found = m_impl->frames.Probe(path);
    info = found;
    return found ? TRUE : FALSE;
}

BOOL CRenderEngine::GetVideoInfo(const CString& path, CSize& size, int& frameCount) const
{
    // A reader of its own, without renderLock, so this can run beside playing. On FALSE, size and
    // frameCount are left as they were.
    Media::MediaReader reader;
    if (!reader.Open(path.ToUtf8()) || !reader.HasVideo())
        return FALSE;
    const Media::StreamInfo info = reader.GetStreamInfo();
    size = CSize(info.width, info.height);
    // Clamped before narrowing: a count of 0 becomes 1, and one too large for int becomes INT_MAX.
    frameCount = static_cast<int>(std::clamp<long long>(info.frameCount, 1, INT_MAX));
    return TRUE;
}

BOOL CRenderEngine::GetFirstFrame(const CString& path, int& width, int& height, std::vector<std::uint32_t>& pixels) const
{
    Media::MediaReader reader;
    if (!reader.Open(path.ToUtf8()) || !reader.HasVideo())
        return FALSE;
    const Media::VideoFrame* frame = reader.VideoFrameAt(0);
    if (frame == nullptr || frame->width <= 0 || frame->height <= 0)
        return FALSE;
    width = frame->width;
    height = frame->height;
    pixels = frame->pixels;
    return TRUE;
}

CVideoRenderUser* CRenderEngine::OpenVideoRender()
{
    // Opening again destroys a user that was not closed, along with its clips.
    m_impl->videoUser = std::make_unique<CVideoRenderUser>();
    return m_impl->videoUser.get();
}

CAudioRenderUser* CRenderEngine::OpenAudioRender()
{
    m_impl->audioUser = std::make_unique<CAudioRenderUser>();
    return m_impl->audioUser.get();
}

void CRenderEngine::CloseVideoRender(bool discard)
{
    // The user is destroyed on return, kept or discarded, so the pointer from OpenVideoRender ends
    // here.
    std::unique_ptr<CVideoRenderUser> user = std::move(m_impl->videoUser);
    if (!user || discard)
        return;
    std::vector<TimelineClip> clips = user->TakeClips();
    std::vector<TimelineTransition> transitions = user->TakeTransitions();
    std::lock_guard lock(m_impl->renderLock);
    // Comes before the insert, which copies the clips: a change made to them afterwards would not
    // reach the timeline.
    m_impl->frames.MarkStills(clips);
    Timeline& timeline = m_impl->timeline;
    timeline.video.insert(timeline.video.end(), clips.begin(), clips.end());
    timeline.transitions.insert(timeline.transitions.end(), transitions.begin(), transitions.end());
}

void CRenderEngine::ClearTimeline()
{
    std::lock_guard lock(m_impl->renderLock);
    m_impl->timeline = Timeline();
    m_impl->frames.Clear();
}

void CRenderEngine::CloseAudioRender(bool discard)
{
    std::unique_ptr<CAudioRenderUser> user = std::move(m_impl->audioUser);
    if (!user || discard)
        return;
    std::vector<TimelineClip> clips = user->TakeClips();
    std::lock_guard lock(m_impl->renderLock);
    m_impl->timeline.audio.insert(m_impl->timeline.audio.end(), clips.begin(), clips.end());
}

void CRenderEngine::SetEndTime(const CTPos& end)
{
    std::lock_guard lock(m_impl->clockLock);
    // SetClock clamps to this value, which starts at 0, so a Seek made before it is set lands on
    // 0.
    m_impl->end = std::max(0.0, end.GetSeconds());
}

CTPos CRenderEngine::GetEndTime() const
{
    std::lock_guard lock(m_impl->clockLock);
    return CTPos(m_impl->end);
}

bool CRenderEngine::Play()
{
    // The position reached so far becomes the new base, so Play while playing does not jump.
    m_impl->SetClock(Playing, m_impl->Now());
    return true;
}

bool CRenderEngine::Pause()
{
    m_impl->SetClock(Paused, m_impl->Now());
    return true;
}

bool CRenderEngine::Stop()
{
    m_impl->SetClock(Stopped, 0);
    return true;
}

int CRenderEngine::GetState() const
{
    std::lock_guard lock(m_impl->clockLock);
    return m_impl->state;
}

bool CRenderEngine::Seek(const CTPos& position, bool)
{
    int state = Stopped;
    {
        std::lock_guard lock(m_impl->clockLock);
        state = m_impl->state;
    }
    // A seek while stopped leaves the engine paused there.
    m_impl->SetClock(state == Stopped ? Paused : state, position.GetSeconds());
    return true;
}

CTPos CRenderEngine::GetTimelineTime() const { return CTPos(m_impl->Now()); }

bool CRenderEngine::RenderVideoFrame(const CTPos& time, Frame& frame)
{
    m_impl->Render(time.GetSeconds(), frame);
    return !frame.pixels.empty();
}

bool CRenderEngine::RenderAudio(const CTPos& time, int samples, std::vector<std::int16_t>& pcm)
{
    if (samples < 0)
        return false;
    m_impl->Mix(time.GetSeconds(), samples, pcm);
    return true;
}

void CRenderEngine::SetFrameNotify(HWND window, UINT message)
{
    // Message before window: a worker that sees the new window then sees its message as well.
    // Clearing notified lets the next frame post even if an earlier one was not taken.
    m_impl->notifyMessage = message;
    m_impl->notifyWindow = window;
    std::lock_guard lock(m_impl->outputLock);
    m_impl->notified = false;
}

bool CRenderEngine::TakeFrame(Frame& frame)
{
    std::lock_guard lock(m_impl->outputLock);
    if (!m_impl->latestNew)
        return false;
    frame = m_impl->latest;
    m_impl->latestNew = false;
    m_impl->notified = false;
    return true;
}

void CRenderEngine::TakeAudio(std::vector<std::int16_t>& pcm)
{
    std::lock_guard lock(m_impl->outputLock);
    // The swap hands the sound over without copying it under the lock; the clear then drops what
    // the caller's vector held.
    pcm.swap(m_impl->sound);
    m_impl->sound.clear();
}

} // namespace OrvelAV
