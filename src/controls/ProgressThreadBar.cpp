/*
 * Runs one progress window on a thread of its own, from its creation to its destruction. Start
 * launches the thread, and InitInstance does all of its work: it makes the hidden owner and the
 * window, signals the ready event, pumps messages until a stop is requested and destroys both
 * windows. Other threads reach the window through the handle kept under the bar lock, which is set
 * only while the loop can serve it. The stop and ready events are manual-reset, and Stop clears
 * both for the next run.
 */
#include "src/controls/ProgressThreadBar.h"

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/CommonProgressThreadDlg.h"
#include "src/controls/ProgressThread.h"
#include "src/controls/ProgressThreadRack.h"

#include <utility>

BOOL ProgressThreadParentUI::CreateHidden()
{
    if (m_hWnd != nullptr)
        return TRUE;
    if (!CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr))
        return FALSE;
    // GetMessage blocks while the queue is empty; the timer's messages bring the loop back to its
    // check of the stop event.
    SetTimer(PumpTimerId, PumpTimerMs, nullptr);
    return TRUE;
}

ProgressThreadBar::ProgressThreadBar(ProgressThread* ownerThread)
    : stopEvent(new CEvent(FALSE, TRUE)), readyEvent(new CEvent(FALSE, TRUE)), owner(ownerThread)
{
    // Stop waits on the thread handle and the events are deleted here, so the object must not
    // delete itself when its thread ends.
    m_bAutoDelete = FALSE;
    ProgressThreadRack::GetRack().Register(this);
}

ProgressThreadBar::~ProgressThreadBar()
{
    // The thread must have ended before the events it uses are deleted.
    Stop();
    delete stopEvent;
    delete readyEvent;
    ProgressThreadRack::GetRack().Unregister(this);
}

BOOL ProgressThreadBar::Start(BOOL thumbnail)
{
    Stop();
    showThumbnail = thumbnail;
    // CreateThread stores a new handle in this member, so the old one would leak if it were not
    // closed first.
    if (m_hThread != nullptr) // an earlier run, ended by Stop
        CloseHandle(std::exchange(m_hThread, nullptr));
    if (!CreateThread(0, 0, nullptr)) {
        readyEvent->SetEvent(); // nobody will make a window: let the worker go on without one
        return FALSE;
    }
    SetThreadPriority(THREAD_PRIORITY_NORMAL);
    return TRUE;
}

void ProgressThreadBar::Stop()
{
    // The event is set before the wake-up message, so the loop finds the request when it checks
    // again. A thread that has already ended has a signalled handle, and the wait returns at once.
    stopEvent->SetEvent();
    if (m_hThread != nullptr) {
        // Wakes the loop at once; the owner window's timer would within its interval anyway.
        PostThreadMessage(m_nThreadID, WM_NULL, 0, 0);
        WaitForSingleObject(m_hThread, INFINITE);
    }
    // Reset only after the thread has ended; done earlier, the loop could miss the request and the
    // wait would never finish.
    stopEvent->ResetEvent();
    readyEvent->ResetEvent();
}

BOOL ProgressThreadBar::NotifyChanged()
{
    HWND hwnd = GetWindowHandle();
    if (hwnd == nullptr || !::IsWindow(hwnd))
        return FALSE;
    // Waits for the refresh, but never longer than a state-lock taker would: a window thread
    // that is busy elsewhere must not hold the worker up.
    DWORD_PTR result = 0;
    return SendMessageTimeout(hwnd, WM_PROGRESSTHREAD_UPDATE, 0, 0, SMTO_NORMAL, ProgressThread::StateLockTimeout,
                              &result) != 0
               ? TRUE
               : FALSE;
}

BOOL ProgressThreadBar::InitInstance()
{
    // The window objects are made and used here because a window's messages go to the queue of the
    // thread that created it.
    window = CreateProgressWindow(showThumbnail);
    if (window == nullptr) {
        readyEvent->SetEvent();
        return FALSE;
    }
    auto* parent = new ProgressThreadParentUI;
    if (!parent->CreateHidden()) {
        delete parent;
        delete std::exchange(window, nullptr);
        readyEvent->SetEvent();
        return FALSE;
    }
    CSize content;
    window->GetContentSize(content);
    const CSize size = window->GetWindowSizeForContent(content);
    const BOOL created = window->CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_ARROW)), u"",
                                          WS_POPUP, 0, 0, size.cx, size.cy, parent->m_hWnd, nullptr);
    if (created) {
        CSingleLock lock(&barLock, TRUE);
        windowHandle = window->m_hWnd;
    }
    // Signalled also when the window could not be created, since WaitUntilReady has no time-out.
    readyEvent->SetEvent();
    if (created) {
        ProgressThreadRack::GetRack().PlaceNew(this);
        while (PumpMessage()) {
        }
        // The handle is withdrawn before the windows are destroyed, so GetWindowHandle stops
        // giving it out. The lock ends with this block and is not held during the destruction.
        CSingleLock lock(&barLock, TRUE);
        windowHandle = nullptr;
    }
    // The window goes before its owner, because destroying an owner also destroys the windows it
    // owns.
    window->DestroyWindow();
    parent->DestroyWindow();
    delete std::exchange(window, nullptr);
    delete parent;
    // FALSE makes CWinThread skip its own message loop and end the thread, as the loop above has
    // already run.
    return FALSE;
}

BOOL ProgressThreadBar::PumpMessage()
{
    // A zero time-out only polls the event; the waiting is done by GetMessage below.
    if (WaitForSingleObject(*stopEvent, 0) == WAIT_OBJECT_0)
        return FALSE;
    MSG msg;
    if (!GetMessage(&msg, nullptr, 0, 0))
        return FALSE;
    if (!AfxPreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return TRUE;
}

void ProgressThreadBar::WaitUntilReady()
{
    WaitForSingleObject(*readyEvent, INFINITE);
}

HWND ProgressThreadBar::GetWindowHandle()
{
    CSingleLock lock(&barLock);
    if (!lock.Lock(WindowHandleTimeout))
        return nullptr;
    return windowHandle;
}

ProgressThreadDlg* CommonProgressThreadBar::CreateProgressWindow(BOOL thumbnail)
{
    return new CommonProgressThreadDlg(GetOwner(), thumbnail);
}
