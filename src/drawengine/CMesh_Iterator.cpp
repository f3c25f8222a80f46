/*
 * Walks a net by following node links: Step is the shared loop, and each kind of walk supplies
 * Next. The net's iterator count goes up in the constructor and down in the destructor, so the net
 * must outlive its iterators. A null current node marks the end.
 */
#include "src/drawengine/CMesh_Iterator.h"

#include "src/drawengine/CMesh_Net.h"
#include "src/drawengine/CMesh_Node.h"

CMesh_Iterator::CMesh_Iterator(const CMesh_Net& net) : m_net(net)
{
    ++m_net.m_iteratorCount;
}

CMesh_Iterator::~CMesh_Iterator()
{
    --m_net.m_iteratorCount;
}

void CMesh_Iterator::Reset()
{
    ResetTo(m_net.GetFirst());
}

void CMesh_Iterator::ResetTo(CMesh_Node* node)
{
    m_current = node;
    if (node != nullptr)
        Enter(node);
}

bool CMesh_Iterator::Step(bool wantControlPoints, bool wantJunctions)
{
    // Enter runs for skipped nodes too, because the full walk's Next relies on links saved from
    // the node just left.
    do {
        m_current = m_current != nullptr ? Next() : nullptr;
        if (m_current != nullptr)
            Enter(m_current);
    } while (m_current != nullptr && !(m_current->IsJunction() ? wantJunctions : wantControlPoints));
    return m_current != nullptr && m_current->IsJunction();
}

CMesh_Node* CMesh_IteratorRow::Next()
{
    return m_current->GetLink(kMeshRight);
}

CMesh_Node* CMesh_IteratorCol::Next()
{
    return m_current->GetLink(kMeshDown);
}

void CMesh_IteratorAll::Reset()
{
    m_savedDown = m_savedRight = m_lastJunctionRight = m_nextRowStart = nullptr;
    CMesh_Iterator::Reset();
}

void CMesh_IteratorAll::Enter(CMesh_Node* node)
{
    m_savedDown = node->GetLink(kMeshDown);
    m_savedRight = node->GetLink(kMeshRight);
    if (!node->IsJunction())
        return;
    m_lastJunctionRight = m_savedRight;
    if (node->GetLink(kMeshLeft) == nullptr)
        m_nextRowStart = node->NextJunction(kMeshDown);
}

CMesh_Node* CMesh_IteratorAll::Next()
{
    // A junction below belongs to the next row, so the walk turns right there.
    CMesh_Node* next = m_savedDown;
    if (next == nullptr)
        next = m_savedRight;
    else if (next->IsJunction())
        next = m_lastJunctionRight;
    return next != nullptr ? next : m_nextRowStart;
}
