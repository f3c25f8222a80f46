#pragma once
// Histogram: counts of luminance, red, green and blue values over a bitmap, kept by reference.
#include "outside/kernel/RefCount.h"
#include "src/imaging/LtUserMemBitmap.h"

class Histogram : public Kernel::CRefCount {
public:
    enum Channel { Luminance = 0, Red = 1, Green = 2, Blue = 3 };

    Histogram() { Reset(); }
    // Empties the counts and marks them incomplete.
    void Reset();
    // Counts the bitmap's pixels (those of region when given); the counts are complete only
    // when the abort event did not stop the counting.
    BOOL Compute(const Kernel::CPtr<LtUserMemBitmap>& bitmap, const CRect* region, HANDLE abortEvent);
    BOOL IsIncomplete() const { return m_incomplete; }
    const int* GetCounts(int channel) const { return m_counts[channel < 0 || channel > 3 ? 0 : channel]; }

private:
    int m_counts[4][256];
    BOOL m_incomplete = TRUE;
};
