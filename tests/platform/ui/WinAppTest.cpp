// The application's loop: idle processing until OnIdle declines, started again by each message,
// and the idle update of command states.
#include <gtest/gtest.h>

#include <vector>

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
            ::PostQuitMessage(0);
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

    app.Run();

    EXPECT_EQ(app.m_idleCounts, (std::vector<LONG>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(frame.m_work, 2);
    // Idle count 0 updates the main window and its descendants, once per idle round.
    EXPECT_EQ(frame.m_updates, 2);
    EXPECT_EQ(child.m_updates, 2);
}

} // namespace
