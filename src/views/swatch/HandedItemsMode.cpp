#include "src/views/swatch/HandedItemsMode.h"

#include "src/document/Hint.h"

HandedItemsMode::HandedItemsMode()
{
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
