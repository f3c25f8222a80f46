/*
 * Collects brush strokes in a 32-bit paint layer as large as the photo and lays that layer over a
 * source image into the output. Attach makes the layer and points the WinPaintContext base at it,
 * and AccumulateDirty then gathers the brush's changed rectangles. Both composites take the same
 * path: choose an area, copy the source there into a scratch bitmap, blend, and write the scratch
 * to the output. Starting from the source keeps repeated passes from thickening the paint,
 * provided the output is a different bitmap.
 */
#include "src/fixphoto/retouch/BrushContext.h"

#include "outside/kernel/PixelMath.h"
#include "outside/raster/LayerBlend.h"
#include "src/imaging/BitmapRect.h"

#include <cstring>

namespace {

CRect BoundsOf(const LtUserMemBitmap* bitmap)
{
    return bitmap ? CRect(0, 0, bitmap->GetWidth(), bitmap->GetHeight()) : CRect();
}

// Zeroes four bytes per pixel, alpha included, so it fits 32-bit bitmaps only. A null bitmap has
// empty bounds and ends at the intersection test.
void Clear(LtUserMemBitmap* bitmap, const CRect& rect)
{
    CRect inside;
    const CRect bounds = BoundsOf(bitmap);
    if (!inside.IntersectRect(&rect, &bounds))
        return;
    for (int y = inside.top; y < inside.bottom; ++y)
        std::memset(bitmap->GetScanLine(y) + std::ptrdiff_t(inside.left) * 4, 0, std::size_t(inside.Width()) * 4);
}

} // namespace

void BrushContext::Attach(LtUserMemBitmap* source, LtUserMemBitmap* output)
{
    m_dirty.SetRectEmpty();
    m_source = source;
    m_output = output;
    MakePaintLayer(source ? source->GetWidth() : 0, source ? source->GetHeight() : 0);
}

void BrushContext::MakePaintLayer(int width, int height)
{
    m_paintLayer = new LtUserMemBitmap;
    // A missing source arrives as 0 by 0 and, like a failed Create, leaves an empty layer, not a
    // null pointer. New memory is cleared because blending reads the layer's alpha.
    if (width <= 0 || height <= 0 || !m_paintLayer->Create(CSize(width, height), 32, Kernel::kColourOrderBGR, 1))
        m_paintLayer->Empty();
    else
        Clear(m_paintLayer.GetPtr(), BoundsOf(m_paintLayer.GetPtr()));
    m_paintTarget = m_paintLayer->CreateKernelBitmap();
    SetTargetBitmap(m_paintTarget.GetPtr());
    // The brush draws in its own units: position kBrushUnitsPerPixel lands on pixel 1. The clip is
    // converted back to those units so that it spans the whole layer.
    const O2DLtGeneral toPixels = O2DLtGeneral(O2DLtScale(kBrushUnitsPerPixel)).GetInverse();
    SetTransform(toPixels);
    SetRegion(nullptr);
    const CRect inBrushUnits = toPixels.GetInverse().ApplyTo(CRect(0, 0, width, height));
    SetClip(&inBrushUnits);
}

void BrushContext::Reattach(LtUserMemBitmap* source, LtUserMemBitmap* output, BOOL clear)
{
    m_source = source;
    m_output = output;
    const CRect layer = BoundsOf(m_paintLayer.GetPtr()), image = BoundsOf(source);
    if (layer.Size() != image.Size())
        MakePaintLayer(image.Width(), image.Height());
    else if (clear)
        Clear(m_paintLayer.GetPtr(), m_dirty);
    // Emptied only now, because the clearing above uses it to find the old paint; changes that
    // were never accumulated would stay. With clear FALSE the paint is kept but no longer counts
    // as dirty.
    m_dirty.SetRectEmpty();
}

void BrushContext::SetBrush(Brush* brush)
{
    m_brush = brush;
    WinPaintContext::SetBrush(brush);
}

CRect BrushContext::GetBrushChangedRect() const
{
    return m_brush ? m_brush->GetChangedRect() : CRect();
}

