#pragma once
// MonthModeSelectTool: the select tool of the Month view, and through YearModeSelectTool of the
// Year view. It selects one day at a time by mouse and keys, opens the Month view from a month's
// heading and the Date view from a day's number band, deletes the selected day's items, steps
// and jumps between periods through the date banner, lists the periods that hold photos beyond
// the shown ones, scrolls with the wheel and pans with the middle button, and gives the days' and
// periods' tooltips. What lies under the pointer comes from its MonthModeHitTestTracker.
#include "platform/core/Collections.h"
#include "platform/core/OleDateTime.h"
#include "src/views/tools/AlbumModeTool.h"
#include "src/views/tools/PanGesture.h"

#include <memory>
#include <vector>

class CMenu;
class MonthMode;
class MonthModeDateBannerItem;
class MonthModeHitTestTracker;
class MonthModeItem;
class MonthModeItemDay;
class MonthModeItemHoverPreview;

// One period of a photo-dates menu: its first day and how many items it holds.
struct MonthModePhotoDatesEntry {
    COleDateTime date;
    long count = 0;
};

class MonthModeSelectTool : public AlbumModeTool {
public:
    static constexpr int TrackerInterval = 500;
    static constexpr int MenuEntryLimit = 20;
    // The tooltip ids of the days and the banner's periods: above every hit kind, one a cell, so
    // that another cell renews the tooltip.
    static constexpr int DayToolTipBase = 0x10000;
    static constexpr int HeadingToolTipBase = 0x20000;

    MonthModeSelectTool(CWnd* view, MonthMode* mode);
    ~MonthModeSelectTool() override;

    void OnButtonDoubleClick(UINT flags, const CPoint& point) override;
    void OnButtonDown(UINT flags, const CPoint& point) override;
    void OnRightButtonDown(UINT flags, const CPoint& point) override;
    void OnMiddleButtonDown(UINT flags, const CPoint& point) override;
    void OnButtonUp(UINT flags, const CPoint& point) override;
    BOOL OnMouseWheel(UINT flags, short delta, const CPoint& point) override;
    void OnKeyUp(UINT key, UINT repeatCount, UINT keyFlags) override;
    void OnKeyDown(UINT key, UINT repeatCount, UINT keyFlags) override;
    void Activate() override;
    void Reset() override;
    void OnHover(const CPoint& point) override;
    BOOL IsPressed() override;
    void UpdateCursor() override;
    int HitTest() override;
    BOOL BeginTrack() override;
    void EndTrack() override;
    void Draw(LtUserMemBitmapPtr target) override;
    void OnTimer(UINT key) override;
    BOOL GetToolTipText(NMTTDISPINFO* info) override;
    BOOL GetToolTipRect(int* toolTipId, CRect* rect) override;
    void OnDocumentCleared() override;

    // Called by the tracker when what lies under the pointer changed.
    virtual void OnHitChanged(MonthModeItem* previousMonth, MonthModeItem* month, MonthModeItemDay* previousDay,
                              MonthModeItemDay* day, MonthModeDateBannerItem* previousHeading,
                              MonthModeDateBannerItem* heading, int previousKind, int kind);
    virtual void CreateHitTestTracker();
    virtual void SelectAt(UINT flags, const CPoint& point);
    virtual void SelectDay(UINT flags, MonthModeItemDay* day, BOOL keyboardFocus);
    virtual int OnNavigationKey(UINT key, UINT repeatCount, UINT keyFlags);
    // The first of the period before (after) the date's; the date itself at the calendar's end.
    virtual COleDateTime GetPreviousDate(const COleDateTime& date);
    virtual int GoPrevious();
    virtual COleDateTime GetNextDate(const COleDateTime& date);
    virtual int GoNext();
    virtual int OnBannerDateClick();
    virtual int ShowEarlierMenu();
    virtual int ShowLaterMenu();
    virtual int ShowPhotoDatesMenu(const COleDateTime& date, BOOL later);
    virtual int OnClick();
    virtual int OnBannerClick();

