#pragma once
// DIBSectionBitmap: the pixels of a DIB section (such as a render context's bitmap) seen as a
// kernel bitmap, so that LtUserMemBitmap::CreateFromBaseBitmap can wrap or copy them.
#include "outside/kernel/BaseBitmap.h"
#include "platform/gdi/GdiTypes.h"

class DIBSectionBitmap : public Kernel::CBaseBitmap {
public:
    // Null when the handle is not a DIB section of 8, 24 or 32 bits a pixel. The section is
    // not owned: it must outlive the kernel bitmap.
    static Kernel::CPtr<Kernel::CBaseBitmap> FromSection(HBITMAP section);

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    int GetBitsPerPixel() const override { return m_bitsPerPixel; }
    int GetColourOrder() const override { return Kernel::kColourOrderBGR; }
    int GetBitmapOrigin() const override { return m_origin; }
    int GetBytesPerScanline() const override { return m_bytesPerLine; }
    using Kernel::CBaseBitmap::GetBits;
    BYTE* GetBits() override { return m_bits; }
    const BYTE* GetBits() const override { return m_bits; }

private:
    DIBSectionBitmap() = default;

    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 0;
    int m_bytesPerLine = 0;
    int m_origin = Kernel::kOriginTopLeft;
    BYTE* m_bits = nullptr;
};
