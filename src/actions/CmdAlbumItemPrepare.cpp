/*
 * Replaces album items' files with copies made by a worker, and brings the album's own records
 * into line, for Do, Redo and Undo. When a step begins, LockItems works out which requested flags
 * need work for each item, write-locks those items and records their metadata and transforms. The
 * worker then calls RedoItem or UndoItem per item, and for a stopped step calls the opposite one
 * backwards. CommitCreatedItems finally refreshes paths and transforms, runs the revert record and
 * settles the pending metadata fields. Flags and modified fields share the item's index, and Undo
 * relies on what the last Do or Redo recorded.
 */
#include "src/actions/CmdAlbumItemPrepare.h"

#include "resources/ResourceIds.h"
#include "src/actions/PreparedTempItem.h"
#include "src/archive/MetaDataSyncItem.h"
#include "src/commands/CmdAlbumItemRating.h"
#include "src/commands/CmdItemPath.h"
#include "src/commands/CmdRevertRecord.h"
#include "src/controls/AskAgainDlg.h"
#include "src/document/CmdItemLock.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/settings/CurrentUser.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CmdAlbumItemPrepare, CmdAlbumItemCreateTempItem)

namespace {

BOOL RunNoticeDialog()
{
    // The variable show goes in as TRUE and comes back as the user's answer, which
    // ShowCorrectedPhotoNotice stores as the new setting.
    AskAgainDlg notice(nullptr, IDS_CORRECTED_PHOTOS, IDS_CORRECTED_PHOTO_NOTICE, FALSE, 50, 30);
    BOOL show = TRUE;
    notice.DoModalWhileShown(show);
    return show;
}

CmdAlbumItemPrepare::NoticeRunner g_noticeRunner = RunNoticeDialog;

// Runs a bookkeeping command once; it does not go on the undo stack.
void RunOnce(Cmd* command)
{
    // The reference taken here holds the command through its Do; Release gives it up again.
    command->AddRef();
    command->Do();
    command->Release();
}

// The refresh commands' lists: items with a path and a transform each.
struct RefreshList {
    CPtrArray items;
    CStringArray paths;
    TransformList transforms;
    // Adds to all three lists at once, so that one position means the same item in each.
    void Add(AlbumItem* item, const CString& path, const O2DLtGeneral& transform)
    {
        items.Add(item);
        paths.Add(path);
        transforms.Add(transform);
    }
};

} // namespace

CmdAlbumItemPrepare::CmdAlbumItemPrepare(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items,
                                         const PrepareFlagArray& requestedFlags)
    : CmdAlbumItemCreateTempItem(undoTextId, modifiesDocument, items)
{
    m_requestedFlags.Copy(requestedFlags);
}

CmdAlbumItemPrepare::~CmdAlbumItemPrepare()
{
    // The worker goes first, while the sync items and transforms it can reach through its owner
    // still exist; the base destructor runs only after this class's members are gone.
    CmdAlbumItemPrepare::ReleaseWorker();
    m_syncItems.clear();
    m_transforms.RemoveAll();
    if (m_revertCommand)
        m_revertCommand->Release();
}

CmdAlbumItemCreateTempItemThread* CmdAlbumItemPrepare::CreateWorker()
{
    return new CmdAlbumItemPrepareThread(this);
}

// A flag is applicable when it was requested and the item calls for it, and required when the file
// can also be changed, so required is a subset of applicable. For a locked raw picture with
// PrepareRawToJpeg requested, the flag ends up in applicable only: the item is neither
// write-locked nor worked on.
void CmdAlbumItemPrepare::GetPrepareFlags(const AlbumItem* item, DWORD requested, DWORD& applicable, DWORD& required)
{
    applicable = required = 0;
    const BOOL picture = IsItemPictureFile(item);
    const BOOL offCD = IsItemOffCD(item);
    const BOOL unlocked = IsItemUnlocked(item);
    const BOOL changeable = picture && offCD && unlocked;
    auto decide = [&](DWORD flag, BOOL applies, BOOL needsWork) {
        if (!(requested & flag) || !applies)
            return;
        applicable |= flag;
        if (needsWork)
            required |= flag;
    };
    // The two conversions are decided first because the decodable test below reads their required
    // bits. A raw picture that IsItemDecodable rejects can therefore still get PrepareTransform as
    // required, provided its conversion is required too.
    decide(PrepareToJpeg, !IsItemJpeg(item), changeable);
    decide(PrepareRawToJpeg, IsItemRaw(item), changeable);
    // A conversion decodes the picture whatever its kind.
    const BOOL decodable = IsItemDecodable(item) || (required & (PrepareToJpeg | PrepareRawToJpeg)) != 0;
    decide(PrepareTransformsDiffer, ItemTransformsDiffer(item), changeable && decodable);
    decide(PrepareTransform, ItemHasTransform(item), changeable && decodable);
    // Metadata needs neither a picture file nor a decodable one, just an unlocked item off CD.
    decide(PrepareMetaData, ItemHasModifiedMetaData(item), offCD && unlocked);
    // Re-encoding has no condition on the item's state, so it applies whenever it was requested.
    decide(PrepareReencode, TRUE, changeable && decodable);
}

