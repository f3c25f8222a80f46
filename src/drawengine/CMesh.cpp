/*
 * Builds, copies, moves and stores a mesh whose junctions span the unit square. The moves made
 * here go through SetNodePosition, which holds border junctions on their side and marks the mesh
 * modified, whereas CreateGrid sets its positions on the nodes directly. The snapshot net serves
 * to put positions back by walking both nets side by side.
 */
#include "src/drawengine/CMesh.h"

#include "platform/archive/Archive.h"
#include "src/drawengine/CMesh_Curve.h"
#include "src/drawengine/CMesh_Item.h"
#include "src/drawengine/CMesh_Iterator.h"
#include "src/drawengine/CMesh_Node.h"

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_SERIAL(CMesh, CObject, 16 | VERSIONABLE_SCHEMA)

namespace {

constexpr int kMeshVersion = 16;

} // namespace

CMesh::CMesh() : m_net(this) {}

// Only the net is copied; the snapshot, the target, the hover and the flags start out fresh, and
// the net is tied to the new mesh.
CMesh::CMesh(const CMesh& other) : CObject(), m_net(this)
{
    m_net.CopyFrom(other.m_net);
}

CMesh::~CMesh()
{
    Reset();
}

void CMesh::Serialize(CArchive& ar)
{
    m_net.Serialize(ar);
    int version = kMeshVersion;
    if (ar.IsStoring())
        ar << version;
    else
        ar >> version;
}

void CMesh::Copy(const CMesh& other)
{
    Reset();
    m_net.CopyFrom(other.m_net);
}

void CMesh::Reset()
{
    m_hover.reset();
    m_dragItem.reset();
    m_dragGroup.reset();
    m_target.reset();
    m_net.Destroy();
    m_snapshot.Destroy();
    m_modified = m_dragging = m_dragStarted = m_quadMode = false;
}

void CMesh::MakeRegular()
{
    if (m_quadMode)
        return;
    // The feedback is XOR-drawn, so it has to be redrawn once before the nodes move and once
    // after.
    RedrawAll();
    m_net.MakeRegular();
    DeselectAll();
    RedrawAll();
    OnChanged();
}

CMesh* CMesh::Clone() const
{
    return new CMesh(*this);
}

void CMesh::OnLineRemoved(CMesh_Node* /*node*/, int /*dir*/)
{
    // The hover item may stand for part of the line that has just gone.
    m_hover.reset();
}

void CMesh::CreateGrid(int rows, int columns)
{
    Reset();
    if (rows < 1 || columns < 1)
        return;
    // One junction more than cells each way: 2 rows by 3 columns make 3 x 4 = 12. The references
    // from new are kept here until the links and curves are in place, then released.
    std::vector<std::vector<CMesh_Node*>> grid(rows + 1, std::vector<CMesh_Node*>(columns + 1));
    double y = 0.0;
    for (int i = 0; i <= rows; ++i, y += 1.0 / rows) {
        double x = 0.0;
        for (int j = 0; j <= columns; ++j, x += 1.0 / columns) {
            grid[i][j] = new CMesh_Node(true);
            grid[i][j]->SetPosition(O2DDblPoint(x, y));
        }
    }
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j < columns; ++j)
            m_net.Connect(grid[i][j], kMeshRight, grid[i][j + 1]);
    for (int j = 0; j <= columns; ++j)
        for (int i = 0; i < rows; ++i)
            m_net.Connect(grid[i][j], kMeshDown, grid[i + 1][j]);
    // Under a locked border the outer edges stay straight, without control points; the others
    // become cubics with the same course. In a 2 x 2 grid that is 4 of the 12 edges. FromNet fails
    // where no link leads right or down, which skips the last column and row.
    const bool locked = IsBorderLocked();
    for (int i = 0; i <= rows; ++i)
        for (int j = 0; j <= columns; ++j)
            for (int dir : {kMeshRight, kMeshDown}) {
                const bool border = dir == kMeshRight ? (i == 0 || i == rows) : (j == 0 || j == columns);
                CMesh_Curve curve;
                if ((locked && border) || !curve.FromNet(grid[i][j], dir))
                    continue;
                curve.RaiseToCubic();
                curve.WriteToNet(m_net, grid[i][j], dir);
            }
    for (auto& row : grid)
        for (CMesh_Node* node : row)
            node->Release();
    OnChanged();
}

void CMesh::SetNodePosition(CMesh_Node* node, double x, double y)
{
    if (node->IsJunction() && IsBorderLocked()) {
        // A missing neighbour tells which side the junction is on: without a left one, a request
        // for x = 0.3 gives 0. An inner junction asked for 1.2 gets 1.
        auto pin = [node](double value, int low, int high) {
            if (node->GetLink(low) == nullptr)
                return 0.0;
            if (node->GetLink(high) == nullptr)
                return 1.0;
            return std::clamp(value, 0.0, 1.0);
        };
        x = pin(x, kMeshLeft, kMeshRight);
        y = pin(y, kMeshUp, kMeshDown);
    }
    node->x = x;
    node->y = y;
    m_modified = true;
}

void CMesh::MoveNodeWithTangents(CMesh_Node* node, double x, double y)
{
    SetNodePosition(node, x, y);
    // A junction moves alone here; its control points stay where they are.
    if (node->IsJunction())
        return;
    CMesh_Node* opposite = node->OppositeControl();
    CMesh_Node* junction = node->OwnerJunction();
    if (opposite == nullptr || junction == nullptr)
        return;
    // The offset decides where the opposite handle goes. With the junction at (0.5, 0.5) and this
    // handle at (0.6, 0.5), symmetric puts the other at (0.4, 0.5); smooth, with the other 0.2
    // long, has ratio 2 and puts it at (0.3, 0.5).
    const double dx = node->x - junction->x, dy = node->y - junction->y;
    switch (junction->GetContinuity()) {
    case kMeshSymmetric:
        SetNodePosition(opposite, junction->x - dx, junction->y - dy);
        break;
    case kMeshSmooth: {
        const double length = std::hypot(dx, dy);
        // A handle pulled onto its junction has no direction for the other one to follow.
        if (length == 0.0)
            break;
        const double ratio = std::hypot(opposite->x - junction->x, opposite->y - junction->y) / length;
        SetNodePosition(opposite, junction->x - ratio * dx, junction->y - ratio * dy);
        break;
    }
    default:
        break;
    }
}

void CMesh::Transform(const O2DMatrix3x3& matrix)
{
    std::vector<CMesh_Node*> nodes;
    CMesh_IteratorAll it(m_net);
    for (it.Reset(); it.GetCurrent() != nullptr; it.Step(true, true))
        nodes.push_back(it.GetCurrent());
    for (CMesh_Node* node : nodes) {
        const O2DDblPoint p = matrix.LinearMult(node->GetPosition());
        // The border rule still holds: under a locked border, a right-hand junction that the
        // matrix sends to x = 0.5 stays at 1.
        SetNodePosition(node, p.x, p.y);
    }
}

void CMesh::RestoreFromSnapshot()
{
    CMesh_IteratorAll live(m_net), saved(m_snapshot);
    live.Reset();
    saved.Reset();
    // Nodes are paired purely by their order in the walk, so the snapshot must have the structure
    // of the live net.
    while (live.GetCurrent() != nullptr && saved.GetCurrent() != nullptr) {
        SetNodePosition(live.GetCurrent(), saved.GetCurrent()->x, saved.GetCurrent()->y);
        live.Step(true, true);
        saved.Step(true, true);
    }
    // Cleared last, since each SetNodePosition above sets it.
    m_modified = false;
}
