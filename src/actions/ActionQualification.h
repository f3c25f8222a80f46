#pragma once
// Whether album items qualify for an action: the in-memory tests of kind, locks, file code,
// project picture, revert history, file information, label and missing mark, then a strict pass
// that reads each item's files (each member's, for a collection) from disk.
#include "outside/kernel/RefCount.h"
#include "platform/core/Collections.h"
#include "src/base/CountedList.h"
#include "src/items/AlbumItem.h"

#include <vector>

class ActionState;

// An item that stays only when the locate-files step finds paths for its members.
struct ActionItemToLocate {
    Kernel::CPtr<AlbumItem> item;
    // Members to be pointed at a new file for good.
    CountedList<AlbumItem> newPathMembers;
    // Members that get a temporary link path for the run.
    CountedList<AlbumItem> linkPathMembers;
};

struct ActionQualification {
    // In gathering order, the items to locate included.
    CountedList<AlbumItem> items;
    std::vector<ActionItemToLocate> toLocate;
    // Items and members the strict pass looked at, and those it refused.
    int considered = 0;
    int refused = 0;
};

// The preparation flags that have work to do on the item: 0x01 its transforms differ, 0x02 its
// display transform is not the identity, 0x04 it has metadata changes not yet in its file, 0x08
// it is a camera raw file, 0x10 its file is not a JPEG.
DWORD GetItemPrepareNeeds(const AlbumItem& item);
// TRUE when one of the action's preparation flags has work to do on the item.
BOOL WillModifyItem(const ActionState& state, const AlbumItem& item);
// The in-memory tests, the missing mark standing for the file.
BOOL IsItemQualified(const ActionState& state, const AlbumItem& item);
// The file test of an ActionFileRequirement mask, from the file's state on disk.
BOOL PassesFileCheck(UINT requirement, const CString& path);
// Both passes over the candidates in order; a single-item action stops at its first qualifying
// item. A project that an action opens (a design, slideshow, slideshow disc or print project to
// edit, a slideshow to view) stays when members' files are missing or read-only; those members
// count as refused.
void QualifyActionItems(const ActionState& state, const CPtrArray& candidates, ActionQualification& out);
// The members, in order, whose files the action can take now: a member whose file is missing or
// read-only where the action needs it written is left out, as its project opened without it.
CTypedPtrArray<CPtrArray, AlbumItem*> AvailableMembers(const ActionState& state, const CPtrArray& members);
