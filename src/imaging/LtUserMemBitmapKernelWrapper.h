#pragma once
// LtUserMemBitmapKernelWrapper: an LtUserMemBitmap seen as a kernel bitmap over the same
// pixels, so that raster filters change the bitmap itself.
#include "outside/kernel/BaseBitmap.h"
#include "src/imaging/LtUserMemBitmap.h"

class LtUserMemBitmapKernelWrapper : public Kernel::CBaseBitmap {
public:
    // Holds a reference on a counted bitmap; an uncounted one must outlive the wrapper.
    explicit LtUserMemBitmapKernelWrapper(LtUserMemBitmap* bitmap);

    int Width() const override { return m_bitmap->GetWidth(); }
    int Height() const override { return m_bitmap->GetHeight(); }
    int GetBitsPerPixel() const override { return m_bitmap->GetBitsPerPixel(); }
    int GetColourOrder() const override { return m_bitmap->GetColourOrder(); }
    int GetBitmapOrigin() const override;
    int GetBytesPerScanline() const override { return m_bitmap->GetBytesPerLine(); }
    using Kernel::CBaseBitmap::GetBits;
    BYTE* GetBits() override { return m_bitmap->GetScanLine(0); }
    const BYTE* GetBits() const override { return m_bitmap->GetScanLine(0); }
    const DWORD* GetPalette() const override { return m_bitmap->GetPalette(); }
    int GetPaletteCount() const override { return m_bitmap->GetColourCount(); }

    // Once set, the transparency answer is this value and the pixels are not looked at.
    void SetTransparent(BOOL transparent);
    BOOL IsTransparent() const override;

    LtUserMemBitmap* GetBitmap() const { return m_bitmap; }

private:
    LtUserMemBitmap* m_bitmap;
    Kernel::CPtr<LtUserMemBitmap> m_hold;
    bool m_transparencyKnown = false;
    BOOL m_transparent = FALSE;
};
