#pragma once
// TimelineDateMode: the Date view narrowed to a span of days, shown beside the Year and Month
// calendars: the span follows the months the calendar shows, and selecting thumbnails here moves
// the calendar's selection to their day.
#include "src/views/timeline/TimelineMode.h"

class MonthMode;

class TimelineDateMode : public TimelineMode {
public:
    TimelineDateMode();
    ~TimelineDateMode() override;

    BOOL OnHint(Hint* hint) override;
    void RestoreViewState() override;
    AlbumModeTool* CreateSelectTool() override;
    void CreateLayout() override;
    void StoreItemDim(const CSize& size) override;
    void StoreMaximised() override;
    void GetStoredItemDim(CSize& size) override;
    void StoreCurrentItem(PhotowellModeItem* item) override;
    void FilterByDateRange(const PhotowellModeItemArray& items, PhotowellModeItemArray& inRange,
                           PhotowellModeItemArray& outOfRange) override;
    // Cells only for the album items of the range; the others get theirs when a range reaches them.
    int CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items) override;

    // The two ends may come in either order.
    void SetDateRange(const COleDateTime& start, const COleDateTime& end);
    const COleDateTime& GetRangeStart() const { return m_rangeStart; }
    const COleDateTime& GetRangeEnd() const { return m_rangeEnd; }
    // The album view's mode while it is the Year or the Month view.
    MonthMode* GetCalendarMode() const;
    // Scrolls the banner of the day nearest the calendar's selected day to the top.
    void EnsureCalendarDaySectionVisible();
    // The section whose day lies nearest the date (the first of equally near ones); -1 for none.
    int FindNearestSection(const COleDateTime& date) const;
    BOOL IsFollowingCalendar() const { return m_followingCalendar; }

protected:
    // The calendar moves its selection to the day of the first selected thumbnail.
    void FollowSelection();
    // The range becomes the months the calendar shows.
    void FollowCalendarRange();

private:
    BOOL IsInRange(const COleDateTime& date) const;
    // Hidden cells for the album's items of the range that have none yet, for the refilter to show.
    void CreateMissingItemsInRange();

    COleDateTime m_rangeStart;
    COleDateTime m_rangeEnd;
    // Set while this mode moves the calendar's selection, so that the calendar's answer does
    // not scroll this view back.
    BOOL m_followingCalendar = FALSE;
};
