/*
 * Changes the revert histories of album items, or puts a kept original back as the photo itself.
 * The constructors filter the request into parallel lists, Do notes which changes succeeded, and
 * the later steps of the record commands replay only those notes. Undoing an add is handed to a
 * delete command, which therefore also decides what becomes of the files. The revert command
 * instead copies the current files aside while it is built, and all its steps go through Run.
 */
#include "src/commands/CmdRevertRecord.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Trash.h"
#include "resources/ResourceIds.h"
#include "src/commands/CommandDocumentHost.h"
#include "src/commands/FileCommandSupport.h"
#include "src/document/CmdItemLock.h"
#include "src/base/FileHelpers.h"
#include "src/document/Hint.h"
#include "src/base/PathParts.h"
#include "src/base/StatusInfo.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"

namespace {

// Takes the items and their parallel paths, or nothing when the lists differ in length.
void TakeParallel(const CPtrArray& items, const CStringArray& paths, CountedList<AlbumItem>& keptItems,
                  CStringArray& keptPaths)
{
    // Nothing is kept on a mismatch, since an item paired with the wrong path would change the
    // wrong record.
    if (items.GetSize() != paths.GetSize())
        return;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        // A null item is dropped together with its path, so the kept lists stay parallel: items A,
        // null, C with paths p, q, r become A, C with p, r.
        if (!items[i])
            continue;
        keptItems.Add(static_cast<AlbumItem*>(items[i]));
        keptPaths.Add(paths[i]);
    }
}

} // namespace

IMPLEMENT_DYNAMIC(CmdItemAddRevertRecord, CmdAlbumDocument)

CmdItemAddRevertRecord::CmdItemAddRevertRecord(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                                               const CStringArray& paths)
    : CmdAlbumDocument(undoTextId, modifiesDocument)
{
    TakeParallel(items, paths, m_items, m_paths);
}

// Letting go of the inner delete command can run its destructor. If the add stands undone at that
// point, the files of its records go to the trash; if it was redone, they stay.
CmdItemAddRevertRecord::~CmdItemAddRevertRecord()
{
    if (m_undo)
        m_undo->Release();
}

void CmdItemAddRevertRecord::Do()
{
    CmdAlbumDocument::Do();
    CPtrArray changed;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        RevertHistory* history = m_items.GetAt(i)->GetRevertHistory();
        // Only additions that succeed are noted, so Undo does not take out a record this command
        // failed to add.
        if (history && history->AddPath(m_paths[i], TRUE)) {
            changed.Add(m_items.GetAt(i));
            m_added.emplace_back(m_items.GetAt(i), m_paths[i]);
        }
    }
    BroadcastItemsHint(HintRevertRecordAdd, HintStepDo, HintReceiverAll, HintModesAny, changed);
}

// The first undo builds the delete command from the additions that were made; later ones redo that
// same command, which keeps the positions it noted the first time.
void CmdItemAddRevertRecord::Undo()
{
    if (m_undo) {
        m_undo->Redo();
        return;
    }
    CPtrArray items;
    CStringArray paths;
    for (const auto& [item, path] : m_added) {
        if (item->GetRevertHistory()) {
            items.Add(item);
            paths.Add(path);
        }
    }
    m_undo = new CmdItemDeleteRevertRecord(IDS_DELETE_REVERT_RECORD, TRUE, items, paths);
    // This reference is the one the destructor releases.
    m_undo->AddRef();
    m_undo->Do();
}

// Undoing the inner delete puts the records back where they stood. Before any Undo there is no
// inner command and nothing happens.
void CmdItemAddRevertRecord::Redo()
{
    if (m_undo)
        m_undo->Undo();
}

IMPLEMENT_DYNAMIC(CmdItemDeleteRevertRecord, CmdAlbumDocument)

CmdItemDeleteRevertRecord::CmdItemDeleteRevertRecord(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                                                     const CStringArray& paths)
    : CmdAlbumDocument(undoTextId, modifiesDocument)
{
    TakeParallel(items, paths, m_items, m_paths);
}

// The files are given up only here, when the command itself goes, because until then Undo may
// still need them. m_removed starts as TRUE, but a command that never ran has no removed records
// and so touches no file.
CmdItemDeleteRevertRecord::~CmdItemDeleteRevertRecord()
{
    if (!m_removed)
        return;
    for (const auto& [item, path] : m_removedRecords) {
        // A record put back meanwhile by some other command keeps its file.
        RevertHistory* history = item->GetRevertHistory();
        if (history && history->FindRevertItem(path))
            continue;
        Trash::MoveToTrash(path);
    }
}

