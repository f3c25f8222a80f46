#pragma once
// CVideoPreviewHolder and CVideoPreviewWindow: a window that shows what a render engine plays.
// The engine's playing thread posts a message when a frame waits; the window takes the newest
// frame on its own thread and paints it over its client area, and, when asked, sends the sound
// mixed with it to an audio sink while the engine plays.
#include "outside/2d/O2DLt.h"
#include "outside/av/RenderEngine.h"
#include "platform/media/AudioOutput.h"
#include "platform/ui/Wnd.h"

#include <memory>

namespace OrvelAV {

// Posted by the engine's playing thread when a frame waits; 1286.
constexpr UINT WM_AVPREVIEW_FRAME = WM_USER + 262;

struct CVideoPreviewOptions {
    // The engine's sound is heard while it plays and stops when it pauses; without a device
    // the preview plays silent.
    static constexpr int kPlaySound = 1;
    int flags = 0;
};

// Paints the frame into the rectangle of dc: black where there is none; with fit, the frame
// fitted inside the rectangle on black, else stretched over it.
void PaintVideoFrame(HDC dc, const Frame& frame, const CRect& rect, bool fit);

class CVideoPreviewHolder {
public:
    CVideoPreviewHolder() = default;
    virtual ~CVideoPreviewHolder() = default;
    CVideoPreviewHolder(const CVideoPreviewHolder&) = delete;
    CVideoPreviewHolder& operator=(const CVideoPreviewHolder&) = delete;

    // The engine whose frames are shown (not owned); null lets it go.
    virtual void Init(CRenderEngine* engine, const CVideoPreviewOptions& options);
    CRenderEngine* GetPreviewEngine() const { return m_engine; }
    const CVideoPreviewOptions& GetPreviewOptions() const { return m_options; }
    // From the frame to the window; identity with `fit` false, else the frame fitted inside.
    void SetViewTransform(bool fit) { m_fit = fit; }
    bool GetFitsView() const { return m_fit; }

protected:
    CRenderEngine* m_engine = nullptr;
    CVideoPreviewOptions m_options;
    bool m_fit = false;
};

class CVideoPreviewWindow : public CWnd, public CVideoPreviewHolder {
public:
    CVideoPreviewWindow() = default;
    ~CVideoPreviewWindow() override;

    void Init(CRenderEngine* engine, const CVideoPreviewOptions& options) override;
    // The frame shown now; empty before the first.
    const Frame& GetShownFrame() const { return m_frame; }
    // Shows this frame at once, as if the engine had made it.
    void ShowFrame(Frame&& frame);
    // Paints the frame shown now into the rectangle of dc (black where there is none).
    void PaintFrame(HDC dc, const CRect& rect) const;
    // Frames taken from the engine since Init.
    long GetFramesShown() const { return m_framesShown; }
    // Whether the engine's sound has an output to go to.
    bool HasSound() const { return m_sound != nullptr; }

protected:
    // A frame came (its sound, if any, already went out).
    virtual void OnFrameTaken() {}
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    LRESULT OnPreviewFrame(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void Notify();
    // The sink opened at the engine's sound format, or let go when no sound is wanted.
    void OpenSound();
    void CloseSound();
    // The sound mixed since the last frame goes out while the engine plays; paused, the sink
    // is stopped and emptied so nothing is heard after the picture stopped.
    void TakeSound();

    Frame m_frame;
    long m_framesShown = 0;
    std::unique_ptr<Media::AudioSink> m_sound;
    CAudioFormat m_soundFormat;
    bool m_sounding = false;
    std::vector<std::int16_t> m_pcm;
};

} // namespace OrvelAV
