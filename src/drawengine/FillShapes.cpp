/*
 * Keeps up to four defining points for a fill and converts them between pixels, thousandths of a
 * rectangle and an archive. The shape fixes at construction how many points count, and comparison,
 * conversion and mapping stop at that number. Points come from DefaultFillPoints, SetFromRect or
 * Set, and DrawStopsInShape picks the rasteriser from the shape. Nothing records whether the
 * points are relative or absolute, so callers must keep track of that themselves.
 */
#include "src/drawengine/FillShapes.h"

#include "outside/2d/O2DGeometry.h"
#include "platform/archive/Archive.h"
#include "src/drawengine/FillTransform.h"
#include "src/drawengine/GradientRasterisers.h"

#include <algorithm>
#include <cmath>

namespace {

int PointCount(FillShape shape)
{
    switch (shape) {
    case FillShape::kLinear:
    case FillShape::kRadial:
    case FillShape::kConical:
        return 2;
    case FillShape::kFourColour:
        return 4;
    default:
        return 3;
    }
}

// A texture's frame must keep two axes of some length, neither along the other.
bool IsUsableFrame(const CPoint& p0, const CPoint& p1, const CPoint& p2)
{
    if (std::hypot(double(p1.x - p0.x), double(p1.y - p0.y)) < 50 || std::hypot(double(p2.x - p0.x), double(p2.y - p0.y)) < 50)
        return false;
    // The two ranges leave out a margin of 200 around 0, 18000 and 36000, so axes pointing nearly
    // the same or nearly opposite ways are refused.
    const int angle = O2DGeometry::CalcAngle(p0, p1, p2) & 0xFFFF;
    return (angle > 200 && angle < 17800) || (angle > 18200 && angle < 35800);
}

} // namespace

FillPoints::FillPoints(FillShape shape, std::initializer_list<CPoint> defaults) : m_shape(shape), m_count(PointCount(shape))
{
    // The copy stops at the four slots there are, and slots without a default keep their initial
    // value. DefaultFillPoints relies on this when it gives the four-colour shape only three
    // points.
    std::copy_n(defaults.begin(), std::min<std::size_t>(defaults.size(), m_points.size()), m_points.begin());
}

bool FillPoints::operator==(const FillPoints& other) const
{
    // Only points in use are compared, so a leftover in a spare slot makes no difference. The
    // shape takes no part: a linear and a radial set with the same two points are equal.
    return m_count == other.m_count && std::equal(m_points.begin(), m_points.begin() + m_count, other.m_points.begin());
}

void FillPoints::SetFromRect(const CRect& rect)
{
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    switch (m_shape) {
    case FillShape::kLinear:
        m_points[0] = CPoint(rect.left, cy);
        m_points[1] = CPoint(rect.right, cy);
        break;
    case FillShape::kRadial:
    case FillShape::kConical:
        m_points[0] = CPoint(cx, cy);
        m_points[1] = CPoint(rect.right, cy);
        break;
    // The four-colour shape sets its extra corner, top right, and falls through for the other
    // three. The order here starts at the bottom left, while DefaultFillPoints starts the patch
    // shapes at the top left.
    case FillShape::kFourColour:
        m_points[3] = CPoint(rect.right, rect.top);
        [[fallthrough]];
    case FillShape::kThreeColour:
        m_points[0] = CPoint(rect.left, rect.bottom);
        m_points[1] = CPoint(rect.right, rect.bottom);
        m_points[2] = CPoint(rect.left, rect.top);
        break;
    default:
        m_points[0] = CPoint(cx, cy);
        m_points[1] = CPoint(rect.right, cy);
        m_points[2] = CPoint(cx, rect.top);
        break;
    }
}

void FillPoints::MakeRelative(const CRect& rect)
{
    const long long width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width == 0 || height == 0)
        return;
    for (int i = 0; i < m_count; ++i) {
        CPoint& p = m_points[std::size_t(i)];
        // With left 100 and width 200, x = 150 becomes 50 * 1000 / 200 = 250, and MakeAbsolute
        // returns 100 + 200 * 250 / 1000 = 150. Both divisions drop the fraction, so a round trip
        // can lose a pixel: offset 100 in a width of 300 gives 333, then 99.
        p = CPoint(int((p.x - (long long)rect.left) * 1000 / width), int((p.y - (long long)rect.top) * 1000 / height));
    }
}

