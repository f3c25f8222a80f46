/*
 * Stores, copies and draws transparencies, turning each stop value or single value into a grey
 * level in a locked bitmap. Loading goes through Serialize, which fills a fresh object of the same
 * class by SerializeFields, then moves the result over with CopyFrom followed by TakeRead. The
 * record's version is read before the fields whose layout depends on it, so overrides call their
 * base first. The gradient kinds share parallel value and position arrays, and their Draw methods
 * end in DrawPlain or in a drawing over the kind's own points or defaults for the target. Fractals
 * also draw by way of a cache outside the object.
 */
#include "src/drawengine/VevARTrans.h"

#include "platform/archive/Archive.h"
#include "platform/core/Exceptions.h"
#include "src/drawengine/ArchiveParts.h"
#include "src/drawengine/FillTransform.h"
#include "src/drawengine/FractalPlasma.h"
#include "src/drawengine/GradientRasterisers.h"
#include "src/drawengine/LockedDIB.h"
#include "src/drawengine/VevARFill.h"

#include <algorithm>

// These names identify the classes in archives, so renaming a class breaks the reading of stored
// records. The layout version travels in m_version, not in the schema number given here.
IMPLEMENT_DYNAMIC(VevARTrans, CObject)
IMPLEMENT_SERIAL(VevARTransGradient, VevARTrans, 0)
IMPLEMENT_SERIAL(VevARTransNone, VevARTrans, 0)
IMPLEMENT_SERIAL(VevARTransSolid, VevARTrans, 0)
IMPLEMENT_SERIAL(VevARTransBlend, VevARTrans, 0)
IMPLEMENT_SERIAL(VevARTransLinear, VevARTransGradient, 0)
IMPLEMENT_SERIAL(VevARTransRadial, VevARTransGradient, 0)
IMPLEMENT_SERIAL(VevARTransEllipse, VevARTransGradient, 0)
IMPLEMENT_SERIAL(VevARTransConical, VevARTransGradient, 0)
IMPLEMENT_SERIAL(VevARTransSquare, VevARTransGradient, 0)
IMPLEMENT_SERIAL(VevARTransFourColour, VevARTransGradient, 0)
IMPLEMENT_SERIAL(VevARTransThreeColour, VevARTransGradient, 0)
IMPLEMENT_SERIAL(VevARTransBitmap, VevARTransGradient, 0)
IMPLEMENT_SERIAL(VevARTransFractal, VevARTransGradient, 0)

namespace {

// Origin, end of the x axis and end of the y axis, the starting frame of the three-point kinds.
const std::initializer_list<CPoint> kFrame = {CPoint(0, 0), CPoint(1000, 0), CPoint(0, 1000)};

// Clamping comes first so that an out-of-range stop cannot wrap in RGB: 85 gives grey 170, and 300
// gives 0 just as 255 does.
COLORREF GreyOf(int transparency)
{
    const int grey = 255 - std::clamp(transparency, 0, 255);
    return RGB(grey, grey, grey);
}

// One call serves both directions, which keeps the read order and the write order of a field the
// same.
void SerializeInt(CArchive& ar, int& value)
{
    if (ar.IsStoring())
        ar << value;
    else
        ar >> value;
}

void WriteWords(CArchive& ar, const std::vector<WORD>& words)
{
    ar.WriteCount(static_cast<DWORD_PTR>(words.size()));
    for (const WORD word : words)
        ar << word;
}

// Mirrors WriteWords: a count, then that many words. The count comes from the stream, so
// RequireBytes is asked about it before the vector is sized from it.
std::vector<WORD> ReadWords(CArchive& ar)
{
    const DWORD_PTR count = ar.ReadCount();
    ar.RequireBytes(count, sizeof(WORD));
    std::vector<WORD> words(count);
    for (WORD& word : words)
        ar >> word;
    return words;
}

} // namespace

