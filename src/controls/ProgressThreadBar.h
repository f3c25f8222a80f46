#pragma once
// ProgressThreadBar: the user-interface thread of one progress window, with its own message
// queue; CommonProgressThreadBar makes the standard window.
#include "platform/core/Sync.h"
#include "platform/core/Threads.h"
#include "platform/core/WinTypes.h"
#include "platform/ui/Wnd.h"

class ProgressThread;
class ProgressThreadDlg;

// The hidden owner of a progress window; its timer keeps the window thread's pump turning, so a
// stop request is seen even when no other message comes.
class ProgressThreadParentUI : public CWnd {
public:
    BOOL CreateHidden();
    static constexpr UINT_PTR PumpTimerId = 278;
    static constexpr UINT PumpTimerMs = 100;
};

class ProgressThreadBar : public CWinThread {
public:
    // Registers with the rack.
    explicit ProgressThreadBar(ProgressThread* owner);
    // Stops the thread (returns once its windows are gone) and unregisters.
    ~ProgressThreadBar() override;

    // Ends an earlier run, then starts the thread that makes and runs the window.
    virtual BOOL Start(BOOL showThumbnail);
    // Never on the window thread itself: it waits for that thread to end.
    virtual void Stop();
    // Sends WM_PROGRESSTHREAD_UPDATE to the window and returns once it has refreshed; FALSE
    // when there is no window.
    virtual BOOL NotifyChanged();
    virtual ProgressThreadDlg* CreateProgressWindow(BOOL showThumbnail) = 0;

    BOOL InitInstance() override;
    // One step of the window thread's loop; FALSE ends it (stop requested or WM_QUIT).
    virtual BOOL PumpMessage();

    // Waits until the window exists or the thread gave up making it.
    void WaitUntilReady();
    // The window while the loop runs; null after the time-out on the handle lock.
    HWND GetWindowHandle();
    ProgressThread* GetOwner() const { return owner; }
    // The window object, for the window thread and for tests that wait on it.
    ProgressThreadDlg* GetWindow() const { return window; }

    static constexpr DWORD WindowHandleTimeout = 1000;

private:
    void RunWindow();

    CEvent* stopEvent;
    CEvent* readyEvent;
    ProgressThread* owner;
    BOOL showThumbnail = FALSE;
    HWND windowHandle = nullptr;
    CMutex barLock;
    ProgressThreadDlg* window = nullptr;
};

class CommonProgressThreadBar : public ProgressThreadBar {
public:
    using ProgressThreadBar::ProgressThreadBar;
    ProgressThreadDlg* CreateProgressWindow(BOOL showThumbnail) override;
};
