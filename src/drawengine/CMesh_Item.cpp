/*
 * Turns presses, clicks and drags on a gradient mesh into selection changes, node moves and
 * insertions in the net. Items hold references to junctions, control points or parameters on a
 * curve or patch, and hand drawing and coordinate conversion to the mesh they belong to.
 * CreateDragItem supplies the item that carries out a drag; its BeginDrag has to run before Drag,
 * because node, curve-point and box drags start from positions recorded there. MakeGroupWith joins
 * an item with those its change would touch, and relies on the IsEqual overrides to drop repeats.
 * Selection is read back from the nodes, so it outlasts the short-lived items that set it.
 */
#include "src/drawengine/CMesh_Item.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Messages.h"
#include "src/drawengine/CMesh.h"
#include "src/drawengine/CMesh_Curve.h"
#include "src/drawengine/CMesh_Iterator.h"
#include "src/drawengine/CMesh_Patch.h"

#include <algorithm>
#include <cmath>

// Static, so box items share one pair of corners, and a clone or a second box shows the same
// rectangle. The corners are kept as dragged and may be in reversed order; GetCorners puts them
// right.
CPoint CMesh_ItemBox::s_first;
CPoint CMesh_ItemBox::s_second;

namespace {

// Returned as double so that dividing a whole-pixel drag distance by it keeps the fraction. The
// result can be zero, which callers have to test before dividing.
double MeshWidth(const CMesh& mesh)
{
    CRect rect;
    mesh.GetMeshRect(rect);
    return rect.Width();
}

double MeshHeight(const CMesh& mesh)
{
    CRect rect;
    mesh.GetMeshRect(rect);
    return rect.Height();
}

// The curve a control point lies on, anchored at its left or top junction.
CMesh_ItemCurve* CurveThrough(CMesh& mesh, const CMesh_Node* control)
{
    // A link to either side marks the control as lying on a horizontal curve; without one it is
    // taken as vertical. Searching left or up gives a curve the same anchor whichever of its
    // controls is asked, and CMesh_ItemVariate::IsEqual needs that to recognise repeats.
    const bool horizontal = control->GetLink(kMeshLeft) != nullptr || control->GetLink(kMeshRight) != nullptr;
    const int back = horizontal ? kMeshLeft : kMeshUp;
    CMesh_Node* anchor = control->NextJunction(back);
    return anchor != nullptr ? new CMesh_ItemCurve(mesh, anchor, OppositeDir(back)) : nullptr;
}

// The curve in dir from a junction, anchored at its left or top junction.
CMesh_ItemCurve* CurveFrom(CMesh& mesh, CMesh_Node* junction, int dir)
{
    if (junction->GetLink(dir) == nullptr)
        return nullptr;
    if (dir == kMeshRight || dir == kMeshDown)
        return new CMesh_ItemCurve(mesh, junction, dir);
    // A curve going left or up is described from its far end. If B lies right of A, asking B for
    // its left curve and A for its right curve both give the item (A, right).
    CMesh_Node* anchor = junction->NextJunction(dir);
    return anchor != nullptr ? new CMesh_ItemCurve(mesh, anchor, OppositeDir(dir)) : nullptr;
}

// Takes ownership of item; null adds nothing, so the result of a failed curve lookup can be passed
// straight in.
void AddIf(std::vector<std::unique_ptr<CMesh_Item>>& out, CMesh_Item* item)
{
    if (item != nullptr)
        out.emplace_back(item);
}

// A control point with its tangent and, unless only selection is asked (mode 2), its curve.
void AddControl(CMesh& mesh, CMesh_Node* control, std::vector<std::unique_ptr<CMesh_Item>>& out, bool withCurve)
{
    if (control == nullptr)
        return;
    out.emplace_back(new CMesh_ItemInterior(mesh, control));
    if (CMesh_Node* junction = control->OwnerJunction())
        out.emplace_back(new CMesh_ItemTangent(mesh, junction, control));
    if (withCurve)
        AddIf(out, CurveThrough(mesh, control));
}

// The control points of the curve leaving junction in dir: none or two.
std::vector<CMesh_Node*> ControlsOf(const CMesh_Node* junction, int dir)
{
    std::vector<CMesh_Node*> controls;
    // The walk starts beside junction, so the first entry is the nearer control and the second the
    // farther one. Dragging a curve point depends on this order.
    for (CMesh_Node* node = junction->ControlNeighbour(dir); node != nullptr && controls.size() < 2; node = node->ControlNeighbour(dir))
        controls.push_back(node);
    return controls;
}

} // namespace

