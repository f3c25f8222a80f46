#pragma once
// The geometry of a page background: which part of its picture covers which part of the page.
#include "platform/core/Geometry.h"

namespace BackgroundDrawObject {

// The picture (imageSize, in design units) is scaled uniformly until it covers the page
// (pageSize), centred, and what overflows is cropped. usedImage is the part of the picture that
// shows, in picture units; coveredPage the part of the page it covers, in page units, limited to
// pageRect (the part of the page drawn). False, leaving both empty, for an empty picture, page
// or drawn part.
bool GetLogicalImagePageCoverage(const CSize& pageSize, const CRect& pageRect, const CSize& imageSize,
                                 CRect& usedImage, CRect& coveredPage);

} // namespace BackgroundDrawObject
