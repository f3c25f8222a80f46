#pragma once
// PhotowellSwatchMode: the plain swatch (mode 512). It shows exactly the album items its
// PhotowellSwatch hands over, in that order; its owner decides whether the user may reorder them
// by dragging, drop files on it or remove items from it.
// PhotowellSwatchModeItem: its cell.
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/swatch/HandedItemsMode.h"

class PhotowellSwatchModeItem : public PhotowellModeItem {};

class PhotowellSwatchMode : public HandedItemsMode {
public:
    // A compressed-cache thumbnail at least this big in both directions serves every swatch cell.
    static constexpr int LargeBitmapLimit = 120;

    PhotowellSwatchMode();

    BOOL OnHint(Hint* hint) override;
    void ToggleMaximised(PhotowellModeItem*) override {}
    BOOL CanReorderByDrag() override { return m_acceptItemDrops; }
    BOOL AcceptsFileDrops() override { return m_acceptFileDrops; }
    int CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items) override;
    AlbumModeTool* CreateSelectTool() override;
    void CreateLayout() override;
    BOOL WantsOwnBitmap(AlbumItem* albumItem) const override;

    // Copies the cells, the mode's own shown ones in their new order, over the shown list.
    virtual void SetItemOrder(const PhotowellModeItemArray& items);
    // RemoveAlbumItems, but the removed cells are handed to the caller, who deletes them once
    // nothing may name them any more.
    void RemoveAlbumItemsKeepingCells(const CPtrArray& albumItems, PhotowellModeItemArray& removed);

    void SetAcceptItemDrops(BOOL accept) { m_acceptItemDrops = accept; }
    void SetAcceptFileDrops(BOOL accept) { m_acceptFileDrops = accept; }
    void SetAllowItemDelete(BOOL allow) { m_allowItemDelete = allow; }
    BOOL GetAllowItemDelete() const { return m_allowItemDelete; }

protected:
    CSize m_largeBitmapLimit{LargeBitmapLimit, LargeBitmapLimit};
    BOOL m_acceptItemDrops = FALSE;
    BOOL m_acceptFileDrops = FALSE;
    BOOL m_allowItemDelete = TRUE;
};
