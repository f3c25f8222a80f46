#pragma once
// CWinApp: the application object, whose Run is the UI thread's message loop with idle
// processing, and the last stop of command routing.
#include "platform/core/Threads.h"
#include "platform/ui/Wnd.h"

class CWinApp : public CCmdTarget, public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // GetMessage, PreTranslateMessage, dispatch; OnIdle(count) while the queue is empty until it
    // returns FALSE, the count starting again after each message that is not a paint or a
    // repeated mouse move. Ends with ExitInstance on WM_QUIT.
    int Run() override;
    // The exit code that WM_QUIT carried.
    int ExitInstance() override;
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual BOOL PumpMessage();

    CWnd* m_pMainWnd = nullptr;
    MSG m_msgCur; // the message PumpMessage took last
    CString m_strAppName;
};

// The application object, or nullptr before one exists.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
// The application's PreTranslateMessage on the thread that runs it, else the window tree's.
BOOL AfxPreTranslateMessage(MSG* pMsg);
