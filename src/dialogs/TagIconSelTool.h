#pragma once
// TagIconSelTool: the crop tool of the tag icon editor. It draws the crop square over the darkened picture
// and lets the user move it or resize it by a corner, always as a square, with the edges snapping to the
// picture's. TagIconZoomTool shows the same square, unchangeable, and zooms the editor a step of a fixed
// table per click.
#include "platform/core/Geometry.h"
#include "src/dialogs/TagIconBitmapWnd.h"

#include <vector>

// What receives the crop square at the end of a drag: the tag icon dialog.
class TagIconCropTarget {
public:
    virtual ~TagIconCropTarget() = default;
    virtual void SetCropRect(const CRect& rect) = 0;
    virtual void RebuildIcon() = 0;
};

// A rectangle of no width or height is made one pixel wide or high, so the icon has a source.
CRect WidenEmptyCropRect(const CRect& rect);

class TagIconSelTool : public TagIconBitmapWndTool {
public:
    // The filter limit of the editor outside a drag.
    static constexpr int kEditorFilterSize = 4;

    TagIconSelTool(TagIconCropTarget* dialog, BitmapWnd* window);

    void OnKeyDown(UINT key, UINT repeatCount, UINT keyFlags) override;
    void Reset() override;
    void OnHover(const CPoint& point) override;
    void UpdateCursor() override;
    BOOL BeginTrack() override;
    void TrackMove() override;
    void EndTrack() override;
    void Draw(LtUserMemBitmap* target, const CRect& clip) override;

    virtual void ApplyDrag(BOOL final);
    virtual void DrawCropFrame(LtUserMemBitmap* target, BYTE alpha);
    virtual void DrawHandles(LtUserMemBitmap* target, BYTE alpha);
    virtual void FilterDrawnHandles(std::vector<CRect>& handles);
    virtual BOOL IsHandleActive(int index);

    const CRect& GetCrop() const { return m_cropRect; }
    void SetCrop(const CRect& rect);
    // The eight handle squares, in window and in bitmap coordinates, by index.
    std::vector<CRect> GetWindowHandles() const;
    std::vector<CRect> GetBitmapHandles() const;
    int GetDragMode() const { return m_dragMode; }
    int GetPressedHandle() const { return m_pressedHandle; }
    int GetCursorHandle() const { return m_cursorHandle; }

protected:
    int FindCursorHandle() const;
    // The length of a window vector in bitmap units.
    double BitmapLength(double x, double y) const;
    CRect GetPictureRect() const;
    void FillRed(LtUserMemBitmap* target, const CRect& rect, BYTE alpha);

    TagIconCropTarget* m_dialog;
    int m_dragMode = 0;
    int m_snapDistance = 3;
    HCURSOR m_insideCursor;
    HCURSOR m_dragCursor;
    HCURSOR m_cornerCursorA;
    HCURSOR m_edgeCursorA;
    HCURSOR m_cornerCursorB;
    HCURSOR m_edgeCursorB;
    int m_pressedHandle = -1;
    int m_cursorHandle = -1;
    int m_inside = 0;
    int m_hitTolerance = 3;
    CRect m_savedRect;
    CRect m_cropRect;
    int m_handleSize = 6;
};

class TagIconZoomTool : public TagIconSelTool {
public:
    TagIconZoomTool(TagIconCropTarget* dialog, BitmapWnd* window);

    void OnButtonUp(UINT flags, const CPoint& point) override;
    void OnRightButtonUp(UINT flags, const CPoint& point) override;
    void UpdateCursor() override;
    BOOL BeginTrack() override;
    void ApplyDrag(BOOL final) override { (void) final; }
    void DrawHandles(LtUserMemBitmap* target, BYTE alpha) override
    {
        (void)target;
        (void)alpha;
    }

    // The first of the steps nearest the factor, in whole percent.
    int FindNearestStep(float factor) const;
    const std::vector<int>& GetSteps() const { return m_steps; }

protected:
    // A click's zoom waits until its press is known not to be the first of a double click.
    void OnDoubleClickWaitOver() override;

private:
    void ZoomToStep(int index, const CPoint& point);

    HCURSOR m_zoomCursor;
    std::vector<int> m_steps;
    BOOL m_clickPending = FALSE;
    CPoint m_clickPoint;
};
