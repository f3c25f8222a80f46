/*
 * Holds a region as an 8-bit mask placed by the object's transform. The mask knows only its size;
 * the position comes from the transform and is cached as a rounded origin, which has to be
 * forgotten whenever the transform changes. Operations that reshape the region build a new mask
 * aside, install it with SetMask and then move it to its place. Reading accepts several older
 * layouts and brings them to this same form.
 */
#include "src/drawengine/CRegion.h"

#include "outside/raster/Deformer.h"
#include "platform/archive/Archive.h"
#include "platform/imaging/RasterBitmap.h"
#include "src/drawengine/LockedLTB.h"

#include <cmath>

IMPLEMENT_SERIAL(CRegion, CDrawObject, 14)

namespace {

constexpr int kVersion = 14;
// Version 12 overlaps two layouts: it is the last to store a rectangle in place of the transform
// and the first to store the background byte. Up to version 10 the mask is raw bytes, after that
// an object.
constexpr int kVersionBackground = 12;
constexpr int kVersionRawMask = 10;
// Marks an origin not yet worked out. A region that really lies at this point only has its origin
// worked out again on each call.
const CPoint kOriginUnknown(-32767, -32767);

void SerializeRect(CArchive& ar, CRect& rect)
{
    if (ar.IsStoring())
        ar << int(rect.left) << int(rect.top) << int(rect.right) << int(rect.bottom);
    else {
        int l = 0, t = 0, r = 0, b = 0;
        ar >> l >> t >> r >> b;
        rect = CRect(l, t, r, b);
    }
}

} // namespace

void CRegion::ForgetPlacement()
{
    m_origin = kOriginUnknown;
    for (int i = 0; i < 2; ++i) {
        m_points[i].clear();
        m_pointIndex[i] = -1;
    }
}

void CRegion::Assign(const CDrawObject& other)
{
    CDrawObject::Assign(other);
    // A source that is not a region passes on just the base part, and the mask and placement here
    // stay as they are.
    const auto* region = dynamic_cast<const CRegion*>(&other);
    if (!region || region == this)
        return;
    m_origin = region->m_origin;
    m_rect = region->m_rect;
    m_background = region->m_background;
    m_mask = region->m_mask ? region->m_mask->Clone() : nullptr;
    for (int i = 0; i < 2; ++i) {
        m_points[i] = region->m_points[i];
        m_pointIndex[i] = region->m_pointIndex[i];
    }
}

CRect CRegion::GetLocalBounds() const
{
    return m_mask ? CRect(0, 0, m_mask->Width(), m_mask->Height()) : CRect();
}

CRect CRegion::GetBounds() const
{
    // The origin is where the full transform takes (0, 0), rounded to whole pixels with halves
    // away from zero, so 10.5 becomes 11 and -2.5 becomes -3. It is kept until a move or a new
    // mask resets it.
    if (m_origin == kOriginUnknown) {
        double x = 0, y = 0;
        GetFullTransform().ApplyTo(x, y);
        m_origin = CPoint(int(std::lround(x)), int(std::lround(y)));
    }
    CRect bounds = GetLocalBounds();
    bounds.OffsetRect(m_origin);
    return bounds;
}

BOOL CRegion::Contains(int x, int y) const
{
    const CRect bounds = GetBounds();
    if (!m_mask || !bounds.PtInRect(CPoint(x, y)))
        return FALSE;
    // The bounds test keeps both indexes inside the mask, as PtInRect excludes the right and
    // bottom edges. With the origin at (10, 20), point (12, 25) reads row 5, column 2; any value
    // but 0 is inside.
    return m_mask->Row(y - bounds.top)[x - bounds.left] != 0;
}

BOOL CRegion::IsEmpty() const
{
    // A mask holding nothing but zeros is not empty by this test; Trim is what drops such a mask.
    return !m_mask || GetBounds().IsRectEmpty();
}

void CRegion::SetMask(Kernel::CBaseBitmap* mask)
{
    // The transform is not touched, so the new mask's top-left lands where the old one's was. A
    // caller whose mask starts elsewhere has to follow with MoveTo.
    m_mask = mask;
    m_origin = kOriginUnknown;
    m_cached.reset();
}

LockedBitmap* CRegion::CreateMask(int width, int height, int value)
{
    auto mask = std::make_unique<LockedLTB>();
    // Repeats the low byte in all three channels, so 0x80 becomes 0x808080.
    const DWORD fill = DWORD(value & 0xFF) * 0x010101;
    if (!mask->Create(width, height, 8, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, fill))
        return nullptr;
    return mask.release();
}

void CRegion::MoveTo(const CPoint& point)
{
    const CRect bounds = GetBounds();
    Offset(point.x - bounds.left, point.y - bounds.top);
}

void CRegion::Offset(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    // The base version is named on purpose: this class's Transform sends plain translations back
    // to Offset, and the two would call each other without end.
    CDrawObject::Transform(O2DLtTranslate(dx, dy), TRUE);
    ForgetPlacement();
}

