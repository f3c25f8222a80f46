#pragma once
// CMemoryBitmap: a locked bitmap over a plain heap block it owns; the engine's scratch bitmaps
// (brush-tip and texture masks, value maps) are of this class.
#include "src/drawengine/LockedBitmap.h"

#include <memory>

class CMemoryBitmap : public LockedBitmap {
    DECLARE_SERIAL(CMemoryBitmap)
public:
    using LockedBitmap::Create;

    CMemoryBitmap() = default;

    // Rows of width x bytes per pixel rounded up to 4 bytes (16 bits: to 8 bytes, the bits
    // aligned to 8); false for a side below 1, a picture beyond the toolkit's limits or when
    // memory runs out, the bitmap then empty.
    BOOL Create(int width, int height, int bitsPerPixel, int colourOrder, int origin, BOOL clear,
                DWORD colour) override;
    void Destroy() override;
    CMemoryBitmap* Clone() const override;
    CMemoryBitmap* CopyRect(const CRect& rect) const override;

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    // -1 while empty.
    int GetBitsPerPixel() const override { return m_bitsPerPixel; }
    int GetBytesPerScanline() const override { return m_bitsPerPixel > 0 ? m_width * (m_bitsPerPixel >> 3) + m_padding : 0; }
    BYTE* GetBits() override { return m_bits; }
    const BYTE* GetBits() const override { return m_bits; }

    // Schema 10, the locked part, width, height and depth, then the rows without padding.
    void Serialize(CArchive& ar) override;

private:
    std::unique_ptr<BYTE[]> m_block;
    BYTE* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = -1;
    int m_padding = 0;
};
