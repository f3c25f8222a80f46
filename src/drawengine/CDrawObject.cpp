#include "src/drawengine/CDrawObject.h"

#include "platform/archive/Archive.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CDrawObject, CObject, 10)

namespace {

constexpr int kVersion = 10;

bool Invertible(const O2DLtGeneral& t)
{
    return t.GetM11() * t.GetM22() - t.GetM12() * t.GetM21() != 0.0;
}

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
    for (double value : m)
        if (!std::isfinite(value))
            AfxThrowArchiveException(CArchiveException::genericException);
    m_transform = O2DLtGeneral(m[0], m[1], m[2], m[3], m[4], m[5]);
}

O2DLtGeneral CDrawObject::GetFullTransform() const
{
    O2DLtGeneral full = m_transform;
    for (const CDrawObject* parent = m_parent; parent; parent = parent->m_parent)
        full += parent->m_transform;
    return full;
}

int CDrawObject::HitTestLocal(const CPoint& point) const
{
    return GetLocalBounds().PtInRect(point) ? 1 : 0;
}

int CDrawObject::HitTest(const CPoint& point) const
{
    if (!Invertible(m_transform))
        return -1;
    double x = point.x, y = point.y;
    m_transform.GetInverse().ApplyTo(x, y);
    return HitTestLocal(CPoint(int(std::floor(x)), int(std::floor(y))));
}

CRect CDrawObject::OutwardBounds(const O2DLtGeneral& transform, const CRect& rect)
{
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
    const O2DLtGeneral full = GetFullTransform();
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
    O2DLtGeneral parents;
    for (const CDrawObject* parent = m_parent; parent; parent = parent->m_parent)
        parents += parent->m_transform;
    if (!Invertible(parents))
        return;
    m_transform = m_transform + parents + transform + parents.GetInverse();
}

CDrawObject* CDrawObject::Clone() const
{
    auto* copy = static_cast<CDrawObject*>(GetRuntimeClass()->CreateObject());
    if (copy)
        copy->Assign(*this);
    return copy;
}
