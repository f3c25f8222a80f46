// CMesh's editor: hit testing, the press-drag-release cycle, keys, selection and deletion.
#include "src/drawengine/CMesh.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Wnd.h"
#include "src/drawengine/CMesh_Curve.h"
#include "src/drawengine/CMesh_Item.h"
#include "src/drawengine/CMesh_Iterator.h"
#include "src/drawengine/CMesh_Node.h"
#include "src/drawengine/CMesh_Patch.h"

#include <cmath>
#include <vector>

namespace {

constexpr UINT kKeyEscape = 27;
constexpr UINT kKeyDelete = 46;
// Reach in client pixels to each side of a handle, both ends included, so a point can be hit
// anywhere in a square of 9 by 9 pixels.
constexpr int kHandleReach = 4;

// Collects the node pointers in walk order, so that callers can loop over them without holding an
// iterator. The list does not follow later changes: after a removal it has to be built again, as
// DeleteSelection does on each round.
std::vector<CMesh_Node*> NodesOf(const CMesh_Net& net)
{
    std::vector<CMesh_Node*> nodes;
    CMesh_IteratorAll it(net);
    for (it.Reset(); it.GetCurrent() != nullptr; it.Step(true, true))
        nodes.push_back(it.GetCurrent());
    return nodes;
}

} // namespace

// Mesh coordinates run from 0 to 1 across the mesh rectangle. With a left edge of 10 and a width
// of 200, x = 0.25 gives 10 + 50 = 60, rounded to the nearest pixel.
CPoint CMesh::MeshToClient(const O2DDblPoint& point) const
{
    CRect rect;
    GetMeshRect(rect);
    return CPoint(int(std::lround(rect.left + point.x * rect.Width())), int(std::lround(rect.top + point.y * rect.Height())));
}

O2DDblPoint CMesh::ClientToMesh(double x, double y) const
{
    CRect rect;
    GetMeshRect(rect);
    // An empty rectangle would divide by zero here, so a default point is returned instead.
    if (rect.Width() == 0 || rect.Height() == 0)
        return O2DDblPoint();
    return O2DDblPoint((x - rect.left) / rect.Width(), (y - rect.top) / rect.Height());
}

O2DLtGeneral CMesh::GetQuadTransform() const
{
    CRect meshRect, quadRect;
    GetMeshRect(meshRect);
    GetQuadRect(quadRect);
    return O2DLtGeneral(quadRect, meshRect);
}

// RedrawAll works by XOR, so the first call wipes the feedback of the old mode and the second
// draws that of the new one. The state may change only between the two calls.
void CMesh::SetQuadMode(bool on)
{
    if (on == m_quadMode)
        return;
    RedrawAll();
    m_quadMode = on;
    if (on) {
        CRect quadRect;
        GetQuadRect(quadRect);
        m_quad.SetRect(quadRect);
    }
    // The first RedrawAll has already drawn the hover item once more and so erased it; dropping it
    // here keeps the second call from bringing it back.
    m_hover.reset();
    RedrawAll();
}

// Recomputes the nodes from the snapshot, not from their present positions, so repeated calls
// during a drag do not pile up rounding or apply the matrix twice. A position goes from mesh to
// client to quad space, through the matrix, and back the same way.
void CMesh::ApplyQuadTransform()
{
    const O2DMatrix3x3 matrix = m_quad.GetTransformMatrix();
    const bool identity = matrix.IsIdentity(1e-6);
    const O2DLtGeneral toClient = GetQuadTransform();
    const O2DLtGeneral toQuad = toClient.GetInverse();
    CMesh_IteratorAll live(m_net), saved(m_snapshot);
    live.Reset();
    saved.Reset();
    // The live net and the snapshot are walked in step and matched by order alone, so the net must
    // keep the structure it had when the snapshot was taken.
    for (; live.GetCurrent() != nullptr && saved.GetCurrent() != nullptr; live.Step(true, true), saved.Step(true, true)) {
        CMesh_Node* node = live.GetCurrent();
        // A control point follows the selection of the junction that owns it, so the handles of a
        // moved junction move with it.
        const CMesh_Node* junction = node->IsJunction() ? node : node->OwnerJunction();
        if (junction == nullptr || !junction->IsSelected())
            continue;
        O2DDblPoint position = saved.GetCurrent()->GetPosition();
        // With an identity matrix the saved position is put back exactly, without the trip through
        // whole pixels, and the mesh then counts as unmodified.
        if (!identity) {
            CRect meshRect;
            GetMeshRect(meshRect);
            double x = meshRect.left + position.x * meshRect.Width(), y = meshRect.top + position.y * meshRect.Height();
            toQuad.ApplyTo(x, y);
            const O2DDblPoint moved = matrix.LinearMult(O2DDblPoint(x, y));
            x = moved.x;
            y = moved.y;
            toClient.ApplyTo(x, y);
            position = ClientToMesh(std::round(x), std::round(y));
        }
        SetNodePosition(node, position.x, position.y);
    }
    m_modified = !identity;
}

