/*
 * Works directly on a locked bitmap's pixel rows: masked blending, nearest-neighbour resampling,
 * alpha changes, content bounds, single pixels and archive storage. The pixel operations test the
 * depth, and a mask or source where one is given, before touching a row; on a mismatch they return
 * quietly, so a caller sees unchanged pixels or a neutral result, not an error. Reading an archive
 * throws instead. A class loading itself calls SerializeLockedPart first, takes its own integers
 * through ReadStoredInt, passes the geometry to CheckStoredGeometry, creates the bitmap and only
 * then calls ReadStoredRows.
 */
#include "src/drawengine/LockedBitmap.h"

#include "outside/2d/O2DLt.h"
#include "outside/kernel/Colour.h"
#include "platform/archive/Archive.h"
#include "platform/imaging/RasterBitmap.h"
#include "src/drawengine/CRegion.h"
#include "src/drawengine/LockedLTB.h"
#include "outside/kernel/PixelMath.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// The base class lives in a namespace, which the run-time class macros cannot name.
CRuntimeClass LockedBitmap::classLockedBitmap = {"LockedBitmap", static_cast<int>(sizeof(LockedBitmap)), 0xFFFF, nullptr,
                                                 &Kernel::CBaseBitmap::classCBaseBitmap};
static const CRuntimeClassRegistration registrationLockedBitmap(RUNTIME_CLASS(LockedBitmap));
CRuntimeClass* LockedBitmap::GetRuntimeClass() const
{
    return RUNTIME_CLASS(LockedBitmap);
}

namespace {

// Negative on purpose of the format: a stream that begins with a class's own part is recognised by
// a first integer of zero or more, so the marker must stay below zero.
constexpr int kStoredMarker = -100;
constexpr int kStoredVersion = 10;

// The source index of a destination pixel centre: halves round up, as the pair of rounding
// halves to even gives.
std::int64_t NearestSourceIndex(int target, double scale, double offset)
{
    // Pixel centres lie at half units, hence the half added before scaling and taken off after.
    // With scale 2 and offset 0, target 0 gives u = 0.5 and target 1 gives u = 2.5.
    const double u = (target + 0.5) * scale + offset - 0.5;
    // For u = 2.5 the roundings are 2 and 4, so the index is 3; for u = 0.5 they are 0 and 2,
    // giving 1. The sum is 64-bit so that two large ints cannot overflow it. The shift rounds down
    // where a division would round towards zero: u = -1 sums to -1 and stays -1, outside the
    // source, instead of becoming column 0.
    return (std::int64_t{RoundToInt(u)} + RoundToInt(u + 1.0)) >> 1;
}

// Combines target byte d with source byte s. For d = 200 and s = 51: mode 0 gives 200 - 40 = 160,
// mode 1 gives 200 - 160 = 40, mode 2 gives 200 + 11 = 211, mode 3 gives 125 and mode 7 gives 40.
template <int Mode>
BYTE CombineBytes(int d, int s)
{
    if constexpr (Mode == 0)
        return BYTE(d - Div255(d * s));
    else if constexpr (Mode == 1)
        return BYTE(d - Div255(d * (255 - s)));
    else if constexpr (Mode == 2)
        return BYTE(d + Div255((255 - d) * s));
    else if constexpr (Mode == 3)
        return BYTE((d + s) >> 1);
    else if constexpr (Mode == 4)
        return BYTE(d & s);
    else if constexpr (Mode == 5)
        return BYTE(d | s);
    else if constexpr (Mode == 6)
        return BYTE(d ^ s);
    else
        return BYTE(Div255(d * s));
}

// The mode is a template argument, so it is settled once for a whole row and not tested again for
// each byte.
template <int Mode>
void CombineRow(BYTE* target, const BYTE* source, int count)
{
    for (int i = 0; i < count; ++i)
        target[i] = CombineBytes<Mode>(target[i], source[i]);
}

using CombineRowFunction = void (*)(BYTE*, const BYTE*, int);

CombineRowFunction CombineRowFor(int mode)
{
    // The position in the table is the mode number, so the order must match the branches of
    // CombineBytes.
    static constexpr CombineRowFunction kRows[8] = {CombineRow<0>, CombineRow<1>, CombineRow<2>, CombineRow<3>,
                                                    CombineRow<4>, CombineRow<5>, CombineRow<6>, CombineRow<7>};
    // An unknown mode yields null, which CombineMask takes as nothing to do.
    return mode >= 0 && mode < 8 ? kRows[mode] : nullptr;
}

// The tested byte of a pixel for content bounds, and how far apart pixels lie.
struct ContentProbe {
    // In bytes from the start of the pixel: 3 for 32-bit alpha, 6 for the 64-bit alpha word, 0 for
    // the other depths.
    int offset;
    // In bytes, so it equals the pixel size.
    int step;
};

} // namespace