void CmdItemDeleteRevertRecord::Do()
{
    CmdAlbumDocument::Do();
    CPtrArray changed;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        // The position must be read before RemovePath, after which it can no longer be found.
        RevertHistory* history = m_items.GetAt(i)->GetRevertHistory();
        // Exact path match: another letter case is another file here.
        const int at = history ? history->IndexOf(m_paths[i]) : -1;
        if (at >= 0 && history->RemovePath(m_paths[i])) {
            changed.Add(m_items.GetAt(i));
            m_removedRecords.emplace_back(m_items.GetAt(i), m_paths[i]);
            // Each position refers to the history as already shortened by earlier removals.
            // Deleting a and then b from a, b, c notes 0 and 0. Undo inserts b at 0, giving b, c,
            // then a at 0, giving a, b, c; going forwards would end with b, a, c.
            m_removedAt.push_back(at);
        }
    }
    m_removed = TRUE;
    BroadcastItemsHint(HintRevertRecordDelete, HintStepDo, HintReceiverAll, HintModesAny, changed);
}

// A record whose path is back in the history already is skipped, so it does not appear twice.
// Listeners are told of an add being redone, the counterpart of undoing a delete.
void CmdItemDeleteRevertRecord::Undo()
{
    CPtrArray changed;
    // Last removed first, so that each goes back where it stood.
    for (std::size_t i = m_removedRecords.size(); i-- > 0;) {
        const auto& [item, path] = m_removedRecords[i];
        RevertHistory* history = item->GetRevertHistory();
        if (history && !history->FindRevertItem(path) && history->InsertPath(m_removedAt[i], path))
            changed.Add(item);
    }
    // From here on the destructor leaves the files alone.
    m_removed = FALSE;
    BroadcastItemsHint(HintRevertRecordAdd, HintStepRedo, HintReceiverAll, HintModesAny, changed);
}

// Works from the records the first Do removed, not from the original request, and keeps the noted
// positions for the next Undo.
void CmdItemDeleteRevertRecord::Redo()
{
    CPtrArray changed;
    for (const auto& [item, path] : m_removedRecords) {
        RevertHistory* history = item->GetRevertHistory();
        if (history && history->FindRevertItem(path) && history->RemovePath(path))
            changed.Add(item);
    }
    m_removed = TRUE;
    BroadcastItemsHint(HintRevertRecordDelete, HintStepRedo, HintReceiverAll, HintModesAny, changed);
}

IMPLEMENT_DYNAMIC(CmdItemSetRevertRecordPath, CmdAlbumDocument)

CmdItemSetRevertRecordPath::CmdItemSetRevertRecordPath(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                                                       const std::vector<PathChanges>& changes)
    : CmdAlbumDocument(undoTextId, modifiesDocument)
{
    // With lists of different length the command stays empty, and its steps change no record.
    if (static_cast<std::size_t>(items.GetSize()) != changes.size())
        return;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        if (!items[i])
            continue;
        m_items.Add(static_cast<AlbumItem*>(items[i]));
        // Added together with the item, so m_asked has the same index as m_items even when null
        // items were skipped.
        m_asked.push_back(changes[static_cast<std::size_t>(i)]);
    }
}

void CmdItemSetRevertRecordPath::Do()
{
    CmdAlbumDocument::Do();
    CPtrArray changed;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        AlbumItem* item = m_items.GetAt(i);
        RevertHistory* history = item->GetRevertHistory();
        if (!history)
            continue;
        // However many of its records are repaired, an item is listed once in the hint.
        BOOL any = FALSE;
        for (const auto& [from, to] : m_asked[static_cast<std::size_t>(i)]) {
            Kernel::CPtr<RevertItem> revert = history->FindRevertItem(from);
            if (revert && revert->SetPath(to, TRUE)) {
                // Only paths that were really set are noted; Undo and Redo read m_made and never
                // the request.
                m_made.emplace_back(item, from, to);
                any = TRUE;
            }
        }
        if (any)
            changed.Add(item);
    }
    BroadcastItemsHint(HintRevertRecordPath, HintStepDo, HintReceiverAll, HintModesAny, changed);
}

void CmdItemSetRevertRecordPath::Undo()
{
    CPtrArray changed;
    for (const auto& [item, from, to] : m_made) {
        RevertHistory* history = item->GetRevertHistory();
        // An item without a history gives an empty pointer, so the one test below covers both a
        // missing history and a missing record.
        Kernel::CPtr<RevertItem> revert = history ? history->FindRevertItem(to) : Kernel::CPtr<RevertItem>();
        if (revert && revert->SetPath(from, FALSE))
            changed.Add(item);
    }
    BroadcastItemsHint(HintRevertRecordPath, HintStepUndo, HintReceiverAll, HintModesAny, changed);
}

void CmdItemSetRevertRecordPath::Redo()
{
    CPtrArray changed;
    for (const auto& [item, from, to] : m_made) {
        RevertHistory* history = item->GetRevertHistory();
        Kernel::CPtr<RevertItem> revert = history ? history->FindRevertItem(from) : Kernel::CPtr<RevertItem>();
        if (revert && revert->SetPath(to, TRUE))
            changed.Add(item);
    }
    BroadcastItemsHint(HintRevertRecordPath, HintStepRedo, HintReceiverAll, HintModesAny, changed);
}

