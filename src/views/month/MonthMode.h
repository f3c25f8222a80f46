#pragma once
// MonthMode: the Month view: one month of 42 Monday-first day cells under a date banner, each day
// with the album items dated that day, its events and its diary entry. The Year view derives from
// it and shows twelve months with the same machinery.
#include "platform/core/Collections.h"
#include "platform/core/OleDateTime.h"
#include "src/views/AlbumViewMode.h"
#include "src/views/month/MonthModeItem.h"

#include <functional>
#include <memory>
#include <vector>

class AlbumModeNotifyWnd;
class MemBitmapCache;
class MonthModeDateBanner;
class MonthModeLayout;

class MonthMode : public AlbumViewMode {
public:
    // The keys of the mode's timers.
    static constexpr UINT BannerStepTimer = 119;
    static constexpr UINT BannerTimer = 256;
    static constexpr UINT StatusRecheckTimer = 177;
    static constexpr UINT ThumbnailTimer = 178;

    // What RefreshItems does for each month and day.
    enum RefreshFlags : int {
        RefreshStale = 0x1,
        RefreshLayouts = 0x2,
        RefreshPictures = 0x4,
        RefreshPlace = 0x8,
        RefreshStatus = 0x10,
        RefreshComposites = 0x20,
    };

    // The program gives the calendars' command target at start-up; without one they have none.
    using CommandTargetMaker = OUICmdTarget* (*)(AlbumViewMode* mode);
    static void SetCommandTargetMaker(CommandTargetMaker maker);

    MonthMode();
    ~MonthMode() override;

    int Attach(CWnd* view) override;
    void Activate() override;
    BOOL OnHint(Hint* hint) override;
    void ScrollVert(UINT code, SCROLLINFO* info) override;
    void ScrollHorz(UINT code, SCROLLINFO* info) override;
    void RecalcLayout() override;
    void OnDeviceChange(BOOL now) override;
    void OnNotify(UINT key) override;
    void OnContextMenu(CMenu** menu, CWnd* window, CPoint* screenPoint, BOOL* show, BOOL* sendCommand) override;
    void OnContextMenuClosed() override;
    void OnSizingChanged(BOOL sizing) override;
    void UpdateScrollBars() override;
    void AdjustToScrollBars() override;
    BOOL CreateCommandTargets() override;
    BOOL PrepareContextMenuAt(const CPoint* screenPoint) override;

    virtual void SetMonth(const COleDateTime& date);
    virtual void BuildMonths();
    virtual void SelectCurrentDay();
    virtual void ScheduleThumbnailLoad();
    virtual MonthModeItem* GetContextMonth() { return m_contextMonth; }
    virtual MonthModeItemDay* GetContextDay() { return m_contextDay; }
    virtual void RefreshItems(CPtrArray& items, int flags);
    virtual AlbumModeRenderer* CreateRenderer();
    virtual AlbumModeContentHelper* CreateContentHelper();
    virtual MonthModeDateBanner* CreateDateBanner();
    // The Month view refuses the year arrangement.
    virtual BOOL SetYearArrangement(BOOL year);
    virtual void ApplyArrangement();
    virtual void UpdateBannerRect();
    virtual AlbumModeTool* CreateSelectTool();
    // A photo or video whose file is there and readable and that nothing is writing.
    virtual BOOL IsThumbnailCandidate(AlbumItem* item);
    virtual void OnItemsLocked(CPtrArray& items);
    virtual void OnItemsLockedPost(CPtrArray& items) { (void)items; }
    virtual void OnItemsLockedPre(CPtrArray& items) { (void)items; }
    virtual void GetBackgroundContextMenu(CMenu** menu, CWnd* window, CPoint* screenPoint, BOOL* show,
                                          BOOL* sendCommand);
    virtual void GetDayContextMenu(CMenu** menu, CWnd* window, CPoint* screenPoint, BOOL* show, BOOL* sendCommand);
    // The exact-size picture pass of timer 178, and the loaded or failed pictures of hints 308-310.
    virtual void LoadDayPictures();
    virtual void OnDayPicturesHint(Hint* hint);
    // Makes the layout; the Year view's calendar keeps the same class in its other arrangement.
    virtual MonthModeLayout* CreateLayout();
    // The text sizes and day markers that follow the laid-out months.
    virtual void UpdateTextSizes();

