#pragma once
// RevertHistoryMode: the kept originals of an edited photo (mode 2048), for the user to pick one
// to revert to, delete or repair. It runs in a RevertHistorySwatch and shows the originals in the
// order handed, never sorting them. Unlike the other swatch modes it keeps the one-item view, and
// its cell size, maximised state and restore point live in settings of its own that last for the
// program's run, so the Album view's own are never touched.
// RevertHistoryModeItem: its cell.
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/swatch/HandedItemsMode.h"

class RevertHistoryModeItem : public PhotowellModeItem {};

class RevertHistoryMode : public HandedItemsMode {
public:
    RevertHistoryMode();

    BOOL OnHint(Hint* hint) override;
    int CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items) override;
    AlbumModeTool* CreateSelectTool() override;
    void CreateLayout() override;
    void RegisterDropTarget() override {}
    BOOL CanReorderByDrag() override { return FALSE; }
    BOOL AcceptsFileDrops() override { return FALSE; }
    void StoreItemDim(const CSize& size) override;
    void StoreMaximised() override;
    void GetStoredItemDim(CSize& size) override;
    BOOL GetRestorePoint(CPoint& point) override;
    void SetRestorePoint(BOOL valid, const CPoint& point) override;
};
