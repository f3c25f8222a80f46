/*
 * Keeps a bitmap's pixels in one heap block and takes them to and from an archive. Create empties
 * the bitmap before it tests its arguments, so a refused or failed call leaves no old picture
 * behind. Reading goes through Create as well, so the block and the row padding fit the stored
 * size before the rows arrive.
 */
#include "src/drawengine/CMemoryBitmap.h"

#include "outside/common/SerializeSchema.h"
#include "platform/archive/Archive.h"
#include "platform/imaging/RasterBitmap.h"

#include <cstdint>
#include <cstring>
#include <new>

IMPLEMENT_SERIAL(CMemoryBitmap, LockedBitmap, 10)

namespace {

constexpr UINT kSchema = 10;

} // namespace

BOOL CMemoryBitmap::Create(int width, int height, int bitsPerPixel, int colourOrder, int origin, BOOL clear,
                           DWORD colour)
{
    Destroy();
    if (width < 1 || height < 1 || bitsPerPixel < 8 || bitsPerPixel > 64 || !Imaging::IsAcceptableSize(width, height))
        return FALSE;
    SetColourOrder(colourOrder);
    SetBitmapOrigin(origin);
    const int bytesPerPixel = bitsPerPixel >> 3;
    // Integer division rounds the row up: width 5 at 24 bits gives (15 + 3) / 4 * 4 = 16 bytes, 1
    // of them padding; at 16 bits it gives (10 + 7) / 8 * 8 = 16, with 6.
    const int rowLength = bitsPerPixel == 16 ? (2 * width + 7) / 8 * 8 : (width * bytesPerPixel + 3) / 4 * 4;
    // The 8 spare bytes let the first pixel move up by as much as 7 bytes to an aligned address
    // without the last row leaving the block.
    const std::size_t size = std::size_t(rowLength) * std::size_t(height) + (bitsPerPixel == 16 ? 8 : 0);
    // The empty parentheses zero the block, so the pixels are defined even when clear is off.
    m_block.reset(new (std::nothrow) BYTE[size]());
    if (!m_block)
        return FALSE;
    BYTE* bits = m_block.get();
    if (bitsPerPixel == 16)
        bits += (8 - reinterpret_cast<std::uintptr_t>(bits) % 8) % 8;
    m_bits = bits;
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    m_padding = rowLength - width * bytesPerPixel;
    ClipToWhole();
    if (clear)
        Clear(colour);
    return TRUE;
}

void CMemoryBitmap::Destroy()
{
    m_block.reset();
    m_bits = nullptr;
    m_width = m_height = m_padding = 0;
    m_bitsPerPixel = -1;
    SetClipRect(CRect());
}

CMemoryBitmap* CMemoryBitmap::Clone() const
{
    return CopyRect(CRect(0, 0, Width(), Height()));
}

CMemoryBitmap* CMemoryBitmap::CopyRect(const CRect& rect) const
{
    auto copy = std::make_unique<CMemoryBitmap>();
    return CopyRectInto(*copy, rect) ? copy.release() : nullptr;
}

void CMemoryBitmap::Serialize(CArchive& ar)
{
    if (OCFF::SerializeSchema(ar, kSchema) > kSchema)
        AfxThrowArchiveException(CArchiveException::badSchema);
    std::optional<int> pending = SerializeLockedPart(ar);
    if (ar.IsStoring()) {
        ar << m_width << m_height << m_bitsPerPixel;
        if (m_bits)
            WriteStoredRows(ar, CRect(0, 0, m_width, m_height));
        return;
    }
    const int width = ReadStoredInt(ar, pending);
    int height = 0, bitsPerPixel = 0;
    ar >> height >> bitsPerPixel;
    // An empty bitmap is stored as such and read back empty.
    if (width == 0 && height == 0 && bitsPerPixel == -1) {
        Destroy();
        return;
    }
    CheckStoredGeometry(ar, width, height, bitsPerPixel);
    if (!Create(width, height, bitsPerPixel, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, FALSE, 0))
        AfxThrowMemoryException();
    ReadStoredRows(ar, width, height);
}
