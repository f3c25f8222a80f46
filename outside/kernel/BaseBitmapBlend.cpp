// Compositing and painting a kernel bitmap onto a device context.
#include "outside/kernel/BaseBitmap.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Kernel {

// Copies the visible part of the block into a temporary 32-bit top-down section, turning each
// depth and colour order into premultiplied blue, green, red, alpha, and lets AlphaBlend stretch
// and composite it. The bitmap itself is not changed, and its clip rectangle is not consulted.
BOOL CBaseBitmap::BlendToDevice(HDC device, int x, int y, int width, int height, int sourceX, int sourceY, BYTE alpha,
                                BOOL premultiplied, const CSize* shown) const
{
    const int depth = GetBitsPerPixel();
    if (!device || (depth != 8 && depth != 24 && depth != 32) || !HasConsistentPixels() || width <= 0 || height <= 0)
        return FALSE;
    // Only the part of the source that lies inside the bitmap is drawn, at its own place.
    CRect source(sourceX, sourceY, sourceX + width, sourceY + height);
    const CRect bounds(0, 0, Width(), Height());
    // A block wholly outside the bitmap counts as success with nothing drawn.
    if (!source.IntersectRect(&source, &bounds))
        return TRUE;
    // The part's place and size on the device, scaled as the whole is.
    const CSize size = shown != nullptr ? *shown : CSize(width, height);
    // The product is taken in 64 bits, so a large length times a large size does not overflow
    // before the division.
    const auto scaled = [](int length, int to, int from) {
        return static_cast<int>(static_cast<long long>(length) * to / from);
    };
    const int targetX = x + scaled(source.left - sourceX, size.cx, width);
    const int targetY = y + scaled(source.top - sourceY, size.cy, height);
    // The size is the difference of two scaled edges, not a scaled width, so rounding cannot move
    // the far edge. A block 10 wide from sourceX -3 shown 5 wide keeps source columns 0 to 7: the
    // left edge is 3 * 5 / 10 = 1, the right 5, the width 4.
    const int targetWidth = scaled(source.right - sourceX, size.cx, width) - (targetX - x);
    const int targetHeight = scaled(source.bottom - sourceY, size.cy, height) - (targetY - y);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = source.Width();
    // The negative height makes the section top-down, so its rows are filled in picture order; at
    // 32 bits they need no padding.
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
        // The point lookup counts from the top whatever the origin, so bottom-left bitmaps need no
        // flip here. It cannot return null, as the block was cut to the bounds.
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
            // Only 32-bit pixels with straight colour need multiplying. Adding 127 rounds to
            // nearest: blue 200 at alpha 128 gives (25600 + 127) / 255 = 100.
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
        // The constant alpha applies on top of each pixel's own; 255 leaves the pixel alpha as it
        // is.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
        drawn = AlphaBlend(device, targetX, targetY, targetWidth, targetHeight, memory, 0, 0, source.Width(),
                           source.Height(), blend);
        // The section must be out of the device context before DeleteObject, since a bitmap still
        // selected cannot be deleted.
        SelectObject(memory, previous);
        DeleteDC(memory);
    }
    DeleteObject(section);
    return drawn;
}

} // namespace Kernel

namespace Kernel {

// The result may point into storage, so the caller must keep that vector alive and unchanged until
// the drawing call returns. Null means the pixels cannot be handed to GDI as they lie.
const BITMAPINFO* CBaseBitmap::DescribeForDevice(std::vector<BYTE>& storage) const
{
    if (const BITMAPINFO* own = GetBitmapInfo())
        return own;
    const int bpp = GetBitsPerPixel();
    // GDI works out the row length from width and depth, so the stride must match it exactly: 10
    // pixels at 24 bits take 30 bytes, padded to 32. Uncompressed 24 and 32-bit rows are read blue
    // first, hence the colour order test; 8-bit pixels take their colours from the table.
    if ((bpp != 8 && bpp != 24 && bpp != 32) || !HasConsistentPixels() ||
        GetBytesPerScanline() != GetDibRowBytes(Width(), static_cast<WORD>(bpp)) ||
        (bpp != 8 && GetColourOrder() != kColourOrderBGR))
        return nullptr;
    const int entries = bpp == 8 ? 256 : 0;
    // At least one colour entry is reserved because BITMAPINFO itself declares one, so the buffer
    // covers the whole structure.
    storage.assign(sizeof(BITMAPINFOHEADER) + std::size_t(std::max(entries, 1)) * sizeof(RGBQUAD), 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(storage.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = Width();
    // The sign of the height carries the origin: positive for bottom-up rows, negative for
    // top-down.
    info->bmiHeader.biHeight = GetBitmapOrigin() == kOriginBottomLeft ? Height() : -Height();
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<WORD>(bpp);
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biClrUsed = static_cast<DWORD>(entries);
    // Without a palette of its own an 8-bit bitmap is grey.
    const DWORD* palette = GetPalette();
    for (int i = 0; i < entries; ++i) {
        // Multiplying by 0x010101 repeats the index in blue, green and red: 128 becomes 0x808080.
        const DWORD entry = palette && i < GetPaletteCount() ? palette[i] : DWORD(i) * 0x010101u;
        std::memcpy(&info->bmiColors[i], &entry, sizeof entry);
    }
    return info;
}

namespace {

// The layer counts the source rows of a bottom-up description from its last row.
int DeviceSourceY(const BITMAPINFO* info, int sourceY, int sourceHeight)
{
    const LONG height = info->bmiHeader.biHeight;
    // In a bottom-up bitmap of height 100, a block 20 high at row 10 from the top starts 100 - 10
    // - 20 = 70 rows from the bottom.
    return height > 0 ? height - sourceY - sourceHeight : sourceY;
}

} // namespace

// Paints without scaling straight from the bitmap's memory, with no intermediate copy; alpha plays
// no part, unlike in BlendToDevice.
BOOL CBaseBitmap::PaintToDevice(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY) const
{
    std::vector<BYTE> storage;
    const BITMAPINFO* info = DescribeForDevice(storage);
    if (!dc || !info || width <= 0 || height <= 0)
        return FALSE;
    const UINT rows = static_cast<UINT>(std::abs(info->bmiHeader.biHeight));
    return SetDIBitsToDevice(dc->GetSafeHdc(), x, y, DWORD(width), DWORD(height), sourceX,
                             DeviceSourceY(info, sourceY, height), 0, rows, GetBits(), info, DIB_RGB_COLORS) != 0;
}

BOOL CBaseBitmap::PaintToDevice(CDC* dc, int x, int y, int destWidth, int destHeight, int sourceX, int sourceY,
                                int sourceWidth, int sourceHeight) const
{
    std::vector<BYTE> storage;
    const BITMAPINFO* info = DescribeForDevice(storage);
    if (!dc || !info || destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return FALSE;
    // The flip uses the source height, not the destination's, because the start row is counted in
    // source pixels before stretching.
    return StretchDIBits(dc->GetSafeHdc(), x, y, destWidth, destHeight, sourceX,
                         DeviceSourceY(info, sourceY, sourceHeight), sourceWidth, sourceHeight, GetBits(), info,
                         DIB_RGB_COLORS, SRCCOPY) != 0;
}

} // namespace Kernel
