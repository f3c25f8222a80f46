// Activation: which window is active, the messages that tell the windows left and taken, the
// program's own activation, and where activation goes when a window is hidden or destroyed.
#include <gtest/gtest.h>

#include "platform/ui/Activation.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Wnd.h"

namespace {

// One recorded message. The defaulted comparison covers all four fields, so a test can compare a
// single note or a whole sequence in one check.
struct Note {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Note&) const = default;
};

// The log shared by the window procedure and the tests. It lives as long as the process, so a test
// must clear it before counting messages of its own.
std::vector<Note>& Notes()
{
    static std::vector<Note> notes;
    return notes;
}

LRESULT MouseAnswer(HWND hwnd);

// Records before handling, because the default handling of a child's WM_MOUSEACTIVATE asks the
// parent and so re-enters this procedure. That keeps the child's note ahead of the parent's.
LRESULT Recorder(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_ACTIVATE || message == WM_NCACTIVATE || message == WM_ACTIVATEAPP ||
        message == WM_MOUSEACTIVATE)
        Notes().push_back(Note{hwnd, message, wParam, lParam});
    if (message == WM_MOUSEACTIVATE && MouseAnswer(hwnd) != 0)
        return MouseAnswer(hwnd);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The window that answers WM_MOUSEACTIVATE itself, with g_answer. An answer of 0 means none was
// given and the default handling decides.
HWND g_answering = nullptr;
LRESULT g_answer = 0;

LRESULT MouseAnswer(HWND hwnd)
{
    return hwnd == g_answering ? g_answer : 0;
}

class Activation : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The initializer of a static runs once, so the class is registered by the first test only
        // and reused by the later ones.
        static const ATOM registered = [] {
            WNDCLASS wc;
            wc.lpfnWndProc = Recorder;
            wc.lpszClassName = u"ActivationTest";
            return RegisterClass(&wc);
        }();
        (void)registered;
        // first has to exist before owned and child, which name it as owner and parent. second has
        // no tie to them.
        first = Make(WS_OVERLAPPEDWINDOW, nullptr);
        second = Make(WS_OVERLAPPEDWINDOW, nullptr);
        owned = Make(WS_POPUP | WS_CAPTION, first);
        child = Make(WS_CHILD | WS_VISIBLE, first);
        g_answering = nullptr;
        // Cleared last, so that messages sent while the windows were being created don't count.
        Notes().clear();
    }
    void TearDown() override
    {
        // owned goes before its owner, and child goes with first. A test that destroys these
        // windows itself sets the members to null, so no stale handle is destroyed again.
        for (HWND hwnd : {owned, first, second})
            DestroyWindow(hwnd);
        // Activation belongs to the process, not to the fixture; the next test expects to start
        // with no active window.
        SetActiveWindow(nullptr);
    }
    static HWND Make(DWORD style, HWND parent)
    {
        return CreateWindowEx(0, u"ActivationTest", u"", style, 0, 0, 100, 100, parent, nullptr, nullptr, nullptr);
    }
    // Keeps the order of arrival but drops the parameters, for checks where only the sequence
    // matters.
    std::vector<UINT> MessagesOf(HWND hwnd) const
    {
        std::vector<UINT> messages;
        for (const Note& note : Notes())
            if (note.hwnd == hwnd)
                messages.push_back(note.message);
        return messages;
    }
    HWND first = nullptr, second = nullptr, owned = nullptr, child = nullptr;
};

TEST_F(Activation, MovingActivationTellsBothWindowsAndTheProgramOnce)
{
    // The return value is the window that was active before, here none.
    EXPECT_EQ(SetActiveWindow(first), nullptr);
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_EQ(GetForegroundWindow(), first);
    // The program became active: every top-level window hears it, then the window itself.
    EXPECT_EQ(MessagesOf(second), (std::vector<UINT>{WM_ACTIVATEAPP}));
    EXPECT_EQ(MessagesOf(first), (std::vector<UINT>{WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE}));
    // The last parameter names the window losing activation; it is 0 because there was none.
    EXPECT_EQ(Notes().back(), (Note{first, WM_ACTIVATE, WA_ACTIVE, 0}));
    EXPECT_EQ(GetFocus(), first);

    Notes().clear();
    EXPECT_EQ(SetActiveWindow(second), first);
    // Activation stays within the program, so WM_ACTIVATEAPP is absent. The window being left
    // hears first, and both WM_ACTIVATE messages name the other window.
    const std::vector<Note> expected = {
        {first, WM_NCACTIVATE, FALSE, 0},
        {first, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(second)},
        {second, WM_NCACTIVATE, TRUE, 0},
        {second, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(first)},
    };
    EXPECT_EQ(Notes(), expected);
    // Activating a child activates its top-level window.
    Notes().clear();
    SetActiveWindow(child);
    EXPECT_EQ(GetActiveWindow(), first);
    // Leaving the program.
    Notes().clear();
    // A null window stands for activation going outside the program. The checks below want
    // WM_ACTIVATEAPP with FALSE as the very last message.
    ActivateFromUser(nullptr, WA_INACTIVE);
    EXPECT_EQ(GetActiveWindow(), nullptr);
    EXPECT_EQ(GetForegroundWindow(), nullptr);
    EXPECT_EQ(MessagesOf(second), (std::vector<UINT>{WM_ACTIVATEAPP}));
    EXPECT_EQ(Notes().back().message, static_cast<UINT>(WM_ACTIVATEAPP));
    EXPECT_EQ(Notes().back().wParam, static_cast<WPARAM>(FALSE));
}

