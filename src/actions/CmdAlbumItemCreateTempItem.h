#pragma once
// CmdAlbumItemCreateTempItem: the undoable command whose steps make temporary copies of album
// items on a worker thread; the UI thread polls the worker and finishes the step when it ends.
// CmdAlbumItemCreateTempItemThread is that worker, with a progress window whose close box
// stops it. Both are bases: the preparation command and the item actions derive from them.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/Sync.h"
#include "src/actions/CreatedTempItem.h"
#include "src/base/CountedList.h"
#include "src/controls/ProgressThread.h"
#include "src/document/Cmd.h"

#include <functional>
#include <memory>

class AlbumItem;
class CmdItemLock;
class CmdNotifyWnd;
class CmdAlbumItemCreateTempItemThread;

// The key of the poll timer, its period, and the progress throttles (thumbnail and text, position).
inline constexpr UINT TempItemTimerKey = 396;
inline constexpr UINT TempItemTimerMs = 100;
inline constexpr DWORD TempItemTextIntervalMs = 150;
inline constexpr DWORD TempItemPositionIntervalMs = 1000;

// The edge of the square thumbnail box of the standard progress window.
inline constexpr int ProgressThumbnailSize() { return 40; }

class CmdAlbumItemCreateTempItem : public CmdAlbumDocument {
    DECLARE_DYNAMIC(CmdAlbumItemCreateTempItem)

public:
    // The steps, numbered as the hint steps are.
    enum Step { StepNone = 0, StepDo = 1, StepRedo = 2, StepUndo = 3 };

    // Every item gains one reference.
    CmdAlbumItemCreateTempItem(UINT undoTextId, BOOL modifiesDocument, const CPtrArray& items);
    ~CmdAlbumItemCreateTempItem() override;
    CmdAlbumItemCreateTempItem(const CmdAlbumItemCreateTempItem&) = delete;
    CmdAlbumItemCreateTempItem& operator=(const CmdAlbumItemCreateTempItem&) = delete;

    void Do() override;
    // Both do nothing while a step runs.
    void Undo() override;
    void Redo() override;
    BOOL IsRunning() override;
    BOOL CanUndo() override;
    BOOL CanRedo() override;
    void ReleaseWorker() override;
    void OnTimer(UINT key) override;

    virtual void StartWorker();
    virtual void OnWorkerFinished(BOOL succeeded);
    virtual void LockItems();
    virtual void UnlockItems();
    // Empties out, then appends the items the lock commands hold, lock command by lock command.
    virtual void GetLockedItems(CPtrArray& out);
    // After Do and Redo: the worker's temporary items replace the command's.
    virtual void TakeCreatedItems();
    // The UI-thread end of a step that was not stopped; keepRunning TRUE leaves the step running.
    virtual void CommitCreatedItems(BOOL& keepRunning);
    // Whether no item is held in a way that keeps another step from running.
    virtual BOOL AreItemsFree() { return AreItemsNotWriteLocked(m_items.Items()); }
    // Whether a finished step waits while a modal dialog or long operation owns the interface.
    virtual BOOL WaitsForFrame() { return TRUE; }
    // The worker of a new step.
    virtual CmdAlbumItemCreateTempItemThread* CreateWorker();

    // Without adding a reference; null when the item has none.
    CreatedTempItem* GetCreatedTempItem(AlbumItem* item) const;
    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    AlbumItem* GetItem(int index) const;
    void GetItems(CPtrArray& out) const { out.Copy(m_items.Items()); }
    // Without adding references.
    void CopyCreatedItems(CreatedTempItemMap& out) const { CopyTempItems(m_createdItems, out, FALSE); }
    int GetStep() const { return m_step; }
    CmdAlbumItemCreateTempItemThread* GetWorker() const { return m_worker.get(); }
    CmdNotifyWnd* GetNotifyWnd() const { return m_notifyWnd.get(); }

protected:
    // A new worker over the locked items: a first run, or with reuse a run over the temporary
    // items already made; then the poll timer.
    void LaunchWorker(BOOL reuse);
    // Keeps a lock command the caller made (its one reference goes to the command).
    void AddLock(CmdItemLock* lock);
    void RemoveFromStacks();

