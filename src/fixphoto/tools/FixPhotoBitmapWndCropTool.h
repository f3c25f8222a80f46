#pragma once
// FixPhotoBitmapWndCropTool: edits the studio's crop rectangle on the after view. The picture
// outside the crop is dimmed; a red frame with eight handles is moved from inside and sized by
// its handles, free or at a fixed ratio, with its edges snapping to the picture's; every
// finished drag is one undo step, and a double-click crops the photo.
#include "src/imaging/BitmapRect.h"
#include "src/fixphoto/filters/FixPhotoFilter.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndSplitTool.h"

#include <array>

class FixPhotoBitmapWndCropTool : public FixPhotoBitmapWndSplitTool {
public:
    enum DragMode { DragNone = 0, DragMove = 1, DragResize = 2 };
    enum RatioMode { RatioFree = 0, RatioPhoto = 1, RatioStored = 2 };
    static constexpr AlphaColorRef DimColour = 0x7B000000;
    static constexpr AlphaColorRef FrameColour = 0xFF0000FF;
    static constexpr int HandleSize = 6;

    FixPhotoBitmapWndCropTool(FixPhotoDlg* dlg, FixPhotoBitmapWnd* view);

    // The studio's filter, after a crop or a change of its settings.
    void SetFilter(const Kernel::CPtr<FixPhotoFilter>& filter);
    void GetFixedRatio(int& mode, double& ratio) const;
    void SetFixedRatio(int mode, double ratio);

    void OnHover(const CPoint& point) override;
    void UpdateCursor() override;
    BOOL BeginTrack() override;
    void TrackMove() override;
    void EndTrack() override;
    void Reset() override;
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;
    void OnButtonDoubleClick(UINT flags, const CPoint& point) override;
    void Draw(LtUserMemBitmap* target, const CRect& clip) override;

    Kernel::CPtr<FixPhotoFilter> GetWorkingFilter() const { return m_filter; }
    int GetDragMode() const { return m_dragMode; }
    int GetHitHandle() const { return m_hitHandle; }
    int GetCursorHandle() const { return m_cursorHandle; }

    // Handle order: top-left, top-middle, top-right, bottom-left, bottom-middle, bottom-right,
    // middle-left, middle-right. Squares of the size centred on the corners and edge middles.
    static std::array<CRect, 8> HandlesAround(const CRect& rect, CSize size);

private:
    std::array<CRect, 8> ScreenHandles() const;
    std::array<CRect, 8> BitmapHandles() const;
    void UpdateCrop(BOOL commit);
    void InvalidateCrop();
    // The crop in client coordinates, normalised.
    CRect ClientCrop() const;
    void ApplyCrop();

    Kernel::CPtr<FixPhotoFilter> m_startFilter;
    int m_dragMode = DragNone;
    int m_snapDistance = 3;
    HandleCursors m_cursors;
    int m_hitHandle = -1;
    int m_cursorHandle = -1;
    BOOL m_inside = FALSE;
    int m_hitMargin = 3;
    Kernel::CPtr<FixPhotoFilter> m_filter;
    int m_ratioMode = RatioFree;
    double m_ratio = 1.0;
};
