#include "outside/2d/O2DDblQuad.h"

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
