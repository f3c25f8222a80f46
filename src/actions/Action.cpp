/*
 * Runs an item action as a locked, worker-driven preparation followed by an output step. Run
 * starts the worker; its thread makes an ActionTempItem per item, and that object passes the
 * loading, transforming and saving steps on to the action's hooks. Finish then commits the
 * prepared items, calls the output and may start one more run over the same temporary items. The
 * state shared between runs is m_outputDone, which shuts off album-side updates once a second run
 * has been asked for, and the worker's m_reused set, which exempts reused copies from redo and
 * undo.
 */
#include "src/actions/Action.h"

#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(Action, CmdAlbumItemPrepare)

namespace {

DWORDArray RepeatFlags(DWORD flags, INT_PTR count)
{
    DWORDArray repeated;
    repeated.SetSize(count);
    std::fill(repeated.begin(), repeated.end(), flags);
    return repeated;
}

} // namespace

// The flags are read from the parameter because m_state is not constructed until the base
// constructor has returned. The base takes one flag entry per item, so the single value is
// repeated items.GetSize() times.
Action::Action(UINT undoTextId, BOOL modifiesDocument, const ActionState& state,
               const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
    : CmdAlbumItemPrepare(undoTextId, modifiesDocument, items, RepeatFlags(state.GetPrepareFlags(), items.GetSize())),
      m_state(state)
{
}

Action::~Action()
{
    ReleaseWorker();
}

void Action::LockItems()
{
    CmdAlbumItemPrepare::LockItems();
    // In any step other than StepDo the base's locks are the only ones taken.
    if (m_step != StepDo)
        return;
    CPtrArray locked;
    GetLockedItems(locked);
    // The sorted copy allows a binary search per item, so an item the base has already locked is
    // not locked a second time below.
    std::vector<void*> sorted(locked.GetData(), locked.GetData() + locked.GetSize());
    std::sort(sorted.begin(), sorted.end());
    CPtrArray rest;
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i)
        if (!std::binary_search(sorted.begin(), sorted.end(), static_cast<void*>(m_items[i])))
            rest.Add(m_items[i]);
    // Asks whether the state tolerates a read lock on an item it will not modify; if not, the
    // remaining items get write locks.
    const BOOL readLockWillDo = m_state.AcceptsLocks(AlbumItem::ReadLock, FALSE);
    AddLock(readLockWillDo ? LockItemsForRead(rest) : LockItemsForWrite(rest));
    CollectSyncData(FALSE);
}

void Action::Run(BOOL reuse)
{
    // Any step other than StepDo works on the temporary items already made, even when the caller
    // passes FALSE.
    LaunchWorker(reuse || m_step != StepDo);
    BroadcastActionHint(HintActionStarted);
}

void Action::OnWorkerFinished(BOOL succeeded)
{
    // Holds the object across the base call, which may give up another reference, so that it still
    // exists for the final Release.
    AddRef();
    CmdAlbumItemPrepare::OnWorkerFinished(succeeded);
    BroadcastActionHint(HintActionFinished);
    Release();
}

void Action::BroadcastActionHint(int hintId)
{
    if (!g_pAlbumDoc)
        return;
    Hint hint(hintId, HintStepNone, HintReceiverAll, HintModesAny);
    g_pAlbumDoc->BroadcastHint(HintBroadcastCode, &hint);
}

CmdAlbumItemCreateTempItemThread* Action::CreateWorker()
{
    return new ActionPrepareThread(this);
}

void Action::Finish(BOOL& keepRunning)
{
    keepRunning = FALSE;
    // The qualified call is essential: this class's CommitCreatedItems override calls Finish, so
    // an unqualified call would recurse without end.
    CmdAlbumItemPrepare::CommitCreatedItems(keepRunning);
    Output();
    if (!WantsSecondRun())
        return;
    // Must be set before Retry launches the worker, since CanCommit reads it: in the second run
    // writeBack and ShouldUpdateItems are then FALSE.
    m_outputDone = TRUE;
    keepRunning = TRUE;
    Retry();
}

BOOL Action::IsCancelled()
{
    return m_worker && m_worker->IsCancelled() ? TRUE : FALSE;
}

HANDLE Action::GetCancelEvent()
{
    return m_worker ? m_worker->GetCancelEvent() : nullptr;
}

void Action::OnItemsPrepared(DWORD, DWORD) {}

CString Action::GetOutputPath(AlbumItem* item) const
{
    // Without a temporary item the cast yields null and the item's own file name is used; an item
    // with no status gives an empty path.
    auto* tempItem = dynamic_cast<PreparedTempItem*>(GetCreatedTempItem(item));
    if (tempItem && !tempItem->GetPreparedPath().IsEmpty())
        return tempItem->GetPreparedPath();
    return item && item->GetStatus() ? item->GetStatus()->GetFileName(TRUE) : CString();
}

