/*
 * Builds, edits, copies and archives a grid of junctions joined by straight or cubic curves,
 * reached from the top left junction in m_first. Nodes are reference counted: links and m_first
 * hold them, so code that creates a node releases its own reference once the node is linked. Line
 * edits come down to SplitCurve, Connect and RemoveNode, and the owner, if there is one, is told
 * of them. CopyFrom, Destroy and Store work on a snapshot from CollectAll. Load checks the grid
 * before it replaces the present net.
 */
#include "src/drawengine/CMesh_Net.h"

#include "platform/archive/Archive.h"
#include "platform/core/Exceptions.h"
#include "src/drawengine/CMesh.h"
#include "src/drawengine/CMesh_Curve.h"
#include "src/drawengine/CMesh_Iterator.h"
#include "src/drawengine/CMesh_Node.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <vector>

IMPLEMENT_SERIAL(CMesh_Net, CObject, 10 | VERSIONABLE_SCHEMA)

namespace {

// The pointers are borrowed and in walk order. The iterator has ended when the caller gets the
// list, so links may change while the list is gone through, as long as the caller holds references
// to the nodes it still needs.
std::vector<CMesh_Node*> CollectAll(const CMesh_Net& net)
{
    std::vector<CMesh_Node*> nodes;
    CMesh_IteratorAll it(net);
    for (it.Reset(); it.GetCurrent() != nullptr; it.Step(true, true))
        nodes.push_back(it.GetCurrent());
    return nodes;
}

void RemoveControls(CMesh_Net& net, CMesh_Node* junction, int dir)
{
    // Each removal brings the next control point up to the junction, so the loop ends with the
    // curve straight.
    while (CMesh_Node* control = junction->ControlNeighbour(dir))
        net.RemoveNode(control);
}

// The chain from junction in dir: zero or two control points, back links in place, control points
// linked along this axis only and seen nowhere else; the junction it reaches, or null when the
// chain is damaged.
CMesh_Node* CheckedChain(const CMesh_Node* junction, int dir, std::unordered_set<const CMesh_Node*>& seen)
{
    const int back = OppositeDir(dir);
    const int across = SwapAxisDir(dir);
    const CMesh_Node* previous = junction;
    CMesh_Node* node = junction->GetLink(dir);
    int controls = 0;
    for (; node != nullptr && !node->IsJunction(); ++controls) {
        // Two control points already counted here means this is a third. The junction that ends
        // the chain is not entered in seen, because the row scan enters it itself and the column
        // check meets it a second time.
        if (controls == 2 || node->GetLink(back) != previous || node->GetLink(across) != nullptr ||
            node->GetLink(OppositeDir(across)) != nullptr || !seen.insert(node).second)
            return nullptr;
        previous = node;
        node = node->GetLink(dir);
    }
    // A lone control point fits neither a straight curve nor a cubic one.
    if (node == nullptr || controls == 1 || node->GetLink(back) != previous)
        return nullptr;
    return node;
}

// A stored net is outside input: its links must make a rectangular grid of junctions, each curve
// straight or cubic with links both ways, no row or column looping back, and every node read on
// exactly one place of it.
bool IsWellFormedNet(CMesh_Node* first, std::size_t nodeCount)
{
    std::unordered_set<const CMesh_Node*> seen;
    std::vector<std::vector<CMesh_Node*>> rows;
    for (CMesh_Node* start = first; start != nullptr;) {
        if (!start->IsJunction() || start->GetLink(kMeshLeft) != nullptr || !seen.insert(start).second)
            return false;
        std::vector<CMesh_Node*>& row = rows.emplace_back(1, start);
        // Junctions enter seen as they join a row, so a row that loops back fails at the first
        // repeat instead of running on.
        for (CMesh_Node* j = start; j->GetLink(kMeshRight) != nullptr;) {
            j = CheckedChain(j, kMeshRight, seen);
            if (j == nullptr || !seen.insert(j).second)
                return false;
            row.push_back(j);
        }
        if (row.size() != rows.front().size())
            return false;
        start = start->NextJunction(kMeshDown);
        // A link leads down but no junction was found, so the column ends in loose control points.
        if (start == nullptr && rows.back().front()->GetLink(kMeshDown) != nullptr)
            return false;
    }
    for (const CMesh_Node* j : rows.front())
        if (j->GetLink(kMeshUp) != nullptr)
            return false;
    for (const CMesh_Node* j : rows.back())
        if (j->GetLink(kMeshDown) != nullptr)
            return false;
    // So far only the first column has been followed downwards. Here each curve down must end at
    // the junction with the same index in the next row, six curves for 3 by 3 junctions. Their
    // control points join seen, which the final count needs.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        for (std::size_t c = 0; c < rows[i].size(); ++c)
            if (CheckedChain(rows[i][c], kMeshDown, seen) != rows[i + 1][c])
                return false;
    // A node that was read but not reached from first makes the counts differ.
    return seen.size() == nodeCount;
}

// Nodes read from a record that have not joined a net yet, when the read fails or the net comes
// out empty. Their links may point one way only, so splicing each out would link its neighbours
// anew; every link among them is dropped instead, then the nodes themselves.
void DiscardNodes(std::vector<CMesh_Node*>& nodes)
{
    for (CMesh_Node* node : nodes)
        for (int dir : kMeshAllDirections)
            node->SetLink(dir, nullptr);
    for (CMesh_Node* node : nodes)
        node->Release();
    nodes.clear();
}

} // namespace

