// The wizard page's nudge bar geometry and hit tests on the canvas of the open design.
#include "src/design/editing/XmlDesignWndTool.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWizardPage.h"
#include "src/design/wizard/XmlDesignWnd.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kDesignUnitsPerInch = 72000;
constexpr int kNudgeButtons = 7;

XmlDesignWnd* OpenCanvas()
{
    XmlDesignWizard* wizard = XmlDesignWizard::GetInstance();
    return wizard ? wizard->GetCanvas() : nullptr;
}

CRect Rounded(const O2DDblRect& rect)
{
    CRect rounded(static_cast<int>(std::lround(rect.left)), static_cast<int>(std::lround(rect.top)),
                  static_cast<int>(std::lround(rect.right)), static_cast<int>(std::lround(rect.bottom)));
    rounded.NormalizeRect();
    return rounded;
}

bool Intersect(const CRect& a, const CRect& b)
{
    CRect common;
    return common.IntersectRect(&a, &b) != FALSE;
}

O2DDblPoint AsPoint(const CPoint& point)
{
    return O2DDblPoint(point.x, point.y);
}

} // namespace

O2DLtGeneral XmlDesignWizardPage::GetCanvasTransform() const
{
    O2DLtGeneral view;
    if (XmlDesignWnd* canvas = OpenCanvas())
        canvas->GetViewTransform(GetLayoutObject(), view);
    return view;
}

void XmlDesignWizardPage::GetNudgeBarMetrics(double& offset, O2DDblRect& margins, O2DDblSize& buttonSize,
                                             double& groupGap, double& buttonGap) const
{
    offset = m_nudgeBarOffset;
    margins = m_nudgeBarMargins;
    buttonSize = O2DDblSize(m_nudgeButtonWidth, m_nudgeButtonHeight);
    groupGap = m_nudgeGroupGap;
    buttonGap = m_nudgeButtonGap;
}

bool XmlDesignWizardPage::GetPlaceholderQuads(bool useExtents, bool useBounds, std::vector<O2DDblQuad>& quads,
                                              std::vector<int>& flags)
{
    EnsureDrawObjects();
    m_positions.GetImageGeometry(!useBounds && !useExtents ? &quads : nullptr,
                                 !useBounds && useExtents ? &quads : nullptr, useBounds ? &quads : nullptr, &flags);
    return quads.size() == flags.size();
}

bool XmlDesignWizardPage::ShowsNudgeBar(int itemIndex, const std::vector<int>& flags) const
{
    const XmlDesignLayout* layout = GetLayoutObject();
    int placeholder = -1;
    GUID photo = GUID_NULL;
    return layout && itemIndex >= 0 && itemIndex < static_cast<int>(flags.size()) && flags[itemIndex] != 0 &&
           layout->GetPlaceholderIndex(itemIndex, &placeholder) && GetPhotoItemID(placeholder, &photo) &&
           photo != GUID_NULL;
}

O2DDblQuad XmlDesignWizardPage::GetNudgeBarQuad(const O2DDblQuad& photo, bool* above, bool* below, bool* inside)
{
    bool placedAbove = false, placedBelow = false, placedInside = false;
    const O2DDblRect box = photo.GetBBox();
    const double width = m_nudgeBarMargins.left + kNudgeButtons * m_nudgeButtonWidth + 4 * m_nudgeButtonGap +
                         2 * m_nudgeGroupGap + m_nudgeBarMargins.right;
    const double height = m_nudgeBarMargins.top + m_nudgeButtonHeight + m_nudgeBarMargins.bottom;
    const double left = box.left - (width - box.Width()) / 2;
    O2DDblRect bar(left, box.bottom + m_nudgeBarOffset, left + width, box.bottom + m_nudgeBarOffset + height);
    CRect client;
    if (XmlDesignWnd* canvas = OpenCanvas(); canvas && canvas->GetSafeHwnd())
        canvas->GetClientRect(&client);
    const CRect title = Rounded(GetTitleQuad(false).GetBBox());
    const auto moveTo = [&](double top) {
        bar.top = top;
        bar.bottom = top + height;
        return Rounded(bar);
    };
    CRect rounded = Rounded(bar);
    if (rounded.bottom < client.bottom && !Intersect(rounded, title)) {
        placedBelow = true;
    } else if (rounded = moveTo(box.top - m_nudgeBarOffset - height); rounded.top > client.top && !Intersect(rounded, title)) {
        placedAbove = true;
    } else {
        // No room outside: over the photo's bottom, or its top when the title lies there.
        rounded = moveTo(box.bottom - 2 * m_nudgeBarOffset - height);
        if (Intersect(rounded, title))
            moveTo(box.top + 2 * m_nudgeBarOffset);
        placedInside = true;
    }
    if (above)
        *above = placedAbove;
    if (below)
        *below = placedBelow;
    if (inside)
        *inside = placedInside;
    return O2DDblQuad(bar);
}

