/*
 * Builds day, space and month pieces in the banner text cache when a mode is bound, and hands them
 * out by number. Date sections join these pieces into their banners, so binding has to come before
 * any section lays out its banner: without pieces the banner would hold the year alone.
 */
#include "src/views/timeline/TimelineModeContentHelper.h"

#include "platform/core/OleDateTime.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/views/timeline/TimelineMode.h"

namespace {

Kernel::CPtr<CachedText> MakeBannerText(TextCache& cache, const CString& text)
{
    Kernel::CPtr<CachedText> made = new CachedText(&cache);
    made->Append(text);
    return made;
}

} // namespace

TimelineModeContentHelper::~TimelineModeContentHelper()
{
    ClearBannerTexts();
}

void TimelineModeContentHelper::BindTimeline(TimelineMode* mode)
{
    Bind(mode);
    m_mode = mode;
    BuildBannerTexts();
}

void TimelineModeContentHelper::LoadColours()
{
    PhotowellModeContentHelper::LoadColours();
    m_bannerStyle.LoadColours(GetSystemColour(COLOR_WINDOWTEXT), GetSystemColour(COLOR_BTNSHADOW),
                              GetSystemColour(COLOR_BTNFACE));
}

void TimelineModeContentHelper::ClearBannerTexts()
{
    m_dayTexts.clear();
    m_monthTexts.clear();
    m_spaceText = nullptr;
}

void TimelineModeContentHelper::BuildBannerTexts()
{
    // A piece's position is its day or month number, so old pieces must go before new ones are
    // appended.
    ClearBannerTexts();
    TextCache& cache = GetBannerTextCache();
    for (int day = 0; day <= 31; ++day) {
        CString text;
        text.Format(u"%.2li", day);
        m_dayTexts.push_back(MakeBannerText(cache, text));
    }
    m_spaceText = MakeBannerText(cache, u" ");
    // Month 0 only fills the first slot, so month 3 is found at index 3. Year 100 is the earliest
    // that COleDateTime accepts, and only the month name is formatted.
    for (int month = 0; month <= 12; ++month)
        m_monthTexts.push_back(MakeBannerText(cache, COleDateTime(100, month, 1, 0, 0, 0).Format(u"%B")));
}

CachedText* TimelineModeContentHelper::GetDayText(int day) const
{
    return day >= 0 && day < static_cast<int>(m_dayTexts.size()) ? m_dayTexts[static_cast<std::size_t>(day)].GetPtr()
                                                                  : nullptr;
}

CachedText* TimelineModeContentHelper::GetMonthText(int month) const
{
    return month >= 0 && month < static_cast<int>(m_monthTexts.size())
               ? m_monthTexts[static_cast<std::size_t>(month)].GetPtr()
               : nullptr;
}
