#pragma once
// What the fill and transparency kinds of one geometry share: their defining points with the
// conversions to and from a reference rectangle and through a FillTransform, the default points
// of a draw without own geometry, and the rasteriser each shape draws its stops with.
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

#include <array>
#include <initializer_list>

class CArchive;
class FillTransform;
namespace Kernel {
class CBaseBitmap;
}

enum class FillShape { kLinear, kRadial, kEllipse, kConical, kSquare, kFourColour, kThreeColour, kTexture };

class FillPoints {
public:
    FillPoints(FillShape shape, std::initializer_list<CPoint> defaults);

    FillShape GetShape() const { return m_shape; }
    int GetCount() const { return m_count; }
    CPoint& operator[](int index) { return m_points[std::size_t(index)]; }
    const CPoint& operator[](int index) const { return m_points[std::size_t(index)]; }
    const CPoint* GetData() const { return m_points.data(); }
    bool operator==(const FillPoints& other) const;

    void SetFromRect(const CRect& rect);
    // Per mille of the rectangle and back; a rectangle of no width or height changes nothing.
    void MakeRelative(const CRect& rect);
    void MakeAbsolute(const CRect& rect);
    // Each point to its nearest pixel through the transform. A texture's frame keeps its old
    // points unless both axes stay 50 pixels long and clearly apart in direction.
    void Transform(const FillTransform& transform);
    // Two-point shapes give (first, second, first).
    void Get(CPoint& p0, CPoint& p1, CPoint& p2) const;
    void Set(const CPoint& p0, const CPoint& p1, const CPoint& p2);

    // The points in stored order (indexes into the points, every one once).
    void Serialize(CArchive& ar, std::initializer_list<int> order);
    void Serialize(CArchive& ar);

private:
    void SerializePoint(CArchive& ar, int index);

    FillShape m_shape;
    int m_count;
    std::array<CPoint, 4> m_points{};
};

// The points a draw without own geometry uses on a target of width by height.
FillPoints DefaultFillPoints(FillShape shape, int width, int height);

// The stops drawn in the shape's rasteriser over points; the patch shapes clamped or mirrored.
void DrawStopsInShape(Kernel::CBaseBitmap& target, const FillPoints& points, const COLORREF* colours, const int* positions,
                      int count, bool mirrored);
