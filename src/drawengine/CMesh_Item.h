#pragma once
// CMesh_Item: what lies under the pointer or in a selection of the mesh editor (nothing, the
// rubber band, a control point, a junction, a curve, a point on a curve, a tangent, the insertion
// target, a patch, a point in a patch, a group), with its handle, its XOR feedback and what it
// does when pressed, clicked or dragged. Every item holds its mesh and counts the nodes it names.
#include "outside/2d/O2DDblPoint.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "src/drawengine/CMesh_Node.h"

#include <memory>
#include <vector>

class CDC;
class CMesh;
class CMesh_ItemGroup;

class CMesh_Item : public CObject {
public:
    enum Type {
        kNothing = 0, kBox = 1, kInterior = 2, kJunction = 3, kCurve = 4, kCurvePt = 5, kTangent = 6,
        kTarget = 7, kPatch = 8, kPatchPt = 9, kQuad = 10, kGroup = 11
    };

    explicit CMesh_Item(CMesh& mesh) : m_mesh(mesh) {}
    CMesh_Item(const CMesh_Item& other) : CObject(), m_mesh(other.m_mesh) {}
    ~CMesh_Item() override = default;

    virtual int GetType() const = 0;
    virtual bool IsEqual(const CMesh_Item& other) const { return GetType() == other.GetType(); }
    bool IsDifferent(const CMesh_Item& other) const { return !IsEqual(other); }
    // In client pixels; empty for an item without one.
    virtual CRect GetHandleRect(const CRect& meshRect) const;
    virtual void Draw(CDC& /*dc*/, bool /*highlight*/) const {}
    // The items whose look changes when this one is dragged (mode 1) or selected.
    virtual void GetAffected(int /*mode*/, std::vector<std::unique_ptr<CMesh_Item>>& /*out*/) const {}
    virtual CMesh_Item* CreateDragItem() const { return nullptr; }
    virtual CMesh_Item* GetSelectionSet(bool /*on*/) const { return nullptr; }
    virtual CMesh_Item* Clone() const = 0;
    // A clone of this with, for a non-zero mode, what it affects, each once.
    CMesh_ItemGroup* MakeGroupWith(int mode) const;
    virtual void OnPress(UINT flags, int x, int y);
    virtual void BeginDrag(UINT /*flags*/, CPoint /*start*/) {}
    virtual void Drag(UINT /*flags*/, int /*x*/, int /*y*/, int /*dx*/, int /*dy*/) {}
    virtual void EndDrag(UINT /*flags*/, int /*x*/, int /*y*/, int /*dx*/, int /*dy*/) {}
    virtual void CancelDrag() {}
    // A release without movement.
    virtual void OnClick(UINT /*flags*/, int /*x*/, int /*y*/) {}
    virtual void SetSelected(bool /*on*/) {}
    // Point items: the point in mesh space.
    virtual bool GetPoint(O2DDblPoint& /*point*/) const { return false; }

    CMesh& GetMesh() const { return m_mesh; }

protected:
    CMesh& m_mesh;
};

class CMesh_ItemNothing : public CMesh_Item {
public:
    using CMesh_Item::CMesh_Item;
    int GetType() const override { return kNothing; }
    CMesh_Item* Clone() const override { return new CMesh_ItemNothing(*this); }
    void OnPress(UINT, int, int) override {}
    CMesh_Item* CreateDragItem() const override;
    void OnClick(UINT flags, int x, int y) override;
};

// The rubber band. Its corners are shared by all boxes, so the feedback clone and the dragged
// box draw one rectangle.
class CMesh_ItemBox : public CMesh_Item {
public:
    using CMesh_Item::CMesh_Item;
    int GetType() const override { return kBox; }
    CMesh_Item* Clone() const override { return new CMesh_ItemBox(*this); }
    CRect GetHandleRect(const CRect& meshRect) const override;
    void Draw(CDC& dc, bool highlight) const override;
    void BeginDrag(UINT flags, CPoint start) override;
    void Drag(UINT flags, int x, int y, int dx, int dy) override;
    void EndDrag(UINT flags, int x, int y, int dx, int dy) override;
    void CancelDrag() override;
    static CRect GetCorners();

private:
    static CPoint s_first;
    static CPoint s_second;
};

