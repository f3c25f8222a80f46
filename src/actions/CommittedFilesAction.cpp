/*
 * Asks for nothing beyond each item's base flags, and pairs the prepared items with the paths of
 * their own files.
 */
#include "src/actions/CommittedFilesAction.h"

#include "resources/ResourceIds.h"
#include "src/items/AlbumItem.h"

IMPLEMENT_DYNAMIC(CommittedFilesAction, Action)

CommittedFilesAction::CommittedFilesAction(const ActionState& state, const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
    : PlainAction(IDS_PREPARE_PHOTOS, TRUE, state, items)
{
}

DWORD CommittedFilesAction::GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted)
{
    DWORD needed = 0;
    flags = 0;
    // Set before the early return, so an item without base flags comes back with 0 and not marked
    // as committed.
    asCommitted = FALSE;
    if (!GetBaseFlags(tempItem, needed, flags))
        return 0;
    asCommitted = TRUE;
    return flags;
}

void CommittedFilesAction::GetPreparedFiles(CPtrArray& items, CStringArray& paths) const
{
    // Both arrays grow together, so paths[i] belongs to items[i]; a skipped entry leaves no gap.
    items.RemoveAll();
    paths.RemoveAll();
    CPtrArray prepared;
    CollectPreparedItems(prepared);
    for (INT_PTR i = 0; i < prepared.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(prepared[i]);
        if (item == nullptr || item->GetStatus() == nullptr)
            continue;
        items.Add(item);
        paths.Add(item->GetStatus()->GetFileName(TRUE));
    }
}
