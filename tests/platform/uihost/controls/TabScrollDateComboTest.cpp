// Tab controls, scroll-bar controls, date and time pickers and the combo box's drop-down list:
// which change notifies, and what each keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/uihost/controls/ComboDropDown.h"
#include "platform/uihost/controls/DateTimeCtrl.h"
#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/controls/ScrollBarCtrl.h"
#include "platform/uihost/controls/TabCtrl.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Input.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Builds one dialog holding a tab control, a scroll bar, two date pickers, a combo box and an
// edit, then checks what each change tells the dialog and what state it leaves. PickerDialog turns
// notifications, combo commands and scroll messages into text lines in a single list. Run clears
// that list, performs one change, pumps waiting messages and returns the lines. The tables of the
// tab, date and combo tests run on from one case to the next, so reordering or removing a case
// changes what later ones expect.
const bool g_qt = TestSupport::UseQtHost();

// The same numbers stand as literals in kTemplate, so the two must change together.
constexpr int kTab = 300, kBar = 301, kDate = 302, kCombo = 303, kOther = 304, kNone = 305;

// Control 305 differs from picker 302 by DTS_SHOWNONE, which gives it the check box for having no
// date.
const char kTemplate[] = "DIALOG 0 0 260 160 \"Pickers\"\n"
                         "CONTROL 300 SysTabControl32 \"\" 7 7 246 60 WS_TABSTOP\n"
                         "CONTROL 301 ScrollBar \"\" 7 75 100 10 SBS_HORZ WS_TABSTOP\n"
                         "CONTROL 302 SysDateTimePick32 \"\" 7 95 100 14 WS_TABSTOP\n"
                         "CONTROL 303 ComboBox \"\" 120 95 80 12 CBS_DROPDOWNLIST WS_TABSTOP\n"
                         "CONTROL 304 Edit \"\" 120 120 60 14 WS_BORDER WS_TABSTOP\n"
                         "CONTROL 305 SysDateTimePick32 \"\" 7 120 100 14 DTS_SHOWNONE WS_TABSTOP\n"
                         "END\n";

std::string Name(UINT code)
{
    // Covers the codes that the tests expect by name; others fall through to their number.
    const std::pair<UINT, const char*> names[] = {
        {TCN_SELCHANGING, "TCN_SELCHANGING"}, {TCN_SELCHANGE, "TCN_SELCHANGE"}, {TCN_KEYDOWN, "TCN_KEYDOWN"},
        {NM_CLICK, "NM_CLICK"},               {DTN_DROPDOWN, "DTN_DROPDOWN"},   {DTN_CLOSEUP, "DTN_CLOSEUP"},
        {NM_SETFOCUS, "NM_SETFOCUS"},         {NM_KILLFOCUS, "NM_KILLFOCUS"}};
    for (const auto& [number, name] : names)
        if (number == code)
            return name;
    // Notification codes are negative numbers held in an unsigned type. The cast prints -12 where
    // the raw value would read 4294967284.
    return "code " + std::to_string(static_cast<int>(code));
}

