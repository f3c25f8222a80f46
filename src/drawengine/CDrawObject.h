#pragma once
// CDrawObject: a drawable placed by its own plane transform inside a chain of parents; its full
// transform is its own followed by each parent's in turn.
#include "outside/2d/O2DLtPlanar.h"
#include "outside/2d/O2DOutline.h"
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"

class CArchive;

class CDrawObject : public CObject {
    DECLARE_SERIAL(CDrawObject)
public:
    CDrawObject() = default;
    ~CDrawObject() override = default;
    CDrawObject(const CDrawObject&) = delete;
    CDrawObject& operator=(const CDrawObject&) = delete;

    // Version 10, then the transform's six coefficients.
    void Serialize(CArchive& ar) override;

    virtual void Assign(const CDrawObject& other) { m_transform = other.m_transform; }
    virtual BOOL IsEqual(const CDrawObject& other) const { return m_transform == other.m_transform; }
    // The local outline's bounding box, rounded outwards; empty without an outline.
    virtual CRect GetLocalBounds() const;
    // Adds the object's shape in its own coordinates; a plain draw object has none.
    virtual void GetLocalOutline(O2DOutline& outline) const { (void)outline; }
    // With an outline 0 inside it and -1 outside; without one 1 inside the local bounds and
    // 0 outside.
    virtual int HitTestLocal(const O2DDblPoint& point) const;
    // The point mapped back through the own transform; -1 when it has no inverse.
    virtual int HitTest(const CPoint& point) const;
    // The full transform applied to the local bounds, rounded outwards.
    virtual CRect GetBounds() const;
    virtual void Idle() {}
    // Adds the local outline through the full transform, then through extra when given.
    virtual void GetOutline(O2DOutline& outline, const O2DLtBase* extra) const;
    // The local bounds' corners through the full transform; false when the bounds are empty.
    virtual BOOL GetQuad(CPoint (&corners)[4]) const;
    virtual void Offset(int dx, int dy);
    // In own space the transform follows the own one; in parent space it is conjugated by the
    // parents' product, and nothing changes when that product has no inverse.
    virtual void Transform(const O2DLtGeneral& transform, BOOL inParentSpace);
    virtual CDrawObject* Clone() const;

    const O2DLtPlanar& GetTransform() const { return m_transform; }
    void SetTransform(const O2DLtBase& transform) { m_transform = O2DLtPlanar(transform); }
    CDrawObject* GetParent() const { return m_parent; }
    void SetParent(CDrawObject* parent) { m_parent = parent; }
    O2DLtPlanar GetFullTransform() const;

protected:
    static CRect OutwardBounds(const O2DLtBase& transform, const CRect& rect);

private:
    O2DLtPlanar m_transform;
    CDrawObject* m_parent = nullptr;
};