void LockedBitmap::Clear(const Kernel::CBaseBitmap* mask, DWORD colour)
{
    const int bpp = GetBitsPerPixel();
    // The mask must be at least as large as this area. Its row 0 and column 0 fall on the area's
    // top left corner, whatever the mask's own clip rectangle is.
    const CRect clip = ClearArea(nullptr);
    if (!mask || (bpp != 8 && bpp != 32) || clip.IsRectEmpty() || !mask->HasConsistentPixels() ||
        mask->GetBitsPerPixel() != 8 || mask->Width() < clip.Width() || mask->Height() < clip.Height())
        return;
    // The colour carries red in its low byte, while the pixel bytes are written blue first, so the
    // outer two colour bytes change places; bits 24-31 go to the fourth byte.
    const BYTE values[4] = {BYTE(colour >> 16), BYTE(colour >> 8), BYTE(colour), BYTE(colour >> 24)};
    const int bytesPerPixel = bpp / 8;
    for (int y = 0; y < clip.Height(); ++y) {
        const BYTE* coverage = mask->Row(y);
        BYTE* pixel = Row(clip.top + y) + std::ptrdiff_t(clip.left) * bytesPerPixel;
        for (int x = 0; x < clip.Width(); ++x, pixel += bytesPerPixel) {
            const int m = coverage[x];
            if (m == 0)
                continue;
            for (int c = 0; c < bytesPerPixel; ++c) {
                const int value = bpp == 8 ? BYTE(colour) : values[c];
                // A weighted mean: value 200 under mask byte 51 over an old byte of 100 gives (200
                // x 51 + 204 x 100) / 255 = 120. Mask byte 255 replaces the old byte entirely.
                pixel[c] = BYTE(Div255(value * m + (255 - m) * pixel[c]));
            }
        }
    }
}

Kernel::CBaseBitmap* LockedBitmap::GetChannel(int channel) const
{
    const int bpp = GetBitsPerPixel(), bytesPerPixel = bpp / 8;
    // A channel is a byte position, not a colour, so a 64-bit pixel has channels 0 to 7, two for
    // each 16-bit value. -1 asks for the luminance.
    if (channel < -1 || channel >= bytesPerPixel || !HasConsistentPixels())
        return nullptr;
    // Held by a smart pointer so that a failed Create frees it; on success the release at the end
    // hands ownership to the caller.
    auto result = std::make_unique<LockedLTB>();
    if (!result->Create(Width(), Height(), 8, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, FALSE, 0))
        return nullptr;
    for (int y = 0; y < Height(); ++y) {
        const BYTE* from = Row(y);
        BYTE* to = result->Row(y);
        if (channel >= 0) {
            for (int x = 0; x < Width(); ++x)
                to[x] = from[x * bytesPerPixel + channel];
        } else if (bpp == 64) {
            const WORD* pixel = reinterpret_cast<const WORD*>(from);
            // Dividing by 257 brings 16-bit values down to bytes: 65535 becomes 255.
            for (int x = 0; x < Width(); ++x, pixel += 4)
                to[x] = BYTE(Kernel::GetLuminance(pixel[2], pixel[1], pixel[0]) / 257);
        } else {
            // Pixels of fewer than three bytes repeat a byte they do have, so nothing past the
            // pixel is read; an 8-bit pixel passes its one byte three times.
            for (int x = 0; x < Width(); ++x, from += bytesPerPixel)
                to[x] = BYTE(Kernel::GetLuminance(from[bytesPerPixel > 2 ? 2 : 0], from[bytesPerPixel > 1 ? 1 : 0], from[0]));
        }
    }
    return result.release();
}

