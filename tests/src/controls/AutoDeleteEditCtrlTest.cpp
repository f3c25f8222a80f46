// The in-place editors: a press anywhere but on an editor (or on the date editor's open calendar)
// ends it and still reaches its window, the text editor ends once and reports typing pauses on
// the message clock, and the hook of a class lives exactly as long as its editors.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/ScrollBars.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/controls/AutoDeleteDateTimeCtrl.h"
#include "src/controls/AutoDeleteEditCtrl.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

using Log = std::vector<std::string>;

// The window under the editors; it notes the presses it receives.
class PageWnd : public CWnd {
public:
    // One entry per button press in the order received. Non-client presses also carry their
    // hit-test code, so "nc-left 7" is a left press on the vertical scroll bar (HTVSCROLL).
    Log presses;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_LBUTTONDOWN: presses.push_back("left"); break;
        case WM_RBUTTONDOWN: presses.push_back("right"); break;
        case WM_MBUTTONDOWN: presses.push_back("middle"); break;
        case WM_NCLBUTTONDOWN: presses.push_back("nc-left " + std::to_string(wParam)); break;
        case WM_NCRBUTTONDOWN: presses.push_back("nc-right " + std::to_string(wParam)); break;
        default: break;
        }
        // Noting a press does not use it up; the page handles it as usual.
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Writes the editor's pauses and ends to the shared log, after the base class has done its own
// work, and then lets the test's owner routine act.
class TestEdit : public AutoDeleteEditCtrl {
public:
    TestEdit(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    std::function<void()> owner; // the owner's end-of-edit routine
    void SetNotifyPause(BOOL notify) { m_bNotifyPause = notify; }

    void OnTypingPause() override
    {
        // Read before the base call, which sets it. Read afterwards, even the first pause would be
        // logged as "again".
        const BOOL again = m_bPauseReported;
        AutoDeleteEditCtrl::OnTypingPause();
        CString text;
        GetWindowText(text);
        m_log.push_back("pause " + m_name + " " + text.ToUtf8() + (again ? " again" : ""));
    }
    void OnEndEdit() override
    {
        AutoDeleteEditCtrl::OnEndEdit();
        m_log.push_back("end " + m_name);
        // Has to stay the last step: the routine set by OpenEdit deletes this editor, so no member
        // may be touched after it.
        if (owner)
            owner();
    }

private:
    // A reference, so the log must outlive the editor.
    Log& m_log;
    std::string m_name;
};

// The date counterpart of TestEdit. It has no typing pauses to report.
class TestDate : public AutoDeleteDateTimeCtrl {
public:
    explicit TestDate(Log& log) : m_log(log) {}
    std::function<void()> owner;

