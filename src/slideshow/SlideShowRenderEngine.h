#pragma once
// SlideShowRenderEngine: one or more slideshows laid out as one timeline of the render engine
// (slides end to end with overlapping transitions, pictures placed in the output frame, the
// sound of video slides and each show's background track), and the transport commands of the
// slideshow window. Times are milliseconds. Runs on the caller's thread; the render engine
// renders on its own.
#include "outside/2d/O2DLt.h"
#include "outside/av/RenderEngine.h"
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"
#include "resources/ResourceIds.h"
#include "src/slideshow/SlideShowPlayerFrame.h"

#include <vector>

class SlideShow;

class SlideShowRenderEngine {
public:
    using Transforms = std::vector<std::vector<O2DLtGeneral>>;

    SlideShowRenderEngine();
    virtual ~SlideShowRenderEngine();
    SlideShowRenderEngine(const SlideShowRenderEngine&) = delete;
    SlideShowRenderEngine& operator=(const SlideShowRenderEngine&) = delete;

    // One transforms entry a show, one transform a file. FALSE, leaving the engine closed, when
    // a show has no files or transforms, or one of its files cannot be opened. pixelAspect is the
    // width of an output pixel on the screen over its height (a disc's frame; 1 for square pixels):
    // the pictures are fitted as they will be seen.
    BOOL Open(const std::vector<SlideShow*>& shows, const Transforms& transforms, const CRect& output,
              double pixelAspect = 1.0);
    void Close();
    BOOL IsOpen() const { return m_engine != nullptr; }
    // Lays every show's clips on other render users (of another engine).
    void AddAllClips(OrvelAV::CVideoRenderUser* video, OrvelAV::CAudioRenderUser* audio, const CRect& output);

    SlideShow* GetShow(int index) const;
    int GetShowCount() const { return static_cast<int>(m_shows.size()); }
    BOOL GetFrames(int show, std::vector<SlideShowPlayerFrame*>& frames) const;
    LONGLONG GetShowDuration(int show) const;
    LONGLONG GetShowEnd(int show) const;
    LONGLONG GetTotalDuration() const;
    LONGLONG GetTime() const;
    BOOL SlideAt(int show, LONGLONG time, int& index) const;
    BOOL IsPaused() const;
    OrvelAV::CRenderEngine* GetRenderEngine() const { return m_engine; }
    const OrvelAV::CDIBFormat& GetOutputFormat() const { return m_outputFormat; }

    BOOL Play();
    BOOL Pause();
    BOOL Stop();
    BOOL Previous(int show);
    BOOL Next(int show);
    BOOL Home();
    BOOL End(int show);
    BOOL Restart();
    BOOL TogglePlay();
    void Seek(LONGLONG time);

    BOOL CanPlay() const;
    BOOL CanPause() const;
    BOOL CanStop() const { return CanPause(); }
    BOOL CanPrevious(int show) const;
    BOOL CanNext(int show) const;

    // The command's operation on show 0, and whether it is enabled; FALSE for another command.
    BOOL OnCommand(UINT command);
    BOOL IsCommandEnabled(UINT command) const;

private:
    BOOL SetupFormats(const CRect& output, double pixelAspect);
    BOOL BuildFrames();
    void AddShowClips(int show, const std::vector<SlideShowPlayerFrame*>& frames, const CRect& output,
                      OrvelAV::CVideoRenderUser* video, OrvelAV::CAudioRenderUser* audio, BOOL record);
    void AddSlideVideo(int show, const SlideShowPlayerFrame& frame, OrvelAV::CVideoRenderUser* video, const CRect& output);
    void AddSlideAudio(int show, const SlideShowPlayerFrame& frame, OrvelAV::CAudioRenderUser* audio);
    void AddBackgroundAudio(int show, LONGLONG from, LONGLONG to, OrvelAV::CAudioRenderUser* audio);
    BOOL AddPlacement(int show, OrvelAV::CVideoRenderUser* video, const O2DLtGeneral& transform, CSize output,
                      CSize frameSize);
    void AddTransition(int show, OrvelAV::CVideoRenderUser* video, LONGLONG from, LONGLONG to);
    void ClearFrames();
    // After a seek while paused, the next Play continues from there.
    void KeepPlaceWhenPaused();

    std::vector<SlideShow*> m_shows;
    Transforms m_slideTransforms;
    OrvelAV::CRenderEngine* m_engine = nullptr;
    std::vector<LONGLONG> m_showDurations;
    BOOL m_rewindOnPlay = TRUE;
    OrvelAV::CDIBFormat m_outputFormat;
    std::vector<std::vector<SlideShowPlayerFrame*>> m_frames;
};
