#include "src/imaging/ApplyTransform.h"

#include "src/imaging/BitmapFill.h"
#include "src/imaging/TransformBlit.h"

#include <cmath>

BOOL ApplyTransformToBitmaps(LtUserMemBitmapArray& bitmaps, const O2DLtGeneral& transform, COLORREF background)
{
    if (transform == O2DLtGeneral())
        return TRUE;
    const double m11 = transform.GetM11(), m12 = transform.GetM12(), m21 = transform.GetM21(), m22 = transform.GetM22();
    const double determinant = m11 * m22 - m12 * m21;
    if (!std::isfinite(determinant) || determinant == 0.0)
        return FALSE;
    for (INT_PTR i = 0; i < bitmaps.GetSize(); ++i) {
        LtUserMemBitmap* source = bitmaps[i];
        const int depth = source ? source->GetBitsPerPixel() : 0;
        if (depth != 24 && depth != 32)
            continue;
        const CRect bounds = transform.ApplyTo(CRect(0, 0, source->GetWidth(), source->GetHeight()));
        LtUserMemBitmapPtr result(new LtUserMemBitmap);
        if (!result->Create(CSize(bounds.Width(), bounds.Height()), depth, source->GetColourOrder(), 1))
            return FALSE;
        if (depth == 24)
            FillRect24(result, nullptr, background);
        else
            FillRect32(result, nullptr, background | 0xFF000000u);
        // The drawing routines map result pixels back to source pixels.
        const double t13 = transform.GetM13() - bounds.left, t23 = transform.GetM23() - bounds.top;
        const O2DLtGeneral inverse(m22 / determinant, -m12 / determinant, (m12 * t23 - m22 * t13) / determinant,
                                   -m21 / determinant, m11 / determinant, (m21 * t13 - m11 * t23) / determinant);
        const CRect all(0, 0, bounds.Width(), bounds.Height());
        if (depth == 24)
            TransformCopy24(result, all, source, inverse, ShrinkFilterOptions());
        else
            TransformCopy32(result, all, source, inverse, ShrinkFilterOptions());
        bitmaps[i] = result;
    }
    return TRUE;
}