void VevARTrans::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // Set before the fields are written, because the record must carry the number of the
        // layout used now. An object loaded from a version 10 record is therefore stored again as
        // 16.
        m_version = kStoredVersion;
        SerializeFields(ar);
        return;
    }
    // The runtime class gives the most derived kind, so the virtual SerializeFields reads the
    // right layout and the casts in TakeRead hold. If reading throws, this object is unchanged and
    // the temporary is freed.
    std::unique_ptr<VevARTrans> read(static_cast<VevARTrans*>(GetRuntimeClass()->CreateObject()));
    read->SerializeFields(ar);
    CopyFrom(*read);
    TakeRead(*read);
}

void VevARTrans::SerializeFields(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_version;
        return;
    }
    ar >> m_version;
    // The extra byte has to be consumed, or every later field would be read one byte off.
    if (m_version == 15) {
        BYTE ignored = 0;
        ar >> ignored;
    }
}

// The copy holds just what the kind's CopyFrom takes; the rest keeps constructor defaults,
// including m_version at kStoredVersion. A field added to a kind must be added to its CopyFrom
// too.
VevARTrans* VevARTrans::Clone() const
{
    auto* clone = static_cast<VevARTrans*>(GetRuntimeClass()->CreateObject());
    clone->CopyFrom(*this);
    return clone;
}

// The braces make two-element lists; parentheses would ask for 255 zero values. These stops run
// from grey 0 at the start to grey 255 at the end.
VevARTransGradient::VevARTransGradient(int type, const FillPoints& points) : VevARTrans(type), m_values{255, 0}, m_positions{0, 100},
                                                                             m_points(points)
{
}

int VevARTransGradient::GetTransparency() const
{
    return m_values.empty() ? 0 : m_values[0];
}

// Keeps the low byte, so 300 becomes 44. Only the first stop changes, and an empty gradient stays
// empty.
void VevARTransGradient::SetTransparency(int value)
{
    if (!m_values.empty() && m_values[0] != WORD(value & 255))
        m_values[0] = WORD(value & 255);
}

// The positions decide the number of stops: surplus values are dropped and missing ones become 0,
// so the two arrays end up equally long.
void VevARTransGradient::SetStops(const std::vector<WORD>& values, const std::vector<WORD>& positions)
{
    m_values = values;
    m_positions = positions;
    m_values.resize(m_positions.size());
}

void VevARTransGradient::CopyGradientFrom(const VevARTransGradient& other)
{
    m_reserved = other.m_reserved;
    m_values = other.m_values;
    m_positions = other.m_positions;
}

// Stops can pass between any two gradient kinds, but points fit one shape, so they are copied only
// when the runtime classes are identical. A linear source gives a radial one its stops and leaves
// the radial points alone.
void VevARTransGradient::CopyFrom(const VevARTrans& other)
{
    if (&other == this || !other.IsKindOf(RUNTIME_CLASS(VevARTransGradient)))
        return;
    const auto& gradient = static_cast<const VevARTransGradient&>(other);
    CopyGradientFrom(gradient);
    if (other.GetRuntimeClass() == GetRuntimeClass())
        m_points = gradient.m_points;
}

// Needed for the kinds whose CopyFrom leaves out the stops, such as the bitmap and the fractal.
void VevARTransGradient::TakeRead(const VevARTrans& read)
{
    VevARTrans::TakeRead(read);
    CopyGradientFrom(static_cast<const VevARTransGradient&>(read));
}

