/*
 * Implements the fills that paint gradients, bitmaps, fractals and meshes into a locked bitmap.
 * The shaped kinds hold points and stops; Draw takes the stored points or defaults made for the
 * target's size and passes them to a rasteriser, while a plain draw leaves the shape out. Bitmap
 * and fractal fills first produce pixels and then recolour them by brightness through the stops,
 * the fractal from a grey image kept in a cache outside the fill. The mesh fill hands its work to
 * a CMesh_Fill it owns, whose nodes are placed relative to its bounds.
 */
#include "src/drawengine/VevARFillKinds.h"

#include "outside/2d/O2DMatrix3x3.h"
#include "platform/archive/Archive.h"
#include "platform/core/Exceptions.h"
#include "src/drawengine/CMesh_Fill.h"
#include "src/drawengine/FillTransform.h"
#include "src/drawengine/FractalPlasma.h"
#include "src/drawengine/GradientRasterisers.h"
#include "src/drawengine/LockedBitmap.h"
#include "src/drawengine/LockedDIB.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(VevARFillShaped, VevARFillGradient)
IMPLEMENT_DYNAMIC(VevARFillPatch, VevARFillGradient)
IMPLEMENT_SERIAL(VevARFillLinear, VevARFillGradient, 0)
IMPLEMENT_SERIAL(VevARFillRadial, VevARFillGradient, 0)
IMPLEMENT_SERIAL(VevARFillEllipse, VevARFillGradient, 0)
IMPLEMENT_SERIAL(VevARFillConical, VevARFillGradient, 0)
IMPLEMENT_SERIAL(VevARFillSquare, VevARFillGradient, 0)
IMPLEMENT_SERIAL(VevARFillFourColour, VevARFillGradient, 0)
IMPLEMENT_SERIAL(VevARFillThreeColour, VevARFillGradient, 0)
IMPLEMENT_SERIAL(VevARFillBitmap, VevARFillGradient, 0)
IMPLEMENT_SERIAL(VevARFillFractal, VevARFillGradient, 0)
IMPLEMENT_SERIAL(VevARFillMesh, VevARFill, 0)

namespace {

const CPoint kFrameDefaults[3] = {CPoint(500, 500), CPoint(1000, 500), CPoint(500, 1000)};

void SetStops(std::vector<CRefColour>& colours, std::vector<WORD>& positions, std::initializer_list<COLORREF> values,
              std::initializer_list<WORD> at)
{
    colours.clear();
    for (const COLORREF value : values)
        colours.emplace_back(value, CString());
    positions.assign(at.begin(), at.end());
}

} // namespace

void VevARFillShaped::Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL /*reuseCache*/)
{
    if (plain) {
        DrawPlain(target);
        return;
    }
    DrawInShape(target, DrawPoints(target, ownGeometry), false);
}

// Without ownGeometry the points are worked out afresh for this target's width and height, and the
// stored ones stay as they are.
FillPoints VevARFillShaped::DrawPoints(const LockedBitmap& target, BOOL ownGeometry) const
{
    return ownGeometry ? m_points : DefaultFillPoints(m_points.GetShape(), target.Width(), target.Height());
}

void VevARFillShaped::CopyFrom(const VevARFill& other)
{
    VevARFillGradient::CopyFrom(other);
    // Points are taken only from the very same class, since their number and meaning depend on the
    // shape: a linear fill has two, a square three.
    if (other.GetRuntimeClass() == GetRuntimeClass())
        m_points = static_cast<const VevARFillShaped&>(other).m_points;
}

BOOL VevARFillShaped::IsEqual(const VevARFill& other) const
{
    // This test must come first, as the cast relies on it. StopsEqual is virtual, so colour-curve
    // fills compare the ends of their curves here.
    if (other.GetRuntimeClass() != GetRuntimeClass())
        return FALSE;
    const auto& shaped = static_cast<const VevARFillShaped&>(other);
    return m_type == shaped.m_type && StopsEqual(shaped) && m_points == shaped.m_points;
}

void VevARFillShaped::SerializeFields(CArchive& ar)
{
    VevARFillGradient::SerializeFields(ar);
    m_points.Serialize(ar);
}

VevARFillLinear::VevARFillLinear() : VevARFillShaped(kLinear, FillPoints(FillShape::kLinear, {CPoint(0, 500), CPoint(1000, 500)}))
{
}

void VevARFillLinear::CopyLinearFrom(const VevARFillLinear& other)
{
    CopyStopsFrom(other);
    m_points = other.m_points;
}

VevARFillRadial::VevARFillRadial()
    : VevARFillShaped(kRadial, FillPoints(FillShape::kRadial, {CPoint(500, 500), CPoint(1000, 500)}))
{
}