class PickerDialog : public CDialog {
public:
    std::vector<std::string> events;
    bool refuseTab = false;
    COleDateTime when;

protected:
    // Ties the member to the picker, so UpdateData(FALSE) writes it to the control and
    // UpdateData(TRUE) reads it back.
    void DoDataExchange(CDataExchange* pDX) override { DDX_DateTimeCtrl(pDX, kDate, when); }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        *pResult = 0;
        // Focus changes are swallowed unrecorded, so that a case which moves the focus does not
        // have to list them.
        if (header->code == NM_SETFOCUS || header->code == NM_KILLFOCUS)
            return TRUE;
        if (header->code == DTN_DATETIMECHANGE) {
            const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(header);
            char text[64];
            // The first number is dwFlags, where 0 is GDT_VALID. The date and time sent with the
            // notice follow, so a case checks the message itself and not only the control.
            std::snprintf(text, sizeof text, "DTN_DATETIMECHANGE %d %04d-%02d-%02d %02d:%02d", static_cast<int>(change->dwFlags),
                          change->st.wYear, change->st.wMonth, change->st.wDay, change->st.wHour, change->st.wMinute);
            events.push_back(text);
            return TRUE;
        }
        events.push_back(Name(header->code));
        if (header->code == TCN_SELCHANGING)
            *pResult = refuseTab;
        // The base class still gets the message, but the method returns TRUE whatever it answers.
        return CDialog::OnNotify(wParam, lParam, pResult) || TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kCombo) {
            // The index is the notification code itself, from 1 for CBN_SELCHANGE to 10 for
            // CBN_SELENDCANCEL, so the order must not change. A code past the end is recorded as
            // "CBN_?" by the bound check below.
            const char* names[] = {"CBN_?", "CBN_SELCHANGE", "CBN_DBLCLK", "CBN_SETFOCUS", "CBN_KILLFOCUS", "CBN_EDITCHANGE",
                                   "CBN_?", "CBN_DROPDOWN", "CBN_CLOSEUP", "CBN_SELENDOK", "CBN_SELENDCANCEL"};
            const UINT code = HIWORD(wParam);
            if (code != CBN_SETFOCUS && code != CBN_KILLFOCUS)
                events.push_back(code < 11 ? names[code] : "CBN_?");
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The low word is the scroll code and the high word the position. The message is noted
        // before the base class handles it.
        if (message == WM_HSCROLL)
            events.push_back("WM_HSCROLL " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

LPARAM At(POINT p)
{
    return MAKELPARAM(p.x, p.y);
}

class Pickers : public ::testing::Test {
public:
    void SetUp() override
    {
        // The wrappers below attach to child windows, so the dialog has to exist first.
        ASSERT_TRUE(dialog.CreateIndirect(DialogText::Parse(kTemplate)));
        tab.Attach(Item(kTab));
        bar.Attach(Item(kBar));
        date.Attach(Item(kDate));
        for (const char16_t* name : {u"General", u"Details", u"Keywords"})
            tab.InsertItem(tab.GetItemCount(), name);
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        info.nMin = 0;
        info.nMax = 100;
        // With a page of 10 in 0..100, the highest position is 100 - 10 + 1 = 91. The scroll bar
        // test relies on that number.
        info.nPage = 10;
        info.nPos = 20;
        bar.SetScrollInfo(&info);
        // The quoted marks are literal text. The fields run year, month, day, hour, minute, and
        // the Left and Right keys in the date test walk them in that order.
        date.SetFormat(u"yyyy'-'MM'-'dd HH':'mm");
        // The third member is the weekday, so this is 28 February 2024 at 09:30.
        const SYSTEMTIME st{2024, 2, 3, 28, 9, 30, 0, 0};
        date.SetTime(&st);
        for (const char16_t* text : {u"Small", u"Medium", u"Large"})
            ::SendMessage(Item(kCombo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        ::SendMessage(Item(kCombo), CB_SETCURSEL, 0, 0);
        // The dialog is shown and the focus put on the edit, so a test starts with none of the
        // controls it examines holding the focus.
        dialog.ShowWindow(SW_SHOWNORMAL);
        ::SetFocus(Item(kOther));
        TestSupport::PumpMessages();
    }
    void TearDown() override
    {
        // The wrappers let go of their handles before the dialog destroys the controls, so none is
        // left holding a dead window.
        tab.Detach();
        bar.Detach();
        date.Detach();
        dialog.DestroyWindow();
    }
    HWND Item(int id) { return ::GetDlgItem(dialog.m_hWnd, id); }
    LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessage(Item(id), message, wParam, lParam);
    }
    std::vector<std::string> Run(const std::function<void()>& change)
    {
        // Drops what SetUp, earlier cases or direct calls recorded, so the result belongs to this
        // change alone.
        dialog.events.clear();
        change();
        // Posted messages are delivered before the list is read; otherwise a late notice would be
        // missed or counted in the next case.
        TestSupport::PumpMessages();
        return dialog.events;
    }
    // The point is in the tab control's own client coordinates, as mouse messages need. It is
    // worked out at each call from the current layout.
    POINT TabCentre(int index)
    {
        RECT r{};
        tab.GetItemRect(index, &r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

    PickerDialog dialog;
    CTabCtrl tab;
    CScrollBar bar;
    CDateTimeCtrl date;
};

using Lines = std::vector<std::string>;

TEST_F(Pickers, TabsNotifyTheUsersChoiceAndTheParentMayRefuseIt)
{
    // The selection passes through 1, 2, 2, 1 and 1. NM_CLICK comes even when the choice stays the
    // same or is refused, while TCN_SELCHANGE comes only after a change that went through.
    const struct {
        const char* what;
        std::function<void()> change;
        Lines expected;
        int selection;
    } cases[] = {
        {"SetCurSel", [&] { tab.SetCurSel(1); }, {}, 1},
        {"a click on another tab", [&] { tab.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(TabCentre(2))); },
         {"TCN_SELCHANGING", "TCN_SELCHANGE", "NM_CLICK"}, 2},
        {"a click on the chosen tab", [&] { tab.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(TabCentre(2))); }, {"NM_CLICK"}, 2},
        {"Left", [&] { tab.SendMessage(WM_KEYDOWN, VK_LEFT); }, {"TCN_KEYDOWN", "TCN_SELCHANGING", "TCN_SELCHANGE"}, 1},
        {"a refused click", [&] { dialog.refuseTab = true; tab.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(TabCentre(0))); },
         {"TCN_SELCHANGING", "NM_CLICK"}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.change), c.expected) << c.what;
        EXPECT_EQ(tab.GetCurSel(), c.selection) << c.what;
    }
    RECT first{}, second{};
    tab.GetItemRect(0, &first);
    tab.GetItemRect(1, &second);
    EXPECT_EQ(second.left, first.right);
    RECT display{};
    tab.GetClientRect(&display);
    // Kept because AdjustRect rewrites its argument. FALSE turns the window area into the display
    // area and TRUE turns it back, so the left edge must return to this value.
    const RECT window = display;
    tab.AdjustRect(FALSE, &display);
    EXPECT_GT(display.top, first.bottom) << "the display area lies under the tabs";
    tab.AdjustRect(TRUE, &display);
    EXPECT_EQ(display.left, window.left);
    // Tab 1 is selected here. Removing tab 0 shifts it down one place, so the same tab is now
    // number 0.
    EXPECT_TRUE(tab.DeleteItem(0));
    EXPECT_EQ(tab.GetCurSel(), 0) << "the selection follows its tab";
}

TEST_F(Pickers, AScrollBarTellsItsParentAndLeavesThePositionToIt)
{
    RECT client{};
    bar.GetClientRect(&client);
    const int middle = client.bottom / 2;
    // The arrow buttons are taken as squares, as wide as the bar is high.
    const int thickness = client.bottom;
    // The thumb of page 10 in 0..100 at 20.
    const int track = client.right - 2 * thickness;
    // The thumb takes 10/101 of the track, and position 20 of 91 is measured along what remains.
    // For a bar 200 wide and 16 high, the track is 168, the thumb 16 and the travel 152, so the
    // thumb starts at 16 + 20 * 152 / 91 = 49.
    const int thumbStart = thickness + 20 * (track - track * 10 / 101) / 91;
    const struct {
        const char* what;
        std::function<void()> change;
        Lines expected;
    } cases[] = {
        {"SetScrollPos", [&] { bar.SetScrollPos(20); }, {}},
        {"the left arrow", [&] {
             bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, middle));
             bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(2, middle));
         },
         {"WM_HSCROLL 0 0", "WM_HSCROLL 8 0"}},
        {"the page area right of the thumb", [&] {
             // Three pixels short of the right arrow, which is beyond the thumb while the position
             // is 20.
             bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - thickness - 3, middle));
             bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.right - thickness - 3, middle));
         },
         {"WM_HSCROLL 3 0", "WM_HSCROLL 8 0"}},
        {"a thumb drag to the far end", [&] {
             // The press must land on the thumb, hence two pixels inside its computed start.
             // Dragging past the end reports 91, the highest position, not 100.
             bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(thumbStart + 2, middle));
             bar.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.right + 50, middle));
             bar.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.right + 50, middle));
         },
         {"WM_HSCROLL 5 91", "WM_HSCROLL 4 91", "WM_HSCROLL 8 0"}},
        {"Home", [&] { bar.SendMessage(WM_KEYDOWN, VK_HOME); }, {"WM_HSCROLL 6 0", "WM_HSCROLL 8 0"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.change), c.expected) << c.what;
        // The dialog never sets the position in answer to a message, so the bar must still stand
        // at 20 after each case, even after a full drag.
        EXPECT_EQ(bar.GetScrollPos(), 20) << c.what;
    }
    EXPECT_EQ(bar.GetScrollLimit(), 91);
    bar.SetScrollPos(500);
    EXPECT_EQ(bar.GetScrollPos(), 91) << "kept within the range less the page";
}

