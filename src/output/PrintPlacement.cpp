// Fitting pages and templates into a printer's printable area.
#include "src/output/PrintPlacement.h"

#include "src/settings/TemplateCategory.h"

#include <algorithm>

namespace PrintPlacement {

namespace {

// Where a length starting at `centred` should start to stay in [low, high], when it fits there.
double Within(double centred, double length, double low, double high)
{
    // When length exceeds the range, high - length falls below low; the max then pins the start to
    // low and keeps the bounds in the order std::clamp requires. Within(2, 5, 3, 10) clamps 2 to
    // [3, 5] and gives 3.
    return std::clamp(centred, low, std::max(low, high - length));
}

bool Inside(const O2DDblRect& place, const O2DDblRect& area)
{
    return place.left >= area.left && place.top >= area.top && place.right <= area.right &&
           place.bottom <= area.bottom;
}

O2DDblRect Bounds(const std::vector<O2DDblRect>& places)
{
    // front() needs at least one place; PlaceTemplate returns early for an empty list.
    O2DDblRect box = places.front();
    for (const O2DDblRect& place : places)
        box = O2DDblRect(std::min(box.left, place.left), std::min(box.top, place.top),
                         std::max(box.right, place.right), std::max(box.bottom, place.bottom));
    return box;
}

} // namespace

O2DDblRect FitOnSheet(const O2DDblSize& content, const O2DDblSize& paper, const O2DDblRect& printable)
{
    // With nothing to fit, the result is an empty rectangle at the printable corner, and the
    // divisions below never meet a zero size.
    if (content.cx <= 0 || content.cy <= 0 || printable.Width() <= 0 || printable.Height() <= 0)
        return O2DDblRect(printable.left, printable.top, printable.left, printable.top);
    // The 1.0 stops enlargement. Content of 200 x 100 on paper of 120 x 120, printable from 10 to
    // 110 both ways, gets scale 0.5 and lands at (10, 35, 110, 85).
    const double scale = std::min({1.0, printable.Width() / content.cx, printable.Height() / content.cy});
    const double width = content.cx * scale;
    const double height = content.cy * scale;
    const double left = Within((paper.cx - width) / 2, width, printable.left, printable.right);
    const double top = Within((paper.cy - height) / 2, height, printable.top, printable.bottom);
    return O2DDblRect(left, top, left + width, top + height);
}

std::vector<O2DDblRect> PlaceTemplate(const std::vector<O2DDblRect>& places, const O2DDblSize& paper,
                                      const O2DDblRect& printable)
{
    if (places.empty())
        return places;
    const O2DDblRect box = Bounds(places);
    if (Inside(box, printable) || box.Width() <= 0 || box.Height() <= 0)
        return places;
    // A square box or a square area has no direction, so neither calls for a turn.
    const bool turn = box.Width() != box.Height() && printable.Width() != printable.Height() &&
                      (box.Width() > box.Height()) != (printable.Width() > printable.Height());
    // A quarter turn anticlockwise: the box's top edge becomes its left, so the first of
    // places stacked down the page comes first across it.
    const O2DDblSize size = turn ? O2DDblSize(box.Height(), box.Width()) : O2DDblSize(box.Width(), box.Height());
    const O2DDblRect target = FitOnSheet(size, paper, printable);
    // FitOnSheet scales both axes alike, so the width alone gives the factor back; size.cx is
    // above zero after the check on the box.
    const double scale = target.Width() / size.cx;
    std::vector<O2DDblRect> placed;
    placed.reserve(places.size());
    for (const O2DDblRect& place : places) {
        // Places are first measured from the box's corner. With a turn in a box at the origin, 100
        // wide and 40 high, a place (0, 0, 10, 5) becomes (0, 90, 5, 100).
        const O2DDblRect moved = turn ? O2DDblRect(place.top - box.top, box.right - place.right,
                                                   place.bottom - box.top, box.right - place.left)
                                      : O2DDblRect(place.left - box.left, place.top - box.top,
                                                   place.right - box.left, place.bottom - box.top);
        placed.emplace_back(target.left + moved.left * scale, target.top + moved.top * scale,
                            target.left + moved.right * scale, target.top + moved.bottom * scale);
    }
    return placed;
}

std::vector<O2DDblRect> PlaceTemplateOnPaper(const TemplatePrint& chosen, const CRect& paper, const CRect& printable,
                                             const CPoint& offset, int dpiX, int dpiY)
{
    std::vector<O2DDblRect> places;
    for (int i = 0; i < chosen.GetRectCount(); ++i)
        places.push_back(*chosen.GetRectAt(i));
    const O2DDblSize resolution = chosen.GetResolution();
    // Without usable resolutions nothing can be converted, and the places go back as the template
    // has them.
    if (dpiX <= 0 || dpiY <= 0 || resolution.cx <= 0 || resolution.cy <= 0)
        return places;
    // Template units per printer pixel: a resolution of 100 at 200 dpi gives 0.5, so 1600 pixels
    // of paper become 800 units.
    const double x = resolution.cx / dpiX;
    const double y = resolution.cy / dpiY;
    return PlaceTemplate(places, O2DDblSize(paper.Width() * x, paper.Height() * y),
                         O2DDblRect(offset.x * x, offset.y * y, (offset.x + printable.Width()) * x,
                                    (offset.y + printable.Height()) * y));
}

} // namespace PrintPlacement
