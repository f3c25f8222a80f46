/*
 * The two levels corrections first measure and then run Do on one LevelsEffect that lives for that
 * call alone, so no measurement carries over from one picture to the next; equalisation needs only
 * Do.
 */
#include "src/fixphoto/items/AutoCorrectionFilters.h"

#include "outside/raster/EqualizeFilter.h"
#include "src/fixphoto/filters/LevelsEffect.h"

BOOL AutoContrastFilter::ApplyEffect(const CRect*, Kernel::CBaseBitmap* bitmap, HANDLE)
{
    LevelsEffect levels;
    levels.AutoContrast(bitmap, CRect(), nullptr, CRect());
    levels.Do(bitmap);
    return TRUE;
}

BOOL AutoLevelsFilter::ApplyEffect(const CRect*, Kernel::CBaseBitmap* bitmap, HANDLE)
{
    LevelsEffect levels;
    levels.AutoLevels(bitmap, CRect(), nullptr, CRect());
    levels.Do(bitmap);
    return TRUE;
}

BOOL EqualizeFilter::ApplyEffect(const CRect*, Kernel::CBaseBitmap* bitmap, HANDLE)
{
    CEqualizeFilter equalize;
    equalize.Do(bitmap);
    return TRUE;
}