void VevARTransGradient::SerializeFields(CArchive& ar)
{
    VevARTrans::SerializeFields(ar);
    if (ar.IsStoring()) {
        ar << m_reserved;
        WriteWords(ar, m_values);
        WriteWords(ar, m_positions);
        return;
    }
    m_values.clear();
    m_positions.clear();
    // The third int must still be read to keep the stream in step. The two values always get
    // positions 0 and 100.
    if (m_version < 12) {
        int first = 0, second = 0, ignored = 0;
        ar >> first >> second >> ignored;
        m_values = {WORD(first), WORD(second)};
        m_positions = {0, 100};
        return;
    }
    ar >> m_reserved;
    m_values = ReadWords(ar);
    m_positions = ReadWords(ar);
    // Values and positions are parallel arrays: a record whose counts differ cannot be drawn.
    if (m_values.size() != m_positions.size())
        AfxThrowArchiveException(CArchiveException::genericException);
}

// Must run after the points, since the bytes follow them in the record, and reads one byte for
// each given position. It does nothing when storing or for versions above 12, so callers need no
// test of their own.
void VevARTransGradient::ReadOlderCornerValues(CArchive& ar, std::initializer_list<WORD> positions)
{
    if (ar.IsStoring() || m_version > 12)
        return;
    m_values.clear();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        BYTE value = 0;
        ar >> value;
        m_values.push_back(value);
    }
    m_positions.assign(positions.begin(), positions.end());
}

// Uses the first two positions but none of the values, and throws when there are fewer than two
// stops.
void VevARTransGradient::DrawPlain(LockedBitmap& target) const
{
    if (m_positions.size() < 2)
        AfxThrowInvalidArgException();
    const COLORREF colours[2] = {RGB(0, 0, 0), RGB(255, 255, 255)};
    const int positions[2] = {m_positions[0], m_positions[1]};
    DrawLinearRamp(target, CPoint(0, 0), CPoint(target.Width(), 0), colours, positions, 2);
}

FillPoints VevARTransGradient::DrawPoints(const LockedBitmap& target, BOOL ownGeometry) const
{
    return ownGeometry ? m_points : DefaultFillPoints(m_points.GetShape(), target.Width(), target.Height());
}

// Both arrays are passed with one count taken from the values, so they must be equally long;
// SetStops and SerializeFields keep them so.
void VevARTransGradient::DrawInShape(LockedBitmap& target, BOOL ownGeometry, bool mirrored) const
{
    std::vector<COLORREF> greys;
    for (const WORD value : m_values)
        greys.push_back(GreyOf(value));
    const std::vector<int> positions(m_positions.begin(), m_positions.end());
    DrawStopsInShape(target, DrawPoints(target, ownGeometry), greys.data(), positions.data(), int(greys.size()), mirrored);
}

void VevARTransGradient::Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL /*reuseCache*/)
{
    // A negative type belongs to a default-constructed VevARTransGradient, which is drawn as the
    // plain ramp.
    if (plain || m_type < 0)
        DrawPlain(target);
    else
        DrawInShape(target, ownGeometry, false);
}

void VevARTransNone::Draw(LockedBitmap& target, BOOL /*plain*/, BOOL /*ownGeometry*/, BOOL /*reuseCache*/)
{
    FillClipWithPixel(target, 0xFF000000);
}

// Going through SetTransparency also cuts a freshly loaded value to its low byte, since
// SerializeFields reads the int as it stands.
void VevARTransSolid::CopyFrom(const VevARTrans& other)
{
    if (other.IsKindOf(RUNTIME_CLASS(VevARTransSolid)))
        SetTransparency(other.GetTransparency());
}

void VevARTransSolid::Draw(LockedBitmap& target, BOOL /*plain*/, BOOL /*ownGeometry*/, BOOL /*reuseCache*/)
{
    // The default value 128 gives grey 127, hence the pixel 0xFF7F7F7F.
    FillClipWithPixel(target, GreyOf(m_value & 255) | 0xFF000000);
}

void VevARTransSolid::SerializeFields(CArchive& ar)
{
    VevARTrans::SerializeFields(ar);
    SerializeInt(ar, m_value);
}