// Returns a new item that the caller owns, and never null. The order sets the priority: the
// target, then nodes, then the nearest curve, so a handle wins over the curve that runs through
// it.
CMesh_Item* CMesh::HitTest(int x, int y)
{
    if (m_quadMode) {
        if (m_quad.HitTest(GetQuadTransform(), CPoint(x, y), false) != 0)
            return new CMesh_ItemQuad(*this);
        return new CMesh_ItemNothing(*this);
    }
    auto near = [&](const O2DDblPoint& point) {
        const CPoint client = MeshToClient(point);
        return std::abs(client.x - x) <= kHandleReach && std::abs(client.y - y) <= kHandleReach;
    };
    O2DDblPoint targetPoint;
    if (m_target != nullptr && m_target->GetPoint(targetPoint) && near(targetPoint))
        return m_target->Clone();
    const std::vector<CMesh_Node*> nodes = NodesOf(m_net);
    for (CMesh_Node* node : nodes) {
        // A control point can be hit only while it is selected, which matches DrawNode, where
        // unselected control points are not shown.
        if (!(node->IsJunction() || node->IsSelected()) || !near(node->GetPosition()))
            continue;
        if (node->IsJunction())
            return new CMesh_ItemJunction(*this, node);
        return new CMesh_ItemInterior(*this, node);
    }
    CRect rect;
    GetMeshRect(rect);
    if (rect.Width() > 0 && rect.Height() > 0) {
        // The pixel reach is turned into mesh units along the diagonal. For a rectangle of 400 by
        // 400 it is hypot(0.01, 0.01), about 0.0141.
        const double tolerance = std::hypot(double(kHandleReach) / rect.Height(), double(kHandleReach) / rect.Width());
        const O2DDblPoint point = ClientToMesh(x, y);
        double best = 0;
        CMesh_Item* found = nullptr;
        for (CMesh_Node* node : nodes) {
            if (!node->IsJunction())
                continue;
            // Taking only the curves to the right and down meets a curve from one of its ends
            // instead of from both.
            for (int dir : {kMeshRight, kMeshDown}) {
                CMesh_Curve curve;
                double t = 0;
                if (!curve.FromNet(node, dir) || !curve.HitTestRefined(point, tolerance, t))
                    continue;
                const O2DDblPoint at = curve.Evaluate(t);
                const double distance = std::hypot(at.x - point.x, at.y - point.y);
                // Among the curves within reach the closest is kept. On a tie the earlier one
                // stays, since an equal distance does not replace it.
                if (distance > tolerance || (found != nullptr && distance >= best))
                    continue;
                delete found;
                found = new CMesh_ItemCurvePt(*this, node, dir, t);
                best = distance;
            }
        }
        if (found != nullptr)
            return found;
    }
    return new CMesh_ItemNothing(*this);
}

// Returns the first patch that contains the point, as a new item owned by the caller, or null when
// there is none.
CMesh_Item* CMesh::PatchPointAt(int x, int y)
{
    CRect rect;
    GetMeshRect(rect);
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return nullptr;
    // Half a pixel along the longer side: for 200 by 100 it is min(0.0025, 0.005) = 0.0025.
    const double tolerance = std::min(0.5 / rect.Width(), 0.5 / rect.Height());
    const O2DDblPoint point = ClientToMesh(x, y);
    for (CMesh_Node* node : NodesOf(m_net)) {
        CMesh_Patch patch;
        double u = 0, v = 0;
        if (node->IsJunction() && patch.FromNet(node, kMeshRight) && patch.FindParameters(point, tolerance, u, v))
            return new CMesh_ItemPatchPt(*this, node, kMeshRight, u, v);
    }
    return nullptr;
}

