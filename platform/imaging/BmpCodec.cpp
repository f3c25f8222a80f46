// Uncompressed Windows bitmap files (1, 4, 8, 16, 24 and 32 bits per pixel).
#include "platform/imaging/RasterFile.h"

#include <algorithm>
#include <cstring>

namespace Imaging {
namespace {

// Builds the value byte by byte in little-endian order, so the pointer needs no alignment. The
// caller must have checked that the bytes exist.
std::uint32_t Read16(const BYTE* p) { return p[0] | (p[1] << 8); }
// The top byte is widened to unsigned before the shift, since shifting it as an int could reach
// the sign bit.
std::uint32_t Read32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24); }

struct BmpHeader {
    int width = 0;
    // Held as a positive count; the sign found in the file survives only as topDown.
    int height = 0;
    bool topDown = false;
    int bitsPerPixel = 0;
    std::uint32_t pixelOffset = 0;
    // Entries hold blue in the low byte, then green, then red, the same layout DecodeBmp uses for
    // bgr.
    std::vector<DWORD> palette;
    int xResolution = 96, yResolution = 96;
};

// Checks the fields before the decoder relies on them. On false the header may be partly filled
// and must not be used.
bool ParseHeader(const BYTE* bytes, std::size_t length, BmpHeader& header)
{
    // 26 bytes is the 14-byte file header plus the smallest, 12-byte information header.
    if (length < 26 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    header.pixelOffset = Read32(bytes + 10);
    const std::uint32_t infoSize = Read32(bytes + 14);
    std::uint32_t compression = 0, coloursUsed = 0;
    std::size_t paletteEntrySize = 4;
    std::int64_t height = 0;
    // The 12-byte header has 16-bit dimensions, three-byte palette entries and no compression or
    // resolution fields, so the defaults stand for those.
    if (infoSize == 12) {
        header.width = static_cast<int>(Read16(bytes + 18));
        height = static_cast<std::int16_t>(Read16(bytes + 20));
        header.bitsPerPixel = static_cast<int>(Read16(bytes + 24));
        paletteEntrySize = 3;
    } else if (infoSize >= 40 && infoSize <= 4096 && length >= 14 + std::size_t{40}) {
        header.width = static_cast<std::int32_t>(Read32(bytes + 18));
        height = static_cast<std::int32_t>(Read32(bytes + 22));
        header.bitsPerPixel = static_cast<int>(Read16(bytes + 28));
        compression = Read32(bytes + 30);
        const std::int32_t xppm = static_cast<std::int32_t>(Read32(bytes + 38));
        const std::int32_t yppm = static_cast<std::int32_t>(Read32(bytes + 42));
        // Pixels per metre become dots per inch, rounded: 3780 * 0.0254 + 0.5 is 96.5, giving 96.
        // Values outside the range leave the default of 96.
        if (xppm > 0 && yppm > 0 && xppm < 4000000 && yppm < 4000000) {
            header.xResolution = static_cast<int>(xppm * 0.0254 + 0.5);
            header.yResolution = static_cast<int>(yppm * 0.0254 + 0.5);
        }
        coloursUsed = Read32(bytes + 46);
    } else {
        return false;
    }
    // Bit fields are accepted only for the ordinary layouts, where they change nothing.
    if (compression != 0 && !(compression == 3 && (header.bitsPerPixel == 16 || header.bitsPerPixel == 32)))
        return false;
    header.topDown = height < 0;
    // The height is 64 bits wide here, so even the lowest 32-bit value can be negated without
    // overflow before the size check.
    if (height < 0)
        height = -height;
    if (!IsAcceptableSize(header.width, height))
        return false;
    header.height = static_cast<int>(height);
    const int bpp = header.bitsPerPixel;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    if (bpp <= 8) {
        const std::size_t maxEntries = std::size_t{1} << bpp;
        // Zero means a full palette, and a larger count is capped. At 4 bits, 0 or 300 gives 16
        // entries and 10 gives 10.
        const std::size_t entries = coloursUsed && coloursUsed < maxEntries ? coloursUsed : maxEntries;
        const std::size_t start = 14 + std::size_t{infoSize};
        // Stops at the last entry that lies wholly inside the file, so a cut-off palette is merely
        // shorter.
        for (std::size_t i = 0; i < entries && start + (i + 1) * paletteEntrySize <= length; ++i) {
            const BYTE* entry = bytes + start + i * paletteEntrySize;
            header.palette.push_back(entry[0] | (entry[1] << 8) | (entry[2] << 16));
        }
        if (header.palette.empty())
            return false;
    }
    // DecodeBmp subtracts this offset from the length, which must not wrap below zero.
    return header.pixelOffset < length;
}

} // namespace

namespace Detail {

// Reads only the header, so success does not promise that DecodeBmp will find a complete row of
// pixels.
bool BmpInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info)
{
    BmpHeader header;
    if (!ParseHeader(bytes, length, header))
        return false;
    info.format = kFormatBmp;
    info.width = header.width;
    info.height = header.height;
    info.bitsPerPixel = header.bitsPerPixel;
    info.pageCount = 1;
    info.xResolution = header.xResolution;
    info.yResolution = header.yResolution;
    return true;
}

