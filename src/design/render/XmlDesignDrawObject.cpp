/*
 * Turns a design object into a cached 32-bit bitmap and blends that bitmap into a page. Render
 * runs RenderPart for each part; an outline object works out its geometry, draws into a temporary
 * context and hands the pixels to ApplyEffectsAndStore, which fills m_cachedBitmap for Composite
 * to place. The render lock guards the cached bitmap, the effects and the render mark, while the
 * shape lock guards the outline, the margins and their marks. RenderPart takes the shape lock
 * while holding the render lock, so code that holds the shape lock must not ask for the render
 * lock.
 */
#include "src/design/render/XmlDesignDrawObject.h"

#include "outside/gdi/LtBitmap.h"
#include "outside/raster/Deformer.h"
#include "src/design/model/XmlDesignItemRoot.h"
#include "src/design/model/XmlDesignText.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/DIBSectionBitmap.h"
#include "src/imaging/TransformBlit.h"

#include <algorithm>
#include <cmath>

namespace {

// The smallest whole-pixel rectangle holding the rectangle mapped through the transform.
CRect MapOut(const O2DLtBase& transform, const O2DDblRect& rect)
{
    // The corners are mapped one by one and boxed afterwards, because a rotated rectangle is no
    // longer a rectangle along the axes.
    O2DDblQuad quad(rect);
    quad.ApplyTransform(transform);
    return CeilRect(quad.GetBBox());
}

// Margins are four outward distances, not a rectangle: (1, 2, 3, 4) around (0, 0, 10, 10) gives
// (-1, -2, 13, 14).
O2DDblRect Grow(const O2DDblRect& rect, const O2DDblRect& margins)
{
    return O2DDblRect(rect.left - margins.left, rect.top - margins.top, rect.right + margins.right,
                      rect.bottom + margins.bottom);
}

O2DDblRect Union(const O2DDblRect& a, const O2DDblRect& b)
{
    return O2DDblRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom));
}

O2DDblPoint Middle(const O2DDblPoint& a, const O2DDblPoint& b)
{
    return O2DDblPoint((a.x + b.x) / 2, (a.y + b.y) / 2);
}

// The anchor of a translate alignment on the quad; the item's centre (the origin) for any other value.
O2DDblPoint Anchor(const O2DDblQuad& quad, int align)
{
    // Values 0 to 8 form a three by three grid: 0 to 2 run along the edge from v3 to v2, 3 to 5
    // across the middle, 6 to 8 along the edge from v0 to v1.
    const O2DDblPoint v0 = quad.GetVertex(0), v1 = quad.GetVertex(1), v2 = quad.GetVertex(2), v3 = quad.GetVertex(3);
    switch (align) {
    case 0: return v3;
    case 1: return Middle(v3, v2);
    case 2: return v2;
    case 3: return Middle(v0, v3);
    // The middle of a diagonal is the centre of the quad even after rotation.
    case 4: return Middle(v0, v2);
    case 5: return Middle(v1, v2);
    case 6: return v0;
    case 7: return Middle(v0, v1);
    case 8: return v1;
    default: return O2DDblPoint();
    }
}

O2DLtRotate RotationOf(const XmlTransform& transform)
{
    // The rotation goes in as a whole number of hundredths, so 12.34 becomes 1234. Rounding rather
    // than truncating keeps a product just below a whole number from losing a hundredth.
    return O2DLtRotate(static_cast<int>(std::lround(transform.GetRotate() * 100.0)));
}

} // namespace

// Low edges go down and high edges go up, for negative values too: (0.2, -0.5, 9.1, 10) becomes
// (0, -1, 10, 10).
CRect CeilRect(const O2DDblRect& rect)
{
    return CRect(static_cast<int>(std::floor(rect.left)), static_cast<int>(std::floor(rect.top)),
                 static_cast<int>(std::ceil(rect.right)), static_cast<int>(std::ceil(rect.bottom)));
}

