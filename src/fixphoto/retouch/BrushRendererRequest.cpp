/*
 * Turns each pointer event into work on the renderer's context. A begin request snapshots the
 * working bitmap, binds the context and paints the first dab; moves and ends continue that stroke,
 * so they depend on a begin rendered earlier. The mask requests share this path and differ in
 * their composite, while the blemish request runs a filter on the working bitmap instead of
 * painting. Each leaves its changed area in m_result for whoever takes the rendered list.
 */
#include "src/fixphoto/retouch/BrushRendererRequest.h"

#include "outside/kernel/PixelMath.h"
#include "src/drawengine/CBlemishRemovalFilter.h"
#include "src/drawengine/CBlemishRemovalParams.h"
#include "src/fixphoto/filters/FixPhotoDlgProgress.h"
#include "src/fixphoto/retouch/BrushRenderer.h"

#include <algorithm>
#include <memory>

namespace {

// Makes a default Request and fills it through the given member function. A class without fields
// of its own can pass its base's copy function, as the end and move requests do. Bitmaps and
// brushes are shared by reference, not duplicated.
template <class Request, class Copy>
Kernel::CPtr<BrushRendererRequest> CloneBy(const Request& from, Copy copy)
{
    Kernel::CPtr<Request> clone = new Request;
    ((*clone).*copy)(from);
    return Kernel::CPtr<BrushRendererRequest>(clone.GetPtr());
}

// A copy of the working bitmap as the stroke's snapshot, and the context bound to both.
Kernel::CPtr<BrushContext> BindStroke(BrushRenderer& renderer, LtUserMemBitmap* working)
{
    // The snapshot must be taken before anything is painted, since composites start from it while
    // the working bitmap receives the output.
    Kernel::CPtr<LtUserMemBitmap> snapshot = working ? working->Clone() : nullptr;
    renderer.SetUpContext(snapshot.GetPtr(), working, TRUE);
    return renderer.GetContext();
}

} // namespace

void BrushRendererRequest::CopyRequest(const BrushRendererRequest& other)
{
    m_result = other.m_result;
    m_flags = other.m_flags;
    m_area = other.m_area;
}

void BrushRendererRequest::UpdateRect(BrushRenderer& renderer, int area)
{
    if (Kernel::CPtr<BrushContext> context = renderer.GetContext())
        m_result = context->Composite(area);
}

void StrokePosBrushRendererRequest::CopyStrokePos(const StrokePosBrushRendererRequest& other)
{
    CopyRequest(other);
    m_position = other.m_position;
}

void StrokePosBrushRendererRequest::AccumulateDirty(BrushRenderer& renderer)
{
    if (Kernel::CPtr<BrushContext> context = renderer.GetContext())
        context->AccumulateDirty();
}

CPoint StrokePosBrushRendererRequest::BrushPoint(BrushRenderer& renderer) const
{
    double x = m_position.x, y = m_position.y;
    // The context's transform leads from brush units to image pixels, so its inverse is needed
    // here. At 16 units per pixel, position (10, 20) becomes (160, 320).
    renderer.GetContext()->GetTransform().GetInverse().ApplyTo(x, y);
    return CPoint(RoundHalfUp(x), RoundHalfUp(y));
}

void StrokePosBrushRendererRequest::BeginAtPosition(BrushRenderer& renderer)
{
    const CPoint at = BrushPoint(renderer);
    renderer.GetContext()->BeginStroke(at.x, at.y);
    // Must follow the brush operation, as it adds that operation's change to the dirty area; the
    // composite comes last so that either kind of area is up to date.
    AccumulateDirty(renderer);
    UpdateRect(renderer, m_area);
}

