/*
 * Plans and carries out the copying or moving of items' files into one target folder.
 * FileTransferPlan settles every destination while the command is being constructed, including the
 * questions to the user about overwriting; Do, Undo and Redo later only execute that plan. Files
 * to be overwritten are set aside before any copying and return if the copying fails. A move
 * copies everything first, then points the items at the new paths, and only then deletes the
 * originals. After a failed run the plan's work is cleared, so later steps of a move do nothing.
 */
#include "src/commands/CmdItemFileTransfer.h"

#include "platform/core/FileSystem.h"
#include "platform/ui/Resources.h"
#include "src/document/CmdItemLock.h"
#include "src/base/FileHelpers.h"
#include "src/document/Hint.h"
#include "src/base/PathParts.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"
#include "src/items/RevertHistory.h"

#include <set>

namespace {

constexpr UINT DriveFixed = 3;
constexpr UINT DriveNetwork = 4;

CString StringOr(UINT id, LPCTSTR fallback)
{
    // A text missing from the resources comes back empty and is replaced by the built-in English
    // one.
    CString text = LoadResString(id);
    return text.IsEmpty() ? CString(fallback) : text;
}

BOOL SameFile(const CString& a, const CString& b)
{
    // Two empty paths do not count as the same file, so entries without a path never match each
    // other.
    if (a.IsEmpty() || b.IsEmpty())
        return FALSE;
    return a == b || IsSameFile(a, b);
}

// Runs the work under a lock on the items, given back afterwards.
template <class Work>
BOOL UnderLock(CmdItemLock* lock, Work work)
{
    const BOOL ok = work();
    lock->Undo();
    lock->Release();
    return ok;
}

} // namespace

FileTransferPlan::~FileTransferPlan() = default;

void FileTransferPlan::GetItems(CPtrArray& out) const
{
    for (const auto& entry : m_entries)
        out.Add(entry.first);
}

void FileTransferPlan::Build(const CPtrArray& items, const CString& targetFolder, BOOL preserveFolders,
                             DWORD lockMask)
{
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        if (!item || !item->GetStatus() || (item->GetLockFlags() & lockMask) != 0)
            continue;
        // m_entries, m_snapshots and m_keptOriginals share one index: each item taken adds one
        // element to each, and DropEntry removes from all three.
        m_entries.emplace_back(item, CString());
        // The status is copied by value, so the former path stays known after a move has changed
        // the item's own status.
        m_snapshots.push_back(*item->GetStatus());
        std::vector<PathPair> kept;
        if (RevertHistory* history = item->GetRevertHistory()) {
            for (int r = 0; r < history->GetCount(); ++r) {
                const Kernel::CPtr<RevertItem> revert = history->GetRevertItem(r);
                // A revert item without a valid path still adds a pair, with an empty source; the
                // later steps skip such pairs.
                kept.emplace_back(revert && revert->IsValidPath(FALSE) ? revert->GetPath() : CString(), CString());
            }
        }
        m_keptOriginals.push_back(std::move(kept));
    }
    m_targetFolder = targetFolder;
    // MakeDestinationPath simply joins strings, so the folder has to end in a separator.
    if (!m_targetFolder.IsEmpty() && m_targetFolder[m_targetFolder.GetLength() - 1] != u'/')
        m_targetFolder += u'/';
    m_preserveFolders = preserveFolders;
    m_commonFolderLength = 0; // no caller keeps folders below the target
    // The order matters: conflicts can be judged only once all destinations are known, and an item
    // already lying in the target folder is dropped first so that the user is not asked to
    // overwrite it with itself.
    PlanItemDestinations();
    PlanRevertDestinations();
    DropSelfCopies();
    ResolveConflicts();
    m_hasWork = !m_entries.empty();
}

CString FileTransferPlan::MakeDestinationPath(const CString& source) const
{
    // The source folder is discarded: /in/a.jpg with the target /out/ becomes /out/a.jpg. Files of
    // the same name from different folders therefore collide here, and ResolveConflicts separates
    // them.
    const PathParts parts(source);
    return m_targetFolder + parts.name + parts.extension;
}

void FileTransferPlan::PlanItemDestinations()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_entries[i].second = MakeDestinationPath(m_snapshots[i].GetFileName());
}