VevARFillEllipse::VevARFillEllipse()
    : VevARFillShaped(kEllipse, FillPoints(FillShape::kEllipse, {kFrameDefaults[0], kFrameDefaults[1], kFrameDefaults[2]}))
{
}

VevARFillConical::VevARFillConical()
    : VevARFillShaped(kConical, FillPoints(FillShape::kConical, {CPoint(500, 500), CPoint(1000, 500)}))
{
}

VevARFillSquare::VevARFillSquare()
    : VevARFillShaped(kSquare, FillPoints(FillShape::kSquare, {kFrameDefaults[0], kFrameDefaults[1], kFrameDefaults[2]}))
{
}

void VevARFillPatch::Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL /*reuseCache*/)
{
    if (plain)
        DrawPlain(target);
    else
        DrawInShape(target, DrawPoints(target, ownGeometry), m_mirrored != 0);
}

void VevARFillPatch::CopyFrom(const VevARFill& other)
{
    VevARFillShaped::CopyFrom(other);
    if (other.GetRuntimeClass() == GetRuntimeClass())
        m_mirrored = static_cast<const VevARFillPatch&>(other).m_mirrored;
}

BOOL VevARFillPatch::IsEqual(const VevARFill& other) const
{
    // The base test has to stand on the left: it is FALSE for a different class, and && then skips
    // the cast.
    return VevARFillShaped::IsEqual(other) && m_mirrored == static_cast<const VevARFillPatch&>(other).m_mirrored;
}

void VevARFillPatch::SerializeCorners(CArchive& ar, std::initializer_list<int> order)
{
    // Goes past VevARFillShaped::SerializeFields, which would store the points without this order.
    // The list gives the corner indices in the sequence the record uses.
    VevARFillGradient::SerializeFields(ar);
    m_points.Serialize(ar, order);
    if (ar.IsStoring())
        ar << m_mirrored;
    else
        ar >> m_mirrored;
}

VevARFillFourColour::VevARFillFourColour()
    : VevARFillPatch(kFourColour, FillPoints(FillShape::kFourColour,
                                             {CPoint(0, 0), CPoint(1000, 0), CPoint(0, 1000), CPoint(1000, 1000)}))
{
    // One stop a corner, with the points running top left, top right, bottom left, bottom right.
    // The positions are thirds of 100, rounded to 33 and 67.
    SetStops(m_colours, m_positions, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)}, {0, 33, 67, 100});
}

void VevARFillFourColour::GetCorners(CPoint corners[4]) const
{
    for (int i = 0; i < 4; ++i)
        corners[i] = m_points[i];
}

void VevARFillFourColour::SetCorners(const CPoint corners[4])
{
    for (int i = 0; i < 4; ++i)
        m_points[i] = corners[i];
}

VevARFillThreeColour::VevARFillThreeColour()
    : VevARFillPatch(kThreeColour, FillPoints(FillShape::kThreeColour, {CPoint(0, 0), CPoint(1000, 0), CPoint(0, 1000)}))
{
    SetStops(m_colours, m_positions, {RGB(255, 0, 255), RGB(255, 255, 0), RGB(0, 255, 255)}, {0, 50, 100});
}

VevARFillBitmap::VevARFillBitmap()
    : TexturedFill<VevARFillShaped>(kBitmap, FillPoints(FillShape::kTexture, {kFrameDefaults[0], kFrameDefaults[1], kFrameDefaults[2]}))
{
}

void VevARFillBitmap::Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL /*reuseCache*/)
{
    if (plain) {
        DrawPlain(target);
        return;
    }
    // Map must run before colourise is tested, because it paints the texture even when no
    // recolouring follows. Swapped, a bitmap with colourise 0 would stay unpainted.
    if (!m_texture.Map(target, m_points, ownGeometry) || m_texture.GetColourise() == 0)
        return;
    std::vector<COLORREF> colours;
    std::vector<int> positions;
    GetAdjustedColours(colours);
    GetPositions(positions);
    ColouriseByLuminance(target, colours.data(), positions.data(), StopCount(colours, positions));
}

void VevARFillBitmap::CopyFrom(const VevARFill& other)
{
    if (&other == this || !other.IsKindOf(RUNTIME_CLASS(VevARFillBitmap)))
        return;
    const auto& bitmap = static_cast<const VevARFillBitmap&>(other);
    CopyStopsFrom(bitmap);
    m_points = bitmap.m_points;
    m_texture.CopyFrom(bitmap.m_texture);
}

BOOL VevARFillBitmap::IsEqual(const VevARFill& other) const
{
    return other.IsKindOf(RUNTIME_CLASS(VevARFillBitmap)) && SameTexture(static_cast<const VevARFillBitmap&>(other));
}