// Either part may be null; the other methods allow for it.
VevARTransBlend::VevARTransBlend(std::unique_ptr<VevARTrans> a, std::unique_ptr<VevARTrans> b, int amount)
    : VevARTrans(kBlend), m_a(std::move(a)), m_b(std::move(b)), m_amount(amount)
{
}

void VevARTransBlend::Transform(const FillTransform& transform)
{
    if (m_a)
        m_a->Transform(transform);
    if (m_b)
        m_b->Transform(transform);
}

void VevARTransBlend::CopyFrom(const VevARTrans& other)
{
    if (&other == this || !other.IsKindOf(RUNTIME_CLASS(VevARTransBlend)))
        return;
    const auto& blend = static_cast<const VevARTransBlend&>(other);
    // The parts are cloned, so two blends never share one and each deletes its own.
    m_a.reset(blend.m_a ? blend.m_a->Clone() : nullptr);
    m_b.reset(blend.m_b ? blend.m_b->Clone() : nullptr);
    m_amount = blend.m_amount;
}

void VevARTransBlend::SerializeFields(CArchive& ar)
{
    VevARTrans::SerializeFields(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_a.get());
        ar.WriteObject(m_b.get());
        ar << m_amount;
        return;
    }
    // Both parts stay in locals until the amount has been read, so a failing read frees them and
    // leaves the members as they were.
    std::unique_ptr<VevARTrans> a = ReadOwnedPart<VevARTrans>(ar);
    std::unique_ptr<VevARTrans> b = ReadOwnedPart<VevARTrans>(ar);
    ar >> m_amount;
    m_a = std::move(a);
    m_b = std::move(b);
}

VevARTransLinear::VevARTransLinear() : VevARTransGradient(kLinear, FillPoints(FillShape::kLinear, {CPoint(0, 0), CPoint(1000, 0)})) {}

VevARTransRadial::VevARTransRadial() : VevARTransGradient(kRadial, FillPoints(FillShape::kRadial, {CPoint(0, 0), CPoint(1000, 0)})) {}

VevARTransEllipse::VevARTransEllipse() : VevARTransGradient(kEllipse, FillPoints(FillShape::kEllipse, kFrame)) {}

VevARTransConical::VevARTransConical()
    : VevARTransGradient(kConical, FillPoints(FillShape::kConical, {CPoint(0, 0), CPoint(1000, 0)}))
{
}

VevARTransSquare::VevARTransSquare() : VevARTransGradient(kSquare, FillPoints(FillShape::kSquare, kFrame)) {}

VevARTransFourColour::VevARTransFourColour()
    : VevARTransGradient(kFourColour,
                         FillPoints(FillShape::kFourColour, {CPoint(0, 0), CPoint(1000, 0), CPoint(0, 1000), CPoint(1000, 1000)}))
{
    // With greys of 255 minus the value, the corners run 0, 85, 170, 255 in stop order.
    m_values = {255, 170, 85, 0};
    m_positions = {0, 33, 67, 100};
}

void VevARTransFourColour::Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL /*reuseCache*/)
{
    if (plain)
        DrawPlain(target);
    else
        DrawInShape(target, ownGeometry, true);
}

void VevARTransFourColour::GetCorners(CPoint corners[4]) const
{
    for (int i = 0; i < 4; ++i)
        corners[i] = m_points[i];
}

// The array must hold four points, which replace the stored corners one for one.
void VevARTransFourColour::SetCorners(const CPoint corners[4])
{
    for (int i = 0; i < 4; ++i)
        m_points[i] = corners[i];
}

void VevARTransFourColour::SerializeFields(CArchive& ar)
{
    // The order is fixed by the record: stops, corners, then the value bytes of older versions,
    // which overwrite the stops just read.
    VevARTransGradient::SerializeFields(ar);
    m_points.Serialize(ar);
    ReadOlderCornerValues(ar, {0, 33, 67, 100});
}

