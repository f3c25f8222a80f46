#pragma once
// The fill kinds with geometry: the gradients over their points, the tiled bitmap, the fractal
// and the gradient mesh.
#include "src/drawengine/CBitmapTable.h"
#include "src/drawengine/FillShapes.h"
#include "src/drawengine/FillTexture.h"
#include "src/drawengine/VevARFill.h"

class CMesh_Fill;

// A gradient over points of one shape: the geometry every shaped kind shares.
class VevARFillShaped : public VevARFillGradient {
    DECLARE_DYNAMIC(VevARFillShaped)
public:
    void SetGeometryFromRect(const CRect& rect) override { m_points.SetFromRect(rect); }
    void MakeGeometryRelative(const CRect& rect) override { m_points.MakeRelative(rect); }
    void MakeGeometryAbsolute(const CRect& rect) override { m_points.MakeAbsolute(rect); }
    void Transform(const FillTransform& transform) override { m_points.Transform(transform); }
    void GetPoints(CPoint& p0, CPoint& p1, CPoint& p2) const override { m_points.Get(p0, p1, p2); }
    void SetPoints(const CPoint& p0, const CPoint& p1, const CPoint& p2) override { m_points.Set(p0, p1, p2); }
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
    // Stops, then the points of a fill of the same class.
    void CopyFrom(const VevARFill& other) override;
    // Type, stops and points.
    BOOL IsEqual(const VevARFill& other) const override;

    const FillPoints& GetFillPoints() const { return m_points; }

protected:
    VevARFillShaped(int type, const FillPoints& points) : VevARFillGradient(type), m_points(points) {}
    void SerializeFields(CArchive& ar) override;
    // The points the draw uses.
    FillPoints DrawPoints(const LockedBitmap& target, BOOL ownGeometry) const;

    FillPoints m_points;
};

class VevARFillLinear : public VevARFillShaped {
    DECLARE_SERIAL(VevARFillLinear)
public:
    VevARFillLinear();
    // The stops and both points of another linear fill.
    virtual void CopyLinearFrom(const VevARFillLinear& other);
};

class VevARFillRadial : public VevARFillShaped {
    DECLARE_SERIAL(VevARFillRadial)
public:
    VevARFillRadial();
};

class VevARFillEllipse : public VevARFillShaped {
    DECLARE_SERIAL(VevARFillEllipse)
public:
    VevARFillEllipse();
};

class VevARFillConical : public VevARFillShaped {
    DECLARE_SERIAL(VevARFillConical)
public:
    VevARFillConical();
};

class VevARFillSquare : public VevARFillShaped {
    DECLARE_SERIAL(VevARFillSquare)
public:
    VevARFillSquare();
};

// The corner patches take their corner colours from the stops in stop order, clamped at the
// patch's edges or mirrored.
class VevARFillPatch : public VevARFillShaped {
    DECLARE_DYNAMIC(VevARFillPatch)
public:
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
    void CopyFrom(const VevARFill& other) override;
    BOOL IsEqual(const VevARFill& other) const override;

    BOOL IsMirrored() const { return m_mirrored; }
    void SetMirrored(int mirrored) { m_mirrored = mirrored; }

protected:
    VevARFillPatch(int type, const FillPoints& points) : VevARFillShaped(type, points) {}
    // The corners in stored order, then mirrored.
    void SerializeCorners(CArchive& ar, std::initializer_list<int> order);

private:
    int m_mirrored = 0;
};

class VevARFillFourColour : public VevARFillPatch {
    DECLARE_SERIAL(VevARFillFourColour)
public:
    VevARFillFourColour();

    // Corners 0, 1, 2, 3.
    virtual void GetCorners(CPoint corners[4]) const;
    virtual void SetCorners(const CPoint corners[4]);

protected:
    // Corners 0, 2, 3, 1, then mirrored.
    void SerializeFields(CArchive& ar) override { SerializeCorners(ar, {0, 2, 3, 1}); }
};

class VevARFillThreeColour : public VevARFillPatch {
    DECLARE_SERIAL(VevARFillThreeColour)
public:
    VevARFillThreeColour();

protected:
    void SerializeFields(CArchive& ar) override { SerializeCorners(ar, {0, 1, 2}); }
};