CRect CMesh_Item::GetHandleRect(const CRect& /*meshRect*/) const
{
    return CRect();
}

void CMesh_Item::OnPress(UINT /*flags*/, int /*x*/, int /*y*/)
{
    m_mesh.SetTarget(nullptr);
}

// The item's own clone comes first, then the affected items; mode 0 leaves the group with the
// clone alone. The caller owns the returned group.
CMesh_ItemGroup* CMesh_Item::MakeGroupWith(int mode) const
{
    auto* group = new CMesh_ItemGroup(m_mesh);
    group->Add(Clone());
    if (mode != 0) {
        std::vector<std::unique_ptr<CMesh_Item>> affected;
        GetAffected(mode, affected);
        for (auto& item : affected)
            group->Add(std::move(item));
    }
    // Besides dropping repeats this unpacks nested groups, so calling MakeGroupWith on a group
    // still gives a flat list.
    group->RemoveDuplicates();
    return group;
}

CMesh_Item* CMesh_ItemNothing::CreateDragItem() const
{
    return m_mesh.IsQuadMode() ? nullptr : new CMesh_ItemBox(m_mesh);
}

void CMesh_ItemNothing::OnClick(UINT /*flags*/, int x, int y)
{
    if (m_mesh.IsQuadMode())
        return;
    // The unique_ptr deletes the looked-up item when this method returns. With no patch point
    // under the cursor, SetTarget gets null, as it does in OnPress.
    const std::unique_ptr<CMesh_Item> point(m_mesh.PatchPointAt(x, y));
    m_mesh.SetTarget(point.get());
}

CRect CMesh_ItemBox::GetCorners()
{
    // A drag from (50, 40) to (10, 90) gives left 10, top 40, right 50, bottom 90.
    CRect rect(s_first.x, s_first.y, s_second.x, s_second.y);
    rect.NormalizeRect();
    return rect;
}

CRect CMesh_ItemBox::GetHandleRect(const CRect& /*meshRect*/) const
{
    return GetCorners();
}

void CMesh_ItemBox::Draw(CDC& dc, bool highlight) const
{
    m_mesh.DrawBox(dc, *this, highlight);
}

// Both corners start at the press position, so the box has no extent until the first Drag moves
// the second one.
void CMesh_ItemBox::BeginDrag(UINT /*flags*/, CPoint start)
{
    s_first = s_second = start;
}

void CMesh_ItemBox::Drag(UINT /*flags*/, int x, int y, int /*dx*/, int /*dy*/)
{
    s_second = CPoint(x, y);
}

void CMesh_ItemBox::EndDrag(UINT flags, int x, int y, int /*dx*/, int /*dy*/)
{
    s_second = CPoint(x, y);
    const CRect box = GetCorners();
    m_mesh.SetTarget(nullptr);
    // Shift keeps the existing selection and adds the boxed junctions to it; without shift the box
    // replaces the selection.
    if ((flags & MK_SHIFT) == 0)
        m_mesh.DeselectAll();
    CMesh_ItemGroup chosen(m_mesh);
    CMesh_IteratorAll it(m_mesh.GetNet());
    for (it.Reset(); it.GetCurrent() != nullptr; it.Step(false, true)) {
        CMesh_Node* junction = it.GetCurrent();
        const CPoint p = m_mesh.MeshToClient(junction->GetPosition());
        // Junctions are tested in client pixels and the edges count as inside: with right at 50, a
        // junction at x 50 is taken. Control points are not tested themselves but follow their
        // junction, even when they lie outside the box.
        if (p.x < box.left || p.x > box.right || p.y < box.top || p.y > box.bottom)
            continue;
        chosen.Add(new CMesh_ItemJunction(m_mesh, junction));
        for (int dir = 0; dir < 4; ++dir)
            for (CMesh_Node* control : ControlsOf(junction, dir))
                chosen.Add(new CMesh_ItemInterior(m_mesh, control));
    }
    // The two Draw calls bracket SetSelected: the first sees the nodes in their old state, the
    // second in the new one. Keep this order when changing the selection here.
    m_mesh.Draw(chosen, false);
    chosen.SetSelected(true);
    m_mesh.Draw(chosen, false);
}

