/*
 * Declares stateless helpers for clipping and fitting rectangles, packed colour arithmetic, pixel
 * reads and rectangle copies. A caller usually clips first, tests the outcome with
 * IsRectInsideBitmap and only then touches pixels; the copy routines do both by themselves.
 */
#pragma once
// Rectangle arithmetic against bitmaps, colour arithmetic and rectangle copies between bitmaps.
#include "src/imaging/LtUserMemBitmap.h"

// 0xAABBGGRR: a COLORREF with alpha in the top byte (255 opaque).
using AlphaColorRef = DWORD;

// Needs the test of IsRectInsideBitmap afterwards, as a rectangle outside the bitmap can come back
// inverted.
void ClipRectToBitmap(const LtUserMemBitmap* bitmap, CRect& rect);
// For copies between two bitmaps: an edge cut from one rectangle is cut from the other too.
void ClipRectPair(const LtUserMemBitmap* bitmapA, CRect& rectA, const LtUserMemBitmap* bitmapB, CRect& rectB);
bool IsRectInsideBitmap(const LtUserMemBitmap* bitmap, const CRect& rect);
// The result is assigned last, so it may be the same object as content or frame. The returned
// reference is the result argument itself.
CRect& FitRectInRect(CRect& result, const CRect& content, const CRect& frame, BOOL enlarge);
CRect FitRectInRect(const CRect& content, const CRect& frame, BOOL enlarge);
CRect& GrowRectToFit(CRect& result, const CRect& content, const CRect& frame);

int GetPixel24(const LtUserMemBitmap* bitmap, CPoint point, COLORREF& colour);
int GetPixel32(const LtUserMemBitmap* bitmap, CPoint point, AlphaColorRef& colour);
// The pixel at point as 0xAARRGGBB; 0 outside the bitmap.
DWORD ReadPixel32(const LtUserMemBitmap* bitmap, CPoint point);
// Both bounds of t are exact: 0 gives a and 1 gives b.
AlphaColorRef LerpColour(const AlphaColorRef& a, const AlphaColorRef& b, float t);
AlphaColorRef MixColours(AlphaColorRef a, AlphaColorRef b, float t);
AlphaColorRef AddColoursSaturated(const AlphaColorRef& a, const AlphaColorRef& b);
AlphaColorRef ScaleColour(const AlphaColorRef& colour, float factor);
COLORREF AdjustColourLuminance(COLORREF colour, int delta);
COLORREF SetColourLuminance(COLORREF colour, int luminance);
COLORREF SetColourSaturation(COLORREF colour, int saturation);
COLORREF SetColourSaturationLuminance(COLORREF colour, int saturation, int luminance);

void CopyBitmapRect(LtUserMemBitmap* destination, const CRect& destinationRect, LtUserMemBitmap* source,
                    const CRect& sourceRect);
void Copy32(LtUserMemBitmap* destination, const CRect& destinationRect, LtUserMemBitmap* source,
            const CRect& sourceRect);
void CopyVisiblePixels32(LtUserMemBitmap* destination, const CRect& destinationRect, LtUserMemBitmap* source,
                         const CRect& sourceRect);
void CopyRect24To32(LtUserMemBitmap* destination, const CRect& destinationRect, LtUserMemBitmap* source,
                    const CRect& sourceRect);

// Bytes per pixel of a bitmap's depth, rounded up.
inline int BytesPerPixel(const LtUserMemBitmap* bitmap) { return (bitmap->GetBitsPerPixel() + 7) / 8; }