void LockedBitmap::ResampleFrom(const Kernel::CBaseBitmap* source, const O2DLtBase& toSource)
{
    const int bpp = GetBitsPerPixel();
    if (!source || source->GetBitsPerPixel() != bpp || (bpp != 8 && bpp != 32 && bpp != 64) || !HasConsistentPixels() ||
        !source->HasConsistentPixels())
        return;
    const CRect clip = ClearArea(nullptr);
    if (clip.IsRectEmpty())
        return;
    // Only the scales and offsets are taken from the matrix; any rotation or shear in it has no
    // effect here. That is what lets columns and rows be mapped independently.
    const double scaleX = toSource.GetM11(), offsetX = toSource.GetM13();
    const double scaleY = toSource.GetM22(), offsetY = toSource.GetM23();
    const int bytesPerPixel = bpp / 8;
    // The source column of each clip column, worked out once; -1 where it falls outside.
    std::vector<std::ptrdiff_t> columns(static_cast<std::size_t>(clip.Width()));
    for (int x = clip.left; x < clip.right; ++x) {
        const std::int64_t t = NearestSourceIndex(x, scaleX, offsetX);
        // Stored as a byte offset, ready to add to a source row. The range is tested on the 64-bit
        // index, before it is narrowed.
        columns[std::size_t(x - clip.left)] = t >= 0 && t < source->Width() ? std::ptrdiff_t(t) * bytesPerPixel : -1;
    }
    for (int y = clip.top; y < clip.bottom; ++y) {
        const std::int64_t m = NearestSourceIndex(y, scaleY, offsetY);
        if (m < 0 || m >= source->Height())
            continue;
        const BYTE* from = source->Row(int(m));
        BYTE* to = Row(y) + std::ptrdiff_t(clip.left) * bytesPerPixel;
        for (std::size_t i = 0; i < columns.size(); ++i, to += bytesPerPixel)
            if (columns[i] >= 0)
                std::memcpy(to, from + columns[i], std::size_t(bytesPerPixel));
    }
}

void LockedBitmap::CombineMask(int x, int y, int width, int height, const Kernel::CBaseBitmap* source, int sourceX,
                               int sourceY, int mode)
{
    const CombineRowFunction combine = CombineRowFor(mode);
    CommonBlock block;
    if (!combine || !source || GetBitsPerPixel() != 8 || source->GetBitsPerPixel() != 8 || !HasConsistentPixels() ||
        !source->HasConsistentPixels() || !FindCommonBlock(*this, x, y, width, height, *source, sourceX, sourceY, block))
        return;
    for (int i = 0; i < block.height; ++i) {
        // Both sides use the same row offset, so target and source stay in step whatever order
        // RowAt hands the rows out in.
        const int row = block.RowAt(i);
        combine(Row(block.targetY + row) + block.targetX, source->Row(block.sourceY + row) + block.sourceX, block.width);
    }
}

