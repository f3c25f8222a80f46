// Run-length encoded paintbrush files: 1, 2, 4 and 8-bit indexed pictures, 1-bit planes making
// up to 16 colours, and 8-bit RGB or RGBA planes.
#include "platform/imaging/RasterFile.h"

#include <algorithm>

namespace Imaging {
namespace {

constexpr std::size_t kHeaderSize = 128;
// The 256-colour palette at the end of the file: a marker byte and 768 bytes of RGB.
constexpr std::size_t kTailPaletteSize = 769;

std::uint32_t Read16(const BYTE* p) { return p[0] | (p[1] << 8); }

struct PcxHeader {
    int width = 0;
    int height = 0;
    int bitsPerPlane = 0;
    int planes = 0;
    std::size_t bytesPerPlaneLine = 0;
    int xResolution = 96, yResolution = 96;
};

bool ParseHeader(const BYTE* bytes, std::size_t length, PcxHeader& header)
{
    if (length < kHeaderSize || bytes[0] != 0x0A || bytes[2] != 1)
        return false;
    const std::int64_t xMin = Read16(bytes + 4), yMin = Read16(bytes + 6);
    const std::int64_t xMax = Read16(bytes + 8), yMax = Read16(bytes + 10);
    if (xMax < xMin || yMax < yMin || !IsAcceptableSize(xMax - xMin + 1, yMax - yMin + 1))
        return false;
    header.width = static_cast<int>(xMax - xMin + 1);
    header.height = static_cast<int>(yMax - yMin + 1);
    header.bitsPerPlane = bytes[3];
    header.planes = bytes[65];
    header.bytesPerPlaneLine = Read16(bytes + 66);
    const int bits = header.bitsPerPlane, planes = header.planes;
    const bool supported = (bits == 8 && (planes == 1 || planes == 3 || planes == 4)) ||
                           (bits == 1 && planes >= 1 && planes <= 4) || ((bits == 2 || bits == 4) && planes == 1);
    if (!supported || header.bytesPerPlaneLine < (static_cast<std::size_t>(header.width) * bits + 7) / 8)
        return false;
    // A run of two bytes gives at most 63: data that could not hold the claimed picture even so
    // is refused before any buffer is made for it.
    const std::uint64_t lineBytes = std::uint64_t{header.bytesPerPlaneLine} * planes;
    if ((length - kHeaderSize) / 2 * 63 < lineBytes * header.height)
        return false;
    const int xDpi = static_cast<int>(Read16(bytes + 12)), yDpi = static_cast<int>(Read16(bytes + 14));
    if (xDpi > 0 && yDpi > 0 && xDpi < 10000 && yDpi < 10000) {
        header.xResolution = xDpi;
        header.yResolution = yDpi;
    }
    return true;
}

// Colours for indexed pictures as blue, green, red: the palette at the end of the file for
// 8 bits, the header's 16 entries for fewer, and black and white for a single bit plane.
std::vector<DWORD> ReadPalette(const BYTE* bytes, std::size_t length, const PcxHeader& header)
{
    std::vector<DWORD> palette;
    auto entry = [](const BYTE* rgb) { return DWORD{rgb[2]} | (DWORD{rgb[1]} << 8) | (DWORD{rgb[0]} << 16); };
    if (header.bitsPerPlane == 8) {
        if (length >= kHeaderSize + kTailPaletteSize && bytes[length - kTailPaletteSize] == 0x0C) {
            for (int i = 0; i < 256; ++i)
                palette.push_back(entry(bytes + length - 768 + i * 3));
        } else {
            for (DWORD i = 0; i < 256; ++i)
                palette.push_back(i | (i << 8) | (i << 16));
        }
    } else if (header.bitsPerPlane == 1 && header.planes == 1) {
        palette = {0, 0xFFFFFF};
    } else {
        for (int i = 0; i < 16; ++i)
            palette.push_back(entry(bytes + 16 + i * 3));
    }
    return palette;
}

// Undoes the run-length coding; runs may carry on from one line to the next.
class RunReader {
public:
    RunReader(const BYTE* bytes, std::size_t length) : m_at(bytes), m_end(bytes + length) {}