// The union is one enclosing rectangle: spans 10 to 20 and 30 to 40 give 10 to 40, gap included.
void BrushContext::AccumulateDirty()
{
    const CRect changed = GetBrushChangedRect();
    m_dirty.UnionRect(&m_dirty, &changed);
}

// The paint layer and dirty rectangle survive, so a later Reattach can still keep or clear the
// paint.
void BrushContext::ReleaseImages()
{
    m_scratch = nullptr;
    m_output = nullptr;
    m_source = nullptr;
}

void BrushContext::EnsureScratch(int w, int h)
{
    if (!m_source)
        return;
    if (m_scratch && m_scratch->GetWidth() >= w && m_scratch->GetHeight() >= h)
        return;
    m_scratch = new LtUserMemBitmap;
    // The spare 30 percent lets a growing area reuse the bitmap: 100 by 50 allocates 130 by 65.
    // After a failed Create the null m_scratch makes PrepareScratch give up.
    const CSize size(w + RoundToInt(0.3 * w), h + RoundToInt(0.3 * h));
    if (!m_scratch->Create(size, m_source->GetBitsPerPixel(), m_source->GetColourOrder(),
                           m_source->GetViewPerspective()))
        m_scratch = nullptr;
}

CRect BrushContext::SelectArea(int area) const
{
    CRect selected;
    if (area == kAreaBrushChange)
        selected = GetBrushChangedRect();
    else if (area == kAreaDirty)
        selected = m_dirty;
    // Cutting to the photo turns a span of -5 to 20 into 0 to 20. A missing source or an unknown
    // area value ends in an empty rectangle.
    const CRect image = BoundsOf(m_source.GetPtr());
    if (area == kAreaNone || !selected.IntersectRect(&selected, &image))
        return CRect();
    return selected;
}

bool BrushContext::PrepareScratch(LtUserMemBitmap* source, const CRect& area, O2DLtGeneral& transform)
{
    if (area.IsRectEmpty() || !m_output || !source)
        return false;
    EnsureScratch(area.Width(), area.Height());
    if (!m_scratch)
        return false;
    const CRect scratchRect(0, 0, area.Width(), area.Height());
    CopyBitmapRect(m_scratch.GetPtr(), scratchRect, source, area);
    // Maps scratch to image coordinates: for an area whose corner is 40, 30, scratch pixel 0, 0
    // goes to 40, 30.
    transform = O2DLtGeneral(scratchRect, area);
    return true;
}

void BrushContext::LayerBlend(const CRect& scratchRect, const O2DLtGeneral& transform)
{
    Kernel::CPtr<Kernel::CBaseBitmap> scratch = m_scratch->CreateKernelBitmap();
    Kernel::CPtr<Kernel::CBaseBitmap> layer = m_paintLayer->CreateKernelBitmap();
    if (!scratch || !layer)
        return;
    // The scratch can be larger than the area, so the blend is limited to the part in use.
    scratch->SetClipRect(scratchRect);
    BlendLayerLT(scratch.GetPtr(), layer.GetPtr(), transform, m_opacity, m_mode.GetBlendType(), 0, nullptr, false, 7);
}

void BrushContext::WriteScratch(const CRect& area)
{
    CopyBitmapRect(m_output.GetPtr(), area, m_scratch.GetPtr(), CRect(0, 0, area.Width(), area.Height()));
}

// Returns the chosen rectangle even when no scratch could be prepared and nothing was written.
CRect BrushContext::Composite(int area)
{
    const CRect selected = SelectArea(area);
    O2DLtGeneral transform;
    if (!PrepareScratch(m_source.GetPtr(), selected, transform))
        return selected;
    LayerBlend(CRect(0, 0, selected.Width(), selected.Height()), transform);
    WriteScratch(selected);
    return selected;
}

