// CMesh's feedback drawing: the look of each kind of item while the mesh is edited.
#include "src/drawengine/CMesh.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "src/drawengine/CMesh_Curve.h"
#include "src/drawengine/CMesh_Item.h"
#include "src/drawengine/CMesh_Node.h"

#include <vector>

namespace {

// Selects a pen and a brush for one drawing and puts the old ones back after it.
class PenScope {
public:
    // Without a brush colour the brush already in the DC stays; under CMesh::Draw that is the null
    // brush, so outlines are hollow.
    PenScope(CDC& dc, int style, int width, COLORREF colour, const COLORREF* brushColour = nullptr)
        : m_dc(dc), m_pen(style, width, colour)
    {
        m_oldPen = dc.SelectObject(&m_pen);
        if (brushColour != nullptr) {
            m_brush.CreateSolidBrush(*brushColour);
            m_oldBrush = dc.SelectObject(&m_brush);
        }
    }
    // The old objects go back before the members m_brush and m_pen are destroyed, as a GDI object
    // must not be deleted while it is selected.
    ~PenScope()
    {
        if (m_oldBrush != nullptr)
            m_dc.SelectObject(m_oldBrush);
        m_dc.SelectObject(m_oldPen);
    }

private:
    CDC& m_dc;
    CPen m_pen;
    CBrush m_brush;
    CPen* m_oldPen = nullptr;
    CBrush* m_oldBrush = nullptr;
};

} // namespace

// Right and bottom are exclusive, hence the 5: around (100, 50) the rectangle is (96, 46, 105,
// 55), 9 pixels each way.
CRect CMesh::HandleAround(const O2DDblPoint& point) const
{
    const CPoint p = MeshToClient(point);
    return CRect(p.x - 4, p.y - 4, p.x + 5, p.y + 5);
}

void CMesh::DrawBox(CDC& dc, const CMesh_ItemBox& /*item*/, bool /*highlight*/)
{
    PenScope pen(dc, PS_DOT, 1, RGB(128, 64, 64));
    dc.Rectangle(CMesh_ItemBox::GetCorners());
}

void CMesh::DrawNode(CDC& dc, const CMesh_ItemNode& item, bool highlight)
{
    const CMesh_Node* node = item.GetNode();
    const bool junction = node->IsJunction();
    if (!junction && (!node->IsSelected() || IsQuadMode()))
        return;
    // Half the size of the square: 2 for a plain control point (5 pixels), 4 for a highlighted
    // junction (9 pixels).
    const int s = 2 + (highlight ? 1 : 0) + (junction ? 1 : 0);
    const COLORREF colour = highlight ? RGB(128, 128, 128) : junction ? RGB(64, 128, 128) : RGB(64, 64, 64);
    // XOR with black changes nothing, so an unselected node shows only its outline.
    const COLORREF fill = node->IsSelected() ? colour : RGB(0, 0, 0);
    PenScope pen(dc, PS_SOLID, 0, colour, &fill);
    const CPoint p = MeshToClient(node->GetPosition());
    dc.Rectangle(p.x - s, p.y - s, p.x + s + 1, p.y + s + 1);
}

void CMesh::DrawCurve(CDC& dc, const CMesh_ItemCurve& item, bool /*highlight*/)
{
    CMesh_Curve curve;
    if (!curve.FromNet(item.GetJunction(), item.GetDir()))
        return;
    PenScope pen(dc, PS_SOLID, 0, RGB(128, 128, 64));
    std::vector<POINT> points;
    for (int i = 0; i < curve.GetCount(); ++i)
        points.push_back(MeshToClient(curve.GetPoint(i)));
    // The four points of a cubic are just what PolyBezier needs for one segment.
    if (curve.IsCubic())
        dc.PolyBezier(points.data(), int(points.size()));
    else
        dc.Polyline(points.data(), int(points.size()));
}

void CMesh::DrawCurvePoint(CDC& dc, const CMesh_ItemCurvePt& item, bool highlight)
{
    O2DDblPoint point;
    // Shown only as a highlight, so drawing it plain has no effect.
    if (!highlight || !item.GetPoint(point))
        return;
    PenScope pen(dc, PS_SOLID, 0, RGB(128, 128, 128));
    const CPoint p = MeshToClient(point);
    dc.MoveTo(p.x, p.y - 4);
    // LineTo leaves out its end pixel, so each arm covers 4 pixels on both sides of the centre.
    dc.LineTo(p.x, p.y + 5);
    dc.MoveTo(p.x - 4, p.y);
    dc.LineTo(p.x + 5, p.y);
}

void CMesh::DrawTangent(CDC& dc, const CMesh_ItemTangent& item, bool /*highlight*/)
{
    // The tangent line appears under the same conditions as the handle at its end in DrawNode.
    if (!item.GetControl()->IsSelected() || IsQuadMode())
        return;
    PenScope pen(dc, PS_DOT, 1, RGB(32, 32, 64));
    const CPoint a = MeshToClient(item.GetJunction()->GetPosition());
    const CPoint b = MeshToClient(item.GetControl()->GetPosition());
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
}

void CMesh::DrawTarget(CDC& dc, const CMesh_ItemTarget& item, bool highlight)
{
    O2DDblPoint point;
    if (!item.GetPoint(point))
        return;
    // Drawn over the plain green circle, the grey highlight combines with it by XOR to (128, 0,
    // 128).
    PenScope pen(dc, PS_SOLID, 0, highlight ? RGB(128, 128, 128) : RGB(0, 128, 0));
    dc.Ellipse(HandleAround(point));
}
