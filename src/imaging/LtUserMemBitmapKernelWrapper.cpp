#include "src/imaging/LtUserMemBitmapKernelWrapper.h"

#include <algorithm>
#include <cstring>

LtUserMemBitmapKernelWrapper::LtUserMemBitmapKernelWrapper(LtUserMemBitmap* bitmap) : m_bitmap(bitmap)
{
    // A reference on an object nobody counts would delete it when the wrapper goes.
    if (bitmap->GetRefCount() > 0)
        m_hold = bitmap;
}

int LtUserMemBitmapKernelWrapper::GetBitmapOrigin() const
{
    return m_bitmap->GetViewPerspective() == Imaging::kBottomLeft ? Kernel::kOriginBottomLeft : Kernel::kOriginTopLeft;
}

void LtUserMemBitmapKernelWrapper::SetTransparent(BOOL transparent)
{
    m_transparencyKnown = true;
    m_transparent = transparent ? TRUE : FALSE;
}

BOOL LtUserMemBitmapKernelWrapper::IsTransparent() const
{
    return m_transparencyKnown ? m_transparent : Kernel::CBaseBitmap::IsTransparent();
}

Kernel::CPtr<Kernel::CBaseBitmap> LtUserMemBitmap::CreateKernelBitmap()
{
    if (!IsValid())
        return nullptr;
    return Kernel::CPtr<Kernel::CBaseBitmap>(new LtUserMemBitmapKernelWrapper(this));
}

BOOL LtUserMemBitmap::CreateFromBaseBitmap(Kernel::CBaseBitmap* source, BOOL wrap)
{
    // The program's bitmap holds 8, 24 and 32 bits, of the depths a kernel bitmap may have.
    const int depth = source ? source->GetBitsPerPixel() : 0;
    if (!source || !source->HasConsistentPixels() || (depth != 8 && depth != 24 && depth != 32)) {
        Empty();
        return FALSE;
    }
    const int width = source->Width(), height = source->Height(), bpp = source->GetBitsPerPixel();
    const int perspective =
        source->GetBitmapOrigin() == Kernel::kOriginBottomLeft ? Imaging::kBottomLeft : Imaging::kTopLeft;
    const int order = source->GetColourOrder() == Kernel::kColourOrderRGB ? Imaging::kOrderRGB : Imaging::kOrderBGR;
    if (auto* self = dynamic_cast<LtUserMemBitmapKernelWrapper*>(source); self && self->GetBitmap() == this)
        return TRUE;
    // Holds the source first: it may be the object that keeps this bitmap's pixels alive.
    Kernel::CPtr<Kernel::CBaseBitmap> keep;
    if (source->GetRefCount() > 0)
        keep = source;
    LtBitmapHandle copy;
    if (!wrap) {
        if (!copy.Allocate(width, height, bpp)) {
            Empty();
            return FALSE;
        }
        const std::size_t rowBytes = static_cast<std::size_t>(width) * (bpp / 8);
        const BYTE* bits = source->GetBits();
        for (int y = 0; y < height; ++y)
            std::memcpy(copy.Row(y), bits + static_cast<std::ptrdiff_t>(y) * source->GetBytesPerScanline(), rowBytes);
    }
    Empty();
    if (wrap) {
        if (!Imaging::IsAcceptableSize(width, height))
            return FALSE;
        m_own.width = width;
        m_own.height = height;
        m_own.bitsPerPixel = bpp;
        m_own.bytesPerLine = source->GetBytesPerScanline();
        m_own.data = source->GetBits();
        m_own.bufferLength = source->GetImageSize();
        m_own.ownsPixels = false;
        m_wrappedSource = keep;
    } else {
        m_own.TakeFrom(copy);
    }
    m_own.colourOrder = order;
    m_own.viewPerspective = perspective;
    if (bpp == 8) {
        const DWORD* palette = source->GetPalette();
        const int count = std::clamp(source->GetPaletteCount(), 0, 256);
        if (palette && count > 0)
            m_own.palette.assign(palette, palette + count);
        else
            for (DWORD i = 0; i < 256; ++i)
                m_own.palette.push_back(i | (i << 8) | (i << 16));
    }
    return TRUE;
}
