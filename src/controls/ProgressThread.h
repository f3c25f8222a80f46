#pragma once
// ProgressThread: the base of worker threads that show their progress in a floating window.
// The worker writes range, position, text and thumbnail under its state lock and tells the
// window thread; it never touches the window itself.
#include "outside/kernel/BaseBitmap.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "platform/core/Sync.h"
#include "platform/core/Threads.h"
#include "platform/core/WinTypes.h"

// Sent from the worker to its progress window after the state changed; the window reads it again.
#define WM_PROGRESSTHREAD_UPDATE 0x0507

class AlbumItem;
class ProgressThreadBar;

class ProgressThread : public CWinThread {
public:
    ProgressThread();
    // Ends and deletes a window thread still shown. A derived worker stops its own thread first.
    ~ProgressThread() override;

    // The worker's own stop: signal the cancel event, wait for the thread to end, reset the event.
    virtual void StopWork() = 0;
    // Signals the cancel event and returns at once; any thread.
    virtual void Cancel() = 0;
    virtual BOOL IsCancelled() = 0;
    virtual HANDLE GetCancelEvent() = 0;
    // TRUE when a window thread exists afterwards; FALSE only when CreateBar gave none.
    virtual BOOL ShowBar(BOOL showThumbnail);
    // FALSE when no window thread existed; else returns once the window is gone.
    virtual BOOL HideBar();
    // Window side: FALSE when the state lock was not had within the time-out (outputs untouched).
    virtual BOOL GetState(int* lower, int* upper, int* position, Kernel::CPtr<Kernel::CBaseBitmap>* thumbnail,
                          CString* text);
    // Whether the progress window carries a close box that asks this worker to cancel.
    virtual BOOL CanCancel() = 0;
    // The setters return FALSE when the state lock was not had within the time-out (nothing
    // changed); an unchanged range, position or text is not notified.
    virtual BOOL SetRange(int lower, int upper);
    virtual BOOL SetPos(int position);
    virtual BOOL SetText(CString text);
    virtual BOOL SetBitmap(Kernel::CPtr<Kernel::CBaseBitmap> bitmap);
    // A new window thread for this worker, or null for workers that show progress elsewhere.
    virtual ProgressThreadBar* CreateBar() = 0;

    // TRUE, restamping, when never stamped or at least `intervalMs` passed since the stamp.
    BOOL IsBitmapUpdateDue(DWORD intervalMs);
    BOOL IsTextUpdateDue(DWORD intervalMs);
    BOOL IsPosUpdateDue(DWORD intervalMs);
    // The picture the album view shows for the item; empty for a null item or without a view.
    Kernel::CPtr<Kernel::CBaseBitmap> GetItemThumbnail(AlbumItem* item);

    // The window thread, or null while no window is shown.
    ProgressThreadBar* GetBar() const { return bar; }

    // How long every taker of the state lock waits at most.
    static constexpr DWORD StateLockTimeout = 1000;

private:
    // Stores a change under the state lock; FALSE on time-out, `notify` false when unchanged.
    template <typename Change> BOOL ChangeState(Change change);
    static BOOL IsDue(DWORD& stamp, DWORD intervalMs);
    void DeleteBar();

    ProgressThreadBar* bar = nullptr;
    CMutex stateLock;
    int rangeLower = 0;
    int rangeUpper = 0;
    int position = 0;
    Kernel::CPtr<Kernel::CBaseBitmap> thumbnail;
    CString statusText;
    DWORD lastBitmapTick = 0;
    DWORD lastTextTick = 0;
    DWORD lastPosTick = 0;
};