    void EndPan();
    int GetPanDirection();
    void DrawPanMarker(LtUserMemBitmapPtr target);
    // The album items dated after the period of the date (later) or before it, within the
    // calendar's range.
    void CollectItemsBeyond(const COleDateTime& date, BOOL later, CPtrArray& items);
    // The periods of the photos beyond the date, at most MenuEntryLimit of them, nearest first.
    void GetPhotoDates(const COleDateTime& date, BOOL later, std::vector<MonthModePhotoDatesEntry>& entries);
    // The period of the album's first photo (later FALSE) or of its last, or the date without
    // photos: where a menu that finds no photos beyond the date says they begin or end.
    COleDateTime GetPhotosEnd(const COleDateTime& date, BOOL later);
    // The menu ShowPhotoDatesMenu shows: one entry a period, or one inert entry saying there is none.
    BOOL BuildPhotoDatesMenu(const COleDateTime& date, BOOL later, CMenu& menu,
                             std::vector<MonthModePhotoDatesEntry>& entries);
    CString GetDayToolTip(MonthModeItemDay* day) const;
    CString GetHeadingToolTip(MonthModeDateBannerItem* heading) const;

    MonthMode* GetMonthMode() const { return m_monthMode; }
    MonthModeHitTestTracker* GetTracker() const { return m_tracker.get(); }
    MonthModeItemHoverPreview* GetHoverPreview() const { return m_hoverPreview.get(); }
    BOOL IsPanning() const { return m_pan.IsActive(); }
    const CRect& GetPanMarkerRect() const { return m_pan.GetMarker(); }
    BOOL IsPendingSelect() const { return m_pendingSelect; }
    // Set while a left press runs its own selection step; the Date view beside the calendar
    // reads it so that it does not answer the selection it caused.
    BOOL IsSelecting() const { return m_selecting; }

protected:
    // The year and month part of a period (the year alone in the Year view's tool).
    virtual BOOL IsSamePeriod(const COleDateTime& a, const COleDateTime& b) const;
    // "%s %li" with the month's name and the year (the year alone in the Year view's tool).
    virtual CString FormatPeriod(const COleDateTime& date) const;
    virtual CString FormatMenuEntry(const MonthModePhotoDatesEntry& entry) const;
    virtual COleDateTime PeriodOf(const COleDateTime& date) const;
    virtual BOOL IsYearTool() const { return FALSE; }
    void OnDoubleClickWaitOver() override;
    // Runs the date change; FALSE when the date is the shown one.
    BOOL ShowDate(const COleDateTime& date);
    void HidePreview();
    void GetDayWindowRect(MonthModeItemDay* day, CRect& rect) const;

    MonthMode* m_monthMode;
    std::unique_ptr<MonthModeHitTestTracker> m_tracker;
    std::unique_ptr<MonthModeItemHoverPreview> m_hoverPreview;
    PanGesture m_pan;
    BOOL m_pendingSelect = FALSE;
    BOOL m_selecting = FALSE;
    int m_menuEntryLimit = MenuEntryLimit;
    HCURSOR m_bannerCursor = nullptr;
    WheelLines m_wheelLines;
    COleDateTime m_earliest;
    COleDateTime m_latest;
    // A reselection held back until the double-click time has passed.
    BOOL m_deferredSelect = FALSE;
    CPoint m_pendingPoint{0, 0};
    UINT m_pendingFlags = 0;
};

class YearModeSelectTool : public MonthModeSelectTool {
public:
    YearModeSelectTool(CWnd* view, MonthMode* mode) : MonthModeSelectTool(view, mode) {}

    COleDateTime GetPreviousDate(const COleDateTime& date) override;
    COleDateTime GetNextDate(const COleDateTime& date) override;

protected:
    BOOL IsSamePeriod(const COleDateTime& a, const COleDateTime& b) const override;
    CString FormatPeriod(const COleDateTime& date) const override;
    CString FormatMenuEntry(const MonthModePhotoDatesEntry& entry) const override;
    COleDateTime PeriodOf(const COleDateTime& date) const override;
    BOOL IsYearTool() const override { return TRUE; }
};