// A junction or control point.
class CMesh_ItemNode : public CMesh_Item {
public:
    CMesh_ItemNode(CMesh& mesh, CMesh_Node* node) : CMesh_Item(mesh), m_node(node) {}
    bool IsEqual(const CMesh_Item& other) const override;
    CRect GetHandleRect(const CRect& meshRect) const override;
    void Draw(CDC& dc, bool highlight) const override;
    void BeginDrag(UINT flags, CPoint start) override;
    void Drag(UINT flags, int x, int y, int dx, int dy) override;
    void CancelDrag() override;
    void SetSelected(bool on) override { m_node->SetSelected(on); }
    CMesh_Node* GetNode() const { return m_node.Get(); }

protected:
    MeshNodeRef m_node;
    O2DDblPoint m_start;
};

class CMesh_ItemInterior : public CMesh_ItemNode {
public:
    using CMesh_ItemNode::CMesh_ItemNode;
    int GetType() const override { return kInterior; }
    CMesh_Item* Clone() const override { return new CMesh_ItemInterior(*this); }
    CMesh_Item* CreateDragItem() const override { return Clone(); }
    void GetAffected(int mode, std::vector<std::unique_ptr<CMesh_Item>>& out) const override;
};

class CMesh_ItemJunction : public CMesh_ItemNode {
public:
    using CMesh_ItemNode::CMesh_ItemNode;
    int GetType() const override { return kJunction; }
    CMesh_Item* Clone() const override { return new CMesh_ItemJunction(*this); }
    void OnPress(UINT flags, int x, int y) override;
    CMesh_Item* CreateDragItem() const override;
    CMesh_Item* GetSelectionSet(bool on) const override;
    void GetAffected(int mode, std::vector<std::unique_ptr<CMesh_Item>>& out) const override;
};

// An item named by a junction and a direction: a curve or a patch.
class CMesh_ItemVariate : public CMesh_Item {
public:
    CMesh_ItemVariate(CMesh& mesh, CMesh_Node* junction, int dir) : CMesh_Item(mesh), m_junction(junction), m_dir(dir) {}
    bool IsEqual(const CMesh_Item& other) const override;
    CMesh_Node* GetJunction() const { return m_junction.Get(); }
    int GetDir() const { return m_dir; }

protected:
    MeshNodeRef m_junction;
    int m_dir;
};

// The curve leaving a junction to the right or down.
class CMesh_ItemCurve : public CMesh_ItemVariate {
public:
    using CMesh_ItemVariate::CMesh_ItemVariate;
    int GetType() const override { return kCurve; }
    CMesh_Item* Clone() const override { return new CMesh_ItemCurve(*this); }
    CRect GetHandleRect(const CRect& meshRect) const override;
    void Draw(CDC& dc, bool highlight) const override;
};

class CMesh_ItemCurvePt : public CMesh_Item {
public:
    CMesh_ItemCurvePt(CMesh& mesh, CMesh_Node* junction, int dir, double t) : CMesh_Item(mesh), m_curve(mesh, junction, dir), m_t(t) {}
    int GetType() const override { return kCurvePt; }
    CMesh_Item* Clone() const override { return new CMesh_ItemCurvePt(*this); }
    bool IsEqual(const CMesh_Item& other) const override;
    CRect GetHandleRect(const CRect& meshRect) const override;
    void Draw(CDC& dc, bool highlight) const override;
    void GetAffected(int mode, std::vector<std::unique_ptr<CMesh_Item>>& out) const override;
    CMesh_Item* CreateDragItem() const override { return Clone(); }
    void BeginDrag(UINT flags, CPoint start) override;
    void Drag(UINT flags, int x, int y, int dx, int dy) override;
    void CancelDrag() override;
    void OnClick(UINT flags, int x, int y) override;
    bool GetPoint(O2DDblPoint& point) const override;
    const CMesh_ItemCurve& GetCurve() const { return m_curve; }
    double GetT() const { return m_t; }

private:
    CMesh_ItemCurve m_curve;
    double m_t;
    O2DDblPoint m_startControls[2];
};

class CMesh_ItemTangent : public CMesh_Item {
public:
    CMesh_ItemTangent(CMesh& mesh, CMesh_Node* junction, CMesh_Node* control)
        : CMesh_Item(mesh), m_junction(junction), m_control(control) {}
    int GetType() const override { return kTangent; }
    CMesh_Item* Clone() const override { return new CMesh_ItemTangent(*this); }
    bool IsEqual(const CMesh_Item& other) const override;
    CRect GetHandleRect(const CRect& meshRect) const override;
    void Draw(CDC& dc, bool highlight) const override;
    CMesh_Node* GetJunction() const { return m_junction.Get(); }
    CMesh_Node* GetControl() const { return m_control.Get(); }

private:
    MeshNodeRef m_junction;
    MeshNodeRef m_control;
};

