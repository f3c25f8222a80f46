/*
 * Answers geometry, clip and alpha questions from what the derived class reports about size,
 * depth, stride and pixel memory. HasConsistentPixels is the gate before memory is touched: when
 * it fails, pointers come back null, sizes 0 and alpha tests FALSE. The clip set by SetClipRect is
 * the only state changed here; GetEffectiveBBox turns an empty one into the whole bitmap, and the
 * clip pointer and offset build on that.
 */
#include "outside/kernel/BaseBitmap.h"

#include "platform/archive/Archive.h"

#include <cstdint>

namespace Kernel {

namespace {

// Pictures beyond this side are not described by any kernel bitmap.
constexpr int kMaxSide = 1 << 16;

// The schema of the kernel's stored part.
constexpr DWORD kKernelSchema = 1;

} // namespace

IMPLEMENT_DYNAMIC(CBaseBitmap, CObject)

BYTE* CBaseBitmap::GetBits(POINT point)
{
    return const_cast<BYTE*>(static_cast<const CBaseBitmap*>(this)->GetBits(point));
}

const BYTE* CBaseBitmap::GetBits(POINT point) const
{
    if (!HasConsistentPixels() || point.x < 0 || point.y < 0 || point.x >= Width() || point.y >= Height())
        return nullptr;
    // In a bottom-left bitmap the picture's top line is the last memory row: with height 10, y 0
    // gives row 9.
    const int row = GetBitmapOrigin() == kOriginBottomLeft ? Height() - 1 - point.y : point.y;
    return GetBits() + static_cast<std::ptrdiff_t>(row) * GetBytesPerScanline() +
           static_cast<std::ptrdiff_t>(point.x) * (GetBitsPerPixel() / 8);
}

CRect CBaseBitmap::SetClipRect(const CRect& clip)
{
    const CRect previous = m_clip;
    CRect bounds(0, 0, Width(), Height());
    // A clip wholly outside the bitmap becomes empty, which then reads as the whole bitmap.
    m_clip.IntersectRect(&clip, &bounds);
    return previous;
}

CRect CBaseBitmap::GetEffectiveBBox() const
{
    if (!m_clip.IsRectEmpty())
        return m_clip;
    return CRect(0, 0, Width(), Height());
}

BOOL CBaseBitmap::IsTransparent() const
{
    if (GetBitsPerPixel() != 32 || !HasConsistentPixels())
        return FALSE;
    const BYTE* bits = GetBits();
    for (int y = 0; y < Height(); ++y) {
        const BYTE* row = bits + static_cast<std::ptrdiff_t>(y) * GetBytesPerScanline();
        for (int x = 0; x < Width(); ++x)
            if (row[x * 4 + 3] != 255)
                return TRUE;
    }
    return FALSE;
}

BOOL CBaseBitmap::GetAlphaChannel(bool inUse) const
{
    if (!GetAlphaChannel() || !inUse)
        return GetAlphaChannel();
    if (GetBitsPerPixel() == 32)
        return IsTransparent();
    if (!HasConsistentPixels())
        return FALSE;
    // At 64 bits a channel takes two bytes, so alpha is bytes 6 and 7, and full opacity needs both
    // at 0xFF.
    for (int y = 0; y < Height(); ++y) {
        const BYTE* pixel = Row(y);
        for (int x = 0; x < Width(); ++x, pixel += 8)
            if (pixel[6] != 0xFF || pixel[7] != 0xFF)
                return TRUE;
    }
    return FALSE;
}

BOOL CBaseBitmap::HasConsistentPixels() const
{
    const int bpp = GetBitsPerPixel();
    if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32 && bpp != 64)
        return FALSE;
    const int width = Width(), height = Height();
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || !GetBits())
        return FALSE;
    // Padding is allowed, but a negative or short stride fails.
    return static_cast<std::int64_t>(GetBytesPerScanline()) >= static_cast<std::int64_t>(width) * (bpp / 8);
}

BYTE* CBaseBitmap::GetClipBits()
{
    return const_cast<BYTE*>(static_cast<const CBaseBitmap*>(this)->GetClipBits());
}

const BYTE* CBaseBitmap::GetClipBits() const
{
    if (!HasConsistentPixels())
        return nullptr;
    const CRect clip = GetEffectiveBBox();
    // The clip's top counts memory rows here, unlike the point lookup.
    return Row(clip.top) + static_cast<std::ptrdiff_t>(clip.left) * (GetBitsPerPixel() / 8);
}

int CBaseBitmap::GetScanlineOffset() const
{
    // With a stride of 32, 24 bits and a clip 4 pixels wide, 32 - 12 = 20 bytes lead to the next
    // clip row.
    return GetBytesPerScanline() - GetEffectiveBBox().Width() * (GetBitsPerPixel() / 8);
}

void CBaseBitmap::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kKernelSchema;
        return;
    }
    DWORD schema = 0;
    ar >> schema;
    // Loading accepts only the schema that storing writes; another value throws.
    if (schema != kKernelSchema)
        AfxThrowArchiveException(CArchiveException::badSchema);
}

std::size_t CBaseBitmap::GetImageSize() const
{
    if (!HasConsistentPixels())
        return 0;
    return static_cast<std::size_t>(GetBytesPerScanline()) * static_cast<std::size_t>(Height());
}

} // namespace Kernel
