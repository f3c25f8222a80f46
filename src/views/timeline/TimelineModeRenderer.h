#pragma once
// TimelineModeRenderer: the photowell renderer with the Date view's banners painted over the
// cells: the painted bar of each visible day and its date.
#include "src/views/photowell/PhotowellModeRenderer.h"
#include "src/views/photowell/SectionBanner.h"

class TimelineMode;
class TimelineModeDateSection;

class TimelineModeRenderer : public PhotowellModeRenderer {
public:
    TimelineModeRenderer(CWnd* view, TimelineMode* mode);

    void DrawItems(const CRect& update) override;
    virtual void DrawBanners(const CRect& clip);
    virtual void DrawBannerText(TimelineModeDateSection* section, const CRect& clip, LtUserMemBitmap* target);

    const SectionBannerPainter& GetBannerPainter() const { return m_bannerPainter; }

private:
    TimelineMode* m_timelineMode;
    SectionBannerPainter m_bannerPainter;
};
