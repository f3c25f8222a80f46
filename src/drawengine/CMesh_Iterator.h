#pragma once
// Iterators over a mesh net: along a row, down a column, or over every node once, row by row.
// Reset makes the first node current; Step moves on, skipping nodes of an unwanted kind, and says
// whether it stopped on a junction.
class CMesh_Net;
class CMesh_Node;

class CMesh_Iterator {
public:
    explicit CMesh_Iterator(const CMesh_Net& net);
    CMesh_Iterator(const CMesh_Iterator&) = delete;
    CMesh_Iterator& operator=(const CMesh_Iterator&) = delete;
    virtual ~CMesh_Iterator();

    virtual void Reset();
    bool Step(bool wantControlPoints, bool wantJunctions);
    CMesh_Node* GetCurrent() const { return m_current; }
    // Starts from node instead of the net's first.
    void ResetTo(CMesh_Node* node);

protected:
    virtual CMesh_Node* Next() = 0;
    virtual void Enter(CMesh_Node* /*node*/) {}

    const CMesh_Net& m_net;
    CMesh_Node* m_current = nullptr;
};

class CMesh_IteratorRow : public CMesh_Iterator {
public:
    using CMesh_Iterator::CMesh_Iterator;

protected:
    CMesh_Node* Next() override;
};

class CMesh_IteratorCol : public CMesh_Iterator {
public:
    using CMesh_Iterator::CMesh_Iterator;

protected:
    CMesh_Node* Next() override;
};

// From a junction: the control points of its curve down, then those of its curve right, then the
// next junction of the row; after a row's last junction the first of the next row. The current
// node's links are kept, so it may be removed while iterating.
class CMesh_IteratorAll : public CMesh_Iterator {
public:
    using CMesh_Iterator::CMesh_Iterator;
    void Reset() override;

protected:
    CMesh_Node* Next() override;
    void Enter(CMesh_Node* node) override;

private:
    CMesh_Node* m_savedDown = nullptr;
    CMesh_Node* m_savedRight = nullptr;
    CMesh_Node* m_lastJunctionRight = nullptr;
    CMesh_Node* m_nextRowStart = nullptr;
};
