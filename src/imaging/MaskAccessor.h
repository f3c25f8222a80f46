#pragma once
// MaskAccessor: whether a device pixel lies on the black of an 8-bit mask seen through a
// transform from device pixels to mask pixels. A mask is hard-edged: only colour-table entries
// whose blue, green and red are all 0 count as inside, so a dark grey does not.
#include "outside/2d/O2DLt.h"
#include "outside/kernel/PixelMath.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <array>

class MaskAccessor {
public:
    // Holds a reference to the mask for its life; a mask that is not 8-bit covers nothing.
    MaskAccessor(Kernel::CPtr<LtUserMemBitmap> mask, const O2DLtGeneral& deviceToMask);
    virtual ~MaskAccessor();
    MaskAccessor(const MaskAccessor&) = delete;
    MaskAccessor& operator=(const MaskAccessor&) = delete;

    bool IsInside(CPoint device) const { return IsInside(device.x, device.y); }
    // Pixel centres are sampled, at the nearest mask pixel (halves up).
    bool IsInside(int x, int y) const
    {
        const int my = RoundHalfUp(m_d * (x + 0.5) + m_e * (y + 0.5) + m_f - 0.5);
        if (my < 0 || my >= m_height)
            return false;
        const int mx = RoundHalfUp(m_a * (x + 0.5) + m_b * (y + 0.5) + m_c - 0.5);
        if (mx < 0 || mx >= m_width)
            return false;
        return m_black[m_bits[static_cast<std::ptrdiff_t>(my) * m_stride + mx]];
    }

private:
    Kernel::CPtr<LtUserMemBitmap> m_mask;
    const DWORD* m_colours = nullptr;
    double m_a = 1.0, m_b = 0.0, m_c = 0.0, m_d = 0.0, m_e = 1.0, m_f = 0.0;
    // Which colour-table indices are black, looked up once rather than for every pixel.
    std::array<bool, 256> m_black{};
    const BYTE* m_bits = nullptr;
    int m_stride = 0;
    int m_width = 0;
    int m_height = 0;
};