void FileTransferPlan::PlanRevertDestinations()
{
    for (auto& kept : m_keptOriginals)
        for (auto& pair : kept)
            if (!pair.first.IsEmpty())
                pair.second = MakeDestinationPath(pair.first);
}

void FileTransferPlan::DropEntry(int index)
{
    // All three vectors lose the same index; leaving one out would pair items with the paths of
    // their neighbours.
    m_entries.erase(m_entries.begin() + index);
    m_snapshots.erase(m_snapshots.begin() + index);
    m_keptOriginals.erase(m_keptOriginals.begin() + index);
}

void FileTransferPlan::DropSelfCopies()
{
    // The same file under another spelling (a link, "./", doubled separators) is still the item's own.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (SameFile(m_entries[i].second, m_entries[i].first->GetStatus()->GetFileName()))
            DropEntry(i);
}

BOOL FileTransferPlan::IsPlanSource(const CString& path) const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // Both the path at planning time and the item's present one count as sources, and so do
        // the kept originals below.
        if (SameFile(path, m_snapshots[i].GetFileName()) || SameFile(path, m_entries[i].first->GetStatus()->GetFileName()))
            return TRUE;
        for (const auto& pair : m_keptOriginals[i])
            if (SameFile(path, pair.first))
                return TRUE;
    }
    return FALSE;
}

CString FileTransferPlan::MakeUniqueName(const CString& name, const CStringArray& planned, BOOL avoidExisting) const
{
    // A name is taken when this plan has already given it out or, if avoidExisting is set, when
    // something exists at that path.
    auto taken = [&](const CString& candidate) -> bool {
        for (INT_PTR i = 0; i < planned.GetSize(); ++i)
            if (planned[i] == candidate)
                return true;
        return avoidExisting && PathExists(candidate) != FALSE;
    };
    const CString prefix = StringOr(IDS_COPY_OF, u"Copy of ");
    CString unique = name;
    // Bounded: a folder holding this many "Copy of" names gets no further copy.
    for (int round = 0; round < 64 && taken(unique); ++round) {
        // The prefix is added to the previous attempt: a.jpg becomes "Copy of a.jpg", then "Copy
        // of Copy of a.jpg".
        const PathParts parts(unique);
        unique = parts.folder + prefix + parts.name + parts.extension;
    }
    // An empty result means that no free name was found; callers must then leave the file out.
    return taken(unique) ? CString() : unique;
}

void FileTransferPlan::ResolveConflicts()
{
    BOOL ask = TRUE;
    BOOL overwrite = TRUE;
    CStringArray planned;
    const CString title = StringOr(IDS_FILE_ALREADY_EXISTS, u"File already exists");
    const CString question = StringOr(IDS_ALREADY_EXISTS_OVERWRITE, u"%s already exists. Overwrite?");
    // From the back because entries may be dropped. It also means the last of several items with
    // the same name keeps it: x/a.jpg and y/a.jpg become "Copy of a.jpg" and a.jpg.
    for (int i = GetCount() - 1; i >= 0; --i) {
        const CString destination = m_entries[i].second;
        const BOOL exists = PathExists(destination);
        // A file the plan itself transfers is never a target to overwrite.
        if (exists && IsPlanSource(destination)) {
            DropEntry(i);
            continue;
        }
        if (exists && ask) {
            CString text;
            text.Format(question.GetString(), PathParts(destination).name.GetString());
            // Yes and No hold for this file only, and the next conflict asks again. The two "to
            // all" answers stop the asking and fix overwrite for the rest. Any other reply, such
            // as closing the question, counts as No.
            switch (AskOverwrite(title, text)) {
            case OverwriteAnswerYes: overwrite = TRUE; break;
            case OverwriteAnswerYesToAll: overwrite = TRUE; ask = FALSE; break;
            case OverwriteAnswerNoToAll: overwrite = FALSE; ask = FALSE; break;
            default: overwrite = FALSE; break;
            }
        }
        if (exists && !overwrite) {
            DropEntry(i);
            continue;
        }
        // The first search ignores files on disk, because overwriting this destination has been
        // agreed or nothing is there. If a planned name forces a rename, the search is repeated
        // against the disk as well.
        CString unique = MakeUniqueName(destination, planned, FALSE);
        if (!unique.IsEmpty() && unique != destination)
            unique = MakeUniqueName(unique, planned, TRUE); // a "Copy of" name never lands on a file
        if (unique.IsEmpty()) {
            DropEntry(i);
            continue;
        }
        m_entries[i].second = unique;
        planned.Add(unique);
        // Only an item that keeps the plain name replaces the existing file. Planned names are
        // unique, so a path enters this list at most once.
        if (exists && unique == destination)
            m_overwrite.Add(destination);
        // Kept originals never replace a file already in the target folder.
        for (auto& pair : m_keptOriginals[i]) {
            if (pair.second.IsEmpty())
                continue;
            // When no free name is found the destination becomes empty and this original is left
            // out, while the item's main file is still transferred.
            pair.second = MakeUniqueName(pair.second, planned, TRUE);
            if (!pair.second.IsEmpty())
                planned.Add(pair.second);
        }
    }
}

