#pragma once
// FixPhotoBitmapWndRedEyeTool: places the studio's red-eye corrections on the after view. A
// drag around an eye adds an area, a click adds a point; an area is moved from inside, sized by
// its handles, and Delete or Backspace removes the current one. Areas show as red ellipses while
// the pointer is near them and fade out when it leaves, in ten ticks of 10 ms.
#include "src/fixphoto/filters/FixPhotoFilter.h"
#include "src/fixphoto/filters/RedEyeArea.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndSplitTool.h"

#include <array>
#include <memory>
#include <vector>

// An area whose outline fades out.
class AnimatedRedEyeArea : public RedEyeArea {
public:
    static constexpr int TotalSteps = 10;

    AnimatedRedEyeArea() = default;
    explicit AnimatedRedEyeArea(const RedEyeArea& area) : RedEyeArea(area) {}
    AnimatedRedEyeArea& operator=(const RedEyeArea& area);

    // One tick: the alphas from a new entry run 255, 227, 198 ... 28, 0.
    void Step();
    int GetAlpha() const { return m_alpha; }
    int GetRemainingSteps() const { return m_remaining; }

private:
    int m_alpha = 255;
    int m_remaining = TotalSteps;
    int m_total = TotalSteps;
};

class AnimatedRedEyeSort : public ArraySort<AnimatedRedEyeArea> {
public:
    BOOL IsLess(const AnimatedRedEyeArea* a, const AnimatedRedEyeArea* b) override { return a->GetId() < b->GetId(); }
    BOOL IsGreater(const AnimatedRedEyeArea* a, const AnimatedRedEyeArea* b) override
    {
        return a->GetId() > b->GetId();
    }
};

class AnimatedRedEyeSearch : public ArraySearch<AnimatedRedEyeArea, GUID> {
public:
    BOOL Find(BOOL ascending, const AnimatedRedEyeArea* data, const GUID& key, int count, int* index) override;

    BOOL IsLess(const AnimatedRedEyeArea* element, const GUID&) override { return element->GetId() < m_key; }
    BOOL IsGreater(const AnimatedRedEyeArea* element, const GUID&) override { return element->GetId() > m_key; }

private:
    GUID m_key{};
};

class FixPhotoBitmapWndRedEyeTool : public FixPhotoBitmapWndSplitTool {
public:
    enum DragMode { DragNone = 0, DragDraw = 1, DragMove = 2, DragResize = 3 };
    static constexpr UINT FadeTimer = 552;
    static constexpr UINT FadePeriod = 10;
    static constexpr int HandleSize = 6;
    static constexpr int HoverMargin = 10;

    FixPhotoBitmapWndRedEyeTool(FixPhotoDlg* dlg, FixPhotoBitmapWnd* view);
    ~FixPhotoBitmapWndRedEyeTool() override;

    void SetFilter(const Kernel::CPtr<FixPhotoFilter>& filter);
    // Every area shown at full strength, none fading.
    void SetShowAll(BOOL showAll);

    void OnHover(const CPoint& point) override;
    void OnMouseMove(UINT flags, const CPoint& point) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    void OnButtonUp(UINT flags, const CPoint& point) override;
    void OnKeyUp(UINT key, UINT repeatCount, UINT flags) override;
    void UpdateCursor() override;
    BOOL BeginTrack() override;
    void TrackMove() override;
    void EndTrack() override;
    void Reset() override;
    void Draw(LtUserMemBitmap* target, const CRect& clip) override;
    void OnNotify(UINT key) override;

    Kernel::CPtr<FixPhotoFilter> GetWorkingFilter() const { return m_filter; }
    const GUID& GetCurrentArea() const { return m_current; }
    const std::vector<GUID>& GetHoverSelection() const { return m_hover; }
    const std::vector<AnimatedRedEyeArea>& GetFading() const { return m_fading; }
    BOOL IsFading() const { return m_timerWnd != nullptr; }
    int GetDragMode() const { return m_dragMode; }

    // The ring-and-interior ellipse of a red-eye outline at the alpha, over a client rectangle.
    static void DrawEllipse(LtUserMemBitmap* target, const CRect& rect, int alpha);

private:
    void RefreshHover();
    void UpdateCurrent();
    void UpdateFading();
    void InvalidateArea(const CRect& bitmapRect);
    CRect ClientRectOf(const CRect& bitmapRect) const;
    // The areas whose rectangle, grown by the hover margin, holds the pointer.
    std::vector<GUID> AreasUnderPointer() const;
    std::array<CRect, 8> BitmapHandles(const CRect& rect) const;
    BOOL InHover(const GUID& id) const;
    void Issue(const Kernel::CPtr<FixPhotoFilter>& filter);
    CPoint PointerInView() const;

    int m_dragMode = DragNone;
    CRect m_newArea;
    CRect m_startArea;
    int m_bodyThreshold = 4;
    GUID m_current{};
    HandleCursors m_cursors;
    int m_hoveredArea = -1;
    int m_hoveredHandle = -1;
    BOOL m_overBody = FALSE;
    BOOL m_overHandle = FALSE;
    Kernel::CPtr<FixPhotoFilter> m_filter;
    Kernel::CPtr<FixPhotoFilter> m_startFilter;
    CSize m_minimumArea{5, 5};
    BOOL m_showAll = FALSE;
    std::vector<GUID> m_hover;
    std::vector<AnimatedRedEyeArea> m_fading;
    int m_hitMargin = 3;
    std::unique_ptr<BitmapWndToolNotifyWnd> m_timerWnd;
};