void VevARFillBitmap::SerializeFields(CArchive& ar)
{
    VevARFillGradient::SerializeFields(ar);
    m_texture.Serialize(ar, m_points, true);
}

VevARFillFractal::VevARFillFractal()
    : VevARFillShaped(kFractal, FillPoints(FillShape::kEllipse, {kFrameDefaults[0], kFrameDefaults[1], kFrameDefaults[2]}))
{
}

void VevARFillFractal::Draw(LockedBitmap& target, BOOL plain, BOOL /*ownGeometry*/, BOOL reuseCache)
{
    if (plain) {
        DrawPlain(target);
        return;
    }
    LockedDIB& cache = LockedDIB::FractalFillCache();
    if (target.GetBitsPerPixel() != 32)
        return;
    // The plasma is drawn grey over the whole target and kept; the stops recolour each draw.
    if (RemakeFractalCache(cache, target, reuseCache)) {
        // The plasma is laid out from the target's size, not from m_points: 200 by 100 gives
        // centre (100, 50), right (200, 50) and bottom (100, 100).
        const int w = target.Width(), h = target.Height();
        const COLORREF blackToWhite[2] = {RGB(0, 0, 0), RGB(255, 255, 255)};
        const int ends[2] = {0, 100};
        DrawFractal(cache, m_seed, m_roughness, CPoint(w / 2, h / 2), CPoint(w, h / 2), CPoint(w / 2, h), blackToWhite, ends, 2,
                    m_mirrored, m_tileSize);
    }
    // The cache must reach the target even when there are no colours, so CopyFractalCache stands
    // first in the test below. Swapped, a fill without stops would show no plasma.
    std::vector<COLORREF> colours;
    std::vector<int> positions;
    GetDrawColours(colours);
    GetPositions(positions);
    // A fill without stops shows the grey plasma as it is.
    if (!CopyFractalCache(cache, target, colours.empty()) || colours.empty())
        return;
    // The copy's recolouring reads the cache itself, in one pass over the pixels.
    ColouriseByLuminance(target, cache, MakeColourRamp(target, StopCount(colours, positions), colours.data(), positions.data(), 255));
}

void VevARFillFractal::CopyFrom(const VevARFill& other)
{
    VevARFillGradient::CopyFrom(other);
    if (other.GetRuntimeClass() != GetRuntimeClass())
        return;
    const auto& fractal = static_cast<const VevARFillFractal&>(other);
    m_points = fractal.m_points;
    m_seed = fractal.m_seed;
    m_roughness = fractal.m_roughness;
    m_tileSize = fractal.m_tileSize;
    m_mirrored = fractal.m_mirrored;
}

BOOL VevARFillFractal::IsEqual(const VevARFill& other) const
{
    return VevARFillShaped::IsEqual(other) && m_mirrored == static_cast<const VevARFillFractal&>(other).m_mirrored;
}

void VevARFillFractal::SerializeFields(CArchive& ar)
{
    VevARFillShaped::SerializeFields(ar);
    if (ar.IsStoring()) {
        ar << m_seed << m_roughness << m_mirrored << m_tileSize;
        return;
    }
    ar >> m_seed >> m_roughness >> m_mirrored;
    // Records up to version 10 hold no tile size, so m_tileSize keeps the value it had before
    // loading. Writing includes it in every case.
    if (m_version > 10)
        ar >> m_tileSize;
}

VevARFillMesh::VevARFillMesh() : VevARFill(kMesh) {}

// Defaulted here, where CMesh_Fill is a complete type, because unique_ptr needs that to delete the
// mesh.
VevARFillMesh::~VevARFillMesh() = default;

// Takes over the mesh and destroys the one held before. Null is allowed and leaves a fill without
// a mesh, which the methods below handle.
void VevARFillMesh::SetMesh(std::unique_ptr<CMesh_Fill> mesh)
{
    m_mesh = std::move(mesh);
}

void VevARFillMesh::MakeGeometryAbsolute(const CRect& rect)
{
    if (m_mesh)
        m_mesh->SetBounds(rect);
}

namespace {

// The unit square onto rect, in the mesh's column-vector matrices.
O2DMatrix3x3 UnitSquareOnto(const CRect& rect)
{
    // Scale first, then move: for a rect from (10, 20) to (110, 70) the unit point (0.5, 0.5)
    // becomes (50, 25), then (60, 45).
    return O2DMatrix3x3::Scale(rect.Width(), rect.Height()).Then(O2DMatrix3x3::Translate(rect.left, rect.top));
}

} // namespace

