/*
 * Works out which part of a source image is shown, how large its box is, and how the two map onto
 * each other. The rectangle functions come first; their box and source part are inputs of the
 * transform. That transform is put together in the forward direction, source to device, as steps
 * around the origin, and is inverted at the very end.
 */
#include "src/design/render/ImagePlacement.h"

#include "src/imaging/BitmapRect.h"

#include <cmath>

namespace {

// 72000 design units make 96 pixels, so one pixel is 750 units.
constexpr double PixelsPerUnit = 96.0 / 72000.0;

// Halves in floating point so that an odd size keeps its half: a rectangle from 0 to 5 moves by
// -2.5.
O2DLtTranslate MoveCentreToOrigin(const CRect& rect)
{
    return O2DLtTranslate(-(rect.left + rect.right) / 2.0, -(rect.top + rect.bottom) / 2.0);
}

// The item's rectangle centred on the origin and scaled: J, normalised, with the mirroring.
CRect ScaledBox(const CSize& dim, const O2DLtScale& scale, bool& flipX, bool& flipY)
{
    const CRect item(0, 0, dim.cx, dim.cy);
    O2DLtGeneral centred(MoveCentreToOrigin(item));
    centred += scale;
    flipX = scale.GetRx() < 0;
    flipY = scale.GetRy() < 0;
    return centred.ApplyTo(item);
}

CRect AtOrigin(const CRect& rect)
{
    return CRect(0, 0, rect.Width(), rect.Height());
}

// A length along x or y in design units as a device length, its sign kept.
double DeviceLength(const O2DLtBase& designToDevice, double length, bool alongX)
{
    // The root of the squared matrix entries gives the stretch along the axis whatever rotation
    // the transform holds: entries 3 and 4 give a factor of 5, and a length of -10 becomes -50.
    const double factor = alongX ? std::hypot(designToDevice.GetM11(), designToDevice.GetM21())
                                 : std::hypot(designToDevice.GetM12(), designToDevice.GetM22());
    return std::copysign(std::fabs(length) * factor, length);
}

} // namespace

O2DLtScale DesignToBitmapPixels()
{
    return O2DLtScale(PixelsPerUnit);
}

void ComputeFrameRects(const CSize& dim, const O2DLtScale& scale, const CSize& sourceSize, CRect& sourceRect,
                       CRect& box, bool& flipX, bool& flipY)
{
    sourceRect = CRect(0, 0, sourceSize.cx, sourceSize.cy);
    box = AtOrigin(ScaledBox(dim, scale, flipX, flipY));
}

void ComputePhotoRects(const CSize& dim, const O2DLtScale& scale, const CSize& photoSize,
                       const O2DLtGeneral& orientation, const PhotoNudgeTransform& nudge, CRect& cropRect, CRect& box,
                       bool& flipX, bool& flipY)
{
    // Emptied first, so the early return below leaves an empty crop while the box is already set.
    cropRect.SetRectEmpty();
    const CRect scaled = ScaledBox(dim, scale, flipX, flipY);
    box = AtOrigin(scaled);
    const CRect whole(0, 0, photoSize.cx, photoSize.cy);
    CRect centred = whole;
    centred.OffsetRect(-whole.CenterPoint().x, -whole.CenterPoint().y);
    centred.NormalizeRect();
    // The fit is made on the photo as it is shown, where a quarter turn swaps width and height;
    // the inverse orientation then takes the crop back to the photo's own axes.
    const CRect shown = orientation.ApplyTo(centred);
    CRect crop = FitRectInRect(scaled, shown, TRUE);
    crop.NormalizeRect();
    if (crop.IsRectEmpty())
        return;
    crop = orientation.GetInverse().ApplyTo(crop);
    // Back from centred coordinates to ones that start at the photo's corner. For a square box and
    // an unturned 400 x 300 photo, -150..150 on both axes becomes 50..350 by 0..300.
    crop.OffsetRect(-centred.left, -centred.top);
    const O2DLtScale& zoom = nudge.GetScale();
    // A zoom of 2 halves the crop around the photo's centre: 50..350 by 0..300 becomes 125..275 by
    // 75..225. A zoom of zero on either axis would divide by zero, so the crop then stays as it
    // is.
    if (zoom.GetRx() != 0.0 && zoom.GetRy() != 0.0) {
        O2DLtGeneral zoomed(MoveCentreToOrigin(whole));
        zoomed += O2DLtScale(1.0 / zoom.GetRx(), 1.0 / zoom.GetRy());
        zoomed += O2DLtTranslate((whole.left + whole.right) / 2.0, (whole.top + whole.bottom) / 2.0);
        crop = zoomed.ApplyTo(crop);
    }
    cropRect = crop;
}

void BuildSourceTransform(O2DLtGeneral& out, const O2DLtBase& designToDevice, const CRect& deviceRect,
                          const CRect& box, const CRect& sourceRect, const CRect& placedRect,
                          const O2DLtGeneral& orientation, const PhotoNudgeTransform& nudge, bool flipX, bool flipY,
                          bool fit, double rotation)
{
    // Set before the early returns, which leave the identity as the result.
    out.SetToIdentity();
    const O2DLtScale toPixels = DesignToBitmapPixels();
    const CRect placedPx = toPixels.ApplyTo(placedRect);
    const CRect sourcePx = toPixels.ApplyTo(sourceRect);
    const CRect boxDevice = designToDevice.ApplyTo(box);
    if (placedPx.Width() == 0 || placedPx.Height() == 0)
        return;
    O2DLtGeneral g(MoveCentreToOrigin(sourcePx));
    if (fit) {
        O2DLtGeneral shown(MoveCentreToOrigin(sourceRect));
        shown += orientation;
        shown += toPixels;
        const CRect h = shown.ApplyTo(placedRect);
        if (h.Width() == 0 || h.Height() == 0)
            return;
        g += O2DLtScale(double(boxDevice.Width()) / h.Width(), double(boxDevice.Height()) / h.Height());
    } else {
        // Sends one inch through both transforms to compare their resolutions: on a device of 192
        // pixels to the inch the scale is 192 / 96 = 2.
        const CRect u = designToDevice.ApplyTo(CRect(0, 0, 72000, 72000));
        const CRect t = toPixels.ApplyTo(CRect(0, 0, 72000, 72000));
        g += O2DLtScale(double(u.Width()) / t.Width(), double(u.Height()) / t.Height());
    }
    // The source is centred on the origin by now, so a factor of -1 mirrors it in place.
    g += O2DLtScale(flipX ? -1.0 : 1.0, flipY ? -1.0 : 1.0);
    g += orientation;
    const O2DLtTranslate& pan = nudge.GetTranslate();
    g += O2DLtTranslate(DeviceLength(designToDevice, pan.GetDx(), true),
                        DeviceLength(designToDevice, pan.GetDy(), false));
    // The rotation is passed in whole hundredths of a degree: 12.5 degrees becomes 1250.
    g += O2DLtRotate(static_cast<int>(std::lround(rotation * 100.0)));
    // Scaling, mirroring and turning all work around the origin, so the move to the device centre
    // has to be the last step before the inversion.
    g += O2DLtTranslate((deviceRect.left + deviceRect.right) / 2.0, (deviceRect.top + deviceRect.bottom) / 2.0);
    out = g.GetInverse();
}