    const CTypedPtrArray<CPtrArray, MonthModeItem*>& GetMonths() const { return m_months; }
    int GetMonthCount() const { return static_cast<int>(m_months.GetSize()); }
    MonthModeItem* GetMonth(int index) const;
    int GetMonthIndex(const MonthModeItem* month) const;
    int GetMonthIndexOfDate(const COleDateTime& date) const;
    int GetMonthIndexOfItem(const AlbumItem* item) const;
    // The cell of the date among the shown months; null when none shows it.
    MonthModeItemDay* FindDayOfDate(const COleDateTime& date) const;
    void EnsureItemVisible(AlbumItem* item);
    void EnsureDayVisible(MonthModeItemDay* day);
    void AddAllItems();
    void AddItems(CPtrArray& items, BOOL sort);
    void RemoveItems(CPtrArray& items, BOOL sort);
    MonthModeItemDay* GetSelectionFocusDay() const { return m_selectionFocusDay; }
    void SetSelectionFocusDay(MonthModeItemDay* day) { m_selectionFocusDay = day; }
    MonthModeItemDay* GetKeyboardFocusDay() const { return m_keyboardFocusDay; }
    void SetKeyboardFocusDay(MonthModeItemDay* day) { m_keyboardFocusDay = day; }
    MonthModeItemDay* GetSelectedDay() const { return m_selectedDay; }
    void SetSelectedDay(MonthModeItemDay* day) { m_selectedDay = day; }
    void GetShownDateRange(COleDateTime& from, COleDateTime& to) const;
    // The banner recounts its periods (after an add, only the added items where that suffices)
    // and its bars start moving. A banner not counted yet is counted on the bars' first tick.
    void RefreshBanner(const CPtrArray* added = nullptr);
    const COleDateTime& GetCurrentDate() const { return m_currentDate; }
    MonthModeLayout* GetLayout() const { return m_layout; }
    MonthModeDateBanner* GetDateBanner() const { return m_banner; }
    AlbumModeNotifyWnd* GetNotifyWindow() const { return m_notifyWindow.get(); }
    MemBitmapCache* GetThumbnailCache() const { return m_thumbnailCache.get(); }
    CRect GetClientRect() const;
    void Rehover();
    void InvalidateView();
    // The shown range goes to the user's settings.
    void StoreShownDateRange() const;

protected:
    void DeleteMonths();
    void StartTimer(UINT key, UINT period);
    void StopTimer(UINT key);

    int m_statusRecheckDelay = 1000;
    MonthModeItemDay* m_selectedDay = nullptr;
    CTypedPtrArray<CPtrArray, MonthModeItem*> m_months;
    MonthModeItemDay* m_selectionFocusDay = nullptr;
    MonthModeItemDay* m_keyboardFocusDay = nullptr;
    COleDateTime m_currentDate;
    MonthModeDateBanner* m_banner = nullptr;
    std::unique_ptr<AlbumModeNotifyWnd> m_notifyWindow;
    int m_thumbnailDelay = 1000;
    MonthModeLayout* m_layout = nullptr;
    int m_bannerPeriod = 30;
    int m_bannerStepPeriod = 10;
    std::unique_ptr<MemBitmapCache> m_thumbnailCache;
    MonthModeItem* m_contextMonth = nullptr;
    MonthModeItemDay* m_contextDay = nullptr;
    BOOL m_sizing = FALSE;
    // A new banner's bars start from nothing, so its first count, a walk over every item of the
    // album, waits until after the view's first paint.
    BOOL m_bannerCountDue = FALSE;

private:
    // The exact-size day pictures.
    CSize GetWantedPictureSize(MonthModeItemDay* day, AlbumItem* item) const;
    void QueueDayPicture(MonthModeItemDay* day);
    // Each day of months first to last with a representative item, until visit says FALSE;
    // the months of projects' days are repainted on the way.
    void ForEachDayWithItem(int first, int last, const std::function<BOOL(int, MonthModeItemDay*, AlbumItem*)>& visit);
    void RepaintThumbnailDays(const CArray<GUID>& keys);
    void AdoptLoadedDayPictures(const CArray<GUID>& keys);
    void InvalidateMonth(int index);
    void ForgetFailedDayPictures();

    // A day's items of several runs, or out of order, into display order.
    static void SortDayItems(std::vector<AlbumItem*>& items, int sortDateType);
    // The day takes over one reference on each item.
    static void AdoptDayItems(MonthModeItemDay* day, AlbumItem* const* items, INT_PTR count, bool inDisplayOrder);

    void ScrollBar(int bar, UINT code, SCROLLINFO* info);
    void HandleStatusHint(Hint* hint);
    template <class Action>
    void ForEachDay(Action action)
    {
        for (INT_PTR m = 0; m < m_months.GetSize(); ++m)
            for (int d = 0; d < MonthModeItem::DayCellCount; ++d)
                if (MonthModeItemDay* day = m_months[m]->GetDay(d))
                    action(day);
    }
};
