/*
 * Paints areas of a locked bitmap and keeps the paint's settings, from a flat colour or a row of
 * gradient stops to a pair of nested fills. Archiving, cloning and copying all meet in the virtual
 * CopyFrom: loading and Clone both create a new object of the same runtime class, and CopyFrom
 * moves the fields across. Renaming, detaching and searching colours go through ForEachColour, so
 * a kind that holds colours has to visit them there. Gradients keep colours and positions as
 * parallel arrays that must change together. Brightness is applied while drawing and leaves the
 * stored colours as they are.
 */
#include "src/drawengine/VevARFill.h"

#include "outside/kernel/Colour.h"
#include "platform/archive/Archive.h"
#include "src/drawengine/ArchiveParts.h"
#include "platform/core/Exceptions.h"
#include "src/drawengine/FillShapes.h"
#include "src/drawengine/GradientRasterisers.h"
#include "src/drawengine/LockedBitmap.h"

#include <algorithm>
#include <cstring>

// The base is only DYNAMIC and cannot be created by class. Clone and loading create objects
// through GetRuntimeClass, so each concrete kind needs its own SERIAL pair; without it the kind
// would report its parent's class and be copied as that. The schema stays 0 because the record
// carries its own version in m_version.
IMPLEMENT_DYNAMIC(VevARFill, CObject)
IMPLEMENT_SERIAL(VevARFillGradient, VevARFill, 0)
IMPLEMENT_SERIAL(VevARFillNone, VevARFill, 0)
IMPLEMENT_SERIAL(VevARFillSolid, VevARFill, 0)
IMPLEMENT_SERIAL(VevARFillBlend, VevARFill, 0)

void FillClipWithPixel(LockedBitmap& target, DWORD pixel)
{
    // Assumes the clip rectangle lies inside the bitmap, as no bounds are checked here.
    const CRect clip = target.GetClipRect();
    const int bytes = target.GetBitsPerPixel() / 8;
    // Depths below 8 bits give 0 bytes and are left unpainted; above 4 bytes the copy would read
    // past the DWORD.
    if (target.GetBits() == nullptr || clip.IsRectEmpty() || bytes < 1 || bytes > 4)
        return;
    const std::ptrdiff_t stride = target.GetBytesPerScanline();
    BYTE* first = target.GetBits() + std::ptrdiff_t(clip.top) * stride + std::ptrdiff_t(clip.left) * bytes;
    // Takes the low-order bytes of the pixel on a little-endian machine, so a 24-bit target simply
    // drops the fourth.
    for (int x = 0; x < clip.Width(); ++x)
        std::memcpy(first + std::ptrdiff_t(x) * bytes, &pixel, std::size_t(bytes));
    for (int y = 1; y < clip.Height(); ++y)
        std::memcpy(first + y * stride, first, std::size_t(clip.Width()) * std::size_t(bytes));
}

// Works on each 8-bit channel with integer division. For a channel of 200, -50 gives 50 * 200 /
// 100 = 100, and 50 gives 255 - 55 * 50 / 100 = 228. At -100 the result is black, at 100 white. A
// non-zero shift clears the top byte, while 0 returns the colour untouched.
COLORREF VevARFill::ShiftBrightness(COLORREF colour, int percent)
{
    if (percent == 0)
        return colour;
    COLORREF out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int c = int((colour >> shift) & 0xFF);
        const int shifted = percent < 0 ? (percent + 100) * c / 100 : 255 - (255 - c) * (100 - percent) / 100;
        // A brightness beyond the percent range (a damaged archive) must not spill into the
        // neighbouring channel.
        out |= COLORREF(std::clamp(shifted, 0, 255)) << shift;
    }
    return out;
}

// The version is set before storing because SerializeFields writes it. When loading, an exception
// destroys the scratch fill and leaves this one as it was.
void VevARFill::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_version = kStoredVersion;
        SerializeFields(ar);
        return;
    }
    std::unique_ptr<VevARFill> read(static_cast<VevARFill*>(GetRuntimeClass()->CreateObject()));
    read->SerializeFields(ar);
    CopyFrom(*read);
    // The base CopyFrom does not carry the version, so it is taken over here.
    m_type = read->m_type;
    m_brightness = read->m_brightness;
    m_version = read->m_version;
}

void VevARFill::SerializeFields(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_version << m_brightness;
    else
        ar >> m_version >> m_brightness;
}

// A kind that does not override this claims to use every colour name.
BOOL VevARFill::UsesColour(const CString& /*name*/) const
{
    return TRUE;
}

// The clone keeps the version it was constructed with, since the base CopyFrom leaves m_version
// out.
VevARFill* VevARFill::Clone() const
{
    auto* clone = static_cast<VevARFill*>(GetRuntimeClass()->CreateObject());
    clone->CopyFrom(*this);
    return clone;
}