// This is a cast across the inheritance tree: it succeeds only when the complete object also
// derives from the model class. During construction or destruction of a base the derived part does
// not count, so the answer can be null there. The const overloads still hand out a mutable
// pointer.
XmlTransform* IXmlDesign::GetTransform() const
{
    return dynamic_cast<XmlTransform*>(const_cast<IXmlDesign*>(this));
}

XmlTransform* IXmlDesign::GetTransform()
{
    return dynamic_cast<XmlTransform*>(this);
}

XmlDesignItemRoot* IXmlDesign::GetItemRoot() const
{
    return dynamic_cast<XmlDesignItemRoot*>(const_cast<IXmlDesign*>(this));
}

XmlDesignItemRoot* IXmlDesign::GetItemRoot()
{
    return dynamic_cast<XmlDesignItemRoot*>(this);
}

XmlDesignText* IXmlDesign::GetText() const
{
    return dynamic_cast<XmlDesignText*>(const_cast<IXmlDesign*>(this));
}

XmlDesignText* IXmlDesign::GetText()
{
    return dynamic_cast<XmlDesignText*>(this);
}

XmlDesignDrawObject::XmlDesignDrawObject(int layoutDpi) : m_layoutDpi(layoutDpi) {}

XmlDesignDrawObject::~XmlDesignDrawObject() = default;

// Parts must run in rising order, since part 0 starts a new cached bitmap and the later ones blend
// over it. With no render due RenderPart returns early for outline objects, leaving just the
// composite. The return value reports the composite alone.
bool XmlDesignDrawObject::Render(OrvelGDI::CBitmapRC* target, const XmlDesignRendererInfo& info)
{
    for (int part = 0; part < GetPartCount(); ++part)
        RenderPart(info, part);
    return Composite(target, info);
}

bool XmlDesignDrawObject::Composite(OrvelGDI::CBitmapRC* target, const XmlDesignRendererInfo& info)
{
    if (!target || !GetCachedBitmap())
        return false;
    Kernel::CPtr<LtUserMemBitmap> wrapped = WrapTarget(*target);
    return wrapped && CompositeInto(wrapped.GetPtr(), info);
}

bool XmlDesignDrawObject::CompositeInto(LtUserMemBitmap* target, const XmlDesignRendererInfo& info)
{
    Kernel::CPtr<LtUserMemBitmap> cached = GetCachedBitmap();
    if (!cached || !target)
        return false;
    // Only the bounds are requested, because they include the reach of the effects, as the cached
    // bitmap does.
    CRect bounds;
    GetBounds(nullptr, nullptr, nullptr, &bounds);
    CRect place = MapOut(info.GetDesignToDevice(), O2DDblRect(bounds));
    place.NormalizeRect();
    // The place gives just the top left corner. The size comes from the cached bitmap, which may
    // be larger by the part padding, so its pixels are not stretched.
    const CRect destination(place.TopLeft(), CSize(cached->GetWidth(), cached->GetHeight()));
    // Maps target pixels back to cached ones: with the destination at left 40, target column 40
    // reads cached column 0.
    const O2DLtTranslate toCached(-destination.left, -destination.top);
    const ShrinkFilterOptions options;
    if (target->GetBitsPerPixel() == 32)
        TransformBlend32(target, destination, cached.GetPtr(), toCached, options);
    else if (target->GetBitsPerPixel() == 24)
        TransformBlend32To24(target, destination, cached.GetPtr(), toCached, options);
    else
        return false;
    return true;
}

void XmlDesignDrawObject::InvalidateRender(bool flag)
{
    std::lock_guard<std::recursive_mutex> hold(m_renderLock);
    m_renderNeeded = m_renderNeeded || flag;
}

void XmlDesignDrawObject::InvalidateShape(bool flag)
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    m_shapeNeeded = m_shapeNeeded || flag;
}

bool XmlDesignDrawObject::IsRenderNeeded()
{
    std::lock_guard<std::recursive_mutex> hold(m_renderLock);
    return m_renderNeeded;
}

bool XmlDesignDrawObject::IsShapeNeeded()
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    return m_shapeNeeded;
}