void CMesh_ItemBox::CancelDrag()
{
    s_first = s_second = CPoint();
}

// The type test comes first because the cast is valid only for the same kind of item; it also
// keeps a junction item from equalling an interior one.
bool CMesh_ItemNode::IsEqual(const CMesh_Item& other) const
{
    return other.GetType() == GetType() && static_cast<const CMesh_ItemNode&>(other).m_node.Get() == m_node.Get();
}

CRect CMesh_ItemNode::GetHandleRect(const CRect& /*meshRect*/) const
{
    return m_mesh.HandleAround(m_node->GetPosition());
}

void CMesh_ItemNode::Draw(CDC& dc, bool highlight) const
{
    m_mesh.DrawNode(dc, *this, highlight);
}

void CMesh_ItemNode::BeginDrag(UINT /*flags*/, CPoint /*start*/)
{
    m_start = m_node->GetPosition();
}

void CMesh_ItemNode::Drag(UINT /*flags*/, int /*x*/, int /*y*/, int dx, int dy)
{
    // dx and dy are distances since the drag began, not since the last call, as they are added to
    // the recorded start. Dividing by the mesh size turns pixels into mesh coordinates: 50 pixels
    // on a mesh 200 wide add 0.25 to x. An empty mesh rectangle returns before the division.
    const double w = MeshWidth(m_mesh), h = MeshHeight(m_mesh);
    if (w == 0 || h == 0)
        return;
    // Corner junctions stay put while the border is locked; other nodes in the same group still
    // move.
    if (m_node->IsJunction() && m_node->IsCorner() && m_mesh.IsBorderLocked())
        return;
    m_mesh.MoveNodeWithTangents(m_node.Get(), m_start.x + dx / w, m_start.y + dy / h);
}

// Goes back to the mesh's snapshot rather than to m_start, since a move may also have changed
// tangents of other nodes.
void CMesh_ItemNode::CancelDrag()
{
    m_mesh.RestoreFromSnapshot();
}

void CMesh_ItemInterior::GetAffected(int mode, std::vector<std::unique_ptr<CMesh_Item>>& out) const
{
    CMesh_Node* junction = m_node->OwnerJunction();
    if (junction != nullptr)
        out.emplace_back(new CMesh_ItemTangent(m_mesh, junction, m_node.Get()));
    // Mode 2 needs just the tangent. The other modes go on to the geometry that a move reshapes.
    if (mode == 2)
        return;
    AddIf(out, CurveThrough(m_mesh, m_node.Get()));
    // Unless the junction is a corner in continuity, the control on its far side may follow this
    // one, so that control, its tangent and its curve count as affected too. AddControl accepts a
    // null opposite.
    if (junction != nullptr && !junction->IsCornerContinuity())
        AddControl(m_mesh, m_node->OppositeControl(), out, true);
}

void CMesh_ItemJunction::OnPress(UINT flags, int /*x*/, int /*y*/)
{
    m_mesh.SetTarget(nullptr);
    // Shift toggles this junction alone. Without shift, an unselected junction becomes the sole
    // selection, while pressing a selected one leaves the selection alone so that a drag can move
    // the whole set.
    if ((flags & MK_SHIFT) != 0) {
        m_mesh.Select(*this, !m_node->IsSelected());
    } else if (!m_node->IsSelected()) {
        m_mesh.DeselectAll();
        m_mesh.Select(*this, true);
    }
}

// The drag covers every selected junction the iterator visits, not just the one pressed, together
// with the control next to it in each direction. The group records its items' starts before moving
// any of them, and each node is placed from its own start, so a control carried along by its
// junction does not get the distance twice.
CMesh_Item* CMesh_ItemJunction::CreateDragItem() const
{
    auto* group = new CMesh_ItemGroup(m_mesh);
    CMesh_IteratorAll it(m_mesh.GetNet());
    for (it.Reset(); it.GetCurrent() != nullptr; it.Step(false, true)) {
        CMesh_Node* junction = it.GetCurrent();
        if (!junction->IsSelected())
            continue;
        group->Add(new CMesh_ItemJunction(m_mesh, junction));
        for (int dir = 0; dir < 4; ++dir)
            if (CMesh_Node* control = junction->ControlNeighbour(dir))
                group->Add(new CMesh_ItemInterior(m_mesh, control));
    }
    return group;
}

