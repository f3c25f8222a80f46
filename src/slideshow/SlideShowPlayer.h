#pragma once
// SlideShowPlayer: a child window that plays one slideshow through its own engine, painting the
// engine's frames over its client area and sending its sound to the default output. It serves
// the full-screen slideshow frame (with the control bar) and, without controls, the hover
// previews and the import preview. SlideShowNotify delivers its two repeating timers.
#include "outside/av/VideoPreview.h"
#include "src/base/NotifyWnd.h"
#include "src/slideshow/SlideShowRenderEngine.h"

#include <vector>

class SlideShow;
class SlideShowFrame;
class SlideShowPlayer;

class SlideShowNotify : public NotifyWnd {
public:
    explicit SlideShowNotify(SlideShowPlayer* owner) : m_owner(owner) {}
    void OnNotify(UINT key) override;

private:
    SlideShowPlayer* m_owner;
};

class SlideShowPlayer : public OrvelAV::CVideoPreviewWindow, public SlideShowRenderEngine {
public:
    // What the player does with the cursor.
    enum CursorMode { CursorKept = 0, CursorHiddenOverPlayer = 1, CursorHiddenAfterRest = 2 };
    static constexpr UINT ProgressKey = 201;
    static constexpr UINT ProgressInterval = 100;
    static constexpr UINT CommandStateKey = 202;
    static constexpr UINT CommandStateInterval = 1000;
    static constexpr UINT_PTR RestTimer = 5840;
    static constexpr UINT ClassStyle = 0x102B;
    static constexpr DWORD WindowStyle = 0x56000000;

    SlideShowPlayer();
    ~SlideShowPlayer() override;

    // Plays the show (one transform a file) over rect in parent; FALSE, with the engine closed,
    // when a file cannot be opened or the window cannot be made.
    BOOL Create(CWnd* parent, SlideShow* show, const std::vector<O2DLtGeneral>& transforms, const CRect& rect,
                BOOL contextMenu, int cursorMode);
    using OrvelAV::CVideoPreviewWindow::Create;

    // The timer keys of SlideShowNotify.
    virtual void OnSlideShowNotify(UINT key);

    SlideShowFrame* GetFrame() const { return m_frame; }
    BOOL GetRepeat() const { return m_repeat; }
    int GetCursorMode() const { return m_cursorMode; }
    BOOL HasContextMenu() const { return m_contextMenu; }
    BOOL IsCursorHidden() const { return m_cursorHidden; }
    BOOL IsBarHiddenByRest() const { return m_barHidden; }
    BOOL IsRestTimerRunning() const { return m_hideTimer != 0; }
    UINT GetHideDelay() const { return m_hideDelay; }
    SlideShowNotify* GetNotify() const { return m_notify; }

protected:
    // Outside a slideshow frame the pointer's buttons belong to the window under the player.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Restarts the rest timer unless it runs and the mouse stayed at `screen`.
    void RestartRestTimer(CPoint screen);
    // Whether the screen point lies over the frame's floating bar.
    BOOL IsOverBar(CPoint screen) const;
    void HideCursor();
    void ShowCursorAgain();

    SlideShowNotify* m_notify = nullptr;
    BOOL m_repeat = FALSE;
    SlideShowFrame* m_frame = nullptr;
    BOOL m_contextMenu = FALSE;
    int m_cursorMode = CursorKept;
    UINT_PTR m_hideTimer = 0;
    UINT m_hideDelay = 3000;
    BOOL m_cursorHidden = FALSE;
    BOOL m_barHidden = FALSE;
    BOOL m_hasLastPoint = FALSE;
    CPoint m_lastPoint;
};