    bool ReadLine(std::vector<BYTE>& line)
    {
        for (BYTE& out : line) {
            // A run of length 0 holds nothing: read on.
            while (m_run == 0) {
                if (m_at >= m_end)
                    return false;
                const BYTE code = *m_at++;
                if ((code & 0xC0) == 0xC0) {
                    if (m_at >= m_end)
                        return false;
                    m_run = code & 0x3F;
                    m_value = *m_at++;
                } else {
                    m_run = 1;
                    m_value = code;
                }
            }
            out = m_value;
            --m_run;
        }
        return true;
    }

private:
    const BYTE* m_at;
    const BYTE* m_end;
    int m_run = 0;
    BYTE m_value = 0;
};

} // namespace

namespace Detail {

bool PcxInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info)
{
    PcxHeader header;
    if (!ParseHeader(bytes, length, header))
        return false;
    info.format = kFormatPcx;
    info.width = header.width;
    info.height = header.height;
    info.bitsPerPixel = header.bitsPerPlane * header.planes;
    info.pageCount = 1;
    info.xResolution = header.xResolution;
    info.yResolution = header.yResolution;
    return true;
}

std::vector<Page> DecodePcx(const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    std::vector<Page> pages;
    PcxHeader header;
    if (!IsWanted(request, 0) || !ParseHeader(bytes, length, header))
        return pages;
    const bool indexed = header.planes == 1 || header.bitsPerPlane == 1;
    const bool alpha = header.bitsPerPlane == 8 && header.planes == 4;
    const std::vector<DWORD> palette = indexed ? ReadPalette(bytes, length, header) : std::vector<DWORD>{};
    auto page = std::make_unique<LtBitmapHandle>();
    if (!page->Allocate(header.width, header.height, alpha ? 32 : 24))
        return pages;
    page->xResolution = header.xResolution;
    page->yResolution = header.yResolution;

    const std::size_t planeBytes = header.bytesPerPlaneLine;
    std::vector<BYTE> line(planeBytes * header.planes);
    // The tail palette is not picture data.
    const std::size_t dataEnd = header.bitsPerPlane == 8 && indexed && length >= kHeaderSize + kTailPaletteSize &&
                                        bytes[length - kTailPaletteSize] == 0x0C
                                    ? length - kTailPaletteSize
                                    : length;
    RunReader runs(bytes + kHeaderSize, dataEnd - kHeaderSize);
    const int channels = alpha ? 4 : 3;
    int rows = 0;
    for (; rows < header.height; ++rows) {
        if (IsCancelled(request))
            return {};
        // A file that ends early gives the rows it holds; the rest stay black.
        if (!runs.ReadLine(line))
            break;
        BYTE* target = page->Row(rows);
        for (int x = 0; x < header.width; ++x, target += channels) {
            if (!indexed) {
                target[0] = line[2 * planeBytes + x];
                target[1] = line[planeBytes + x];
                target[2] = line[x];
                if (alpha)
                    target[3] = line[3 * planeBytes + x];
                continue;
            }
            std::size_t index = 0;
            if (header.bitsPerPlane == 8) {
                index = line[x];
            } else if (header.bitsPerPlane == 1) {
                for (int plane = 0; plane < header.planes; ++plane)
                    index |= static_cast<std::size_t>((line[plane * planeBytes + x / 8] >> (7 - x % 8)) & 1) << plane;
            } else {
                const int bits = header.bitsPerPlane, perByte = 8 / bits;
                index = (line[x / perByte] >> (8 - bits * (x % perByte + 1))) & ((1 << bits) - 1);
            }
            const DWORD bgr = index < palette.size() ? palette[index] : 0;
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

} // namespace Imaging