CMesh_Item* CMesh_ItemJunction::GetSelectionSet(bool on) const
{
    auto* group = new CMesh_ItemGroup(m_mesh);
    group->Add(Clone());
    for (int dir = 0; dir < 4; ++dir) {
        const CMesh_Node* far = m_node->NextJunction(dir);
        // When deselecting, the controls of a curve whose other end is still selected are left
        // out, because that end still needs them. With neighbours A and B selected, deselecting A
        // keeps the two controls between them selected; deselecting B afterwards includes them.
        if (!on && far != nullptr && far->IsSelected())
            continue;
        for (CMesh_Node* control : ControlsOf(m_node.Get(), dir))
            group->Add(new CMesh_ItemInterior(m_mesh, control));
    }
    return group;
}

void CMesh_ItemJunction::GetAffected(int mode, std::vector<std::unique_ptr<CMesh_Item>>& out) const
{
    // A corner under a locked border cannot be dragged, so nothing around it is affected.
    if (mode == 2 || (m_node->IsCorner() && m_mesh.IsBorderLocked()))
        return;
    for (int dir = 0; dir < 4; ++dir) {
        AddIf(out, CurveFrom(m_mesh, m_node.Get(), dir));
        if (CMesh_Node* control = m_node->ControlNeighbour(dir))
            out.emplace_back(new CMesh_ItemTangent(m_mesh, m_node.Get(), control));
    }
}

bool CMesh_ItemVariate::IsEqual(const CMesh_Item& other) const
{
    if (other.GetType() != GetType())
        return false;
    const auto& variate = static_cast<const CMesh_ItemVariate&>(other);
    return variate.m_junction.Get() == m_junction.Get() && variate.m_dir == m_dir;
}

CRect CMesh_ItemCurve::GetHandleRect(const CRect& /*meshRect*/) const
{
    // The curve is rebuilt from the net on each call, so the rectangle follows the current node
    // positions. If the net no longer yields the curve, the result is empty.
    CMesh_Curve curve;
    if (!curve.FromNet(m_junction.Get(), m_dir))
        return CRect();
    const O2DDblRect bounds = curve.GetBounds(1e-6);
    const CPoint a = m_mesh.MeshToClient({bounds.left, bounds.top});
    const CPoint b = m_mesh.MeshToClient({bounds.right, bounds.bottom});
    // The extra pixel on the right and bottom keeps a straight curve from giving an empty
    // rectangle, which a group would skip: a horizontal one at y 30 gets top 30 and bottom 31.
    return CRect(a.x, a.y, b.x + 1, b.y + 1);
}

void CMesh_ItemCurve::Draw(CDC& dc, bool highlight) const
{
    m_mesh.DrawCurve(dc, *this, highlight);
}

bool CMesh_ItemCurvePt::IsEqual(const CMesh_Item& other) const
{
    if (other.GetType() != kCurvePt)
        return false;
    const auto& point = static_cast<const CMesh_ItemCurvePt&>(other);
    // The tolerance is far below the spacing of doubles of ordinary size, so in practice two
    // points match only when their parameters are the same number.
    return point.m_curve.IsEqual(m_curve) && std::fabs(point.m_t - m_t) <= 1e-100;
}

bool CMesh_ItemCurvePt::GetPoint(O2DDblPoint& point) const
{
    CMesh_Curve curve;
    if (!curve.FromNet(m_curve.GetJunction(), m_curve.GetDir()))
        return false;
    point = curve.Evaluate(m_t);
    return true;
}

CRect CMesh_ItemCurvePt::GetHandleRect(const CRect& /*meshRect*/) const
{
    O2DDblPoint point;
    return GetPoint(point) ? m_mesh.HandleAround(point) : CRect();
}

void CMesh_ItemCurvePt::Draw(CDC& dc, bool highlight) const
{
    m_mesh.DrawCurvePoint(dc, *this, highlight);
}