TEST_F(Pickers, ADatePickerEditsByFieldAndNotifiesOnlyTheUser)
{
    HWND picker = Item(kDate);
    EXPECT_EQ(date.GetDisplayText(), CString(u"2024-02-28 09:30"));
    // Each case edits the date and the current field left by the one before it. From 29 February
    // 2024, Up on the year gives 28 February 2025, because the day is cut to the length of the
    // month. In the day field, 0 alone tells nobody and 5 completes 05. The 1 then goes to the
    // hour and is reported at once, and a 9 after it makes 19.
    const struct {
        const char* what;
        std::function<void()> change;
        Lines expected;
        const char16_t* shown;
    } cases[] = {
        {"SetTime", [&] { const SYSTEMTIME st{2024, 2, 3, 29, 9, 30, 0, 0}; date.SetTime(&st); }, {}, u"2024-02-29 09:30"},
        {"Up on the year", [&] { ::SetFocus(picker); ::SendMessage(picker, WM_KEYDOWN, VK_UP, 0); },
         {"DTN_DATETIMECHANGE 0 2025-02-28 09:30"}, u"2025-02-28 09:30"},
        {"Right, then Down on the month", [&] {
             ::SendMessage(picker, WM_KEYDOWN, VK_RIGHT, 0);
             ::SendMessage(picker, WM_KEYDOWN, VK_DOWN, 0);
         },
         {"DTN_DATETIMECHANGE 0 2025-01-28 09:30"}, u"2025-01-28 09:30"},
        {"digits in the day", [&] {
             ::SendMessage(picker, WM_KEYDOWN, VK_RIGHT, 0);
             ::SendMessage(picker, WM_KEYDOWN, '0', 0);
             ::SendMessage(picker, WM_KEYDOWN, '5', 0);
             ::SendMessage(picker, WM_KEYDOWN, '1', 0); // the hour field is next
         },
         {"DTN_DATETIMECHANGE 0 2025-01-05 09:30", "DTN_DATETIMECHANGE 0 2025-01-05 01:30"}, u"2025-01-05 01:30"},
        {"a second digit in the hour", [&] { ::SendMessage(picker, WM_KEYDOWN, '9', 0); },
         {"DTN_DATETIMECHANGE 0 2025-01-05 19:30"}, u"2025-01-05 19:30"},
        {"Up wraps the minutes", [&] {
             ::SendMessage(picker, WM_KEYDOWN, VK_RIGHT, 0);
             // Thirty steps from minute 30 reach 60, which wraps to 00 and leaves the hour at 19.
             for (int i = 0; i < 30; ++i)
                 ::SendMessage(picker, WM_KEYDOWN, VK_UP, 0);
         },
         {}, u"2025-01-05 19:00"},
    };
    for (const auto& c : cases) {
        Lines lines = Run(c.change);
        // This case sends thirty notices. Only their number is checked, and the list is then
        // emptied to match the empty expectation in the table.
        if (std::string(c.what) == "Up wraps the minutes") {
            ASSERT_EQ(lines.size(), 30u);
            lines.clear();
        }
        EXPECT_EQ(lines, c.expected) << c.what;
        EXPECT_EQ(date.GetDisplayText(), CString(c.shown)) << c.what;
    }
    COleDateTime now;
    ASSERT_TRUE(date.GetTime(now));
    EXPECT_EQ(now.GetDay(), 5);
    EXPECT_EQ(now.GetHour(), 19);

    // The range holds typed values too.
    const COleDateTime low(2025, 1, 1, 0, 0, 0), high(2025, 1, 31, 23, 59, 0);
    // Three Left keys lead from the minute back to the month. Up would give 5 February 19:00,
    // which is past the upper limit, so the picker settles on the limit itself, time included.
    date.SetRange(&low, &high);
    ::SendMessage(picker, WM_KEYDOWN, VK_LEFT, 0);
    ::SendMessage(picker, WM_KEYDOWN, VK_LEFT, 0);
    ::SendMessage(picker, WM_KEYDOWN, VK_LEFT, 0);
    ::SendMessage(picker, WM_KEYDOWN, VK_UP, 0); // the month, to February
    EXPECT_EQ(date.GetDisplayText(), CString(u"2025-01-31 23:59"));
    SYSTEMTIME bad{2025, 2, 0, 30, 0, 0, 0, 0};
    EXPECT_FALSE(date.SetTime(&bad)) << "February 30th";
    // Null means "no date", which this picker cannot hold because it was created without
    // DTS_SHOWNONE.
    EXPECT_FALSE(date.SetTime(static_cast<const SYSTEMTIME*>(nullptr))) << "no check box to clear";
}

