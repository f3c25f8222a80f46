/*
 * Decides how the members of a slideshow are prepared and then reports where the prepared files
 * are. GetItemPrepareFlags chooses the flags for one item, using IsShownUnchanged as its test, and
 * after the worker has run, MakeSlideConverter gathers the resulting paths from the worker's temp
 * items.
 */
#include "src/slideshow/SlideShowPreparedAction.h"

#include "src/actions/CmdAlbumItemCreateTempItem.h"
#include "src/actions/ShrinkToFit.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/FileType.h"
#include "src/slideshow/BurnSlideShowUISlideConverter.h"

BOOL SlideShowPreparedAction::IsShownUnchanged(const AlbumItem* item)
{
    const AlbumItemStatus* status = item != nullptr ? item->GetStatus() : nullptr;
    if (status == nullptr || (status->GetKind() & AlbumItemKind::Project))
        return FALSE;
    FileType* type = FileType::CreateForFile(status->GetFileInfoCode());
    if (type == nullptr)
        return FALSE;
    const int number = type->GetTypeNumber();
    // The number is read before this, because the release may destroy the type object.
    type->Release();
    return number != 5 && number != 16 && number != 17 ? TRUE : FALSE;
}

DWORD SlideShowPreparedAction::GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted)
{
    DWORD needed = 0;
    DWORD committable = 0;
    if (!StartConvertingFlags(tempItem, flags, asCommitted, needed, committable))
        return 0;
    const AlbumItem* item = tempItem->GetItem();
    // Only an item that can neither be shown as it is nor be rewritten in its own format takes the
    // committable flags. If both sets are equal, asCommitted is TRUE on either path.
    const DWORD result = !IsShownUnchanged(item) && !CanRewriteInOwnFormat(item) ? committable : needed;
    asCommitted = result == committable ? TRUE : FALSE;
    flags = result;
    return result;
}

Kernel::CPtr<BurnSlideShowUISlideConverter> SlideShowPreparedAction::MakeSlideConverter()
{
    Kernel::CPtr<BurnSlideShowUISlideConverter> converter = new BurnSlideShowUISlideConverter;
    CmdAlbumItemCreateTempItemThread* worker = GetWorker();
    // Without a worker there are no temp items to look up, so the converter goes back with no
    // files added.
    if (worker == nullptr)
        return converter;
    CreatedTempItemMap tempItems;
    worker->CopyTempItemsTo(tempItems);
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        CreatedTempItem* found = nullptr;
        auto* tempItem = tempItems.Lookup(m_items[i], found) ? dynamic_cast<PreparedTempItem*>(found) : nullptr;
        if (tempItem == nullptr || !tempItem->IsPrepared())
            continue;
        // An empty prepared path on a prepared item means that no copy was made, so the item's own
        // file is used.
        const CString path = tempItem->GetPreparedPath().IsEmpty() ? m_items[i]->GetStatus()->GetFileName(TRUE)
                                                                    : tempItem->GetPreparedPath();
        converter->AddPreparedFile(m_items[i], path);
    }
    return converter;
}
