// Message map entries unpack their parameters as the handlers expect, unmapped messages get
// the default processing, and a window object may delete itself as its window goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Wnd.h"

namespace {

// Windows here write each handler call to a log as text, and the tests compare the log with what
// the raw message parameters should unpack to. The first window covers plain, private and
// registered messages, the second a map written for a class template, and the third an object that
// deletes itself. The last tests cover the link between handles and objects: search by id, and
// temporary objects for windows that have none. Creating a window already logs entries, so the
// tests clear the log before they send anything of their own.
const UINT g_registeredMessage = RegisterWindowMessage(u"LumivaultMessageMapTest");

class MappedWnd : public CWnd {
public:
    // One line per handler call: the handler's word and three numbers, with 0 where a handler has
    // fewer to give.
    std::vector<std::string> m_log;
    // Where the pointer was on the screen, taken from the queued message rather than from the
    // handler's client point.
    POINT m_currentPosition = {0, 0};

protected:
    void OnSize(UINT type, int cx, int cy) { Log("size", type, cx, cy); }
    void OnLButtonDown(UINT flags, CPoint point)
    {
        Log("lbuttondown", flags, point.x, point.y);
        // A handler's arguments hold only client coordinates; the screen position is in the
        // message being dispatched. Every button-down overwrites the field, sent ones included.
        m_currentPosition = GetCurrentMessage()->pt;
    }
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point)
    {
        // There is room for three numbers only, so the point's y is left out.
        Log("wheel", flags, delta, point.x);
        return TRUE;
    }
    void OnKeyDown(UINT key, UINT repeat, UINT flags) { Log("keydown", key, static_cast<int>(repeat), static_cast<int>(flags)); }
    void OnTimer(UINT_PTR id) { Log("timer", static_cast<UINT>(id), 0, 0); }
    LRESULT OnPrivate(WPARAM wParam, LPARAM lParam)
    {
        Log("private", static_cast<UINT>(wParam), static_cast<int>(lParam), 0);
        // A value other than the usual 0, so the test can tell that the handler's result travels
        // back through SendMessage. The registered handler does the same with 88.
        return 77;
    }
    LRESULT OnRegistered(WPARAM wParam, LPARAM)
    {
        Log("registered", static_cast<UINT>(wParam), 0, 0);
        return 88;
    }
    DECLARE_MESSAGE_MAP()

private:
    void Log(const char* what, UINT a, int b, int c)
    {
        m_log.push_back(std::string(what) + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    }
};

BEGIN_MESSAGE_MAP(MappedWnd, CWnd)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEWHEEL()
ON_WM_KEYDOWN()
ON_WM_TIMER()
ON_MESSAGE(WM_APP + 5, OnPrivate)
ON_REGISTERED_MESSAGE(g_registeredMessage, OnRegistered)
END_MESSAGE_MAP()

TEST(MessageMap, EntriesUnpackTheirParameters)
{
    MappedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 30, 20, nullptr, nullptr));
    // The popup has no frame, so its client area is the full 30 by 20. The leading 0 is the type
    // for a plain resize.
    EXPECT_EQ(wnd.m_log, std::vector<std::string>{"size 0 30 20"}) << "creation reports the size";
    wnd.m_log.clear();

    struct Case {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        LRESULT result;
        const char* log;
    };
    // The negative values check sign extension: -3 and -120 travel as 16-bit words and must not
    // arrive as 65533 and 65416. MK_LBUTTON | MK_SHIFT is 1 + 4 = 5. For the key, the low word of
    // lParam is the repeat count 2 and the high word 0x4000 is the flags, 16384. Handlers that
    // return nothing give the result 0.
    const Case cases[] = {
        {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-3, 12), 0, "lbuttondown 5 -3 12"},
        {WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, static_cast<WORD>(-120)), MAKELPARAM(7, 8), 1, "wheel 8 -120 7"},
        {WM_KEYDOWN, 0x41, MAKELPARAM(2, 0x4000), 0, "keydown 65 2 16384"},
        {WM_TIMER, 198, 0, 0, "timer 198 0 0"},
        {WM_APP + 5, 4, -9, 77, "private 4 -9 0"},
        {g_registeredMessage, 6, 0, 88, "registered 6 0 0"},
    };
    for (const Case& c : cases) {
        wnd.m_log.clear();
        EXPECT_EQ(wnd.SendMessage(c.message, c.wParam, c.lParam), c.result) << c.log;
        EXPECT_EQ(wnd.m_log, std::vector<std::string>{c.log});
    }

    // The current message carries the screen position of the input that was taken from the queue.
    MSG input;
    input.hwnd = wnd.m_hWnd;
    input.message = WM_LBUTTONDOWN;
    input.pt = POINT{300, 400};
    // This has to go through the queue, since SendMessage has no way to pass a screen position.
    ASSERT_TRUE(PostInputMessage(input));
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
    DispatchMessage(&msg);
    EXPECT_EQ(wnd.m_currentPosition.x, 300);
    EXPECT_EQ(wnd.m_currentPosition.y, 400);

    // An unmapped message gets the default processing.
    wnd.m_log.clear();
    wnd.SetWindowText(u"abc");
    EXPECT_EQ(wnd.GetWindowTextLength(), 3);
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, CString(u"abc"));
    // Setting and reading the text are messages too; an empty log shows that no mapped handler got
    // them.
    EXPECT_TRUE(wnd.m_log.empty());
}

