/*
 * Paints a picture into a target through a frame of three points, a centre and the ends of two
 * axes. Map takes the frame from the caller's points or, without own geometry, from
 * DefaultTextureFrame, and leaves the drawing to MapBitmap.
 */
#include "src/drawengine/FillTexture.h"

#include "platform/archive/Archive.h"
#include "src/drawengine/FillShapes.h"
#include "src/drawengine/GradientRasterisers.h"

#include <cstdlib>

namespace {

// a b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c)
{
    // The product is taken in 64 bits. Half the divisor is added away from zero before the
    // division truncates: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 gives -4. The divisor must not
    // be zero, which the callers test.
    const long long product = (long long)a * b;
    const long long half = std::llabs(c) / 2;
    return int((product + (product >= 0 ? half : -half)) / c);
}

} // namespace

void DefaultTextureFrame(const LockedBitmap& target, const LockedBitmap& picture, CPoint& p0, CPoint& p1, CPoint& p2)
{
    const int w = target.Width(), h = target.Height();
    const int fittedWidth = picture.Height() != 0 ? MulDiv(picture.Width(), h, picture.Height()) : w;
    CRect frame(0, 0, w, h);
    if (w < fittedWidth) {
        const int height = picture.Width() != 0 ? MulDiv(picture.Height(), w, picture.Width()) : h;
        frame.top = (h - height) / 2;
        frame.bottom = frame.top + height;
    } else {
        frame.left = (w - fittedWidth) / 2;
        frame.right = frame.left + fittedWidth;
    }
    // A 100 by 100 picture on a 200 by 100 target fits at x 50 to 150. The shift then puts p0 at
    // (150, 0), p1 at (200, 0) and p2 at (150, -50).
    frame.OffsetRect(frame.Width() / 2, -frame.Height() / 2);
    p0 = frame.CenterPoint();
    p1 = CPoint(p0.x + frame.Width() / 2, p0.y);
    p2 = CPoint(p0.x, p0.y - frame.Height() / 2);
}

bool FillTexture::Map(LockedBitmap& target, const FillPoints& points, BOOL ownGeometry) const
{
    const LockedBitmap* picture = m_bitmap.GetBitmap();
    if (picture == nullptr)
        return false;
    CPoint p0 = points[0], p1 = points[1], p2 = points[2];
    if (!ownGeometry)
        DefaultTextureFrame(target, *picture, p0, p1, p2);
    MapBitmap(target, *picture, p0, p1, p2, ownGeometry && m_mirrored != 0);
    return true;
}

bool FillTexture::IsEqual(const FillTexture& other) const
{
    return m_colourise == other.m_colourise && m_mirrored == other.m_mirrored && m_bitmap.IsNamed(other.m_bitmap);
}

void FillTexture::CopyFrom(const FillTexture& other)
{
    m_colourise = other.m_colourise;
    m_mirrored = other.m_mirrored;
    m_bitmap.CopyFrom(other.m_bitmap);
}

void FillTexture::Serialize(CArchive& ar, FillPoints& points, bool withColourise)
{
    m_bitmap.Serialize(ar);
    points.Serialize(ar);
    if (ar.IsStoring()) {
        // The flag is not stored, so reading must pass the same withColourise as writing or the
        // values after it shift.
        if (withColourise)
            ar << m_colourise;
        ar << m_mirrored;
    } else {
        if (withColourise)
            ar >> m_colourise;
        ar >> m_mirrored;
    }
}