    void OnEndEdit() override
    {
        AutoDeleteDateTimeCtrl::OnEndEdit();
        m_log.push_back("end date");
        // Last for the same reason as in TestEdit: OpenDate's owner deletes the editor.
        if (owner)
            owner();
    }

private:
    Log& m_log;
};

// Runs the queue the way the application's loop does, PreTranslateMessage included.
void Pump()
{
    MSG msg;
    // The null window and the zero range accept all messages of the thread. The loop ends when
    // nothing is waiting, including timers that the test's clock has made due.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message taken here is not dispatched, just as in the application.
        if (!AfxPreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

// The point is in the window's own coordinates. The events are delivered directly, but what they
// post waits in the queue, so callers follow up with Pump. A failed ASSERT leaves only this
// helper, not the test.
void Press(HWND hwnd, QPoint at, Qt::MouseButton button)
{
    QWidget* widget = GetHostWidget(hwnd);
    ASSERT_NE(widget, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(QPointF(at)), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    // The last button argument is the set still held down, which is empty once the button is
    // released.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(QPointF(at)), button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// A letter typed on the focused window.
void Type(HWND hwnd, char letter)
{
    // Takes capitals A to Z only, because both values are counted from 'A': 'B' gives the key
    // Key_A + 1 and the text "b".
    QWidget* widget = GetHostWidget(hwnd);
    ASSERT_NE(widget, nullptr);
    const QString text(QChar(letter - 'A' + 'a'));
    const int key = Qt::Key_A + (letter - 'A');
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

class InPlaceEditors : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Replaces the message clock before an editor exists, so time passes only when a test
        // changes now.
        SetMessageClock([this] { return now; });
        ASSERT_TRUE(page.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_WINDOW)), u"Page",
                                  WS_POPUP | WS_VISIBLE | WS_VSCROLL, 100, 100, 400, 300, nullptr, nullptr));
        // The page's own scroll bar is the non-client area that presses may land on.
        const SCROLLINFO range{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 20, 0, 0};
        // The page of 20 is smaller than the range 0 to 99; a bar with nothing to scroll would be
        // hidden and could not be pressed.
        SetScrollInfo(page.m_hWnd, SB_VERT, &range, TRUE);
        Pump();
    }
    void TearDown() override
    {
        // The editors go first, while the page that holds their windows still exists.
        edits.clear();
        date.reset();
        page.DestroyWindow();
        Pump();
        // The clock refers to this fixture and must not stay behind when the fixture is destroyed.
        SetMessageClock({});
    }

    // An editor over (x, y, 100 x 20) of the page that its owner ends as owners do: clear the
    // end-pending flag, destroy the window, delete the editor.
    // Focusing one editor ends the one focused before, so several live at once only unfocused.
    TestEdit* OpenEdit(const std::string& name, int x, int y, bool focus = true)
    {
        auto edit = std::make_unique<TestEdit>(log, name);
        TestEdit* raw = edit.get();
        raw->owner = [this, name] {
            // Takes the editor out of the map before its slot is erased. It is then deleted when
            // this routine returns, after its window.
            std::unique_ptr<TestEdit> ending = std::move(edits[name]);
            edits.erase(name);
            if (ending->GetSafeHwnd() != nullptr) {
                ending->SetEndPending(FALSE);
                ending->DestroyWindow();
            }
        };
        EXPECT_TRUE(raw->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(x, y, x + 100, y + 20), &page, 10));
        if (focus)
            raw->SetFocus();
        // Stored only after SetFocus, which may end the editor focused before and so remove that
        // one's entry, but ahead of Pump, so that an end arriving there finds this editor in the
        // map.
        edits[name] = std::move(edit);
        Pump();
        // The pointer is good only until the edit ends, because the owner then deletes the editor.
        return raw;
    }
    // There is a single slot for the date editor, so a second call deletes the one before it. The
    // pointer returned is good until the edit ends.
    TestDate* OpenDate(int x, int y, bool focus = true)
    {
        date = std::make_unique<TestDate>(log);
        date->owner = [this] {
            std::unique_ptr<TestDate> ending = std::move(date);
            if (ending->GetSafeHwnd() != nullptr)
                ending->DestroyWindow();
        };
        EXPECT_TRUE(date->Create(WS_CHILD | WS_VISIBLE, CRect(x, y, x + 120, y + 22), &page, 11));
        if (focus)
            date->SetFocus();
        Pump();
        return date.get();
    }

    // Milliseconds on the message clock. Tests move it forward and then call Pump to let due
    // timers fire.
    ULONGLONG now = 1000;
    // Declared before the editors, so it is still there when they are destroyed.
    Log log;
    PageWnd page;
    std::map<std::string, std::unique_ptr<TestEdit>> edits;
    std::unique_ptr<TestDate> date;
};

TEST_F(InPlaceEditors, APressThatMissesEveryEditorEndsEachOnceAndStillReachesItsWindow)
{
    struct Case {
        const char* what;
        QPoint at; // in the page
        Qt::MouseButton button;
        const char* delivered;
    };
    // The middle of the scroll bar: half its width in from the right edge of the 400 wide page.
    const int bar = 400 - kWindowScrollBarExtent / 2;
    for (const Case& each : {Case{"left in the client area", QPoint(300, 250), Qt::LeftButton, "left"},
                             Case{"right in the client area", QPoint(300, 250), Qt::RightButton, "right"},
                             Case{"middle in the client area", QPoint(300, 250), Qt::MiddleButton, "middle"},
                             Case{"left on the scroll bar", QPoint(bar, 150), Qt::LeftButton, "nc-left 7"},
                             Case{"right on the scroll bar", QPoint(bar, 150), Qt::RightButton, "nc-right 7"}}) {
        SCOPED_TRACE(each.what);
        log.clear();
        page.presses.clear();
        // a and b stay unfocused, since giving the focus to the next editor would end them before
        // the press.
        OpenEdit("a", 10, 10, false);
        OpenEdit("b", 10, 50, false);
        OpenDate(10, 90);
        Press(page.m_hWnd, each.at, each.button);
        Pump();
        // The order in which the editors end is not part of the check. Sorting keeps repeated
        // entries, so an editor that ended twice would still show.
        std::sort(log.begin(), log.end());
        EXPECT_EQ(log, (Log{"end a", "end b", "end date"}));
        // Exactly one entry: the press that ended the editors was neither swallowed nor delivered
        // twice.
        EXPECT_EQ(page.presses, Log{each.delivered});
        EXPECT_TRUE(edits.empty());
        EXPECT_EQ(date, nullptr);
    }
}