// A null output is passed on as a null quad, so the indices of quads and outs must stay in the
// same order. Rotated quads are reduced to their bounding boxes here.
void XmlDesignDrawObject::GetBounds(CRect* frame, CRect* shape, CRect* extent, CRect* bounds)
{
    O2DDblQuad quads[4];
    GetGeometry(frame ? &quads[0] : nullptr, shape ? &quads[1] : nullptr, extent ? &quads[2] : nullptr,
                bounds ? &quads[3] : nullptr, nullptr);
    CRect* outs[4] = {frame, shape, extent, bounds};
    for (int i = 0; i < 4; ++i)
        if (outs[i])
            *outs[i] = CeilRect(quads[i].GetBBox());
}

// For an outline object this still brings the shape and margins up to date, since the placement
// depends on the outline's box.
void XmlDesignDrawObject::GetItemTransform(O2DLtGeneral* transform)
{
    GetGeometry(nullptr, nullptr, nullptr, nullptr, transform);
}

void XmlDesignDrawObject::SetLayerEffects(const CLayerEffects& effects)
{
    {
        std::lock_guard<std::recursive_mutex> hold(m_renderLock);
        m_layerEffects = effects;
    }
    InvalidateRender(true);
}

Kernel::CPtr<LtUserMemBitmap> XmlDesignDrawObject::GetCachedBitmap()
{
    std::lock_guard<std::recursive_mutex> hold(m_renderLock);
    return m_cachedBitmap;
}

Kernel::CPtr<LtUserMemBitmap> XmlDesignDrawObject::WrapTarget(OrvelGDI::CBitmapRC& target)
{
    Kernel::CPtr<Kernel::CBaseBitmap> section = DIBSectionBitmap::FromSection(target.GetBitmap());
    if (!section)
        return nullptr;
    Kernel::CPtr<LtUserMemBitmap> wrapped(new LtUserMemBitmap);
    if (!wrapped->CreateFromBaseBitmap(section.GetPtr(), TRUE))
        return nullptr;
    return wrapped;
}

// Takes no lock itself, so the caller must hold the render lock, as RenderPart does. On a failure
// before the store, the cached bitmap stays as it was.
void XmlDesignDrawObject::ApplyEffectsAndStore(const XmlDesignRendererInfo& info, int part,
                                               OrvelGDI::CBitmapRC* partTarget)
{
    Kernel::CPtr<Kernel::CBaseBitmap> source = DIBSectionBitmap::FromSection(partTarget->GetBitmap());
    Kernel::CPtr<LtUserMemBitmap> wrapped(new LtUserMemBitmap);
    if (!source || !wrapped->CreateFromBaseBitmap(source.GetPtr(), TRUE))
        return;
    // The box of the pixels that have alpha, from which the reach of the effects is measured.
    CRect content;
    GetAlphaBounds32(wrapped.GetPtr(), content);
    Kernel::CPtr<CLtBitmap> result(new CLtBitmap);
    if (!result->Create(source->Width(), source->Height(), 32))
        return;
    // Scaling is done on a copy. On the member it would add up with every part and every render.
    CLayerEffects effects(m_layerEffects);
    effects.MultiplyScale(info.GetEffectsScale());
    FitEffectsScale(effects, content, CRect(0, 0, source->Width(), source->Height()), 0);
    // The three steps depend on one another and stop at the first failure; Close follows on both
    // paths.
    if (!effects.Open(source.GetPtr()) || !effects.PreProcess() || !effects.Draw(*result, 255, 0)) {
        effects.Close();
        return;
    }
    effects.Close();
    // The member is replaced only once the new bitmap has been filled. Running a later part twice
    // without part 0 in between would blend it twice.
    if (part == 0) {
        Kernel::CPtr<LtUserMemBitmap> stored(new LtUserMemBitmap);
        if (stored->CreateFromBaseBitmap(result.GetPtr(), FALSE))
            m_cachedBitmap = stored;
        return;
    }
    // The loop below steps four bytes per pixel in both bitmaps, so a cached bitmap of another
    // depth cannot be used.
    if (!m_cachedBitmap || m_cachedBitmap->GetBitsPerPixel() != 32)
        return;
    // Pixel for pixel: both bitmaps share the part's device frame.
    const int width = std::min(result->Width(), m_cachedBitmap->GetWidth());
    const int height = std::min(result->Height(), m_cachedBitmap->GetHeight());
    for (int y = 0; y < height; ++y) {
        const BYTE* in = result->Row(y);
        BYTE* out = m_cachedBitmap->GetScanLine(y);
        for (int x = 0; x < width; ++x, in += 4, out += 4)
            CompositePixelOver(out, in[0], in[1], in[2], in[3]);
    }
}

