#include "outside/burn/BackgroundDrawObject.h"

#include <algorithm>
#include <cmath>

namespace BackgroundDrawObject {

bool GetLogicalImagePageCoverage(const CSize& pageSize, const CRect& pageRect, const CSize& imageSize,
                                 CRect& usedImage, CRect& coveredPage)
{
    usedImage.SetRectEmpty();
    coveredPage.SetRectEmpty();
    CRect drawn = pageRect;
    drawn.IntersectRect(drawn, CRect(0, 0, pageSize.cx, pageSize.cy));
    if (imageSize.cx <= 0 || imageSize.cy <= 0 || drawn.IsRectEmpty())
        return false;
    // One scale for both sides, the larger, so the picture reaches every edge of the page.
    const double scale = std::max(double(pageSize.cx) / imageSize.cx, double(pageSize.cy) / imageSize.cy);
    const double shownWidth = pageSize.cx / scale, shownHeight = pageSize.cy / scale;
    const double left = (imageSize.cx - shownWidth) / 2, top = (imageSize.cy - shownHeight) / 2;
    // The drawn part of the page back into the picture.
    const auto toImageX = [&](double x) { return left + x / scale; };
    const auto toImageY = [&](double y) { return top + y / scale; };
    usedImage = CRect(static_cast<int>(std::floor(toImageX(drawn.left))), static_cast<int>(std::floor(toImageY(drawn.top))),
                      static_cast<int>(std::ceil(toImageX(drawn.right))), static_cast<int>(std::ceil(toImageY(drawn.bottom))));
    usedImage.IntersectRect(usedImage, CRect(0, 0, imageSize.cx, imageSize.cy));
    coveredPage = drawn;
    return !usedImage.IsRectEmpty();
}

} // namespace BackgroundDrawObject
