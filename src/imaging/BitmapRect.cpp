/*
 * Clips and fits rectangles, reads single pixels, computes packed colours channel by channel and
 * copies rectangles between bitmaps. The copy routines all go through CopyRows, which checks
 * handles and depths, clips both rectangles together with ClipRectPair and hands each row to the
 * caller's row function. The fitting routines work out a size with the content's proportions and
 * leave the placing to Centred. No state is kept between calls.
 */
#include "src/imaging/BitmapRect.h"

#include "outside/kernel/Colour.h"
#include "outside/kernel/PixelMath.h"
#include "src/imaging/RowsInParallel.h"

#include <algorithm>
#include <cstring>

// A rectangle wholly outside comes out empty or inverted, not moved inside: 120 to 150 against a
// width of 100 becomes 120 to 100. Without a bitmap both sizes count as 0.
void ClipRectToBitmap(const LtUserMemBitmap* bitmap, CRect& rect)
{
    const int width = bitmap ? bitmap->GetWidth() : 0;
    const int height = bitmap ? bitmap->GetHeight() : 0;
    if (rect.left < 0)
        rect.left = 0;
    if (rect.top < 0)
        rect.top = 0;
    if (rect.right > width)
        rect.right = width;
    if (rect.bottom > height)
        rect.bottom = height;
}

namespace {

// Whatever is cut from rect is cut from the same edge of partner, so the two stay aligned pixel
// for pixel. A left edge of -10 becomes 0 while the partner's left edge moves 10 to the right.
void ClipOnePass(const LtUserMemBitmap* bitmap, CRect& rect, CRect& partner)
{
    const int width = bitmap ? bitmap->GetWidth() : 0;
    const int height = bitmap ? bitmap->GetHeight() : 0;
    if (rect.left < 0) {
        partner.left -= rect.left;
        rect.left = 0;
    }
    if (rect.top < 0) {
        partner.top -= rect.top;
        rect.top = 0;
    }
    if (rect.right > width) {
        partner.right -= rect.right - width;
        rect.right = width;
    }
    if (rect.bottom > height) {
        partner.bottom -= rect.bottom - height;
        rect.bottom = height;
    }
}

CRect Centred(const CRect& frame, int width, int height)
{
    // The division drops the odd pixel: 50 wide in a frame of 101 leaves 51 over, so 25 go to the
    // left and 26 to the right.
    const int left = frame.left + (frame.Width() - width) / 2;
    const int top = frame.top + (frame.Height() - height) / 2;
    return CRect(left, top, left + width, top + height);
}

} // namespace

void ClipRectPair(const LtUserMemBitmap* bitmapA, CRect& rectA, const LtUserMemBitmap* bitmapB, CRect& rectB)
{
    // The second pass only moves the edges of rectA inward, so it cannot push rectA out of bitmapA
    // again. Too much cutting leaves an empty or inverted pair, which callers reject with
    // IsRectInsideBitmap.
    ClipOnePass(bitmapA, rectA, rectB);
    ClipOnePass(bitmapB, rectB, rectA);
}

bool IsRectInsideBitmap(const LtUserMemBitmap* bitmap, const CRect& rect)
{
    if (!bitmap)
        return false;
    return rect.right > rect.left && rect.bottom > rect.top && rect.left >= 0 && rect.top >= 0 &&
           rect.right <= bitmap->GetWidth() && rect.bottom <= bitmap->GetHeight();
}

// Finds the largest size with the content's proportions that fits the frame. The side with less
// slack is tried first and the other side is used if the result overflows. Content of 100 x 50 in
// a frame of 300 x 200 tries height 200, gets width 400, and so falls back to 300 x 150, placed 25
// below the top.
CRect& GrowRectToFit(CRect& result, const CRect& content, const CRect& frame)
{
    if (content.IsRectEmpty() || frame.IsRectEmpty()) {
        result = CRect(0, 0, 0, 0);
        return result;
    }
    const double cw = content.Width(), ch = content.Height();
    int w = 0, h = 0;
    if (frame.Width() - content.Width() < frame.Height() - content.Height()) {
        w = frame.Width();
        h = RoundHalfUp(w * (ch / cw));
        if (h > frame.Height()) {
            h = frame.Height();
            w = RoundHalfUp(h * (cw / ch));
        }
    } else {
        h = frame.Height();
        w = RoundHalfUp(h * (cw / ch));
        if (w > frame.Width()) {
            w = frame.Width();
            h = RoundHalfUp(w * (ch / cw));
        }
    }
    result = Centred(frame, w, h);
    return result;
}