VevARFill* VevARFill::CreateBlend(const VevARFill& other, int amount) const
{
    return new VevARFillBlend(std::unique_ptr<VevARFill>(Clone()), std::unique_ptr<VevARFill>(other.Clone()), amount);
}

void VevARFill::CopyFrom(const VevARFill& other)
{
    m_type = other.m_type;
    m_brightness = other.m_brightness;
}

// The visitor returns false on a match, which ends the visit early, so a visit that was cut short
// means the name was found.
BOOL VevARFill::AnyColourRefersTo(const CString& name) const
{
    // The visit changes nothing here.
    return !const_cast<VevARFill*>(this)->ForEachColour([&](CRefColour& colour) { return !colour.RefersTo(name); });
}

void VevARFill::RenameEveryColour(const CString& oldName, const CString& newName)
{
    ForEachColour([&](CRefColour& colour) {
        colour.RenameColour(oldName, newName);
        return true;
    });
}

void VevARFill::DetachEveryColour()
{
    ForEachColour([](CRefColour& colour) {
        colour.Detach();
        return true;
    });
}

void VevARFill::DetachColoursReferringTo(const CRefColour& detached)
{
    // The name is copied first because the colour passed in may be one of this fill's own, which
    // the visit is about to detach.
    const CString name = detached.GetName();
    ForEachColour([&](CRefColour& colour) {
        if (colour.RefersTo(name))
            colour.Detach();
        return true;
    });
}

VevARFillGradient::VevARFillGradient(int type) : VevARFill(type)
{
    m_colours = {CRefColour(CRefColour::kWhite), CRefColour(CRefColour::kBlack)};
    m_positions = {0, 100};
}

// Guards both arrays, relying on their equal length; with no stops every index throws.
void VevARFillGradient::CheckIndex(int index) const
{
    if (index < 0 || index >= GetStopCount())
        AfxThrowInvalidArgException();
}

const CRefColour& VevARFillGradient::GetStopColour(int index) const
{
    CheckIndex(index);
    return m_colours[std::size_t(index)];
}

void VevARFillGradient::GetColours(std::vector<COLORREF>& colours) const
{
    colours.clear();
    for (const CRefColour& colour : m_colours)
        colours.push_back(colour.GetColour());
}

void VevARFillGradient::GetAdjustedColours(std::vector<COLORREF>& colours) const
{
    GetColours(colours);
    for (COLORREF& colour : colours)
        colour = ShiftBrightness(colour, m_brightness);
}

// The second shift is deliberate in the result: at brightness 50 a channel of 200 becomes 228,
// then 255 - 27 * 50 / 100 = 242. Using GetAdjustedColours alone would draw a paler shift.
void VevARFillGradient::GetDrawColours(std::vector<COLORREF>& colours) const
{
    GetAdjustedColours(colours);
    for (COLORREF& colour : colours)
        colour = ShiftBrightness(colour, m_brightness);
}

void VevARFillGradient::GetPositions(std::vector<int>& positions) const
{
    positions.assign(m_positions.begin(), m_positions.end());
}

int VevARFillGradient::GetPosition(int index) const
{
    CheckIndex(index);
    return m_positions[std::size_t(index)];
}

// The search relies on ascending positions and keeps them ascending and distinct. With stops at 0,
// 50 and 100, inserting at 70 returns index 2, while inserting at 50 replaces that colour and
// returns 1 with the count unchanged.
int VevARFillGradient::InsertStop(const CRefColour& colour, int position)
{
    std::size_t i = 0;
    while (i < m_positions.size() && m_positions[i] < position)
        ++i;
    if (i < m_positions.size() && m_positions[i] == position) {
        m_colours[i] = colour;
        return int(i);
    }
    m_colours.insert(m_colours.begin() + std::ptrdiff_t(i), colour);
    m_positions.insert(m_positions.begin() + std::ptrdiff_t(i), WORD(position));
    return int(i);
}

void VevARFillGradient::RemoveStop(int index)
{
    CheckIndex(index);
    m_colours.erase(m_colours.begin() + index);
    m_positions.erase(m_positions.begin() + index);
}

int VevARFillGradient::MoveStop(int index, int position)
{
    CheckIndex(index);
    // The search includes the stop itself, so moving it to where it already stands also ends here.
    // Without this check InsertStop would overwrite the other stop's colour and one stop would be
    // lost.
    if (std::find(m_positions.begin(), m_positions.end(), WORD(position)) != m_positions.end())
        return index;
    // Must be a copy, as RemoveStop destroys the element. The index can change: with stops at 0,
    // 50 and 100, moving index 0 to 70 leaves 50 and 100, and the stop returns at index 1.
    const CRefColour colour = m_colours[std::size_t(index)];
    RemoveStop(index);
    return InsertStop(colour, position);
}

