#pragma once
// Kernel::CBaseBitmap, the kernel library's abstract counted bitmap: geometry, rows of pixels at
// a fixed address, an optional palette and a clip rectangle that filters work inside.
#include "outside/kernel/RefCount.h"
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

#include <cstddef>

namespace Kernel {

// Colour orders and bitmap origins.
constexpr int kColourOrderRGB = 0;
constexpr int kColourOrderBGR = 1;
constexpr int kOriginTopLeft = 0;
constexpr int kOriginBottomLeft = 1;

class CBaseBitmap : public CRefCount {
public:
    ~CBaseBitmap() override = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // 8 (palette), 24 or 32.
    virtual int GetBitsPerPixel() const = 0;
    virtual int GetColourOrder() const = 0;
    // Where memory row 0 lies: kOriginTopLeft or kOriginBottomLeft.
    virtual int GetBitmapOrigin() const = 0;
    // Bytes from one memory row to the next.
    virtual int GetBytesPerScanline() const = 0;
    // The first byte of memory row 0; null when the bitmap has no pixels.
    virtual BYTE* GetBits() = 0;
    virtual const BYTE* GetBits() const = 0;

    // Entries blue, green, red, reserved; null and 0 for bitmaps without a palette.
    virtual const DWORD* GetPalette() const { return nullptr; }
    virtual int GetPaletteCount() const { return 0; }
    BOOL RequiresPalette() const { return GetBitsPerPixel() <= 8; }

    // Bytes that follow the pixels of a row up to the next row.
    int GetScanlinePadding() const { return GetBytesPerScanline() - (Width() * GetBitsPerPixel() + 7) / 8; }
    // Bytes between the first byte of a row and the first byte of the visually next row below:
    // negative for bottom-left bitmaps.
    int GetRowByteInc() const
    {
        return GetBitmapOrigin() == kOriginBottomLeft ? -GetBytesPerScanline() : GetBytesPerScanline();
    }
    // The first byte of the pixel at (x, y), y counted from the top; null outside the bitmap.
    // Classes that give GetBits() bring these into scope with a using-declaration.
    BYTE* GetBits(POINT point);
    const BYTE* GetBits(POINT point) const;

    // The clip rectangle is kept inside the bitmap; an empty rectangle means the whole bitmap.
    virtual CRect SetClipRect(const CRect& clip);
    CRect GetClipRect() const { return m_clip; }
    // The clip rectangle, or the whole bitmap when none is set.
    CRect GetEffectiveBBox() const;

    // True when some pixel is not fully opaque: only 32-bit bitmaps can be.
    virtual BOOL IsTransparent() const;
    BOOL IsOpaque() const { return !IsTransparent(); }

    // Draws the part of the bitmap at (sourceX, sourceY) of width x height onto the device at
    // (x, y), composited over what is there by its alpha (32-bit bitmaps) and by the constant
    // alpha; premultiplied says the 32-bit colours are already multiplied by their alpha.
    // Parts outside the bitmap are left out.
    BOOL BlendToDevice(HDC device, int x, int y, int width, int height, int sourceX, int sourceY, BYTE alpha = 255,
                       BOOL premultiplied = FALSE) const;

    // True when the geometry describes pixels that can be read: a known depth, rows long
    // enough for the width, and pixel memory.
    BOOL HasConsistentPixels() const;
    // Bytes from the lowest to the highest byte of pixel memory; 0 when inconsistent.
    std::size_t GetImageSize() const;

private:
    CRect m_clip;
};

} // namespace Kernel
