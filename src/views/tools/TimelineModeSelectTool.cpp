/*
 * Adds section banners to the photowell's tool tips. The tracker made here records the banner
 * under the pointer; GetToolTipText and GetToolTipRect let the photowell answer first and speak
 * for a banner only while the hit kind is HitTimelineSection. The text is built on demand from the
 * document's events and diary for the section's day, then from the dates of its items.
 */
#include "src/views/tools/TimelineModeSelectTool.h"

#include "platform/ui/Resources.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/tags/AlbumDiary.h"
#include "src/tags/AlbumEvent.h"
#include "src/views/timeline/TimelineMode.h"
#include "src/views/timeline/TimelineModeLayout.h"
#include "src/views/tools/SectionHitTestTrackers.h"

namespace {

constexpr UINT kPhotosTimeSpan = 156;

void AppendLine(CString& text, const CString& line)
{
    if (!text.IsEmpty())
        text += u"\r\n";
    text += line;
}

} // namespace

TimelineModeSelectTool::TimelineModeSelectTool(CWnd* view, TimelineMode* mode)
    : PhotowellModeSelectTool(view, mode), m_timelineMode(mode)
{
}

void TimelineModeSelectTool::CreateHitTestTracker()
{
    auto tracker = std::make_unique<TimelineModeHitTestTracker>();
    // AttachSections is used rather than Attach, since it also sets the pointer through which
    // OnSectionHoverChanged is called.
    tracker->AttachSections(static_cast<UINT>(m_trackerDelay), GetView(), this);
    m_tracker = std::move(tracker);
}

TimelineModeHitTestTracker* TimelineModeSelectTool::GetSectionTracker() const
{
    // The cast holds because CreateHitTestTracker makes this type; an override must keep to it or
    // to a class derived from it.
    return static_cast<TimelineModeHitTestTracker*>(GetTracker());
}

void TimelineModeSelectTool::OnSectionHoverChanged(TimelineModeDateSection*, TimelineModeDateSection*, int, int) {}

CString TimelineModeSelectTool::GetSectionToolTip(TimelineModeDateSection* section)
{
    CString text;
    if (section == nullptr || g_pAlbumDoc == nullptr)
        return text;
    const COleDateTime day = section->GetDay();
    if (AlbumEvents* events = g_pAlbumDoc->GetEvents()) {
        CArray<COleDateTime, const COleDateTime&> dates;
        CPtrArray occurrences;
        events->GetOccurrences(day, day, dates, occurrences);
        for (INT_PTR i = 0; i < occurrences.GetSize(); ++i)
            AppendLine(text, static_cast<AlbumEvent*>(occurrences[i])->GetName());
    }
    if (AlbumDiary* diary = g_pAlbumDoc->GetDiary())
        if (AlbumDiaryEntry* entry = diary->FindEntry(day))
            AppendLine(text, entry->GetText());
    if (section->GetCount() > 0) {
        CPtrArray range;
        // The last index is inclusive: first 10 and count 5 ask for 10 to 14. A count of 0 would
        // put the end before the start, hence the check above.
        m_timelineMode->GetItemRange(section->GetFirstIndex(), section->GetFirstIndex() + section->GetCount() - 1,
                                     range);
        PhotowellModeItemArray items;
        for (INT_PTR i = 0; i < range.GetSize(); ++i)
            items.Add(static_cast<PhotowellModeItem*>(range[i]));
        // Once sorted by date, the two ends of the array give the limits of the time span.
        m_timelineMode->SortItemsByDateType(TRUE, items);
        if (!items.IsEmpty()) {
            const COleDateTime first = TimelineMode::GetItemDate(items[0]);
            const COleDateTime last = TimelineMode::GetItemDate(items[items.GetSize() - 1]);
            CString photos;
            // Format is variadic, so the resource string must take these seven long values in this
            // order: the count, then hour, minute and second of the first and of the last item.
            photos.Format(LoadResString(kPhotosTimeSpan), static_cast<long>(section->GetCount()),
                          static_cast<long>(first.GetHour()), static_cast<long>(first.GetMinute()),
                          static_cast<long>(first.GetSecond()), static_cast<long>(last.GetHour()),
                          static_cast<long>(last.GetMinute()), static_cast<long>(last.GetSecond()));
            AppendLine(text, photos);
        }
    }
    return text;
}

BOOL TimelineModeSelectTool::GetToolTipText(NMTTDISPINFO* info)
{
    if (PhotowellModeSelectTool::GetToolTipText(info))
        return TRUE;
    TimelineModeHitTestTracker* tracker = GetSectionTracker();
    // The kind has to be tested as well: after a move onto a cell the tracker can still hold the
    // last section.
    if (tracker == nullptr || tracker->GetHitKind() != HitTimelineSection)
        return FALSE;
    return SetToolTipText(info, GetSectionToolTip(tracker->GetSection()));
}

BOOL TimelineModeSelectTool::GetToolTipRect(int* toolTipId, CRect* rect)
{
    if (PhotowellModeSelectTool::GetToolTipRect(toolTipId, rect))
        return TRUE;
    TimelineModeHitTestTracker* tracker = GetSectionTracker();
    TimelineModeLayout* layout = m_timelineMode->GetTimelineLayout();
    if (tracker == nullptr || layout == nullptr || tracker->GetHitKind() != HitTimelineSection)
        return FALSE;
    // Without a section the whole layout is the area, and toolTipId is left unwritten.
    CRect area(0, 0, layout->GetSize().cx, layout->GetSize().cy);
    if (TimelineModeDateSection* section = tracker->GetSection()) {
        area = layout->GetClientBannerRect(section);
        // The id follows the section's index, such as SectionToolTipBase + 2 for index 2, so
        // different banners have different ids.
        if (toolTipId != nullptr)
            *toolTipId = SectionToolTipBase + m_timelineMode->IndexOfSection(section);
    }
    if (rect != nullptr)
        *rect = area;
    return TRUE;
}
