#pragma once
// TimelineModeLayout: the Date view's geometry: the day sections one below the other, each its
// banner, a gap and a photowell grid of its own whose columns all sections share, with the
// total extent the scroll bars follow and the banner hit test. TimelineDateModeLayout: the same
// with the cell size of the timeline-date mode.
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/photowell/PhotowellModeSections.h"
#include "src/views/timeline/TimelineModeDateSection.h"

class TimelineMode;

class TimelineModeLayout : public PhotowellModeLayout {
public:
    TimelineModeLayout() = default;
    ~TimelineModeLayout() override = default;

    void Recalculate() override;
    int GetItemRect(int index, CRect& out) override;
    int GetVisibleRange(int& first, int& last) override;
    int GetColumnSpreadCount() override;

    virtual void SetTimelineMode(TimelineMode* mode);
    virtual void GetVisibleSectionRange(int& first, int& last);
    virtual void RecalcSections();

    // The section whose banner holds the client point; -1 for none.
    int HitTestBanner(CPoint point);
    // The banner of a section in client space.
    CRect GetClientBannerRect(const TimelineModeDateSection* section) const { return Grid().ClientBannerRect(section); }

    const CRect& GetExtent() const { return m_extent; }
    int GetBannerHeight() const { return m_bannerHeight; }
    int GetSectionGap() const { return m_sectionGap; }
    TimelineMode* GetTimelineMode() const { return m_timelineMode; }
    SectionGrid<TimelineModeDateSection> Grid() const
    {
        return SectionGrid<TimelineModeDateSection>(const_cast<TimelineModeLayout&>(*this), m_bannerHeight,
                                                          m_sectionGap);
    }

private:
    TimelineMode* m_timelineMode = nullptr;
    int m_bannerHeight = 26;
    int m_sectionGap = 10;
    CRect m_extent{0, 0, 0, 0};
};

class TimelineDateModeLayout : public TimelineModeLayout {
public:
    // The cell size of the timeline-date settings, at least the level of detail's smallest.
    TimelineDateModeLayout();
};
