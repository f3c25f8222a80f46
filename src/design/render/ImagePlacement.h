#pragma once
// Where the bitmaps of an image item land: a frame or mask image stretched over the item's box,
// a photo cropped to fill it, and the transform from the work bitmap's device pixels back to a
// source bitmap's pixels that puts the photo's album orientation, the item's mirroring, the
// user's nudge and the item's rotation together. Rectangles are in design units; source bitmaps
// count 96 pixels to the inch. Nothing here keeps state.
#include "outside/2d/O2DLt.h"
#include "platform/core/Geometry.h"
#include "src/design/model/PhotoNudgeTransform.h"

// The whole bitmap as the source, and the item's scaled size as the box (always positive, the
// mirroring of a negative scale told by the flips).
void ComputeFrameRects(const CSize& dim, const O2DLtScale& scale, const CSize& sourceSize, CRect& sourceRect,
                       CRect& box, bool& flipX, bool& flipY);
// The largest part of the photo of the box's aspect ratio, centred in the photo as the album
// shows it and made smaller around the photo's centre by the nudge's zoom; empty for a box or
// photo of no size. The nudge's pan is the transform's.
void ComputePhotoRects(const CSize& dim, const O2DLtScale& scale, const CSize& photoSize,
                       const O2DLtGeneral& orientation, const PhotoNudgeTransform& nudge, CRect& cropRect, CRect& box,
                       bool& flipX, bool& flipY);
// Device pixels of the work bitmap (deviceRect, the item's centre at its centre) to pixels of
// the source bitmap. With fit the placed part covers the box exactly; without it the bitmap
// keeps its own size at 96 dots per inch, centred. The pan moves the picture along the item's
// own axes, before its rotation (degrees). The identity when the placed part has no size.
void BuildSourceTransform(O2DLtGeneral& out, const O2DLtBase& designToDevice, const CRect& deviceRect,
                          const CRect& box, const CRect& sourceRect, const CRect& placedRect,
                          const O2DLtGeneral& orientation, const PhotoNudgeTransform& nudge, bool flipX, bool flipY,
                          bool fit, double rotation);

// Design units to the pixels of a 96-dpi bitmap.
O2DLtScale DesignToBitmapPixels();
