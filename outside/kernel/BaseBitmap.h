#pragma once
// Kernel::CBaseBitmap, the kernel library's abstract counted bitmap: geometry, rows of pixels at
// a fixed address, an optional palette and a clip rectangle that filters work inside; the
// depth-by-depth clears, block copies, channels and histograms every bitmap shares, painting onto
// a device and the stored part every serialisable bitmap begins with.
#include "outside/kernel/RefCount.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"

#include <cstddef>
#include <vector>

class CDC;
struct BITMAPINFO;

namespace Kernel {

// Colour orders and bitmap origins.
constexpr int kColourOrderRGB = 0;
constexpr int kColourOrderBGR = 1;
constexpr int kOriginTopLeft = 0;
constexpr int kOriginBottomLeft = 1;

// Pixel operations address rows in memory order (row y at GetBits() + y x stride) whatever the
// origin; only GetBits(POINT), painting and blending count rows from the top of the picture.
class CBaseBitmap : public CObject, public CRefCount {
    DECLARE_DYNAMIC(CBaseBitmap)
public:
    ~CBaseBitmap() override = default;

    // Makes the bitmap anew; bitmaps that cannot be made so refuse.
    virtual BOOL Create(int /*width*/, int /*height*/, int /*bitsPerPixel*/, int /*colourOrder*/, int /*origin*/)
    {
        return FALSE;
    }
    virtual void Destroy() {}
    // A new bitmap of the same class holding a copy, which the caller owns; null when the class
    // cannot copy itself.
    virtual CBaseBitmap* Clone() const { return nullptr; }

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

    // The first byte of the clip rectangle's top-left pixel, and the bytes from the end of one
    // clip row to the start of the next.
    BYTE* GetClipBits();
    const BYTE* GetClipBits() const;
    int GetScanlineOffset() const;

    // True when some pixel is not fully opaque: only 32-bit bitmaps can be.
    virtual BOOL IsTransparent() const;
    BOOL IsOpaque() const { return !IsTransparent(); }
    // True for the depths that carry an alpha channel (32 and 64 bits).
    virtual BOOL GetAlphaChannel() const { return GetBitsPerPixel() == 32 || GetBitsPerPixel() == 64; }
    // As GetAlphaChannel(); with inUse set only when the channel says something, some pixel's
    // alpha being below full.
    virtual BOOL GetAlphaChannel(bool inUse) const;

    // Copies the block (x, y, width, height) from (sourceX, sourceY) of a source of the same depth;
    // both rectangles are cut to their bitmaps and the common block is copied, overlap-safe, so a
    // bitmap can be copied onto itself. A null source or another depth copies nothing.
    virtual void BitBlt(int x, int y, int width, int height, const CBaseBitmap* source, int sourceX, int sourceY);
    // Fills the clip rectangle (within rect when given) with the colour by depth: 8 bits its low
    // byte, 16 its low word, 24 bytes red-first as stored in the colour, 32 blue, green, red,
    // alpha (Clear32), 64 as 32 with each channel x 257. Other depths are left alone.
    virtual void Clear(DWORD colour, const CRect* rect = nullptr);
    // Fills the clip rectangle through an 8-bit mask aligned with it; the base leaves it alone.
    virtual void Clear(const CBaseBitmap* /*mask*/, DWORD /*colour*/) {}
    virtual void Clear8(DWORD colour, const CRect* rect = nullptr);
    virtual void Clear24(DWORD colour, const CRect* rect = nullptr);
    virtual void Clear32(DWORD colour, const CRect* rect = nullptr);
    virtual void Clear32(const CBaseBitmap* mask, DWORD colour) { Clear(mask, colour); }
    virtual void Clear64(DWORD colour, const CRect* rect = nullptr);

