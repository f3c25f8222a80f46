#pragma once
// VevARTrans: how transparent an area is, with the fills' geometries (none, one value, the
// gradients, four- and three-corner patches, a bitmap, a fractal and a blend of two). A
// transparency draws itself into a locked bitmap as a grey mask: a value t becomes the grey
// 255 - t in the three colour channels. Transparencies come from archives that name their
// classes, or as clones. VevARTransGradient adds the stops' values at percent positions.
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"
#include "src/drawengine/CBitmapTable.h"
#include "src/drawengine/FillShapes.h"
#include "src/drawengine/FillTexture.h"

#include <memory>
#include <vector>

class CArchive;
class FillTransform;
class LockedBitmap;

class VevARTrans : public CObject {
    DECLARE_DYNAMIC(VevARTrans)
public:
    enum Type {
        kNone = 0, kSolid = 1, kLinear = 2, kRadial = 3, kEllipse = 4, kConical = 5, kBitmap = 6, kFractal = 7,
        kSquare = 8, kFourColour = 9, kThreeColour = 10, kBlend = 11
    };
    static constexpr int kStoredVersion = 16;

    ~VevARTrans() override = default;

    // Storing writes the kind's record. Loading reads into a new transparency of this class and
    // takes its fields only once the whole record has been read.
    void Serialize(CArchive& ar) final;

    virtual BOOL UsesBitmap(const CString& /*name*/) const { return FALSE; }
    virtual BOOL IsBitmapTrans() const { return FALSE; }
    virtual void SetGeometryFromRect(const CRect& /*rect*/) {}
    virtual void MakeGeometryAbsolute(const CRect& /*rect*/) {}
    virtual void MakeGeometryRelative(const CRect& /*rect*/) {}
    virtual void GetPoints(CPoint& /*p0*/, CPoint& /*p1*/, CPoint& /*p2*/) const {}
    virtual void SetPoints(const CPoint& /*p0*/, const CPoint& /*p1*/, const CPoint& /*p2*/) {}
    virtual void Transform(const FillTransform& /*transform*/) {}
    virtual int GetTransparency() const { return 0; }
    virtual void SetTransparency(int /*value*/) {}
    // A new transparency of this class with this one's fields, owned by the caller.
    virtual VevARTrans* Clone() const;
    virtual void CopyFrom(const VevARTrans& /*other*/) {}
    // The arguments mean what they mean for a fill's Draw.
    virtual void Draw(LockedBitmap& /*target*/, BOOL /*plain*/, BOOL /*ownGeometry*/, BOOL /*reuseCache*/) {}

    int GetType() const { return m_type; }
    int GetVersion() const { return m_version; }

protected:
    explicit VevARTrans(int type) : m_type(type) {}
    VevARTrans(const VevARTrans&) = delete;
    VevARTrans& operator=(const VevARTrans&) = delete;

    // The version (a version of 15 with the byte it carries), then each kind's fields.
    virtual void SerializeFields(CArchive& ar);
    // What a record read holds that CopyFrom leaves: the version, and a gradient's values.
    virtual void TakeRead(const VevARTrans& read) { m_version = read.m_version; }

    int m_type;
    int m_version = kStoredVersion;
};

class VevARTransGradient : public VevARTrans {
    DECLARE_SERIAL(VevARTransGradient)
public:
    // Values 255 and 0 at 0 and 100.
    VevARTransGradient() : VevARTransGradient(-1, FillPoints(FillShape::kLinear, {CPoint(0, 0), CPoint(1000, 0)})) {}

    void SetGeometryFromRect(const CRect& rect) override { m_points.SetFromRect(rect); }
    void MakeGeometryAbsolute(const CRect& rect) override { m_points.MakeAbsolute(rect); }
    void MakeGeometryRelative(const CRect& rect) override { m_points.MakeRelative(rect); }
    void GetPoints(CPoint& p0, CPoint& p1, CPoint& p2) const override { m_points.Get(p0, p1, p2); }
    void SetPoints(const CPoint& p0, const CPoint& p1, const CPoint& p2) override { m_points.Set(p0, p1, p2); }
    void Transform(const FillTransform& transform) override { m_points.Transform(transform); }
    // The first stop's value.
    int GetTransparency() const override;
    void SetTransparency(int value) override;
    // The values of any gradient, the points of one of this class.
    void CopyFrom(const VevARTrans& other) override;
    // plain: black at the first position to white at the second, left to right.
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;

    const std::vector<WORD>& GetValues() const { return m_values; }
    const std::vector<WORD>& GetPositions() const { return m_positions; }
    void SetStops(const std::vector<WORD>& values, const std::vector<WORD>& positions);
    const FillPoints& GetFillPoints() const { return m_points; }

protected:
    VevARTransGradient(int type, const FillPoints& points);