void CMesh_ItemCurvePt::GetAffected(int /*mode*/, std::vector<std::unique_ptr<CMesh_Item>>& out) const
{
    // Bending a curve means moving its two controls, so a curve without both has nothing to
    // affect. The mode is ignored.
    const std::vector<CMesh_Node*> controls = ControlsOf(m_curve.GetJunction(), m_curve.GetDir());
    if (controls.size() != 2)
        return;
    out.emplace_back(m_curve.Clone());
    for (CMesh_Node* control : controls) {
        // The curve was already added above, so the controls come without it. An opposite control
        // lies on a neighbouring curve, which has to be added with it.
        AddControl(m_mesh, control, out, false);
        const CMesh_Node* junction = control->OwnerJunction();
        if (junction != nullptr && !junction->IsCornerContinuity())
            AddControl(m_mesh, control->OppositeControl(), out, true);
    }
}

void CMesh_ItemCurvePt::BeginDrag(UINT /*flags*/, CPoint /*start*/)
{
    const std::vector<CMesh_Node*> controls = ControlsOf(m_curve.GetJunction(), m_curve.GetDir());
    // Stored in ControlsOf order, nearer control first; Drag fetches the controls again and pairs
    // them with these starts by index.
    for (std::size_t i = 0; i < controls.size(); ++i)
        m_startControls[i] = controls[i]->GetPosition();
}

void CMesh_ItemCurvePt::Drag(UINT /*flags*/, int /*x*/, int /*y*/, int dx, int dy)
{
    const std::vector<CMesh_Node*> controls = ControlsOf(m_curve.GetJunction(), m_curve.GetDir());
    const double w = MeshWidth(m_mesh), h = MeshHeight(m_mesh);
    // The controls move by (1 - t) / k and t / k times the mouse distance. With the cubic Bezier
    // weights 3t(1 - t)² and 3t²(1 - t) these shifts add up to exactly that distance at t, so the
    // point stays under the cursor. At t = 0.5, k is 0.375, each control moves 4/3 of the distance
    // and weighs 0.375, and 2 × 0.375 × 4/3 = 1. The control nearer the point moves more.
    const double t = m_t, k = 3 * t * (1 - t) * (t * t + (1 - t) * (1 - t));
    // At either end the curve cannot be pulled through the point: nothing moves.
    if (controls.size() != 2 || k == 0 || w == 0 || h == 0)
        return;
    const double mx = dx / w, my = dy / h;
    m_mesh.MoveNodeWithTangents(controls[0], m_startControls[0].x + (1 - t) * mx / k, m_startControls[0].y + (1 - t) * my / k);
    m_mesh.MoveNodeWithTangents(controls[1], m_startControls[1].x + t * mx / k, m_startControls[1].y + t * my / k);
}

void CMesh_ItemCurvePt::CancelDrag()
{
    m_mesh.RestoreFromSnapshot();
}

void CMesh_ItemCurvePt::OnClick(UINT /*flags*/, int /*x*/, int /*y*/)
{
    m_mesh.DeselectAll();
    m_mesh.SetTarget(this);
}

bool CMesh_ItemTangent::IsEqual(const CMesh_Item& other) const
{
    if (other.GetType() != kTangent)
        return false;
    const auto& tangent = static_cast<const CMesh_ItemTangent&>(other);
    return tangent.m_junction.Get() == m_junction.Get() && tangent.m_control.Get() == m_control.Get();
}

CRect CMesh_ItemTangent::GetHandleRect(const CRect& /*meshRect*/) const
{
    // Tangents of unselected controls, and tangents in quad mode, report an empty rectangle, which
    // group bounds leave out.
    if (!m_control->IsSelected() || m_mesh.IsQuadMode())
        return CRect();
    CRect rect = m_mesh.HandleAround(m_junction->GetPosition());
    rect |= m_mesh.HandleAround(m_control->GetPosition());
    return rect;
}

void CMesh_ItemTangent::Draw(CDC& dc, bool highlight) const
{
    m_mesh.DrawTangent(dc, *this, highlight);
}

