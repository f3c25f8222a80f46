#pragma once
// CMesh: the mesh object, owning the live net and the snapshot taken at each press, with the
// hooks through which its owner hears of changes and supplies a window, a device context and
// the rectangles the unit square maps to. A subclass supplies them; the gradient-mesh fill is the
// one this program has. Only the net is stored.
#include "outside/2d/O2DLt.h"
#include "outside/2d/O2DMatrix3x3.h"
#include "outside/ui/OUITransformQuad.h"
#include "platform/core/Object.h"
#include "platform/core/Geometry.h"
#include "src/drawengine/CMesh_Net.h"

#include <memory>

class CArchive;
class CDC;
class CMesh_Item;
class CMesh_ItemBox;
class CMesh_ItemCurve;
class CMesh_ItemCurvePt;
class CMesh_ItemNode;
class CMesh_ItemTangent;
class CMesh_ItemTarget;
class CMesh_Node;
class CWnd;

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
    // The client rectangle the unit square maps onto, and the transform quad's own; both empty
    // here, so a subclass is needed for on-screen editing.
    virtual void GetMeshRect(CRect& rect) const { rect.SetRectEmpty(); }
    virtual void GetQuadRect(CRect& rect) const { rect.SetRectEmpty(); }
    // The editor's input, in client coordinates; the key handlers say whether they took the key.
    virtual void OnLButtonDown(UINT flags, int x, int y);
    virtual void OnLButtonUp(UINT flags, int x, int y);
    virtual void OnMouseMove(UINT flags, int x, int y);
    virtual bool OnKeyDown(UINT key, UINT repeat, UINT keyFlags);
    virtual bool OnKeyUp(UINT key, UINT repeat, UINT keyFlags);
    virtual bool OnSysKeyDown(UINT key, UINT repeat, UINT keyFlags);
    virtual bool OnSysKeyUp(UINT key, UINT repeat, UINT keyFlags);

    virtual void OnLineInserted(CMesh_Node* /*node*/, int /*dir*/, double /*t*/) {}
    virtual void OnCurveSplit(CMesh_Node* /*node*/, int /*dir*/, double /*t*/, CMesh_Node* /*junction*/) {}
    virtual void OnLineRemoving(CMesh_Node* /*node*/, int /*dir*/) {}
    virtual void OnLineRemoved(CMesh_Node* node, int dir);
    virtual void OnNodeRemoving(CMesh_Node* /*node*/) {}
    virtual bool IsBorderLocked() const { return true; }
    virtual void OnChanged() {}
    virtual bool IsEditable() const { return true; }
    virtual CWnd* GetWnd() const { return nullptr; }
    virtual CDC* GetDC() { return nullptr; }
    virtual void ReleaseDC(CDC* /*dc*/) {}
    // The feedback of each kind of item, drawn under R2_XORPEN so that a second drawing erases
    // it; a subclass may give an item a look of its own.
    virtual void DrawBox(CDC& dc, const CMesh_ItemBox& item, bool highlight);
    virtual void DrawNode(CDC& dc, const CMesh_ItemNode& item, bool highlight);
    virtual void DrawCurve(CDC& dc, const CMesh_ItemCurve& item, bool highlight);
    virtual void DrawCurvePoint(CDC& dc, const CMesh_ItemCurvePt& item, bool highlight);
    virtual void DrawTangent(CDC& dc, const CMesh_ItemTangent& item, bool highlight);
    virtual void DrawTarget(CDC& dc, const CMesh_ItemTarget& item, bool highlight);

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
    void SetModified() { m_modified = true; }

    // What lies at a client point: the target, a node, a point on a curve, else nothing; a new
    // item the caller owns.
    CMesh_Item* HitTest(int x, int y);
    // The point of the first patch holding the client point, or null.
    CMesh_Item* PatchPointAt(int x, int y);
    // XOR feedback of the item, when the mesh is editable and a device context is at hand.
    void Draw(const CMesh_Item& item, bool highlight);
    void RedrawAll();
    void Select(const CMesh_Item& item, bool on);
    void DeselectAll();
    bool CanDeleteSelection() const;
    void DeleteSelection();
    // A copy of the curve or patch point becomes the target; null clears it.
    void SetTarget(const CMesh_Item* point);
    const CMesh_Item* GetTarget() const;
    const CMesh_Item* GetHover() const { return m_hover.get(); }
    void DropHover();
    bool IsQuadMode() const { return m_quadMode; }
    // Envelope editing of the selected junctions: the quad starts as the quad rectangle.
    void SetQuadMode(bool on);
    OUITransformQuad& GetQuad() { return m_quad; }
    // The transform from the quad's space to the client area.
    O2DLtGeneral GetQuadTransform() const;
    // Every selected node (a control point with its junction) from its place at the press
    // through the quad's matrix.
    void ApplyQuadTransform();
    bool IsDragging() const { return m_dragging; }
    // Mesh space to client pixels and back, through the mesh rectangle.
    CPoint MeshToClient(const O2DDblPoint& point) const;
    // The 9 x 9 pixel handle around a mesh point.
    CRect HandleAround(const O2DDblPoint& point) const;
    O2DDblPoint ClientToMesh(double x, double y) const;
    bool IsDeletable(const CMesh_Node* junction) const;

protected:
    void EndTracking();
    void CancelTracking();
    void RefreshHover(int x, int y);
    void PassKeyToQuad(bool system);

    CMesh_Net m_net;
    CMesh_Net m_snapshot;
    bool m_modified = false;
    bool m_dragging = false;
    bool m_dragStarted = false;
    bool m_quadMode = false;
    CPoint m_dragStart;
    // Where the pointer last moved, for the hover after a cancelled drag.
    CPoint m_pointer;
    std::unique_ptr<CMesh_Item> m_hover;
    std::unique_ptr<CMesh_Item> m_dragItem;
    std::unique_ptr<CMesh_Item> m_dragGroup;
    std::unique_ptr<CMesh_ItemTarget> m_target;
    OUITransformQuad m_quad{10.0, false};
};