IMPLEMENT_DYNAMIC(CmdItemRevert, CmdAlbumDocument)

CmdItemRevert::CmdItemRevert(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                             const CArray<Kernel::CPtr<RevertItem>>& revertItems)
    : CmdAlbumDocument(undoTextId, modifiesDocument)
{
    if (items.GetSize() != revertItems.GetSize())
        return;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        const Kernel::CPtr<RevertItem>& revert = revertItems[i];
        // Items that cannot be reverted are left out here instead of failing later; GetCount tells
        // how many remain.
        if (!item || !revert || !item->GetStatus() || !revert->IsValidPath(TRUE) || item->GetStatus()->IsMissing() ||
            item->GetLockFlags() != 0)
            continue;
        const CString fileName = item->GetStatus()->GetFileName(FALSE);
        // A kept original of another extension lands beside the photo: never over an unrelated file.
        const PathParts parts(fileName);
        // The reverted photo keeps its folder and name but takes the extension of the kept
        // original: a.jpg with an original x.tif becomes a.tif. With equal extensions the name is
        // unchanged and the existence test is skipped.
        const CString revertedName = parts.folder + parts.name + PathParts(revert->GetPath()).extension;
        if (revertedName != fileName && PathExists(revertedName))
            continue;
        CString temp;
        // Without a copy of the current file there would be nothing to undo from, so a failure
        // drops the item and removes any temporary file already made.
        if (!TempFolder::Instance().GetTempFileName(temp, TempFileInfo()) || !CopyAlbumFile(fileName, temp, FALSE, FALSE)) {
            if (!temp.IsEmpty())
                DeletePlainFile(temp);
            continue;
        }
        item->GetStatus()->ApplyFileTimes(temp, 3);
        // The five lists grow together and only after every check has passed, so one index means
        // the same photo in all of them; Run depends on it.
        m_items.Add(item);
        m_keptOriginals.Add(revert->GetPath());
        m_tempCopies.Add(temp);
        m_transforms.push_back(item->GetDisplayTransform());
        m_fileNames.Add(fileName);
    }
}

// A command that was built but never run still has m_reverted FALSE, so its copies are deleted
// like those of an undone one.
CmdItemRevert::~CmdItemRevert()
{
    for (INT_PTR i = 0; i < m_tempCopies.GetSize(); ++i) {
        if (m_reverted)
            Trash::MoveToTrash(m_tempCopies[i]);
        else
            DeletePlainFile(m_tempCopies[i]);
    }
    m_tempCopies.RemoveAll();
}

// Both directions write to the photo files, so the same test also answers CanRedo.
BOOL CmdItemRevert::CanUndo()
{
    return AreItemsUnlocked(m_items.Items());
}

void CmdItemRevert::Do()
{
    CmdAlbumDocument::Do();
    Run(HintStepDo);
}

void CmdItemRevert::Undo()
{
    Run(HintStepUndo);
}

void CmdItemRevert::Redo()
{
    Run(HintStepRedo);
}

// One pass for all three steps. The lock taken first is lifted only at the end, so a return added
// in between would leave the items locked; a photo that fails must be passed over with continue.
void CmdItemRevert::Run(int step)
{
    CmdItemLock* lock = LockItemsForWrite(m_items.Items());
    CommandDocumentHost* host = GetCommandDocumentHost();
    const int count = static_cast<int>(m_items.GetSize());
    const int progressStep = GetProgressStep(count);
    CString format;
    format.LoadString(IDS_REVERTING_PHOTO);
    StatusInfo progress(this, 1, 0, count, 0);
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        AlbumItem* item = m_items.GetAt(i);
        if (host && IsProgressDue(static_cast<int>(i), progressStep)) {
            progress = MakeProgressStatus(this, format, static_cast<int>(i), count);
            host->SetStatus(progress);
        }
        if (step != HintStepUndo) {
            item->RevertToFile(m_keptOriginals[i], FALSE, FALSE);
            continue;
        }
        // If the copy back fails, the item is not relocated to a file that was not restored.
        if (m_tempCopies[i].IsEmpty() || !CopyAlbumFile(m_tempCopies[i], m_fileNames[i], FALSE, FALSE))
            continue;
        item->Relocate(m_fileNames[i], 0, 1, 53, AlbumItemTransformHolder());
        // Relocate is given a default transform holder, so the saved display transform is put on
        // after it.
        item->SetDisplayTransform(m_transforms[static_cast<std::size_t>(i)]);
    }
    if (host)
        host->SetStatus(MakeProgressEnd(progress));
    // Tells the destructor whether the copies are replaced versions worth keeping in the trash.
    m_reverted = step != HintStepUndo;
    // The items are unlocked before the hint goes out, so listeners do not meet this command's own
    // lock.
    lock->Undo();
    lock->Release();
    BroadcastItemsHint(HintItemRevert, step, HintReceiverAll, HintModesAny, m_items.Items());
}