// A bitmap is one page with index 0, decoded to 24 bits whatever its depth. An unwanted page, a
// bad header or a failed allocation gives an empty list.
std::vector<Page> DecodeBmp(const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    std::vector<Page> pages;
    BmpHeader header;
    if (!IsWanted(request, 0) || !ParseHeader(bytes, length, header))
        return pages;
    auto page = std::make_unique<LtBitmapHandle>();
    if (!page->Allocate(header.width, header.height, 24))
        return pages;
    page->xResolution = header.xResolution;
    page->yResolution = header.yResolution;
    const int bpp = header.bitsPerPixel;
    const std::size_t stride = static_cast<std::size_t>(RowBytes(header.width, bpp));
    const std::size_t available = length - header.pixelOffset;
    // A file that ends early gives the rows it holds; the rest stay black.
    const int rows = static_cast<int>(std::min<std::size_t>(header.height, available / stride));
    for (int r = 0; r < rows; ++r) {
        const BYTE* source = bytes + header.pixelOffset + r * stride;
        BYTE* target = page->Row(header.topDown ? r : header.height - 1 - r);
        for (int x = 0; x < header.width; ++x, target += 3) {
            DWORD bgr = 0;
            if (bpp <= 8) {
                const int perByte = 8 / bpp;
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 uses byte 1 with
                // shift 8 - 4 * 2 = 0, the low half; x = 2 uses the same byte with shift 4.
                const int shift = 8 - bpp * (x % perByte + 1);
                const std::size_t index = (source[x / perByte] >> shift) & ((1 << bpp) - 1);
                // The palette may be shorter than the index range, so an index past its end
                // becomes black.
                bgr = index < header.palette.size() ? header.palette[index] : 0;
            } else if (bpp == 16) {
                const std::uint32_t v = Read16(source + x * 2);
                // Each five-bit channel is scaled to eight bits: 31 becomes 255 and 16 becomes
                // 131. The top bit is ignored.
                bgr = (((v & 0x1F) * 255 / 31)) | (((v >> 5) & 0x1F) * 255 / 31) << 8 | (((v >> 10) & 0x1F) * 255 / 31) << 16;
            } else {
                // At 32 bits the step is four bytes, and the fourth is not used.
                const BYTE* p = source + x * (bpp / 8);
                bgr = p[0] | (p[1] << 8) | (p[2] << 16);
            }
            target[0] = static_cast<BYTE>(bgr);
            target[1] = static_cast<BYTE>(bgr >> 8);
            target[2] = static_cast<BYTE>(bgr >> 16);
        }
    }
    if (rows > 0)
        pages.push_back(std::move(page));
    return pages;
}

} // namespace Detail

// Writes a 24-bit, uncompressed, bottom-up file from 24-bit or 32-bit pixels, dropping the fourth
// byte of the latter. On failure the output is left empty.
bool EncodeBmp(const LtBitmapHandle& bitmap, std::vector<BYTE>& out)
{
    out.clear();
    if (!bitmap.data || (bitmap.bitsPerPixel != 24 && bitmap.bitsPerPixel != 32))
        return false;
    const std::size_t stride = static_cast<std::size_t>(RowBytes(bitmap.width, 24));
    const std::size_t size = 54 + stride * bitmap.height;
    // Zero filling also sets the header fields not written below, such as compression and colour
    // count, and any padding at the row ends.
    out.assign(size, 0);
    auto put = [&out](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out[at + i] = static_cast<BYTE>(value >> (8 * i));
    };
    out[0] = 'B';
    out[1] = 'M';
    put(2, static_cast<std::uint32_t>(size), 4);
    // Pixels start right after the 14-byte and 40-byte headers, as 24-bit data needs no palette.
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(bitmap.width), 4);
    // A positive height marks the rows as bottom-up, which the copy loop must match.
    put(22, static_cast<std::uint32_t>(bitmap.height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    // Dots per inch become pixels per metre, rounded: 96 gives 3780, which ParseHeader turns back
    // into 96.
    put(38, static_cast<std::uint32_t>(bitmap.xResolution / 0.0254 + 0.5), 4);
    put(42, static_cast<std::uint32_t>(bitmap.yResolution / 0.0254 + 0.5), 4);
    const int from = bitmap.bitsPerPixel / 8;
    const bool rgb = bitmap.colourOrder == kOrderRGB;
    for (int row = 0; row < bitmap.height; ++row) {
        // The file's first row is the bottom of the picture.
        const BYTE* source = bitmap.Row(bitmap.viewPerspective == kBottomLeft ? row : bitmap.height - 1 - row);
        BYTE* target = out.data() + 54 + row * stride;
        for (int x = 0; x < bitmap.width; ++x, source += from, target += 3) {
            // The file stores blue first, so red and blue change places only when the source is in
            // RGB order.
            target[0] = rgb ? source[2] : source[0];
            target[1] = source[1];
            target[2] = rgb ? source[0] : source[2];
        }
    }
    return true;
}

} // namespace Imaging