void VevARFillGradient::CopyStopsFrom(const VevARFillGradient& other)
{
    // Copying from itself would otherwise clear the stops before reading them.
    if (&other == this)
        return;
    ClearStops();
    m_colours = other.m_colours;
    m_positions = other.m_positions;
}

void VevARFillGradient::ResetStops()
{
    ClearStops();
    m_colours = {CRefColour(CRefColour::kBlack), CRefColour(CRefColour::kWhite)};
    m_positions = {0, 100};
}

void VevARFillGradient::ClearStops()
{
    m_colours.clear();
    m_positions.clear();
}

// Brightness is not compared, so two gradients can match here and still draw differently.
BOOL VevARFillGradient::StopsEqual(const VevARFillGradient& other) const
{
    if (m_type != other.m_type || GetStopCount() != other.GetStopCount())
        return FALSE;
    for (int i = 0; i < GetStopCount(); ++i)
        if (!m_colours[std::size_t(i)].IsEqual(other.m_colours[std::size_t(i)]) || GetPosition(i) != other.GetPosition(i))
            return FALSE;
    return TRUE;
}

bool VevARFillGradient::ForEachColour(const ColourVisitor& visitor)
{
    for (CRefColour& colour : m_colours)
        if (!visitor(colour))
            return false;
    return true;
}

// IsKindOf also accepts derived kinds, so stops pass between different gradient kinds. From a fill
// that is no gradient only the type and brightness are taken.
void VevARFillGradient::CopyFrom(const VevARFill& other)
{
    VevARFill::CopyFrom(other);
    if (other.IsKindOf(RUNTIME_CLASS(VevARFillGradient)))
        CopyStopsFrom(static_cast<const VevARFillGradient&>(other));
}

// Uses the stored colours without any brightness shift. The ramp spans the full target width, not
// the clip, so a partial redraw matches its surroundings.
void VevARFillGradient::DrawPlain(LockedBitmap& target) const
{
    std::vector<COLORREF> colours;
    std::vector<int> positions;
    GetColours(colours);
    GetPositions(positions);
    DrawLinearRamp(target, CPoint(0, 0), CPoint(target.Width(), 0), colours.data(), positions.data(), StopCount(colours, positions));
}

void VevARFillGradient::DrawInShape(LockedBitmap& target, const FillPoints& points, bool mirrored) const
{
    std::vector<COLORREF> colours;
    std::vector<int> positions;
    GetDrawColours(colours);
    GetPositions(positions);
    DrawStopsInShape(target, points, colours.data(), positions.data(), StopCount(colours, positions), mirrored);
}

void VevARFillGradient::Draw(LockedBitmap& target, BOOL /*plain*/, BOOL /*ownGeometry*/, BOOL /*reuseCache*/)
{
    DrawPlain(target);
}

// Colours come first, then positions, each with its own count; reading must follow the same order.
void VevARFillGradient::SerializeFields(CArchive& ar)
{
    VevARFill::SerializeFields(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_colours.size()));
        for (const CRefColour& colour : m_colours)
            ar.WriteObject(&colour);
        ar.WriteCount(static_cast<DWORD_PTR>(m_positions.size()));
        for (const WORD position : m_positions)
            ar << position;
        return;
    }
    std::vector<CRefColour> colours;
    const DWORD_PTR colourCount = ar.ReadCount();
    ar.RequireBytes(colourCount, 2);
    for (DWORD_PTR i = 0; i < colourCount; ++i) {
        std::unique_ptr<CObject> colour(ar.ReadOwnedObject(RUNTIME_CLASS(CRefColour)));
        if (!colour)
            AfxThrowArchiveException(CArchiveException::badClass);
        // The vector takes a copy, and the object read is freed at the end of each pass.
        colours.push_back(static_cast<const CRefColour&>(*colour));
    }
    const DWORD_PTR positionCount = ar.ReadCount();
    // Stops are parallel arrays: a record whose counts differ cannot be drawn.
    if (positionCount != colourCount)
        AfxThrowArchiveException(CArchiveException::genericException);
    ar.RequireBytes(positionCount, sizeof(WORD));
    std::vector<WORD> positions(positionCount);
    for (WORD& position : positions)
        ar >> position;
    // Swapped in only after both arrays are complete, so a failed read cannot leave them with
    // different lengths.
    m_colours.swap(colours);
    m_positions.swap(positions);
}

void VevARFillNone::Draw(LockedBitmap& target, BOOL /*plain*/, BOOL /*ownGeometry*/, BOOL /*reuseCache*/)
{
    // All bits set is white at 1 to 4 bytes a pixel and in either channel order.
    FillClipWithPixel(target, 0xFFFFFFFF);
}

