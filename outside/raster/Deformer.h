#pragma once
// CDeformer: the affine resampler. The source's rectangle (0, 0, width, height) is mapped
// through the transform and its covering whole-pixel rectangle becomes the result; each result
// pixel takes the source pixel its centre maps back to, and the background value where it maps
// outside the source (area the transform uncovered). 8-bit masks always take the nearest pixel;
// 24 and 32-bit pictures are resampled as the resample option says.
#include "outside/2d/O2DLt.h"
#include "outside/kernel/BaseBitmap.h"

class CDeformer {
public:
    // Resample options of pictures: the nearest pixel; bilinear between the four nearest; and
    // bilinear that averages the whole footprint of a result pixel where the picture shrinks.
    enum ResampleOption : int { ResampleNearest = 0, ResampleBilinear = 1, ResampleFiltered = 2 };

    CDeformer(const O2DLtGeneral& transform, int background) : m_transform(transform), m_background(background) {}
    CDeformer() : CDeformer(O2DLtGeneral(), 0) {}

    void SetTransform(const O2DLtBase& transform) { m_transform = O2DLtGeneral(transform); }
    // Unknown options read as the filtered one.
    void SetResampleOption(int option) { m_resample = option; }
    int GetResampleOption() const { return m_resample; }

    // The result's rectangle in the source's coordinates for a source of that size; empty for a
    // transform that has no inverse.
    CRect GetResultBounds(int width, int height) const;
    // Fills result, an 8-bit bitmap of GetResultBounds' size, from the 8-bit source; offset is
    // the top-left of the result in the source's coordinates. False, changing nothing, for other
    // depths or sizes, or a transform without inverse.
    BOOL Deform(const Kernel::CBaseBitmap& source, Kernel::CBaseBitmap& result, CPoint& offset) const;

    // The part sourceRect of a 24 or 32-bit source, through the transform, into result: a bitmap of
    // the source's depth as large as the mapped sourceRect's covering rectangle, whose top-left it
    // starts at; uncovered pixels are clear (black, alpha 0). False, changing nothing, for other
    // depths or sizes, an empty part or a transform without inverse.
    BOOL DeformPicture(const Kernel::CBaseBitmap& source, const CRect& sourceRect, Kernel::CBaseBitmap& result) const;
    // The result's rectangle for DeformPicture of that part.
    CRect GetResultBounds(const CRect& sourceRect) const;

private:
    bool Invertible() const;

    O2DLtGeneral m_transform;
    int m_background;
    int m_resample = ResampleFiltered;
};
