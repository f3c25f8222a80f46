#pragma once
// CMesh_Net: the rectangular net of a mesh, junctions joined by straight or cubic curves whose
// cells are Coons patches, with the operations that change its topology and its stored form. Its
// owner (a CMesh, or none) hears of every change through hooks.
#include "platform/core/Object.h"

#include <vector>

class CArchive;
class CMesh;
class CMesh_Node;

class CMesh_Net : public CObject {
    DECLARE_SERIAL(CMesh_Net)
public:
    explicit CMesh_Net(CMesh* owner = nullptr) : m_owner(owner) {}
    CMesh_Net(const CMesh_Net& other);
    CMesh_Net& operator=(const CMesh_Net&) = delete;
    ~CMesh_Net() override;

    // The nodes in iteration order with four neighbour ids each, 0, then the first node's id.
    // Reading rejects (with the archive's bad-index exception, this net unchanged) a record
    // whose links do not form a well-formed net; a first id naming no node read gives an empty
    // net.
    void Serialize(CArchive& ar) override;

    CMesh* GetOwner() const { return m_owner; }
    void SetOwner(CMesh* owner) { m_owner = owner; }
    CMesh_Node* GetFirst() const { return m_first; }
    void SetFirst(CMesh_Node* node);
    bool IsEmpty() const { return m_first == nullptr; }
    int GetRowCount() const;
    int GetColumnCount() const;
    int GetIteratorCount() const { return m_iteratorCount; }
    // The junctions row by row, each row left to right.
    std::vector<std::vector<CMesh_Node*>> GetJunctionGrid() const;

    // Inserts other after node in dir, keeping first at the top-left junction.
    void Connect(CMesh_Node* node, int dir, CMesh_Node* other);
    void RemoveNode(CMesh_Node* node);
    void RemoveLine(CMesh_Node* node, int dir);
    bool CanRemoveLine(CMesh_Node* node, int dir) const;
    void RemoveJunction(CMesh_Node* node);
    // The new junction, held by the net; null when the curve cannot be read.
    CMesh_Node* SplitCurve(CMesh_Node* node, int dir, double t);
    void InsertLine(CMesh_Node* node, int dir, double t);
    void InsertCross(CMesh_Node* node, int dir, double u, double v);
    void MakeRegular();
    void CopyFrom(const CMesh_Net& other);
    void Destroy();

private:
    friend class CMesh_Iterator;

    bool IsBorderLocked() const;
    void MergeAcross(CMesh_Node* junction, int dir);
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    CMesh* m_owner = nullptr;
    CMesh_Node* m_first = nullptr;
    mutable int m_iteratorCount = 0;
};
