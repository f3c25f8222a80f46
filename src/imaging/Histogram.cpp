/*
 * Counts colour and luminance values in one pass over the rows, marking the result complete only
 * after the last row.
 */
#include "src/imaging/Histogram.h"

#include "outside/kernel/Colour.h"
#include "src/imaging/BitmapRect.h"
#include "src/imaging/LoadedBitmap.h"

#include <cstring>

void Histogram::Reset()
{
    std::memset(m_counts, 0, sizeof m_counts);
    m_incomplete = TRUE;
}

BOOL Histogram::Compute(const Kernel::CPtr<LtUserMemBitmap>& bitmap, const CRect* region, HANDLE abortEvent)
{
    // Comes before the checks so that a refused bitmap leaves empty, incomplete counts rather than
    // the former ones.
    Reset();
    if (!bitmap || (bitmap->GetBitsPerPixel() != 24 && bitmap->GetBitsPerPixel() != 32))
        return FALSE;
    CRect area(0, 0, bitmap->GetWidth(), bitmap->GetHeight());
    if (region) {
        area = *region;
        ClipRectToBitmap(bitmap, area);
        if (!IsRectInsideBitmap(bitmap, area))
            return FALSE;
    }
    const int bytes = BytesPerPixel(bitmap);
    for (int y = area.top; y < area.bottom; ++y) {
        // Tested once a row; the rows counted so far stay in the counts, still marked incomplete.
        if (IsEventSignalled(abortEvent))
            return FALSE;
        // Pixels lie as blue, green, red; a fourth byte is stepped over.
        const BYTE* p = bitmap->GetScanLine(y) + area.left * bytes;
        for (int x = area.left; x < area.right; ++x, p += bytes) {
            ++m_counts[Blue][p[0]];
            ++m_counts[Green][p[1]];
            ++m_counts[Red][p[2]];
            ++m_counts[Luminance][Kernel::GetLuminance(p[2], p[1], p[0])];
        }
    }
    m_incomplete = FALSE;
    return TRUE;
}