class CMesh_ItemPatch : public CMesh_ItemVariate {
public:
    using CMesh_ItemVariate::CMesh_ItemVariate;
    int GetType() const override { return kPatch; }
    CMesh_Item* Clone() const override { return new CMesh_ItemPatch(*this); }
};

class CMesh_ItemPatchPt : public CMesh_Item {
public:
    CMesh_ItemPatchPt(CMesh& mesh, CMesh_Node* junction, int dir, double u, double v)
        : CMesh_Item(mesh), m_patch(mesh, junction, dir), m_u(u), m_v(v) {}
    int GetType() const override { return kPatchPt; }
    CMesh_Item* Clone() const override { return new CMesh_ItemPatchPt(*this); }
    bool IsEqual(const CMesh_Item& other) const override;
    bool GetPoint(O2DDblPoint& point) const override;
    const CMesh_ItemPatch& GetPatch() const { return m_patch; }
    double GetU() const { return m_u; }
    double GetV() const { return m_v; }

private:
    CMesh_ItemPatch m_patch;
    double m_u;
    double m_v;
};

// Where the next click inserts lines: a copy of a curve point or a patch point.
class CMesh_ItemTarget : public CMesh_Item {
public:
    CMesh_ItemTarget(CMesh& mesh, const CMesh_Item& point) : CMesh_Item(mesh), m_point(point.Clone()) {}
    CMesh_ItemTarget(const CMesh_ItemTarget& other) : CMesh_Item(other), m_point(other.m_point->Clone()) {}
    int GetType() const override { return kTarget; }
    CMesh_Item* Clone() const override { return new CMesh_ItemTarget(*this); }
    bool IsEqual(const CMesh_Item& other) const override;
    CRect GetHandleRect(const CRect& meshRect) const override;
    void Draw(CDC& dc, bool highlight) const override;
    void OnPress(UINT, int, int) override {}
    void OnClick(UINT flags, int x, int y) override;
    bool GetPoint(O2DDblPoint& point) const override { return m_point->GetPoint(point); }
    const CMesh_Item& GetPointItem() const { return *m_point; }

private:
    std::unique_ptr<CMesh_Item> m_point;
};

// The mesh's transform quad, dragged by a corner or as a whole.
class CMesh_ItemQuad : public CMesh_Item {
public:
    using CMesh_Item::CMesh_Item;
    int GetType() const override { return kQuad; }
    CMesh_Item* Clone() const override { return new CMesh_ItemQuad(*this); }
    CRect GetHandleRect(const CRect& meshRect) const override;
    void Draw(CDC& dc, bool highlight) const override;
    void GetAffected(int mode, std::vector<std::unique_ptr<CMesh_Item>>& out) const override;
    CMesh_Item* CreateDragItem() const override { return Clone(); }
    void BeginDrag(UINT flags, CPoint start) override;
    void Drag(UINT flags, int x, int y, int dx, int dy) override;
    void EndDrag(UINT flags, int x, int y, int dx, int dy) override;
    void CancelDrag() override;
};

class CMesh_ItemGroup : public CMesh_Item {
public:
    using CMesh_Item::CMesh_Item;
    CMesh_ItemGroup(const CMesh_ItemGroup& other);
    int GetType() const override { return kGroup; }
    CMesh_Item* Clone() const override { return new CMesh_ItemGroup(*this); }
    bool IsEqual(const CMesh_Item& other) const override;
    CRect GetHandleRect(const CRect& meshRect) const override;
    void Draw(CDC& dc, bool highlight) const override;
    void BeginDrag(UINT flags, CPoint start) override;
    void Drag(UINT flags, int x, int y, int dx, int dy) override;
    void CancelDrag() override;
    void SetSelected(bool on) override;
    void Add(CMesh_Item* item) { m_items.emplace_back(item); }
    void Add(std::unique_ptr<CMesh_Item> item) { m_items.push_back(std::move(item)); }
    // Flattens nested groups, then drops members equal to an earlier one.
    void RemoveDuplicates();
    const std::vector<std::unique_ptr<CMesh_Item>>& GetItems() const { return m_items; }

private:
    std::vector<std::unique_ptr<CMesh_Item>> m_items;
};
