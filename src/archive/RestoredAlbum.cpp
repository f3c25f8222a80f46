/*
 * Both functions walk the document's items by index and pass over null items and items without a
 * status. One asks each status to apply times to the file it names; the other turns two parallel
 * path lists into a lookup, gathers the matches during the walk and runs at most two commands
 * after it. No path is changed until the walk is over, so each lookup sees the paths as they were.
 */
#include "src/archive/RestoredAlbum.h"

#include "resources/ResourceIds.h"
#include "src/commands/CmdItemPath.h"
#include "src/commands/CmdRevertRecord.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/RevertHistory.h"

#include <map>

namespace {

constexpr DWORD CreationAndLastWrite = 3;
constexpr DWORD RestoredPathRefresh = 53;

void RunOffTheUndoStack(Cmd* command)
{
    // AddRef comes before Do and Release after it, so this function's own reference spans the
    // whole run.
    command->AddRef();
    command->Do();
    command->Release();
}

} // namespace

void ApplyStoredFileTimes(LumivaultDoc& document)
{
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const AlbumItem* item = document.GetItemAt(i);
        if (item != nullptr && item->GetStatus() != nullptr)
            item->GetStatus()->ApplyFileTimes(item->GetStatus()->GetFileName(FALSE), CreationAndLastWrite);
    }
}

void RemapRestoredPaths(LumivaultDoc& document, const CStringArray& oldPaths, const CStringArray& newPaths)
{
    if (oldPaths.GetSize() != newPaths.GetSize() || oldPaths.IsEmpty())
        return;
    // emplace leaves an existing key alone, so when an old path is listed twice the first pair
    // wins: A to X, then A to Y, sends A to X.
    std::map<CString, CString> moved;
    for (INT_PTR i = 0; i < oldPaths.GetSize(); ++i)
        moved.emplace(oldPaths[i], newPaths[i]);
    // pathItems and itemPaths grow together, as do revertItems and revertChanges, so equal indexes
    // belong to the same item. An item can be in both pairs.
    CPtrArray pathItems, revertItems;
    CStringArray itemPaths;
    std::vector<CmdItemSetRevertRecordPath::PathChanges> revertChanges;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        AlbumItem* item = document.GetItemAt(i);
        if (item == nullptr || item->GetStatus() == nullptr)
            continue;
        if (const auto found = moved.find(item->GetStatus()->GetFileName(FALSE)); found != moved.end()) {
            pathItems.Add(item);
            itemPaths.Add(found->second);
        }
        CmdItemSetRevertRecordPath::PathChanges changes;
        if (const RevertHistory* history = item->GetRevertHistory()) {
            for (int k = 0; k < history->GetCount(); ++k) {
                const Kernel::CPtr<RevertItem> kept = history->GetRevertItem(k);
                if (!kept)
                    continue;
                if (const auto found = moved.find(kept->GetPath()); found != moved.end())
                    changes.emplace_back(found->first, found->second);
            }
        }
        // One item can bring several changes, one for each kept original that moved; an item with
        // none is left out of both lists.
        if (!changes.empty()) {
            revertItems.Add(item);
            revertChanges.push_back(std::move(changes));
        }
    }
    if (!pathItems.IsEmpty()) {
        RunOffTheUndoStack(new CmdItemRefreshPath(IDS_SET_ITEM_PATH_REPAIR, TRUE, pathItems, itemPaths, RestoredPathRefresh, FALSE));
    }
    if (!revertItems.IsEmpty()) {
        RunOffTheUndoStack(new CmdItemSetRevertRecordPath(IDS_SET_REVERT_RECORD_PATH, TRUE, revertItems, revertChanges));
    }
}