void LockedBitmap::ScaleAlphaByMask(const Kernel::CBaseBitmap* mask, int value)
{
    const int bpp = GetBitsPerPixel();
    if ((bpp != 32 && bpp != 64) || !HasConsistentPixels())
        return;
    // Without a mask the whole bitmap is set, not just the clip rectangle. For 64 bits the byte is
    // widened by 257, so 255 becomes 65535 and 128 becomes 32896.
    if (!mask) {
        for (int y = 0; y < Height(); ++y) {
            BYTE* row = Row(y);
            for (int x = 0; x < Width(); ++x) {
                if (bpp == 32)
                    row[x * 4 + 3] = BYTE(value);
                else
                    reinterpret_cast<WORD*>(row)[x * 4 + 3] = WORD(BYTE(value) * 257);
            }
        }
        return;
    }
    const CRect clip = ClearArea(nullptr);
    const CRect maskClip = mask->GetEffectiveBBox();
    if (clip.IsRectEmpty() || !mask->HasConsistentPixels() || mask->GetBitsPerPixel() != 8 ||
        maskClip.Width() < clip.Width() || maskClip.Height() < clip.Height())
        return;
    // Unlike the masked Clear, this starts at the mask's own clip rectangle, whose top left corner
    // falls on that of the target's clip. The pointer advances with y, one mask scanline a row.
    const BYTE* coverageRow = mask->GetClipBits();
    for (int y = clip.top; y < clip.bottom; ++y, coverageRow += mask->GetBytesPerScanline()) {
        BYTE* row = Row(y);
        for (int x = clip.left; x < clip.right; ++x) {
            const int m = coverageRow[x - clip.left];
            if (m == 0)
                continue;
            if (bpp == 32) {
                BYTE& alpha = row[x * 4 + 3];
                // The mask says how much alpha to take away: alpha 200 under mask byte 51 becomes
                // 204 x 200 / 255 = 160, and mask byte 255 leaves 0.
                alpha = BYTE(Div255((255 - m) * alpha));
            } else {
                WORD& alpha = reinterpret_cast<WORD*>(row)[x * 4 + 3];
                alpha = WORD(Div255((255 - m) * alpha));
            }
        }
    }
}

void LockedBitmap::SetAlpha(const CRect* rect, int value)
{
    if (GetBitsPerPixel() != 32 || !HasConsistentPixels())
        return;
    // The area is cut to the bitmap but not to its clip rectangle. A rect wholly outside leaves it
    // empty and the loops do not run.
    CRect area(0, 0, Width(), Height());
    if (rect)
        area.IntersectRect(&area, rect);
    for (int y = area.top; y < area.bottom; ++y) {
        BYTE* row = Row(y);
        for (int x = area.left; x < area.right; ++x)
            row[x * 4 + 3] = BYTE(value);
    }
}

CRect LockedBitmap::GetContentBounds(int value) const
{
    CRect bounds;
    GetContentBounds(bounds, value, nullptr);
    return bounds;
}

namespace {

// The first and last columns of [left, right) of a row whose tested value differs from value;
// false when there is none. Values are bytes, or 16-bit words for the 64-bit alpha.
template <typename Value>
bool FindContent(const BYTE* row, int left, int right, ContentProbe probe, int value, int& first, int& last)
{
    const auto differs = [&](int x) {
        Value tested;
        // Copied out instead of read through a cast pointer, so Value needs no particular
        // alignment in the row.
        std::memcpy(&tested, row + std::ptrdiff_t(x) * probe.step + probe.offset, sizeof tested);
        return int(tested) != value;
    };
    int x = left;
    while (x < right && !differs(x))
        ++x;
    if (x == right)
        return false;
    first = x;
    int end = right - 1;
    // Needs no lower limit: the column found as first differs, so the scan stops there at the
    // latest. first and last are written only on success, which SearchContent relies on.
    while (!differs(end))
        --end;
    last = end;
    return true;
}

// Finds the top row with content from above and the bottom one from below, then looks at the rows
// between only where they could widen the box. An out rectangle is set on each path, empty when
// nothing is found.
template <typename Value>
void SearchContent(const Kernel::CBaseBitmap& bitmap, CRect& out, int value, const CRect* limit, ContentProbe probe)
{
    out.SetRectEmpty();
    if (!bitmap.HasConsistentPixels())
        return;
    CRect area(0, 0, bitmap.Width(), bitmap.Height());
    if (limit)
        area.IntersectRect(&area, limit);
    if (area.IsRectEmpty())
        return;
    int first = 0, last = 0, top = area.top;
    while (top < area.bottom && !FindContent<Value>(bitmap.Row(top), area.left, area.right, probe, value, first, last))
        ++top;
    if (top == area.bottom)
        return;
    int left = first, right = last + 1;
    int bottom = area.bottom - 1;
    // If no lower row has content, bottom meets top and first and last still hold the top row's
    // columns, so the box is that single row.
    while (bottom > top && !FindContent<Value>(bitmap.Row(bottom), area.left, area.right, probe, value, first, last))
        --bottom;
    left = std::min(left, first);
    right = std::max(right, last + 1);
    // Between the two rows only the columns outside the box so far can widen it.
    for (int y = top + 1; y < bottom; ++y) {
        const BYTE* row = bitmap.Row(y);
        // The search stops short of the present left edge, so any hit lies further out and its
        // first column is the new edge. With left at 40, only columns from area.left to 39 are
        // read.
        if (left > area.left && FindContent<Value>(row, area.left, left, probe, value, first, last))
            left = first;
        if (right < area.right && FindContent<Value>(row, right, area.right, probe, value, first, last))
            right = last + 1;
    }
    // Right and bottom are exclusive: a single differing pixel at (3, 5) gives (3, 5, 4, 6).
    out.SetRect(left, top, right, bottom + 1);
}

} // namespace

