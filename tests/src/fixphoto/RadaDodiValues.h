#pragma once
// The thirteen brush values of a Radadodi filter in their member order, for comparing filters.
#include "src/fixphoto/filters/RadaDodiFilter.h"

#include <vector>

namespace TestSupport {

inline std::vector<int> RadaDodiValues(const RadaDodiFilter& filter)
{
    return {filter.GetSmoothSkinOpacity(),          filter.GetSmoothSkinBrushSize(),
            filter.GetSmoothSkinBlurSize(),         filter.GetBlemishRemovalBrushSize(),
            filter.GetBrightenEyesBrushSize(),      filter.GetBrightenEyesOpacity(),
            filter.GetWhitenTeethBrushSize(),       filter.GetWhitenTeethOpacity(),
            filter.GetSunTanBrushSize(),            filter.GetSunTanOpacity(),
            filter.GetDarkCircleRemovalBrushSize(), filter.GetDarkCircleRemovalOpacity(),
            filter.GetDarkCircleRemovalColour()};
}

// Sets the thirteen values to first, first + 1, ... in member order, the colour to colour.
inline void SetRadaDodiValues(RadaDodiFilter& filter, int first, int colour)
{
    int value = first;
    filter.SetSmoothSkinOpacity(value++), filter.SetSmoothSkinBrushSize(value++);
    filter.SetSmoothSkinBlurSize(value++), filter.SetBlemishRemovalBrushSize(value++);
    filter.SetBrightenEyesBrushSize(value++), filter.SetBrightenEyesOpacity(value++);
    filter.SetWhitenTeethBrushSize(value++), filter.SetWhitenTeethOpacity(value++);
    filter.SetSunTanBrushSize(value++), filter.SetSunTanOpacity(value++);
    filter.SetDarkCircleRemovalBrushSize(value++), filter.SetDarkCircleRemovalOpacity(value++);
    filter.SetDarkCircleRemovalColour(colour);
}

} // namespace TestSupport
