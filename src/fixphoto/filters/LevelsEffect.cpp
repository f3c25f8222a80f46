/*
 * Measures levels over the whole bitmap, either by adding counts handed in beforehand or by
 * widening the clip rectangle while the base class counts.
 */
#include "src/fixphoto/filters/LevelsEffect.h"

#include <algorithm>

bool LevelsEffect::GetHistogram(Kernel::CBaseBitmap* bitmap, unsigned* histogram, int channels)
{
    if (m_countsKnown && histogram && channels == 3 && IsFilterable(bitmap)) {
        // Adds to what histogram already holds; i = 300 reads row 1, entry 44, a green count.
        for (int i = 0; i < 3 * 256; ++i)
            histogram[i] += m_counts[i / 256][i % 256];
        return true;
    }
    if (!bitmap)
        return CLevelsEffect::GetHistogram(bitmap, histogram, channels);
    const CRect clip = bitmap->SetClipRect(CRect(0, 0, bitmap->Width(), bitmap->Height()));
    const bool measured = CLevelsEffect::GetHistogram(bitmap, histogram, channels);
    bitmap->SetClipRect(clip);
    return measured;
}

void LevelsEffect::SetWholeCounts(const unsigned counts[3][256])
{
    std::copy(&counts[0][0], &counts[0][0] + 3 * 256, &m_counts[0][0]);
    m_countsKnown = true;
}
