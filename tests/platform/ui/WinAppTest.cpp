// The application's loop: idle processing until OnIdle declines, started again by each message,
// and the idle update of command states.
#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "platform/core/Sync.h"

#include "platform/ui/WinApp.h"

namespace {

constexpr UINT kWork = WM_APP + 20;

class IdleApp : public CWinApp {
public:
    std::vector<LONG> m_idleCounts;
    int m_rounds = 0;

    BOOL OnIdle(LONG lCount) override
    {
        m_idleCounts.push_back(lCount);
        CWinApp::OnIdle(lCount);
        if (lCount < 2)
            return TRUE;
        // Each time idle processing ends, one more message arrives; the second time it is the end.
        if (++m_rounds == 1)
            ::PostMessage(m_pMainWnd->m_hWnd, kWork, 0, 0);
        else
            ::PostQuitMessage(4);
        return FALSE;
    }
};

class UpdatingWnd : public CWnd {
public:
    int m_updates = 0;
    int m_work = 0;

protected:
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM)
    {
        ++m_updates;
        return 0;
    }
    LRESULT OnWork(WPARAM, LPARAM)
    {
        ++m_work;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(UpdatingWnd, CWnd)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(kWork, OnWork)
END_MESSAGE_MAP()

TEST(WinAppRun, IdleCountStartsAgainAfterEachMessage)
{
    IdleApp app;
    UpdatingWnd frame;
    UpdatingWnd child;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 5, 5), &frame, 3));
    app.m_pMainWnd = &frame;
    MSG drain;
    while (::PeekMessage(&drain, nullptr, 0, 0, PM_REMOVE)) {
    }
    ::PostMessage(frame.m_hWnd, kWork, 0, 0);

    EXPECT_EQ(app.Run(), 4) << "the exit code is the one the quit carries";

    EXPECT_EQ(app.m_idleCounts, (std::vector<LONG>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(frame.m_work, 2);
    // Idle count 0 updates the main window and its descendants, once per idle round.
    EXPECT_EQ(frame.m_updates, 2);
    EXPECT_EQ(child.m_updates, 2);
}

// A user-interface thread: its Run is the layer's message loop, which ends on WM_QUIT.
class WindowThread : public CWinThread {
public:
    HWND m_window = nullptr;
    std::promise<HWND> m_started;

    BOOL InitInstance() override
    {
        m_window = ::CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                    nullptr);
        m_started.set_value(m_window);
        return TRUE;
    }
    int ExitInstance() override
    {
        ::DestroyWindow(m_window);
        return 7;
    }
};

TEST(WinThreadLoop, RunsMessagesUntilQuit)
{
    WindowThread thread;
    thread.m_bAutoDelete = FALSE;
    ASSERT_TRUE(thread.CreateThread());
    HWND window = thread.m_started.get_future().get();
    ::SetWindowText(window, u"from the main thread"); // a cross-thread send, served by the thread's loop
    EXPECT_EQ(::GetWindowTextLength(window), 20);
    EXPECT_EQ(::GetWindowThreadProcessId(window, nullptr), thread.m_nThreadID);
    ASSERT_TRUE(::PostThreadMessage(thread.m_nThreadID, WM_QUIT, 0, 0));
    ASSERT_EQ(::WaitForSingleObject(thread.m_hThread, INFINITE), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    ASSERT_TRUE(::GetExitCodeThread(thread.m_hThread, &exitCode));
    EXPECT_EQ(exitCode, 7u);
    EXPECT_FALSE(::IsWindow(window));
}

} // namespace