void StrokePosBrushRendererRequest::StrokeToPosition(BrushRenderer& renderer)
{
    Kernel::CPtr<BrushContext> context = renderer.GetContext();
    if (!context)
        return;
    const CPoint to = BrushPoint(renderer);
    // Required by StrokeTo as an output; its value is not used here.
    CPoint reached;
    context->StrokeTo(reached, to.x, to.y);
    AccumulateDirty(renderer);
    UpdateRect(renderer, m_area);
}

Kernel::CPtr<BrushRendererRequest> BeginStrokeBrushRendererRequest::Clone() const
{
    return CloneBy(*this, &BeginStrokeBrushRendererRequest::CopyFrom);
}

void BeginStrokeBrushRendererRequest::CopyFrom(const BeginStrokeBrushRendererRequest& other)
{
    CopyStrokePos(other);
    m_working = other.m_working;
    m_brush = other.m_brush;
    m_opacity = other.m_opacity;
    m_mode.Assign(other.m_mode);
}

void BeginStrokeBrushRendererRequest::SetStroke(LtUserMemBitmap* working, Brush* brush, int opacity,
                                                const BrushBlendMode& mode)
{
    m_working = working;
    m_brush = brush;
    m_opacity = opacity;
    m_mode.Assign(mode);
}

void BeginStrokeBrushRendererRequest::PrepareContext(BrushRenderer& renderer)
{
    BindStroke(renderer, m_working.GetPtr());
}

void BeginStrokeBrushRendererRequest::Render(BrushRenderer& renderer)
{
    // Binding comes first because it makes the context when this is the renderer's first stroke.
    // Brush, opacity and mode must then be in place before the first dab is composited.
    PrepareContext(renderer);
    Kernel::CPtr<BrushContext> context = renderer.GetContext();
    context->SetBrush(m_brush.GetPtr());
    context->SetOpacity(m_opacity);
    context->SetBlendMode(m_mode);
    BeginAtPosition(renderer);
}

Kernel::CPtr<BrushRendererRequest> EndStrokeBrushRendererRequest::Clone() const
{
    return CloneBy(*this, &StrokePosBrushRendererRequest::CopyStrokePos);
}

Kernel::CPtr<BrushRendererRequest> MoveToStrokeBrushRendererRequest::Clone() const
{
    return CloneBy(*this, &StrokePosBrushRendererRequest::CopyStrokePos);
}

Kernel::CPtr<BrushRendererRequest> BlemishRemovalRendererRequest::Clone() const
{
    return CloneBy(*this, &BlemishRemovalRendererRequest::CopyBlemish);
}

void BlemishRemovalRendererRequest::CopyBlemish(const BlemishRemovalRendererRequest& other)
{
    CopyStrokePos(other);
    m_radius = other.m_radius;
    m_working = other.m_working;
}

void BlemishRemovalRendererRequest::SetTarget(LtUserMemBitmap* working, int radius)
{
    m_working = working;
    m_radius = radius;
}

int BlemishRemovalRendererRequest::SearchStep(int radius)
{
    // The diameter is capped at 1000 and multiplied by a share that falls from 0.25 to 0.05.
    // Radius 25 gives 50 * 0.24 = 12; radius 250 gives 500 * 0.15 = 75; from radius 500 on the
    // step stays at 1000 * 0.05 = 50. Radius 1 gives 0.4992, which rounds to 0 and is raised to 1.
    const int d = std::min(2 * radius, 1000);
    const double f = 0.25 - (d / 1000.0) * 0.2;
    return std::max(RoundHalfUp(d * f), 1);
}