CRect& FitRectInRect(CRect& result, const CRect& content, const CRect& frame, BOOL enlarge)
{
    // Leaving here on an empty rectangle also keeps the ratios below from dividing by zero.
    if (content.IsRectEmpty() || frame.IsRectEmpty()) {
        result = CRect(0, 0, 0, 0);
        return result;
    }
    const double cw = content.Width(), ch = content.Height();
    const double fw = frame.Width(), fh = frame.Height();
    const bool wider = content.Width() > frame.Width();
    const bool taller = content.Height() > frame.Height();
    // Content that already fits keeps its size and is only centred, unless enlarge asks for it to
    // grow to the frame.
    if (!wider && !taller) {
        const CRect centred = Centred(frame, content.Width(), content.Height());
        if (enlarge)
            return GrowRectToFit(result, centred, frame);
        result = centred;
        return result;
    }
    int w = 0, h = 0;
    auto widthLimited = [&] {
        w = frame.Width();
        h = RoundHalfUp(fw * ch / cw);
    };
    auto heightLimited = [&] {
        h = frame.Height();
        w = RoundHalfUp(fh * cw / ch);
    };
    // When one side alone is too long, scaling it down shortens the other, which fitted already,
    // so no second check is needed. When both are too long the height is tried first: 400 x 300 in
    // 200 x 100 gives 133 x 100.
    if (wider && !taller) {
        widthLimited();
    } else if (taller && !wider) {
        heightLimited();
    } else {
        heightLimited();
        if (w > frame.Width())
            widthLimited();
    }
    result = Centred(frame, w, h);
    return result;
}

CRect FitRectInRect(const CRect& content, const CRect& frame, BOOL enlarge)
{
    CRect result;
    return FitRectInRect(result, content, frame, enlarge);
}

namespace {

// Gives the address of a pixel's first byte, or null for no bitmap, another depth or a point
// outside, so the readers below need just one test.
const BYTE* PixelAt(const LtUserMemBitmap* bitmap, CPoint point, int depth)
{
    if (!bitmap || bitmap->GetBitsPerPixel() != depth || point.x < 0 || point.y < 0 ||
        point.x >= bitmap->GetWidth() || point.y >= bitmap->GetHeight())
        return nullptr;
    return bitmap->GetScanLine(point.y) + point.x * (depth / 8);
}

// Works on the four bytes separately and clamps each result, so an overflow in one channel cannot
// carry into the next: 0x80 plus 0xA0 gives 0xFF.
DWORD PerByte(DWORD a, DWORD b, int (*combine)(int, int))
{
    DWORD result = 0;
    for (int shift = 0; shift < 32; shift += 8)
        result |= static_cast<DWORD>(ClampByte(combine((a >> shift) & 0xFF, (b >> shift) & 0xFF))) << shift;
    return result;
}

} // namespace

int GetPixel24(const LtUserMemBitmap* bitmap, CPoint point, COLORREF& colour)
{
    const BYTE* p = PixelAt(bitmap, point, 24);
    // On failure the caller's colour is left untouched and the return value alone tells.
    if (!p)
        return 0;
    colour = RGB(p[2], p[1], p[0]);
    return 1;
}

int GetPixel32(const LtUserMemBitmap* bitmap, CPoint point, AlphaColorRef& colour)
{
    const BYTE* p = PixelAt(bitmap, point, 32);
    if (!p)
        return 0;
    colour = RGB(p[2], p[1], p[0]) | (static_cast<DWORD>(p[3]) << 24);
    return 1;
}

// The order differs from GetPixel32. Bytes 10 20 30 40 in hex give 0x40302010 here and 0x40102030
// there. A result of 0 may also be a real pixel with four zero bytes, which GetPixel32 can tell
// apart.
DWORD ReadPixel32(const LtUserMemBitmap* bitmap, CPoint point)
{
    const BYTE* p = PixelAt(bitmap, point, 32);
    return p ? (p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24)) : 0;
}

// Interpolates all four bytes, alpha included. From 200 to 100 at t = 0.25 gives 175; a t outside
// 0 to 1 extrapolates and is then clamped.
AlphaColorRef LerpColour(const AlphaColorRef& a, const AlphaColorRef& b, float t)
{
    DWORD result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int from = (a >> shift) & 0xFF, to = (b >> shift) & 0xFF;
        result |= static_cast<DWORD>(ClampByte(RoundToInt(from + (to - from) * static_cast<double>(t)))) << shift;
    }
    return result;
}

AlphaColorRef MixColours(AlphaColorRef a, AlphaColorRef b, float t) { return LerpColour(a, b, t); }

AlphaColorRef AddColoursSaturated(const AlphaColorRef& a, const AlphaColorRef& b)
{
    return PerByte(a, b, [](int x, int y) { return x + y; });
}

// Alpha is scaled along with the colour channels, so a factor below 1 also makes the colour more
// transparent.
AlphaColorRef ScaleColour(const AlphaColorRef& colour, float factor)
{
    DWORD result = 0;
    for (int shift = 0; shift < 32; shift += 8)
        result |= static_cast<DWORD>(ClampByte(RoundHalfUp(((colour >> shift) & 0xFF) * static_cast<double>(factor))))
                  << shift;
    return result;
}

COLORREF SetColourLuminance(COLORREF colour, int luminance)
{
    int red = GetRValue(colour), green = GetGValue(colour), blue = GetBValue(colour);
    Kernel::AdjustLuminosity(red, green, blue, std::clamp(luminance, 0, 255));
    return RGB(red, green, blue);
}

