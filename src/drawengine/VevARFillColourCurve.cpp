/*
 * Draws, copies, compares and stores gradients whose blend between stops follows a curve. For a
 * draw, MakeCurveRamp takes the stop colours, ExpandColourCurves runs them through m_curves into a
 * table of 100, and ResampleColours stretches the table to the ramp length the shape's rasteriser
 * takes. Curve j belongs to stop j; CurvesAreUsable tests this pairing for each ramp, and while it
 * fails the stops are blended straight. The kinds differ mainly in their points and rasteriser,
 * and fall back on the base's left-to-right pass when drawn plain.
 */
#include "src/drawengine/VevARFillColourCurve.h"

#include "outside/kernel/BaseBitmap.h"
#include "outside/kernel/Colour.h"
#include "platform/archive/Archive.h"
#include "platform/core/Exceptions.h"
#include "src/drawengine/LockedBitmap.h"

#include <algorithm>
#include <cmath>

// IsKindOf follows the parents named in these macros, not the C++ bases. A kind must lead back to
// VevARFillColourCurve here, or CopyFrom would not take its curves.
IMPLEMENT_SERIAL(VevARFillColourCurve, VevARFillGradient, 0)
IMPLEMENT_DYNAMIC(VevARFillColourCurveShaped, VevARFillColourCurve)
IMPLEMENT_SERIAL(VevARFillColourCurveLinear, VevARFillColourCurve, 0)
IMPLEMENT_SERIAL(VevARFillColourCurveRadial, VevARFillColourCurve, 0)
IMPLEMENT_SERIAL(VevARFillColourCurveEllipse, VevARFillColourCurve, 0)
IMPLEMENT_SERIAL(VevARFillColourCurveConical, VevARFillColourCurve, 0)
IMPLEMENT_SERIAL(VevARFillColourCurveSquare, VevARFillColourCurve, 0)
IMPLEMENT_SERIAL(VevARFillColourCurveBitmap, VevARFillColourCurve, 0)

namespace {

const std::initializer_list<CPoint> kFrame = {CPoint(500, 500), CPoint(1000, 500), CPoint(500, 1000)};
// One entry for each whole position from 0 to 99. Position 100 has none: the last stop's colour
// travels beside the ramp's entries.
constexpr int kTable = 100;
// The linear pass's ramp: the projection scaled to 0..999 indexes 1000 entries.
constexpr int kLinearEntries = 1000;
constexpr int kShapeEntries = 256;

DWORD InOrder(COLORREF colour, int colourOrder)
{
    return colourOrder == Kernel::kColourOrderBGR ? Kernel::ReverseColour(colour) : DWORD(colour & 0xFFFFFF);
}

} // namespace

VevARFillColourCurve::VevARFillColourCurve(int type, const FillPoints& points) : VevARFillShaped(type, points), m_curves(2) {}

// Hands out the curve itself for editing. Do not keep the reference across ClearStops, a copy or a
// load, which replace the contents of m_curves.
CColourCurve& VevARFillColourCurve::GetCurve(int index)
{
    if (index < 0 || index >= GetCurveCount())
        AfxThrowInvalidArgException();
    return m_curves[std::size_t(index)];
}

void VevARFillColourCurve::GetPositions(std::vector<int>& positions) const
{
    positions.clear();
}

int VevARFillColourCurve::GetPosition(int index) const
{
    CheckIndex(index);
    // There can be fewer curves than stops, as after ClearStops has emptied them, so the curve's
    // existence is tested before it is read.
    if (std::size_t(index) < m_curves.size() && !m_curves[std::size_t(index)].IsEmpty())
        return m_curves[std::size_t(index)].LastPosition();
    return m_positions[std::size_t(index)];
}

int VevARFillColourCurve::MoveStop(int /*index*/, int /*position*/)
{
    return 0;
}

void VevARFillColourCurve::ClearStops()
{
    VevARFillGradient::ClearStops();
    m_curves.clear();
}

BOOL VevARFillColourCurve::StopsEqual(const VevARFillGradient& other) const
{
    if (m_type != other.GetType() || GetStopCount() != other.GetStopCount())
        return FALSE;
    // GetPosition is virtual, so each side answers in its own way, here with the end of curve i.
    // How a curve bends before its end plays no part.
    for (int i = 0; i < GetStopCount(); ++i)
        if (!m_colours[std::size_t(i)].IsEqual(other.GetStopColour(i)) || GetPosition(i) != other.GetPosition(i))
            return FALSE;
    return TRUE;
}

