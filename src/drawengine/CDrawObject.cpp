/*
 * Places an object by composing plane transforms and answers where it lies. += appends a transform
 * after those already held, so products are built from the object outwards to its topmost parent.
 * Bounds, corners and outline go through GetFullTransform, while a hit test undoes the own
 * transform alone.
 */
#include "src/drawengine/CDrawObject.h"

#include "platform/archive/Archive.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CDrawObject, CObject, 10)

namespace {

constexpr int kVersion = 10;

} // namespace

void CDrawObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion << m_transform.GetM11() << m_transform.GetM12() << m_transform.GetM13()
           << m_transform.GetM21() << m_transform.GetM22() << m_transform.GetM23();
        return;
    }
    int version = 0;
    double m[6] = {};
    ar >> version >> m[0] >> m[1] >> m[2] >> m[3] >> m[4] >> m[5];
    // A NaN or infinity would spread through later products and into the rounding to int; it is
    // refused before the member changes.
    for (double value : m)
        if (!std::isfinite(value))
            AfxThrowArchiveException(CArchiveException::genericException);
    m_transform = O2DLtPlanar(O2DLtGeneral(m[0], m[1], m[2], m[3], m[4], m[5]));
}

O2DLtPlanar CDrawObject::GetFullTransform() const
{
    O2DLtPlanar full = m_transform;
    // Own transform first: with an own scale of 2 and a parent shift of 10, x = 3 goes to 6, then
    // 16.
    for (const CDrawObject* parent = m_parent; parent; parent = parent->m_parent)
        full += parent->m_transform;
    return full;
}

CRect CDrawObject::GetLocalBounds() const
{
    O2DOutline outline;
    GetLocalOutline(outline);
    if (outline.IsEmpty())
        return CRect();
    const O2DDblRect box = outline.GetBBox();
    return CRect(int(std::floor(box.left)), int(std::floor(box.top)), int(std::ceil(box.right)),
                 int(std::ceil(box.bottom)));
}

int CDrawObject::HitTestLocal(const O2DDblPoint& point) const
{
    O2DOutline outline;
    GetLocalOutline(outline);
    if (!outline.IsEmpty())
        return O2DGeometry::IsPointInRegion(outline, point) ? 0 : -1;
    // Without an outline the base GetLocalBounds is empty, so a hit here needs an override of it.
    // The right and bottom edges count as outside.
    const CRect bounds = GetLocalBounds();
    const bool inside = point.x >= bounds.left && point.x < bounds.right && point.y >= bounds.top && point.y < bounds.bottom;
    return inside ? 1 : 0;
}

int CDrawObject::HitTest(const CPoint& point) const
{
    if (!m_transform.IsInvertible())
        return -1;
    // Parents are not undone, so the point has to be in the parent's coordinates.
    O2DDblPoint local(point.x, point.y);
    m_transform.GetInverse().ApplyTo(local.x, local.y);
    return HitTestLocal(local);
}

void CDrawObject::GetOutline(O2DOutline& outline, const O2DLtBase* extra) const
{
    O2DOutline local;
    GetLocalOutline(local);
    if (local.IsEmpty())
        return;
    local.Transform(GetFullTransform());
    if (extra)
        local.Transform(*extra);
    outline.Add(local);
}

CRect CDrawObject::OutwardBounds(const O2DLtBase& transform, const CRect& rect)
{
    // Rotation can make any corner an extreme, so all four are mapped. A square from 0 to 10
    // turned by 45 degrees about the origin spans x from -7.07 to 7.07, giving left -8 and right
    // 8.
    double xs[4] = {double(rect.left), double(rect.right), double(rect.left), double(rect.right)};
    double ys[4] = {double(rect.top), double(rect.top), double(rect.bottom), double(rect.bottom)};
    for (int i = 0; i < 4; ++i)
        transform.ApplyTo(xs[i], ys[i]);
    return CRect(int(std::floor(*std::min_element(xs, xs + 4))), int(std::floor(*std::min_element(ys, ys + 4))),
                 int(std::ceil(*std::max_element(xs, xs + 4))), int(std::ceil(*std::max_element(ys, ys + 4))));
}

CRect CDrawObject::GetBounds() const
{
    const CRect local = GetLocalBounds();
    return local.IsRectEmpty() ? CRect() : OutwardBounds(GetFullTransform(), local);
}

BOOL CDrawObject::GetQuad(CPoint (&corners)[4]) const
{
    const CRect local = GetLocalBounds();
    if (local.IsRectEmpty())
        return FALSE;
    const O2DLtPlanar full = GetFullTransform();
    const CPoint from[4] = {local.TopLeft(), CPoint(local.right, local.top), local.BottomRight(),
                            CPoint(local.left, local.bottom)};
    for (int i = 0; i < 4; ++i) {
        double x = from[i].x, y = from[i].y;
        full.ApplyTo(x, y);
        corners[i] = CPoint(int(std::lround(x)), int(std::lround(y)));
    }
    return TRUE;
}

void CDrawObject::Offset(int dx, int dy)
{
    if (dx != 0 || dy != 0)
        Transform(O2DLtTranslate(dx, dy), TRUE);
}

void CDrawObject::Transform(const O2DLtGeneral& transform, BOOL inParentSpace)
{
    if (!inParentSpace) {
        m_transform += transform;
        return;
    }
    O2DLtPlanar parents;
    for (const CDrawObject* parent = m_parent; parent; parent = parent->m_parent)
        parents += parent->m_transform;
    if (!parents.IsInvertible())
        return;
    // The parents applied later by GetFullTransform cancel the inverse added last. Under a parent
    // scale of 2, a shift of 10 takes x = 3 to 6, 16, then 8: a shift of 5 here, 10 in the end
    // result.
    m_transform += parents;
    m_transform += transform;
    m_transform += parents.GetInverse();
}

CDrawObject* CDrawObject::Clone() const
{
    // Created through the runtime class, a subclass object is copied as its own type. The base
    // Assign takes the transform but no parent; the caller owns the result.
    auto* copy = static_cast<CDrawObject*>(GetRuntimeClass()->CreateObject());
    if (copy)
        copy->Assign(*this);
    return copy;
}