// Shrinks the effects until content and effects lie within the bitmap, or the depth limit is
// reached. A bitmap 200 wide that needs 250 gives 200 / 250 - 0.001 = 0.799. The tighter of the
// two directions decides, and the scale is measured again after each step because the visible area
// has changed.
void XmlDesignDrawObject::FitEffectsScale(CLayerEffects& effects, const CRect& content, const CRect& bitmapRect,
                                          int depth)
{
    for (; depth < EffectsFitDepth; ++depth) {
        CRect needed;
        needed.UnionRect(content, effects.GetVisibleArea(content));
        // The bitmap itself is joined in, so equality with bitmapRect means that nothing sticks
        // out.
        needed.UnionRect(needed, bitmapRect);
        if (needed == bitmapRect || needed.Width() <= 0 || needed.Height() <= 0)
            return;
        const double ratio = std::min(double(bitmapRect.Width()) / needed.Width(),
                                      double(bitmapRect.Height()) / needed.Height()) -
                             0.001;
        effects.MultiplyScale(ratio);
    }
}

// Only the size of the transformed rectangle is used; its position is dropped and any rotation is
// not drawn. A 100 by 50 rectangle under a scale of 0.5 gives a 50 by 25 bitmap. The output is
// null unless every step succeeds.
void XmlDesignDrawObject::ResampleBitmapRect(Kernel::CPtr<LtUserMemBitmap> source, const CRect* sourceRect,
                                             const O2DLtBase* transform, int resampleMode,
                                             Kernel::CPtr<LtUserMemBitmap>* out)
{
    if (!out)
        return;
    *out = nullptr;
    if (!source || !sourceRect || !transform || !source->IsValid())
        return;
    const CRect target = transform->ApplyTo(*sourceRect);
    Kernel::CPtr<LtUserMemBitmap> part(new LtUserMemBitmap);
    if (target.IsRectEmpty() || sourceRect->IsRectEmpty() ||
        !part->Create(sourceRect->Size(), source->GetBitsPerPixel(), Kernel::kColourOrderBGR, 1))
        return;
    // The rectangle is cut out first, so the resize works on its pixels alone and cannot mix in
    // neighbours from the rest of the source.
    CopyBitmapRect(part.GetPtr(), CRect(CPoint(0, 0), sourceRect->Size()), source.GetPtr(), *sourceRect);
    if (part->Resize(target.Width(), target.Height(), resampleMode))
        *out = part;
}

// Unlike ResampleBitmapRect, this draws the full transform. The result is as large as the
// deformer's bounds and does not carry their position, so a caller that needs the offset must work
// it out from the transform. The output stays null on failure.
void XmlDesignDrawObject::DeformBitmap(Kernel::CPtr<LtUserMemBitmap> source, const CRect* sourceRect,
                                       const O2DLtBase* transform, int resampleOption,
                                       Kernel::CPtr<LtUserMemBitmap>* out)
{
    if (!out)
        return;
    *out = nullptr;
    if (!source || !sourceRect || !transform || !source->IsValid())
        return;
    Kernel::CPtr<Kernel::CBaseBitmap> kernel = source->CreateKernelBitmap();
    if (!kernel)
        return;
    CDeformer deformer;
    deformer.SetTransform(*transform);
    deformer.SetResampleOption(resampleOption);
    const CRect bounds = deformer.GetResultBounds(*sourceRect);
    Kernel::CPtr<CLtBitmap> deformed(new CLtBitmap);
    if (bounds.IsRectEmpty() || !deformed->Create(bounds.Width(), bounds.Height(), source->GetBitsPerPixel()) ||
        !deformer.DeformPicture(*kernel, *sourceRect, *deformed))
        return;
    Kernel::CPtr<LtUserMemBitmap> copy(new LtUserMemBitmap);
    if (copy->CreateFromBaseBitmap(deformed.GetPtr(), FALSE))
        *out = copy;
}

