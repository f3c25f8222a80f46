#pragma once
// Drawing a source bitmap into a rectangle of a destination bitmap through a transform that maps
// destination pixel positions to source positions: copies, blends and "over" composites, with an
// optional area filter when the picture is made smaller.
#include "outside/2d/O2DLt.h"
#include "src/imaging/BitmapRect.h"

class MaskAccessor;

struct ShrinkFilterOptions {
    BOOL enabled = FALSE;
    CSize filterSize{0, 0};
    CSize maxFilterSize{2147483647, 2147483647};

    ShrinkFilterOptions() = default;
    // On when the source rectangle is both wider and taller than the destination rectangle.
    ShrinkFilterOptions(const CRect& sourceRect, const CRect& destinationRect, CSize maximum);
    ShrinkFilterOptions(const CRect& sourceRect, const CRect& destinationRect);
    explicit ShrinkFilterOptions(CSize size);
    void Init(const CRect& sourceRect, const CRect& destinationRect, CSize maximum);
};

using TransformBlitParams = ShrinkFilterOptions;

void TransformComposite32(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                          const O2DLtBase& transform, const ShrinkFilterOptions& options);
void TransformBlend32(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                      const O2DLtBase& transform, const ShrinkFilterOptions& options);
void TransformBlend32To24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                          const O2DLtBase& transform, const ShrinkFilterOptions& options);
// The 32-bit picture blended over the ground's part under the place as TransformBlend32To24
// blends it, with, as its sharper picture, the picture's sharper form blended so over that part
// with each pixel doubled: what a surface of twice the density shows of the picture over the
// ground. Null unless the ground is 24-bit and holds the place and the picture has a sharper form.
Kernel::CPtr<LtUserMemBitmap> BlendOverGround(LtUserMemBitmap* ground, const CRect& place, LtUserMemBitmap* picture);
void TransformBlendOpacity32To24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                                 BYTE opacity, const O2DLtBase& transform, const ShrinkFilterOptions& options);
// The source blended by its alpha times a constant opacity over a 24- or 32-bit destination,
// whose own alpha is left as it is.
void BlendConstantAlpha32(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source, BYTE opacity,
                          const O2DLtBase& transform, const ShrinkFilterOptions& options);
void TransformBlendOpacity24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source, BYTE opacity,
                             const O2DLtBase& transform, const ShrinkFilterOptions& options);
void TransformCopy24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                     const O2DLtBase& transform, const ShrinkFilterOptions& options);
void TransformCopy32(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                     const O2DLtBase& transform, const ShrinkFilterOptions& options);
void TransformCopy32To24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                         const O2DLtBase& transform, const ShrinkFilterOptions& options);
void TransformCopy24To32(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                         const O2DLtBase& transform, const ShrinkFilterOptions& options);
// The source drawn only where the mask covers the destination pixel: a 32-bit source composited
// "over" (TransformComposite32's pixels), a 24-bit one copied opaque (TransformCopy24To32's).
void TransformCompositeMasked(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                              const O2DLtBase& transform, const ShrinkFilterOptions& options, const MaskAccessor& mask);
void TransformKeyFill32To24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                            const O2DLtBase& transform, COLORREF fill, COLORREF key);
void TransformSplitCopy24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                          LtUserMemBitmap* second, const CSize& splitPoint, BOOL splitRows,
                          const O2DLtBase& transform, const ShrinkFilterOptions& options);
void TransformSplitBlend32To24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                               LtUserMemBitmap* second, int splitX, int splitY, BOOL splitRows,
                               const O2DLtBase& transform, const ShrinkFilterOptions& options);

inline void TransformBlend32To24WithOpacity(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* source,
                                            BYTE opacity, const O2DLtBase& transform,
                                            const ShrinkFilterOptions& options)
{
    TransformBlendOpacity32To24(destination, rect, source, opacity, transform, options);
}
inline void SplitTransformCopy24(LtUserMemBitmap* destination, const CRect& rect, LtUserMemBitmap* first,
                                 LtUserMemBitmap* second, const CSize& splitPoint, int orientation,
                                 const O2DLtBase& transform, const ShrinkFilterOptions& options)
{
    TransformSplitCopy24(destination, rect, first, second, splitPoint, orientation == 1, transform, options);
}