void BlemishRemovalRendererRequest::Render(BrushRenderer& renderer)
{
    // PtInRect leaves out the right and bottom edges, so a point at x equal to the width is
    // rejected. Returning here leaves the context bound as it was.
    if (!m_working || !CRect(0, 0, m_working->GetWidth(), m_working->GetHeight()).PtInRect(m_position))
        return;
    CBlemishRemovalParams params;
    params.AddSpot(m_position, m_radius);
    std::unique_ptr<CEffectFilter> filter(params.CreateFilter());
    Kernel::CPtr<Kernel::CBaseBitmap> locked = m_working->CreateKernelBitmap();
    // Bound before the filter runs, so the context's source keeps the pixels from before the
    // repair.
    Kernel::CPtr<BrushContext> context = BindStroke(renderer, m_working.GetPtr());
    m_result = CBlemishRemovalFilter::SpotSquare(m_position.x, m_position.y, m_radius);
    context->SetDirtyRect(m_result);
    BrushRendererOwner* owner = renderer.GetOwner();
    // The quit event doubles as the cancel signal, so stopping the renderer also reaches a long
    // search. Without an owner the progress has no sink.
    FixPhotoDlgProgress progress(owner ? owner->GetProgressSink() : nullptr, renderer.GetQuitEvent());
    progress.SetProgressDesiredRange(0, 100);
    filter->SetProgress(&progress);
    // CreateFilter hands out the base type, and the search step exists only on the blemish filter.
    if (auto* blemish = dynamic_cast<CBlemishRemovalFilter*>(filter.get()))
        blemish->SetSearchStep(SearchStep(m_radius));
    if (locked)
        filter->Do(locked.GetPtr());
    // A cancelled search repairs nothing: no change to show and no undo step to record.
    if (::WaitForSingleObject(renderer.GetQuitEvent(), 0) == WAIT_OBJECT_0) {
        m_result.SetRectEmpty();
        context->SetDirtyRect(CRect());
    }
}

Kernel::CPtr<BrushRendererRequest> MaskStrokePosBrushRendererRequest::Clone() const
{
    return CloneBy(*this, &MaskStrokePosBrushRendererRequest::CopyMaskStrokePos);
}

void MaskStrokePosBrushRendererRequest::CopyMaskStrokePos(const MaskStrokePosBrushRendererRequest& other)
{
    CopyStrokePos(other);
    m_maskSource = other.m_maskSource;
}

// BeginAtPosition and StrokeToPosition call this virtually, which is how mask strokes reuse them
// unchanged. The context's source is the stroke's snapshot, so the blurred copy is mixed into the
// original pixels, not into an earlier mix.
void MaskStrokePosBrushRendererRequest::UpdateRect(BrushRenderer& renderer, int area)
{
    if (Kernel::CPtr<BrushContext> context = renderer.GetContext())
        m_result = context->CompositeMask(context->GetSource(), m_maskSource.GetPtr(), area);
}

Kernel::CPtr<BrushRendererRequest> BeginMaskStrokeBrushRendererRequest::Clone() const
{
    return CloneBy(*this, &BeginMaskStrokeBrushRendererRequest::CopyBeginMask);
}

void BeginMaskStrokeBrushRendererRequest::CopyBeginMask(const BeginMaskStrokeBrushRendererRequest& other)
{
    CopyMaskStrokePos(other);
    m_brush = other.m_brush;
    m_working = other.m_working;
}

void BeginMaskStrokeBrushRendererRequest::SetStroke(LtUserMemBitmap* working, Brush* brush)
{
    m_working = working;
    m_brush = brush;
}

void BeginMaskStrokeBrushRendererRequest::Render(BrushRenderer& renderer)
{
    // BindStroke returns the context it has just bound, so the brush is set on the new stroke
    // before its first dab.
    BindStroke(renderer, m_working.GetPtr())->SetBrush(m_brush.GetPtr());
    BeginAtPosition(renderer);
}

Kernel::CPtr<BrushRendererRequest> EndMaskStrokeBrushRendererRequest::Clone() const
{
    return CloneBy(*this, &MaskStrokePosBrushRendererRequest::CopyMaskStrokePos);
}

Kernel::CPtr<BrushRendererRequest> MoveToMaskStrokeBrushRendererRequest::Clone() const
{
    return CloneBy(*this, &MaskStrokePosBrushRendererRequest::CopyMaskStrokePos);
}
