#pragma once
// Action: an item action over a list of album items. Its worker prepares a temporary copy of
// each item (ActionPrepareThread, ActionTempItem), the commit of the preparation writes back
// what the action may change, and the action then hands the prepared files to its output on
// the UI thread. Every run is bracketed by the hints HintActionStarted and HintActionFinished.
// Concrete actions give the five per-item hooks, the output and whether a second run follows.
#include "platform/core/Collections.h"
#include "src/actions/ActionState.h"
#include "src/actions/CmdAlbumItemPrepare.h"
#include "src/actions/PreparedTempItem.h"

#include <unordered_set>

class ActionTempItem;
class ImageLoader;

// The per-item preparation flags.
class DWORDArray : public CArray<DWORD, DWORD> {
public:
    DWORDArray() = default;
    DWORDArray(const DWORDArray& other) : CArray<DWORD, DWORD>() { Assign(other); }
    DWORDArray& operator=(const DWORDArray& other)
    {
        Assign(other);
        return *this;
    }
    virtual ~DWORDArray() = default;
    virtual void Assign(const DWORDArray& other)
    {
        if (&other != this)
            Copy(other);
    }
};

class Action : public CmdAlbumItemPrepare {
    DECLARE_DYNAMIC(Action)

public:
    // Every item is prepared with the state's flags and gains one reference.
    Action(UINT undoTextId, BOOL modifiesDocument, const ActionState& state,
           const CTypedPtrArray<CPtrArray, AlbumItem*>& items);
    ~Action() override;

    // The preparation's locks, then a read or write lock on every other item.
    void LockItems() override;
    void StartWorker() override { Run(FALSE); }
    void OnWorkerFinished(BOOL succeeded) override;
    void CommitCreatedItems(BOOL& keepRunning) override { Finish(keepRunning); }
    BOOL WaitsForFrame() override { return WaitsForIdleUi(); }
    BOOL ShouldUpdateItems() override { return CanCommit(); }
    CmdAlbumItemCreateTempItemThread* CreateWorker() override;

    // The commit of the preparation, the output, and a second run when the action wants one.
    virtual void Finish(BOOL& keepRunning);
    virtual BOOL WaitsForIdleUi() { return TRUE; }
    // TRUE until the output asked for a second run: album-side updates are made once.
    virtual BOOL CanCommit() { return m_outputDone ? FALSE : TRUE; }
    virtual BOOL IsCancelled();
    virtual HANDLE GetCancelEvent();

    // The hooks, on the worker thread; they touch only what they are given and the action's
    // own fixed options. The flags the copy gets, and whether they are what a commit writes.
    virtual DWORD GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted) = 0;
    virtual void ConfigureLoader(ActionTempItem* tempItem, DWORD flags, ImageLoader& loader, BOOL& ok) = 0;
    // The pictures the action already holds for the item in place of its decoded file; FALSE
    // (the default) to decode the file.
    virtual BOOL SupplyBitmaps(ActionTempItem*, LtUserMemBitmapArray&) { return FALSE; }
    virtual void OnItemLoaded(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps, O2DLtGeneral& transform,
                              BOOL& ok) = 0;
    virtual void OnBeforeTransform(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps,
                                   O2DLtGeneral& transform, BOOL& ok) = 0;
    virtual void OnBeforeSave(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps, BOOL& ok) = 0;
    // After every item was prepared, on the worker thread.
    virtual void OnItemsPrepared(DWORD thumbnailIntervalMs, DWORD positionIntervalMs);

    virtual void RunAgain() { Run(TRUE); }
    // A worker over the locked items (with reuse over the temporary items already made), the
    // poll timer, and the started hint.
    virtual void Run(BOOL reuse);
    virtual BOOL WantsSecondRun() = 0;
    virtual BOOL Output() = 0;
    virtual void Retry() { RunAgain(); }

    // The items whose temporary item is prepared, in the action's order.
    void CollectPreparedItems(CPtrArray& out) const { GetPreparedItems(out); }
    // The file an output hands on: the prepared copy when there is one, else the item's own file.
    CString GetOutputPath(AlbumItem* item) const;
    const ActionState& GetState() const { return m_state; }
    BOOL IsOutputDone() const { return m_outputDone; }

protected:
    // The base's answer for the item: the flags that apply (needed) and those that require work
    // and may be written back (committable); FALSE without a worker or flags for the item.
    BOOL GetBaseFlags(ActionTempItem* tempItem, DWORD& needed, DWORD& committable) const;
    // The same with the hook's answer cleared first (no flags, not as committed), as the
    // converting form begins.
    BOOL StartConvertingFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted, DWORD& needed,
                              DWORD& committable) const
    {
        flags = 0;
        asCommitted = FALSE;
        return GetBaseFlags(tempItem, needed, committable);
    }
    static void BroadcastActionHint(int hintId);

    ActionState m_state;
    BOOL m_outputDone = FALSE;
};

// An action whose per-item hooks only agree, and which runs once: the outputs that hand the
// prepared files on as they are.
class PlainAction : public Action {
public:
    using Action::Action;

    void ConfigureLoader(ActionTempItem*, DWORD, ImageLoader&, BOOL& ok) override { ok = TRUE; }
    void OnItemLoaded(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral&, BOOL& ok) override { ok = TRUE; }
    void OnBeforeTransform(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral&, BOOL& ok) override { ok = TRUE; }
    void OnBeforeSave(ActionTempItem*, LtUserMemBitmapArray&, BOOL& ok) override { ok = TRUE; }
    BOOL WantsSecondRun() override { return FALSE; }
};

class ActionPrepareThread : public CmdAlbumItemPrepareThread {
public:
    using CmdAlbumItemPrepareThread::CmdAlbumItemPrepareThread;

    CreatedTempItem* CreateTempItem(AlbumItem* item) override;
    void AfterItems(DWORD thumbnailIntervalMs, DWORD positionIntervalMs) override;
    // In a second run, an item already prepared by the first is left as it is, and not rolled
    // back either.
    void RedoItem(int index) override;
    void UndoItem(int index) override;

    Action* GetAction() const;

private:
    std::unordered_set<AlbumItem*> m_reused;
};

// Hands the hooks of the preparation to the action that owns its worker.
class ActionTempItem : public PreparedTempItem {
public:
    using PreparedTempItem::PreparedTempItem;

    DWORD GetRequiredFlags(DWORD& required, BOOL& writeBack) override;
    void ConfigureLoader(DWORD required, ImageLoader& loader, BOOL& ok) override;
    BOOL SupplyBitmaps(LtUserMemBitmapArray& bitmaps) override;
    void AfterLoad(LtUserMemBitmapArray& bitmaps, O2DLtGeneral& transform, BOOL& ok) override;
    void BeforeTransform(LtUserMemBitmapArray& bitmaps, O2DLtGeneral& transform, BOOL& ok) override;
    void BeforeSave(LtUserMemBitmapArray& bitmaps, BOOL& ok) override;

    Action* GetAction() const;
};
