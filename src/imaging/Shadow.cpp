#include "src/imaging/Shadow.h"

#include "src/imaging/BitmapFill.h"

#include <algorithm>

namespace {
// The darkest the shadow gets, next to the rectangle.
constexpr int kMaxOpacity = 110;
// Larger shadows are not drawn by anything in the program; the cap keeps tables small.
constexpr int kMaxSize = 256;
} // namespace

void Shadow::SetSize(int size)
{
    m_size = std::clamp(size, 0, kMaxSize);
    m_ramp.resize(m_size);
    for (int i = 0; i < m_size; ++i)
        m_ramp[i] = kMaxOpacity * (m_size - i) / m_size;
}

int Shadow::Opacity(int across, int along) const
{
    const int outward = m_ramp[std::clamp(across, 0, m_size - 1)];
    if (along >= m_size)
        return outward;
    // The strip fades in at its start, as if the light came from the top left.
    return outward * (along + 1) / (m_size + 1);
}

void Shadow::DrawArea(const CRect& area, const CRect& rect, const CRect& clip, LtUserMemBitmap* bitmap) const
{
    if (m_size == 0 || !bitmap || (bitmap->GetBitsPerPixel() != 24 && bitmap->GetBitsPerPixel() != 32))
        return;
    CRect part;
    if (!part.IntersectRect(&area, &clip))
        return;
    ClipRectToBitmap(bitmap, part);
    if (!IsRectInsideBitmap(bitmap, part))
        return;
    const int bytes = bitmap->GetBitsPerPixel() / 8;
    bitmap->Lock();
    for (int y = part.top; y < part.bottom; ++y) {
        BYTE* p = bitmap->GetScanLine(y) + part.left * bytes;
        for (int x = part.left; x < part.right; ++x, p += bytes) {
            // Distance outwards from the rectangle in each direction (negative inside it).
            const int dx = x - rect.right, dy = y - rect.bottom;
            int alpha = 0;
            if (dx >= 0 && dy >= 0)
                alpha = Opacity(dx, m_size) * m_ramp[std::min(dy, m_size - 1)] / kMaxOpacity;
            else if (dx >= 0)
                alpha = Opacity(dx, y - rect.top - m_size);
            else
                alpha = Opacity(dy, x - rect.left - m_size);
            if (bytes == 4)
                CompositePixelOver(p, 0, 0, 0, alpha);
            else
                BlendPixel(p, 0, 0, 0, alpha);
        }
    }
    bitmap->Unlock();
}

void Shadow::DrawRightStrip(const CRect& rect, const CRect& clip, LtUserMemBitmap* bitmap) const
{
    DrawArea(CRect(rect.right, rect.top + m_size, rect.right + m_size, rect.bottom + m_size), rect, clip, bitmap);
}

void Shadow::DrawBottomStrip(const CRect& rect, const CRect& clip, LtUserMemBitmap* bitmap) const
{
    DrawArea(CRect(rect.left + m_size, rect.bottom, rect.right, rect.bottom + m_size), rect, clip, bitmap);
}

void Shadow::Draw(const CRect& rect, const CRect& clip, LtUserMemBitmap* bitmap) const
{
    DrawRightStrip(rect, clip, bitmap);
    DrawBottomStrip(rect, clip, bitmap);
}