// Draws with XOR, so the same item drawn twice in the same state vanishes. Callers therefore draw
// it once before a change, to erase it, and once after.
void CMesh::Draw(const CMesh_Item& item, bool highlight)
{
    CRect rect;
    GetMeshRect(rect);
    if (!IsEditable() || rect.IsRectEmpty())
        return;
    CDC* dc = GetDC();
    if (dc == nullptr)
        return;
    // The null pen and brush are the starting state for the item's drawing: a shape that selects
    // only a pen comes out hollow. The old objects and the mode are put back before the DC is
    // released.
    CGdiObject* pen = dc->SelectStockObject(NULL_PEN);
    CGdiObject* brush = dc->SelectStockObject(NULL_BRUSH);
    const int mode = dc->SetROP2(R2_XORPEN);
    item.Draw(*dc, highlight);
    dc->SetROP2(mode);
    dc->SelectObject(brush);
    dc->SelectObject(pen);
    ReleaseDC(dc);
}

// Toggles the whole feedback, so it is called in pairs around a change. A curve must enter the
// group once only, because a second XOR pass would erase it; hence just right and down are taken
// from each junction.
void CMesh::RedrawAll()
{
    CMesh_ItemGroup all(*this);
    for (CMesh_Node* node : NodesOf(m_net)) {
        if (!node->IsJunction()) {
            all.Add(new CMesh_ItemInterior(*this, node));
            if (CMesh_Node* junction = node->OwnerJunction())
                all.Add(new CMesh_ItemTangent(*this, junction, node));
            continue;
        }
        all.Add(new CMesh_ItemJunction(*this, node));
        for (int dir : {kMeshRight, kMeshDown})
            if (node->GetLink(dir) != nullptr)
                all.Add(new CMesh_ItemCurve(*this, node, dir));
    }
    if (m_target != nullptr)
        all.Add(m_target->Clone());
    if (m_quadMode)
        all.Add(new CMesh_ItemQuad(*this));
    Draw(all, false);
    if (m_hover != nullptr)
        Draw(*m_hover, true);
}

// The set is drawn before and after the change because the selected state alters how nodes look;
// both passes must use the same set.
void CMesh::Select(const CMesh_Item& item, bool on)
{
    std::unique_ptr<CMesh_Item> set(item.GetSelectionSet(on));
    if (set == nullptr)
        return;
    Draw(*set, false);
    set->SetSelected(on);
    Draw(*set, false);
}

void CMesh::DeselectAll()
{
    CMesh_ItemGroup selected(*this);
    for (CMesh_Node* node : NodesOf(m_net))
        if (node->IsJunction() && node->IsSelected())
            selected.Add(new CMesh_ItemJunction(*this, node));
    Draw(selected, false);
    selected.SetSelected(false);
    Draw(selected, false);
}

// Junctions other than corners can go at any time. A corner can go only when the border is
// unlocked and the net is not too small to shrink.
bool CMesh::IsDeletable(const CMesh_Node* junction) const
{
    return !junction->IsCorner() || (!IsBorderLocked() && !junction->IsTooSmallToShrink());
}

bool CMesh::CanDeleteSelection() const
{
    if (m_quadMode)
        return false;
    // A target on a curve takes precedence over selected junctions: the answer then concerns the
    // line through that point, and DeleteSelection makes the same choice.
    if (m_target != nullptr && m_target->GetPointItem().GetType() == CMesh_Item::kCurvePt) {
        const auto& point = static_cast<const CMesh_ItemCurvePt&>(m_target->GetPointItem());
        return m_net.CanRemoveLine(point.GetCurve().GetJunction(), point.GetCurve().GetDir());
    }
    for (CMesh_Node* node : NodesOf(m_net))
        if (node->IsJunction() && node->IsSelected() && IsDeletable(node))
            return true;
    return false;
}

