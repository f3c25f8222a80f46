/*
 * Holds the target, transform and clip that a brush paints with, and passes strokes on to that
 * brush. SetTargetBitmap starts the setup over, after which SetTransform and SetClip adjust it.
 * BeginStroke and StrokeTo hand the context itself to the brush, so it can ask for that state.
 */
#include "src/drawengine/WinPaintContext.h"

#include "src/drawengine/VevARBrush.h"

#include <atomic>

namespace {

std::atomic<int> sharedFlag{1};

} // namespace

WinPaintContext::WinPaintContext() : m_clips(1, CRect()), m_transforms(1, O2DLtGeneral()) {}

void WinPaintContext::SetTargetBitmap(Kernel::CBaseBitmap* target)
{
    m_target = target;
    m_width = target ? target->Width() : 0;
    m_height = target ? target->Height() : 0;
    m_option = 8;
    // The size is stored before this because SetClip builds its bounds from it; a null target
    // gives an empty clip.
    SetTransform(O2DLtGeneral());
    SetClip(nullptr);
}

// Clips already set are not mapped again, so a new transform has to come before the SetClip that
// relies on it.
O2DLtGeneral WinPaintContext::SetTransform(const O2DLtGeneral& transform)
{
    const O2DLtGeneral previous = m_transform;
    m_transforms.clear();
    m_transforms.push_back(transform);
    m_transform = transform;
    return previous;
}

void WinPaintContext::SetClip(const CRect* rect)
{
    m_clips.clear();
    const CRect bounds(0, 0, m_width, m_height);
    CRect clip = bounds;
    if (rect) {
        const CRect mapped = m_transform.ApplyTo(*rect);
        if (!clip.IntersectRect(&mapped, &bounds))
            clip.SetRectEmpty();
    }
    m_clips.push_back(clip);
}

CRect WinPaintContext::GetClipBounds() const
{
    CRect bounds;
    for (const CRect& clip : m_clips)
        bounds.UnionRect(&bounds, &clip);
    return bounds;
}

void WinPaintContext::BeginStroke(int x, int y)
{
    if (m_brush)
        m_brush->BeginStroke(this, x, y);
}

CPoint& WinPaintContext::StrokeTo(CPoint& out, int x, int y)
{
    if (m_brush)
        return m_brush->StrokeTo(out, this, x, y);
    out = CPoint(x, y);
    return out;
}

int WinPaintContext::SetSharedFlag(int value)
{
    return sharedFlag.exchange(value);
}
