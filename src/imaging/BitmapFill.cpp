#include "src/imaging/BitmapFill.h"

#include "outside/kernel/Colour.h"
#include "outside/kernel/Gradient.h"
#include "outside/kernel/PixelMath.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

constexpr DWORD kGradientMask = 228;

BYTE Blue(DWORD colour) { return static_cast<BYTE>(colour >> 16); }
BYTE Green(DWORD colour) { return static_cast<BYTE>(colour >> 8); }
BYTE Red(DWORD colour) { return static_cast<BYTE>(colour); }
BYTE Alpha(DWORD colour) { return static_cast<BYTE>(colour >> 24); }

// A null rectangle is the whole bitmap; any other is intersected with the bitmap's bounds.
CRect WholeOrIntersected(const LtUserMemBitmap* bitmap, const CRect* rect)
{
    const CRect bounds(0, 0, bitmap->GetWidth(), bitmap->GetHeight());
    if (!rect)
        return bounds;
    CRect result;
    if (!result.IntersectRect(rect, &bounds))
        return CRect(0, 0, 0, 0);
    return result;
}

// Calls visit(pixel) for every pixel of the area, under pixel access.
template <typename Visit>
void ForEachPixel(LtUserMemBitmap* bitmap, const CRect& area, Visit visit)
{
    bitmap->Lock();
    const int bytes = BytesPerPixel(bitmap);
    for (int y = area.top; y < area.bottom; ++y) {
        BYTE* pixel = bitmap->GetScanLine(y) + area.left * bytes;
        for (int x = area.left; x < area.right; ++x, pixel += bytes)
            visit(pixel);
    }
    bitmap->Unlock();
}

bool HasDepth(const LtUserMemBitmap* bitmap, int depth) { return bitmap && bitmap->GetBitsPerPixel() == depth; }

// A clipped rectangle, or false when nothing of it lies inside the bitmap.
bool Clipped(const LtUserMemBitmap* bitmap, const CRect& rect, CRect& clipped)
{
    clipped = rect;
    ClipRectToBitmap(bitmap, clipped);
    return IsRectInsideBitmap(bitmap, clipped);
}

} // namespace

void CompositePixelOver(BYTE* pixel, int blue, int green, int red, int alpha)
{
    const int destinationAlpha = pixel[3];
    if (alpha == 0)
        return;
    if (alpha == 255 || destinationAlpha == 0) {
        pixel[0] = static_cast<BYTE>(blue);
        pixel[1] = static_cast<BYTE>(green);
        pixel[2] = static_cast<BYTE>(red);
        pixel[3] = static_cast<BYTE>(alpha);
        return;
    }
    if (destinationAlpha == 255) {
        BlendPixel(pixel, blue, green, red, alpha);
        return;
    }
    const int source[3] = {blue, green, red};
    int premultiplied[3];
    for (int c = 0; c < 3; ++c)
        premultiplied[c] = Div255Squared(pixel[c] * destinationAlpha * (255 - alpha)) + Div255(source[c] * alpha);
    const int newAlpha = destinationAlpha + Div255((255 - destinationAlpha) * alpha);
    pixel[3] = static_cast<BYTE>(newAlpha);
    // Rounding can leave a premultiplied value just above the new alpha; the channel saturates.
    for (int c = 0; c < 3; ++c)
        pixel[c] = static_cast<BYTE>(ClampByte(newAlpha ? RoundHalfUp(premultiplied[c] * 255.0 / newAlpha)
                                                         : (premultiplied[c] & 0xFF)));
}

