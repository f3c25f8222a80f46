// The pixel operations every kernel bitmap shares: clears by depth, block copies, channels and
// histograms.
#include "outside/kernel/BaseBitmap.h"
#include "outside/kernel/Colour.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace Kernel {

// Works in offsets from the requested corner, so one range of columns and one of rows serve both
// bitmaps. For x = -3, width 10, a target 5 wide, sourceX 0 and a source 20 wide, the columns
// shrink from 0..10 to 3..8, which gives targetX 0, sourceX 3 and width 5. When nothing is left,
// block stays unwritten.
bool CBaseBitmap::FindCommonBlock(const CBaseBitmap& target, int x, int y, int width, int height,
                                  const CBaseBitmap& source, int sourceX, int sourceY, CommonBlock& block)
{
    if (width <= 0 || height <= 0)
        return false;
    // Each rectangle's start and its bitmap's size narrow the block's range, in sums that cannot
    // overflow.
    const auto cut = [](std::int64_t start, std::int64_t size, std::int64_t& low, std::int64_t& high) {
        // An offset is inside a bitmap while start + offset lies within 0..size, which leaves
        // -start..size - start.
        low = std::max(low, -start);
        high = std::min(high, size - start);
    };
    std::int64_t left = 0, right = width, top = 0, bottom = height;
    cut(x, target.Width(), left, right);
    cut(sourceX, source.Width(), left, right);
    cut(y, target.Height(), top, bottom);
    cut(sourceY, source.Height(), top, bottom);
    if (left >= right || top >= bottom)
        return false;
    block.targetX = int(x + left), block.targetY = int(y + top);
    block.sourceX = int(sourceX + left), block.sourceY = int(sourceY + top);
    block.width = int(right - left), block.height = int(bottom - top);
    return true;
}

void CBaseBitmap::BitBlt(int x, int y, int width, int height, const CBaseBitmap* source, int sourceX, int sourceY)
{
    CommonBlock block;
    if (!source || !HasConsistentPixels() || !source->HasConsistentPixels() ||
        source->GetBitsPerPixel() != GetBitsPerPixel() ||
        !FindCommonBlock(*this, x, y, width, height, *source, sourceX, sourceY, block))
        return;
    const int bytesPerPixel = GetBitsPerPixel() / 8;
    const std::size_t rowBytes = std::size_t(block.width) * bytesPerPixel;
    for (int i = 0; i < block.height; ++i) {
        const int row = block.RowAt(i);
        // The source may be this same bitmap, so a row can overlap itself; memmove allows that
        // where memcpy would not. Overlap between rows depends on the order RowAt gives.
        std::memmove(Row(block.targetY + row) + std::ptrdiff_t(block.targetX) * bytesPerPixel,
                     source->Row(block.sourceY + row) + std::ptrdiff_t(block.sourceX) * bytesPerPixel, rowBytes);
    }
}

CRect CBaseBitmap::ClearArea(const CRect* rect) const
{
    if (!HasConsistentPixels())
        return CRect();
    CRect area = GetEffectiveBBox();
    const CRect bounds(0, 0, Width(), Height());
    // FillPattern checks no bounds, so this cut is what keeps its writes inside the rows.
    area.IntersectRect(&area, &bounds);
    if (rect)
        area.IntersectRect(&area, rect);
    return area;
}

// The area must lie inside the bitmap and bytesPerPixel must match its depth. The clears take the
// area from ClearArea and pass the pattern in memory order.
void CBaseBitmap::FillPattern(const CRect& area, const BYTE* pattern, int bytesPerPixel)
{
    if (area.IsRectEmpty())
        return;
    // One row of the block is made once and copied to the others.
    std::vector<BYTE> line(static_cast<std::size_t>(area.Width()) * bytesPerPixel);
    for (std::size_t at = 0; at < line.size(); at += bytesPerPixel)
        std::memcpy(line.data() + at, pattern, bytesPerPixel);
    const std::ptrdiff_t left = static_cast<std::ptrdiff_t>(area.left) * bytesPerPixel;
    for (int y = area.top; y < area.bottom; ++y)
        std::memcpy(Row(y) + left, line.data(), line.size());
}

