#pragma once
// How the raster tests make the filter of a case: from a parameter object set by a function, or
// the automatic levels measured on the bitmap they are to change; and a progress object that
// records where each step put it.
#include "outside/raster/EffectFilter.h"
#include "outside/raster/LevelsEffect.h"

#include <functional>
#include <memory>
#include <vector>

namespace RasterTest {

using Maker = std::function<std::unique_ptr<CEffectFilter>(Kernel::CBaseBitmap& bitmap)>;

template <class Params>
Maker FromParams(std::function<void(Params&)> set)
{
    return [set](Kernel::CBaseBitmap&) {
        Params params;
        set(params);
        return std::unique_ptr<CEffectFilter>(params.CreateFilter());
    };
}

inline Maker MeasuredLevels(bool contrast)
{
    return [contrast](Kernel::CBaseBitmap& bitmap) {
        auto levels = std::make_unique<CLevelsEffect>();
        // A bitmap that cannot be measured leaves the levels alone; the run then refuses it.
        if (contrast)
            levels->AutoContrast(&bitmap, CRect(), nullptr, CRect());
        else
            levels->AutoLevels(&bitmap, CRect(), nullptr, CRect());
        return std::unique_ptr<CEffectFilter>(std::move(levels));
    };
}

// Records the position after every step.
class RecordingProgress : public CEffectFilterProgress {
public:
    void StepProgress() override
    {
        CEffectFilterProgress::StepProgress();
        positions.push_back(GetPosition());
    }
    std::vector<int> positions;
};

} // namespace RasterTest