IMPLEMENT_DYNAMIC(CmdItemCopyFile, CmdAlbumDocument)

CmdItemCopyFile::CmdItemCopyFile(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                                 const CString& targetFolder, BOOL preserveFolders)
    : CmdAlbumDocument(undoTextId, modifiesDocument)
{
    // Copying only reads the files, so a read lock does not exclude an item; the move command
    // excludes both kinds of lock.
    m_plan.Build(items, targetFolder, preserveFolders, AlbumItem::WriteLock);
}

BOOL CmdItemCopyFile::CanUndo()
{
    CPtrArray items;
    m_plan.GetItems(items);
    return AreItemsNotWriteLocked(items);
}

void CmdItemCopyFile::Do()
{
    CmdAlbumDocument::Do();
    if (!m_plan.HasWork())
        return;
    CPtrArray items;
    m_plan.GetItems(items);
    const BOOL ok = UnderLock(LockItemsForRead(items), [&]() -> BOOL {
        SetAsideFiles replaced;
        // Runs before the copying so that the agreed destinations are free when
        // CopyFilesAllOrNothing starts.
        if (!replaced.SetAside(m_plan.GetOverwriteList()))
            return FALSE;
        CStringArray sources, targets;
        // Only the items' main files are copied; the kept originals in the plan are used by the
        // move alone.
        for (int i = 0; i < m_plan.GetCount(); ++i) {
            sources.Add(m_plan.GetSource(i));
            targets.Add(m_plan.GetDestination(i));
        }
        if (!CopyFilesAllOrNothing(sources, targets))
            return FALSE; // the replaced files go back as `replaced` ends
        // Reached only when every copy is in place; from here on the replaced files no longer come
        // back.
        replaced.Discard();
        return TRUE;
    });
    if (ok) {
        BroadcastItemsHint(HintItemCopyFile, HintStepDo, HintReceiverAll, HintModesAny, items);
        return;
    }
    m_plan.ClearWork();
    ReportFileError(StringOr(IDS_COPY_MOVE_FAILED,
                             u"The copy/move operation was unable to complete, the Album remains unchanged."));
}

IMPLEMENT_DYNAMIC(CmdItemMoveFile, CmdAlbumDocument)

CmdItemMoveFile::CmdItemMoveFile(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                                 const CString& targetFolder, BOOL preserveFolders)
    : CmdAlbumDocument(undoTextId, modifiesDocument), m_replaced(std::make_unique<SetAsideFiles>())
{
    m_plan.Build(items, targetFolder, preserveFolders, AlbumItem::ReadLock | AlbumItem::WriteLock);
    if (m_plan.HasWork()) {
        const UINT drive = GetPathDriveType(m_plan.GetTargetFolder());
        // On any other type of drive the plan is emptied, and Run then returns without touching a
        // file.
        if (drive != DriveFixed && drive != DriveNetwork)
            m_plan.ClearWork();
    }
}

CmdItemMoveFile::~CmdItemMoveFile()
{
    // While the move stands the replaced files are the user's agreed loss: they go to the
    // trash, not away for good. After an undo they are back in place already.
    m_replaced->Discard();
}

BOOL CmdItemMoveFile::CanUndo()
{
    CPtrArray items;
    m_plan.GetItems(items);
    return AreItemsNotWriteLocked(items);
}

void CmdItemMoveFile::Do()
{
    CmdAlbumDocument::Do();
    Run(HintStepDo);
}