// The copy has no owner, so its edits notify nobody and IsBorderLocked returns true for it.
CMesh_Net::CMesh_Net(const CMesh_Net& other) : CObject(), m_owner(nullptr)
{
    CopyFrom(other);
}

CMesh_Net::~CMesh_Net()
{
    Destroy();
}

void CMesh_Net::SetFirst(CMesh_Node* node)
{
    // Taking the new reference first keeps the node alive when it is already the first one.
    if (node != nullptr)
        node->AddRef();
    if (m_first != nullptr)
        m_first->Release();
    m_first = node;
}

std::vector<std::vector<CMesh_Node*>> CMesh_Net::GetJunctionGrid() const
{
    std::vector<std::vector<CMesh_Node*>> rows;
    for (CMesh_Node* start = m_first; start != nullptr; start = start->NextJunction(kMeshDown)) {
        std::vector<CMesh_Node*>& row = rows.emplace_back();
        for (CMesh_Node* j = start; j != nullptr; j = j->NextJunction(kMeshRight))
            row.push_back(j);
    }
    return rows;
}

// Counts the steps between junction rows, that is, rows of patches: three rows of junctions give
// 2, a single row or an empty net gives 0.
int CMesh_Net::GetRowCount() const
{
    int count = 0;
    for (CMesh_Node* j = m_first != nullptr ? m_first->NextJunction(kMeshDown) : nullptr; j != nullptr;
         j = j->NextJunction(kMeshDown))
        ++count;
    return count;
}

int CMesh_Net::GetColumnCount() const
{
    int count = 0;
    for (CMesh_Node* j = m_first != nullptr ? m_first->NextJunction(kMeshRight) : nullptr; j != nullptr;
         j = j->NextJunction(kMeshRight))
        ++count;
    return count;
}

bool CMesh_Net::IsBorderLocked() const
{
    return m_owner == nullptr || m_owner->IsBorderLocked();
}

// Keeps m_first at the top left: in an empty net it becomes the left or upper node of the pair,
// and a node attached left of or above the first one takes its place.
void CMesh_Net::Connect(CMesh_Node* node, int dir, CMesh_Node* other)
{
    node->Insert(dir, other);
    if (m_first == nullptr)
        SetFirst(dir == kMeshRight || dir == kMeshDown ? node : other);
    else if (node == m_first && (dir == kMeshLeft || dir == kMeshUp))
        SetFirst(other);
}

void CMesh_Net::RemoveNode(CMesh_Node* node)
{
    // The owner is told while the node still has its links, and the reference keeps the node alive
    // through Unlink.
    MeshNodeRef hold(node);
    if (m_owner != nullptr)
        m_owner->OnNodeRemoving(node);
    node->Unlink();
}

// Prepares the curves on both sides of a junction for its removal from a line along dir. Two
// cubics A c1 c2 J c3 c4 B lose c2 and c3, so that taking J out leaves the single cubic A c1 c4 B.
// On a border line only one side has a curve, and all its control points go, or they would dangle
// from the remaining junction.
void CMesh_Net::MergeAcross(CMesh_Node* junction, int dir)
{
    const int after = SwapAxisDir(dir);
    const int before = OppositeDir(after);
    CMesh_Node* nearBefore = junction->ControlNeighbour(before);
    CMesh_Node* nearAfter = junction->ControlNeighbour(after);
    if (nearBefore != nullptr && nearAfter != nullptr) {
        RemoveNode(nearBefore);
        RemoveNode(nearAfter);
    } else if (nearBefore != nullptr || nearAfter != nullptr) {
        // One side straight: the merged curve becomes straight too.
        RemoveControls(*this, junction, nearBefore != nullptr ? before : after);
    }
}