// What the fill kinds that tile a picture of the bitmap table add to their gradient base.
template <class Base>
class TexturedFill : public Base {
public:
    BOOL UsesColour(const CString& /*name*/) const override { return FALSE; }
    BOOL UsesBitmap(const CString& name) const override { return m_texture.GetBitmap().GetName() == name; }
    BOOL IsBitmapFill() const override { return TRUE; }
    BOOL LoadBitmaps() override { return m_texture.GetBitmap().LoadBitmap(); }
    void UnloadBitmaps() override { m_texture.GetBitmap().UnloadBitmap(); }
    BOOL BitmapsReady() override { return m_texture.GetBitmap().LoadBitmap(); }

    CRefBitmap& GetBitmap() { return m_texture.GetBitmap(); }
    void SetColourise(int colourise) { m_texture.SetColourise(colourise); }
    void SetMirrored(int mirrored) { m_texture.SetMirrored(mirrored); }

protected:
    using Base::Base;
    // Type, points, colourise, mirrored and the picture's name, not the stops.
    bool SameTexture(const TexturedFill& other) const
    {
        return this->m_type == other.m_type && this->m_points == other.m_points && m_texture.IsEqual(other.m_texture);
    }

    FillTexture m_texture;
};

// A picture of the bitmap table tiled over the frame P0, P1, P2, optionally recoloured by its
// luminance through the stops.
class VevARFillBitmap : public TexturedFill<VevARFillShaped> {
    DECLARE_SERIAL(VevARFillBitmap)
public:
    VevARFillBitmap();

    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
    void CopyFrom(const VevARFill& other) override;
    BOOL IsEqual(const VevARFill& other) const override;

protected:
    // Stops, bitmap name, points, colourise, mirrored.
    void SerializeFields(CArchive& ar) override;
};

// A seeded plasma cloud, recoloured through the stops.
class VevARFillFractal : public VevARFillShaped {
    DECLARE_SERIAL(VevARFillFractal)
public:
    VevARFillFractal();

    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
    void CopyFrom(const VevARFill& other) override;
    // Type, stops, points and mirrored.
    BOOL IsEqual(const VevARFill& other) const override;

    int GetSeed() const { return m_seed; }
    void SetSeed(int seed) { m_seed = seed; }
    int GetRoughness() const { return m_roughness; }
    void SetRoughness(int roughness) { m_roughness = roughness; }
    int GetTileSize() const { return m_tileSize; }
    void SetTileSize(int size) { m_tileSize = size; }
    int GetMirrored() const { return m_mirrored; }

protected:
    // Stops, points, seed, roughness, mirrored; the tile size from version 11.
    void SerializeFields(CArchive& ar) override;

private:
    int m_roughness = 40;
    int m_seed = 0;
    int m_tileSize = 128;
    int m_mirrored = 0;
};

// A gradient mesh: CMesh_Fill with its junction colours and bounds.
class VevARFillMesh : public VevARFill {
    DECLARE_SERIAL(VevARFillMesh)
public:
    VevARFillMesh();
    ~VevARFillMesh() override;

    BOOL UsesColour(const CString& name) const override { return AnyColourRefersTo(name); }
    BOOL IsMeshFill() const override { return TRUE; }
    void RenameColour(const CString& oldName, const CString& newName) override { RenameEveryColour(oldName, newName); }
    // The rectangle becomes the mesh's bounds.
    void MakeGeometryAbsolute(const CRect& rect) override;
    // Non-zero when rect is the bounds already; otherwise the nodes keep their place in target
    // pixels under the new bounds.
    BOOL ChangeBounds(const CRect& rect) override;
    void Transform(const FillTransform& transform) override;
    void DetachColours() override { DetachEveryColour(); }
    void DetachColour(const CRefColour& colour) override { DetachColoursReferringTo(colour); }
    // Through the mesh's render at quality 8 over its bounds.
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
    // Takes a clone of the other's mesh.
    void CopyFrom(const VevARFill& other) override;
    BOOL IsEqual(const VevARFill& other) const override;
    bool ForEachColour(const ColourVisitor& visitor) override;

    CMesh_Fill* GetMesh() const { return m_mesh.get(); }
    // Takes the mesh.
    void SetMesh(std::unique_ptr<CMesh_Fill> mesh);

protected:
    // The mesh must be a CMesh_Fill.
    void SerializeFields(CArchive& ar) override;

private:
    std::unique_ptr<CMesh_Fill> m_mesh;
};