BOOL Action::GetBaseFlags(ActionTempItem* tempItem, DWORD& needed, DWORD& committable) const
{
    DWORD requested = 0;
    // Cleared before the early return, so a caller that gets FALSE reads zeros and not stale
    // flags.
    needed = committable = 0;
    if (!m_worker || !tempItem)
        return FALSE;
    return GetItemFlags(tempItem->GetItem(), requested, needed, committable);
}

Action* ActionPrepareThread::GetAction() const
{
    return dynamic_cast<Action*>(GetOwner());
}

CreatedTempItem* ActionPrepareThread::CreateTempItem(AlbumItem* item)
{
    return NewTempItem<ActionTempItem>(item);
}

void ActionPrepareThread::AfterItems(DWORD thumbnailIntervalMs, DWORD positionIntervalMs)
{
    CmdAlbumItemPrepareThread::AfterItems(thumbnailIntervalMs, positionIntervalMs);
    if (Action* action = GetAction())
        action->OnItemsPrepared(thumbnailIntervalMs, positionIntervalMs);
}

void ActionPrepareThread::RedoItem(int index)
{
    CreatedTempItem* found = nullptr;
    AlbumItem* item = GetItem(index);
    // Stays null for a missing item, one without a temporary item, or one of another type; all of
    // these take the ordinary redo below.
    auto* tempItem = item && m_tempItems.Lookup(item, found) ? dynamic_cast<PreparedTempItem*>(found) : nullptr;
    // Only a second run reuses copies; an Undo leaves its restored items marked prepared, and a
    // Redo must do them again.
    if (m_step == CmdAlbumItemCreateTempItem::StepDo && tempItem
        && (tempItem->IsPrepared() || !tempItem->GetPreparedPath().IsEmpty())) {
        // Remembered so that UndoItem leaves this copy alone if the run is rolled back.
        m_reused.insert(item);
        return;
    }
    CmdAlbumItemPrepareThread::RedoItem(index);
}

void ActionPrepareThread::UndoItem(int index)
{
    if (m_reused.count(GetItem(index)) == 0)
        CmdAlbumItemPrepareThread::UndoItem(index);
}

Action* ActionTempItem::GetAction() const
{
    return dynamic_cast<Action*>(GetCommand());
}

DWORD ActionTempItem::GetRequiredFlags(DWORD& required, BOOL& writeBack)
{
    Action* action = GetAction();
    if (!action)
        return PreparedTempItem::GetRequiredFlags(required, writeBack);
    BOOL asCommitted = FALSE;
    required = 0;
    // The hook's answer arrives through required and asCommitted; its return value is not used
    // here.
    action->GetItemPrepareFlags(this, required, asCommitted);
    // Once the album-side updates are over, an item's file is not replaced either.
    writeBack = asCommitted && action->CanCommit() ? TRUE : FALSE;
    return required;
}

void ActionTempItem::ConfigureLoader(DWORD required, ImageLoader& loader, BOOL& ok)
{
    // The base goes first, so the action's hook sees its loader settings and its ok and has the
    // last word on both. The load, transform and save hooks below keep this order, while
    // SupplyBitmaps asks either the action or the base.
    PreparedTempItem::ConfigureLoader(required, loader, ok);
    if (Action* action = GetAction())
        action->ConfigureLoader(this, required, loader, ok);
}

BOOL ActionTempItem::SupplyBitmaps(LtUserMemBitmapArray& bitmaps)
{
    Action* action = GetAction();
    return action ? action->SupplyBitmaps(this, bitmaps) : PreparedTempItem::SupplyBitmaps(bitmaps);
}

void ActionTempItem::AfterLoad(LtUserMemBitmapArray& bitmaps, O2DLtGeneral& transform, BOOL& ok)
{
    PreparedTempItem::AfterLoad(bitmaps, transform, ok);
    if (Action* action = GetAction())
        action->OnItemLoaded(this, bitmaps, transform, ok);
}

void ActionTempItem::BeforeTransform(LtUserMemBitmapArray& bitmaps, O2DLtGeneral& transform, BOOL& ok)
{
    PreparedTempItem::BeforeTransform(bitmaps, transform, ok);
    if (Action* action = GetAction())
        action->OnBeforeTransform(this, bitmaps, transform, ok);
}

void ActionTempItem::BeforeSave(LtUserMemBitmapArray& bitmaps, BOOL& ok)
{
    PreparedTempItem::BeforeSave(bitmaps, ok);
    if (Action* action = GetAction())
        action->OnBeforeSave(this, bitmaps, ok);
}
