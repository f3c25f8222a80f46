/*
 * Paints the cells through the base renderer, then the banners of the visible sections into the
 * same back buffer. The banner painter draws the bars and calls back for each section's date text,
 * which was laid out earlier by the section and is only placed and clipped here.
 */
#include "src/views/timeline/TimelineModeRenderer.h"

#include "src/views/ModeDrawing.h"
#include "src/views/timeline/TimelineMode.h"
#include "src/views/timeline/TimelineModeContentHelper.h"
#include "src/views/timeline/TimelineModeLayout.h"

TimelineModeRenderer::TimelineModeRenderer(CWnd* view, TimelineMode* mode)
    : PhotowellModeRenderer(view, mode), m_timelineMode(mode)
{
}

void TimelineModeRenderer::DrawItems(const CRect& update)
{
    // Cells go first; in the other order they could paint over the banners.
    PhotowellModeRenderer::DrawItems(update);
    DrawBanners(update);
}

void TimelineModeRenderer::DrawBanners(const CRect& clip)
{
    LtUserMemBitmapPtr target = GetBackBuffer();
    TimelineModeLayout* layout = m_timelineMode != nullptr ? m_timelineMode->GetTimelineLayout() : nullptr;
    auto* helper = m_timelineMode != nullptr ? dynamic_cast<TimelineModeContentHelper*>(m_timelineMode->GetContentHelper())
                                             : nullptr;
    // The back buffer, the layout and a timeline content helper are all needed, so a mode with
    // another kind of helper gets no banners.
    if (!target || layout == nullptr || helper == nullptr)
        return;
    // Starts as an empty range, the same form the layout reports when it has no mode.
    int first = 0, last = -1;
    layout->GetVisibleSectionRange(first, last);
    const SectionBannerStyle& style = helper->GetBannerStyle();
    m_bannerPainter.DrawBanners(target.GetPtr(), layout->Grid(), m_timelineMode->GetSectionData(), first, last, clip,
                                style.m_faceColour, style.m_shadowColour,
                                [&](TimelineModeDateSection* section, const CRect&) {
                                    DrawBannerText(section, clip, target.GetPtr());
                                });
}

void TimelineModeRenderer::DrawBannerText(TimelineModeDateSection* section, const CRect& clip, LtUserMemBitmap* target)
{
    // A section with an invalid date has no banner text, so nothing is written for it. The mode
    // itself is not tested here: DrawBanners has done so, and any other caller must have a mode
    // set.
    const CachedText* text = section != nullptr ? section->GetBannerText() : nullptr;
    TimelineModeLayout* layout = m_timelineMode->GetTimelineLayout();
    if (text == nullptr || layout == nullptr)
        return;
    const CRect banner = layout->GetClientBannerRect(section);
    const CSize size = text->GetExtent();
    // The text sits as far from the banner's left edge as from its top.
    const int inset = (layout->GetBannerHeight() - size.cy) / 2;
    // With a banner 26 high and text 16 high the inset is 5, so the text starts 5 right of and 5
    // below the banner's corner. Text taller than the banner gives a negative inset.
    const CRect place(banner.left + inset, banner.top + inset, banner.left + inset + size.cx,
                      banner.top + inset + size.cy);
    CRect overlap;
    // Text wholly outside the update area is skipped.
    if (!overlap.IntersectRect(&place, &clip))
        return;
    CRect covered;
    DrawBitmapText(covered, text, place, FALSE, FALSE, FALSE, clip, target);
}
