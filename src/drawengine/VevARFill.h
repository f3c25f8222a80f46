#pragma once
// VevARFill: how an area is painted, one serialisable class a kind (none, solid, the gradients,
// tiled bitmaps, fractals, meshes, blends and the colour-curve gradients). A fill keeps its
// geometry as points, per mille of a reference rectangle or in target pixels, follows affine
// transforms and draws itself into every pixel of a locked bitmap's clip rectangle. Fills come
// from archives that name their classes, or as clones and blends of other fills.
// VevARFillGradient adds the stops: CRefColours at percent positions.
#include "platform/core/Geometry.h"
#include "platform/core/Object.h"
#include "platform/core/WinTypes.h"
#include "src/drawengine/CRefColour.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class CArchive;
class FillTransform;
class FillPoints;
class LockedBitmap;

class VevARFill : public CObject {
    DECLARE_DYNAMIC(VevARFill)
public:
    enum Type {
        kNone = 0, kSolid = 1, kLinear = 2, kRadial = 3, kEllipse = 4, kConical = 5, kBitmap = 6, kFractal = 7,
        kSquare = 8, kFourColour = 9, kThreeColour = 10, kMesh = 11, kBlend = 12, kCurveLinear = 13, kCurveRadial = 14,
        kCurveEllipse = 15, kCurveConical = 16, kCurveBitmap = 17, kCurveSquare = 18
    };
    static constexpr int kStoredVersion = 11;
    using ColourVisitor = std::function<bool(CRefColour&)>;

    ~VevARFill() override = default;

    // Storing writes version 11 and the kind's fields. Loading reads into a new fill of this
    // class and takes its fields only once the whole record has been read.
    void Serialize(CArchive& ar) final;

    virtual int GetBrightness() const { return m_brightness; }
    virtual BOOL IsGradient() const { return FALSE; }
    virtual BOOL UsesColour(const CString& name) const;
    virtual BOOL UsesBitmap(const CString& /*name*/) const { return FALSE; }
    virtual BOOL IsBitmapFill() const { return FALSE; }
    virtual BOOL IsMeshFill() const { return FALSE; }
    virtual void RenameColour(const CString& /*oldName*/, const CString& /*newName*/) {}
    virtual void SetGeometryFromRect(const CRect& /*rect*/) {}
    virtual void MakeGeometryRelative(const CRect& /*rect*/) {}
    virtual void MakeGeometryAbsolute(const CRect& /*rect*/) {}
    virtual BOOL ChangeBounds(const CRect& /*rect*/) { return FALSE; }
    virtual void Transform(const FillTransform& /*transform*/) {}
    virtual BOOL LoadBitmaps() { return TRUE; }
    virtual void UnloadBitmaps() {}
    virtual void GetPoints(CPoint& /*p0*/, CPoint& /*p1*/, CPoint& /*p2*/) const {}
    virtual void SetPoints(const CPoint& /*p0*/, const CPoint& /*p1*/, const CPoint& /*p2*/) {}
    virtual void DetachColours() {}
    virtual void DetachColour(const CRefColour& /*colour*/) {}
    virtual BOOL BitmapsReady() { return TRUE; }
    virtual void SetBrightness(int percent) { m_brightness = percent; }
    // plain: the stops left to right over the whole target; ownGeometry: the fill's points in
    // target pixels, else points made from the target's size; reuseCache: the fractal kinds may
    // show the picture they drew last.
    virtual void Draw(LockedBitmap& /*target*/, BOOL /*plain*/, BOOL /*ownGeometry*/, BOOL /*reuseCache*/) {}
    // A new blend of clones of this fill and other, owned by the caller.
    virtual VevARFill* CreateBlend(const VevARFill& other, int amount) const;
    virtual void CopyFrom(const VevARFill& other);
    virtual BOOL IsEqual(const VevARFill& other) const { return m_brightness == other.m_brightness; }
    // False as soon as the visitor is.
    virtual bool ForEachColour(const ColourVisitor& /*visitor*/) { return true; }

    // A new fill of this class with this one's fields, owned by the caller.
    VevARFill* Clone() const;
    int GetType() const { return m_type; }
    int GetVersion() const { return m_version; }

    // c -> (b + 100) c / 100 darker, 255 - (255 - c)(100 - b) / 100 lighter; no shift at 0.
    static COLORREF ShiftBrightness(COLORREF colour, int percent);

protected:
    explicit VevARFill(int type) : m_type(type) {}
    VevARFill(const VevARFill&) = delete;
    VevARFill& operator=(const VevARFill&) = delete;

    // The record after the version: each kind adds its fields after its base's.
    virtual void SerializeFields(CArchive& ar);
    void SetType(int type) { m_type = type; }

    BOOL AnyColourRefersTo(const CString& name) const;
    void RenameEveryColour(const CString& oldName, const CString& newName);
    void DetachEveryColour();
    void DetachColoursReferringTo(const CRefColour& colour);

    int m_type;
    int m_brightness = 0;
    int m_version = kStoredVersion;
};

class VevARFillGradient : public VevARFill {
    DECLARE_SERIAL(VevARFillGradient)
public:
    // White at 0, black at 100.
    VevARFillGradient() : VevARFillGradient(-1) {}

