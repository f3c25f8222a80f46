/*
 * Keeps the items of one day and lays out that day's banner. A numeric day key decides which items
 * belong here, and each item held points back to its section. Items are appended unsorted and
 * sorted only when one must be found for removal, so their order here is not the display order.
 * Visible cells are worked out by the mode's layout.
 */
#include "src/views/timeline/TimelineModeDateSection.h"

#include "src/document/AlbumSorts.h"
#include "src/views/photowell/PhotowellModeSections.h"
#include "src/views/timeline/TimelineMode.h"
#include "src/views/timeline/TimelineModeContentHelper.h"
#include "src/views/timeline/TimelineModeLayout.h"

int TimelineModeDateSection::DayKey(const COleDateTime& date)
{
    // One breakdown of the date for all three fields: every sort and section walk asks for it.
    SYSTEMTIME fields{};
    if (date.GetStatus() != COleDateTime::valid || !date.GetAsSystemTime(fields))
        return -1;
    // Month and day stay below 100, so keys sort as dates do: 7 March 2024 gives 20240307. The -1
    // of an invalid date sorts before them all.
    return fields.wYear * 10000 + fields.wMonth * 100 + fields.wDay;
}

void TimelineModeDateSection::Init(TimelineMode* mode, const COleDateTime& date)
{
    m_rect.SetRectEmpty();
    m_dayKey = DayKey(date);
    m_day = m_dayKey >= 0 ? COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), 0, 0, 0) : date;
    m_mode = mode;
    // Needs the key, the day and the mode set above.
    BuildBannerText();
}

void TimelineModeDateSection::BuildBannerText()
{
    m_bannerText = nullptr;
    auto* helper = m_mode != nullptr ? dynamic_cast<TimelineModeContentHelper*>(m_mode->GetContentHelper()) : nullptr;
    if (helper == nullptr || m_dayKey < 0)
        return;
    Kernel::CPtr<CachedText> text = new CachedText(&helper->GetBannerTextCache());
    // With English month names, 7 March 2024 becomes "07 March 2024". An undated section has
    // returned earlier and keeps a null banner text.
    for (const CachedText* piece : {helper->GetDayText(m_day.GetDay()), helper->GetSpaceText(),
                                    helper->GetMonthText(m_day.GetMonth()), helper->GetSpaceText()})
        if (piece != nullptr)
            text->AppendCached(*piece);
    CString year;
    year.Format(u"%li", m_day.GetYear());
    text->Append(year);
    m_bannerText = text;
}

int TimelineModeDateSection::AddItem(TimelineModeItem* item)
{
    return item != nullptr ? AddItemOfDay(item, DayKey(TimelineMode::GetItemDate(item))) : 0;
}

int TimelineModeDateSection::AddItemOfDay(TimelineModeItem* item, int dayKey)
{
    if (item == nullptr || dayKey != m_dayKey)
        return 0;
    // There is no check for an item already held, so callers must add each item once.
    m_items.Add(item);
    item->SetSection(this);
    m_unsorted = 1;
    return 1;
}

int TimelineModeDateSection::RemoveItem(TimelineModeItem* item)
{
    if (item == nullptr)
        return 0;
    PhotowellModeItem** data = m_items.GetData();
    const int count = GetCount();
    // The search needs sorted data. Removing keeps the order, so a run of removals after an add
    // sorts just once.
    if (m_unsorted) {
        PtrSort<PhotowellModeItem> sort;
        sort.Sort(TRUE, data, count);
        m_unsorted = 0;
    }
    PtrSearch<PhotowellModeItem> search;
    int index = -1;
    // An item held elsewhere is not found, and its section pointer stays as it was.
    if (!search.Find(TRUE, data, item, count, &index))
        return 0;
    m_items.RemoveAt(index);
    item->SetSection(nullptr);
    return 1;
}

void TimelineModeDateSection::GetVisibleRect(CRect& out) const
{
    out.SetRectEmpty();
    if (m_mode != nullptr && m_mode->GetTimelineLayout() != nullptr)
        out = m_mode->GetTimelineLayout()->Grid().VisibleGridRect(this);
}

void TimelineModeDateSection::GetVisibleIndexRange(int& first, int& last) const
{
    first = 0;
    last = -1;
    if (m_mode != nullptr && m_mode->GetTimelineLayout() != nullptr)
        m_mode->GetTimelineLayout()->Grid().SectionItemRange(this, first, last);
}