void CBaseBitmap::Clear(DWORD colour, const CRect* rect)
{
    switch (GetBitsPerPixel()) {
    case 8: Clear8(colour, rect); break;
    // The low two bytes are stored as they come, low byte first; nothing is converted to a 16-bit
    // colour format.
    case 16: {
        const BYTE pattern[2] = {BYTE(colour), BYTE(colour >> 8)};
        FillPattern(ClearArea(rect), pattern, 2);
        break;
    }
    case 24: Clear24(colour, rect); break;
    case 32: Clear32(colour, rect); break;
    case 64: Clear64(colour, rect); break;
    default: break;
    }
}

void CBaseBitmap::Clear8(DWORD colour, const CRect* rect)
{
    if (GetBitsPerPixel() != 8)
        return;
    const BYTE pattern = BYTE(colour);
    FillPattern(ClearArea(rect), &pattern, 1);
}

void CBaseBitmap::Clear24(DWORD colour, const CRect* rect)
{
    if (GetBitsPerPixel() != 24)
        return;
    const BYTE pattern[3] = {BYTE(colour), BYTE(colour >> 8), BYTE(colour >> 16)};
    FillPattern(ClearArea(rect), pattern, 3);
}

void CBaseBitmap::Clear32(DWORD colour, const CRect* rect)
{
    if (GetBitsPerPixel() != 32)
        return;
    // Bytes 0 and 2 of the value trade places and the top byte stays last: 0x80FF4020 is stored as
    // FF 40 20 80, the blue, green, red, alpha order that PixelLuminance reads.
    const BYTE pattern[4] = {BYTE(colour >> 16), BYTE(colour >> 8), BYTE(colour), BYTE(colour >> 24)};
    FillPattern(ClearArea(rect), pattern, 4);
}

void CBaseBitmap::Clear64(DWORD colour, const CRect* rect)
{
    if (GetBitsPerPixel() != 64)
        return;
    BYTE pattern[8];
    // Multiplying by 257 repeats the byte in both halves of the word, so 128 becomes 32896 and 255
    // becomes 65535. The division by 257 in GetHistogram undoes it exactly.
    const WORD channels[4] = {WORD(BYTE(colour >> 16) * 257), WORD(BYTE(colour >> 8) * 257), WORD(BYTE(colour) * 257),
                              WORD(BYTE(colour >> 24) * 257)};
    std::memcpy(pattern, channels, sizeof pattern);
    FillPattern(ClearArea(rect), pattern, 8);
}

// The channel is a byte offset in the pixel, and the whole bitmap is written without going through
// ClearArea. Nothing happens unless the source is an 8-bit bitmap of the same size.
void CBaseBitmap::SetChannel(int channel, const CBaseBitmap* source)
{
    const int bytesPerPixel = GetBitsPerPixel() / 8;
    if (!source || channel < 0 || channel >= bytesPerPixel || !HasConsistentPixels() ||
        !source->HasConsistentPixels() || source->GetBitsPerPixel() != 8 || source->Width() != Width() ||
        source->Height() != Height())
        return;
    for (int y = 0; y < Height(); ++y) {
        const BYTE* from = source->Row(y);
        BYTE* to = Row(y) + channel;
        for (int x = 0; x < Width(); ++x, to += bytesPerPixel)
            *to = from[x];
    }
}