// ---------------------------------------------------------------------------------------------

XmlDesignOutlineDrawObject::XmlDesignOutlineDrawObject(int layoutDpi) : XmlDesignDrawObject(layoutDpi) {}

XmlDesignOutlineDrawObject::~XmlDesignOutlineDrawObject() = default;

// Pointers obtained earlier from GetOutline dangle after this call. It sets no render mark, so a
// new outline shows only once InvalidateRender(true) has been called as well.
void XmlDesignOutlineDrawObject::SetOutline(O2DOutline* outline)
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    m_outline.reset(outline);
}

// Margins lie around the shape, so a changed shape makes them due too. The render mark is separate
// and is not touched.
void XmlDesignOutlineDrawObject::InvalidateShape(bool flag)
{
    XmlDesignDrawObject::InvalidateShape(flag);
    InvalidateMargins(flag);
}

void XmlDesignOutlineDrawObject::InvalidateMargins(bool flag)
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    m_marginsNeeded = m_marginsNeeded || flag;
}

void XmlDesignOutlineDrawObject::UpdateMargins()
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    if (!m_marginsNeeded)
        return;
    m_marginsNeeded = false;
    // The outline's own margins beyond its shape: none for the outlines drawn here.
    m_margins = O2DDblRect();
}

// Centring comes first so that the scale works about the item's centre. For a 200 by 100 item at
// scale 2 the corner (200, 100) moves to (100, 50) and then to (200, 100).
O2DLtGeneral XmlDesignOutlineDrawObject::CentringTransform() const
{
    const XmlDesignItemRoot* item = GetItemRoot();
    const CSize size = item ? item->GetDim() : CSize();
    O2DLtGeneral centring(O2DLtTranslate(-size.cx / 2.0, -size.cy / 2.0));
    if (item)
        centring += item->GetScale();
    return centring;
}

// Measures on a copy with the effects enlarged by 72000 / 96 = 750. The union keeps the result
// from being smaller than the rectangle given.
CRect XmlDesignOutlineDrawObject::ExpandForEffects(const CRect& rect) const
{
    CLayerEffects effects(m_layerEffects);
    effects.MultiplyScale(72000.0 / 96.0);
    CRect grown;
    grown.UnionRect(rect, effects.GetVisibleArea(rect));
    return grown;
}