bool CMesh_ItemPatchPt::IsEqual(const CMesh_Item& other) const
{
    if (other.GetType() != kPatchPt)
        return false;
    const auto& point = static_cast<const CMesh_ItemPatchPt&>(other);
    return point.m_patch.IsEqual(m_patch) && std::fabs(point.m_u - m_u) <= 1e-100 && std::fabs(point.m_v - m_v) <= 1e-100;
}

bool CMesh_ItemPatchPt::GetPoint(O2DDblPoint& point) const
{
    // Built afresh from the net, so the point follows edits made since the item was created. On
    // false, point is left untouched.
    CMesh_Patch patch;
    if (!patch.FromNet(m_patch.GetJunction(), m_patch.GetDir()))
        return false;
    point = patch.Evaluate(m_u, m_v);
    return true;
}

bool CMesh_ItemTarget::IsEqual(const CMesh_Item& other) const
{
    // Compares the wrapped points through their own IsEqual, so a curve point and a patch point
    // never match.
    return other.GetType() == kTarget && static_cast<const CMesh_ItemTarget&>(other).m_point->IsEqual(*m_point);
}

CRect CMesh_ItemTarget::GetHandleRect(const CRect& /*meshRect*/) const
{
    O2DDblPoint point;
    return GetPoint(point) ? m_mesh.HandleAround(point) : CRect();
}

void CMesh_ItemTarget::Draw(CDC& dc, bool highlight) const
{
    m_mesh.DrawTarget(dc, *this, highlight);
}

void CMesh_ItemTarget::OnClick(UINT /*flags*/, int /*x*/, int /*y*/)
{
    // Cloned before hover and target are dropped, so that the junction, direction and parameters
    // for the insertion no longer depend on m_point.
    const std::unique_ptr<CMesh_Item> point(m_point->Clone());
    m_mesh.DropHover();
    m_mesh.SetTarget(nullptr);
    m_mesh.RedrawAll();
    // A point on a curve inserts a line through it at t; a point inside a patch inserts a cross at
    // (u, v).
    if (point->GetType() == kCurvePt) {
        const auto& curvePoint = static_cast<const CMesh_ItemCurvePt&>(*point);
        m_mesh.GetNet().InsertLine(curvePoint.GetCurve().GetJunction(), curvePoint.GetCurve().GetDir(), curvePoint.GetT());
    } else if (point->GetType() == kPatchPt) {
        const auto& patchPoint = static_cast<const CMesh_ItemPatchPt&>(*point);
        m_mesh.GetNet().InsertCross(patchPoint.GetPatch().GetJunction(), patchPoint.GetPatch().GetDir(), patchPoint.GetU(),
                                    patchPoint.GetV());
    }
    m_mesh.SetModified();
    m_mesh.RedrawAll();
}

CRect CMesh_ItemQuad::GetHandleRect(const CRect& /*meshRect*/) const
{
    return m_mesh.GetQuad().GetBoundingBox(m_mesh.GetQuadTransform());
}

void CMesh_ItemQuad::Draw(CDC& dc, bool /*highlight*/) const
{
    m_mesh.GetQuad().DrawXor(dc, m_mesh.GetQuadTransform());
}

void CMesh_ItemQuad::GetAffected(int /*mode*/, std::vector<std::unique_ptr<CMesh_Item>>& out) const
{
    // A curve between two selected junctions is reached from both ends, so its controls are listed
    // twice here; MakeGroupWith removes the repeats.
    CMesh_IteratorAll it(m_mesh.GetNet());
    for (it.Reset(); it.GetCurrent() != nullptr; it.Step(false, true)) {
        CMesh_Node* junction = it.GetCurrent();
        if (!junction->IsSelected())
            continue;
        out.emplace_back(new CMesh_ItemJunction(m_mesh, junction));
        for (int dir = 0; dir < 4; ++dir)
            for (CMesh_Node* control : ControlsOf(junction, dir))
                out.emplace_back(new CMesh_ItemInterior(m_mesh, control));
    }
}

void CMesh_ItemQuad::BeginDrag(UINT /*flags*/, CPoint start)
{
    m_mesh.GetQuad().OnDragStart(m_mesh.GetQuadTransform(), start);
}