void CMesh::DeleteSelection()
{
    if (!CanDeleteSelection())
        return;
    RedrawAll();
    if (m_target != nullptr && m_target->GetPointItem().GetType() == CMesh_Item::kCurvePt) {
        const auto& point = static_cast<const CMesh_ItemCurvePt&>(m_target->GetPointItem());
        // The junction and the direction are copied out first, since point refers into m_target
        // and is gone after the reset.
        MeshNodeRef junction(point.GetCurve().GetJunction());
        const int dir = point.GetCurve().GetDir();
        m_target.reset();
        m_net.RemoveLine(junction.Get(), dir);
        m_modified = true;
    } else {
        // One junction is removed in each round and the nodes are then listed afresh, because a
        // removal changes the net. Each selected node met is deselected first, deletable or not,
        // so the rounds come to an end.
        for (;;) {
            CMesh_Node* deletable = nullptr;
            for (CMesh_Node* node : NodesOf(m_net)) {
                if (!node->IsSelected())
                    continue;
                node->SetSelected(false);
                if (node->IsJunction() && IsDeletable(node)) {
                    deletable = node;
                    break;
                }
            }
            if (deletable == nullptr)
                break;
            m_hover.reset();
            m_net.RemoveJunction(deletable);
            m_modified = true;
        }
    }
    RedrawAll();
    if (m_modified) {
        OnChanged();
        m_modified = false;
    }
}

void CMesh::SetTarget(const CMesh_Item* point)
{
    if (m_target != nullptr)
        Draw(*m_target, false);
    // The new item is built before reset destroys the old one, so point may itself belong to the
    // present target. Null clears the target.
    m_target.reset(point != nullptr ? new CMesh_ItemTarget(*this, *point) : nullptr);
    if (m_target != nullptr)
        Draw(*m_target, false);
}

void CMesh::DropHover()
{
    m_hover.reset();
}

void CMesh::RefreshHover(int x, int y)
{
    std::unique_ptr<CMesh_Item> found(HitTest(x, y));
    // When the pointer is still over the same item nothing is drawn and the old item stays, which
    // avoids flicker.
    if (m_hover != nullptr && found != nullptr && !m_hover->IsDifferent(*found))
        return;
    if (m_hover != nullptr)
        Draw(*m_hover, false);
    if (found != nullptr)
        Draw(*found, true);
    m_hover = std::move(found);
}

void CMesh::OnMouseMove(UINT flags, int x, int y)
{
    if (!IsEditable())
        return;
    m_pointer = CPoint(x, y);
    if (!m_dragging) {
        RefreshHover(x, y);
        return;
    }
    if (m_dragItem == nullptr)
        return;
    if (m_dragGroup != nullptr)
        Draw(*m_dragGroup, false);
    // The drag begins at the first move after the press, from the press position, so a press and
    // release without a move stays a click for OnLButtonUp.
    if (!m_dragStarted) {
        m_dragItem->BeginDrag(flags, m_dragStart);
        m_dragStarted = true;
    }
    m_dragItem->Drag(flags, x, y, x - m_dragStart.x, y - m_dragStart.y);
    if (m_dragGroup != nullptr)
        Draw(*m_dragGroup, false);
}

// The press acts on the hover item that an earlier mouse move has found; without one it is
// ignored.
void CMesh::OnLButtonDown(UINT flags, int x, int y)
{
    if (!IsEditable() || m_hover == nullptr)
        return;
    m_dragItem.reset();
    m_dragGroup.reset();
    m_dragging = m_dragStarted = false;
    // The press may change the selection, which the hover item's drag group then reflects.
    std::unique_ptr<CMesh_Item> pressed(m_hover->Clone());
    pressed->OnPress(flags, x, y);
    // With the capture, moves and the release still arrive when the pointer leaves the window.
    // EndTracking gives it back.
    if (CWnd* wnd = GetWnd())
        wnd->SetCapture();
    m_dragStart = CPoint(x, y);
    m_dragItem.reset(pressed->CreateDragItem());
    if (m_dragItem != nullptr)
        m_dragGroup.reset(m_dragItem->MakeGroupWith(1));
    m_dragging = true;
    m_modified = false;
    // This comes before any drag step, as ApplyQuadTransform starts from m_snapshot on each call.
    TakeSnapshot();
}