COLORREF AdjustColourLuminance(COLORREF colour, int delta)
{
    const int luminance = Kernel::GetLuminance(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    // The sum is taken in 64 bits so that an extreme delta clamps to 0 or 255 instead of
    // overflowing an int.
    const long long sum = static_cast<long long>(luminance) + delta;
    return SetColourLuminance(colour, static_cast<int>(std::clamp<long long>(sum, 0, 255)));
}

COLORREF SetColourSaturation(COLORREF colour, int saturation)
{
    int hue = 0, oldSaturation = 0, luminance = 0;
    Kernel::RGBToHSL(colour, hue, oldSaturation, luminance);
    // Only the low byte of the saturation counts, so 256 acts as 0; the luminance setters above
    // clamp instead.
    return Kernel::HSLToRGB(hue, saturation & 0xFF, luminance);
}

COLORREF SetColourSaturationLuminance(COLORREF colour, int saturation, int luminance)
{
    int hue = 0, oldSaturation = 0, oldLuminance = 0;
    Kernel::RGBToHSL(colour, hue, oldSaturation, oldLuminance);
    return Kernel::HSLToRGB(hue, saturation & 0xFF, luminance & 0xFF);
}

namespace {

// Clips both rectangles and calls copyRow(destination row, source row, width) for each row.
template <typename CopyRow>
void CopyRows(LtUserMemBitmap* destination, const CRect& destinationRect, LtUserMemBitmap* source,
              const CRect& sourceRect, int destinationDepth, int sourceDepth, CopyRow copyRow)
{
    if (!destination || !source || !destination->GetHandle() || !source->GetHandle())
        return;
    if (destination->GetBitsPerPixel() != destinationDepth || source->GetBitsPerPixel() != sourceDepth)
        return;
    // Copies are clipped, as the callers' rectangles are const. Clipping them as a pair keeps each
    // source pixel on its intended target.
    CRect from = sourceRect, to = destinationRect;
    ClipRectPair(source, from, destination, to);
    if (!IsRectInsideBitmap(source, from) || !IsRectInsideBitmap(destination, to))
        return;
    source->Lock();
    destination->Lock();
    // Rectangles of different size are not scaled: the common part at the top left is copied.
    const int width = std::min(from.Width(), to.Width());
    const int height = std::min(from.Height(), to.Height());
    const int sourceBytes = BytesPerPixel(source), destinationBytes = BytesPerPixel(destination);
    // A whole photo's rows go to several threads: a fresh destination's page faults are most of
    // the time, and they are taken in parallel.
    DrawRowsInParallel(width, height, [&](int first, int last) {
        // Blocks of rows may run at the same time, so copyRow must touch nothing but its own row.
        // Both bitmaps stay locked until all blocks are done.
        for (int i = first; i < last; ++i)
            copyRow(destination->GetScanLine(to.top + i) + to.left * destinationBytes,
                    source->GetScanLine(from.top + i) + from.left * sourceBytes, width);
    });
    source->Unlock();
    destination->Unlock();
}

} // namespace

void CopyBitmapRect(LtUserMemBitmap* destination, const CRect& destinationRect, LtUserMemBitmap* source,
                    const CRect& sourceRect)
{
    if (!destination || !source || destination->GetBitsPerPixel() != source->GetBitsPerPixel())
        return;
    const int depth = source->GetBitsPerPixel();
    const int bytes = (depth + 7) / 8;
    CopyRows(destination, destinationRect, source, sourceRect, depth, depth,
             [bytes](BYTE* to, const BYTE* from, int width) { std::memcpy(to, from, static_cast<std::size_t>(width) * bytes); });
}

void Copy32(LtUserMemBitmap* destination, const CRect& destinationRect, LtUserMemBitmap* source,
            const CRect& sourceRect)
{
    CopyRows(destination, destinationRect, source, sourceRect, 32, 32,
             [](BYTE* to, const BYTE* from, int width) { std::memcpy(to, from, static_cast<std::size_t>(width) * 4); });
}

void CopyVisiblePixels32(LtUserMemBitmap* destination, const CRect& destinationRect, LtUserMemBitmap* source,
                         const CRect& sourceRect)
{
    // A source pixel with any alpha above 0 replaces the target whole, its alpha included; nothing
    // is blended.
    CopyRows(destination, destinationRect, source, sourceRect, 32, 32, [](BYTE* to, const BYTE* from, int width) {
        for (int x = 0; x < width; ++x, to += 4, from += 4)
            if (from[3] != 0)
                std::memcpy(to, from, 4);
    });
}

void CopyRect24To32(LtUserMemBitmap* destination, const CRect& destinationRect, LtUserMemBitmap* source,
                    const CRect& sourceRect)
{
    // The steps differ, 4 bytes against 3, and each pixel gets alpha 255 because the source has
    // none to give.
    CopyRows(destination, destinationRect, source, sourceRect, 32, 24, [](BYTE* to, const BYTE* from, int width) {
        for (int x = 0; x < width; ++x, to += 4, from += 3) {
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = 255;
        }
    });
}