    BOOL IsGradient() const override { return TRUE; }
    BOOL UsesColour(const CString& name) const override { return AnyColourRefersTo(name); }
    void RenameColour(const CString& oldName, const CString& newName) override { RenameEveryColour(oldName, newName); }
    void DetachColours() override { DetachEveryColour(); }
    void DetachColour(const CRefColour& colour) override { DetachColoursReferringTo(colour); }
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
    void CopyFrom(const VevARFill& other) override;
    bool ForEachColour(const ColourVisitor& visitor) override;

    // Each stop's colour through the colour table.
    virtual void GetColours(std::vector<COLORREF>& colours) const;
    // The same, shifted by the brightness.
    virtual void GetAdjustedColours(std::vector<COLORREF>& colours) const;
    virtual void GetPositions(std::vector<int>& positions) const;
    virtual int GetPosition(int index) const;
    // The stop's new index; unchanged when a stop already has the position.
    virtual int MoveStop(int index, int position);
    virtual void CopyStopsFrom(const VevARFillGradient& other);
    // Black at 0, white at 100.
    virtual void ResetStops();
    virtual void ClearStops();
    virtual BOOL StopsEqual(const VevARFillGradient& other) const;

    // At an existing stop's position its colour is replaced; a position past the last stop is
    // added after it. Returns the stop's index.
    int InsertStop(const CRefColour& colour, int position);
    void RemoveStop(int index);
    int GetStopCount() const { return int(m_colours.size()); }
    const CRefColour& GetStopColour(int index) const;

protected:
    explicit VevARFillGradient(int type);

    void SerializeFields(CArchive& ar) override;
    // The colours a draw uses: adjusted, then shifted once more by the brightness.
    void GetDrawColours(std::vector<COLORREF>& colours) const;
    // The stops left to right from (0, 0) to (width, 0).
    void DrawPlain(LockedBitmap& target) const;
    // The stops in the points' shape.
    void DrawInShape(LockedBitmap& target, const FillPoints& points, bool mirrored) const;
    void CheckIndex(int index) const;

    std::vector<CRefColour> m_colours;
    std::vector<WORD> m_positions;
};

class VevARFillNone : public VevARFill {
    DECLARE_SERIAL(VevARFillNone)
public:
    VevARFillNone() : VevARFill(kNone) {}

    BOOL UsesColour(const CString& /*name*/) const override { return FALSE; }
    // White.
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
    void GetPoints(CPoint& p0, CPoint& p1, CPoint& p2) const override;
};

class VevARFillSolid : public VevARFill {
    DECLARE_SERIAL(VevARFillSolid)
public:
    VevARFillSolid() : VevARFill(kSolid) {}

    BOOL UsesColour(const CString& name) const override { return AnyColourRefersTo(name); }
    void RenameColour(const CString& oldName, const CString& newName) override { RenameEveryColour(oldName, newName); }
    void GetPoints(CPoint& p0, CPoint& p1, CPoint& p2) const override;
    void DetachColours() override { DetachEveryColour(); }
    void DetachColour(const CRefColour& colour) override { DetachColoursReferringTo(colour); }
    // The colour, shifted once by the brightness.
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
    void CopyFrom(const VevARFill& other) override;
    bool ForEachColour(const ColourVisitor& visitor) override { return visitor(m_colour); }

    CRefColour& GetColour() { return m_colour; }

protected:
    void SerializeFields(CArchive& ar) override;

private:
    CRefColour m_colour;
};

class VevARFillBlend : public VevARFill {
    DECLARE_SERIAL(VevARFillBlend)
public:
    VevARFillBlend() : VevARFill(kBlend) {}
    // Takes both parts.
    VevARFillBlend(std::unique_ptr<VevARFill> a, std::unique_ptr<VevARFill> b, int amount);

    BOOL UsesColour(const CString& name) const override;
    BOOL UsesBitmap(const CString& name) const override;
    void RenameColour(const CString& oldName, const CString& newName) override { RenameEveryColour(oldName, newName); }
    void Transform(const FillTransform& transform) override;
    BOOL BitmapsReady() override;
    // On both parts, not on the blend.
    void SetBrightness(int percent) override;
    void CopyFrom(const VevARFill& other) override;
    bool ForEachColour(const ColourVisitor& visitor) override;

    VevARFill* GetPartA() const { return m_a.get(); }
    VevARFill* GetPartB() const { return m_b.get(); }
    int GetAmount() const { return m_amount; }

protected:
    // The parts must be fills.
    void SerializeFields(CArchive& ar) override;

private:
    std::unique_ptr<VevARFill> m_a;
    std::unique_ptr<VevARFill> m_b;
    int m_amount = 0;
};

// The stops a draw can take: colours and positions are read in pairs.
inline int StopCount(const std::vector<COLORREF>& colours, const std::vector<int>& positions)
{
    return int(std::min(colours.size(), positions.size()));
}

// Fills a clip rectangle with one 32-bit pixel value: its first row, then copies of that row.
void FillClipWithPixel(LockedBitmap& target, DWORD pixel);
