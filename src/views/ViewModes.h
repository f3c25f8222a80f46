#pragma once
// The view mode classes that commands and panes name by type, declared ahead of their own code
// with their place in the family; each is filled in when its mode joins the program.
#include "src/views/AlbumViewMode.h"

class MemBitmapCache;
class PhotowellModeItem;
class PhotowellModeLayout;

// So far only what its items and layouts read: the shown items in sort order (item i knows it
// is at i), the grid layout, the one-item view and the mode's own bitmap cache.
class PhotowellMode : public AlbumViewMode {
public:
    // -1 for an item that is not shown here.
    virtual int GetItemIndex(const PhotowellModeItem* item) const;

    int GetItemCount() const { return static_cast<int>(m_shownItems.GetSize()); }
    // nullptr outside the shown list.
    PhotowellModeItem* GetItem(int index) const
    {
        return index >= 0 && index < GetItemCount() ? m_shownItems.GetAt(index) : nullptr;
    }
    PhotowellModeLayout* GetLayout() const { return m_layout; }
    BOOL IsMaximised() const { return m_maximised; }
    MemBitmapCache* GetBitmapCache() const { return m_bitmapCache; }

protected:
    CTypedPtrArray<CPtrArray, PhotowellModeItem*> m_shownItems;
    PhotowellModeLayout* m_layout = nullptr;
    BOOL m_maximised = FALSE;
    MemBitmapCache* m_bitmapCache = nullptr;
};
class TimelineMode : public PhotowellMode {};
class FolderMode : public PhotowellMode {};
class PhotowellSwatchMode : public PhotowellMode {};
class SelectItemSwatchMode : public PhotowellSwatchMode {};
class USBThumbnailMode : public PhotowellMode {};
class MonthMode : public AlbumViewMode {};
class PhotowellInfoMode : public AlbumViewMode {};
