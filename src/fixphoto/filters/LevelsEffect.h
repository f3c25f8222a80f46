#pragma once
// LevelsEffect: the automatic levels of the program's corrections, measured on the whole
// picture even when only part of it (the clip rectangle) is corrected.
#include "outside/raster/LevelsEffect.h"

class LevelsEffect : public CLevelsEffect {
public:
    // The histogram of the whole bitmap; its clip rectangle is the same afterwards.
    bool GetHistogram(Kernel::CBaseBitmap* bitmap, unsigned* histogram, int channels) override;
};