void CRegion::Transform(const O2DLtGeneral& transform, BOOL inParentSpace)
{
    if (transform == O2DLtGeneral())
        return;
    // A plain translation keeps the mask and its pixels and moves by whole pixels, so a shift of
    // 0.4 rounds to 0 and does nothing. Anything else resamples the mask.
    if (!transform.IsRotateOrShear() && transform.GetM11() == 1.0 && transform.GetM22() == 1.0) {
        Offset(int(std::lround(transform.GetM13())), int(std::lround(transform.GetM23())));
        return;
    }
    (void)inParentSpace;
    if (!m_mask)
        return;
    // The transform in the mask's own coordinates: from its top-left into place, the
    // transform, and back.
    const CRect bounds = GetBounds();
    const O2DLtGeneral local = O2DLtTranslate(bounds.left, bounds.top) + transform + O2DLtTranslate(-bounds.left, -bounds.top);
    const CDeformer deformer(local, m_background);
    const CRect result = deformer.GetResultBounds(m_mask->Width(), m_mask->Height());
    if (result.IsRectEmpty())
        return;
    Kernel::CPtr<LockedBitmap> mask = CreateMask(result.Width(), result.Height(), 0);
    CPoint offset;
    // The region has not been changed up to here, so a failed allocation or deformation leaves it
    // as it was.
    if (!mask || !deformer.Deform(*m_mask, *mask, offset))
        return;
    SetMask(mask.GetPtr());
    // The offset is relative to the old top-left, hence the bounds taken before the mask was
    // replaced. Trim comes last, as it measures from the new position.
    MoveTo(CPoint(bounds.left + offset.x, bounds.top + offset.y));
    Trim();
}

void CRegion::Trim()
{
    auto* mask = dynamic_cast<LockedBitmap*>(m_mask.GetPtr());
    if (!mask)
        return;
    const CRect content = mask->GetContentBounds(0);
    // Without content the mask is dropped altogether, which makes the region empty.
    if (content.IsRectEmpty()) {
        SetMask(nullptr);
        return;
    }
    if (content.Width() == mask->Width() && content.Height() == mask->Height())
        return;
    Kernel::CPtr<LockedBitmap> trimmed = CreateMask(content.Width(), content.Height(), 0);
    if (!trimmed)
        return;
    trimmed->BitBlt(0, 0, content.Width(), content.Height(), mask, content.left, content.top);
    const CRect bounds = GetBounds();
    SetMask(trimmed.GetPtr());
    // Cutting off the left and top margins would shift the picture, so the region moves by the
    // same amount: at (100, 50) with margins of 3 and 2 it goes to (103, 52).
    MoveTo(CPoint(bounds.left + content.left, bounds.top + content.top));
}

void CRegion::Clear()
{
    m_mask = nullptr;
    m_cached.reset();
    ForgetPlacement();
}

void CRegion::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kVersion;
        CDrawObject::Serialize(ar);
        SerializeRect(ar, m_rect);
        ar << BYTE(m_background);
        ar.WriteObject(m_mask.GetPtr());
        return;
    }
    int version = 0;
    ar >> version;
    // Versions outside 0 to 14 are refused before anything that depends on the layout is read.
    if (version < 0 || version > kVersion)
        AfxThrowArchiveException(CArchiveException::badSchema);
    // Older forms hold where the region lies in place of the transform.
    CRect first;
    if (version <= kVersionBackground)
        SerializeRect(ar, first);
    else
        CDrawObject::Serialize(ar);
    SerializeRect(ar, m_rect);
    // Records before version 12 have no such byte, and m_background keeps its present value.
    if (version >= kVersionBackground) {
        BYTE background = 0;
        ar >> background;
        m_background = background;
    }
    Kernel::CPtr<Kernel::CBaseBitmap> mask;
    if (version > kVersionRawMask) {
        // Versions 11 to 13 hold any bitmap class, 14 a locked bitmap; either way 8 bits.
        const CRuntimeClass* wanted = version < kVersion ? Kernel::CBaseBitmap::GetThisClass() : RUNTIME_CLASS(LockedBitmap);
        CObject* object = ar.ReadHeldObject(nullptr);
        if (object && !object->IsKindOf(wanted))
            AfxThrowArchiveException(CArchiveException::badClass);
        // Held before its depth is checked, so that a mask refused for it is freed, not lost.
        mask = static_cast<Kernel::CBaseBitmap*>(object);
        if (mask && mask->GetBitsPerPixel() != 8)
            AfxThrowArchiveException(CArchiveException::badClass);
    } else {
        int count = 0;
        ar >> count;
        if (count != 0) {
            // The raw bytes fill a mask of the first rectangle's size, and must be exactly that.
            const long long width = (long long)first.right - first.left, height = (long long)first.bottom - first.top;
            if (width < 1 || height < 1 || !Imaging::IsAcceptableSize(width, height) ||
                count != width * height)
                AfxThrowArchiveException(CArchiveException::genericException);
            ar.RequireBytes(ULONGLONG(count), 1);
            Kernel::CPtr<LockedBitmap> raw = CreateMask(int(width), int(height), 0);
            if (!raw)
                AfxThrowArchiveException(CArchiveException::genericException);
            // The stored bytes are packed with no gap between rows, so each row is read separately
            // to its place in the bitmap.
            for (int y = 0; y < height; ++y)
                if (ar.Read(raw->Row(y), UINT(width)) != UINT(width))
                    AfxThrowArchiveException(CArchiveException::endOfFile);
            mask = raw.GetPtr();
        }
    }
    SetMask(mask.GetPtr());
    ForgetPlacement();
    // Only versions up to 12 fill this rectangle; for later ones it stays empty and the transform
    // already gives the position. The move comes after the mask and placement are reset, so it is
    // measured from the current transform.
    if (!first.IsRectEmpty())
        MoveTo(first.TopLeft());
}
