/*
 * Runs the plain swatch mode: it makes the cells for the handed items, lays them out in the user's
 * swatch size and decides when an item needs a bitmap of its own. A reorder takes two steps:
 * SetItemOrder rewrites the shown list, then OnHint brings the view up to date.
 */
#include "src/views/swatch/PhotowellSwatchMode.h"

#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/settings/CurrentUser.h"
#include "src/views/ViewModeId.h"
#include "src/views/tools/SwatchSelectTools.h"

PhotowellSwatchMode::PhotowellSwatchMode()
{
    m_modeId = ViewModeId::PhotowellSwatch;
}

BOOL PhotowellSwatchMode::OnHint(Hint* hint)
{
    if (!HandedItemsMode::OnHint(hint))
        return FALSE;
    // SetItemOrder has put the cells in their new order already: only the view follows.
    if (hint != nullptr && hint->GetHintId() == HintSwatchItemIndex)
        UpdateItems(CPtrArray(), 0);
    return TRUE;
}

int PhotowellSwatchMode::CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items)
{
    return CreateItemsOf<PhotowellSwatchModeItem>(albumItems, items);
}

AlbumModeTool* PhotowellSwatchMode::CreateSelectTool()
{
    return new PhotowellSwatchModeSelectTool(m_view, this);
}

void PhotowellSwatchMode::CreateLayout()
{
    // Used as they are when there is no document or no user.
    CSize size(95, 95);
    int level = 1;
    if (const CurrentUser* user = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetUser() : nullptr) {
        size = CSize(user->GetPhotowellSwatchModeItemDimX(), user->GetPhotowellSwatchModeItemDimY());
        level = user->GetPhotowellSwatchLevel();
    }
    UseSwatchLayout(size, level);
}

// Both sides must reach the limit of 120 for the cached thumbnail to serve: 160 by 100 gives TRUE
// because of its height, 120 by 120 gives FALSE. Without a cache the item needs its own bitmap.
BOOL PhotowellSwatchMode::WantsOwnBitmap(AlbumItem* albumItem) const
{
    if (!HandedItemsMode::WantsOwnBitmap(albumItem))
        return FALSE;
    const CompressedBitmapCache* cache = g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetCompressedBitmapCache() : nullptr;
    if (cache == nullptr)
        return TRUE;
    const CSize thumbnail = cache->GetItemDimensions();
    return thumbnail.cx < m_largeBitmapLimit.cx || thumbnail.cy < m_largeBitmapLimit.cy ? TRUE : FALSE;
}

// The list must be a permutation of the shown cells. Copying stops at the shorter list and does
// not resize, so a partial list could leave one cell in two places and another in none.
void PhotowellSwatchMode::SetItemOrder(const PhotowellModeItemArray& items)
{
    for (INT_PTR i = 0; i < items.GetSize() && i < m_shownItems.GetSize(); ++i)
        m_shownItems[i] = items[i];
    UpdateItemIndices();
}

void PhotowellSwatchMode::RemoveAlbumItemsKeepingCells(const CPtrArray& albumItems, PhotowellModeItemArray& removed)
{
    // Points at the caller's array for this one call; left set, it would send later removals into
    // an array that may be gone.
    m_keptRemovedItems = &removed;
    RemoveAlbumItems(albumItems, TRUE);
    m_keptRemovedItems = nullptr;
}