void CmdItemMoveFile::Undo()
{
    Run(HintStepUndo);
}

void CmdItemMoveFile::Redo()
{
    Run(HintStepRedo);
}

void CmdItemMoveFile::Run(int step)
{
    if (!m_plan.HasWork())
        return;
    CPtrArray items;
    m_plan.GetItems(items);
    // Do and Redo take the same path forward; only the undo step moves the files back.
    const BOOL ok = UnderLock(LockItemsForWrite(items), [&]() -> BOOL { return step == HintStepUndo ? MoveBack() : MoveForward(); });
    if (ok) {
        BroadcastItemsHint(HintItemMoveFile, step, HintReceiverAll, HintModesAny, items);
        return;
    }
    // Without work, Run returns at once, so an undo after a failed Do does not try to move files
    // that never left.
    m_plan.ClearWork();
    ReportFileError(StringOr(IDS_COPY_MOVE_FAILED,
                             u"The copy/move operation was unable to complete, the Album remains unchanged."));
}

BOOL CmdItemMoveFile::MoveForward()
{
    if (!m_replaced->SetAside(m_plan.GetOverwriteList()))
        return FALSE;
    CStringArray sources, targets;
    for (int i = 0; i < m_plan.GetCount(); ++i) {
        sources.Add(m_plan.GetSource(i));
        targets.Add(m_plan.GetDestination(i));
        for (const auto& [source, destination] : m_plan.GetKeptOriginals(i)) {
            // An original that has vanished since planning is skipped, as one missing source would
            // otherwise fail the whole transfer.
            if (!source.IsEmpty() && !destination.IsEmpty() && PathExists(source)) {
                sources.Add(source);
                targets.Add(destination);
            }
        }
    }
    if (!CopyFilesAllOrNothing(sources, targets)) {
        // The failed copy leaves the destinations free, so the files set aside can return to them.
        m_replaced->PutBack();
        return FALSE;
    }
    // The items are switched over while both copies exist, so they never point at a path that has
    // already been deleted.
    RepointItems(TRUE);
    // Only now, with every copy in place, do the originals go.
    for (INT_PTR i = 0; i < sources.GetSize(); ++i)
        DeletePlainFile(sources[i]);
    return TRUE;
}

BOOL CmdItemMoveFile::MoveBack()
{
    CStringArray sources, targets;
    for (int i = 0; i < m_plan.GetCount(); ++i) {
        sources.Add(m_plan.GetDestination(i));
        targets.Add(m_plan.GetSource(i));
        for (const auto& [source, destination] : m_plan.GetKeptOriginals(i)) {
            // The mirror of MoveForward: here the moved copy must exist, since it is now the
            // source.
            if (!source.IsEmpty() && !destination.IsEmpty() && PathExists(destination)) {
                sources.Add(destination);
                targets.Add(source);
            }
        }
    }
    // A file made at a former place since the move is never replaced: the undo then fails
    // and everything stays where it is.
    if (!CopyFilesAllOrNothing(sources, targets))
        return FALSE;
    RepointItems(FALSE);
    for (INT_PTR i = 0; i < sources.GetSize(); ++i)
        DeletePlainFile(sources[i]);
    // Comes last because the replaced files belong at the very destinations that the deletion has
    // just vacated.
    m_replaced->PutBack();
    return TRUE;
}

void CmdItemMoveFile::RepointItems(BOOL forward)
{
    for (int i = 0; i < m_plan.GetCount(); ++i) {
        AlbumItem* item = m_plan.GetItem(i);
        item->GetStatus()->SetPath(forward ? m_plan.GetDestination(i) : m_plan.GetSource(i));
        RevertHistory* history = item->GetRevertHistory();
        if (!history)
            continue;
        for (const auto& [source, destination] : m_plan.GetKeptOriginals(i)) {
            // A pair with an empty side was never transferred, so its revert item keeps its path.
            if (source.IsEmpty() || destination.IsEmpty())
                continue;
            const CString& from = forward ? source : destination;
            const CString& to = forward ? destination : source;
            // The revert item is looked up by the path it holds now, which is the source when
            // going forward and the destination when going back; if none is found, nothing is
            // changed.
            if (Kernel::CPtr<RevertItem> revert = history->FindRevertItem(from))
                revert->SetPath(to, TRUE);
        }
    }
}