O2DDblQuad XmlDesignWizardPage::GetNudgeGapQuad(const O2DDblQuad& photo)
{
    bool above = false, below = false, inside = false;
    const O2DDblRect bar = GetNudgeBarQuad(photo, &above, &below, &inside).GetBBox();
    const O2DDblRect box = photo.GetBBox();
    if (below)
        return O2DDblQuad(O2DDblRect(box.left, box.bottom, box.right, bar.top));
    if (above)
        return O2DDblQuad(O2DDblRect(box.left, bar.bottom, box.right, box.top));
    return O2DDblQuad(O2DDblRect());
}

O2DDblQuad XmlDesignWizardPage::GetNudgeButtonQuad(const O2DDblQuad& photo, int button)
{
    if (button < 0 || button >= kNudgeButtons)
        return O2DDblQuad(O2DDblRect());
    const O2DDblRect bar = GetNudgeBarQuad(photo).GetBBox();
    O2DDblRect rect(bar.left + m_nudgeBarMargins.left, bar.top + m_nudgeBarMargins.top, 0,
                    bar.bottom - m_nudgeBarMargins.bottom);
    // Buttons 0-1, 2-5 and 6 form the groups.
    for (int i = 1; i <= button; ++i)
        rect.left += m_nudgeButtonWidth + (i == 2 || i == 6 ? m_nudgeGroupGap : m_nudgeButtonGap);
    rect.right = rect.left + m_nudgeButtonWidth;
    return O2DDblQuad(rect);
}

O2DDblQuad XmlDesignWizardPage::GetTitleQuad(bool useBounds)
{
    EnsureDrawObjects();
    O2DDblQuad quad;
    m_positions.GetTitleGeometry(useBounds ? nullptr : &quad, useBounds ? &quad : nullptr);
    quad.Transform(GetCanvasTransform());
    return quad;
}

bool XmlDesignWizardPage::HitTestTitle(const CPoint& point, bool useBounds)
{
    if (const XmlDesignLayout* layout = GetLayoutObject()) {
        O2DDblQuad clip(O2DDblRect(layout->GetUnitsClipRect(kDesignUnitsPerInch)));
        clip.Transform(GetCanvasTransform());
        if (!clip.PtInQuad(AsPoint(point)))
            return false;
    }
    const O2DDblQuad title = GetTitleQuad(useBounds);
    return title.GetBBox().Width() > 0 && title.PtInQuad(AsPoint(point));
}

