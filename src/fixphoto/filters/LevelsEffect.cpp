#include "src/fixphoto/filters/LevelsEffect.h"

bool LevelsEffect::GetHistogram(Kernel::CBaseBitmap* bitmap, unsigned* histogram, int channels)
{
    if (!bitmap)
        return CLevelsEffect::GetHistogram(bitmap, histogram, channels);
    const CRect clip = bitmap->SetClipRect(CRect(0, 0, bitmap->Width(), bitmap->Height()));
    const bool measured = CLevelsEffect::GetHistogram(bitmap, histogram, channels);
    bitmap->SetClipRect(clip);
    return measured;
}
