#pragma once
// CBruteForcePatchFinder: the exhaustive patch search. Every candidate of the target's size on
// a grid of the search stride, rows top to bottom and columns left to right, that does not
// overlap the target is compared with it (PatchDistance); the smallest distance wins, and at an
// equal distance the candidate whose centre is nearer the target's, then the one found first.
// A progress object that reports a cancel ends the search with an empty rectangle.
#include "src/drawengine/CPatchFinder.h"

class CEffectFilterProgress;

// The sum of squared colour differences of a's and b's 32-bit pixels over ceil(h / step) rows
// and ceil(w / step) columns from their top-left corners (with step 2 the top-left quarter
// block, pixel by pixel), stopping with the partial sum as soon as it exceeds limit. -1 for no
// bitmap, a depth other than 32 bits or rectangles of different sizes.
double PatchDistance(const Kernel::CBaseBitmap* bitmap, const CRect& a, const CRect& b, double limit, int step = 2);

class CBruteForcePatchFinder : public CPatchFinder {
public:
    CBruteForcePatchFinder(CEffectFilterProgress* progress, int sampleStep, int stride)
        : m_progress(progress), m_sampleStep(sampleStep), m_stride(stride)
    {
    }
    CRect FindPatch(const Kernel::CBaseBitmap& bitmap, const CRect& target) override;

private:
    CEffectFilterProgress* m_progress;
    int m_sampleStep;
    int m_stride;
};