void LockedBitmap::GetContentBounds(CRect& out, int value, const CRect* limit) const
{
    const int bpp = GetBitsPerPixel();
    if (bpp == 64) {
        GetContentBounds64(out, value, limit);
        return;
    }
    const ContentProbe probe{bpp == 32 ? 3 : 0, bpp / 8};
    SearchContent<BYTE>(*this, out, value, limit, probe);
}

// value is compared with the full 16-bit alpha, so opaque is 65535 here, not 255.
void LockedBitmap::GetContentBounds64(CRect& out, int value, const CRect* limit) const
{
    if (GetBitsPerPixel() != 64) {
        out.SetRectEmpty();
        return;
    }
    SearchContent<WORD>(*this, out, value, limit, ContentProbe{6, 8});
}

DWORD LockedBitmap::GetPixel(int x, int y) const
{
    if (!HasConsistentPixels() || x < 0 || y < 0 || x >= Width() || y >= Height())
        return 0;
    const int bpp = GetBitsPerPixel();
    const BYTE* pixel = Row(y) + std::ptrdiff_t(x) * (bpp / 8);
    // Alpha starts at 255 for the depths that store none; the 32 and 64-bit cases overwrite it.
    int channels[4] = {0, 0, 0, 255};
    switch (bpp) {
    case 8: channels[0] = channels[1] = channels[2] = pixel[0]; break;
    case 24:
    case 32:
        for (int c = 0; c < bpp / 8; ++c)
            channels[c] = pixel[c];
        break;
    case 64:
        for (int c = 0; c < 4; ++c) {
            WORD value;
            std::memcpy(&value, pixel + c * 2, sizeof value);
            channels[c] = value / 257;
        }
        break;
    default: return 0;
    }
    // Memory holds blue first in order 1; the value carries red in its low byte.
    if (bpp != 8 && GetColourOrder() == Kernel::kColourOrderBGR)
        std::swap(channels[0], channels[2]);
    // Blue-first bytes 10, 20, 30, 255 are swapped to 30, 20, 10 and packed as 0xFF0A141E.
    return DWORD(channels[0]) | DWORD(channels[1]) << 8 | DWORD(channels[2]) << 16 | DWORD(channels[3]) << 24;
}

BOOL LockedBitmap::IsFullyOpaque() const
{
    const int bpp = GetBitsPerPixel();
    // Depths without an alpha channel count as opaque, and so does a bitmap whose pixels are not
    // consistent; TRUE therefore does not prove that there are pixels to read.
    if ((bpp != 32 && bpp != 64) || !HasConsistentPixels())
        return TRUE;
    for (int y = 0; y < Height(); ++y) {
        const BYTE* row = Row(y);
        for (int x = 0; x < Width(); ++x) {
            if (bpp == 32 ? row[x * 4 + 3] != 255 : reinterpret_cast<const WORD*>(row)[x * 4 + 3] != 0xFFFF)
                return FALSE;
        }
    }
    return TRUE;
}