// Changes the frame while the mesh stays where it is seen. TRUE means rect already was the bounds;
// a change, or no mesh, gives FALSE.
BOOL VevARFillMesh::ChangeBounds(const CRect& rect)
{
    if (!m_mesh)
        return FALSE;
    const CRect bounds = m_mesh->GetBounds();
    if (rect == bounds)
        return TRUE;
    O2DMatrix3x3 inverse;
    // Takes nodes from the old unit square to absolute coordinates and back into the new one. If
    // the width grows from 100 to 200 with the left edge at 0, a node at 0.5 stands at 50 and
    // becomes 0.25. A rect without width or height cannot be inverted, so only the bounds change.
    if (rect.Width() != 0 && rect.Height() != 0 && UnitSquareOnto(rect).Inverse(inverse, 1e-10))
        m_mesh->Transform(UnitSquareOnto(bounds).Then(inverse));
    m_mesh->SetBounds(rect);
    return FALSE;
}

void VevARFillMesh::Transform(const FillTransform& transform)
{
    if (!m_mesh)
        return;
    const CRect bounds = m_mesh->GetBounds();
    // The last pixel inside is mapped, not the edge past it, so 1 comes off right and bottom and
    // is put back afterwards. Bounds 0 to 100 moved by 10 map as 0..99 to 10..109 and end as 10 to
    // 110.
    CRect mapped = transform.MapRect(CRect(bounds.left, bounds.top, bounds.right - 1, bounds.bottom - 1));
    mapped.right += 1;
    mapped.bottom += 1;
    O2DMatrix3x3 matrix;
    // For column vectors, row 0 gives x from A, C and E, and row 1 gives y from B, D and F.
    matrix.Set(0, 0, transform.GetA());
    matrix.Set(0, 1, transform.GetC());
    matrix.Set(0, 2, transform.GetE());
    matrix.Set(1, 0, transform.GetB());
    matrix.Set(1, 1, transform.GetD());
    matrix.Set(1, 2, transform.GetF());
    // A move or a scale that is not negative is carried by the bounds alone, since the nodes are
    // relative to them. A rotation, skew or mirror shifts nodes within the bounds, so they need
    // the matrix too.
    const bool movesWithBounds = matrix.IsScaleAndTranslate(1e-6) && matrix.Get(0, 0) >= 0 && matrix.Get(1, 1) >= 0;
    O2DMatrix3x3 inverse;
    if (mapped.Width() != 0 && mapped.Height() != 0 && !movesWithBounds && UnitSquareOnto(mapped).Inverse(inverse, 1e-10))
        m_mesh->Transform(UnitSquareOnto(bounds).Then(matrix).Then(inverse));
    m_mesh->SetBounds(mapped);
}

void VevARFillMesh::Draw(LockedBitmap& target, BOOL /*plain*/, BOOL /*ownGeometry*/, BOOL /*reuseCache*/)
{
    if (!m_mesh)
        return;
    // Draws are made at quality 8 whatever the mesh is set to, and the setting found is put back
    // after rendering.
    const int quality = m_mesh->GetQuality();
    m_mesh->SetQuality(8);
    m_mesh->Render(target, m_mesh->GetBounds(), 0);
    m_mesh->SetQuality(quality);
}

void VevARFillMesh::CopyFrom(const VevARFill& other)
{
    if (&other == this || !other.IsKindOf(RUNTIME_CLASS(VevARFillMesh)))
        return;
    const CMesh_Fill* mesh = static_cast<const VevARFillMesh&>(other).m_mesh.get();
    // Clone gives this fill a mesh of its own, and reset frees the old one. A source without a
    // mesh leaves this fill without one.
    m_mesh.reset(mesh != nullptr ? mesh->Clone() : nullptr);
}

BOOL VevARFillMesh::IsEqual(const VevARFill& other) const
{
    if (!other.IsKindOf(RUNTIME_CLASS(VevARFillMesh)))
        return FALSE;
    const CMesh_Fill* theirs = static_cast<const VevARFillMesh&>(other).m_mesh.get();
    // Settles the null cases before the dereference below: two fills without a mesh are equal, one
    // with and one without are not.
    if (!m_mesh || theirs == nullptr)
        return !m_mesh && theirs == nullptr;
    return m_mesh->IsEqual(*theirs);
}

bool VevARFillMesh::ForEachColour(const ColourVisitor& visitor)
{
    return !m_mesh || m_mesh->ForEachNodeColour(visitor);
}

void VevARFillMesh::SerializeFields(CArchive& ar)
{
    VevARFill::SerializeFields(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_mesh.get());
        return;
    }
    m_mesh.reset(static_cast<CMesh_Fill*>(ar.ReadOwnedObject(RUNTIME_CLASS(CMesh_Fill))));
}