void FillPoints::MakeAbsolute(const CRect& rect)
{
    const long long width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width == 0 || height == 0)
        return;
    for (int i = 0; i < m_count; ++i) {
        CPoint& p = m_points[std::size_t(i)];
        p = CPoint(int(rect.left + width * p.x / 1000), int(rect.top + height * p.y / 1000));
    }
}

void FillPoints::Transform(const FillTransform& transform)
{
    // The frame can only be judged once all its points are mapped, so the old ones are kept to put
    // back together.
    const std::array<CPoint, 4> old = m_points;
    for (int i = 0; i < m_count; ++i)
        m_points[std::size_t(i)] = transform.MapPoint(m_points[std::size_t(i)]);
    if (m_shape == FillShape::kTexture && !IsUsableFrame(m_points[0], m_points[1], m_points[2]))
        m_points = old;
}

void FillPoints::Get(CPoint& p0, CPoint& p1, CPoint& p2) const
{
    p0 = m_points[0];
    p1 = m_points[1];
    p2 = m_count == 2 ? m_points[0] : m_points[2];
}

void FillPoints::Set(const CPoint& p0, const CPoint& p1, const CPoint& p2)
{
    m_points[0] = p0;
    m_points[1] = p1;
    // A two-point shape drops p2, so the three points Get returns can be passed straight back.
    if (m_count > 2)
        m_points[2] = p2;
}

void FillPoints::SerializePoint(CArchive& ar, int index)
{
    if (ar.IsStoring())
        ar << m_points[std::size_t(index)];
    else
        ar >> m_points[std::size_t(index)];
}

void FillPoints::Serialize(CArchive& ar, std::initializer_list<int> order)
{
    // Reading must use the same order as writing: {1, 0} stores the second point first, and
    // nothing in the archive marks which is which.
    for (const int index : order)
        SerializePoint(ar, index);
}

void FillPoints::Serialize(CArchive& ar)
{
    for (int i = 0; i < m_count; ++i)
        SerializePoint(ar, i);
}

FillPoints DefaultFillPoints(FillShape shape, int width, int height)
{
    const int cx = width / 2, cy = height / 2;
    switch (shape) {
    case FillShape::kLinear:
        return FillPoints(shape, {CPoint(0, cy), CPoint(width, cy)});
    case FillShape::kRadial:
        // The second point lies half the shorter side from the centre: a 200 by 100 target gives
        // (100, 50) and (100, 100), a radius of 50.
        return FillPoints(shape, {CPoint(cx, cy), height < width ? CPoint(cx, height) : CPoint(width, cy)});
    case FillShape::kConical:
        return FillPoints(shape, {CPoint(cx, cy), CPoint(std::min(width, height) / 2, cy)});
    case FillShape::kFourColour:
    case FillShape::kThreeColour:
        return FillPoints(shape, {CPoint(0, 0), CPoint(width, 0), CPoint(0, height)});
    default:
        return FillPoints(shape, {CPoint(cx, cy), CPoint(width, cy), CPoint(cx, height)});
    }
}

void DrawStopsInShape(Kernel::CBaseBitmap& target, const FillPoints& points, const COLORREF* colours, const int* positions,
                      int count, bool mirrored)
{
    switch (points.GetShape()) {
    case FillShape::kLinear:
        DrawLinearRamp(target, points[0], points[1], colours, positions, count);
        break;
    case FillShape::kRadial:
        DrawRadialGradient(target, points[0], points[1], colours, positions, count);
        break;
    case FillShape::kEllipse:
        DrawEllipticalGradient(target, points[0], points[1], points[2], colours, positions, count);
        break;
    case FillShape::kConical:
        DrawConicalRamp(target, points[0], points[1], colours, positions, count);
        break;
    case FillShape::kSquare:
        DrawSquareGradient(target, points[0], points[1], points[2], colours, positions, count);
        break;
    case FillShape::kFourColour:
        (mirrored ? DrawFourColourMirrored : DrawFourColour)(target, points[0], points[1], points[2], colours, positions, count);
        break;
    case FillShape::kThreeColour:
        (mirrored ? DrawThreeColourMirrored : DrawThreeColour)(target, points[0], points[1], points[2], colours, positions, count);
        break;
    // A texture has no stops to draw; FillTexture::Map paints it from its picture.
    case FillShape::kTexture:
        break;
    }
}
