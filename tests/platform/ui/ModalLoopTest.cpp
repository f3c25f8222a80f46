// The modal loop: nested loops end at their own level, WM_QUIT ends every level and is seen
// again by the loop outside, and the owner is disabled while a loop runs.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/WinApp.h"

namespace {

// Drives two nested modal loops with messages queued before the outer loop starts, then checks
// what each loop returned. The handlers of ModalWnd run on whichever loop is pumping: one starts
// the inner loop, others end a level or post WM_QUIT. Both results go into one vector, the inner
// one first, because the outer RunModalLoop cannot return while the handler that started the inner
// loop is still running.
constexpr UINT kStartInner = WM_APP + 1;
constexpr UINT kEndInner = WM_APP + 2;
constexpr UINT kEndOuter = WM_APP + 3;
constexpr UINT kQuit = WM_APP + 4;

class ModalWnd : public CWnd {
public:
    ModalWnd* m_inner = nullptr;
    std::vector<int>* m_results = nullptr;
    // Starts as TRUE, so a script in which no handler records the state fails the EXPECT_FALSE at
    // the end.
    BOOL m_ownerEnabledInside = TRUE;

protected:
    LRESULT OnStartInner(WPARAM, LPARAM)
    {
        // Blocks inside this handler, so messages still queued for the outer window are now
        // dispatched by the inner loop.
        m_results->push_back(m_inner->RunModalLoop(MLF_NOKICKIDLE));
        return 0;
    }
    LRESULT OnEndInner(WPARAM wParam, LPARAM)
    {
        // Runs inside the inner loop, whose owner is this window.
        m_ownerEnabledInside = IsWindowEnabled();
        // The value becomes the return value of the RunModalLoop call in OnStartInner, 7 in the
        // first script.
        m_inner->EndModalLoop(static_cast<int>(wParam));
        return 0;
    }
    LRESULT OnEndOuter(WPARAM wParam, LPARAM)
    {
        EndModalLoop(static_cast<int>(wParam));
        return 0;
    }
    LRESULT OnQuit(WPARAM wParam, LPARAM)
    {
        m_ownerEnabledInside = IsWindowEnabled();
        ::PostQuitMessage(static_cast<int>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ModalWnd, CWnd)
ON_MESSAGE(kStartInner, OnStartInner)
ON_MESSAGE(kEndInner, OnEndInner)
ON_MESSAGE(kEndOuter, OnEndOuter)
ON_MESSAGE(kQuit, OnQuit)
END_MESSAGE_MAP()

struct ModalScript {
    const char* name;
    std::vector<std::pair<UINT, WPARAM>> posts; // to the outer window, before the outer loop starts
    std::vector<int> results;                   // inner result, then outer result
    bool quitRemains;
};

class ModalLoop : public ::testing::TestWithParam<ModalScript> {};

TEST_P(ModalLoop, EndsAtTheRightLevel)
{
    const ModalScript& script = GetParam();
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, u"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ModalWnd outer;
    ModalWnd inner;
    ASSERT_TRUE(outer.CreateEx(0, nullptr, u"outer", WS_POPUP, 0, 0, 10, 10, owner.m_hWnd, nullptr));
    ASSERT_TRUE(inner.CreateEx(0, nullptr, u"inner", WS_POPUP, 0, 0, 10, 10, outer.m_hWnd, nullptr));
    std::vector<int> results;
    outer.m_inner = &inner;
    outer.m_results = &results;
    for (auto [message, wParam] : script.posts)
        outer.PostMessage(message, wParam);

    // With the quit script both levels return -1; the 5 passed to PostQuitMessage travels only in
    // WM_QUIT itself.
    results.push_back(outer.RunModalLoop(MLF_NOKICKIDLE));

    EXPECT_EQ(results, script.results);
    EXPECT_FALSE(outer.m_ownerEnabledInside);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_TRUE(outer.IsWindowEnabled());
    MSG msg;
    // msg is read only after PeekMessage has filled it. PM_REMOVE matters too: a WM_QUIT left in
    // the queue would end the loops of a later test on this thread.
    const BOOL quit = ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message == WM_QUIT;
    EXPECT_EQ(quit != FALSE, script.quitRemains);
    if (quit) {
        EXPECT_EQ(msg.wParam, 5u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ModalLoop,
    ::testing::Values(ModalScript{"InnerEndsThenOuter",
                                  {{kStartInner, 0}, {kEndInner, 7}, {kEndOuter, 3}},
                                  {7, 3},
                                  false},
                      ModalScript{"QuitEndsBothAndIsKept", {{kStartInner, 0}, {kQuit, 5}}, {-1, -1}, true}),
    [](const ::testing::TestParamInfo<ModalScript>& info) { return std::string(info.param.name); });

} // namespace