void CMesh::EndTracking()
{
    m_dragItem.reset();
    m_dragGroup.reset();
    m_dragging = m_dragStarted = false;
    if (GetWnd() != nullptr)
        ReleaseCapture();
}

void CMesh::OnLButtonUp(UINT flags, int x, int y)
{
    if (!IsEditable() || !m_dragging)
        return;
    if (m_dragStarted && m_dragItem != nullptr) {
        if (m_dragGroup != nullptr)
            Draw(*m_dragGroup, false);
        m_dragItem->EndDrag(flags, x, y, x - m_dragStart.x, y - m_dragStart.y);
        if (m_dragGroup != nullptr)
            Draw(*m_dragGroup, false);
    } else if (!m_dragStarted && m_hover != nullptr) {
        // The click runs on a copy, because handling it may drop m_hover, which is why m_hover is
        // tested again afterwards. The click is reported at the press position.
        std::unique_ptr<CMesh_Item> clicked(m_hover->Clone());
        Draw(*clicked, true);
        clicked->OnClick(flags, m_dragStart.x, m_dragStart.y);
        if (m_hover != nullptr)
            Draw(*m_hover, true);
    }
    EndTracking();
    m_hover.reset();
    RefreshHover(x, y);
    if (m_modified) {
        m_modified = false;
        OnChanged();
    }
}

// Lets the drag item undo its work and leaves without calling OnChanged. A key brings no
// coordinates, so the hover is found again at the last pointer position that OnMouseMove stored.
void CMesh::CancelTracking()
{
    if (!m_dragging)
        return;
    if (m_dragStarted && m_dragItem != nullptr) {
        if (m_dragGroup != nullptr)
            Draw(*m_dragGroup, false);
        m_dragItem->CancelDrag();
        if (m_dragGroup != nullptr)
            Draw(*m_dragGroup, false);
    }
    EndTracking();
    m_hover.reset();
    RefreshHover(m_pointer.x, m_pointer.y);
    m_modified = false;
}

// The quad is erased before the key change reaches it and drawn after, since the change may alter
// its look.
void CMesh::PassKeyToQuad(bool system)
{
    const CMesh_ItemQuad quad(*this);
    Draw(quad, false);
    if (system)
        m_quad.OnSysKeyChange();
    else
        m_quad.OnKeyChange();
    Draw(quad, false);
}

bool CMesh::OnKeyUp(UINT /*key*/, UINT /*repeat*/, UINT /*keyFlags*/)
{
    if (m_quadMode)
        PassKeyToQuad(false);
    return false;
}

bool CMesh::OnSysKeyUp(UINT /*key*/, UINT /*repeat*/, UINT /*keyFlags*/)
{
    if (m_quadMode)
        PassKeyToQuad(true);
    return false;
}

bool CMesh::OnKeyDown(UINT key, UINT /*repeat*/, UINT keyFlags)
{
    // An auto-repeated key (previous state and transition bits differing) is not acted on.
    if (((keyFlags >> 14) & 1) != ((keyFlags >> 15) & 1))
        return false;
    // Escape is tested before quad mode, so it cancels a drag in both modes and is taken as
    // handled even when nothing is being dragged.
    if (key == kKeyEscape) {
        CancelTracking();
        return true;
    }
    if (m_quadMode) {
        PassKeyToQuad(false);
        RefreshHover(m_pointer.x, m_pointer.y);
        return false;
    }
    if (key == kKeyDelete) {
        DeleteSelection();
        return true;
    }
    return false;
}

bool CMesh::OnSysKeyDown(UINT key, UINT /*repeat*/, UINT /*keyFlags*/)
{
    if (key == kKeyEscape) {
        CancelTracking();
        return true;
    }
    if (m_quadMode)
        PassKeyToQuad(true);
    return false;
}

// The item stays owned by the mesh, and the pointer is good only until SetTarget or
// DeleteSelection replaces or drops the target.
const CMesh_Item* CMesh::GetTarget() const
{
    return m_target.get();
}