int FillRect24(LtUserMemBitmap* bitmap, const CRect* rect, COLORREF colour)
{
    if (!HasDepth(bitmap, 24))
        return 0;
    const CRect area = WholeOrIntersected(bitmap, rect);
    if (area.right <= area.left || area.bottom <= area.top)
        return 1;
    // Views fill most of their back buffer with this: the first row is filled pixel by pixel and
    // the others are copied from it.
    bitmap->Lock();
    const std::size_t rowBytes = static_cast<std::size_t>(area.Width()) * 3;
    BYTE* first = bitmap->GetScanLine(area.top) + area.left * 3;
    for (BYTE* p = first; p < first + rowBytes; p += 3) {
        p[0] = Blue(colour);
        p[1] = Green(colour);
        p[2] = Red(colour);
    }
    for (int y = area.top + 1; y < area.bottom; ++y)
        std::memcpy(bitmap->GetScanLine(y) + area.left * 3, first, rowBytes);
    bitmap->Unlock();
    return 1;
}

int FillRect32(LtUserMemBitmap* bitmap, const CRect* rect, AlphaColorRef colour)
{
    if (!HasDepth(bitmap, 32))
        return 0;
    const BYTE bytes[4] = {Blue(colour), Green(colour), Red(colour), Alpha(colour)};
    ForEachPixel(bitmap, WholeOrIntersected(bitmap, rect), [&](BYTE* p) { std::memcpy(p, bytes, 4); });
    return 1;
}

int FillRect8(LtUserMemBitmap* bitmap, const CRect* rect, BYTE index)
{
    if (!HasDepth(bitmap, 8) || bitmap->GetColourCount() == 0)
        return 0;
    ForEachPixel(bitmap, WholeOrIntersected(bitmap, rect), [=](BYTE* p) { *p = index; });
    return 1;
}

int FillRect8Nearest(LtUserMemBitmap* bitmap, const CRect* rect, COLORREF colour)
{
    if (!HasDepth(bitmap, 8) || bitmap->GetColourCount() == 0)
        return 0;
    const DWORD* palette = bitmap->GetPalette();
    const int count = bitmap->GetColourCount();
    const int wanted = Red(colour) + Green(colour) + Blue(colour);
    int best = 0, bestDistance = INT_MAX;
    for (int i = 0; i < count; ++i) {
        const DWORD entry = palette[i];
        const int distance =
            std::abs(static_cast<int>((entry & 0xFF) + ((entry >> 8) & 0xFF) + ((entry >> 16) & 0xFF)) - wanted);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
        if (distance == 0)
            break;
    }
    return FillRect8(bitmap, rect, static_cast<BYTE>(best));
}

void BlendFillRect24(LtUserMemBitmap* bitmap, const CRect& rect, AlphaColorRef colour)
{
    CRect area;
    if (!HasDepth(bitmap, 24) || !Clipped(bitmap, rect, area))
        return;
    ForEachPixel(bitmap, area, [=](BYTE* p) { BlendPixel(p, Blue(colour), Green(colour), Red(colour), Alpha(colour)); });
}

void BlendFillRect32(LtUserMemBitmap* bitmap, const CRect& rect, AlphaColorRef colour)
{
    CRect area;
    if (!HasDepth(bitmap, 32) || !Clipped(bitmap, rect, area))
        return;
    ForEachPixel(bitmap, area, [=](BYTE* p) { BlendPixel(p, Blue(colour), Green(colour), Red(colour), Alpha(colour)); });
}