void VevARFillNone::GetPoints(CPoint& p0, CPoint& p1, CPoint& p2) const
{
    p0 = p1 = p2 = CPoint(0, 0);
}

// A solid has no geometry, but the points are still set, whereas the base leaves the caller's
// values alone.
void VevARFillSolid::GetPoints(CPoint& p0, CPoint& p1, CPoint& p2) const
{
    p0 = p1 = p2 = CPoint(0, 0);
}

void VevARFillSolid::Draw(LockedBitmap& target, BOOL /*plain*/, BOOL /*ownGeometry*/, BOOL /*reuseCache*/)
{
    const COLORREF colour = ShiftBrightness(m_colour.GetColour(), m_brightness);
    // A COLORREF holds red in its lowest byte, so it suits an RGB target as it is: pure red
    // becomes the bytes FF 00 00 FF. A BGR target needs the channels reversed first.
    const DWORD pixel = target.GetColourOrder() == Kernel::kColourOrderBGR ? Kernel::ReverseColour(colour) : DWORD(colour);
    // The fourth byte of a 32-bit pixel stays opaque.
    FillClipWithPixel(target, pixel | 0xFF000000);
}

void VevARFillSolid::CopyFrom(const VevARFill& other)
{
    VevARFill::CopyFrom(other);
    if (other.IsKindOf(RUNTIME_CLASS(VevARFillSolid)))
        m_colour = static_cast<const VevARFillSolid&>(other).m_colour;
}

void VevARFillSolid::SerializeFields(CArchive& ar)
{
    VevARFill::SerializeFields(ar);
    // One path serves both directions: storing writes the copy and assigns it back unchanged, and
    // a load that throws leaves m_colour alone.
    CRefColour colour = m_colour;
    colour.Serialize(ar);
    m_colour = colour;
}

VevARFillBlend::VevARFillBlend(std::unique_ptr<VevARFill> a, std::unique_ptr<VevARFill> b, int amount)
    : VevARFill(kBlend), m_a(std::move(a)), m_b(std::move(b)), m_amount(amount)
{
}

// Asks the parts through their own overrides, so a part without colours can answer no. Either part
// may be null, here and in the other methods.
BOOL VevARFillBlend::UsesColour(const CString& name) const
{
    return (m_a && m_a->UsesColour(name)) || (m_b && m_b->UsesColour(name));
}

BOOL VevARFillBlend::UsesBitmap(const CString& name) const
{
    return (m_a && m_a->UsesBitmap(name)) || (m_b && m_b->UsesBitmap(name));
}

void VevARFillBlend::Transform(const FillTransform& transform)
{
    if (m_a)
        m_a->Transform(transform);
    if (m_b)
        m_b->Transform(transform);
}

BOOL VevARFillBlend::BitmapsReady()
{
    // Both parts are asked before the results are combined; a direct && would skip the second
    // while the first is not ready. A null part counts as ready.
    const BOOL a = m_a ? m_a->BitmapsReady() : TRUE;
    const BOOL b = m_b ? m_b->BitmapsReady() : TRUE;
    return a && b;
}

// The blend's own m_brightness stays as it was, and so does what GetBrightness returns for it.
void VevARFillBlend::SetBrightness(int percent)
{
    if (m_a)
        m_a->SetBrightness(percent);
    if (m_b)
        m_b->SetBrightness(percent);
}

bool VevARFillBlend::ForEachColour(const ColourVisitor& visitor)
{
    // A visitor that stops in the first part never reaches the second; a null part counts as fully
    // visited.
    return (!m_a || m_a->ForEachColour(visitor)) && (!m_b || m_b->ForEachColour(visitor));
}

void VevARFillBlend::CopyFrom(const VevARFill& other)
{
    VevARFill::CopyFrom(other);
    if (&other == this || !other.IsKindOf(RUNTIME_CLASS(VevARFillBlend)))
        return;
    const auto& blend = static_cast<const VevARFillBlend&>(other);
    // Clones keep the two blends independent, and a part that is itself a blend is cloned all the
    // way down.
    m_a.reset(blend.m_a ? blend.m_a->Clone() : nullptr);
    m_b.reset(blend.m_b ? blend.m_b->Clone() : nullptr);
    m_amount = blend.m_amount;
}

void VevARFillBlend::SerializeFields(CArchive& ar)
{
    VevARFill::SerializeFields(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_a.get());
        ar.WriteObject(m_b.get());
        ar << m_amount;
        return;
    }
    std::unique_ptr<VevARFill> a = ReadOwnedPart<VevARFill>(ar);
    std::unique_ptr<VevARFill> b = ReadOwnedPart<VevARFill>(ar);
    int amount = 0;
    ar >> amount;
    // Assigned after the last read, so an exception frees the new parts and keeps the old ones.
    m_a = std::move(a);
    m_b = std::move(b);
    m_amount = amount;
}