TEST_F(Pickers, TheMonthDropDownAndTheNoneCheckBox)
{
    HWND picker = Item(kDate);
    RECT client{};
    ::GetClientRect(picker, &client);
    // Four pixels from the right edge is on the drop-down button.
    const Lines opened = Run([&] { ::SendMessage(picker, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 4, 5)); });
    EXPECT_EQ(opened, (Lines{"DTN_DROPDOWN"}));
    // February 2024 starts on a Thursday: the 15th is in the third week row, fifth column.
    HWND calendar = ::GetCapture();
    // The open calendar is found through the mouse capture it holds. Without this check the calls
    // below would work on a null window.
    ASSERT_NE(calendar, nullptr);
    RECT below{}, box{};
    ::GetWindowRect(calendar, &below);
    ::GetWindowRect(picker, &box);
    EXPECT_EQ(below.top, box.bottom) << "the month opens under the picker";
    // Columns are 24 pixels wide and rows 18, below a strip of 20. Column index 4 gives x 101. The
    // third week is at row index 3, as one row lies above the first week, which gives y 79. The
    // chosen day replaces the date and keeps the time 09:30.
    const Lines chosen = Run([&] { ::SendMessage(calendar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4 * 24 + 5, 20 + 3 * 18 + 5)); });
    EXPECT_EQ(chosen, (Lines{"DTN_DATETIMECHANGE 0 2024-02-15 09:30", "DTN_CLOSEUP"}));
    EXPECT_FALSE(::IsWindow(calendar));

    HWND none = Item(kNone);
    CDateTimeCtrl optional;
    optional.Attach(none);
    // The same null call that failed on the other picker succeeds here, and GetTime then answers
    // GDT_NONE.
    EXPECT_TRUE(optional.SetTime(static_cast<const SYSTEMTIME*>(nullptr)));
    SYSTEMTIME st{};
    EXPECT_EQ(optional.GetTime(&st), static_cast<DWORD>(GDT_NONE));
    const Lines checked = Run([&] { ::SendMessage(none, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)); });
    ASSERT_EQ(checked.size(), 1u);
    // Only the start of the line is compared: the flag 0 shows that the date is now valid, while
    // the date itself is not fixed by the test.
    EXPECT_EQ(checked[0].rfind("DTN_DATETIMECHANGE 0 ", 0), 0u) << checked[0];
    EXPECT_EQ(optional.GetTime(&st), static_cast<DWORD>(GDT_VALID));
    // The control belongs to the dialog, so the local wrapper must release it before going out of
    // scope.
    optional.Detach();

    // The data exchange both ways.
    dialog.when = COleDateTime(2023, 7, 14, 8, 15, 0);
    // FALSE carries the member to the picker. Up then raises the year from 2023 to 2024, and the
    // later TRUE brings the edited value back.
    dialog.UpdateData(FALSE);
    EXPECT_EQ(date.GetDisplayText(), CString(u"2023-07-14 08:15"));
    ::SetFocus(picker);
    ::SendMessage(picker, WM_KEYDOWN, VK_UP, 0);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.when.GetYear(), 2024);
}