// Builds all quads around the origin, then rotates and moves them together. Without an item root
// the outputs are left untouched.
void XmlDesignOutlineDrawObject::GetGeometry(O2DDblQuad* frame, O2DDblQuad* shape, O2DDblQuad* extent,
                                             O2DDblQuad* bounds, O2DLtGeneral* transform)
{
    XmlDesignItemRoot* item = GetItemRoot();
    if (!item)
        return;
    UpdateShape();
    UpdateMargins();
    O2DDblRect outlineBox, margins;
    {
        std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
        if (m_outline)
            outlineBox = m_outline->GetBBox();
        margins = m_margins;
    }
    const CSize size = item->GetDim();
    const O2DLtGeneral centring = CentringTransform();
    O2DDblQuad f(O2DDblRect(0, 0, size.cx, size.cy));
    f.ApplyTransform(centring);
    O2DDblQuad h(outlineBox);
    h.ApplyTransform(centring);
    // Margins are added after the scale and before the rotation, so they are not scaled but do
    // turn with the item. ComputeRenderGeometry uses the same order and must stay in step.
    const O2DDblRect e = Grow(h.GetBBox(), margins);
    O2DDblQuad x(e);
    const O2DLtRotate rotate = RotationOf(*item);
    // The anchor is taken from the frame and the extent together, already rotated, so an outline
    // that overflows its frame shifts the alignment.
    O2DDblQuad u(Union(f.GetBBox(), e));
    u.ApplyTransform(rotate);
    const O2DDblPoint anchor = Anchor(u, item->GetTranslateAlign());
    O2DLtGeneral placement(rotate);
    // Removing the anchor before the translation puts the anchor exactly on the translated point:
    // with an anchor of (-100, -50) and a translation by (300, 200) everything moves by (400,
    // 250).
    placement += O2DLtTranslate(-anchor.x, -anchor.y);
    placement += item->GetTranslate();
    f.ApplyTransform(placement);
    h.ApplyTransform(placement);
    x.ApplyTransform(placement);
    if (frame)
        *frame = f;
    if (shape)
        *shape = h;
    if (extent)
        *extent = x;
    // Effects are added after the rotation, so the bounds lie along the axes and do not turn with
    // the item.
    if (bounds)
        *bounds = O2DDblQuad(O2DDblRect(ExpandForEffects(CeilRect(x.GetBBox()))));
    if (transform) {
        *transform = centring;
        *transform += placement;
    }
}

std::unique_ptr<O2DQuickShape> XmlDesignOutlineDrawObject::MakeQuickShape(int index)
{
    const O2DQuickShapesLibrary& library = O2DQuickShapesLibrary::Instance();
    if (index < 0 || index >= library.GetNumQuickShapes())
        return nullptr;
    return std::unique_ptr<O2DQuickShape>(library.CreateQuickShape(index));
}

// The mark is cleared even when there is no shape, so the work is not repeated until the next
// InvalidateShape(true). SetOutline takes the shape lock again, which works because the mutex is
// recursive.
void XmlDesignOutlineDrawObject::UpdateQuickShapeOutline(const O2DQuickShape* shape)
{
    std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
    if (!m_shapeNeeded)
        return;
    m_shapeNeeded = false;
    if (!shape) {
        SetOutline(nullptr);
        return;
    }
    const XmlDesignItemRoot* item = GetItemRoot();
    const CSize size = item ? item->GetDim() : CSize();
    auto* outline = new O2DOutline;
    shape->GetOutline(*outline, O2DDblRect(0, 0, size.cx, size.cy), nullptr);
    SetOutline(outline);
}

// Does not update the shape or margins, so a caller brings them up to date first, as RenderPart
// does. The part size must match the context that RenderPart creates: a padding of 2 turns 100 by
// 50 into 102 by 52.
bool XmlDesignOutlineDrawObject::RenderDue(const XmlDesignRendererInfo& info, CRect& deviceRect, CSize& partSize)
{
    if (!m_renderNeeded)
        return false;
    O2DOutline outline;
    O2DLtGeneral transform;
    CRect itemRect;
    if (!ComputeRenderGeometry(info, outline, transform, itemRect, deviceRect))
        return false;
    partSize = CSize(deviceRect.Width() + info.GetPartPad(), deviceRect.Height() + info.GetPartPad());
    return true;
}

