#include "outside/2d/O2DDblQuad.h"

#include <algorithm>

O2DDblQuad::O2DDblQuad(const O2DDblRect& rect)
    : O2DDblQuad({rect.left, rect.bottom}, {rect.right, rect.bottom}, {rect.right, rect.top}, {rect.left, rect.top})
{
}

O2DDblQuad::O2DDblQuad(const O2DDblPoint& v0, const O2DDblPoint& v1, const O2DDblPoint& v2, const O2DDblPoint& v3)
    : m_vertices{v0, v1, v2, v3}
{
}

O2DDblPoint O2DDblQuad::GetVertex(int index) const
{
    return index >= 0 && index < 4 ? m_vertices[index] : O2DDblPoint();
}

void O2DDblQuad::SetVertex(int index, const O2DDblPoint& point)
{
    if (index >= 0 && index < 4)
        m_vertices[index] = point;
}

void O2DDblQuad::ApplyTransform(const O2DLtBase& transform)
{
    for (O2DDblPoint& vertex : m_vertices)
        transform.ApplyTo(vertex.x, vertex.y);
}

O2DDblRect O2DDblQuad::GetBBox() const
{
    O2DDblRect box(m_vertices[0].x, m_vertices[0].y, m_vertices[0].x, m_vertices[0].y);
    for (const O2DDblPoint& v : m_vertices) {
        box.left = std::min(box.left, v.x);
        box.top = std::min(box.top, v.y);
        box.right = std::max(box.right, v.x);
        box.bottom = std::max(box.bottom, v.y);
    }
    return box;
}

bool O2DDblQuad::PtInQuad(const O2DDblPoint& point) const
{
    bool negative = false, positive = false;
    for (int i = 0; i < 4; ++i) {
        const O2DDblPoint& a = m_vertices[i];
        const O2DDblPoint& b = m_vertices[(i + 1) % 4];
        const double cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        negative = negative || cross < 0;
        positive = positive || cross > 0;
    }
    return !(negative && positive);
}

void O2DDblQuad::Transform(const O2DMatrix3x3& matrix)
{
    for (O2DDblPoint& vertex : m_vertices)
        vertex = matrix.Apply(vertex);
}
