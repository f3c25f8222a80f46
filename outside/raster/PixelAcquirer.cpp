/*
 * Create does all the checking, so Get and ReadRow only clamp coordinates; they rely on its
 * guarantee of at least one column and one row, without which the clamp limits would be reversed.
 */
#include "outside/raster/PixelAcquirer.h"

#include <algorithm>

CPixelAcquirer* CPixelAcquirer::Create(int method, const Kernel::CBaseBitmap* bitmap, int channel)
{
    if (method != kReplicateEdges || !bitmap || bitmap->Width() < 1 || bitmap->Height() < 1 ||
        !bitmap->HasConsistentPixels())
        return nullptr;
    const int bits = bitmap->GetBitsPerPixel();
    if (bits != 8 && bits != 24 && bits != 32)
        return nullptr;
    const int bytes = bits / 8;
    if (channel < 0 || channel >= bytes)
        return nullptr;
    return new CPixelAcquirer(*bitmap, channel, bytes);
}

BYTE CPixelAcquirer::Get(int x, int y) const
{
    const int column = std::clamp(x, 0, m_bitmap.Width() - 1);
    return m_bitmap.Row(std::clamp(y, 0, m_bitmap.Height() - 1))[column * m_bytes + m_channel];
}

// The range may start or end outside the bitmap, and out needs right - left bytes. At width 4,
// columns -2 up to 6 read 0, 0, 0, 1, 2, 3, 3, 3.
void CPixelAcquirer::ReadRow(int y, int left, int right, BYTE* out) const
{
    const BYTE* row = m_bitmap.Row(std::clamp(y, 0, m_bitmap.Height() - 1)) + m_channel;
    const int last = m_bitmap.Width() - 1, bytes = m_bytes;
    for (int x = left; x < right; ++x)
        *out++ = row[std::clamp(x, 0, last) * bytes];
}