// Leaves the item's translation out, so a moved object can reuse its cached bitmap. Returns false
// without an outline or item, or when less than one device pixel would remain.
bool XmlDesignOutlineDrawObject::ComputeRenderGeometry(const XmlDesignRendererInfo& info, O2DOutline& outline,
                                                       O2DLtGeneral& transform, CRect& itemRect, CRect& deviceRect)
{
    XmlDesignItemRoot* item = GetItemRoot();
    O2DDblRect margins;
    {
        std::lock_guard<std::recursive_mutex> hold(m_shapeLock);
        if (!m_outline || !item)
            return false;
        // Works on a copy, because the stored outline must stay in unscaled item coordinates for
        // the next call.
        outline = *m_outline;
        margins = m_margins;
    }
    const CSize size = item->GetDim();
    const O2DLtGeneral centring = CentringTransform();
    outline.Transform(centring);
    // The item's rectangle, centred and scaled but not rotated, in the same coordinates as the
    // outline; CreateBrush receives it.
    itemRect = centring.ApplyTo(CRect(0, 0, size.cx, size.cy));
    O2DDblQuad box(Grow(outline.GetBBox(), margins));
    const O2DLtRotate rotate = RotationOf(*item);
    box.ApplyTransform(rotate);
    const CRect grown = ExpandForEffects(CeilRect(box.GetBBox()));
    const CRect device = MapOut(info.GetDesignToDevice(), O2DDblRect(grown));
    deviceRect = CRect(0, 0, device.Width(), device.Height());
    if (deviceRect.Width() < 1 || deviceRect.Height() < 1)
        return false;
    transform = O2DLtGeneral(rotate);
    transform += info.GetDesignToDevice();
    // Shifts the drawing to start at the bitmap's corner: a device box of (-40, -20, 60, 30) gives
    // a 100 by 50 rectangle and a shift of (40, 20).
    transform += O2DLtTranslate(-device.left, -device.top);
    return true;
}

void XmlDesignOutlineDrawObject::RenderPart(const XmlDesignRendererInfo& info, int part)
{
    UpdateShape();
    UpdateMargins();
    std::lock_guard<std::recursive_mutex> hold(m_renderLock);
    if (!m_renderNeeded)
        return;
    O2DOutline outline;
    O2DLtGeneral transform;
    CRect itemRect, deviceRect;
    // The render mark stays set here, so the next call tries again.
    if (!ComputeRenderGeometry(info, outline, transform, itemRect, deviceRect))
        return;
    OrvelGDI::CAlphaBitmapRC context(1);
    // The drawing still starts at the corner, so the padding falls on the right and bottom.
    if (!context.Create(deviceRect.Width() + info.GetPartPad(), deviceRect.Height() + info.GetPartPad(), 32))
        return;
    // Brush and pen must outlive their pops below, which the pointers ensure. Both are
    // dereferenced without a test, so an override must not return null.
    std::unique_ptr<OrvelGDI::CGDIBrush> brush(CreateBrush(info, part, itemRect));
    std::unique_ptr<OrvelGDI::CGDIPen> pen(CreatePen(info, part));
    const BOOL antialias = context.GetRCFlag(RCF_TEXT_ANTIALIAS);
    context.SetRCFlag(RCF_TEXT_ANTIALIAS, TRUE);
    context.PushWorldTransform(transform);
    context.PushBrush(*brush);
    context.PushPen(*pen);
    context.DrawOutline(outline);
    // Alpha has to be in place before the effects run, since they find the content by it.
    context.SetBitmapAlpha();
    ApplyEffectsAndStore(info, part, &context);
    ++m_partsDrawn;
    context.PopPen();
    context.PopBrush();
    context.PopWorldTransform();
    context.SetRCFlag(RCF_TEXT_ANTIALIAS, antialias);
    // The mark must survive until the last part: with three parts, clearing it after part 0 would
    // make parts 1 and 2 return without drawing.
    if (part == GetPartCount() - 1)
        m_renderNeeded = false;
}

OrvelGDI::CGDIBrush* XmlDesignOutlineDrawObject::CreateBrush(const XmlDesignRendererInfo&, int, const CRect&)
{
    auto* brush = new OrvelGDI::CGDIBrush;
    const OrvelGDI::CFillSolid fill(255);
    const OrvelGDI::CTransparencyFlat opacity(255);
    brush->Set(&fill, &opacity);
    return brush;
}

// RenderPart pushes a pen in every case, so an object without a line still needs a pen object.
OrvelGDI::CGDIPen* XmlDesignOutlineDrawObject::CreatePen(const XmlDesignRendererInfo&, int)
{
    auto* pen = new OrvelGDI::CGDIPen;
    const OrvelGDI::CFillSolid fill(0);
    const OrvelGDI::CTransparencyFlat clear(0);
    pen->Set(&fill, &clear, OrvelGDI::CLineStyleNone());
    return pen;
}