void VevARFillColourCurve::CopyCurvesFrom(const VevARFillColourCurve& other)
{
    if (&other == this)
        return;
    CopyStopsFrom(other);
    m_curves = other.m_curves;
}

void VevARFillColourCurve::CopyFrom(const VevARFill& other)
{
    VevARFillShaped::CopyFrom(other);
    // From a source without curves the present ones stay. If their number no longer fits the
    // copied stops, the next draw blends straight.
    if (&other != this && other.IsKindOf(RUNTIME_CLASS(VevARFillColourCurve)))
        CopyCurvesFrom(static_cast<const VevARFillColourCurve&>(other));
}

// Curves over 0 to 30 and 30 to 100 pass; 0 to 30 and 31 to 100 fail, as the blend would have a
// gap. Where the first curve starts is not tested.
bool VevARFillColourCurve::CurvesAreUsable() const
{
    if (m_curves.size() != m_colours.size() || m_curves.empty())
        return false;
    for (std::size_t j = 0; j < m_curves.size(); ++j) {
        if (!m_curves[j].IsContinuous())
            return false;
        if (j > 0 && m_curves[j].FirstPosition() != m_curves[j - 1].LastPosition())
            return false;
    }
    return true;
}

std::array<COLORREF, 100> VevARFillColourCurve::ExpandColourCurves(const std::vector<COLORREF>& colours) const
{
    std::array<COLORREF, kTable> table;
    table.fill(colours.empty() ? 0 : colours[0]);
    // i is not reset between curves, so each one fills the positions from the previous curve's end
    // up to, but not including, its own. The first curve has no earlier stop to blend from: its
    // entries keep the colour filled in above while i moves past them.
    int i = 0;
    for (std::size_t j = 0; j < m_curves.size() && j < colours.size(); ++j) {
        const CColourCurve& curve = m_curves[j];
        for (; i < curve.LastPosition() && i < kTable; ++i) {
            if (j == 0)
                continue;
            COLORREF colour = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int a = int((colours[j - 1] >> shift) & 0xFF), b = int((colours[j] >> shift) & 0xFF);
                // The weights are hundredths: a = 0 and b = 255 with weights 75 and 25 give 6375 /
                // 100 = 63. The clamp below keeps a result outside 0..255 from spilling into the
                // next channel.
                const int c = (a * curve.RemainderAt(i) + b * curve.WeightAt(i)) / 100;
                colour |= COLORREF(std::clamp(c, 0, 255)) << shift;
            }
            table[std::size_t(i)] = colour;
        }
    }
    return table;
}

ColourRamp VevARFillColourCurve::ResampleColours(const std::array<COLORREF, 100>& table, int n, int colourOrder, COLORREF first,
                                                 COLORREF last)
{
    ColourRamp ramp{std::vector<DWORD>(std::size_t(std::max(n, 0))), InOrder(first, colourOrder), InOrder(last, colourOrder)};
    // The entries start on table[0] and end just short of table[99]. For n = 256 the step is about
    // 0.387, so entry 3 lies at 1.16 and mixes 84% of table[1] with 16% of table[2].
    const float step = 99.0f / float(n);
    float f = 0;
    int i = 0;
    for (int j = 0; j < n; ++j) {
        // The stretch can run to the table's top entry: the next one is read only within it.
        const COLORREF here = table[std::size_t(std::min(i, kTable - 1))], next = table[std::size_t(std::min(i + 1, kTable - 1))];
        COLORREF colour = 0;
        for (int shift = 0; shift < 24; shift += 8) {
            // Each product is truncated before the sum, so two equal channels of 255 at f = 0.5
            // give 127 + 127 = 254. Rounding once instead would change the drawn colours.
            const int c = int((1 - f) * float((here >> shift) & 0xFF)) + int(f * float((next >> shift) & 0xFF));
            colour |= COLORREF(std::clamp(c, 0, 255)) << shift;
        }
        ramp.entries[std::size_t(j)] = InOrder(colour, colourOrder);
        f += step;
        // A ramp shorter than the table passes several entries in one step: for n = 10 the step is
        // 9.9, so the first pass moves i to 9 and leaves f at 0.9.
        while (f > 1) {
            f -= 1;
            if (i < kTable)
                ++i;
        }
    }
    return ramp;
}