TEST_F(InPlaceEditors, APressOnOneEditorEndsOnlyTheOthers)
{
    TestEdit* a = OpenEdit("a", 10, 10, false);
    OpenEdit("b", 10, 50, false);
    // The press goes to a itself, although it does not have the focus, and so only b counts as
    // missed.
    Press(a->m_hWnd, QPoint(5, 5), Qt::LeftButton);
    Pump();
    EXPECT_EQ(log, Log{"end b"});
    // Stops the test if a has ended, because the pointer used below would then refer to a deleted
    // editor.
    ASSERT_EQ(edits.count("a"), 1u);
    log.clear();
    Press(a->m_hWnd, QPoint(50, 10), Qt::RightButton);
    Pump();
    // The message is evaluated only on failure, when the log has a first entry to show.
    EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(InPlaceEditors, APressInTheOpenCalendarLeavesTheDateEditorRunning)
{
    TestDate* editor = OpenDate(10, 90);
    ::SendMessage(editor->m_hWnd, WM_SYSKEYDOWN, VK_DOWN, 0);
    // The message sent above is Alt+Down, which opens the calendar.
    CWnd* calendar = editor->GetMonthCalCtrl();
    ASSERT_NE(calendar, nullptr);
    const HWND calendarHwnd = calendar->m_hWnd;
    // A press on the calendar's heading turns its month and keeps it open.
    Press(calendarHwnd, QPoint(5, 5), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(log.empty());
    // GetSafeHwnd also works on a null pointer, so a calendar that closed too early fails here
    // instead of crashing.
    ASSERT_EQ(editor->GetMonthCalCtrl()->GetSafeHwnd(), calendarHwnd);
    // Picking a day (the second week's Wednesday) closes the calendar and gives the focus back
    // to the editor.
    Press(calendarHwnd, QPoint(3 * 24 + 5, 20 + 2 * 18 + 5), Qt::LeftButton);
    // The press above lands at x = 77, y = 61. With columns 24 wide that is the fourth one, and
    // below the 20 high heading it is the third row of 18, the first being the weekday names.
    Pump();
    EXPECT_TRUE(log.empty());
    // Checked before editor is used again, since an ended edit would have deleted it.
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(editor->GetMonthCalCtrl(), nullptr);
    // The focus has gone to the calendar and come back without this counting as an end.
    EXPECT_EQ(::GetFocus(), editor->m_hWnd);
    // With the calendar open, a press outside both ends the edit.
    ::SendMessage(editor->m_hWnd, WM_SYSKEYDOWN, VK_DOWN, 0);
    // Without an open calendar the press below would only repeat the plain case of a press
    // outside.
    ASSERT_NE(editor->GetMonthCalCtrl(), nullptr);
    Press(page.m_hWnd, QPoint(300, 250), Qt::LeftButton);
    Pump();
    EXPECT_EQ(log, Log{"end date"});
    EXPECT_EQ(date, nullptr);
}

TEST_F(InPlaceEditors, TheTextEditorEndsOnceTheDateEditorOnEveryFocusLossButToItsCalendar)
{
    TestEdit* edit = OpenEdit("a", 10, 10);
    // Without this the first loss of focus would delete the editor and there would be nothing to
    // send the second one to.
    edit->owner = nullptr; // an owner that keeps its editor
    ::SendMessage(edit->m_hWnd, WM_KILLFOCUS, 0, 0);
    ::SendMessage(edit->m_hWnd, WM_KILLFOCUS, 0, 0);
    // Two losses of focus, one end: the text editor remembers that it has ended.
    EXPECT_EQ(log, Log{"end a"});

    log.clear();
    // This takes the focus from the text editor after the log was cleared. As that editor has
    // ended already, it adds no entry to the lists below.
    TestDate* editor = OpenDate(10, 90);
    editor->owner = nullptr;
    ::SendMessage(editor->m_hWnd, WM_KILLFOCUS, 0, 0);
    ::SendMessage(editor->m_hWnd, WM_KILLFOCUS, 0, 0);
    ::SendMessage(editor->m_hWnd, WM_SYSKEYDOWN, VK_DOWN, 0);
    ASSERT_NE(editor->GetMonthCalCtrl(), nullptr);
    ::SendMessage(editor->m_hWnd, WM_KILLFOCUS, reinterpret_cast<WPARAM>(editor->GetMonthCalCtrl()->m_hWnd), 0);
    // Of the three losses of focus, the two that go to no window count, and the one that goes to
    // the calendar does not.
    EXPECT_EQ(log, (Log{"end date", "end date"}));
    // Return and Escape each end the edit and the letter does not, which brings the two entries to
    // four.
    for (const UINT key : {static_cast<UINT>(VK_RETURN), static_cast<UINT>(VK_ESCAPE), static_cast<UINT>('A')})
        ::SendMessage(editor->m_hWnd, WM_KEYUP, key, 0);
    EXPECT_EQ(log, (Log{"end date", "end date", "end date", "end date"}));
}

TEST_F(InPlaceEditors, TypingPausesAreReportedOnceASecondAfterTheLastKey)
{
    TestEdit* edit = OpenEdit("a", 10, 10);
    // The keys come at 1000, 1300 and 1600. Gaps of 300 are shorter than the pause, and each key
    // starts the wait afresh.
    for (const char letter : {'A', 'B', 'C'}) {
        Type(edit->m_hWnd, letter);
        Pump();
        now += 300;
    }
    // 999 after the last key is one short of the pause, so nothing may be reported yet.
    now = 1600 + 999; // the last key came at 1600
    Pump();
    EXPECT_TRUE(log.empty());
    now = 1600 + 1000;
    Pump();
    // Five more seconds without a key must not bring a second report of the same pause.
    now += 5000;
    Pump();
    EXPECT_EQ(log, Log{"pause a abc"});

    Type(edit->m_hWnd, 'D');
    Pump();
    now += 1000;
    Pump();
    // The editor still knows that it has reported before, so this later pause is marked "again".
    EXPECT_EQ(log, (Log{"pause a abc", "pause a abcd again"}));
}

TEST_F(InPlaceEditors, WithoutPauseNoticesOnlyTheCloseReportsTheLastTyping)
{
    TestEdit* edit = OpenEdit("a", 10, 10);
    // Turns the timed notices off. The report made when the window closes is not affected.
    edit->SetNotifyPause(FALSE);
    Type(edit->m_hWnd, 'A');
    Pump();
    // Twice the one second wait, so a notice that was still active would have been logged by now.
    now += 2000;
    Pump();
    EXPECT_TRUE(log.empty());
    Type(edit->m_hWnd, 'B');
    Pump();
    edit->SetEndPending(FALSE);
    // The report comes during the call, with no Pump needed, and holds both letters. No end is
    // logged, because the test closes the editor here as an owner would.
    edit->DestroyWindow();
    EXPECT_EQ(log, Log{"pause a ab"});
    // No timer of the closed editor may fire later and report the text again.
    now += 2000;
    Pump();
    EXPECT_EQ(log, Log{"pause a ab"});
}

TEST_F(InPlaceEditors, TheHookOfAClassLivesWhileItsEditorsDo)
{
    // Hook and count belong to the class and not to an editor, so one left over from an earlier
    // test would show up here.
    ASSERT_EQ(AutoDeleteEditCtrlHook::GetHookHandle(), nullptr);
    OpenEdit("a", 10, 10);
    const HHOOK first = AutoDeleteEditCtrlHook::GetHookHandle();
    ASSERT_NE(first, nullptr);
    // Opened without focus so that a does not end, and both editors are counted at once.
    OpenEdit("b", 10, 50, false);
    EXPECT_EQ(AutoDeleteEditCtrlHook::GetHookHandle(), first) << "one hook for the class";
    EXPECT_EQ(AutoDeleteDateTimeCtrlHook::GetHookHandle(), nullptr) << "the date editors have their own";
    // Deleting the editors is enough: the last one to go takes the hook with it.
    edits.clear();
    EXPECT_EQ(AutoDeleteEditCtrlHook::GetHookHandle(), nullptr);
    EXPECT_EQ(AutoDeleteEditCtrlHook::GetCtrlCount(), 0);
    // Unhooking fails for a handle that is no longer installed, which shows that the hook itself
    // is gone and not just the stored handle.
    EXPECT_FALSE(UnhookWindowsHookEx(first)) << "the hook was removed from the thread";

    OpenEdit("c", 10, 10);
    EXPECT_NE(AutoDeleteEditCtrlHook::GetHookHandle(), nullptr) << "the next editor installs a fresh one";
    {
        // Counted from its construction on, although it never gets a window: c and this one make
        // two.
        TestEdit unlisted(log, "never created");
        EXPECT_EQ(AutoDeleteEditCtrlHook::GetCtrlCount(), 2);
    }
    EXPECT_EQ(AutoDeleteEditCtrlHook::GetCtrlCount(), 1);
    // One of two editors is gone, and the hook must stay for the one that remains.
    EXPECT_NE(AutoDeleteEditCtrlHook::GetHookHandle(), nullptr);
}

} // namespace