    int m_step = StepNone;
    CTypedPtrArray<CPtrArray, CmdItemLock*> m_itemLocks;
    CountedList<AlbumItem> m_items;
    CreatedTempItemMap m_createdItems;
    std::unique_ptr<CmdNotifyWnd> m_notifyWnd;
    std::unique_ptr<CmdAlbumItemCreateTempItemThread> m_worker;
};

class CmdAlbumItemCreateTempItemThread : public ProgressThread {
public:
    // Takes a reference on the owner for the life of the worker.
    explicit CmdAlbumItemCreateTempItemThread(CmdAlbumItemCreateTempItem* owner);
    ~CmdAlbumItemCreateTempItemThread() override;
    CmdAlbumItemCreateTempItemThread(const CmdAlbumItemCreateTempItemThread&) = delete;
    CmdAlbumItemCreateTempItemThread& operator=(const CmdAlbumItemCreateTempItemThread&) = delete;

    BOOL InitInstance() override;

    // Ends the thread (waiting for it), then lets go of the items and temporary items.
    virtual void Stop();
    void StopWork() override { Stop(); }
    void Cancel() override;
    BOOL IsCancelled() override;
    HANDLE GetCancelEvent() override;
    BOOL CanCancel() override { return TRUE; }
    ProgressThreadBar* CreateBar() override;

    // A run over the items of the map that are also in the list, in the map's order, reusing
    // their temporary items.
    virtual BOOL Restart(const CPtrArray& items, int step, const CreatedTempItemMap& tempItems);
    // A run over the items, each gaining one reference.
    virtual BOOL Start(const CPtrArray& items, int step);
    virtual CString GetProgressText(long number, long count);
    // Whether the progress window shows the thumbnail of the item being prepared.
    virtual BOOL ShowsItemThumbnail() { return TRUE; }
    // The item's file (its link preferred); empty for camera raw files, which show no thumbnail.
    virtual CString GetItemPath(int index);
    // The number of items done; fewer than all when a stop was asked for.
    virtual int ProcessItems(DWORD thumbnailIntervalMs, DWORD positionIntervalMs);
    // As the loop over the items ends, done or stopped, before a stopped step is rolled back.
    virtual void EndItemLoop() {}
    // Runs only when every item was done.
    virtual void AfterItems(DWORD thumbnailIntervalMs, DWORD positionIntervalMs);
    virtual void ProcessItem(int index);
    // A new temporary item with one reference, or null when it cannot be initialised.
    virtual CreatedTempItem* CreateTempItem(AlbumItem* item);
    // The index's temporary item (no reference added): the one the map holds, else a new one
    // unless the item is a collection.
    virtual CreatedTempItem* GetTempItem(int index);

    // A thumbnail of at most 40 by 40 pixels; empty off fixed and network drives or when the
    // file does not load.
    Kernel::CPtr<Kernel::CBaseBitmap> LoadThumbnail(const CString& path);
    BOOL FindItem(AlbumItem* item, int& index) const;
    // Without adding references.
    void CopyTempItemsTo(CreatedTempItemMap& out) const { CopyTempItems(m_tempItems, out, FALSE); }
    int GetStep() const { return m_step; }
    int GetItemCount() const { return static_cast<int>(m_items.GetSize()); }
    AlbumItem* GetItem(int index) const;
    CmdAlbumItemCreateTempItem* GetOwner() const { return m_owner; }

protected:
    // Starts the thread at below-normal priority.
    BOOL Launch();
    // The thumbnail, the text and the position after the item of that index, each when due.
    void ShowProgress(int index, DWORD thumbnailIntervalMs, DWORD positionIntervalMs,
                      const std::function<CString(long, long)>& text);
    // A temporary item of that kind for this worker, with one reference, or null when it
    // cannot be initialised.
    template <class TempItem>
    CreatedTempItem* NewTempItem(AlbumItem* item)
    {
        return Initialised(new TempItem(this), item);
    }
    static CreatedTempItem* Initialised(CreatedTempItem* tempItem, AlbumItem* item);

    std::unique_ptr<CEvent> m_stopEvent;
    int m_step = 0;
    CountedList<AlbumItem> m_items;
    CreatedTempItemMap m_tempItems;
    CmdAlbumItemCreateTempItem* m_owner;
};
