// Scripted scenarios over one thread's queue: order, filters, removal, destroyed windows,
// WM_QUIT, paint and timers, with a clock the test moves by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"

namespace {

// Runs the message queue of the test's own thread through scripts and through single tests. A
// scenario is a list of steps built by small helper functions; one parameterized test plays it
// step by step against real windows, with a clock that moves only when a step says so. The tests
// after it cover window handles and relations, message hooks, pointer position and time, the
// posting quota and registered names. The tests share one thread and so one queue, which is why
// each has to leave no messages, timers or hooks behind. All windows use the class registered
// here, whose procedure is the default one.
LPCTSTR TestClass()
{
    // The lambda runs on the first call only, so the class is registered once however many tests
    // ask for its name.
    static LPCTSTR name = [] {
        WNDCLASS info;
        info.lpfnWndProc = &DefWindowProc;
        info.lpszClassName = u"QueueTestWindow";
        RegisterClass(&info);
        return u"QueueTestWindow";
    }();
    return name;
}

enum class Op { Post, PostThread, Peek, Destroy, Quit, SetTimer, KillTimer, Advance, ShowAndInvalidate, Dispatch };

// The helpers below fill this by position, so the order of the fields matters; a new field belongs
// at the end, with a default.
struct Step {
    Op op;
    int window = 0;      // index into the scenario's windows; -1 for none
    UINT message = 0;    // message to post, or the expected message (0: nothing expected)
    UINT filterMin = 0;
    UINT filterMax = 0;
    UINT flags = PM_REMOVE;
    UINT_PTR value = 0;  // timer id (100 ms timers) or clock step; expected wParam for peeks when non-zero
    // When false, a peek looks at the messages of all windows, whatever the window index says.
    bool filterWindow = false;
};

Step Post(int window, UINT message) { return {Op::Post, window, message}; }
Step PostThread(UINT message) { return {Op::PostThread, -1, message}; }
// A range of 0 to 0 means no filter, as in PeekMessage itself. The window index is -1 because the
// peek is not tied to a window.
Step Take(UINT expected, UINT min = 0, UINT max = 0) { return {Op::Peek, -1, expected, min, max, PM_REMOVE}; }
// Like Take, but the message stays in the queue, so the same one can be looked at again.
Step Look(UINT expected, UINT min = 0, UINT max = 0) { return {Op::Peek, -1, expected, min, max, PM_NOREMOVE}; }
Step TakeFrom(int window, UINT expected) { return {Op::Peek, window, expected, 0, 0, PM_REMOVE, 0, true}; }
// Puts the timer id into value, which the peek then compares with wParam, so a different timer
// coming due fails the step.
Step TakeTimer(UINT_PTR id) { return {Op::Peek, -1, WM_TIMER, 0, 0, PM_REMOVE, id}; }
// Expected message 0 turns the peek round: it must find nothing in the range.
Step Nothing(UINT min = 0, UINT max = 0) { return Take(0, min, max); }
Step Destroy(int window) { return {Op::Destroy, window}; }
Step Quit() { return {Op::Quit}; }
Step StartTimer(int window, UINT_PTR id) { return {Op::SetTimer, window, 0, 0, 0, 0, id, false}; }
Step StopTimer(int window, UINT_PTR id) { return {Op::KillTimer, window, 0, 0, 0, 0, id}; }
Step Advance(ULONGLONG ms) { return {Op::Advance, -1, 0, 0, 0, 0, static_cast<UINT_PTR>(ms)}; }
Step ShowAndInvalidate(int window) { return {Op::ShowAndInvalidate, window}; }
// Names no message: it dispatches the one the last successful peek returned.
Step DispatchTaken() { return {Op::Dispatch}; }

struct Scenario {
    // Becomes part of the test's name, so it must be unique and made of letters and digits only.
    const char* name;
    // How many popup windows to create before the first step; steps name them by index from 0.
    int windows;
    std::vector<Step> steps;
};

class MessageQueueScenario : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override
    {
        // The clock refers to this fixture, so TearDown has to take it away again before the
        // fixture is destroyed.
        SetMessageClock([this] { return m_now; });
        MSG drain;
        // Empties the queue of anything an earlier test on this thread left behind, as it would
        // otherwise turn up in the first peek.
        while (PeekMessage(&drain, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    void TearDown() override { SetMessageClock({}); }

    // In milliseconds. Only differences count, since the timers are measured from whenever they
    // were set.
    ULONGLONG m_now = 1000000;
};

TEST_P(MessageQueueScenario, RunsAsScripted)
{
    const Scenario& scenario = GetParam();
    std::vector<HWND> windows;
    for (int i = 0; i < scenario.windows; ++i)
        windows.push_back(CreateWindowEx(0, TestClass(), u"", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr));
    // Gives null for -1. Any other index outside the list throws from at(), so a mistyped script
    // fails instead of reading past the end.
    auto window = [&](int index) { return index < 0 ? nullptr : windows.at(static_cast<size_t>(index)); };

    MSG last{};
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
        const Step& step = scenario.steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        switch (step.op) {
        case Op::Post:
            // Posting must succeed exactly when the window still exists. In
            // PostToDestroyedWindowIsDropped the third post goes to window 0 after its destruction
            // and has to return FALSE.
            EXPECT_EQ(PostMessage(window(step.window), step.message, 0, 0), IsWindow(window(step.window)));
            break;
        case Op::PostThread:
            // A thread message has no window, yet it keeps its place in order between messages
            // posted to windows.
            EXPECT_TRUE(PostThreadMessage(GetQueueThreadId(), step.message, 0, 0));
            break;
        case Op::Peek: {
            MSG msg{};
            const HWND filter = step.filterWindow ? window(step.window) : nullptr;
            const BOOL got = PeekMessage(&msg, filter, step.filterMin, step.filterMax, step.flags);
            if (step.message == 0) {
                EXPECT_FALSE(got) << "unexpected message " << msg.message;
            } else {
                ASSERT_TRUE(got) << "expected message " << step.message;
                EXPECT_EQ(msg.message, step.message);
                // Value 0 means the script does not care about wParam.
                if (step.value != 0) {
                    EXPECT_EQ(msg.wParam, step.value);
                }
                // Kept for a later Dispatch step; a peek that finds nothing leaves the earlier
                // message in place.
                last = msg;
            }
            break;
        }
        case Op::Destroy:
            EXPECT_TRUE(DestroyWindow(window(step.window)));
            break;
        case Op::Quit:
            // The quit is held back rather than queued in turn: Quit(), Post(0, kA) gives kA first
            // and WM_QUIT after it. A peek with a range that excludes WM_QUIT, or with a window
            // filter, must not use it up.
            PostQuitMessage(3);
            break;
        case Op::SetTimer:
            // Setting an id again restarts its period. In TimerSetTwiceWithOneIdFiresAsOne the
            // timer is set at 0 and again at 50, so it is due at 150: nothing comes at 110, one
            // message at 150 and the next at 250.
            EXPECT_EQ(SetTimer(window(step.window), step.value, 100, nullptr), step.value);
            break;
        case Op::KillTimer:
            EXPECT_TRUE(KillTimer(window(step.window), step.value));
            break;
        case Op::Advance:
            // Time stands still between these steps, so the edge can be tested exactly: after 99
            // ms a 100 ms timer is silent, and 1 ms later it is due.
            m_now += step.value;
            break;
        case Op::ShowAndInvalidate:
            // Shown first, because a hidden window gets no WM_PAINT however much of it is invalid.
            ShowWindow(window(step.window), SW_SHOW);
            InvalidateRect(window(step.window), nullptr, TRUE);
            break;
        case Op::Dispatch:
            // Taking WM_PAINT does not validate the window, so the script can take it twice. Only
            // dispatching it to the default procedure clears the invalid area, and then the
            // waiting timer gets its turn.
            DispatchMessage(&last);
            break;
        }
    }
    // The result is not checked, because a script may have destroyed some of these windows itself.
    // Destruction also ends the timers a script left running.
    for (HWND hwnd : windows)
        DestroyWindow(hwnd);
}

// These three are consecutive, so kA to kC can serve as a filter range that leaves out WM_TIMER.
constexpr UINT kA = WM_USER + 1;
constexpr UINT kB = WM_USER + 2;
constexpr UINT kC = WM_USER + 3;
// Filtered by ranges of exactly one message, to show that its neighbours stay queued and keep
// their order.
constexpr UINT kImageLoaded = WM_USER + 278;
constexpr UINT kBrushRendered = WM_USER + 273;

INSTANTIATE_TEST_SUITE_P(
    Scripts, MessageQueueScenario,
    ::testing::Values(
        Scenario{"PostsComeOutInOrder", 2, {Post(0, kA), Post(1, kB), Post(0, kC), Take(kA), Take(kB), Take(kC), Nothing()}},
        Scenario{"RangeTakesOnlyItsMessagesAndKeepsTheRest",
                 1,
                 {Post(0, kA), Post(0, WM_MOUSEMOVE), Post(0, kB), Take(WM_MOUSEMOVE, WM_MOUSEFIRST, WM_MOUSELAST),
                  Nothing(WM_MOUSEFIRST, WM_MOUSELAST), Take(kA), Take(kB), Nothing()}},
        Scenario{"NoRemoveLeavesTheMessage",
                 1,
                 {Post(0, WM_LBUTTONUP), Look(WM_LBUTTONUP, WM_LBUTTONUP, WM_LBUTTONUP),
                  Look(WM_LBUTTONUP, WM_LBUTTONUP, WM_LBUTTONUP), Take(WM_LBUTTONUP), Nothing()}},
        Scenario{"RemovePurgesOnlyTheAskedMessage",
                 1,
                 {Post(0, kImageLoaded), Post(0, kBrushRendered), Post(0, kImageLoaded), Post(0, kA),
                  Take(kImageLoaded, kImageLoaded, kImageLoaded), Take(kImageLoaded, kImageLoaded, kImageLoaded),
                  Nothing(kImageLoaded, kImageLoaded), Take(kBrushRendered), Take(kA), Nothing()}},
        Scenario{"WindowFilter", 2, {Post(0, kA), Post(1, kB), TakeFrom(1, kB), TakeFrom(1, 0), Take(kA), Nothing()}},
        Scenario{"ThreadMessagesKeepTheirPlace", 1, {Post(0, kA), PostThread(kB), Post(0, kC), Take(kA), Take(kB), Take(kC)}},
        Scenario{"PostToDestroyedWindowIsDropped",
                 2,
                 {Post(0, kA), Post(1, kB), Destroy(0), Post(0, kC), Take(kB), Nothing()}},
        Scenario{"QuitComesAfterPostedMessages", 1, {Quit(), Post(0, kA), Take(kA), Take(WM_QUIT), Nothing()}},
        Scenario{"QuitComesToALookWhoseRangeHoldsIt", 1, {Quit(), Take(WM_QUIT, WM_NULL, WM_QUIT), Nothing()}},
        Scenario{"PurgingOnesOwnNoticesLeavesTheQuitForTheLoop",
                 1,
                 {Post(0, kImageLoaded), Quit(), Take(kImageLoaded, kImageLoaded, kImageLoaded),
                  Nothing(kImageLoaded, kImageLoaded), Look(WM_QUIT), Take(WM_QUIT), Nothing()}},
        Scenario{"ALookAtOneWindowLeavesTheQuit", 1, {Quit(), TakeFrom(0, 0), Take(WM_QUIT), Nothing()}},
        Scenario{"TimerWaitsUntilDue", 1, {StartTimer(0, 5), Advance(99), Nothing(), Advance(1), TakeTimer(5), Nothing()}},
        Scenario{"TimerComesOnlyWhenNothingElseIsQueued",
                 1,
                 {StartTimer(0, 5), Advance(150), Post(0, kA), Take(kA), TakeTimer(5), Nothing()}},
        Scenario{"TimerSetTwiceWithOneIdFiresAsOne",
                 1,
                 {StartTimer(0, 5), Advance(50), StartTimer(0, 5), Advance(60), Nothing(), Advance(40),
                  TakeTimer(5), Nothing(), Advance(100), TakeTimer(5), Nothing()}},
        Scenario{"KilledTimerStops", 1, {StartTimer(0, 5), Advance(150), StopTimer(0, 5), Nothing()}},
        Scenario{"TimersOfADestroyedWindowStop", 1, {StartTimer(0, 5), Destroy(0), Advance(150), Nothing()}},
        Scenario{"TimerOutsideTheFilterWaits",
                 1,
                 {StartTimer(0, 5), Advance(150), Nothing(kA, kC), TakeTimer(5)}},
        Scenario{"PaintAfterPostedBeforeTimerUntilValidated",
                 1,
                 {StartTimer(0, 5), Advance(150), ShowAndInvalidate(0), Post(0, kA), Take(kA), Take(WM_PAINT),
                  Take(WM_PAINT), DispatchTaken(), TakeTimer(5), Nothing()}}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

// The second window may take over the place of the first in the window table, but its handle must
// still differ. Calls with the old handle then fail instead of reaching a stranger.
TEST(WindowHandles, StaleHandleNeverNamesALaterWindow)
{
    HWND first = CreateWindowEx(0, TestClass(), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(DestroyWindow(first));
    HWND second = CreateWindowEx(0, TestClass(), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(IsWindow(second));
    EXPECT_FALSE(PostMessage(first, WM_USER, 0, 0));
    EXPECT_EQ(SendMessage(first, WM_GETTEXTLENGTH, 0, 0), 0);
    DestroyWindow(second);
}

TEST(WindowHandles, SiblingsComeInCreationOrderEvenInReusedSlots)
{
    HWND top = CreateWindowEx(0, TestClass(), u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    // For a child window the menu parameter carries the control id, hence the cast.
    const auto child = [&](int id) {
        return CreateWindowEx(0, TestClass(), u"", WS_CHILD, 0, 0, 1, 1, top, reinterpret_cast<HMENU>(id), nullptr,
                              nullptr);
    };
    HWND a = child(1), b = child(2), c = child(3);
    DestroyWindow(a);
    HWND d = child(4); // takes the slot a left
    // The order must follow creation, not position in the table: d sits where a was, yet it comes
    // last, so the chain is b, c, d.
    EXPECT_EQ(GetWindow(top, GW_CHILD), b);
    EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), c);
    EXPECT_EQ(GetWindow(c, GW_HWNDNEXT), d);
    EXPECT_EQ(GetWindow(d, GW_HWNDNEXT), nullptr);
    EXPECT_EQ(GetWindow(d, GW_HWNDPREV), c);
    DestroyWindow(top);
}

TEST(WindowHandles, ParentOwnerAndControlIds)
{
    HWND top = CreateWindowEx(0, TestClass(), u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowEx(0, TestClass(), u"", WS_CHILD, 5, 5, 10, 10, top, reinterpret_cast<HMENU>(42),
                                nullptr, nullptr);
    HWND grandChild = CreateWindowEx(0, TestClass(), u"", WS_CHILD, 1, 1, 2, 2, child, reinterpret_cast<HMENU>(7),
                                     nullptr, nullptr);
    // A popup given a child as its owner is owned by the child's top-level window.
    HWND popup = CreateWindowEx(0, TestClass(), u"", WS_POPUP, 0, 0, 5, 5, child, nullptr, nullptr, nullptr);
    EXPECT_EQ(GetDlgItem(top, 42), child);
    // The id 7 exists one level further down, and GetDlgItem searches direct children only.
    EXPECT_EQ(GetDlgItem(top, 7), nullptr);
    EXPECT_EQ(GetDlgCtrlID(grandChild), 7);
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetParent(popup), top);
    EXPECT_EQ(GetWindow(popup, GW_OWNER), top);
    EXPECT_TRUE(IsChild(top, grandChild));
    // An owned popup is not a child, although GetParent gives its owner. IsChild follows the child
    // relation only, at any depth.
    EXPECT_FALSE(IsChild(top, popup));
    RECT rect;
    ASSERT_TRUE(GetWindowRect(grandChild, &rect));
    // Screen coordinates add up the chain: left is 0 + 5 + 1 = 6, and bottom is 0 + 5 + 1 + 2 = 8.
    EXPECT_EQ(rect.left, 6);
    EXPECT_EQ(rect.bottom, 8);
    // Destroying a window takes its descendants and the popups it owns with it.
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_FALSE(IsWindow(grandChild));
    EXPECT_FALSE(IsWindow(popup));
}

// Hooks see a message that is peeked and then retrieved, with the removal flag of each look.
std::vector<std::pair<UINT, WPARAM>> g_hookLog;
// Global because a hook is a plain function that can carry no state, and each hook passes its own
// handle to CallNextHookEx.
HHOOK g_olderHook = nullptr;
HHOOK g_newerHook = nullptr;

LRESULT OlderHook(int code, WPARAM wParam, LPARAM lParam)
{
    // For this kind of hook lParam points to the message and wParam tells whether it is being
    // removed. The 100 marks the entries of the older hook in the shared log.
    g_hookLog.emplace_back(reinterpret_cast<MSG*>(lParam)->message, wParam + 100);
    return CallNextHookEx(g_olderHook, code, wParam, lParam);
}

LRESULT NewerHook(int code, WPARAM wParam, LPARAM lParam)
{
    g_hookLog.emplace_back(reinterpret_cast<MSG*>(lParam)->message, wParam);
    // Without this call the older hook would never run, as it is reached only through the newer
    // one.
    return CallNextHookEx(g_newerHook, code, wParam, lParam);
}

TEST(MessageHooks, SeePeekedThenRetrievedMessagesNewestFirst)
{
    HWND hwnd = CreateWindowEx(0, TestClass(), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    g_olderHook = SetWindowsHookEx(WH_GETMESSAGE, &OlderHook, nullptr, GetQueueThreadId());
    g_newerHook = SetWindowsHookEx(WH_GETMESSAGE, &NewerHook, nullptr, GetQueueThreadId());
    g_hookLog.clear();
    PostMessage(hwnd, WM_LBUTTONDOWN, 0, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_NOREMOVE));
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    // Removed before the log is compared, so that a failed check cannot leave hooks installed for
    // later tests.
    UnhookWindowsHookEx(g_newerHook);
    UnhookWindowsHookEx(g_olderHook);
    // Two looks with two hooks each make four entries. PM_NOREMOVE is 0 and PM_REMOVE is 1, so the
    // second numbers are 0, 100, 1 and 101; GetMessage counts as a look that removes.
    const std::vector<std::pair<UINT, WPARAM>> expected{{WM_LBUTTONDOWN, PM_NOREMOVE},
                                                        {WM_LBUTTONDOWN, PM_NOREMOVE + 100},
                                                        {WM_LBUTTONDOWN, PM_REMOVE},
                                                        {WM_LBUTTONDOWN, PM_REMOVE + 100}};
    EXPECT_EQ(g_hookLog, expected);
    DestroyWindow(hwnd);
}

TEST(MessageQueue, TranslateGivesTheCharacterNext)
{
    HWND hwnd = CreateWindowEx(0, TestClass(), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    PostMessage(hwnd, WM_KEYDOWN, 'Q', 1);
    // Queued before the translation, so the test can show that the character goes in front of it
    // rather than to the end.
    PostMessage(hwnd, WM_KEYUP, 'Q', 1);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_TRUE(TranslateMessage(&msg));
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_CHAR));
    // The key code is the capital letter whatever the shift state; with no shift held down, the
    // character is the small one.
    EXPECT_EQ(msg.wParam, static_cast<WPARAM>('q'));
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYUP));
    DestroyWindow(hwnd);
}

TEST(MessageQueue, InputKeepsItsPositionAndTime)
{
    HWND hwnd = CreateWindowEx(0, TestClass(), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    MSG input;
    input.hwnd = hwnd;
    input.message = WM_LBUTTONDOWN;
    input.time = 1234;
    input.pt = POINT{5, -6};
    // PostInputMessage keeps the time and position it is given, so both can be compared exactly
    // after retrieval.
    ASSERT_TRUE(PostInputMessage(input));
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.time, 1234u);
    EXPECT_EQ(GetMessageTime(), 1234u);
    // x is in the low word and y in the high word. The -6 becomes 0xFFFA, so the whole value is
    // 0xFFFA0005.
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(5, -6)));
    // A timer that follows finds the pointer where the input left it.
    ASSERT_NE(SetTimer(hwnd, 7, 0, nullptr), 0u);
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
    EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(5, -6)));
    KillTimer(hwnd, 7);
    DestroyWindow(hwnd);
    // Input for a destroyed window is refused, just like an ordinary post.
    EXPECT_FALSE(PostInputMessage(input));
}

