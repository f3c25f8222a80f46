#pragma once
// TimelineMode: the Date view: the photowell cut into one section per calendar day, each under a
// date banner, days oldest first and the items of a day in the photowell's sort order. Every
// album item shows; the timeline-date mode narrows the items by a date range.
#include "src/views/photowell/PhotowellMode.h"
#include "src/views/timeline/TimelineModeDateSection.h"

class TimelineModeLayout;

class TimelineMode : public PhotowellMode {
public:
    TimelineMode();
    ~TimelineMode() override;

    void Detach() override;
    BOOL OnHint(Hint* hint) override;
    void UpdateScrollBars() override;
    void AdjustToScrollBars() override;
    void SetSortAscending(BOOL ascending) override;
    void SortItems() override;
    BOOL IsShownBefore(const PhotowellModeItem* a, const PhotowellModeItem* b) const override;
    void SortShownOrder(std::vector<PhotowellModeItem*>& items) const override { SortByShownBefore(items); }
    BOOL HasComparableKeys(const PhotowellModeItem* item) const override;
    void GetItemMenuName(CString& name) override { name = u"TimelineModeItem"; }
    BOOL CanReorderByDrag() override { return FALSE; }
    AlbumModeRenderer* CreateRenderer() override;
    AlbumModeContentHelper* CreateContentHelper() override;
    void StoreTagSearch() override {}
    void RestoreTagSearch() override {}
    void FilterItems(const PhotowellModeItemArray& items, PhotowellModeItemArray& shown,
                     PhotowellModeItemArray& hidden) override;
    void FilterByTags(const PhotowellModeItemArray& items, PhotowellModeItemArray& shown,
                      PhotowellModeItemArray& hidden) override;
    void OnItemsAdded(const PhotowellModeItemArray& items) override;
    void OnItemsRemoved(const PhotowellModeItemArray& items) override;
    void OnItemsRefiltered(const PhotowellModeItemArray& shown, const PhotowellModeItemArray& hidden) override;
    int CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items) override;
    AlbumModeTool* CreateSelectTool() override;
    void CreateLayout() override;

    // Scrolls the banner of the item's section to the top of the window.
    virtual int EnsureSectionVisible(PhotowellModeItem* item);
    // -1 when no shown item shows the album item.
    virtual int EnsureAlbumItemSectionVisible(AlbumItem* albumItem);
    virtual void AddItemsToSections(const PhotowellModeItemArray& items);
    virtual void RemoveItemsFromSections(const PhotowellModeItemArray& items);
    // Every item is in range here.
    virtual void FilterByDateRange(const PhotowellModeItemArray& items, PhotowellModeItemArray& inRange,
                                   PhotowellModeItemArray& outOfRange);

    void DeleteSections();
    void RenumberSections();
    void UpdateLargestSectionCount();
    int GetSectionCount() const { return static_cast<int>(m_sections.GetSize()); }
    BOOL GetSection(int index, TimelineModeDateSection*& section) const;
    BOOL GetSectionOfItemAt(int index, TimelineModeDateSection*& section) const;
    int IndexOfSection(const TimelineModeDateSection* section) const;
    TimelineModeDateSection* const* GetSectionData() const { return m_sections.GetData(); }
    int GetLargestSectionCount() const { return m_largestSectionCount; }
    TimelineModeLayout* GetTimelineLayout() const { return m_timelineLayout; }
    // The date of an item under the album's date type.
    static COleDateTime GetItemDate(const PhotowellModeItem* item);
    static COleDateTime GetAlbumItemDate(const AlbumItem* albumItem);

protected:
    CTypedPtrArray<CPtrArray, TimelineModeDateSection*> m_sections;
    int m_largestSectionCount = 0;
    TimelineModeLayout* m_timelineLayout = nullptr;
    int m_sectionsAscending = 1;

private:
    // HasComparableKeys for an item whose day key is already known.
    BOOL HasComparableKeysOfDay(const PhotowellModeItem* item, int dayKey) const;
    // Deletes the section at index and takes it out of the list.
    void DeleteSectionAt(int index);
};
