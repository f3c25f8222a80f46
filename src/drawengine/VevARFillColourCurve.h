#pragma once
// The colour-curve fills: gradients whose change from one stop to the next follows a curve, one
// CColourCurve a stop, curve j running from where curve j - 1 ends to stop j's position. They
// draw through a table of 100 colours expanded from the curves and stretched to the ramp each
// rasteriser takes.
#include "src/drawengine/CColourCurve.h"
#include "src/drawengine/GradientRasterisers.h"
#include "src/drawengine/VevARFillKinds.h"

#include <array>

class VevARFillColourCurve : public VevARFillShaped {
    DECLARE_SERIAL(VevARFillColourCurve)
public:
    // The gradient's two stops and two empty curves.
    VevARFillColourCurve() : VevARFillColourCurve(-1, FillPoints(FillShape::kLinear, {CPoint(0, 500), CPoint(1000, 500)})) {}

    // The stops left to right, as the linear kind draws them.
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
    // The gradient's copy, and the curves of another colour-curve fill.
    void CopyFrom(const VevARFill& other) override;
    // Brightness only.
    BOOL IsEqual(const VevARFill& other) const override { return VevARFill::IsEqual(other); }

    // Writes nothing: a stop's position is its curve's end.
    void GetPositions(std::vector<int>& positions) const override;
    // The position of the stop's curve's last point (the stop's own while the curve is empty).
    int GetPosition(int index) const override;
    // Stops do not move: nothing changes, and 0.
    int MoveStop(int index, int position) override;
    void ClearStops() override;
    // Type, count, colours and positions.
    BOOL StopsEqual(const VevARFillGradient& other) const override;
    // The stops, then a copy of each curve.
    virtual void CopyCurvesFrom(const VevARFillColourCurve& other);

    int GetCurveCount() const { return int(m_curves.size()); }
    CColourCurve& GetCurve(int index);
    // Curves as many as the stops, each running on from the last, with a point a whole position.
    bool CurvesAreUsable() const;

    // The 100 colours the curves give between the stops' colours; the entries before the end of
    // the first stop's curve take its colour.
    std::array<COLORREF, 100> ExpandColourCurves(const std::vector<COLORREF>& colours) const;
    // The table stretched to n entries in the target's channel order.
    static ColourRamp ResampleColours(const std::array<COLORREF, 100>& table, int n, int colourOrder, COLORREF first,
                                      COLORREF last);

protected:
    VevARFillColourCurve(int type, const FillPoints& points);

    // The gradient's record, then the curves; the kinds add their fields after them.
    void SerializeFields(CArchive& ar) override;
    void SerializeCurveFill(CArchive& ar);
    // The ramp of n entries a draw uses: through the curves, or straight between the stops while
    // they cannot be followed.
    ColourRamp MakeCurveRamp(const LockedBitmap& target, int n) const;
    void DrawLinearPass(LockedBitmap& target, const CPoint& start, const CPoint& end) const;

    std::vector<CColourCurve> m_curves;
};

// The kinds with points stored after the curves.
class VevARFillColourCurveShaped : public VevARFillColourCurve {
    DECLARE_DYNAMIC(VevARFillColourCurveShaped)
public:
    BOOL IsEqual(const VevARFill& other) const override { return VevARFillShaped::IsEqual(other); }

protected:
    using VevARFillColourCurve::VevARFillColourCurve;
    void SerializeFields(CArchive& ar) override;
};

class VevARFillColourCurveLinear : public VevARFillColourCurveShaped {
    DECLARE_SERIAL(VevARFillColourCurveLinear)
public:
    VevARFillColourCurveLinear();

    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
    // From a plain linear fill: type 13 with its stops and points.
    void CopyFrom(const VevARFill& other) override;
    virtual void CopyLinearFrom(const VevARFillLinear& other);
};

class VevARFillColourCurveRadial : public VevARFillColourCurveShaped {
    DECLARE_SERIAL(VevARFillColourCurveRadial)
public:
    VevARFillColourCurveRadial();
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
};

class VevARFillColourCurveEllipse : public VevARFillColourCurveShaped {
    DECLARE_SERIAL(VevARFillColourCurveEllipse)
public:
    VevARFillColourCurveEllipse();
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
};

class VevARFillColourCurveConical : public VevARFillColourCurveShaped {
    DECLARE_SERIAL(VevARFillColourCurveConical)
public:
    VevARFillColourCurveConical();
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
};

class VevARFillColourCurveSquare : public VevARFillColourCurveShaped {
    DECLARE_SERIAL(VevARFillColourCurveSquare)
public:
    VevARFillColourCurveSquare();
    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
};

class VevARFillColourCurveBitmap : public TexturedFill<VevARFillColourCurve> {
    DECLARE_SERIAL(VevARFillColourCurveBitmap)
public:
    VevARFillColourCurveBitmap();

    void Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache) override;
    void CopyFrom(const VevARFill& other) override;
    BOOL IsEqual(const VevARFill& other) const override;

protected:
    // The curve fill's record, the bitmap's name, points, colourise, mirrored.
    void SerializeFields(CArchive& ar) override;
};
