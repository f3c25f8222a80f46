#pragma once
// CDeformer: the affine resampler of 8-bit masks. The source's rectangle (0, 0, width, height)
// is mapped through the transform and its covering whole-pixel rectangle becomes the result;
// each result pixel takes, by nearest neighbour, the source pixel its centre maps back to, and
// the background value where it maps outside the source (area the transform uncovered).
#include "outside/2d/O2DLt.h"
#include "outside/kernel/BaseBitmap.h"

class CDeformer {
public:
    CDeformer(const O2DLtGeneral& transform, int background) : m_transform(transform), m_background(background) {}

    // The result's rectangle in the source's coordinates for a source of that size; empty for a
    // transform that has no inverse.
    CRect GetResultBounds(int width, int height) const;
    // Fills result, an 8-bit bitmap of GetResultBounds' size, from the 8-bit source; offset is
    // the top-left of the result in the source's coordinates. False, changing nothing, for other
    // depths or sizes, or a transform without inverse.
    BOOL Deform(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& result, CPoint& offset) const;

private:
    bool Invertible() const;

    O2DLtGeneral m_transform;
    int m_background;
};
