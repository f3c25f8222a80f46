#pragma once
// CMesh_Node: a node of the mesh net, a junction (a grid vertex) or a Bezier control point lying
// on a curve between two junctions, linked to its four neighbours; the directions that index the
// links and the three functions that turn them.
#include "outside/2d/O2DDblPoint.h"

#include <cstdint>

// Directions of the links: 0 left, 1 right, 2 up, 3 down.
enum MeshDirection { kMeshLeft = 0, kMeshRight = 1, kMeshUp = 2, kMeshDown = 3 };

int OppositeDir(int dir);
// Horizontal to vertical and back.
int SwapAxisDir(int dir);
// The next direction clockwise.
int TurnDir(int dir);

// All four directions in the order right, down, left, up.
inline constexpr int kMeshAllDirections[4] = {kMeshRight, kMeshDown, kMeshLeft, kMeshUp};

// Flag bits: 0 selected (editor state, never stored), 1-2 a junction's tangent continuity.
inline constexpr std::uint32_t kMeshSelected = 1;
inline constexpr std::uint32_t kMeshContinuityMask = 6;
inline constexpr std::uint32_t kMeshSymmetric = 0;
inline constexpr std::uint32_t kMeshSmooth = 2;

// Counted: the creator holds one reference, each neighbour's link one, and so do the net's first
// pointer and every editor item that remembers the node. Links come in pairs, so a node in a net
// only falls when it is unlinked.
class CMesh_Node {
public:
    explicit CMesh_Node(bool junction) : m_isJunction(junction) {}
    // Position, tag, flags and kind; no links, a reference count of 1.
    CMesh_Node(const CMesh_Node& other);
    CMesh_Node& operator=(const CMesh_Node&) = delete;

    void AddRef() { ++m_refCount; }
    void Release();
    int GetRefCount() const { return m_refCount; }

    bool IsJunction() const { return m_isJunction; }
    void SetJunction(bool junction) { m_isJunction = junction; }
    O2DDblPoint GetPosition() const { return O2DDblPoint(x, y); }
    void SetPosition(const O2DDblPoint& point)
    {
        x = point.x;
        y = point.y;
    }
    bool IsSelected() const { return (flags & kMeshSelected) != 0; }
    void SetSelected(bool on) { flags = on ? (flags | kMeshSelected) : (flags & ~kMeshSelected); }
    std::uint32_t GetContinuity() const { return flags & kMeshContinuityMask; }
    bool IsCornerContinuity() const { return (flags & 4) != 0; }

    CMesh_Node* GetLink(int dir) const { return m_link[dir]; }
    // Takes a reference on the new neighbour and releases the old one.
    void SetLink(int dir, CMesh_Node* node);
    // Follows the links in dir to the next junction, or null.
    CMesh_Node* NextJunction(int dir) const;
    CMesh_Node* ControlNeighbour(int dir) const;
    // For a control point: the first junction neighbour in the order right, down, left, up, and
    // the direction it lies in.
    CMesh_Node* OwnerJunction(int* dir = nullptr) const;
    // For a control point: the control point on the far side of its junction whose tangent
    // continues this one, or null.
    CMesh_Node* OppositeControl() const;
    bool IsCorner() const;
    bool IsTooSmallToShrink() const;
    // Links node into the chain right after this node in dir.
    void Insert(int dir, CMesh_Node* node);
    // Splices the node out of its row and column and drops its four links; the caller's own
    // reference stays with the caller.
    void Unlink();

    double x = 0.0;
    double y = 0.0;
    std::uint32_t tag = 0;
    std::uint32_t flags = 0;

private:
    ~CMesh_Node();

    CMesh_Node* m_link[4] = {nullptr, nullptr, nullptr, nullptr};
    bool m_isJunction = true;
    int m_refCount = 1;
};

// A counted hold on a node for as long as a scope needs it.
class MeshNodeRef {
public:
    MeshNodeRef() = default;
    explicit MeshNodeRef(CMesh_Node* node) : m_node(node)
    {
        if (m_node != nullptr)
            m_node->AddRef();
    }
    MeshNodeRef(const MeshNodeRef& other) : MeshNodeRef(other.m_node) {}
    MeshNodeRef& operator=(const MeshNodeRef& other)
    {
        Reset(other.m_node);
        return *this;
    }
    ~MeshNodeRef() { Reset(nullptr); }
    void Reset(CMesh_Node* node)
    {
        if (node != nullptr)
            node->AddRef();
        if (m_node != nullptr)
            m_node->Release();
        m_node = node;
    }
    CMesh_Node* Get() const { return m_node; }
    CMesh_Node* operator->() const { return m_node; }
    explicit operator bool() const { return m_node != nullptr; }

private:
    CMesh_Node* m_node = nullptr;
};