// Removes the whole row or column through node, which may be a control point on it. It does not
// test whether the line may go; CanRemoveLine answers that.
void CMesh_Net::RemoveLine(CMesh_Node* node, int dir)
{
    MeshNodeRef hold(node);
    if (m_owner != nullptr)
        m_owner->OnLineRemoving(node, dir);
    CMesh_Node* start = node;
    if (!start->IsJunction())
        start = start->OwnerJunction();
    while (CMesh_Node* previous = start != nullptr ? start->NextJunction(OppositeDir(dir)) : nullptr)
        start = previous;
    // The line is collected before anything is unlinked, since removals change the links it is
    // followed by.
    std::vector<MeshNodeRef> line;
    for (CMesh_Node* n = start; n != nullptr; n = n->GetLink(dir))
        line.emplace_back(n);
    const int across = SwapAxisDir(dir);
    for (MeshNodeRef& n : line) {
        if (n->IsJunction()) {
            // Merging and moving m_first both read the junction's links, so they come before
            // RemoveNode.
            MergeAcross(n.Get(), dir);
            if (n.Get() == m_first)
                SetFirst(n->NextJunction(across));
        }
        RemoveNode(n.Get());
    }
    if (m_owner != nullptr)
        m_owner->OnLineRemoved(node, dir);
}

// An inner line may always go. A border line may go only when the border is unlocked and two lines
// remain: the top one of three rows can be removed, the top one of two cannot.
bool CMesh_Net::CanRemoveLine(CMesh_Node* node, int dir) const
{
    if (node == nullptr)
        return false;
    const int across = SwapAxisDir(dir);
    const CMesh_Node* p = node->NextJunction(across);
    const CMesh_Node* q = node->NextJunction(OppositeDir(across));
    if (p != nullptr && q != nullptr)
        return true;
    if (IsBorderLocked())
        return false;
    if (p != nullptr)
        return p->NextJunction(across) != nullptr;
    return q != nullptr && q->NextJunction(OppositeDir(across)) != nullptr;
}

void CMesh_Net::RemoveJunction(CMesh_Node* node)
{
    MeshNodeRef hold(node);
    // Both answers are taken before either line goes, while node still has its neighbours.
    const bool row = CanRemoveLine(node, kMeshRight);
    const bool column = CanRemoveLine(node, kMeshDown);
    CMesh_Node* anchor = node->NextJunction(kMeshUp);
    if (anchor == nullptr)
        anchor = node->NextJunction(kMeshDown);
    // Removing the row takes node with it, so the column is then found through a junction above or
    // below. If the row can go, at least one of these exists.
    MeshNodeRef columnAnchor(row ? anchor : node);
    if (row)
        RemoveLine(node, kMeshRight);
    if (column && columnAnchor)
        RemoveLine(columnAnchor.Get(), kMeshDown);
}

// Puts a junction at t on the curve leaving node in dir and returns it as a borrowed pointer, or
// returns null with the net unchanged when there is no curve. The shape is read before the old
// control points are removed, and both halves are written back around the new junction.
CMesh_Node* CMesh_Net::SplitCurve(CMesh_Node* node, int dir, double t)
{
    CMesh_Curve curve;
    if (!curve.FromNet(node, dir))
        return nullptr;
    CMesh_Node* far = node->NextJunction(dir);
    CMesh_Curve left, right;
    curve.Split(t, left, right);
    RemoveControls(*this, node, dir);
    CMesh_Node* junction = new CMesh_Node(true);
    junction->flags = kMeshSmooth;
    junction->SetPosition(left.GetLast());
    Connect(node, dir, junction);
    junction->Release();
    left.WriteToNet(*this, node, dir);
    right.WriteToNet(*this, junction, dir);
    // Splitting a cubic scales the tangent at its start by t and the one at its end by 1 - t, so
    // at t = 0.25 they shrink to a quarter and three quarters. Ends marked symmetric therefore get
    // the smooth flag.
    for (CMesh_Node* end : {node, far})
        if (end->GetContinuity() == kMeshSymmetric)
            end->flags |= kMeshSmooth;
    if (m_owner != nullptr)
        m_owner->OnCurveSplit(node, dir, t, junction);
    return junction;
}

