#pragma once
// CMesh: the mesh object, owning the live net and the snapshot taken at each press, with the
// hooks through which its owner hears of changes and supplies a window, a device context and
// the rectangles the unit square maps to. A subclass supplies them; the gradient-mesh fill is the
// one this program has. Only the net is stored.
#include "outside/2d/O2DMatrix3x3.h"
#include "platform/core/Object.h"
#include "src/drawengine/CMesh_Net.h"

class CArchive;
class CMesh_Node;

class CMesh : public CObject {
    DECLARE_SERIAL(CMesh)
public:
    CMesh();
    CMesh(const CMesh& other);
    CMesh& operator=(const CMesh&) = delete;
    ~CMesh() override;

    // The net's record, then the version 16.
    void Serialize(CArchive& ar) override;

    virtual void Copy(const CMesh& other);
    virtual void CreateGrid(int rows, int columns);
    virtual void Reset();
    virtual void MakeRegular();
    virtual CMesh* Clone() const;

    virtual void OnLineInserted(CMesh_Node* /*node*/, int /*dir*/, double /*t*/) {}
    virtual void OnCurveSplit(CMesh_Node* /*node*/, int /*dir*/, double /*t*/, CMesh_Node* /*junction*/) {}
    virtual void OnLineRemoving(CMesh_Node* /*node*/, int /*dir*/) {}
    virtual void OnLineRemoved(CMesh_Node* node, int dir);
    virtual void OnNodeRemoving(CMesh_Node* /*node*/) {}
    virtual bool IsBorderLocked() const { return true; }
    virtual void OnChanged() {}
    virtual bool IsEditable() const { return true; }

    CMesh_Net& GetNet() { return m_net; }
    const CMesh_Net& GetNet() const { return m_net; }
    bool IsModified() const { return m_modified; }

    // A junction under a locked border keeps to its border: x pinned to 0 or 1 without a left or
    // right neighbour, else clamped to [0, 1], and y likewise. Control points go where asked.
    void SetNodePosition(CMesh_Node* node, double x, double y);
    // As SetNodePosition, and the opposite control point follows by the junction's continuity:
    // mirrored when symmetric, along the same line keeping its length when smooth.
    void MoveNodeWithTangents(CMesh_Node* node, double x, double y);
    // Every node through the matrix.
    void Transform(const O2DMatrix3x3& matrix);
    void RestoreFromSnapshot();
    void TakeSnapshot() { m_snapshot.CopyFrom(m_net); }

protected:
    CMesh_Net m_net;
    CMesh_Net m_snapshot;
    bool m_modified = false;
};
