/*
 * Gives a photowell inside a swatch its fixed behaviour: the order of the handed items is kept,
 * zoom requests are refused, and hints are passed on to the swatch around the view.
 */
#include "src/views/swatch/HandedItemsMode.h"

#include "src/document/Hint.h"
#include "src/views/swatch/PhotowellSwatch.h"
#include "src/views/swatch/PhotowellSwatchModeLayout.h"

HandedItemsMode::HandedItemsMode()
{
    // With this flag set, OnItemsRefiltered takes a snapshot of the shown set after each refilter.
    m_liveTagSearch = TRUE;
    m_openEnabled = FALSE;
}

BOOL HandedItemsMode::WantsHint(Hint* hint)
{
    if (hint == nullptr)
        return FALSE;
    const int id = hint->GetHintId();
    return id != HintItemAdd && id != HintItemDelete ? TRUE : FALSE;
}

void HandedItemsMode::SortItems()
{
    // The swatch's order is the owner's; only the indices follow it.
    UpdateItemIndices();
}

// FALSE tells the caller there is no zoom; the output is still set, so it never holds a stale
// value.
BOOL HandedItemsMode::GetZoomPercent(int& percent)
{
    percent = 0;
    return FALSE;
}

BOOL HandedItemsMode::GetItemDimForZoom(int, int, CSize& size)
{
    size = CSize(0, 0);
    return FALSE;
}

BOOL HandedItemsMode::GetItemDimForZoomPercent(int, CSize& size)
{
    size = CSize(0, 0);
    return FALSE;
}

// The mode owns its layout. The old one is deleted here, so no pointer to it may be used after
// this call.
void HandedItemsMode::UseSwatchLayout(CSize cellSize, int levelOfDetail)
{
    delete m_layout;
    m_layout = new PhotowellSwatchModeLayout(cellSize, levelOfDetail);
    m_layout->SetMode(this);
}

// The hint must not be null. The cells are updated before the swatch is told, so the swatch finds
// them current.
void HandedItemsMode::RefreshAndTellSwatch(Hint* hint, int refreshHintId)
{
    if (hint->GetHintId() == refreshHintId)
        if (const auto* payload = dynamic_cast<const ItemsPayload*>(hint)) {
            CPtrArray albumItems;
            payload->GetItems(albumItems);
            UpdateItems(albumItems, PhotowellModeUpdateRefresh | PhotowellModeUpdateRelayoutItem |
                                        PhotowellModeUpdateResort | PhotowellModeUpdateRelayoutAll);
        }
    // Without a view, or when its parent is no FixedModeSwatch, the cast gives null and nobody is
    // told.
    if (auto* swatch = dynamic_cast<FixedModeSwatch*>(m_view != nullptr ? m_view->GetParent() : nullptr))
        swatch->OnModeHint(hint);
}
