#include "outside/uigdi/AlbumContentHelper.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/Gdi.h"
#include "platform/uihost/host/SystemInfo.h"

namespace UiGdi {

namespace {

int DivideHalfUp(int value, int by)
{
    return static_cast<int>(std::floor(static_cast<double>(value) / by + 0.5));
}

// The surface's pixels, written directly: the framework's fills and the items' pictures share
// the same memory, and painting reads it as it is.
struct Surface {
    BYTE* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;

    explicit Surface(OrvelGDI::CBitmapRC* rc)
    {
        DIBSECTION section{};
        HBITMAP bitmap = rc ? rc->GetBitmap() : nullptr;
        if (!bitmap || ::GetObject(bitmap, sizeof(section), &section) != static_cast<int>(sizeof(section)) ||
            section.dsBm.bmBitsPixel != 32)
            return;
        bits = static_cast<BYTE*>(section.dsBm.bmBits);
        width = section.dsBm.bmWidth;
        height = section.dsBm.bmHeight;
        stride = section.dsBm.bmWidthBytes;
    }

    void Fill(CRect pixels, COLORREF colour) const
    {
        if (!bits)
            return;
        pixels.left = std::max<LONG>(pixels.left, 0);
        pixels.top = std::max<LONG>(pixels.top, 0);
        pixels.right = std::min<LONG>(pixels.right, width);
        pixels.bottom = std::min<LONG>(pixels.bottom, height);
        if (pixels.left >= pixels.right || pixels.top >= pixels.bottom)
            return;
        const BYTE pixel[4] = {GetBValue(colour), GetGValue(colour), GetRValue(colour), 255};
        for (int y = pixels.top; y < pixels.bottom; ++y) {
            BYTE* out = bits + static_cast<ptrdiff_t>(y) * stride + pixels.left * 4;
            for (int x = pixels.left; x < pixels.right; ++x, out += 4)
                std::copy(pixel, pixel + 4, out);
        }
    }
};

} // namespace

CRect UnitsToPixels(const CRect& units, int unitsPerPixel)
{
    const int left = DivideHalfUp(units.left, unitsPerPixel);
    const int top = DivideHalfUp(units.top, unitsPerPixel);
    return CRect(left, top, left + DivideHalfUp(units.Width(), unitsPerPixel),
                 top + DivideHalfUp(units.Height(), unitsPerPixel));
}

CRect PixelsToUnits(const CRect& pixels, int unitsPerPixel)
{
    return CRect(pixels.left * unitsPerPixel, pixels.top * unitsPerPixel, pixels.right * unitsPerPixel,
                 pixels.bottom * unitsPerPixel);
}

void AlbumGdiHelper::Clear(OrvelGDI::CBitmapRC* rc, const CRect& units, COLORREF colour) const
{
    Surface(rc).Fill(UnitsToPixels(units, m_gdiUnitsPerPixel), colour);
}

void AlbumGdiHelper::ClearBorder(OrvelGDI::CBitmapRC* rc, const CRect& units, const CSize& thickness,
                                 COLORREF topBottom, COLORREF leftRight, const CRect& clip) const
{
    const Surface surface(rc);
    const CRect outer = UnitsToPixels(units, m_gdiUnitsPerPixel);
    const CRect limit = UnitsToPixels(clip, m_gdiUnitsPerPixel);
    const int across = std::max(1, DivideHalfUp(thickness.cx, m_gdiUnitsPerPixel));
    const int down = std::max(1, DivideHalfUp(thickness.cy, m_gdiUnitsPerPixel));
    const CRect strips[4] = {
        CRect(outer.left, outer.top, outer.right, outer.top + down),
        CRect(outer.left, outer.bottom - down, outer.right, outer.bottom),
        CRect(outer.left, outer.top + down, outer.left + across, outer.bottom - down),
        CRect(outer.right - across, outer.top + down, outer.right, outer.bottom - down),
    };
    for (int i = 0; i < 4; ++i) {
        CRect strip;
        if (strip.IntersectRect(&strips[i], &limit))
            surface.Fill(strip, i < 2 ? topBottom : leftRight);
    }
}

AlbumContentHelper::AlbumContentHelper(int flags, int unitsPerPixel)
    : AlbumGdiHelper(unitsPerPixel), m_flags(flags), m_unitsPerPixel(unitsPerPixel > 0 ? unitsPerPixel : 1)
{
}

AlbumContentHelper::~AlbumContentHelper() = default;

void AlbumContentHelper::UpdateColours()
{
    m_windowColour = ::GetSysColor(COLOR_WINDOW);
    m_selectedColour = ::GetSysColor(COLOR_HIGHLIGHT);
    m_borderShadowColour = ::GetSysColor(COLOR_BTNSHADOW);
    // Hover is the selection's colour halfway to the window's.
    m_hoverColour = RGB((GetRValue(m_selectedColour) + GetRValue(m_windowColour)) / 2,
                        (GetGValue(m_selectedColour) + GetGValue(m_windowColour)) / 2,
                        (GetBValue(m_selectedColour) + GetBValue(m_windowColour)) / 2);
    m_focusColour = ::GetSysColor(COLOR_WINDOWTEXT);
}

} // namespace UiGdi