VevARTransThreeColour::VevARTransThreeColour() : VevARTransGradient(kThreeColour, FillPoints(FillShape::kThreeColour, kFrame))
{
    // The first two corners become grey 255 and the third grey 0.
    m_values = {0, 0, 255};
    m_positions = {0, 50, 100};
}

void VevARTransThreeColour::Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL /*reuseCache*/)
{
    if (plain)
        DrawPlain(target);
    else
        DrawInShape(target, ownGeometry, true);
}

void VevARTransThreeColour::SerializeFields(CArchive& ar)
{
    VevARTransGradient::SerializeFields(ar);
    m_points.Serialize(ar);
    ReadOlderCornerValues(ar, {0, 50, 100});
}

VevARTransBitmap::VevARTransBitmap() : VevARTransGradient(kBitmap, FillPoints(FillShape::kTexture, kFrame)) {}

// The stops stay as they are, because the picture supplies the mask; only the plain drawing looks
// at their positions.
void VevARTransBitmap::CopyFrom(const VevARTrans& other)
{
    if (&other == this || !other.IsKindOf(RUNTIME_CLASS(VevARTransBitmap)))
        return;
    const auto& bitmap = static_cast<const VevARTransBitmap&>(other);
    m_texture.CopyFrom(bitmap.m_texture);
    m_points = bitmap.m_points;
}

void VevARTransBitmap::Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL /*reuseCache*/)
{
    if (plain)
        DrawPlain(target);
    else
        m_texture.Map(target, m_points, ownGeometry);
}

VevARTransFractal::VevARTransFractal() : VevARTransGradient(kFractal, FillPoints(FillShape::kEllipse, kFrame)) {}

// Takes the geometry and the plasma settings but not the stops, which the shaped drawing replaces
// with a fixed black to white pair.
void VevARTransFractal::CopyFrom(const VevARTrans& other)
{
    if (&other == this || !other.IsKindOf(RUNTIME_CLASS(VevARTransFractal)))
        return;
    const auto& fractal = static_cast<const VevARTransFractal&>(other);
    m_points = fractal.m_points;
    m_mirrored = fractal.m_mirrored;
    m_seed = fractal.m_seed;
    m_roughness = fractal.m_roughness;
    m_tileSize = fractal.m_tileSize;
}

void VevARTransFractal::Draw(LockedBitmap& target, BOOL plain, BOOL ownGeometry, BOOL reuseCache)
{
    if (plain) {
        DrawPlain(target);
        return;
    }
    LockedDIB& cache = LockedDIB::FractalTransparencyCache();
    // Targets of other depths are left untouched, and so is the cache.
    if (target.GetBitsPerPixel() != 32)
        return;
    // When this returns false, the pixels already in the cache are copied as they stand, with no
    // comparison here of seed, roughness or points.
    if (RemakeFractalCache(cache, target, reuseCache)) {
        const FillPoints points = DrawPoints(target, ownGeometry);
        const COLORREF blackToWhite[2] = {RGB(0, 0, 0), RGB(255, 255, 255)};
        const int ends[2] = {0, 100};
        DrawFractal(cache, m_seed, m_roughness, points[0], points[1], points[2], blackToWhite, ends, 2, m_mirrored, m_tileSize);
    }
    CopyFractalCache(cache, target);
}

void VevARTransFractal::SerializeFields(CArchive& ar)
{
    VevARTransGradient::SerializeFields(ar);
    m_points.Serialize(ar);
    SerializeInt(ar, m_mirrored);
    // Records of version 10 or lower lack these three, so the constructor's seed 1, roughness 40
    // and tile size 128 remain.
    if (ar.IsStoring() || m_version > 10) {
        SerializeInt(ar, m_seed);
        SerializeInt(ar, m_roughness);
        SerializeInt(ar, m_tileSize);
    }
    // Runs after storing as well: a seed of 0 is written as 0 and then becomes 1 here, matching
    // what reading that record gives.
    if (m_seed == 0)
        m_seed = 1;
}