ColourRamp VevARFillColourCurve::MakeCurveRamp(const LockedBitmap& target, int n) const
{
    std::vector<COLORREF> colours;
    GetDrawColours(colours);
    if (colours.empty())
        return {};
    if (!CurvesAreUsable()) {
        // Curves not yet made (or no longer matching the stops) blend the stops straight.
        std::vector<int> positions(m_positions.begin(), m_positions.end());
        // The positions come from m_positions because GetPositions yields an empty list in this
        // class. The resize gives the caller n entries, as the curved path does, whatever length
        // MakeColourRamp returned.
        ColourRamp ramp = MakeColourRamp(target, int(colours.size()), colours.data(), positions.data(), n);
        ramp.entries.resize(std::size_t(n));
        return ramp;
    }
    return ResampleColours(ExpandColourCurves(colours), n, target.GetColourOrder(), colours.front(), colours.back());
}

void VevARFillColourCurve::DrawLinearPass(LockedBitmap& target, const CPoint& start, const CPoint& end) const
{
    DrawLinearRamp(target, start, end, MakeCurveRamp(target, kLinearEntries), kLinearEntries - 1);
}

void VevARFillColourCurve::Draw(LockedBitmap& target, BOOL /*plain*/, BOOL /*ownGeometry*/, BOOL /*reuseCache*/)
{
    DrawLinearPass(target, CPoint(0, 0), CPoint(target.Width(), 0));
}

void VevARFillColourCurve::SerializeCurveFill(CArchive& ar)
{
    VevARFillGradient::SerializeFields(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_curves.size()));
        for (const CColourCurve& curve : m_curves)
            ar.WriteObject(&curve);
        return;
    }
    // Loading goes into a local list, so an exception part-way leaves m_curves as it was. The swap
    // must precede the last test, because CurvesAreUsable reads the member.
    std::vector<CColourCurve> curves;
    const DWORD_PTR count = ar.ReadCount();
    ar.RequireBytes(count, 2);
    for (DWORD_PTR i = 0; i < count; ++i) {
        std::unique_ptr<CObject> curve(ar.ReadOwnedObject(RUNTIME_CLASS(CColourCurve)));
        if (!curve)
            AfxThrowArchiveException(CArchiveException::badClass);
        curves.push_back(static_cast<const CColourCurve&>(*curve));
    }
    m_curves.swap(curves);
    // Curves not yet made are kept; made ones must run on from each other without a gap.
    const bool unmade = std::all_of(m_curves.begin(), m_curves.end(), [](const CColourCurve& c) { return c.IsEmpty(); });
    // all_of is also true for an empty list, so a fill stored without curves loads and is drawn
    // with straight blends.
    if (!unmade && !CurvesAreUsable())
        AfxThrowArchiveException(CArchiveException::genericException);
}

void VevARFillColourCurve::SerializeFields(CArchive& ar)
{
    SerializeCurveFill(ar);
}

void VevARFillColourCurveShaped::SerializeFields(CArchive& ar)
{
    SerializeCurveFill(ar);
    m_points.Serialize(ar);
}

VevARFillColourCurveLinear::VevARFillColourCurveLinear()
    : VevARFillColourCurveShaped(kCurveLinear, FillPoints(FillShape::kLinear, {CPoint(0, 500), CPoint(1000, 500)}))
{
}

void VevARFillColourCurveLinear::Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL /*reuseCache*/)
{
    if (plain) {
        VevARFillColourCurve::Draw(target, plain, ownGeometry, FALSE);
        return;
    }
    const FillPoints points = DrawPoints(target, ownGeometry);
    DrawLinearPass(target, points[0], points[1]);
}

void VevARFillColourCurveLinear::CopyFrom(const VevARFill& other)
{
    VevARFillColourCurve::CopyFrom(other);
    // Only an exact VevARFillLinear matches, not a class derived from it. The base copy takes
    // points only between fills of the same class, so CopyLinearFrom has to bring them here.
    if (other.GetRuntimeClass() == RUNTIME_CLASS(VevARFillLinear)) {
        SetType(kCurveLinear);
        CopyLinearFrom(static_cast<const VevARFillLinear&>(other));
    }
}

void VevARFillColourCurveLinear::CopyLinearFrom(const VevARFillLinear& other)
{
    CopyStopsFrom(other);
    m_points = other.GetFillPoints();
}

VevARFillColourCurveRadial::VevARFillColourCurveRadial()
    : VevARFillColourCurveShaped(kCurveRadial, FillPoints(FillShape::kRadial, {CPoint(500, 500), CPoint(1000, 500)}))
{
}

