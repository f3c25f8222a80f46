// Compositing a kernel bitmap onto a device context.
#include "outside/kernel/BaseBitmap.h"
#include "platform/gdi/Gdi.h"

#include <cstring>

namespace Kernel {

BOOL CBaseBitmap::BlendToDevice(HDC device, int x, int y, int width, int height, int sourceX, int sourceY, BYTE alpha,
                                BOOL premultiplied) const
{
    if (!device || !HasConsistentPixels() || width <= 0 || height <= 0)
        return FALSE;
    // Only the part of the source that lies inside the bitmap is drawn, at its own place.
    CRect source(sourceX, sourceY, sourceX + width, sourceY + height);
    const CRect bounds(0, 0, Width(), Height());
    if (!source.IntersectRect(&source, &bounds))
        return TRUE;
    const int targetX = x + (source.left - sourceX), targetY = y + (source.top - sourceY);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = source.Width();
    info.bmiHeader.biHeight = -source.Height();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section || !bits) {
        if (section)
            DeleteObject(section);
        return FALSE;
    }
    // The blend wants premultiplied blue, green, red, alpha.
    const int bpp = GetBitsPerPixel(), step = bpp / 8;
    const bool rgb = GetColourOrder() == kColourOrderRGB;
    const DWORD* palette = GetPalette();
    const int paletteCount = GetPaletteCount();
    for (int row = 0; row < source.Height(); ++row) {
        const BYTE* from = GetBits(CPoint(source.left, source.top + row));
        BYTE* to = static_cast<BYTE*>(bits) + static_cast<std::ptrdiff_t>(row) * source.Width() * 4;
        for (int column = 0; column < source.Width(); ++column, from += step, to += 4) {
            if (bpp == 8) {
                const DWORD entry = palette && from[0] < paletteCount ? palette[from[0]] : 0;
                to[0] = static_cast<BYTE>(entry);
                to[1] = static_cast<BYTE>(entry >> 8);
                to[2] = static_cast<BYTE>(entry >> 16);
                to[3] = 255;
                continue;
            }
            const BYTE a = bpp == 32 ? from[3] : 255;
            const BYTE blue = rgb ? from[2] : from[0], green = from[1], red = rgb ? from[0] : from[2];
            const bool scale = bpp == 32 && !premultiplied;
            to[0] = scale ? static_cast<BYTE>((blue * a + 127) / 255) : blue;
            to[1] = scale ? static_cast<BYTE>((green * a + 127) / 255) : green;
            to[2] = scale ? static_cast<BYTE>((red * a + 127) / 255) : red;
            to[3] = a;
        }
    }
    HDC memory = CreateCompatibleDC(nullptr);
    BOOL drawn = FALSE;
    if (memory) {
        HGDIOBJ previous = SelectObject(memory, section);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
        drawn = AlphaBlend(device, targetX, targetY, source.Width(), source.Height(), memory, 0, 0, source.Width(),
                           source.Height(), blend);
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    DeleteObject(section);
    return drawn;
}

} // namespace Kernel