void CMesh_ItemQuad::Drag(UINT /*flags*/, int x, int y, int /*dx*/, int /*dy*/)
{
    // The quad has to take the new mouse position before ApplyQuadTransform, which otherwise would
    // apply the previous shape to the mesh.
    m_mesh.GetQuad().OnDragChange(m_mesh.GetQuadTransform(), CPoint(x, y));
    m_mesh.ApplyQuadTransform();
}

void CMesh_ItemQuad::EndDrag(UINT /*flags*/, int x, int y, int /*dx*/, int /*dy*/)
{
    m_mesh.GetQuad().OnDragEnd(m_mesh.GetQuadTransform(), CPoint(x, y));
}

void CMesh_ItemQuad::CancelDrag()
{
    // Two states are undone: the quad's own drag and the node positions it had already changed in
    // the mesh.
    m_mesh.GetQuad().OnDragCancel();
    m_mesh.RestoreFromSnapshot();
}

// Items are cloned one by one, so the copy owns its own and the two groups can be changed or
// destroyed independently.
CMesh_ItemGroup::CMesh_ItemGroup(const CMesh_ItemGroup& other) : CMesh_Item(other)
{
    for (const auto& item : other.m_items)
        m_items.emplace_back(item->Clone());
}

bool CMesh_ItemGroup::IsEqual(const CMesh_Item& other) const
{
    if (other.GetType() != kGroup)
        return false;
    const auto& group = static_cast<const CMesh_ItemGroup&>(other);
    if (group.m_items.size() != m_items.size())
        return false;
    // Order matters: groups holding the same items in a different sequence are not equal. Two
    // empty groups are.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->IsEqual(*group.m_items[i]))
            return false;
    return true;
}

CRect CMesh_ItemGroup::GetHandleRect(const CRect& meshRect) const
{
    CRect rect;
    for (const auto& item : m_items) {
        const CRect handle = item->GetHandleRect(meshRect);
        // Empty handles are skipped so they cannot stretch the union towards the origin. Handles
        // of empty, (10, 10, 16, 16) and (30, 12, 36, 18) give (10, 10, 36, 18); a group with no
        // visible handle gives an empty rectangle.
        if (!handle.IsRectEmpty())
            rect = rect.IsRectEmpty() ? handle : (rect | handle);
    }
    return rect;
}

void CMesh_ItemGroup::Draw(CDC& dc, bool highlight) const
{
    for (const auto& item : m_items)
        item->Draw(dc, highlight);
}

void CMesh_ItemGroup::BeginDrag(UINT flags, CPoint start)
{
    for (const auto& item : m_items)
        item->BeginDrag(flags, start);
}

void CMesh_ItemGroup::Drag(UINT flags, int x, int y, int dx, int dy)
{
    for (const auto& item : m_items)
        item->Drag(flags, x, y, dx, dy);
}

void CMesh_ItemGroup::CancelDrag()
{
    for (const auto& item : m_items)
        item->CancelDrag();
}

void CMesh_ItemGroup::SetSelected(bool on)
{
    for (const auto& item : m_items)
        item->SetSelected(on);
}

// Flattens nested groups to any depth and keeps the first of equal items, in order. For A,
// group(B, A), C the group is replaced by its contents at the front of pending, B is kept, the
// second A is dropped, and the result is A, B, C. Each item is compared with all those kept so
// far, so the cost grows with the square of the count.
void CMesh_ItemGroup::RemoveDuplicates()
{
    std::vector<std::unique_ptr<CMesh_Item>> flat;
    std::vector<std::unique_ptr<CMesh_Item>> pending;
    pending.swap(m_items);
    while (!pending.empty()) {
        std::unique_ptr<CMesh_Item> item = std::move(pending.front());
        pending.erase(pending.begin());
        if (item->GetType() == kGroup) {
            auto& nested = static_cast<CMesh_ItemGroup&>(*item).m_items;
            // The nested group has already left pending, so the insertion cannot invalidate the
            // reference to its items. Its emptied pointers go away with it at the end of this
            // pass.
            pending.insert(pending.begin(), std::make_move_iterator(nested.begin()), std::make_move_iterator(nested.end()));
            continue;
        }
        const bool seen = std::any_of(flat.begin(), flat.end(), [&](const auto& earlier) { return earlier->IsEqual(*item); });
        if (!seen)
            flat.push_back(std::move(item));
    }
    m_items.swap(flat);
}
