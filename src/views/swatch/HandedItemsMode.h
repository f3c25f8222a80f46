#pragma once
// HandedItemsMode: what the photowell modes that live in a swatch share. They show the items
// their swatch hands over, in the swatch's order, never the album's own list; sorting, zoom,
// the stored view state, the main window's zoom slider and a command target of their own are
// all switched off, since the swatch's target serves them and the Album view keeps its state.
#include "src/views/photowell/PhotowellMode.h"

class HandedItemsMode : public PhotowellMode {
public:
    HandedItemsMode();

    // Adding or deleting album items (313, 314) never changes what a swatch shows.
    BOOL WantsHint(Hint* hint) override;
    void OnModeSelected() override {}
    void SaveViewState() override {}
    void RestoreViewState() override {}
    void SortItems() override;
    PhotowellModeItem* GetCurrentItem() override { return nullptr; }
    BOOL GetZoomPercent(int& percent) override;
    BOOL GetItemDimForZoom(int percent, int currentPercent, CSize& size) override;
    BOOL GetItemDimForZoomPercent(int percent, CSize& size) override;
    void StoreTagSearch() override {}
    void RebuildItems() override {}
    void RestoreTagSearch() override {}
    void AddCommandTarget() override {}
    void StoreItemDim(const CSize&) override {}
    void StoreLevelOfDetail(int) override {}
    void UpdateZoomControl() override {}

protected:
    // A new grid of the mode's own cell size and level of detail.
    void UseSwatchLayout(CSize cellSize, int levelOfDetail);
    // For the modes whose swatch follows their hints: on the refresh hint the cells of its items
    // are brought up to date (the order stays, SortItems only renumbers); then, for every hint,
    // the swatch around the view is told.
    void RefreshAndTellSwatch(Hint* hint, int refreshHintId);
};
