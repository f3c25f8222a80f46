/*
 * Declares the operations that paint into an LtUserMemBitmap or examine its alpha, and defines
 * inline the small pieces that callers can have without a function call. Colours travel as packed
 * COLORREF or AlphaColorRef values with red in the lowest byte, whereas CompositePixelOver and
 * BlendPixel take blue, green, red and alpha apart, blue first, as BlendPixel finds the bytes of a
 * pixel. The inline wrappers add no work of their own: two run the vertical gradient and one the
 * 24-bit blended frame.
 */
#pragma once
// Solid, blended and gradient fills, bevel frames, and the upkeep and measures of the alpha
// channel of 32-bit bitmaps.
#include "outside/kernel/PixelMath.h"
#include "src/imaging/BitmapRect.h"

#include <vector>

int FillRect24(LtUserMemBitmap* bitmap, const CRect* rect, COLORREF colour);
int FillRect32(LtUserMemBitmap* bitmap, const CRect* rect, AlphaColorRef colour);
int FillRect8(LtUserMemBitmap* bitmap, const CRect* rect, BYTE index);
int FillRect8Nearest(LtUserMemBitmap* bitmap, const CRect* rect, COLORREF colour);
void BlendFillRect24(LtUserMemBitmap* bitmap, const CRect& rect, AlphaColorRef colour);
void BlendFillRect32(LtUserMemBitmap* bitmap, const CRect& rect, AlphaColorRef colour);
int FillGradientHorizontal24(LtUserMemBitmap* bitmap, const CRect& rect, AlphaColorRef start, AlphaColorRef end);
int FillGradientVertical24(LtUserMemBitmap* bitmap, const CRect& rect, AlphaColorRef start, AlphaColorRef end);
int FillGradientVertical32(LtUserMemBitmap* bitmap, const CRect& rect, AlphaColorRef start, AlphaColorRef end);
inline int FillGradient24(LtUserMemBitmap* bitmap, const CRect& rect, AlphaColorRef top, AlphaColorRef bottom)
{
    // The top colour is passed as the start and the bottom colour as the end of the vertical
    // gradient; a change to that routine therefore shows here and in GradientFillRect24 alike.
    return FillGradientVertical24(bitmap, rect, top, bottom);
}
inline int GradientFillRect24(LtUserMemBitmap* bitmap, const CRect& rect, AlphaColorRef top, AlphaColorRef bottom)
{
    return FillGradientVertical24(bitmap, rect, top, bottom);
}
int FillRowsShaded24(LtUserMemBitmap* bitmap, const CRect& rect, int firstRow, int endRow, int luminanceDelta,
                     const std::vector<COLORREF>& colours);

// Colour 1 paints the left and top strips, colour 2 the right and bottom strips.
void FillRectFrame24(const CRect& frame, CSize thickness, COLORREF colour1, COLORREF colour2, const CRect& clip,
                     LtUserMemBitmap* bitmap);
void FillRectFrame32(const CRect& frame, CSize thickness, AlphaColorRef colour1, AlphaColorRef colour2,
                     const CRect& clip, LtUserMemBitmap* bitmap);
void BlendFrame24(const CRect& frame, CSize thickness, AlphaColorRef colour1, AlphaColorRef colour2,
                  const CRect& clip, LtUserMemBitmap* bitmap);
void BlendFrame32(const CRect& frame, CSize thickness, AlphaColorRef colour1, AlphaColorRef colour2,
                  const CRect& clip, LtUserMemBitmap* bitmap);
inline void BlendFrameRect24(const CRect& frame, CSize thickness, AlphaColorRef colour1, AlphaColorRef colour2,
                             const CRect& clip, LtUserMemBitmap* bitmap)
{
    BlendFrame24(frame, thickness, colour1, colour2, clip, bitmap);
}
void FillFrameSides24(const CRect& frame, int left, int top, int right, int bottom, COLORREF colour1,
                      COLORREF colour2, const CRect& clip, LtUserMemBitmap* bitmap);
void FillFrameSides32(const CRect& frame, int left, int top, int right, int bottom, AlphaColorRef colour1,
                      AlphaColorRef colour2, const CRect& clip, LtUserMemBitmap* bitmap);

int SetAlpha32(LtUserMemBitmap* bitmap, const CRect* rect, BYTE alpha);
int ReplaceColour32(LtUserMemBitmap* bitmap, const CRect* rect, COLORREF from, COLORREF to);
int FlattenTranslucent32(LtUserMemBitmap* bitmap, const CRect* rect, DWORD value);
int ReplaceAlphaValue32(LtUserMemBitmap* bitmap, const CRect* rect, BYTE alpha, DWORD value);
int GreyVisiblePixels32(LtUserMemBitmap* bitmap);
void GetAlphaColumns32(const LtUserMemBitmap* bitmap, CRect& rect);
void GetAlphaRows32(const LtUserMemBitmap* bitmap, CRect& rect);
void GetAlphaBounds32(const LtUserMemBitmap* bitmap, CRect& rect);
bool IsFullyTransparent32(const LtUserMemBitmap* bitmap);
bool IsFullyOpaque32(const LtUserMemBitmap* bitmap);

// The "over" composite of one colour b, g, r, a onto a 32-bit pixel with straight alpha.
void CompositePixelOver(BYTE* pixel, int blue, int green, int red, int alpha);
// Blend of one colour with alpha a over the colour bytes of a pixel. Inline: the resampling
// loops call it for every pixel.
inline void BlendPixel(BYTE* pixel, int blue, int green, int red, int alpha)
{
    // Alpha 0 gives the pixel full weight and the colour none, so leaving early keeps the bytes
    // exactly as they are and saves three divisions.
    if (alpha == 0)
        return;
    // Alpha 255 is the opposite end: the colour replaces the pixel outright. Neither here nor in
    // the blend below is a fourth byte touched, so the routine suits 24-bit pixels too and leaves
    // the alpha of a 32-bit pixel as it was.
    if (alpha == 255) {
        pixel[0] = static_cast<BYTE>(blue);
        pixel[1] = static_cast<BYTE>(green);
        pixel[2] = static_cast<BYTE>(red);
        return;
    }
    // The two weights add up to 255, so the result stays within a byte provided that colour and
    // alpha are themselves 0 to 255. For a stored blue of 100, a colour of 200 and alpha 51 the
    // sum is 100 * 204 + 200 * 51 = 30600, which divided by 255 gives 120.
    pixel[0] = static_cast<BYTE>(Div255(pixel[0] * (255 - alpha) + blue * alpha));
    pixel[1] = static_cast<BYTE>(Div255(pixel[1] * (255 - alpha) + green * alpha));
    pixel[2] = static_cast<BYTE>(Div255(pixel[2] * (255 - alpha) + red * alpha));
}
