#pragma once
// PhotowellModeItem: the view side of one album item in a thumbnail cell of the photowell
// family: its owning mode, a reference on the album item, the cell's layout, the prepared date,
// time and file-name captions, the keys of its scaled thumbnail, and the cell's running effects.
#include "outside/kernel/RefCount.h"
#include "platform/core/FixedBlockPool.h"
#include "platform/core/Guid.h"
#include "platform/core/OleDateTime.h"
#include "src/controls/CachedText.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/views/AnimationEffect.h"

class AlbumItem;
class AlbumViewMode;
class PhotowellMode;
class PhotowellModeItemLayout;

// A large album's view makes a cell an item at once: they come from a pool of their own.
class PhotowellModeItem : public AnimationEffectOwner, public PooledObject<PhotowellModeItem> {
public:
    PhotowellModeItem();
    ~PhotowellModeItem() override;
    PhotowellModeItem(const PhotowellModeItem&) = delete;
    PhotowellModeItem& operator=(const PhotowellModeItem&) = delete;

    // Repaints the part of the view the effect draws, when the cell is visible.
    virtual void InvalidateEffect(AnimationEffect* effect);
    virtual void UpdateView();
    void OnEffectChanged(AnimationEffect* effect) override { InvalidateEffect(effect); }
    void OnEffectRedraw(AnimationEffect* effect) override { (void)effect; UpdateView(); }

    virtual void SetCellSize(CSize size);
    // The album item changed: captions again, and its scaled bitmap forgotten.
    virtual void Refresh();
    // Rebuilds the date and time captions already made, for a changed date or date type.
    void RefreshCaptionDates();
    virtual void BuildDateText();
    virtual void ReleaseDateText();
    virtual void BuildTimeText();
    virtual void ReleaseTimeText();
    virtual void BuildFileNameText();
    virtual void ReleaseFileNameText();
    virtual PhotowellModeItemLayout* CreateLayout();

    // FALSE, with the item left empty, for a null mode or album item.
    BOOL Init(PhotowellMode* mode, AlbumItem* albumItem);
    void Clear();
    // A counted bitmap or null; pending is set while the thumbnail is still being made.
    LtUserMemBitmapPtr GetThumbnail(BOOL& pending, int& placeholderKind) const;
    static LtUserMemBitmapPtr GetThumbnailFor(AlbumViewMode* mode, AlbumItem* albumItem, BOOL& pending,
                                              int& placeholderKind);

    // Captions are made when first asked for: most cells of a large album are never drawn.
    CachedText* GetDateText();
    CachedText* GetTimeText();
    CachedText* GetFileNameText();

    PhotowellMode* GetMode() const { return m_mode; }
    AlbumItem* GetAlbumItem() const { return m_albumItem; }
    // Asks for the album item's pointer from memory, for a walk over many cells that reads it a
    // little later.
    void PrefetchAlbumItem() const { __builtin_prefetch(&m_albumItem); }
    // The cell's layout, made at the mode's cell size when first asked for: most cells of a
    // large album are never drawn or hit.
    PhotowellModeItemLayout* GetLayout() const;
    // Lays the cell out again for a changed item or mode; a layout not made yet needs nothing.
    void Relayout();
    // The item's place among its mode's shown items, kept by the mode; -1 when not shown.
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    GUID m_bitmapKey = GUID_NULL;
    GUID m_pendingRequestId = GUID_NULL;

private:
    // The date the captions show, under the document's date type.
    COleDateTime GetCaptionDate(int dateType) const;

    PhotowellMode* m_mode = nullptr;
    AlbumItem* m_albumItem = nullptr;
    mutable PhotowellModeItemLayout* m_layout = nullptr;
    Kernel::CPtr<CachedText> m_timeText;
    Kernel::CPtr<CachedText> m_dateText;
    Kernel::CPtr<CachedText> m_fileNameText;
    COleDateTime m_timeTextDate;
    COleDateTime m_dateTextDate;
    int m_index = -1;
};