    // A new 8-bit bitmap of one channel (-1 the luminance), owned by the caller; the base makes
    // none.
    virtual CBaseBitmap* GetChannel(int /*channel*/) const { return nullptr; }
    // Writes the bytes of an 8-bit source of the same size into byte number channel of every
    // pixel; an out-of-range channel, another size or depth changes nothing.
    virtual void SetChannel(int channel, const CBaseBitmap* source);
    // Adds the pixels' values of one channel (-1 the luminance, for 32 and 64 bits) to counts,
    // leaving out pixels whose alpha is 0 (32 and 64 bits) and those HistogramRowFilter refuses.
    virtual BOOL GetHistogram(unsigned counts[256], int channel) const;

    // The Windows description of the pixels when the bitmap keeps one (header, palette), else
    // null: painting then describes them from the geometry.
    virtual const BITMAPINFO* GetBitmapInfo() const { return nullptr; }

    // Draws the block (sourceX, sourceY, width, height) at (x, y), or the block of sourceWidth x
    // sourceHeight stretched to destWidth x destHeight; 8, 24 and 32-bit bitmaps.
    virtual BOOL PaintToDevice(CDC* dc, int x, int y, int width, int height, int sourceX, int sourceY) const;
    virtual BOOL PaintToDevice(CDC* dc, int x, int y, int destWidth, int destHeight, int sourceX, int sourceY,
                               int sourceWidth, int sourceHeight) const;

    // The kernel's stored part: the reference count's part (a count is never stored, so it holds
    // nothing) and the kernel schema. Damage throws CArchiveException.
    void Serialize(CArchive& ar) override;

    // Draws the part of the bitmap at (sourceX, sourceY) of width x height onto the device at
    // (x, y), stretched to shown (its own size when null), composited over what is there by its
    // alpha (32-bit bitmaps) and by the constant alpha; premultiplied says the 32-bit colours are
    // already multiplied by their alpha. Parts outside the bitmap are left out.
    BOOL BlendToDevice(HDC device, int x, int y, int width, int height, int sourceX, int sourceY, BYTE alpha = 255,
                       BOOL premultiplied = FALSE, const CSize* shown = nullptr) const;

    // True when the geometry describes pixels that can be read: a depth of 8, 16, 24, 32 or 64
    // bits, rows long enough for the width, and pixel memory.
    BOOL HasConsistentPixels() const;
    // Memory row y, for the pixel loops.
    BYTE* Row(int y) { return GetBits() + static_cast<std::ptrdiff_t>(y) * GetBytesPerScanline(); }
    const BYTE* Row(int y) const { return GetBits() + static_cast<std::ptrdiff_t>(y) * GetBytesPerScanline(); }
    // Bytes from the lowest to the highest byte of pixel memory; 0 when inconsistent.
    std::size_t GetImageSize() const;

protected:
    // The block a copy of (x, y, width, height) from (sourceX, sourceY) of source touches: both
    // rectangles cut to their own bitmaps and then to each other. False when nothing is left.
    struct CommonBlock {
        int targetX = 0, targetY = 0, sourceX = 0, sourceY = 0, width = 0, height = 0;
        // Rows go bottom-up when the source lies above the target, so that a copy within one
        // bitmap never reads a row it has already written: the i-th row to handle.
        int RowAt(int i) const { return sourceY < targetY ? height - 1 - i : i; }
    };
    static bool FindCommonBlock(const CBaseBitmap& target, int x, int y, int width, int height,
                                const CBaseBitmap& source, int sourceX, int sourceY, CommonBlock& block);
    // The clip rectangle cut to rect (when given) and to the bitmap; empty when nothing is left.
    CRect ClearArea(const CRect* rect) const;
    // Fills area with one pixel pattern of bytesPerPixel bytes.
    void FillPattern(const CRect& area, const BYTE* pattern, int bytesPerPixel);
    // Which pixels of memory row y the histogram counts: null for all, else Width() bytes, 0 for a
    // pixel left out, which may live in scratch.
    virtual const BYTE* HistogramRowFilter(int /*y*/, std::vector<BYTE>& /*scratch*/) const { return nullptr; }

private:
    // The description painting uses: the bitmap's own, or one made into storage.
    const BITMAPINFO* DescribeForDevice(std::vector<BYTE>& storage) const;

    CRect m_clip;
};

} // namespace Kernel
