// Fitting pages into a printer's printable area.
#include "src/output/PrintPlacement.h"

#include <algorithm>

namespace PrintPlacement {

namespace {

// Where a length starting at `centred` should start to stay in [low, high], when it fits there.
double Within(double centred, double length, double low, double high)
{
    return std::clamp(centred, low, std::max(low, high - length));
}

} // namespace

O2DDblRect FitOnSheet(const O2DDblSize& content, const O2DDblSize& paper, const O2DDblRect& printable)
{
    if (content.cx <= 0 || content.cy <= 0 || printable.Width() <= 0 || printable.Height() <= 0)
        return O2DDblRect(printable.left, printable.top, printable.left, printable.top);
    const double scale = std::min({1.0, printable.Width() / content.cx, printable.Height() / content.cy});
    const double width = content.cx * scale;
    const double height = content.cy * scale;
    const double left = Within((paper.cx - width) / 2, width, printable.left, printable.right);
    const double top = Within((paper.cy - height) / 2, height, printable.top, printable.bottom);
    return O2DDblRect(left, top, left + width, top + height);
}

} // namespace PrintPlacement