bool XmlDesignWizardPage::HitTestPlaceholderAreas(const CPoint& point, std::vector<int>& items, bool useExtents,
                                                  bool useBounds, bool boxes)
{
    items.clear();
    std::vector<O2DDblQuad> quads;
    std::vector<int> flags;
    if (!GetPlaceholderQuads(useExtents, useBounds, quads, flags))
        return false;
    const O2DLtGeneral view = GetCanvasTransform();
    if (const XmlDesignLayout* layout = GetLayoutObject()) {
        O2DDblQuad clip(O2DDblRect(layout->GetUnitsClipRect(kDesignUnitsPerInch)));
        clip.Transform(view);
        if (!clip.PtInQuad(AsPoint(point)))
            return false;
    }
    for (int i = static_cast<int>(quads.size()) - 1; i >= 0; --i) {
        if (flags[i] == 0)
            continue;
        O2DDblQuad quad = quads[i];
        quad.Transform(view);
        const bool hit = boxes ? O2DDblQuad(quad.GetBBox()).PtInQuad(AsPoint(point)) : quad.PtInQuad(AsPoint(point));
        if (hit)
            items.push_back(i);
    }
    return !items.empty();
}

bool XmlDesignWizardPage::HitTestPlaceholders(const CPoint& point, std::vector<int>& items, bool useExtents,
                                              bool useBounds)
{
    return HitTestPlaceholderAreas(point, items, useExtents, useBounds, false);
}

bool XmlDesignWizardPage::HitTestPlaceholderBoxes(const CPoint& point, std::vector<int>& items, bool useExtents,
                                                  bool useBounds)
{
    return HitTestPlaceholderAreas(point, items, useExtents, useBounds, true);
}

bool XmlDesignWizardPage::GetNudgeHitQuads(bool useExtents, bool useBounds, std::vector<O2DDblQuad>& quads,
                                           std::vector<int>& flags)
{
    if (!GetPlaceholderQuads(useExtents, useBounds, quads, flags))
        return false;
    // No bar is there to hit while the title is edited.
    XmlDesignWnd* canvas = OpenCanvas();
    XmlDesignWndTool* tool = canvas ? canvas->GetCurrentTool() : nullptr;
    return !(tool && tool->GetEditState() != 0) && GetLayoutObject();
}

bool XmlDesignWizardPage::HitTestNudgeAreas(const CPoint& point, std::vector<int>& items, bool useExtents,
                                            bool useBounds, NudgeArea area)
{
    items.clear();
    std::vector<O2DDblQuad> quads;
    std::vector<int> flags;
    if (!GetNudgeHitQuads(useExtents, useBounds, quads, flags))
        return false;
    const O2DLtGeneral view = GetCanvasTransform();
    for (int i = 0; i < static_cast<int>(quads.size()); ++i) {
        if (!ShowsNudgeBar(i, flags))
            continue;
        O2DDblQuad quad = quads[i];
        quad.Transform(view);
        const O2DDblQuad target = area == NudgeArea::Bar ? GetNudgeBarQuad(quad) : GetNudgeGapQuad(quad);
        if (target.GetBBox().Width() > 0 && target.PtInQuad(AsPoint(point)))
            items.push_back(i);
    }
    return !items.empty();
}

bool XmlDesignWizardPage::HitTestNudgeBars(const CPoint& point, std::vector<int>& items, bool useExtents,
                                           bool useBounds)
{
    return HitTestNudgeAreas(point, items, useExtents, useBounds, NudgeArea::Bar);
}

bool XmlDesignWizardPage::HitTestNudgeGaps(const CPoint& point, std::vector<int>& items, bool useExtents,
                                           bool useBounds)
{
    return HitTestNudgeAreas(point, items, useExtents, useBounds, NudgeArea::Gap);
}

bool XmlDesignWizardPage::HitTestNudgeButton(const CPoint& point, int itemIndex, int* button, bool useExtents,
                                             bool useBounds)
{
    *button = -1;
    std::vector<O2DDblQuad> quads;
    std::vector<int> flags;
    if (!GetNudgeHitQuads(useExtents, useBounds, quads, flags) || !ShowsNudgeBar(itemIndex, flags))
        return false;
    O2DDblQuad quad = quads[itemIndex];
    quad.Transform(GetCanvasTransform());
    for (int i = 0; i < kNudgeButtons; ++i)
        if (GetNudgeButtonQuad(quad, i).PtInQuad(AsPoint(point))) {
            *button = i;
            return true;
        }
    return false;
}