// Starts at the edge of the net and splits the curve between p and q in every row or column it
// crosses, joining each new junction to the one before. It ends when p or q has no further curve
// along b.
void CMesh_Net::InsertLine(CMesh_Node* node, int dir, double t)
{
    MeshNodeRef hold(node);
    const int b = SwapAxisDir(dir);
    CMesh_Node* p = node;
    while (CMesh_Node* previous = p->NextJunction(OppositeDir(b)))
        p = previous;
    CMesh_Node* q = p->NextJunction(dir);
    CMesh_Node* previousNew = SplitCurve(p, dir, t);
    while (previousNew != nullptr) {
        CMesh_Curve side, otherSide;
        if (!side.FromNet(p, b) || !otherSide.FromNet(q, b))
            break;
        // Only the local copies are raised, so that both have four points to blend; the side
        // curves in the net stay as they are. Two straight sides give a straight link.
        if (side.IsStraight() != otherSide.IsStraight()) {
            side.RaiseToCubic();
            otherSide.RaiseToCubic();
        }
        p = p->NextJunction(b);
        q = q->NextJunction(b);
        CMesh_Node* thisNew = SplitCurve(p, dir, t);
        if (thisNew == nullptr)
            break;
        Connect(previousNew, b, thisNew);
        if (side.IsCubic() && otherSide.IsCubic()) {
            // Adds to base the handle offsets of both sides, weighted by closeness. With t = 0.25,
            // offsets of 4 on side and 8 on otherSide give 0.75 * 4 + 0.25 * 8 = 5.
            auto blend = [t](const O2DDblPoint& base, const CMesh_Curve& a, int i, int j, const CMesh_Curve& c) {
                return O2DDblPoint(base.x + t * (c.GetPoint(i).x - c.GetPoint(j).x) + (1 - t) * (a.GetPoint(i).x - a.GetPoint(j).x),
                                   base.y + t * (c.GetPoint(i).y - c.GetPoint(j).y) + (1 - t) * (a.GetPoint(i).y - a.GetPoint(j).y));
            };
            CMesh_Node* first = new CMesh_Node(false);
            CMesh_Node* second = new CMesh_Node(false);
            first->SetPosition(blend(previousNew->GetPosition(), side, 1, 0, otherSide));
            second->SetPosition(blend(thisNew->GetPosition(), side, 2, 3, otherSide));
            previousNew->Insert(b, first);
            first->Insert(b, second);
            first->Release();
            second->Release();
        }
        previousNew = thisNew;
    }
    if (m_owner != nullptr)
        m_owner->OnLineInserted(node, dir, t);
}

void CMesh_Net::InsertCross(CMesh_Node* node, int dir, double u, double v)
{
    MeshNodeRef hold(node);
    InsertLine(node, dir, u);
    // The next junction is now the one just inserted, and the second line crosses the first from
    // there.
    if (CMesh_Node* next = node->NextJunction(dir))
        InsertLine(next, TurnDir(dir), v);
}

// Spreads the junctions evenly over the unit square: three rows lie at y = 0, 0.5 and 1. A single
// row or column stays at 0, which also avoids dividing by zero.
void CMesh_Net::MakeRegular()
{
    const std::vector<std::vector<CMesh_Node*>> grid = GetJunctionGrid();
    const int rows = GetRowCount(), columns = GetColumnCount();
    double y = 0.0;
    for (const std::vector<CMesh_Node*>& row : grid) {
        double x = 0.0;
        for (CMesh_Node* j : row) {
            j->x = x;
            j->y = y;
            j->flags &= ~7u;
            x += columns > 0 ? 1.0 / columns : 0.0;
        }
        y += rows > 0 ? 1.0 / rows : 0.0;
    }
    // This needs a pass of its own, because a curve is rebuilt from both end junctions and they
    // must already be in place.
    for (const std::vector<CMesh_Node*>& row : grid)
        for (CMesh_Node* j : row)
            for (int dir : {kMeshRight, kMeshDown}) {
                RemoveControls(*this, j, dir);
                CMesh_Curve curve;
                if (!curve.FromNet(j, dir))
                    continue;
                curve.RaiseToCubic();
                curve.WriteToNet(*this, j, dir);
            }
}

void CMesh_Net::CopyFrom(const CMesh_Net& other)
{
    // Copying from itself would otherwise destroy the source first.
    if (&other == this)
        return;
    Destroy();
    std::unordered_map<const CMesh_Node*, CMesh_Node*> copies;
    const std::vector<CMesh_Node*> sources = CollectAll(other);
    for (const CMesh_Node* source : sources)
        copies.emplace(source, new CMesh_Node(*source));
    if (other.m_first != nullptr)
        SetFirst(copies.at(other.m_first));
    // Links can be translated only once all nodes have their copies. A null link has no entry in
    // the map and is passed over.
    for (const CMesh_Node* source : sources)
        for (int dir : kMeshAllDirections) {
            const auto target = copies.find(source->GetLink(dir));
            if (target != copies.end())
                copies.at(source)->SetLink(dir, target->second);
        }
    for (auto& entry : copies)
        entry.second->Release();
}

