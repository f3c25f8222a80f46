/*
 * Creates, empties and serialises a bitmap held as a palette and rows of pixels. Create and
 * loading share IsAcceptable, so neither yields a size the other would refuse. Both start with
 * Empty, which is why a failure leaves no old picture behind.
 */
#include "outside/gdi/LtBitmap.h"

#include "platform/archive/Archive.h"
#include "platform/core/Exceptions.h"

namespace {

constexpr ULONGLONG kMaxPixels = ULONGLONG{1} << 27;
constexpr DWORD kMaxPaletteCount = 256;

} // namespace

bool CLtBitmap::IsAcceptable(ULONGLONG width, ULONGLONG height, ULONGLONG bitsPerPixel)
{
    // Both sides are bounded before they are multiplied, so the product stays within 2^54 and
    // cannot overflow.
    return width > 0 && height > 0 && width <= kMaxPixels && height <= kMaxPixels && width * height <= kMaxPixels &&
           (bitsPerPixel == 8 || bitsPerPixel == 24 || bitsPerPixel == 32);
}

void CLtBitmap::Empty()
{
    m_width = m_height = m_bitsPerPixel = 0;
    m_palette.clear();
    m_bits.clear();
}

BOOL CLtBitmap::Create(int width, int height, int bitsPerPixel)
{
    Empty();
    // Negative sides are refused before the cast; a negative depth turns into a huge number and
    // matches none of the depths.
    if (width < 0 || height < 0 || !IsAcceptable(ULONGLONG(width), ULONGLONG(height), ULONGLONG(bitsPerPixel)))
        return FALSE;
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 15 bytes and take 16.
    m_bits.assign(std::size_t(BytesPerScanline(width, bitsPerPixel)) * std::size_t(height), 0);
    return TRUE;
}

BOOL CLtBitmap::SetPalette(const DWORD* entries, int count)
{
    // A refused call leaves the earlier palette in place.
    if (m_bitsPerPixel != 8 || count < 1 || DWORD(count) > kMaxPaletteCount || !entries)
        return FALSE;
    m_palette.assign(entries, entries + count);
    return TRUE;
}

void CLtBitmap::Serialize(CArchive& ar)
{
    if (!ar.IsLoading()) {
        ar << DWORD(m_width) << DWORD(m_height) << WORD(m_bitsPerPixel) << DWORD(m_palette.size());
        for (DWORD entry : m_palette)
            ar << entry;
        // The rows go out with their padding. They take at most four bytes a pixel, so 2^29 bytes,
        // which fits a UINT.
        if (!m_bits.empty())
            ar.Write(m_bits.data(), UINT(m_bits.size()));
        return;
    }
    Empty();
    DWORD width = 0, height = 0, paletteCount = 0;
    WORD bitsPerPixel = 0;
    ar >> width >> height >> bitsPerPixel >> paletteCount;
    // An empty bitmap is stored as a zero size; anything else must be whole.
    if (width == 0 && height == 0 && paletteCount == 0)
        return;
    // An 8-bit picture must bring a palette and the other depths must not.
    if (!IsAcceptable(width, height, bitsPerPixel) || (bitsPerPixel == 8) != (paletteCount != 0) ||
        paletteCount > kMaxPaletteCount)
        AfxThrowArchiveException(CArchiveException::genericException);
    const ULONGLONG rowBytes = ULONGLONG(BytesPerScanline(int(width), bitsPerPixel));
    // Counted in 64 bits: a 10 by 4 picture of 8 bits with 256 entries needs 1024 + 12 * 4 = 1072
    // bytes.
    const ULONGLONG needed = ULONGLONG{paletteCount} * 4 + rowBytes * height;
    ar.RequireBytes(needed, 1);
    // Palette and rows are read into locals, and the members are set only once both are whole.
    std::vector<DWORD> palette(paletteCount);
    for (DWORD& entry : palette)
        ar >> entry;
    std::vector<BYTE> bits(std::size_t(rowBytes * height));
    if (ar.Read(bits.data(), UINT(bits.size())) != bits.size())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_width = int(width);
    m_height = int(height);
    m_bitsPerPixel = bitsPerPixel;
    m_palette = std::move(palette);
    m_bits = std::move(bits);
}