// Reads m_step, which must be set before the call. The locks decide what the worker gets, since it
// runs over the locked items.
void CmdAlbumItemPrepare::LockItems()
{
    // The worker reads no settings of its own.
    if (CurrentUser* user = g_pAlbumDoc ? g_pAlbumDoc->GetUser() : nullptr)
        m_jpegQualityFactor = PreparedTempItem::JpegQualityFactor(user->GetJPGSaveQuality());
    // Undo locks only items whose files were replaced, and returns before the flags are worked out
    // again. The files have changed since: an item converted to JPEG would no longer ask for
    // conversion, and CommitCreatedItems would lose the required flags it needs to reverse the
    // step.
    if (m_step == StepUndo) {
        CPtrArray replaced;
        for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
            if (PreparedTempItem* tempItem = GetPreparedTempItem(m_items[i]))
                if (tempItem->HasReplacedOriginal())
                    replaced.Add(m_items[i]);
        AddLock(LockItemsForWrite(replaced));
        return;
    }
    m_applicableFlags.RemoveAll();
    m_requiredFlags.RemoveAll();
    CPtrArray toLock;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        DWORD applicable = 0, required = 0;
        // An item beyond the end of the requested flags counts as requesting nothing, so it is not
        // locked.
        GetPrepareFlags(m_items[i], i < m_requestedFlags.GetSize() ? m_requestedFlags[i] : 0, applicable, required);
        m_applicableFlags.Add(applicable);
        m_requiredFlags.Add(required);
        if (required != 0)
            toLock.Add(m_items[i]);
    }
    AddLock(LockItemsForWrite(toLock));
    // Must follow AddLock, because the data is collected for the items the lock commands hold.
    CollectSyncData(TRUE);
}

// With clear FALSE, sync items and transforms already recorded are kept and only missing ones are
// added, while modified fields are read afresh. The modified fields get their size in the clear
// branch, so the first call must pass TRUE.
void CmdAlbumItemPrepare::CollectSyncData(BOOL clear)
{
    CPtrArray locked;
    GetLockedItems(locked);
    if (clear) {
        m_modifiedFields.RemoveAll();
        m_modifiedFields.SetSize(m_items.GetSize());
        // Zero marks an item without fields to settle; CommitCreatedItems skips it, and items that
        // were not locked stay at zero.
        std::fill(m_modifiedFields.begin(), m_modifiedFields.end(), 0);
        m_syncItems.clear();
        m_transforms.RemoveAll();
    }
    for (INT_PTR i = 0; i < locked.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(locked[i]);
        if (m_syncItems.count(item) == 0) {
            auto syncItem = std::make_unique<MetaDataSyncItem>();
            // An item whose Init fails gets no entry, so GetSyncItem returns null for it.
            if (syncItem->Init(item, MetaDataSyncItem::AllFields))
                m_syncItems.emplace(item, std::move(syncItem));
        }
        O2DLtGeneral recorded;
        if (!m_transforms.Lookup(item, recorded))
            m_transforms.SetAt(item, item->GetDisplayTransform());
        int index = -1;
        if (FindItemIndex(item, index))
            m_modifiedFields[index] = item->GetModifiedMetaDataFields();
    }
}

// Only Do can need a record, as Redo and Undo replay the one it made. A required conversion or
// re-encoding always needs it. A transform alone needs it only if Write reports WroteJpeg, and a
// request for metadata alone never does.
BOOL CmdAlbumItemPrepare::NeedsRevertRecord(AlbumItem*, DWORD requested, DWORD, DWORD required, DWORD writeFlags)
{
    if (m_step != StepDo)
        return FALSE;
    constexpr DWORD decoded = PrepareReencode | PrepareRawToJpeg | PrepareToJpeg;
    if (requested & required & decoded)
        return TRUE;
    if (!(requested & (PrepareTransformsDiffer | PrepareTransform)))
        return FALSE;
    return (writeFlags & PreparedTempItem::WroteJpeg) ? TRUE : FALSE;
}