// The paint layer's alpha decides how much of maskSource replaces source; its colour, m_opacity
// and m_mode play no part.
CRect BrushContext::CompositeMask(LtUserMemBitmap* source, LtUserMemBitmap* maskSource, int area)
{
    const CRect selected = SelectArea(area);
    O2DLtGeneral transform;
    if (!PrepareScratch(source, selected, transform))
        return selected;
    MaskBlend(m_scratch.GetPtr(), maskSource, m_paintLayer.GetPtr(), CRect(0, 0, selected.Width(), selected.Height()),
              transform);
    WriteScratch(selected);
    return selected;
}

void BrushContext::MaskBlend(LtUserMemBitmap* destination, LtUserMemBitmap* maskSource, LtUserMemBitmap* coverage,
                             const CRect& rect, const O2DLtGeneral& transform)
{
    // Rotation and shear are refused because the loops use only the transform's scale and shift
    // terms.
    if (!destination || !maskSource || !coverage || destination->GetBitsPerPixel() != 32 ||
        maskSource->GetBitsPerPixel() != 32 || coverage->GetBitsPerPixel() != 32 || transform.IsRotateOrShear())
        return;
    CRect clipped = rect, image = transform.ApplyTo(rect);
    image.NormalizeRect();
    const CRect destinationBounds = BoundsOf(destination), maskBounds = BoundsOf(maskSource);
    if (!clipped.IntersectRect(&clipped, &destinationBounds) || !image.IntersectRect(&image, &maskBounds))
        return;
    const int maskWidth = maskSource->GetWidth(), maskHeight = maskSource->GetHeight();
    const int coverageWidth = coverage->GetWidth(), coverageHeight = coverage->GetHeight();
    const double m11 = transform.GetM11(), m13 = transform.GetM13(), m22 = transform.GetM22(),
                 m23 = transform.GetM23();
    for (int i = clipped.top; i < clipped.bottom; ++i) {
        // Pixel centres are mapped, hence the halves: row 2 with scale 1 and shift 30 gives 2.5 +
        // 30 - 0.5 = 32.
        const int e = RoundHalfUp((i + 0.5) * m22 + m23 - 0.5);
        if (e < 0 || e >= maskHeight || e >= coverageHeight)
            continue;
        BYTE* d = destination->GetScanLine(i) + std::ptrdiff_t(clipped.left) * 4;
        const BYTE* maskRow = maskSource->GetScanLine(e);
        const BYTE* coverageRow = coverage->GetScanLine(e);
        for (int j = clipped.left; j < clipped.right; ++j, d += 4) {
            const int l = RoundHalfUp((j + 0.5) * m11 + m13 - 0.5);
            if (l < 0 || l >= maskWidth || l >= coverageWidth)
                continue;
            const int u = coverageRow[std::ptrdiff_t(l) * 4 + 3], v = d[3];
            const BYTE* s = maskRow + std::ptrdiff_t(l) * 4;
            if (u == 0)
                continue;
            // With full coverage, or nothing beneath, the colour is copied unmixed and the
            // coverage becomes the alpha.
            if (u == 255 || v == 0) {
                d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = BYTE(u);
            } else if (v == 255) {
                // An opaque destination stays opaque: 100 under 200 at coverage 128 gives 38300 /
                // 255, about 150.
                for (int c = 0; c < 3; ++c)
                    d[c] = BYTE(Div255(d[c] * (255 - u) + s[c] * u));
            } else {
                // Premultiplied source-over, then back to straight colour.
                const int a = v + Div255((255 - v) * u);
                // With v = 204 and u = 85, a is 204 + 17 = 221. A channel of 150 under 30 gives 80
                // + 10 = 90 premultiplied, and 90 * 255 / 221 rounds to 104.
                for (int c = 0; c < 3; ++c) {
                    const int premultiplied = Div255Squared(d[c] * v * (255 - u)) + Div255(s[c] * u);
                    d[c] = BYTE(a ? ClampByte(RoundHalfUp(premultiplied * 255.0 / a)) : premultiplied);
                }
                d[3] = BYTE(a);
            }
        }
    }
}
