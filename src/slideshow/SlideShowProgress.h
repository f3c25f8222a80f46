#pragma once
// SlideShowProgress: the slideshow bar's strip. It draws the slides of one show of the player's
// engine as bands (gaps where transitions join them) with a thumb at the current time; a click
// seeks there and leaves the show paused, a drag seeks as it goes and plays on at release when
// the show was playing.
#include "platform/ui/Wnd.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <utility>
#include <vector>

class SlideShowPlayer;
class SlideShowRenderEngine;

class SlideShowProgress : public CWnd {
public:
    static constexpr UINT ControlId = 494;
    static constexpr DWORD BandTop = 0xFFFFFFFF;
    static constexpr DWORD BandMiddle = 0xFFFFDABA;

    SlideShowProgress();
    ~SlideShowProgress() override;

    BOOL Create(const CRect& rect, CWnd* parent, UINT id, DWORD style);
    using CWnd::Create;
    // Follows the show of the player's engine from now on.
    void SetPlayer(SlideShowPlayer* player, int showIndex);
    void SetTime(LONGLONG ms);

    LONGLONG GetTime() const { return m_time; }
    LONGLONG GetTotalTime() const { return m_totalTime; }
    LONGLONG GetTransitionTime() const { return m_transitionTime; }
    LONGLONG GetDragTime() const { return m_dragTime; }
    BOOL IsDragging() const { return m_dragging; }
    BOOL SpansTouch() const { return m_spansTouch; }
    double GetScale() const { return m_scale; }
    CSize GetThumbSize() const { return m_thumbSize; }
    int GetShowIndex() const { return m_showIndex; }
    const std::vector<std::pair<LONGLONG, LONGLONG>>& GetSlideSpans() const { return m_slideSpans; }
    const std::vector<std::pair<int, int>>& GetPixelSpans() const { return m_pixelSpans; }

    int TimeToX(LONGLONG ms) const;
    LONGLONG XToTime(int x) const;
    CRect ThumbRect(LONGLONG ms) const;
    // Paints the strip into the buffer at the client size (what WM_PAINT copies to the window).
    void Render(LtUserMemBitmap& buffer, const CRect& clip) const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT type, int cx, int cy);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* pWnd);
    DECLARE_MESSAGE_MAP()

private:
    SlideShowRenderEngine* Engine() const;
    void Recompute();
    void DragUpdate(CPoint point);
    void EndDrag(BOOL release);
    void InvalidateThumb(LONGLONG ms);

    BOOL m_wasPaused = FALSE;
    BOOL m_dragging = FALSE;
    LONGLONG m_dragTime = 0;
    LONGLONG m_time = 0;
    HCURSOR m_cursor = nullptr;
    std::vector<std::pair<LONGLONG, LONGLONG>> m_slideSpans;
    std::vector<std::pair<int, int>> m_pixelSpans;
    LONGLONG m_totalTime = 0;
    LONGLONG m_transitionTime = 0;
    CSize m_thumbSize;
    Kernel::CPtr<LtUserMemBitmap> m_thumb;
    Kernel::CPtr<LtUserMemBitmap> m_thumbPressed;
    Kernel::CPtr<LtUserMemBitmap> m_backBuffer;
    double m_scale = 1.0;
    BOOL m_spansTouch = FALSE;
    int m_showIndex = 0;
    SlideShowPlayer* m_player = nullptr;
};