// A worker's notice, a key and a paint name no place: they, and the timer after them, keep the
// pointer where the last pointer input left it.
TEST(MessageQueue, MessagesWithoutAPlaceKeepThePointerWhereInputLeftIt)
{
    // Visible from the start, because the paint step below needs a window that can be painted.
    HWND hwnd = CreateWindowEx(0, TestClass(), u"", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
    // Clears the paint owed since creation, which would otherwise come up in a step that expects
    // something else.
    ValidateRect(hwnd, nullptr);
    ASSERT_TRUE(PostInputMessage(MSG{hwnd, WM_MOUSEMOVE, 0, 0, 0, POINT{30, 40}}));
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    const MSG key{hwnd, WM_KEYDOWN, 'A'};
    // Each step causes one message and names the one that must come out. The worker thread is
    // joined inside its step, so its post is in this thread's queue before GetMessage looks.
    const struct {
        const char* what;
        UINT message;
        std::function<void()> cause;
    } steps[] = {
        {"a notice posted by a worker", WM_USER + 5,
         [&] { std::thread([&] { PostMessage(hwnd, WM_USER + 5, 0, 0); }).join(); }},
        {"a key", WM_KEYDOWN, [&] { PostInputMessage(key); }},
        {"a paint", WM_PAINT, [&] { InvalidateRect(hwnd, nullptr, FALSE); }},
        {"the timer after them", WM_TIMER, [&] { SetTimer(hwnd, 7, 0, nullptr); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.cause();
        ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
        EXPECT_EQ(msg.message, step.message);
        EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(30, 40)));
        // The message is never dispatched, so the area has to be validated by hand, or WM_PAINT
        // would come again in place of the timer.
        if (msg.message == WM_PAINT)
            ValidateRect(hwnd, nullptr);
    }
    KillTimer(hwnd, 7);
    DestroyWindow(hwnd);
}

TEST(MessageQueue, TimersCarryWhereThePointerWentWhenItLeftTheWindowUntilInputComesAgain)
{
    HWND hwnd = CreateWindowEx(0, TestClass(), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    MSG input{};
    input.hwnd = hwnd;
    input.message = WM_MOUSEMOVE;
    input.pt = POINT{10, 10};
    ASSERT_TRUE(PostInputMessage(input));
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    // The pointer leaves the window: no input, but the timers know where it went.
    SetRestingPointer(hwnd, POINT{400, 300});
    ASSERT_NE(SetTimer(hwnd, 7, 0, nullptr), 0u);
    // The first two timers report the resting place (400, 300). The input at (20, 20) then
    // replaces it, and the timer after that must report (20, 20) as well.
    const struct {
        bool input;
        POINT expected;
    } steps[] = {{false, {400, 300}}, {false, {400, 300}}, {true, {20, 20}}, {false, {20, 20}}};
    for (const auto& step : steps) {
        if (step.input) {
            // Set just before the input arrives, to show that newer input wins: no later message
            // may report (900, 900).
            SetRestingPointer(hwnd, POINT{900, 900});
            input.pt = POINT{20, 20};
            ASSERT_TRUE(PostInputMessage(input));
            // The timer may be due as well, but queued input comes before it.
            ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
            EXPECT_EQ(msg.message, static_cast<UINT>(WM_MOUSEMOVE));
        } else {
            ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
            EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
        }
        EXPECT_EQ(GetMessagePos(), static_cast<DWORD>(MAKELONG(step.expected.x, step.expected.y))) << step.input;
    }
    KillTimer(hwnd, 7);
    DestroyWindow(hwnd);
}

TEST(MessageQueue, PostingStopsAtTheQuota)
{
    HWND hwnd = CreateWindowEx(0, TestClass(), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    int accepted = 0;
    // The bound of 20000 only keeps the loop finite if no post is ever refused; the quota has to
    // stop it at 10000.
    while (accepted < 20000 && PostMessage(hwnd, WM_USER, 0, 0))
        ++accepted;
    EXPECT_EQ(accepted, 10000);
    DestroyWindow(hwnd);
    // Destroying the window discards its queued messages, so the queue is empty again and the
    // quota is free for later tests. No MSG is needed to ask whether something is there.
    EXPECT_FALSE(PeekMessage(nullptr, nullptr, 0, 0, PM_NOREMOVE));
}

TEST(MessageQueue, RegisteredMessagesAreStablePerName)
{
    const UINT first = RegisterWindowMessage(u"LumivaultTestMessage");
    // Registered numbers start at a fixed lower bound, which keeps them apart from the message
    // constants below it.
    EXPECT_GE(first, static_cast<UINT>(WM_REGISTERED_FIRST));
    EXPECT_EQ(RegisterWindowMessage(u"LumivaultTestMessage"), first);
    EXPECT_NE(RegisterWindowMessage(u"LumivaultOtherMessage"), first);
    EXPECT_EQ(RegisterWindowMessage(u""), 0u);
}

} // namespace