void CMesh_Net::Destroy()
{
    if (m_first == nullptr)
        return;
    // These references keep the nodes alive while their neighbours are unlinked, and m_first is
    // already null whenever RemoveNode calls the owner.
    std::vector<MeshNodeRef> nodes;
    for (CMesh_Node* node : CollectAll(*this))
        nodes.emplace_back(node);
    MeshNodeRef oldFirst(m_first);
    SetFirst(nullptr);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
        RemoveNode(it->Get());
}

void CMesh_Net::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

// Numbers the nodes from 1 in walk order, which leaves 0 free to mean no neighbour and to end the
// list. An empty net is stored as two zeros. The selection flag is not stored.
void CMesh_Net::Store(CArchive& ar) const
{
    const std::vector<CMesh_Node*> nodes = CollectAll(*this);
    std::unordered_map<const CMesh_Node*, DWORD> ids;
    for (const CMesh_Node* node : nodes)
        ids.emplace(node, static_cast<DWORD>(ids.size() + 1));
    auto idOf = [&ids](const CMesh_Node* node) {
        const auto found = ids.find(node);
        return found != ids.end() ? found->second : DWORD(0);
    };
    for (const CMesh_Node* node : nodes) {
        ar << idOf(node);
        ar << BYTE(node->IsJunction() ? 1 : 0) << node->x << node->y << DWORD(node->tag)
           << DWORD(node->flags & ~kMeshSelected);
        // Load reads the neighbours back in this same order, so changing kMeshAllDirections would
        // break stored nets.
        for (int dir : kMeshAllDirections)
            ar << idOf(node->GetLink(dir));
    }
    ar << DWORD(0) << idOf(m_first);
}

// Builds the new nodes apart from the net, so that a read that fails leaves the present net
// untouched.
void CMesh_Net::Load(CArchive& ar)
{
    std::vector<CMesh_Node*> nodes;
    std::unordered_map<DWORD, CMesh_Node*> byId;
    std::vector<DWORD> neighbourIds;
    CMesh_Node* first = nullptr;
    try {
        for (;;) {
            DWORD id = 0;
            ar >> id;
            if (id == 0)
                break;
            CMesh_Node* node = new CMesh_Node(true);
            nodes.push_back(node);
            // A repeated id would make links to it ambiguous.
            if (!byId.emplace(id, node).second)
                AfxThrowArchiveException(CArchiveException::badIndex);
            BYTE kind = 0;
            DWORD tag = 0, flags = 0;
            ar >> kind >> node->x >> node->y >> tag >> flags;
            if (kind > 1 || !std::isfinite(node->x) || !std::isfinite(node->y))
                AfxThrowArchiveException(CArchiveException::badIndex);
            node->SetJunction(kind == 1);
            node->tag = tag;
            node->flags = flags;
            for (int i = 0; i < 4; ++i) {
                DWORD neighbour = 0;
                ar >> neighbour;
                neighbourIds.push_back(neighbour);
            }
        }
        DWORD firstId = 0;
        ar >> firstId;
        // A neighbour may come later in the record than the node naming it, so links wait until
        // all nodes are read. The ids lie four to a node: neighbour 3 of node 2 is at index 11. An
        // unknown id leaves the link null.
        for (std::size_t n = 0; n < nodes.size(); ++n)
            for (int i = 0; i < 4; ++i) {
                const auto found = byId.find(neighbourIds[n * 4 + i]);
                if (found != byId.end())
                    nodes[n]->SetLink(kMeshAllDirections[i], found->second);
            }
        const auto found = byId.find(firstId);
        first = found != byId.end() ? found->second : nullptr;
        if (first != nullptr && !IsWellFormedNet(first, nodes.size()))
            AfxThrowArchiveException(CArchiveException::badIndex);
    } catch (...) {
        DiscardNodes(nodes);
        throw;
    }
    // Nothing has thrown up to here, so the old net can go. A first id of 0 or one that matches no
    // node leaves the net empty.
    Destroy();
    if (first == nullptr) {
        DiscardNodes(nodes);
        return;
    }
    // The first node needs the net's reference before its creation reference is dropped, or a net
    // of one junction would vanish here.
    SetFirst(first);
    for (CMesh_Node* node : nodes)
        node->Release();
}
