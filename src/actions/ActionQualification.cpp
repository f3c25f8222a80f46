/*
 * Decides which album items an action may run on, in two passes. The first is cheap and reads item
 * state only, keeping candidates up to an optional limit. The second uses the strict form of the
 * state, expands each kept collection into its files and also checks those on disk. A file that
 * fails gets its item refused, is noted as one to locate, or is merely counted as unavailable when
 * a project is being opened. Both passes share the same item tests, and both first work out
 * whether the action would modify the item, because lock and file rules depend on that.
 */
#include "src/actions/ActionQualification.h"

#include "platform/core/FileSystem.h"
#include "src/actions/ActionState.h"
#include "src/base/FileHelpers.h"
#include "src/items/Collection.h"
#include "src/items/FileType.h"
#include "src/items/ItemTransforms.h"

#include <unordered_set>

namespace {

// A collection's files are its members, which the strict pass judges one by one.
BOOL CarriesFileInformation(const AlbumItemStatus& status)
{
    return status.IsReadable() || (status.GetKind() & AlbumItemKind::Collection) != 0;
}

// Steps 1-7: everything but the file.
BOOL PassesItemTests(const ActionState& state, const AlbumItem& item, BOOL willModify)
{
    const AlbumItemStatus* status = item.GetStatus();
    // A TRUE result therefore proves that the status exists; callers rely on this and use
    // GetStatus() after the test without checking it again.
    if (!status)
        return FALSE;
    const DWORD kind = status->GetKind();
    if (!state.AcceptsLocks(item.GetLockFlags(), willModify) || !state.IsAvailable(kind))
        return FALSE;
    // Only kinds with the Video bit are held to the file code; other kinds pass whatever their
    // code is.
    if (state.ChecksFileCode() && (kind & AlbumItemKind::Video) && !state.AcceptsFileCode(status->GetFileInfoCode()))
        return FALSE;
    // This is an exact comparison, unlike the bit tests around it, so a kind that combines Project
    // with other bits is not tested here.
    if (state.ChecksProjectItems() && kind == AlbumItemKind::Project && !status->IsAvailable())
        return FALSE;
    if (state.NeedsRevertHistory()) {
        const RevertHistory* history = item.GetRevertHistory();
        if (!history || history->GetCount() == 0)
            return FALSE;
    }
    if (state.NeedsFileInfo() && !CarriesFileInformation(*status))
        return FALSE;
    return status->GetCDLabel().IsEmpty() || state.AllowsLabelledItems();
}

// The item itself, or the distinct members of a collection without the nested collections.
std::vector<AlbumItem*> FilesOf(AlbumItem* item)
{
    const auto* collection = DYNAMIC_DOWNCAST(Collection, item);
    if (!collection)
        return {item};
    CPtrArray members;
    collection->GetMemberItems(members, TRUE);
    std::vector<AlbumItem*> files;
    std::unordered_set<AlbumItem*> seen;
    for (INT_PTR i = 0; i < members.GetSize(); ++i) {
        auto* member = static_cast<AlbumItem*>(members[i]);
        // The set drops repeats while the vector keeps the order of first appearance. A collection
        // holding nothing but nested collections gives an empty list.
        if (!DYNAMIC_DOWNCAST(Collection, member) && seen.insert(member).second)
            files.push_back(member);
    }
    return files;
}

// Opening a project shows what it holds: a member whose file is missing or read-only counts as
// unavailable, and the project opens without it rather than not at all.
BOOL OpensProject(int actionId)
{
    switch (actionId) {
    case ActionEditCalendar:
    case ActionEditPhotoAlbum:
    case ActionEditGreetingsCard:
    case ActionEditPostcard:
    case ActionEditSlideShow:
    case ActionViewSlideShow:
    case ActionEditSlideShowDisc:
    case ActionEditPrintJob:
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

BOOL PassesFileCheck(UINT requirement, const CString& path)
{
    // With neither bit set the disk is not touched, and even an empty path passes.
    if ((requirement & (ActionFileRequirement::MustExist | ActionFileRequirement::MustBeWritable)) == 0)
        return TRUE;
    const DWORD attributes = GetFileAttributesNormalised(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    // Reaching this line proves the file exists, so MustBeWritable implies MustExist, and only the
    // read-only attribute is left to test.
    return (requirement & ActionFileRequirement::MustBeWritable) == 0 || (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

DWORD GetItemPrepareNeeds(const AlbumItem& item)
{
    DWORD needs = 0;
    if (ItemTransformsDiffer(&item))
        needs |= PrepareTransformsDiffer;
    if (ItemHasTransform(&item))
        needs |= PrepareTransform;
    if (ItemHasModifiedMetaData(&item))
        needs |= PrepareMetaData;
    // The type tests run only for an item with a status. They are independent, so a raw file that
    // is not a JPEG gets both conversion bits.
    if (item.GetStatus()) {
        if (IsItemRaw(&item))
            needs |= PrepareRawToJpeg;
        if (!IsItemJpeg(&item))
            needs |= PrepareToJpeg;
    }
    return needs;
}

BOOL WillModifyItem(const ActionState& state, const AlbumItem& item)
{
    const DWORD flags = state.GetPrepareFlags();
    // The action modifies an item only where its flags meet the item's needs: a state asking only
    // for PrepareToJpeg leaves a JPEG with changed metadata unmodified, since the two share no
    // bit.
    return flags != 0 && (flags & GetItemPrepareNeeds(item)) != 0 ? TRUE : FALSE;
}

BOOL IsItemQualified(const ActionState& state, const AlbumItem& item)
{
    const BOOL willModify = WillModifyItem(state, item);
    if (!PassesItemTests(state, item, willModify))
        return FALSE;
    // Only the missing mark stands for the file here; the strict pass reads the disk.
    const BOOL mustExist = (state.GetFileRequirement(willModify) & ActionFileRequirement::MustExist) != 0;
    // The status can be used unchecked because PassesItemTests has already returned TRUE.
    return !(mustExist && item.GetStatus()->IsMissing());
}

void QualifyActionItems(const ActionState& state, const CPtrArray& candidates, ActionQualification& out)
{
    out = ActionQualification();
    // Zero means no limit. The limit counts items kept by the first pass, so with a limit of 2 the
    // scan stops at the second qualified candidate, and a later refusal is not made up from the
    // remaining ones.
    const int limit = state.SkipsFullAlbumWarning() ? state.GetMaxItemCount() : 0;
    std::vector<AlbumItem*> kept;
    for (INT_PTR i = 0; i < candidates.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(candidates[i]);
        if (!item || !IsItemQualified(state, *item))
            continue;
        kept.push_back(item);
        if (limit > 0 && static_cast<int>(kept.size()) >= limit)
            break;
    }

    // Members of slideshows and design items are judged by the create form of the action.
    const ActionState strict = state.WithVariant1();
    const BOOL opensProject = OpensProject(state.GetId());
    for (AlbumItem* item : kept) {
        ActionItemToLocate locate{item, {}, {}};
        BOOL refused = FALSE;
        int unavailable = 0;
        for (AlbumItem* file : FilesOf(item)) {
            // Counts files, not items, and stops growing for an item at its first refusing file. A
            // collection that yields no files adds nothing and is kept.
            ++out.considered;
            const BOOL willModify = WillModifyItem(strict, *file);
            const AlbumItemStatus* status = file->GetStatus();
            // The item tests must come first, because the file check after && dereferences status.
            if (PassesItemTests(strict, *file, willModify)
                && PassesFileCheck(strict.GetFileRequirement(willModify), status->GetFileName(FALSE)))
                continue;
            // Rule 0 means the file cannot be located elsewhere; rule 1 sends it to the new-path
            // list and any other value to the link-path list.
            const int rule = status && !status->GetCDLabel().IsEmpty() ? strict.GetLabelRule(willModify) : 0;
            // A labelled member that failed only its file test may be found elsewhere.
            if (rule != 0 && PassesItemTests(strict, *file, willModify)) {
                (rule == 1 ? locate.newPathMembers : locate.linkPathMembers).Add(file);
                continue;
            }
            // The comparison with item limits this leniency to members of a collection; an item
            // standing for itself is still refused.
            if (opensProject && file != item && PassesItemTests(strict, *file, willModify)) {
                ++unavailable;
                continue;
            }
            refused = TRUE;
            break;
        }
        if (refused) {
            // A refused item counts once, however many files it holds, and whatever was gathered
            // in locate for it is dropped.
            ++out.refused;
            continue;
        }
        // Unavailable members count as refused although their project is kept: opening one with 5
        // members, 2 of them missing where files must exist, adds 5 to considered and 2 to
        // refused. The project stays even if all its members are unavailable.
        out.refused += unavailable;
        out.items.Add(item);
        if (!locate.newPathMembers.IsEmpty() || !locate.linkPathMembers.IsEmpty())
            out.toLocate.push_back(std::move(locate));
    }
}

// Applies the strict file check alone, without the lock, kind or label tests, and keeps the order
// and any repeats of the input. Members that are null or have no status are left out.
CTypedPtrArray<CPtrArray, AlbumItem*> AvailableMembers(const ActionState& state, const CPtrArray& members)
{
    const ActionState strict = state.WithVariant1();
    CTypedPtrArray<CPtrArray, AlbumItem*> available;
    for (INT_PTR i = 0; i < members.GetSize(); ++i) {
        auto* member = static_cast<AlbumItem*>(members[i]);
        if (member == nullptr || member->GetStatus() == nullptr)
            continue;
        // A nested collection has no file of its own.
        if (DYNAMIC_DOWNCAST(Collection, member) != nullptr
            || PassesFileCheck(strict.GetFileRequirement(WillModifyItem(strict, *member)),
                               member->GetStatus()->GetFileName(FALSE)))
            available.Add(member);
    }
    return available;
}