TEST_F(Activation, ShowingActivatesUnlessAskedNotToAndHidingHandsItToTheOwner)
{
    struct Case {
        int command;
        bool activates;
    } cases[] = {{SW_SHOWNA, false}, {SW_SHOWNOACTIVATE, false}, {SW_SHOW, true}, {SW_SHOWNORMAL, true}};
    for (const Case& c : cases) {
        // Starting from second makes the result depend on the show command alone; otherwise first
        // would still be active from the SW_SHOW row when SW_SHOWNORMAL is tried.
        SetActiveWindow(second);
        ShowWindow(first, SW_HIDE);
        ShowWindow(first, c.command);
        EXPECT_EQ(GetActiveWindow() == first, c.activates) << c.command;
    }
    ShowWindow(owned, SW_SHOW);
    EXPECT_EQ(GetActiveWindow(), owned);
    ShowWindow(owned, SW_HIDE);
    EXPECT_EQ(GetActiveWindow(), first);
    // Destroying an owner destroys its owned windows too, hence both members become null. second
    // still exists but does not inherit activation.
    DestroyWindow(first);
    first = nullptr;
    owned = nullptr;
    EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(Activation, AMousePressAsksTheWindowAndItsParents)
{
    SetActiveWindow(second);
    struct Case {
        LRESULT answer;
        bool activated;
        BOOL delivered;
    } cases[] = {{0, true, TRUE},
                 {MA_ACTIVATEANDEAT, true, FALSE},
                 {MA_NOACTIVATE, false, TRUE},
                 {MA_NOACTIVATEANDEAT, false, FALSE}};
    for (const Case& c : cases) {
        SetActiveWindow(second);
        Notes().clear();
        // The parent answers for its child.
        g_answering = first;
        g_answer = c.answer;
        // The result says whether the press is still to be delivered, which is separate from
        // activation: MA_ACTIVATEANDEAT activates first yet returns FALSE.
        EXPECT_EQ(ActivateForMouse(child, WM_LBUTTONDOWN, 1), c.delivered) << c.answer;
        EXPECT_EQ(GetActiveWindow() == first, c.activated) << c.answer;
        // Stops the test here if notes are missing, since the next lines index into the log.
        ASSERT_GE(Notes().size(), 2u);
        EXPECT_EQ(Notes()[0], (Note{child, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(first), MAKELPARAM(1, WM_LBUTTONDOWN)}));
        EXPECT_EQ(Notes()[1].hwnd, first);
        if (c.activated) {
            // Activation by mouse is told apart by WA_CLICKACTIVE, where SetActiveWindow gives
            // WA_ACTIVE.
            EXPECT_EQ(Notes().back(), (Note{first, WM_ACTIVATE, WA_CLICKACTIVE, reinterpret_cast<LPARAM>(second)}));
        }
    }
    // A press in the active window itself asks nothing.
    SetActiveWindow(second);
    Notes().clear();
    EXPECT_TRUE(ActivateForMouse(second, WM_LBUTTONDOWN, 1));
    EXPECT_TRUE(Notes().empty());
}

TEST_F(Activation, ForegroundAndTopFollowTheWindow)
{
    EXPECT_TRUE(SetForegroundWindow(second));
    EXPECT_EQ(GetForegroundWindow(), second);
    EXPECT_TRUE(BringWindowToTop(first));
    EXPECT_EQ(GetActiveWindow(), first);
    // A child can't be active itself, so activation stays with first, its top-level window.
    EXPECT_TRUE(BringWindowToTop(child));
    EXPECT_EQ(GetActiveWindow(), first);
    EXPECT_FALSE(SetForegroundWindow(nullptr));
    EXPECT_FALSE(BringWindowToTop(nullptr));
}

} // namespace
