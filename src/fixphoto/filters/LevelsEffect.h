#pragma once
// LevelsEffect: the automatic levels of the program's corrections, measured on the whole
// picture even when only part of it (the clip rectangle) is corrected.
#include "outside/raster/LevelsEffect.h"

class LevelsEffect : public CLevelsEffect {
public:
    // The histogram of the whole bitmap; its clip rectangle is the same afterwards.
    bool GetHistogram(Kernel::CBaseBitmap* bitmap, unsigned* histogram, int channels) override;
    // The whole bitmap's counts, known already (red, green, blue): the measuring takes them
    // instead of counting the bitmap.
    void SetWholeCounts(const unsigned counts[3][256]);

private:
    bool m_countsKnown = false;
    unsigned m_counts[3][256] = {};
};