namespace {

// Bin 256 lies behind the 256 real values, so a pixel left out is still counted like the others,
// only in a slot whose total is never read.
constexpr unsigned kHistogramBins = 257, kLeftOut = 256;

// The luminance of a 32-bit pixel (blue, green, red, alpha in memory) without branches, whose
// guesses random colours defeat.
inline unsigned PixelLuminance(std::uint32_t pixel)
{
    const unsigned blue = pixel & 0xFF, green = (pixel >> 8) & 0xFF, red = (pixel >> 16) & 0xFF;
    unsigned high = blue > green ? blue : green, low = blue < green ? blue : green;
    high = high > red ? high : red;
    low = low < red ? low : red;
    // Adding 1 before the shift rounds halves up, as GetLuminance does: 200 and 11 give 212 >> 1 =
    // 106.
    return (high + low + 1) >> 1;
}

inline std::uint32_t Pixel32(const BYTE* pixel)
{
    std::uint32_t word;
    std::memcpy(&word, pixel, 4);
    return word;
}

// Tallies every row through bin (a pixel's bin, kLeftOut to leave it out) into four tallies, one
// for each pixel of a group of four, so that neighbouring pixels of one value do not wait on each
// other. The depth and channel are fixed for the whole loop so that nothing is decided per pixel.
template <typename Bin>
void TallyRows(const CBaseBitmap& bitmap, int step, const Bin& bin,
               const std::function<const BYTE*(int, std::vector<BYTE>&)>& rowFilter, unsigned* const tally[4])
{
    const int width = bitmap.Width();
    std::vector<BYTE> filterRow;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const BYTE* row = bitmap.Row(y);
        // A null row means that every pixel counts; otherwise a zero in keep[x] leaves that pixel
        // out. filterRow is lent as scratch space and reused from row to row.
        const BYTE* keep = rowFilter(y, filterRow);
        int x = 0;
        if (!keep) {
            for (; x + 4 <= width; x += 4) {
                const BYTE* pixel = row + std::ptrdiff_t(x) * step;
                ++tally[0][bin(pixel)];
                ++tally[1][bin(pixel + step)];
                ++tally[2][bin(pixel + 2 * step)];
                ++tally[3][bin(pixel + 3 * step)];
            }
        }
        // Takes the last width % 4 pixels, or the whole row when there is a filter. In a row of 10
        // without one, pixels 8 and 9 go to tallies 0 and 1.
        for (; x < width; ++x)
            ++tally[x & 3][!keep || keep[x] ? bin(row + std::ptrdiff_t(x) * step) : kLeftOut];
    }
}

} // namespace

// Adds to counts instead of resetting them, so the caller must clear them first. Channel -1 asks
// for luminance, which only the 32-bit and 64-bit depths offer.
BOOL CBaseBitmap::GetHistogram(unsigned counts[256], int channel) const
{
    const int bpp = GetBitsPerPixel();
    // At 64 bits a channel is a 16-bit word; at the other depths it is a byte.
    const int channels = bpp == 64 ? 4 : bpp / 8;
    if (!counts || !HasConsistentPixels() || channel < -1 || channel >= channels || (channel == -1 && bpp != 32 && bpp != 64))
        return TRUE;
    // Pixels left out go to a bin past the last.
    std::vector<unsigned> tallies(4 * kHistogramBins, 0);
    unsigned* const tally[4] = {tallies.data(), tallies.data() + kHistogramBins, tallies.data() + 2 * kHistogramBins,
                                tallies.data() + 3 * kHistogramBins};
    const int step = bpp / 8;
    const auto filter = [this](int y, std::vector<BYTE>& scratch) { return HistogramRowFilter(y, scratch); };
    if (bpp == 64) {
        TallyRows(*this, step, [channel](const BYTE* pixel) {
            const WORD* words = reinterpret_cast<const WORD*>(pixel);
            const int wide = channel < 0 ? GetLuminance(words[2], words[1], words[0]) : words[channel];
            // Whole division maps 0..65535 onto 0..255, so the index stays inside the real bins:
            // 65535 gives 255 and 32895 gives 127.
            return words[3] == 0 ? kLeftOut : unsigned(wide / 257);
        }, filter, tally);
    } else if (bpp == 32 && channel < 0) {
        TallyRows(*this, step, [](const BYTE* pixel) {
            const std::uint32_t word = Pixel32(pixel);
            return (word >> 24) == 0 ? kLeftOut : PixelLuminance(word);
        }, filter, tally);
    } else if (bpp == 32) {
        const unsigned shift = 8 * unsigned(channel);
        TallyRows(*this, step, [shift](const BYTE* pixel) {
            const std::uint32_t word = Pixel32(pixel);
            // Fully transparent pixels are dropped even when channel 3 is asked for, so alpha adds
            // nothing to bin 0.
            return (word >> 24) == 0 ? kLeftOut : (word >> shift) & 0xFF;
        }, filter, tally);
    } else {
        // Depths without alpha count every pixel.
        TallyRows(*this, step, [channel](const BYTE* pixel) { return unsigned(pixel[channel]); }, filter, tally);
    }
    for (unsigned v = 0; v < 256; ++v)
        counts[v] += tally[0][v] + tally[1][v] + tally[2][v] + tally[3][v];
    return TRUE;
}

} // namespace Kernel
