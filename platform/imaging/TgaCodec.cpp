// Targa files: colour-mapped, true-colour and grey pictures, plain or run-length encoded, in
// any of the four row and column orders.
#include "platform/imaging/RasterFile.h"

#include <algorithm>

namespace Imaging {
namespace {

constexpr std::size_t kHeaderSize = 18;

// Targa stores its numbers low byte first; two bytes must be readable at p.
std::uint32_t Read16(const BYTE* p) { return p[0] | (p[1] << 8); }

enum class TgaKind { Mapped, TrueColour, Grey };

// The header fields the decoder needs, with byte offsets from the start of the file. The values
// can be relied on only after ParseHeader has returned true; a refused header may leave them
// partly filled.
struct TgaHeader {
    TgaKind kind = TgaKind::TrueColour;
    bool runLength = false;
    int width = 0;
    int height = 0;
    int pixelBits = 0;
    int alphaBits = 0;
    bool topDown = false;
    bool rightToLeft = false;
    int mapFirst = 0;
    int mapLength = 0;
    int mapEntryBits = 0;
    std::size_t mapOffset = 0;
    std::size_t dataOffset = 0;
};

// Checks the header as a whole, since its fields are the only evidence of the format. When it
// returns true, the type fits its pixel depth, the size is acceptable, and the colour map lies
// wholly inside the data with at least one byte after it. The decoder builds on these facts.
bool ParseHeader(const BYTE* bytes, std::size_t length, TgaHeader& header)
{
    if (!bytes || length < kHeaderSize)
        return false;
    const int mapType = bytes[1], type = bytes[2];
    // Clearing bit 3 folds the run-length types 9 to 11 onto the plain types 1 to 3. The top two
    // bits of the descriptor ask for interleaved rows, which are refused.
    if (mapType > 1 || (type & ~8) < 1 || (type & ~8) > 3 || (bytes[17] & 0xC0) != 0)
        return false;
    header.kind = (type & 3) == 1 ? TgaKind::Mapped : ((type & 3) == 2 ? TgaKind::TrueColour : TgaKind::Grey);
    header.runLength = (type & 8) != 0;
    header.mapFirst = static_cast<int>(Read16(bytes + 3));
    header.mapLength = static_cast<int>(Read16(bytes + 5));
    header.mapEntryBits = bytes[7];
    header.width = static_cast<int>(Read16(bytes + 12));
    header.height = static_cast<int>(Read16(bytes + 14));
    header.pixelBits = bytes[16];
    header.alphaBits = bytes[17] & 0x0F;
    header.rightToLeft = (bytes[17] & 0x10) != 0;
    header.topDown = (bytes[17] & 0x20) != 0;
    if (!IsAcceptableSize(header.width, header.height))
        return false;
    const int bits = header.pixelBits, entryBits = header.mapEntryBits;
    switch (header.kind) {
    case TgaKind::Mapped:
        // Pixels here are indices into the map, so a map must be present. Its entries have a depth
        // of their own, apart from that of the indices.
        if (mapType != 1 || header.mapLength == 0 || (bits != 8 && bits != 16) ||
            (entryBits != 15 && entryBits != 16 && entryBits != 24 && entryBits != 32))
            return false;
        break;
    case TgaKind::TrueColour:
        if (bits != 15 && bits != 16 && bits != 24 && bits != 32)
            return false;
        break;
    case TgaKind::Grey:
        if (bits != 8 && bits != 16)
            return false;
        break;
    }
    // Without a map its length and entry size have to be zero, which helps to turn away data that
    // isn't Targa at all.
    if (mapType == 0 && (header.mapLength != 0 || entryBits != 0))
        return false;
    // The first byte is the length of an identification field that sits between header and map.
    // With 10 bytes of it and 256 entries of 24 bits, the map starts at 28 and the pixels at 28 +
    // 768 = 796.
    header.mapOffset = kHeaderSize + bytes[0];
    // A map that comes with a true-colour or grey picture is not used, but it still has to be
    // stepped over. Entry bits round up to whole bytes, so 15 bits take 2.
    const std::size_t mapBytes = mapType ? static_cast<std::size_t>(header.mapLength) * ((entryBits + 7) / 8) : 0;
    header.dataOffset = header.mapOffset + mapBytes;
    if (header.dataOffset >= length)
        return false;
    // A run-length packet gives at most 128 pixels: data that could not hold the claimed picture
    // even so is refused before any buffer is made for it.
    const std::uint64_t packetBytes = 1 + (bits + 7) / 8;
    // Widened before multiplying: two sides of 65535 would overflow a 32-bit int.
    const std::uint64_t pixels = static_cast<std::uint64_t>(header.width) * static_cast<std::uint64_t>(header.height);
    return (length - header.dataOffset) / packetBytes * 128 >= pixels;
}

// A 15 or 16-bit value as blue, green, red and opaque alpha.
DWORD Expand555(std::uint32_t v)
{
    // Stretches each 5-bit channel to the full range: 31 becomes 255 and 16 becomes 131. The top
    // bit of the value is dropped.
    const DWORD b = (v & 0x1F) * 255 / 31, g = ((v >> 5) & 0x1F) * 255 / 31, r = ((v >> 10) & 0x1F) * 255 / 31;
    return b | (g << 8) | (r << 16) | 0xFF000000u;
}

// A colour value of bits bits, as blue, green, red, alpha.
DWORD ColourValue(const BYTE* p, int bits, bool useAlpha)
{
    if (bits <= 16)
        return Expand555(Read16(p));
    // Alpha is read only for 32 bits and when the picture claims it; otherwise the value is
    // opaque. The caller makes sure that the 2, 3 or 4 bytes of the value are there.
    const DWORD alpha = bits == 32 && useAlpha ? p[3] : 255;
    return p[0] | (DWORD{p[1]} << 8) | (DWORD{p[2]} << 16) | (alpha << 24);
}

bool HasAlpha(const TgaHeader& header)
{
    // The descriptor must claim alpha bits and the pixel or map entry must have a byte for them.
    // The spare bit of a 16-bit colour therefore doesn't count.
    if (header.alphaBits == 0)
        return false;
    return (header.kind == TgaKind::TrueColour && header.pixelBits == 32) ||
           (header.kind == TgaKind::Grey && header.pixelBits == 16) ||
           (header.kind == TgaKind::Mapped && header.mapEntryBits == 32);
}

} // namespace

namespace Detail {

bool LooksLikeTga(const BYTE* bytes, std::size_t length)
{
    TgaHeader header;
    // Targa has no signature at its start, so a header that passes every check is the whole test.
    // Bytes of another kind can happen to pass it.
    return ParseHeader(bytes, length, header);
}

bool TgaInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info)
{
    TgaHeader header;
    if (!ParseHeader(bytes, length, header))
        return false;
    info.format = kFormatTga;
    info.width = header.width;
    info.height = header.height;
    // For a mapped picture this is the depth of the index, not of the colours in the map.
    info.bitsPerPixel = header.pixelBits == 15 ? 16 : header.pixelBits;
    info.pageCount = 1;
    return true;
}

std::vector<Page> DecodeTga(const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    std::vector<Page> pages;
    TgaHeader header;
    // A Targa file holds one picture, so page 0 is the only one that can be asked for.
    if (!IsWanted(request, 0) || !ParseHeader(bytes, length, header))
        return pages;
    const bool alpha = HasAlpha(header);
    std::vector<DWORD> map;
    if (header.kind == TgaKind::Mapped) {
        const std::size_t entryBytes = (header.mapEntryBits + 7) / 8;
        // Entries are converted once to the 32-bit form that put() takes, so each mapped pixel is
        // a plain lookup.
        for (int i = 0; i < header.mapLength && header.mapOffset + (i + 1) * entryBytes <= length; ++i)
            map.push_back(ColourValue(bytes + header.mapOffset + i * entryBytes, header.mapEntryBits, alpha));
    }
    auto page = std::make_unique<LtBitmapHandle>();
    if (!page->Allocate(header.width, header.height, alpha ? 32 : 24))
        return pages;

    const std::size_t pixelBytes = (header.pixelBits + 7) / 8;
    const BYTE* at = bytes + header.dataOffset;
    const BYTE* const end = bytes + length;
    auto pixel = [&](const BYTE* p) -> DWORD {
        switch (header.kind) {
        case TgaKind::Mapped: {
            // The map may begin at a number other than 0: with mapFirst 16, pixel 20 is entry 4.
            // Pixel 10 wraps round to a huge unsigned index, so the one comparison below catches
            // indices on either side of the map and makes them black.
            const std::size_t index = (pixelBytes == 1 ? p[0] : Read16(p)) - static_cast<std::size_t>(header.mapFirst);
            return index < map.size() ? map[index] : 0xFF000000u;
        }
        case TgaKind::Grey: {
            const DWORD a = pixelBytes == 2 && alpha ? p[1] : 255;
            return p[0] | (DWORD{p[0]} << 8) | (DWORD{p[0]} << 16) | (a << 24);
        }
        default: return ColourValue(p, header.pixelBits, alpha);
        }
    };

    const int channels = alpha ? 4 : 3;
    const std::int64_t total = std::int64_t{header.width} * header.height;
    std::int64_t done = 0;
    bool anyAlpha = false;
    // Places pixels by the count done so far, turning the file's order into top row first and left
    // to right. In a bottom-up picture of width 4 and height 10, pixel 5 is file row 1, column 1,
    // and lands in Row(8).
    auto put = [&](DWORD value) {
        const int row = static_cast<int>(done / header.width), column = static_cast<int>(done % header.width);
        BYTE* target = page->Row(header.topDown ? row : header.height - 1 - row) +
                       (header.rightToLeft ? header.width - 1 - column : column) * channels;
        target[0] = static_cast<BYTE>(value);
        target[1] = static_cast<BYTE>(value >> 8);
        target[2] = static_cast<BYTE>(value >> 16);
        if (alpha) {
            target[3] = static_cast<BYTE>(value >> 24);
            anyAlpha = anyAlpha || target[3] != 0;
        }
        ++done;
    };
    // A file that ends early gives the pixels it holds; the rest stay black.
    while (done < total && at + pixelBytes <= end) {
        // Tested at most once a row to keep it cheap. A cancelled decode gives no page, not even a
        // partial one.
        if (done % header.width == 0 && IsCancelled(request))
            return {};
        if (!header.runLength) {
            put(pixel(at));
            at += pixelBytes;
            continue;
        }
        const BYTE packet = *at++;
        // The low seven bits hold the count less one: 0x83 repeats one pixel 4 times, 0x03 is
        // followed by 4 separate pixels. Packets may run on into the next row, but the count is
        // cut at the picture's end so put() stays inside the page.
        const std::int64_t count = std::min<std::int64_t>((packet & 0x7F) + 1, total - done);
        if (packet & 0x80) {
            if (at + pixelBytes > end)
                break;
            const DWORD value = pixel(at);
            at += pixelBytes;
            for (std::int64_t i = 0; i < count; ++i)
                put(value);
        } else {
            for (std::int64_t i = 0; i < count && at + pixelBytes <= end; ++i, at += pixelBytes)
                put(pixel(at));
        }
    }
    // Data that didn't fill even the first row is treated as no picture.
    if (done < header.width)
        return pages;
    // Many writers leave the alpha of every pixel at 0 while claiming an alpha channel: such a
    // picture is meant to be opaque.
    if (alpha && !anyAlpha)
        for (int y = 0; y < header.height; ++y)
            for (int x = 0; x < header.width; ++x)
                page->Row(y)[x * 4 + 3] = 255;
    pages.push_back(std::move(page));
    return pages;
}

} // namespace Detail

} // namespace Imaging
