/*
 * Keeps the process-wide application pointer and runs the UI thread's message loop around it. Run
 * alternates between idle work, while the queue is empty, and pumping messages, and it leaves
 * through ExitInstance once PumpMessage returns FALSE. Threads without a Run of their own get the
 * plainer ThreadMessageLoop, handed to CWinThread during static initialisation. That loop filters
 * messages through AfxPreTranslateMessage, which picks the application's virtual or the bare
 * window walk by thread id.
 */
#include "platform/ui/WinApp.h"

#include <errno.h>

#include <atomic>

#include "platform/ui/DocView.h"
#include "platform/ui/Resources.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

std::atomic<CWinApp*> g_app{nullptr};

// The loop of threads with a queue that have no Run of their own.
int ThreadMessageLoop(CWinThread& thread)
{
    MSG msg;
    while (::GetMessage(&msg, nullptr, 0, 0)) {
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
    CWnd::DeleteTempMap();
    return thread.ExitInstance();
}

const bool g_loopInstalled = (CWinThread::SetMessageLoop(&ThreadMessageLoop), true);

} // namespace

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_strAppName(lpszAppName != nullptr ? lpszAppName : u"")
{
    (void)g_loopInstalled;
    AfxGetInstanceHandle(); // brings in the program's resources and the CString string loader
    AttachCurrentThread(); // the application runs on the thread that made it
    CWinApp* expected = nullptr;
    // The first application object wins: with one already registered the exchange fails and g_app
    // stays as it was.
    g_app.compare_exchange_strong(expected, this);
}

CWinApp::~CWinApp()
{
    CWinApp* expected = this;
    // Clears the pointer only when it is this object's, so destroying a second application leaves
    // the registered one in place.
    g_app.compare_exchange_strong(expected, nullptr);
}

CWinApp* AfxGetApp()
{
    return g_app.load();
}

CString AfxGetAppName()
{
    if (CWinApp* app = AfxGetApp(); app != nullptr && !app->m_strAppName.IsEmpty())
        return app->m_strAppName;
    if (CString title = LoadResString(AFX_IDS_APP_TITLE); !title.IsEmpty())
        return title;
    return CString::FromUtf8(program_invocation_short_name);
}

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pMainWnd : nullptr;
}

BOOL AfxPreTranslateMessage(MSG* pMsg)
{
    CWinApp* app = AfxGetApp();
    if (app != nullptr && app->m_nThreadID == GetCurrentThreadId())
        return app->PreTranslateMessage(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->PostMessage(WM_CLOSE);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    HWND stop = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
    return CWnd::WalkPreTranslateTree(stop, pMsg);
}

BOOL CWinApp::IsIdleMessage(MSG* pMsg)
{
    return AfxIsIdleMessage(pMsg);
}

BOOL CWinApp::PumpMessage()
{
    return AfxPumpMessage(&m_msgCur);
}

int CWinApp::ExitInstance()
{
    return static_cast<int>(m_msgCur.wParam);
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    // Run counts from 0. Pass 0 refreshes the command states and returns TRUE to be called again;
    // pass 1 deletes the temporary window objects and returns FALSE, which ends idling until
    // IsIdleMessage accepts a message.
    if (lCount <= 0) {
        // Bars and buttons bring their command states up to date.
        if (m_pMainWnd != nullptr && ::IsWindow(m_pMainWnd->m_hWnd)) {
            m_pMainWnd->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        // The other frames of this thread too, among them the floating bars' frames.
        for (HWND window : ::GetTopLevelWindows()) {
            auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(window));
            if (frame == nullptr || frame == m_pMainWnd || !::IsWindowVisible(window) ||
                ::GetWindowThreadProcessId(window, nullptr) != ::GetCurrentThreadId())
                continue;
            frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    if (lCount == 1)
        CWnd::DeleteTempMap();
    return FALSE;
}

int CWinApp::Run()
{
    bool idle = true;
    LONG idleCount = 0;
    MSG msg;
    for (;;) {
        // PM_NOREMOVE only looks, so the message stays queued for PumpMessage to take.
        while (idle && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(idleCount++))
                idle = false;
        // The body runs at least once: with idling over and the queue empty, PumpMessage is where
        // the thread waits.
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}