// Sorts the items whose files were replaced into lists, then runs one command per non-empty list.
// ShouldUpdateItems holds back the refresh and metadata commands but not the revert record.
void CmdAlbumItemPrepare::CommitCreatedItems(BOOL& keepRunning)
{
    keepRunning = FALSE;
    CreatedTempItemMap entries;
    CopyCreatedItems(entries);
    CPtrArray revertItems;
    CStringArray revertCopies;
    CPtrArray metaDataItems;
    CArray<unsigned long, unsigned long> metaDataFields;
    RefreshList pathsWithTransform, pathsOnly, statusesWithTransform, statusesOwnTransform;
    const BOOL undo = m_step == StepUndo;

    ForEachTempItem(entries, [&](AlbumItem* item, CreatedTempItem* created) {
        auto* tempItem = dynamic_cast<PreparedTempItem*>(created);
        DWORD requested = 0, applicable = 0, required = 0;
        if (!tempItem || !tempItem->IsPrepared() || !tempItem->HasReplacedOriginal()
            || !GetItemFlags(item, requested, applicable, required))
            return;
        if (m_step == StepDo && !tempItem->GetRevertCopyPath().IsEmpty()) {
            revertItems.Add(item);
            revertCopies.Add(tempItem->GetRevertCopyPath());
        }
        int index = -1;
        // Only fields that went into the file stop being pending.
        if ((required & PrepareMetaData) && FindItemIndex(item, index) && m_modifiedFields[index] != 0) {
            metaDataItems.Add(item);
            metaDataFields.Add(m_modifiedFields[index]);
        }
        O2DLtGeneral recorded;
        GetTransform(item, recorded);
        const BOOL transformed = (required & (PrepareTransformsDiffer | PrepareTransform)) != 0;
        // A conversion changes the item's path. If no transform was written into the file, the
        // item keeps its display transform. For a converted raw picture whose turn was written
        // too, Do adds the prepared path to pathsOnly, and Undo adds the source path with the
        // recorded turn, which the original file lacks.
        if (required & (PrepareToJpeg | PrepareRawToJpeg)) {
            const CString path = undo ? tempItem->GetSourcePath() : tempItem->GetPreparedPath();
            if (!transformed)
                pathsWithTransform.Add(item, path, item->GetDisplayTransform());
            else if (undo)
                pathsWithTransform.Add(item, path, recorded);
            else
                pathsOnly.Add(item, path, O2DLtGeneral());
            // The new file is the item's now: it must outlive the temporary item.
            tempItem->ForgetPreparedPath();
        } else if (required != 0) {
            // The path stays the same here, so only the transform matters: the default one once it
            // is written into the file, and the recorded one again after Undo.
            if (transformed)
                statusesWithTransform.Add(item, CString(), undo ? recorded : O2DLtGeneral());
            else
                statusesOwnTransform.Add(item, CString(), item->GetDisplayTransform());
        }
    });

    if (ShouldUpdateItems()) {
        if (!pathsWithTransform.items.IsEmpty())
            RunOnce(new CmdItemRefreshPath(IDS_SET_ITEM_PATH_REPAIR, TRUE, pathsWithTransform.items,
                                           pathsWithTransform.paths, pathsWithTransform.transforms, TRUE));
        if (!pathsOnly.items.IsEmpty())
            RunOnce(new CmdItemRefreshPath(IDS_SET_ITEM_PATH_REPAIR, TRUE, pathsOnly.items, pathsOnly.paths, 55, TRUE));
        for (RefreshList* statuses : {&statusesWithTransform, &statusesOwnTransform})
            if (!statuses->items.IsEmpty())
                RunOnce(new CmdItemRefreshStatus(IDS_REFRESH_STATUS, TRUE, statuses->items, statuses->transforms,
                                                 TRUE, TRUE));
    }

    // The test for an existing command keeps the record to one per command object; later steps
    // call its Undo and Redo. The reference taken below is released in the destructor.
    if (m_step == StepDo && !revertItems.IsEmpty() && !m_revertCommand) {
        ShowCorrectedPhotoNotice();
        // An item's first kept original starts its history.
        for (INT_PTR i = 0; i < revertItems.GetSize(); ++i)
            static_cast<AlbumItem*>(revertItems[i])->CreateRevertHistory();
        m_revertCommand = new CmdItemAddRevertRecord(IDS_ADD_REVERT_RECORD, TRUE, revertItems, revertCopies);
        m_revertCommand->AddRef();
        m_revertCommand->Do();
        for (INT_PTR i = 0; i < revertItems.GetSize(); ++i)
            GetPreparedTempItem(static_cast<AlbumItem*>(revertItems[i]))->TakeRevertCopy();
    } else if (m_step == StepRedo && m_revertCommand) {
        m_revertCommand->Redo();
    } else if (undo && m_revertCommand) {
        m_revertCommand->Undo();
    }

    if (!ShouldUpdateItems() || metaDataItems.IsEmpty())
        return;
    // Undo takes the written fields out of the files again: they are pending once more, and go
    // to the write-back service with whatever else is pending.
    RunOnce(new CmdAlbumItemModifiedMetaData(IDS_UPDATE_ITEM_METADATA_FLAGS, TRUE, metaDataItems, metaDataFields,
                                             undo ? TRUE : FALSE));
    if (!undo || !g_pAlbumDoc)
        return;
    for (INT_PTR i = 0; i < metaDataItems.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(metaDataItems[i]);
        // Read after the command above has put the written fields back, so that they are included.
        // Items are queued one at a time because each has its own set of pending fields.
        if (const DWORD pending = item->GetModifiedMetaDataFields()) {
            CPtrArray one;
            one.Add(item);
            g_pAlbumDoc->QueueMetaDataFields(one, pending);
        }
    }
}