    // A version below 12 holds two values and a third int in place of the stops.
    void SerializeFields(CArchive& ar) override;
    void TakeRead(const VevARTrans& read) override;
    void CopyGradientFrom(const VevARTransGradient& other);
    void DrawPlain(LockedBitmap& target) const;
    void DrawInShape(LockedBitmap& target, BOOL ownGeometry, bool mirrored) const;
    FillPoints DrawPoints(const LockedBitmap& target, BOOL ownGeometry) const;
    // Version 12 and older: the value bytes after the corners replace the stops.
    void ReadOlderCornerValues(CArchive& ar, std::initializer_list<WORD> positions);

    int m_reserved = 1;
    std::vector<WORD> m_values;
    std::vector<WORD> m_positions;
    FillPoints m_points;
};

class VevARTransNone : public VevARTrans {
    DECLARE_SERIAL(VevARTransNone)
public:
    VevARTransNone() : VevARTrans(kNone) {}
    // Black: nothing shows through.
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
};

class VevARTransSolid : public VevARTrans {
    DECLARE_SERIAL(VevARTransSolid)
public:
    VevARTransSolid() : VevARTrans(kSolid) {}

    int GetTransparency() const override { return m_value; }
    void SetTransparency(int value) override { m_value = value & 255; }
    void CopyFrom(const VevARTrans& other) override;
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;

protected:
    void SerializeFields(CArchive& ar) override;

private:
    int m_value = 128;
};

class VevARTransBlend : public VevARTrans {
    DECLARE_SERIAL(VevARTransBlend)
public:
    VevARTransBlend() : VevARTrans(kBlend) {}
    // Takes both parts.
    VevARTransBlend(std::unique_ptr<VevARTrans> a, std::unique_ptr<VevARTrans> b, int amount);

    void Transform(const FillTransform& transform) override;
    void CopyFrom(const VevARTrans& other) override;

    VevARTrans* GetPartA() const { return m_a.get(); }
    VevARTrans* GetPartB() const { return m_b.get(); }

protected:
    // The parts must be transparencies.
    void SerializeFields(CArchive& ar) override;

private:
    std::unique_ptr<VevARTrans> m_a;
    std::unique_ptr<VevARTrans> m_b;
    int m_amount = 0;
};

// The gradients over their points: the plain grey ramps.
class VevARTransLinear : public VevARTransGradient {
    DECLARE_SERIAL(VevARTransLinear)
public:
    VevARTransLinear();
};

class VevARTransRadial : public VevARTransGradient {
    DECLARE_SERIAL(VevARTransRadial)
public:
    VevARTransRadial();
};

class VevARTransEllipse : public VevARTransGradient {
    DECLARE_SERIAL(VevARTransEllipse)
public:
    VevARTransEllipse();
};

class VevARTransConical : public VevARTransGradient {
    DECLARE_SERIAL(VevARTransConical)
public:
    VevARTransConical();
};

class VevARTransSquare : public VevARTransGradient {
    DECLARE_SERIAL(VevARTransSquare)
public:
    VevARTransSquare();
};

// Always mirrored.
class VevARTransFourColour : public VevARTransGradient {
    DECLARE_SERIAL(VevARTransFourColour)
public:
    VevARTransFourColour();

    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
    // Corners 0, 1, 2, 3.
    virtual void GetCorners(CPoint corners[4]) const;
    virtual void SetCorners(const CPoint corners[4]);

protected:
    void SerializeFields(CArchive& ar) override;
};

class VevARTransThreeColour : public VevARTransGradient {
    DECLARE_SERIAL(VevARTransThreeColour)
public:
    VevARTransThreeColour();

    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;

protected:
    void SerializeFields(CArchive& ar) override;
};

// A picture of the bitmap table mapped as the mask, without recolouring; its record holds no
// gradient part and no version.
class VevARTransBitmap : public VevARTransGradient {
    DECLARE_SERIAL(VevARTransBitmap)
public:
    VevARTransBitmap();

    BOOL UsesBitmap(const CString& name) const override { return m_texture.GetBitmap().GetName() == name; }
    BOOL IsBitmapTrans() const override { return TRUE; }
    void CopyFrom(const VevARTrans& other) override;
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;

    CRefBitmap& GetBitmap() { return m_texture.GetBitmap(); }
    void SetMirrored(int mirrored) { m_texture.SetMirrored(mirrored); }

protected:
    // The picture's name, points, mirrored.
    void SerializeFields(CArchive& ar) override { m_texture.Serialize(ar, m_points, false); }

private:
    FillTexture m_texture;
};

// A grey plasma from black to white, kept in the transparencies' cache between draws.
class VevARTransFractal : public VevARTransGradient {
    DECLARE_SERIAL(VevARTransFractal)
public:
    VevARTransFractal();

    void CopyFrom(const VevARTrans& other) override;
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;

    int GetSeed() const { return m_seed; }
    void SetSeed(int seed) { m_seed = seed; }
    void SetTileSize(int size) { m_tileSize = size; }

protected:
    // Points, mirrored, then from version 11 seed, roughness and tile size; a seed of 0 is 1.
    void SerializeFields(CArchive& ar) override;

private:
    int m_seed = 1;
    int m_roughness = 40;
    int m_tileSize = 128;
    int m_mirrored = 0;
};
