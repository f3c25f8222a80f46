#pragma once
// OUITransformQuad: an envelope of four corners over a rectangle of its own space, dragged by its
// corner handles or as a whole, that gives the perspective matrix taking the rectangle onto the
// envelope. Every call takes the transform from the quad's space to the client area.
#include "outside/2d/O2DDblPoint.h"
#include "outside/2d/O2DLt.h"
#include "outside/2d/O2DMatrix3x3.h"
#include "platform/core/Geometry.h"

class CDC;

class OUITransformQuad {
public:
    // Parts a hit test names.
    enum Part { kNone = 0, kCorner0 = 1, kCorner1 = 2, kCorner2 = 3, kCorner3 = 4, kInside = 5 };

    // handleSize: the side of a corner handle in client pixels.
    OUITransformQuad(double handleSize, bool keepAspect);

    // The quad becomes the rectangle, corners 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
    void SetRect(const CRect& rect);
    O2DDblPoint GetCorner(int index) const { return m_corners[index & 3]; }
    int HitTest(const O2DLtBase& transform, const CPoint& point, bool insideToo) const;
    void OnDragStart(const O2DLtBase& transform, const CPoint& point);
    void OnDragChange(const O2DLtBase& transform, const CPoint& point);
    void OnDragEnd(const O2DLtBase& transform, const CPoint& point);
    void OnDragCancel();
    // Modifier keys change nothing of this quad's drags.
    void OnKeyChange() {}
    void OnSysKeyChange() {}
    void DrawXor(CDC& dc, const O2DLtBase& transform) const;
    // The rectangle's corners onto the quad's; the identity while they are the same.
    O2DMatrix3x3 GetTransformMatrix() const;
    // The client box of the quad.
    CRect GetBoundingBox(const O2DLtBase& transform) const;
    bool IsDragging() const { return m_dragPart != kNone; }

private:
    double m_handleSize;
    bool m_keepAspect;
    O2DDblPoint m_rect[4];
    O2DDblPoint m_corners[4];
    O2DDblPoint m_startCorners[4];
    O2DDblPoint m_dragStart;
    int m_dragPart = kNone;
};
