#pragma once
// NotifyWnd: a hidden window that gives an object which is not a window keyed timers and a
// handle that worker threads post their results to; both come back on the UI thread.
#include "platform/core/Collections.h"
#include "platform/ui/Wnd.h"

// Messages that worker threads post to notification windows.
#define WM_XMLDESIGNPRINTINFO_NOTIFY (WM_USER + 264)
#define WM_XMLDESIGNSYNCBITMAP_NOTIFY1 (WM_USER + 265)
#define WM_XMLDESIGNSYNCBITMAP_NOTIFY2 (WM_USER + 266)
#define WM_METADATASYNC_NOTIFY (WM_USER + 267)
#define WM_WATCHEDFOLDERS_NOTIFY (WM_USER + 269)
// 1302: the asynchronous image loaders post it when results are ready.
#define WM_ASYNCIMAGELOADED (WM_USER + 278)

class NotifyWnd : public CWnd {
    DECLARE_DYNAMIC(NotifyWnd)
public:
    // Creates the window at once; construct it on the UI thread, whose loop runs its messages.
    NotifyWnd();
    // Stops the timers of the table and destroys the window, so no OnNotify follows.
    ~NotifyWnd() override;

    // Adds an entry even when the key runs already: the window then has one timer for the key
    // and the table two entries.
    void StartTimer(UINT intervalMs, UINT key);
    // Kills the timer of the first entry with the key and removes that entry; nothing when none.
    void StopTimer(UINT key);
    BOOL HasTimer(UINT key) const;
    BOOL IsTimerRunning(UINT key) const { return HasTimer(key); }
    // 0 for an index outside the table.
    UINT GetTimerKey(int index) const;
    int GetTimerInterval(int index) const;
    int GetTimerCount() const { return static_cast<int>(m_timerKeys.GetSize()); }

    // Called with the key of each timer tick; subclasses forward it to their owner.
    virtual void OnNotify(UINT key);
    using CWnd::OnNotify;

protected:
    void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    CUIntArray m_timerIds;
    CUIntArray m_timerKeys;
    CArray<int, int> m_timerIntervals;
};
