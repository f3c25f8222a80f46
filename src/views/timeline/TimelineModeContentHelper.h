#pragma once
// TimelineModeContentHelper: the photowell's content helper with what the Date view's banners
// are assembled from: the banner font and colours, and the pieces laid out once for every
// banner: the days "00" to "31", a space and the month names of the locale.
#include "outside/kernel/RefCount.h"
#include "src/controls/CachedText.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/SectionBanner.h"

#include <vector>

class TimelineMode;

class TimelineModeContentHelper : public PhotowellModeContentHelper {
public:
    TimelineModeContentHelper() = default;
    ~TimelineModeContentHelper() override;

    void LoadColours() override;
    // The photowell helper's binding, then the banner pieces.
    virtual void BindTimeline(TimelineMode* mode);

    void BuildBannerTexts();
    void ClearBannerTexts();

    TextCache& GetBannerTextCache() { return m_bannerStyle.m_bannerTextCache; }
    const SectionBannerStyle& GetBannerStyle() const { return m_bannerStyle; }
    // Null outside 0 to 31.
    CachedText* GetDayText(int day) const;
    // Null outside 0 to 12.
    CachedText* GetMonthText(int month) const;
    CachedText* GetSpaceText() const { return m_spaceText; }
    TimelineMode* GetTimelineMode() const { return m_mode; }

private:
    TimelineMode* m_mode = nullptr;
    SectionBannerStyle m_bannerStyle;
    Kernel::CPtr<CachedText> m_spaceText;
    std::vector<Kernel::CPtr<CachedText>> m_dayTexts;
    std::vector<Kernel::CPtr<CachedText>> m_monthTexts;
};