void VevARFillColourCurveRadial::Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL /*reuseCache*/)
{
    if (plain) {
        VevARFillColourCurve::Draw(target, plain, ownGeometry, FALSE);
        return;
    }
    const FillPoints points = DrawPoints(target, ownGeometry);
    const bool fast = GetStopCount() == 2;
    // Squared in 64 bits, as a distance of 50000 already gives 2.5 billion, more than an int
    // holds. Points (50, 50) and (80, 90) give a radius of 50 and, unless there are two stops, 50
    // ramp entries.
    const long long rx = points[1].x - points[0].x, ry = points[1].y - points[0].y;
    const int radius = int(std::sqrt(double(rx * rx + ry * ry)));
    if (radius < 1)
        return;
    DrawRadialGradient(target, points[0], points[1], MakeCurveRamp(target, fast ? kShapeEntries : radius), fast);
}

VevARFillColourCurveEllipse::VevARFillColourCurveEllipse()
    : VevARFillColourCurveShaped(kCurveEllipse, FillPoints(FillShape::kEllipse, kFrame))
{
}

void VevARFillColourCurveEllipse::Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL /*reuseCache*/)
{
    if (plain) {
        VevARFillColourCurve::Draw(target, plain, ownGeometry, FALSE);
        return;
    }
    const FillPoints points = DrawPoints(target, ownGeometry);
    DrawEllipticalGradient(target, points[0], points[1], points[2], MakeCurveRamp(target, kShapeEntries), GetStopCount() == 2);
}

VevARFillColourCurveConical::VevARFillColourCurveConical()
    : VevARFillColourCurveShaped(kCurveConical, FillPoints(FillShape::kConical, {CPoint(500, 500), CPoint(1000, 500)}))
{
}

void VevARFillColourCurveConical::Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL /*reuseCache*/)
{
    if (plain) {
        VevARFillColourCurve::Draw(target, plain, ownGeometry, FALSE);
        return;
    }
    const FillPoints points = DrawPoints(target, ownGeometry);
    DrawConicalRamp(target, points[0], points[1], MakeCurveRamp(target, kShapeEntries));
}

VevARFillColourCurveSquare::VevARFillColourCurveSquare()
    : VevARFillColourCurveShaped(kCurveSquare, FillPoints(FillShape::kSquare, kFrame))
{
}

void VevARFillColourCurveSquare::Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL /*reuseCache*/)
{
    if (plain) {
        VevARFillColourCurve::Draw(target, plain, ownGeometry, FALSE);
        return;
    }
    const FillPoints points = DrawPoints(target, ownGeometry);
    DrawSquareGradient(target, points[0], points[1], points[2], MakeCurveRamp(target, kShapeEntries));
}

VevARFillColourCurveBitmap::VevARFillColourCurveBitmap()
    : TexturedFill<VevARFillColourCurve>(kCurveBitmap, FillPoints(FillShape::kTexture, kFrame))
{
}

void VevARFillColourCurveBitmap::Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL /*reuseCache*/)
{
    // Map stands first because the ramp recolours the pixels it has put into the target. If it
    // fails, or colourise is 0, no ramp is made.
    if (plain)
        VevARFillColourCurve::Draw(target, plain, ownGeometry, FALSE);
    else if (m_texture.Map(target, m_points, ownGeometry) && m_texture.GetColourise() != 0)
        ColouriseByLuminance(target, MakeCurveRamp(target, kShapeEntries));
}

void VevARFillColourCurveBitmap::CopyFrom(const VevARFill& other)
{
    if (&other == this || !other.IsKindOf(RUNTIME_CLASS(VevARFillColourCurveBitmap)))
        return;
    VevARFillColourCurve::CopyFrom(other);
    const auto& bitmap = static_cast<const VevARFillColourCurveBitmap&>(other);
    // The base copies points only when both classes are identical, while the test above also
    // admits derived classes, so they are set here.
    m_points = bitmap.m_points;
    m_texture.CopyFrom(bitmap.m_texture);
}

BOOL VevARFillColourCurveBitmap::IsEqual(const VevARFill& other) const
{
    return other.IsKindOf(RUNTIME_CLASS(VevARFillColourCurveBitmap)) &&
           SameTexture(static_cast<const VevARFillColourCurveBitmap&>(other));
}

void VevARFillColourCurveBitmap::SerializeFields(CArchive& ar)
{
    SerializeCurveFill(ar);
    m_texture.Serialize(ar, m_points, true);
}
