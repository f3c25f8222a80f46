/*
 * Keeps a net of counted nodes joined by paired links, rows running through left and right,
 * columns through up and down. SetLink changes one side only, so Insert and Unlink match their
 * calls to leave both neighbours agreeing. The walks to a junction, control point or owner follow
 * these links, and a node is deleted when its last reference goes.
 */
#include "src/drawengine/CMesh_Node.h"

#include <initializer_list>

int OppositeDir(int dir)
{
    static constexpr int kTable[4] = {1, 0, 3, 2};
    return kTable[dir & 3];
}

int SwapAxisDir(int dir)
{
    static constexpr int kTable[4] = {2, 3, 0, 1};
    return kTable[dir & 3];
}

int TurnDir(int dir)
{
    // Left turns to up, up to right, right to down and down to left, so four turns lead back to
    // the start.
    static constexpr int kTable[4] = {2, 3, 1, 0};
    return kTable[dir & 3];
}

CMesh_Node::CMesh_Node(const CMesh_Node& other)
    : x(other.x), y(other.y), tag(other.tag), flags(other.flags), m_isJunction(other.m_isJunction)
{
}

CMesh_Node::~CMesh_Node()
{
    for (CMesh_Node*& link : m_link)
        if (CMesh_Node* old = link) {
            link = nullptr;
            old->Release();
        }
}

void CMesh_Node::Release()
{
    if (--m_refCount == 0)
        delete this;
}

void CMesh_Node::SetLink(int dir, CMesh_Node* node)
{
    // The new node is counted before the old one is released, so setting the same neighbour again
    // cannot delete it midway.
    if (node != nullptr)
        node->AddRef();
    CMesh_Node* old = m_link[dir];
    m_link[dir] = node;
    if (old != nullptr)
        old->Release();
}

CMesh_Node* CMesh_Node::NextJunction(int dir) const
{
    CMesh_Node* node = m_link[dir];
    // A curve holds at most two control points; the bound keeps a damaged chain from looping.
    for (int steps = 0; node != nullptr && !node->m_isJunction && steps < 2; ++steps)
        node = node->m_link[dir];
    return node != nullptr && node->m_isJunction ? node : nullptr;
}

CMesh_Node* CMesh_Node::ControlNeighbour(int dir) const
{
    CMesh_Node* node = m_link[dir];
    return node != nullptr && !node->m_isJunction ? node : nullptr;
}

CMesh_Node* CMesh_Node::OwnerJunction(int* dir) const
{
    for (int d : kMeshAllDirections) {
        CMesh_Node* node = m_link[d];
        if (node != nullptr && node->m_isJunction) {
            if (dir != nullptr)
                *dir = d;
            return node;
        }
    }
    return nullptr;
}

CMesh_Node* CMesh_Node::OppositeControl() const
{
    // A control point left of its junction finds it to the right, so its opposite is the
    // junction's right-hand control neighbour.
    int dir = 0;
    const CMesh_Node* junction = OwnerJunction(&dir);
    return junction != nullptr ? junction->ControlNeighbour(dir) : nullptr;
}

bool CMesh_Node::IsCorner() const
{
    const bool l = m_link[kMeshLeft] != nullptr, r = m_link[kMeshRight] != nullptr;
    const bool u = m_link[kMeshUp] != nullptr, d = m_link[kMeshDown] != nullptr;
    return (r && d && !l && !u) || (l && d && !r && !u) || (l && u && !r && !d) || (r && u && !l && !d);
}

bool CMesh_Node::IsTooSmallToShrink() const
{
    for (int dir = 0; dir < 4; ++dir) {
        const CMesh_Node* next = NextJunction(dir);
        if (next != nullptr && next->NextJunction(dir) != nullptr)
            return false;
    }
    return true;
}

void CMesh_Node::Insert(int dir, CMesh_Node* node)
{
    const int back = OppositeDir(dir);
    // The old neighbour needs its own hold, as the next SetLink drops this node's reference to it
    // before node has taken one.
    CMesh_Node* old = m_link[dir];
    if (old != nullptr)
        old->AddRef();
    SetLink(dir, node);
    node->SetLink(dir, old);
    if (old != nullptr)
        old->SetLink(back, node);
    node->SetLink(back, this);
    if (old != nullptr)
        old->Release();
}

void CMesh_Node::Unlink()
{
    // The neighbours' references go one by one below; without this hold the last could delete the
    // node while its links are still in use.
    AddRef();
    for (int dir : {kMeshLeft, kMeshUp}) {
        const int other = OppositeDir(dir);
        CMesh_Node* a = m_link[dir];
        CMesh_Node* b = m_link[other];
        if (a != nullptr)
            a->SetLink(other, b);
        if (b != nullptr)
            b->SetLink(dir, a);
    }
    for (int dir = 0; dir < 4; ++dir)
        SetLink(dir, nullptr);
    Release();
}