void CmdAlbumItemPrepare::ShowCorrectedPhotoNotice()
{
    CurrentUser* user = g_pAlbumDoc ? g_pAlbumDoc->GetUser() : nullptr;
    if (!user || !user->GetCorrectedPhotoWarning())
        return;
    user->SetCorrectedPhotoWarning(g_noticeRunner());
}

void CmdAlbumItemPrepare::SetNoticeRunner(NoticeRunner runner)
{
    g_noticeRunner = runner ? runner : RunNoticeDialog;
}

// Searches in order, so for an item listed twice the first index is returned.
BOOL CmdAlbumItemPrepare::FindItemIndex(const AlbumItem* item, int& index) const
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        if (m_items[i] == item) {
            index = static_cast<int>(i);
            return TRUE;
        }
    }
    index = -1;
    return FALSE;
}

BOOL CmdAlbumItemPrepare::GetItemFlags(const AlbumItem* item, DWORD& requested, DWORD& applicable,
                                       DWORD& required) const
{
    requested = applicable = required = 0;
    int index = -1;
    if (!FindItemIndex(item, index))
        return FALSE;
    // Flags not yet worked out read as zero, for instance before the first LockItems.
    auto at = [index](const PrepareFlagArray& flags) { return index < flags.GetSize() ? flags[index] : 0; };
    requested = at(m_requestedFlags);
    applicable = at(m_applicableFlags);
    required = at(m_requiredFlags);
    return TRUE;
}

const MetaDataSyncItem* CmdAlbumItemPrepare::GetSyncItem(const AlbumItem* item) const
{
    const auto found = m_syncItems.find(item);
    return found != m_syncItems.end() ? found->second.get() : nullptr;
}

BOOL CmdAlbumItemPrepare::GetTransform(const AlbumItem* item, O2DLtGeneral& transform) const
{
    // The cast only fits the map's key type; the item is not changed.
    return m_transforms.Lookup(const_cast<AlbumItem*>(item), transform);
}

void CmdAlbumItemPrepare::GetPreparedItems(CPtrArray& out) const
{
    out.RemoveAll();
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        if (PreparedTempItem* tempItem = GetPreparedTempItem(m_items[i]))
            if (tempItem->IsPrepared())
                out.Add(m_items[i]);
}

PreparedTempItem* CmdAlbumItemPrepare::GetPreparedTempItem(AlbumItem* item) const
{
    // Null both when the item has no temporary item and when it has one of another kind.
    return dynamic_cast<PreparedTempItem*>(GetCreatedTempItem(item));
}

CString CmdAlbumItemPrepareThread::GetProgressText(long number, long count)
{
    if (m_step == CmdAlbumItemCreateTempItem::StepUndo)
        return GetRevertText(number, count);
    CString text;
    text.Format(IDS_PREPARING_TEMP_PHOTO, number, count);
    return text;
}

CString CmdAlbumItemPrepareThread::GetRevertText(long number, long count)
{
    CString text;
    text.Format(IDS_REVERTING_TEMP_PHOTO, number, count);
    return text;
}