TEST_F(Pickers, TheComboDropDownOpensUnderTheBoxAndEndsWithAChoiceOrACancel)
{
    HWND combo = Item(kCombo);
    // Asked again at each use, because the list window exists only while the list is open.
    auto popup = [&] { return GetComboDropDown(combo); };
    // Rows are 16 pixels high and the 8 aims at the middle of one, so item 2 is hit at y 40.
    auto itemPoint = [&](int index) { return MAKELPARAM(10, index * 16 + 8); };
    // The first case leaves the list open for the second to close. The selection then goes from 0
    // to 2 by mouse and to 1 by keyboard, and both cancelled openings leave it at 1. A choice ends
    // with CBN_SELENDOK and a cancel with CBN_SELENDCANCEL, each before CBN_CLOSEUP.
    const struct {
        const char* what;
        std::function<void()> change;
        Lines expected;
        int selection;
    } cases[] = {
        {"CB_SHOWDROPDOWN", [&] { ::SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0); }, {"CBN_DROPDOWN"}, 0},
        {"CB_SHOWDROPDOWN off", [&] { ::SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0); }, {"CBN_SELENDCANCEL", "CBN_CLOSEUP"}, 0},
        {"a click on the box and one on an item", [&] {
             ::SendMessage(combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
             // A failure here leaves only the lambda; the loop below still compares the events and
             // the selection.
             ASSERT_NE(popup(), nullptr);
             ::SendMessage(popup(), WM_LBUTTONUP, 0, MAKELPARAM(5, -8)); // the release over the box chooses nothing
             ASSERT_NE(popup(), nullptr);
             ::SendMessage(popup(), WM_MOUSEMOVE, 0, itemPoint(2));
             ::SendMessage(popup(), WM_LBUTTONUP, 0, itemPoint(2));
         },
         {"CBN_DROPDOWN", "CBN_SELCHANGE", "CBN_SELENDOK", "CBN_CLOSEUP"}, 2},
        {"F4, Up and Enter", [&] {
             ::SendMessage(combo, WM_KEYDOWN, VK_F4, 0);
             ::SendMessage(combo, WM_KEYDOWN, VK_UP, 0);
             ::SendMessage(combo, WM_KEYDOWN, VK_RETURN, 0);
         },
         {"CBN_DROPDOWN", "CBN_SELCHANGE", "CBN_SELENDOK", "CBN_CLOSEUP"}, 1},
        {"Alt+Down and Escape", [&] {
             ::SendMessage(combo, WM_SYSKEYDOWN, VK_DOWN, 0);
             ::SendMessage(combo, WM_KEYDOWN, VK_ESCAPE, 0);
         },
         {"CBN_DROPDOWN", "CBN_SELENDCANCEL", "CBN_CLOSEUP"}, 1},
        {"a press outside the open list", [&] {
             ::SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
             ::SendMessage(popup(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-40, -40));
         },
         {"CBN_DROPDOWN", "CBN_SELENDCANCEL", "CBN_CLOSEUP"}, 1},
        {"CB_SETCURSEL", [&] { ::SendMessage(combo, CB_SETCURSEL, 0, 0); }, {}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.change), c.expected) << c.what;
        EXPECT_EQ(::SendMessage(combo, CB_GETCURSEL, 0, 0), c.selection) << c.what;
    }
    ::SendMessage(combo, CB_SHOWDROPDOWN, TRUE, 0);
    // The handle is used for the rectangles below, so the test stops here if the list did not
    // open.
    ASSERT_NE(popup(), nullptr);
    EXPECT_EQ(::SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0), TRUE);
    RECT list{}, box{};
    ::GetWindowRect(popup(), &list);
    ::GetWindowRect(combo, &box);
    EXPECT_EQ(list.top, box.bottom);
    EXPECT_EQ(list.left, box.left);
    // Three items of 16 pixels and 2 pixels more make 50, so the list is as high as its contents.
    EXPECT_EQ(list.bottom - list.top, 3 * 16 + 2);
    EXPECT_TRUE(::IsWindowVisible(popup()));
    ::SetFocus(Item(kOther));
    EXPECT_EQ(popup(), nullptr) << "losing the focus closes the list";
}

} // namespace