bool LockedBitmap::CopyRectInto(LockedBitmap& copy, const CRect& rect) const
{
    // No clearing is asked for, so the copy's pixels come from the blit alone.
    if (!copy.Create(rect.Width(), rect.Height(), GetBitsPerPixel(), GetColourOrder(), GetBitmapOrigin(), FALSE, 0))
        return false;
    copy.BitBlt(0, 0, rect.Width(), rect.Height(), this, rect.left, rect.top);
    return true;
}

void LockedBitmap::CheckStoredGeometry(CArchive& ar, int width, int height, int bitsPerPixel, BOOL rowsFollow)
{
    const bool depthKnown =
        bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32 || bitsPerPixel == 64;
    if (!depthKnown || !Imaging::IsAcceptableSize(width, height))
        AfxThrowArchiveException(CArchiveException::genericException);
    // The products are formed in 64 bits, so large stored dimensions cannot wrap round and pass
    // the check. Rows count without padding: 100 x 50 at 32 bits needs 50 times 400 bytes.
    if (rowsFollow)
        ar.RequireBytes(ULONGLONG(height), ULONGLONG(width) * ULONGLONG(bitsPerPixel / 8));
}

std::optional<int> LockedBitmap::SerializeLockedPart(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kStoredMarker << kStoredVersion;
        Kernel::CBaseBitmap::Serialize(ar);
        return std::nullopt;
    }
    int first = 0;
    ar >> first;
    // A stream starting with 640 returns 640 with the kernel's part not read; one starting with
    // -100, 10 goes on to the kernel's part and returns nothing. Another negative start is a
    // schema error.
    if (first >= 0)
        return first;
    int version = 0;
    ar >> version;
    if (first != kStoredMarker || version != kStoredVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    Kernel::CBaseBitmap::Serialize(ar);
    return std::nullopt;
}

int LockedBitmap::ReadStoredInt(CArchive& ar, std::optional<int>& pending)
{
    // The pending integer is handed out once and then cleared, so the class must read its first
    // field through this method; otherwise its fields would shift by one.
    if (pending) {
        const int value = *pending;
        pending.reset();
        return value;
    }
    int value = 0;
    ar >> value;
    return value;
}

void LockedBitmap::ReadStoredRows(CArchive& ar, int width, int height)
{
    // The bitmap must already have been created with this width and height, since the bytes go
    // straight into its rows.
    const UINT rowBytes = UINT(width) * UINT(GetBytesPerPixel());
    for (int y = 0; y < height; ++y)
        if (ar.Read(Row(y), rowBytes) != rowBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile);
}

void LockedBitmap::WriteStoredRows(CArchive& ar, const CRect& block) const
{
    const int bytesPerPixel = GetBytesPerPixel();
    // The block is not cut to the bitmap here, so it must lie inside it.
    for (int y = block.top; y < block.bottom; ++y)
        ar.Write(Row(y) + std::ptrdiff_t(block.left) * bytesPerPixel, UINT(block.Width() * bytesPerPixel));
}

const BYTE* LockedBitmap::HistogramRowFilter(int y, std::vector<BYTE>& scratch) const
{
    // Null means no selection at all. With a region set the result points into scratch, one byte a
    // column, and holds only until the caller changes that vector.
    if (!m_region)
        return nullptr;
    scratch.assign(std::size_t(Width()), 0);
    const Kernel::CBaseBitmap* mask = m_region->GetMask();
    const CRect bounds = m_region->GetBounds();
    // A row outside the region, or a region without a usable 8-bit mask, returns all zeros, not
    // null: it selects nothing instead of everything.
    if (!mask || mask->GetBitsPerPixel() != 8 || !mask->HasConsistentPixels() || y < bounds.top || y >= bounds.bottom)
        return scratch.data();
    // The region may reach past the bitmap's sides. With bounds.left at -10 the copy starts at
    // column 0 of scratch and column 10 of the mask, whose own origin is the corner of the bounds.
    const int left = std::max(0, bounds.left), right = std::min(Width(), bounds.right);
    if (left < right)
        std::memcpy(scratch.data() + left, mask->Row(y - bounds.top) + (left - bounds.left), std::size_t(right - left));
    return scratch.data();
}