// A base shared by windows of different bases, with its map written once for the template.
template <typename Base>
class TimedWnd : public Base {
public:
    std::vector<std::string> m_log;

protected:
    void OnTimer(UINT_PTR id) { m_log.push_back("template timer " + std::to_string(id)); }
    // A subclass may do more; the template's entry reaches the override.
    virtual void OnChar(UINT character, UINT, UINT) { m_log.push_back("template char " + std::to_string(character)); }
    DECLARE_MESSAGE_MAP()
};

// The arguments are the class template, the name of its type parameter and the class whose map is
// searched next. With Base as the last one, the search goes on in whichever window class the
// template is built on.
BEGIN_TEMPLATE_MESSAGE_MAP(TimedWnd, Base, Base)
ON_WM_TIMER()
ON_WM_CHAR()
END_MESSAGE_MAP()

class SizedTimedWnd : public TimedWnd<CWnd> {
protected:
    void OnSize(UINT, int cx, int) { m_log.push_back("size " + std::to_string(cx)); }
    // This class has no entry for WM_CHAR. The template's entry finds the function through the
    // virtual call, so without virtual in the template only the template's version would run.
    void OnChar(UINT character, UINT repeat, UINT flags) override
    {
        TimedWnd::OnChar(character, repeat, flags);
        m_log.push_back("own char");
    }
    DECLARE_MESSAGE_MAP()
};

// The search runs from this map to the template's and then to CWnd's, so an entry added here would
// hide the template's entry for the same message.
BEGIN_MESSAGE_MAP(SizedTimedWnd, TimedWnd<CWnd>)
ON_WM_SIZE()
END_MESSAGE_MAP()

TEST(MessageMap, ATemplatesEntriesServeTheWindowsOfItsInstancesBelowTheirOwnEntries)
{
    SizedTimedWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 30, 20, nullptr, nullptr));
    wnd.m_log.clear();
    wnd.SendMessage(WM_SIZE, 0, MAKELPARAM(40, 10));
    wnd.SendMessage(WM_TIMER, 7, 0);
    wnd.SendMessage(WM_CHAR, 'x', 1);
    // 'x' is character 120, and its template line comes first because the override calls the
    // template's version before it logs. The extra parentheses keep the commas in the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(wnd.m_log, (std::vector<std::string>{"size 40", "template timer 7", "template char 120", "own char"}));
    wnd.m_log.clear();
    wnd.SetWindowText(u"ab");
    EXPECT_EQ(wnd.GetWindowTextLength(), 2) << "an unmapped message still gets the default processing";
    EXPECT_TRUE(wnd.m_log.empty());
    wnd.DestroyWindow();
}

// Must be created with new, because it ends in delete this. The flag it is given has to outlive
// it, as the destructor writes to it.
class SelfDeletingWnd : public CWnd {
public:
    explicit SelfDeletingWnd(bool* deleted) : m_deleted(deleted) {}
    ~SelfDeletingWnd() override { *m_deleted = true; }

protected:
    // The last call a window object gets for its window, which is why it may delete itself here.
    // No member may be touched afterwards.
    void PostNcDestroy() override { delete this; }

private:
    bool* m_deleted;
};

TEST(MessageMap, ObjectMayDeleteItselfWhenItsWindowGoes)
{
    bool deleted = false;
    auto* wnd = new SelfDeletingWnd(&deleted);
    ASSERT_TRUE(wnd->CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    // Copied out because the object, and m_hWnd with it, is gone once the window is destroyed.
    HWND hwnd = wnd->m_hWnd;
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), wnd);
    ::DestroyWindow(hwnd);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(::IsWindow(hwnd));
    // The handle must no longer lead to the deleted object.
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST(MessageMap, DescendantsAreFoundByIdAtAnyDepth)
{
    CWnd top;
    CWnd child;
    CWnd grandChild;
    ASSERT_TRUE(top.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 5, 5), &top, 1));
    ASSERT_TRUE(grandChild.Create(nullptr, u"", WS_CHILD, CRect(0, 0, 2, 2), &child, 2));
    EXPECT_EQ(top.GetDlgItem(1), &child);
    // Id 2 belongs to a child of the child. GetDlgItem looks at direct children only, while
    // GetDescendantWindow goes on down the tree.
    EXPECT_EQ(top.GetDlgItem(2), nullptr);
    EXPECT_EQ(top.GetDescendantWindow(2), &grandChild);
    EXPECT_EQ(top.GetDescendantWindow(3), nullptr);
    EXPECT_EQ(grandChild.GetTopLevelParent(), &top);
}

TEST(MessageMap, TemporaryObjectsStandInForHandlesWithoutOne)
{
    // Created by the plain function, so no CWnd object is attached to the handle.
    HWND hwnd = ::CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    CWnd* temporary = CWnd::FromHandle(hwnd);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, hwnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
    // A second look gives the same temporary object until the temporary map is emptied; after that
    // the pointer must not be used.
    EXPECT_EQ(CWnd::FromHandle(hwnd), temporary);
    CWnd::DeleteTempMap();
    EXPECT_TRUE(::IsWindow(hwnd)) << "freeing the stand-in leaves the window";
    ::DestroyWindow(hwnd);
}

} // namespace
