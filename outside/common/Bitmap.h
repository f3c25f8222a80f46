#pragma once
// OCBitmap: a 32-bit counted bitmap with its own pixel memory, made from a picture of the
// resources (a PNG), in the colour order and with the origin it was made for. The alpha is
// straight, not premultiplied; draw it with Kernel::CBaseBitmap::BlendToDevice.
#include <vector>

#include "outside/kernel/BaseBitmap.h"

class OCBitmap : public Kernel::CBaseBitmap {
public:
    OCBitmap(int colourOrder, int origin);

    // Decodes the resource (id, type) of the module, or of the program when the module has
    // none; a size of -1 keeps the picture's own size. FALSE, leaving the bitmap empty, when
    // there is no such picture.
    BOOL Create(HINSTANCE module, UINT resourceId, LPCTSTR type, int size = -1);
    using Kernel::CBaseBitmap::Create;

    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    int GetBitsPerPixel() const override { return 32; }
    int GetColourOrder() const override { return m_colourOrder; }
    int GetBitmapOrigin() const override { return m_origin; }
    int GetBytesPerScanline() const override { return m_width * 4; }
    using Kernel::CBaseBitmap::GetBits;
    BYTE* GetBits() override { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    const BYTE* GetBits() const override { return m_pixels.empty() ? nullptr : m_pixels.data(); }

private:
    int m_colourOrder;
    int m_origin;
    int m_width = 0;
    int m_height = 0;
    std::vector<BYTE> m_pixels;
};
