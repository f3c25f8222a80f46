#pragma once
// CRenderEngine: a timeline of video and sound clips, placements and transitions, rendered to
// frames of the output format and 16-bit PCM. The caller lays the timeline through the render
// users on its own thread; rendering then happens on the engine's playing thread, or on the
// caller's through the pull interface (RenderVideoFrame, RenderAudio). No engine thread ever
// waits for the caller: the caller takes the newest frame when it wants one.
#include "outside/av/Compositor.h"
#include "outside/av/Formats.h"
#include "outside/av/RenderUser.h"
#include "outside/av/StreamInfo.h"
#include "outside/kernel/RefCount.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace OrvelAV {

// Play states: 0 stopped, 1 paused, 2 playing.
class CPlayable {
public:
    enum State { Stopped = 0, Paused = 1, Playing = 2 };
    virtual ~CPlayable() = default;
    virtual bool Play() = 0;
    virtual bool Pause() = 0;
    virtual bool Stop() = 0;
    virtual int GetState() const = 0;
};

class CRenderEngine : public Kernel::CRefCount, public CPlayable {
public:
    // With ownThreads the engine plays on a thread of its own; without it only the pull
    // interface renders.
    CRenderEngine(bool preview, bool ownThreads);
    ~CRenderEngine() override;
    CRenderEngine(const CRenderEngine&) = delete;
    CRenderEngine& operator=(const CRenderEngine&) = delete;

    bool Init(bool wait);
    // Stops playing, ends the engine's thread and forgets the timeline; the flags pick what is
    // let go (all bits: everything).
    void Exit(DWORD what);

    // FALSE for a format the compositor does not make (pixel format other than 1, a size
    // outside 1 to 8192, sound other than 16-bit mono or stereo).
    bool SetFormats(const CAudioFormat& audio, const CVideoFormat& video);
    void SetAVQuality(const CAVQuality& quality, bool apply);
    const CVideoFormat& GetVideoFormat() const;
    const CAudioFormat& GetAudioFormat() const;

    // Who answers and loads stills; without one every file is probed as media.
    void SetStillSource(std::shared_ptr<CStillSource> source);
    // The file's streams; FALSE when it is neither a still nor a media file we read. The time
    // limit is for the probe; ours reads only headers and one picture, so it is never reached.
    BOOL GetFileFormats(const CString& path, Kernel::CPtr<CMediaFileInfo>& info, int timeLimitMs);

    // A video file's frame size and frame count, read from its headers; FALSE for a file with no
    // video stream. Stills read as media may answer with one frame.
    BOOL GetVideoInfo(const CString& path, CSize& size, int& frameCount) const;
    // The video's first picture, as 0xAARRGGBB rows top down; FALSE when none decodes.
    BOOL GetFirstFrame(const CString& path, int& width, int& height, std::vector<std::uint32_t>& pixels) const;

    // The render users lay clips until they are closed; closing hands them to the timeline
    // (or, with discard, drops them).
    CVideoRenderUser* OpenVideoRender();
    CAudioRenderUser* OpenAudioRender();
    void CloseVideoRender(bool discard);
    void CloseAudioRender(bool discard);
    // Forgets every clip and transition laid so far, so the timeline can be laid again.
    void ClearTimeline();

    void SetEndTime(const CTPos& end);
    CTPos GetEndTime() const;

    bool Play() override;
    bool Pause() override;
    // Pauses and goes back to 0.
    bool Stop() override;
    int GetState() const override;
    // Moves the playing position; wait is accepted for the caller's sake, nothing waits.
    bool Seek(const CTPos& position, bool wait);
    CTPos GetTimelineTime() const;

    // The pull interface: one frame of the output format at a time, and samples sample frames
    // of sound from a time on.
    bool RenderVideoFrame(const CTPos& time, Frame& frame);
    bool RenderAudio(const CTPos& time, int samples, std::vector<std::int16_t>& pcm);
    // The playing thread posts message to window (wParam 0, lParam 0) when a frame waits, once
    // until it is taken; a null window posts nothing.
    void SetFrameNotify(HWND window, UINT message);
    // The newest frame the playing thread made, once; FALSE when none came since the last call.
    bool TakeFrame(Frame& frame);
    // The sound the playing thread mixed since the last call, in playing order.
    void TakeAudio(std::vector<std::int16_t>& pcm);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace OrvelAV