namespace {

// The gradient's colours along one direction of the clipped area: position 0 at its first
// column or row, advancing by 1 / the unclipped length.
std::vector<DWORD> GradientColours(AlphaColorRef start, AlphaColorRef end, int count, int length)
{
    Kernel::CGradientTable table;
    table.CreateDwords(Kernel::CGradientSolid(start, end), 256, kGradientMask);
    std::vector<DWORD> colours(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        colours[i] = table.GetDwordValue(static_cast<double>(i) / length);
    return colours;
}

int FillGradient(LtUserMemBitmap* bitmap, const CRect& rect, AlphaColorRef start, AlphaColorRef end, int depth,
                 bool vertical)
{
    CRect area;
    if (!HasDepth(bitmap, depth))
        return 0;
    if (!Clipped(bitmap, rect, area)) {
        bitmap->Lock();
        bitmap->Unlock();
        return 0;
    }
    const int length = vertical ? rect.Height() : rect.Width();
    const int count = vertical ? area.Height() : area.Width();
    const std::vector<DWORD> colours =
        GradientColours(start, end, count, length);
    const int bytes = depth / 8;
    const bool fast = Alpha(start) == Alpha(end) && Alpha(start) == 255;
    bitmap->Lock();
    for (int y = area.top; y < area.bottom; ++y) {
        BYTE* row = bitmap->GetScanLine(y) + area.left * bytes;
        if (fast && y > area.top && !vertical) {
            std::memcpy(row, bitmap->GetScanLine(y - 1) + area.left * bytes, static_cast<std::size_t>(area.Width()) * bytes);
            continue;
        }
        for (int x = area.left; x < area.right; ++x, row += bytes) {
            const DWORD c = colours[vertical ? y - area.top : x - area.left];
            if (depth == 32)
                CompositePixelOver(row, Blue(c), Green(c), Red(c), Alpha(c));
            else
                BlendPixel(row, Blue(c), Green(c), Red(c), Alpha(c));
        }
    }
    bitmap->Unlock();
    return 1;
}

} // namespace

int FillGradientHorizontal24(LtUserMemBitmap* bitmap, const CRect& rect, AlphaColorRef start, AlphaColorRef end)
{
    return FillGradient(bitmap, rect, start, end, 24, false);
}

int FillGradientVertical24(LtUserMemBitmap* bitmap, const CRect& rect, AlphaColorRef start, AlphaColorRef end)
{
    return FillGradient(bitmap, rect, start, end, 24, true);
}

int FillGradientVertical32(LtUserMemBitmap* bitmap, const CRect& rect, AlphaColorRef start, AlphaColorRef end)
{
    return FillGradient(bitmap, rect, start, end, 32, true);
}

int FillRowsShaded24(LtUserMemBitmap* bitmap, const CRect& rect, int firstRow, int endRow, int luminanceDelta,
                     const std::vector<COLORREF>& colours)
{
    if (!HasDepth(bitmap, 24) || static_cast<long long>(colours.size()) != rect.Height())
        return 0;
    const int left = std::max<int>(0, rect.left), right = std::min(bitmap->GetWidth(), static_cast<int>(rect.right));
    // Rows outside the rectangle have no colour in the list and are left alone.
    const int top = std::max({0, firstRow, static_cast<int>(rect.top)});
    const int bottom = std::min({bitmap->GetHeight(), endRow, static_cast<int>(rect.bottom)});
    bitmap->Lock();
    for (int y = top; y < bottom; ++y) {
        const COLORREF c = AdjustColourLuminance(colours[y - rect.top], luminanceDelta);
        BYTE* p = bitmap->GetScanLine(y) + left * 3;
        for (int x = left; x < right; ++x, p += 3) {
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    }
    bitmap->Unlock();
    return 1;
}

namespace {

// The four strips inside a frame, in fill order left, top, right, bottom, each cut to the clip.
template <typename Fill>
void FillFrameStrips(const CRect& frame, int left, int top, int right, int bottom, const CRect& clip, Fill fill)
{
    const CRect strips[4] = {
        CRect(frame.left, frame.top + top, frame.left + left, frame.bottom - bottom),
        CRect(frame.left, frame.top, frame.right, frame.top + top),
        CRect(frame.right - right, frame.top + top, frame.right, frame.bottom - bottom),
        CRect(frame.left, frame.bottom - bottom, frame.right, frame.bottom),
    };
    const bool first[4] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) {
        CRect part;
        if (part.IntersectRect(&strips[i], &clip))
            fill(part, first[i]);
    }
}

} // namespace

void FillFrameSides24(const CRect& frame, int left, int top, int right, int bottom, COLORREF colour1,
                      COLORREF colour2, const CRect& clip, LtUserMemBitmap* bitmap)
{
    if (!bitmap)
        return;
    FillFrameStrips(frame, left, top, right, bottom, clip,
                    [&](const CRect& part, bool first) { FillRect24(bitmap, &part, first ? colour1 : colour2); });
}

void FillFrameSides32(const CRect& frame, int left, int top, int right, int bottom, AlphaColorRef colour1,
                      AlphaColorRef colour2, const CRect& clip, LtUserMemBitmap* bitmap)
{
    if (!bitmap)
        return;
    FillFrameStrips(frame, left, top, right, bottom, clip,
                    [&](const CRect& part, bool first) { FillRect32(bitmap, &part, first ? colour1 : colour2); });
}

void FillRectFrame24(const CRect& frame, CSize thickness, COLORREF colour1, COLORREF colour2, const CRect& clip,
                     LtUserMemBitmap* bitmap)
{
    FillFrameSides24(frame, thickness.cx, thickness.cy, thickness.cx, thickness.cy, colour1, colour2, clip, bitmap);
}

void FillRectFrame32(const CRect& frame, CSize thickness, AlphaColorRef colour1, AlphaColorRef colour2,
                     const CRect& clip, LtUserMemBitmap* bitmap)
{
    FillFrameSides32(frame, thickness.cx, thickness.cy, thickness.cx, thickness.cy, colour1, colour2, clip, bitmap);
}

void BlendFrame24(const CRect& frame, CSize thickness, AlphaColorRef colour1, AlphaColorRef colour2,
                  const CRect& clip, LtUserMemBitmap* bitmap)
{
    if (!bitmap)
        return;
    FillFrameStrips(frame, thickness.cx, thickness.cy, thickness.cx, thickness.cy, clip,
                    [&](const CRect& part, bool first) { BlendFillRect24(bitmap, part, first ? colour1 : colour2); });
}

void BlendFrame32(const CRect& frame, CSize thickness, AlphaColorRef colour1, AlphaColorRef colour2,
                  const CRect& clip, LtUserMemBitmap* bitmap)
{
    if (!bitmap)
        return;
    FillFrameStrips(frame, thickness.cx, thickness.cy, thickness.cx, thickness.cy, clip,
                    [&](const CRect& part, bool first) { BlendFillRect32(bitmap, part, first ? colour1 : colour2); });
}

int SetAlpha32(LtUserMemBitmap* bitmap, const CRect* rect, BYTE alpha)
{
    if (!HasDepth(bitmap, 32) || !bitmap->IsValid())
        return 0;
    ForEachPixel(bitmap, WholeOrIntersected(bitmap, rect), [=](BYTE* p) { p[3] = alpha; });
    return 1;
}

int ReplaceColour32(LtUserMemBitmap* bitmap, const CRect* rect, COLORREF from, COLORREF to)
{
    if (!HasDepth(bitmap, 32))
        return 0;
    ForEachPixel(bitmap, WholeOrIntersected(bitmap, rect), [=](BYTE* p) {
        if (p[0] == Blue(from) && p[1] == Green(from) && p[2] == Red(from)) {
            p[0] = Blue(to);
            p[1] = Green(to);
            p[2] = Red(to);
        }
    });
    return 1;
}

int FlattenTranslucent32(LtUserMemBitmap* bitmap, const CRect* rect, DWORD value)
{
    if (!HasDepth(bitmap, 32))
        return 0;
    const DWORD flat = value | 0xFF000000u;
    const BYTE bytes[4] = {static_cast<BYTE>(flat), static_cast<BYTE>(flat >> 8), static_cast<BYTE>(flat >> 16), 255};
    ForEachPixel(bitmap, WholeOrIntersected(bitmap, rect), [&](BYTE* p) {
        if (p[3] != 255)
            std::memcpy(p, bytes, 4);
    });
    return 1;
}

int ReplaceAlphaValue32(LtUserMemBitmap* bitmap, const CRect* rect, BYTE alpha, DWORD value)
{
    if (!HasDepth(bitmap, 32))
        return 0;
    const BYTE bytes[4] = {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
                           static_cast<BYTE>(value >> 24)};
    ForEachPixel(bitmap, WholeOrIntersected(bitmap, rect), [&](BYTE* p) {
        if (p[3] == alpha)
            std::memcpy(p, bytes, 4);
    });
    return 1;
}

int GreyVisiblePixels32(LtUserMemBitmap* bitmap)
{
    if (!HasDepth(bitmap, 32))
        return 0;
    for (int y = 0; y < bitmap->GetHeight(); ++y) {
        BYTE* p = bitmap->GetScanLine(y);
        for (int x = 0; x < bitmap->GetWidth(); ++x, p += 4)
            if (p[3] != 0)
                p[0] = p[1] = p[2] = static_cast<BYTE>(Kernel::GetLuminance(p[2], p[1], p[0]));
    }
    return 1;
}

namespace {

// Minimum and exclusive maximum of the visible columns (or rows); both 0 when none.
struct Extent {
    int minimum = INT_MAX;
    int maximum = 0;
    void Add(int v)
    {
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
    }
    void Finish()
    {
        if (minimum == INT_MAX) {
            minimum = 0;
            maximum = 0;
        } else {
            ++maximum;
        }
    }
};

} // namespace

void GetAlphaColumns32(const LtUserMemBitmap* bitmap, CRect& rect)
{
    if (!HasDepth(bitmap, 32))
        return;
    Extent columns;
    for (int y = 0; y < bitmap->GetHeight(); ++y) {
        const BYTE* p = bitmap->GetScanLine(y);
        for (int x = 0; x < bitmap->GetWidth(); ++x)
            if (p[x * 4 + 3])
                columns.Add(x);
    }
    columns.Finish();
    rect = CRect(columns.minimum, 0, columns.maximum, bitmap->GetHeight());
}

void GetAlphaRows32(const LtUserMemBitmap* bitmap, CRect& rect)
{
    if (!HasDepth(bitmap, 32))
        return;
    Extent rows;
    for (int y = 0; y < bitmap->GetHeight(); ++y) {
        const BYTE* p = bitmap->GetScanLine(y);
        for (int x = 0; x < bitmap->GetWidth(); ++x)
            if (p[x * 4 + 3]) {
                rows.Add(y);
                break;
            }
    }
    rows.Finish();
    rect = CRect(0, rows.minimum, bitmap->GetWidth(), rows.maximum);
}

void GetAlphaBounds32(const LtUserMemBitmap* bitmap, CRect& rect)
{
    if (!HasDepth(bitmap, 32))
        return;
    Extent columns, rows;
    for (int y = 0; y < bitmap->GetHeight(); ++y) {
        const BYTE* p = bitmap->GetScanLine(y);
        for (int x = 0; x < bitmap->GetWidth(); ++x)
            if (p[x * 4 + 3]) {
                rows.Add(y);
                columns.Add(x);
            }
    }
    columns.Finish();
    rows.Finish();
    rect = CRect(columns.minimum, rows.minimum, columns.maximum, rows.maximum);
}

bool IsFullyTransparent32(const LtUserMemBitmap* bitmap)
{
    if (!bitmap)
        return false;
    CRect rows(0, 0, 0, 0);
    GetAlphaRows32(bitmap, rows);
    return rows.IsRectEmpty() != FALSE;
}

bool IsFullyOpaque32(const LtUserMemBitmap* bitmap)
{
    if (!HasDepth(bitmap, 32) || !bitmap->IsValid())
        return false;
    for (int y = 0; y < bitmap->GetHeight(); ++y) {
        const BYTE* p = bitmap->GetScanLine(y);
        for (int x = 0; x < bitmap->GetWidth(); ++x)
            if (p[x * 4 + 3] != 255)
                return false;
    }
    return true;
}
