#pragma once
// The date banners above the calendars: a strip of period cells (months in the Month view, years
// in the Year view), each labelled and carrying a bar for the album items of its period. The
// current period sits in a box in the middle, arrows at both ends step a period, and the strip
// slides towards the box when the period changes.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "platform/core/OleDateTime.h"
#include "src/controls/CachedText.h"
#include "src/views/Layout.h"

#include <vector>

class MonthMode;
class MonthModeDateBanner;
class TextCache;

// One period cell of the strip.
class MonthModeDateBannerItem {
public:
    MonthModeDateBannerItem() = default;
    virtual ~MonthModeDateBannerItem();
    MonthModeDateBannerItem(const MonthModeDateBannerItem&) = delete;
    MonthModeDateBannerItem& operator=(const MonthModeDateBannerItem&) = delete;

    virtual void SetBanner(MonthModeDateBanner* banner);
    // The first of the previous (next) period; the date itself at the end of the calendar.
    virtual COleDateTime PreviousDate(const COleDateTime& date) const;
    virtual COleDateTime NextDate(const COleDateTime& date) const;
    // From the first moment of the period to the last second of its last day.
    virtual void GetDateRange(COleDateTime& from, COleDateTime& to) const;
    virtual CString BuildLabel() const;

    void SetDate(const COleDateTime& date);
    const COleDateTime& GetDate() const { return m_date; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }
    void Offset(int dx) { m_rect.OffsetRect(dx, 0); }
    CachedText* GetLabel() const { return m_label.GetPtr(); }
    int GetCount() const { return m_count; }
    float GetShownValue() const { return m_shownValue; }
    int GetMaximum() const { return m_maximum; }
    // The bar keeps its height while the maximum changes; then it moves towards the count.
    void SetCount(int count, int maximum);
    // One animation step; FALSE when the bar already shows the count.
    BOOL AnimateBar(float step);

private:
    void RebuildLabel();

    MonthModeDateBanner* m_banner = nullptr;
    CRect m_rect{0, 0, 0, 0};
    Kernel::CPtr<CachedText> m_label;
    COleDateTime m_date;
    int m_count = 0;
    float m_shownValue = 0.0f;
    int m_maximum = 0;
};

// The geometry of the strip: the two arrows, the item area between them and the box.
class MonthModeDateBannerLayout : public Layout {
public:
    MonthModeDateBannerLayout() = default;

    void Recalculate() override;
    void Attach(MonthModeDateBanner* banner);

    const CRect& GetBox() const { return m_box; }
    const CRect& GetItemArea() const { return m_itemArea; }
    const CRect& GetPreviousArrow() const { return m_previousArrow; }
    const CRect& GetNextArrow() const { return m_nextArrow; }
    // The distance from one cell to the next.
    int GetStep() const { return m_box.Width() + m_gap; }
    double GetBoxFactor() const { return m_boxFactor; }

protected:
    MonthModeDateBanner* m_banner = nullptr;
    double m_boxFactor = 1.1;
    int m_gap = 2;

private:
    CRect m_box{0, 0, 0, 0};
    CRect m_itemArea{0, 0, 0, 0};
    CRect m_previousArrow{0, 0, 0, 0};
    CRect m_nextArrow{0, 0, 0, 0};
};

class MonthModeDateBanner {
public:
    // A walk towards a new date takes at most this many strip lengths before the strip is built
    // afresh around the date.
    static constexpr int SearchReach = 10;
    static constexpr float AnimationStep = 0.1f;

    MonthModeDateBanner();
    virtual ~MonthModeDateBanner();
    MonthModeDateBanner(const MonthModeDateBanner&) = delete;
    MonthModeDateBanner& operator=(const MonthModeDateBanner&) = delete;

    // Keeps the mode, takes its label font and arrow size, and makes the layout.
    virtual void Attach(MonthMode* mode);
    virtual void SetDate(const COleDateTime& date);
    virtual void SetSize(const CRect& rect);
    virtual void MoveToDate();
    virtual void FillVisible();
    virtual MonthModeDateBannerItem* CreateItem();
    virtual MonthModeDateBannerLayout* CreateLayout();

    int IndexOfItem(const MonthModeDateBannerItem* item) const;
    // Cells that meet the item area; -1 when none does.
    int FirstVisibleIndex() const;
    int LastVisibleIndex() const;
    // Cells wholly inside the item area; null when none is.
    MonthModeDateBannerItem* FirstFullyVisibleItem() const;
    MonthModeDateBannerItem* LastFullyVisibleItem() const;
    void UpdateCounts();
    // The counts after the items joined the album: only the added items are counted when the
    // visible cells are those the last count covered, and the album has grown by just them.
    void AddToCounts(const CPtrArray& added);
    // One step of the strip towards the box; TRUE once the current cell sits on it.
    BOOL Slide(float step);
    // One step of every bar; TRUE when no bar changed.
    BOOL AnimateBars(float step);

    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    MonthModeDateBannerItem* GetItem(int index) const { return m_items[index]; }
    MonthModeDateBannerItem* GetCurrentItem() const { return m_current; }
    MonthModeDateBannerLayout* GetLayout() const { return m_layout; }
    const COleDateTime& GetDate() const { return m_date; }
    MonthMode* GetMode() const { return m_mode; }
    TextCache* GetLabelCache() const { return m_labelCache; }
    CSize GetArrowSize() const { return m_arrowSize; }
    const COleDateTime& GetEarliestDate() const { return m_earliest; }
    const COleDateTime& GetLatestDate() const { return m_latest; }
    // What the mode's content helper gives; set directly where no mode is attached.
    void SetLabelCache(TextCache* cache) { m_labelCache = cache; }
    void SetArrowSize(CSize size) { m_arrowSize = size; }

protected:
    void DeleteItems();
    MonthModeDateBannerItem* MakeItem(const COleDateTime& date, const CRect& rect);
    BOOL IsOnBox(const MonthModeDateBannerItem* item) const;

    MonthMode* m_mode = nullptr;
    CTypedPtrArray<CPtrArray, MonthModeDateBannerItem*> m_items;
    MonthModeDateBannerItem* m_current = nullptr;
    int m_searchReach = SearchReach;
    MonthModeDateBannerLayout* m_layout = nullptr;
    COleDateTime m_date;
    COleDateTime m_earliest;
    COleDateTime m_latest;
    TextCache* m_labelCache = nullptr;
    CSize m_arrowSize{40, 40};
    // What the last count covered: the cells, the album's size and its date kind.
    std::vector<const MonthModeDateBannerItem*> m_countedItems;
    int m_countedAlbumSize = -1;
    int m_countedDateKind = -1;
};

class YearModeDateBannerItem : public MonthModeDateBannerItem {
public:
    COleDateTime PreviousDate(const COleDateTime& date) const override;
    COleDateTime NextDate(const COleDateTime& date) const override;
    CString BuildLabel() const override;
};

class YearModeDateBannerLayout : public MonthModeDateBannerLayout {
public:
    YearModeDateBannerLayout() { m_boxFactor = 1.3; }
};

class YearModeDateBanner : public MonthModeDateBanner {
public:
    // Any date of a year stands for its 1 January.
    void SetDate(const COleDateTime& date) override;
    MonthModeDateBannerItem* CreateItem() override;
    MonthModeDateBannerLayout* CreateLayout() override;
};