int CmdAlbumItemPrepareThread::ProcessItems(DWORD thumbnailIntervalMs, DWORD positionIntervalMs)
{
    const int done = CmdAlbumItemCreateTempItemThread::ProcessItems(thumbnailIntervalMs, positionIntervalMs);
    const int count = GetItemCount();
    // With five items and a stop that leaves done at 2, items 2, 1 and 0 are rolled back in that
    // order, and 3 and 4 are left alone. The count returned stays 2, which tells the caller that
    // the run was stopped.
    if (done < count) {
        // The item in hand was processed too: it is rolled back first.
        for (int index = done; index >= 0; --index) {
            if (m_step == CmdAlbumItemCreateTempItem::StepUndo)
                RedoItem(index);
            else
                UndoItem(index);
            ShowProgress(index, thumbnailIntervalMs, positionIntervalMs,
                         [this](long number, long all) { return GetRevertText(number, all); });
        }
    }
    // Comes after the rollback, which needs the redo copies to reverse a stopped Undo.
    ClearRedoCopies();
    return done;
}

void CmdAlbumItemPrepareThread::ProcessItem(int index)
{
    // The base call goes first because RedoItem and UndoItem only look the temporary item up, and
    // do nothing if the map has none.
    CmdAlbumItemCreateTempItemThread::ProcessItem(index);
    if (m_step == CmdAlbumItemCreateTempItem::StepUndo)
        UndoItem(index);
    else
        RedoItem(index);
}

CreatedTempItem* CmdAlbumItemPrepareThread::CreateTempItem(AlbumItem* item)
{
    return NewTempItem<PreparedTempItem>(item);
}

PreparedTempItem* CmdAlbumItemPrepareThread::GetPreparedItem(int index)
{
    CreatedTempItem* tempItem = nullptr;
    AlbumItem* item = GetItem(index);
    return item && m_tempItems.Lookup(item, tempItem) ? dynamic_cast<PreparedTempItem*>(tempItem) : nullptr;
}

// Do and Redo write the item anew, Redo only where the original had been replaced. The StepUndo
// case serves the rollback of a stopped Undo and puts the saved redo copy back.
void CmdAlbumItemPrepareThread::RedoItem(int index)
{
    PreparedTempItem* tempItem = GetPreparedItem(index);
    if (!tempItem)
        return;
    switch (m_step) {
    case CmdAlbumItemCreateTempItem::StepRedo:
        if (!tempItem->HasReplacedOriginal())
            return;
        [[fallthrough]];
    case CmdAlbumItemCreateTempItem::StepDo:
        // Clears the mark of an earlier run, so that it cannot stand for the result of this Write.
        tempItem->SetPrepared(FALSE);
        tempItem->Write();
        return;
    case CmdAlbumItemCreateTempItem::StepUndo:
        if (tempItem->HasReplacedOriginal())
            tempItem->ReapplyRedoCopy();
        return;
    default:
        return;
    }
}

// For Do and Redo this is the rollback of a stopped step; for Undo it is the step's real work.
void CmdAlbumItemPrepareThread::UndoItem(int index)
{
    PreparedTempItem* tempItem = GetPreparedItem(index);
    if (!tempItem)
        return;
    switch (m_step) {
    case CmdAlbumItemCreateTempItem::StepRedo:
        if (!tempItem->HasReplacedOriginal())
            return;
        [[fallthrough]];
    case CmdAlbumItemCreateTempItem::StepDo:
        // The revert copy is deleted only once the original is back; if restoring fails, the copy
        // is kept.
        if (tempItem->HasReplacedOriginal() && tempItem->RestoreOriginal(FALSE))
            // No revert record is made for a step that was stopped.
            tempItem->DeleteRevertCopy();
        tempItem->SetPrepared(FALSE);
        return;
    case CmdAlbumItemCreateTempItem::StepUndo:
        if (!tempItem->IsPrepared())
            return;
        // The copy must be saved before the original is restored over the file. The prepared mark
        // then takes the result of the restore, so CommitCreatedItems passes over an item whose
        // original could not be put back.
        tempItem->SaveRedoCopy();
        tempItem->SetPrepared(tempItem->RestoreOriginal(TRUE));
        return;
    default:
        return;
    }
}

void CmdAlbumItemPrepareThread::ClearRedoCopies()
{
    ForEachTempItem(m_tempItems, [](AlbumItem*, CreatedTempItem* tempItem) {
        if (auto* prepared = dynamic_cast<PreparedTempItem*>(tempItem))
            prepared->ClearRedoCopy();
    });
}
