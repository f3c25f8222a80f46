#pragma once
// CLtBitmap: the drawing library's plain bitmap, as its documents serialise it.
#include "outside/kernel/BaseBitmap.h"
#include "platform/core/WinTypes.h"

#include <vector>

class CArchive;

// Top-down rows, 32-bit aligned, blue, green, red (and alpha); 8-bit pixels index a palette.
// Stored as width and height (DWORD each), bits per pixel (WORD), the palette count (DWORD) and
// entries, then the rows.
class CLtBitmap : public Kernel::CBaseBitmap {
public:
    CLtBitmap() = default;

    // False for a size or depth the library does not hold (width and height up to a picture
    // of 2^27 pixels; 8, 24 or 32 bits); the bitmap is then empty.
    BOOL Create(int width, int height, int bitsPerPixel);
    using Kernel::CBaseBitmap::Create;
    // The palette of an 8-bit bitmap, at most 256 entries.
    BOOL SetPalette(const DWORD* entries, int count);

    // Reading checks every size against the library's limits and the bytes the archive has
    // left before it allocates; damaged data throws CArchiveException and leaves the bitmap empty.
    void Serialize(CArchive& ar) override;

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    int GetBitsPerPixel() const override { return m_bitsPerPixel; }
    int GetColourOrder() const override { return Kernel::kColourOrderBGR; }
    int GetBitmapOrigin() const override { return Kernel::kOriginTopLeft; }
    int GetBytesPerScanline() const override { return BytesPerScanline(m_width, m_bitsPerPixel); }
    using Kernel::CBaseBitmap::GetBits;
    BYTE* GetBits() override { return m_bits.empty() ? nullptr : m_bits.data(); }
    const BYTE* GetBits() const override { return m_bits.empty() ? nullptr : m_bits.data(); }
    const DWORD* GetPalette() const override { return m_palette.empty() ? nullptr : m_palette.data(); }
    int GetPaletteCount() const override { return static_cast<int>(m_palette.size()); }

private:
    // Within the pixel limit a row of the widest picture still fits an int.
    static int BytesPerScanline(int width, int bitsPerPixel)
    {
        return static_cast<int>((static_cast<long long>(width) * bitsPerPixel + 31) / 32 * 4);
    }
    static bool IsAcceptable(ULONGLONG width, ULONGLONG height, ULONGLONG bitsPerPixel);
    void Empty();

    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    std::vector<DWORD> m_palette;
    std::vector<BYTE> m_bits;
};
