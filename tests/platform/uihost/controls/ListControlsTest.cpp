// List boxes, combo boxes, sliders and progress bars: which change notifies, items and
// selections, and their data exchange.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/uihost/controls/ComboDropDown.h"
#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/ScrollBars.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// The initialiser calls UseQtHost while the namespace's variables are set up, ahead of the test
// bodies below, which create windows straight away.
const bool g_qt = TestSupport::UseQtHost();

// These ids are repeated as plain numbers in the template text, so a change here needs the same
// change there.
constexpr int kList = 100, kCombo = 101, kSlider = 102, kProgress = 103, kBuddy = 104, kSpin = 105, kWideList = 106;

// The order of the controls matters: UDS_AUTOBUDDY makes the spin button take the control created
// just before it, so Edit 104 has to stay directly ahead of 105. CBS_SORT is on the combo box but
// no sorting style is on list 100, so the list keeps the order in which its items are added.
const char kTemplate[] = "DIALOG 0 0 200 120 \"Lists\"\n"
                         "CONTROL 100 ListBox \"\" 7 7 80 60 LBS_NOTIFY WS_TABSTOP\n"
                         "CONTROL 101 ComboBox \"\" 100 7 80 12 CBS_DROPDOWNLIST CBS_SORT WS_TABSTOP\n"
                         "CONTROL 102 msctls_trackbar32 \"\" 100 30 80 14 WS_TABSTOP\n"
                         "CONTROL 103 msctls_progress32 \"\" 100 50 80 8\n"
                         "CONTROL 104 Edit \"\" 7 80 40 14 WS_BORDER WS_TABSTOP\n"
                         "CONTROL 105 msctls_updown32 \"\" 0 0 10 14 UDS_AUTOBUDDY UDS_SETBUDDYINT UDS_ALIGNRIGHT\n"
                         "CONTROL 106 ListBox \"\" 100 62 80 30 WS_HSCROLL\n"
                         "END\n";

// One message as the dialog received it. The meaning of code depends on message: the notification
// code for WM_COMMAND, the scroll request for WM_HSCROLL and WM_VSCROLL, and a packed position and
// step for WM_NOTIFY.
struct Event {
    UINT message;
    int id;
    int code;
    // Memberwise equality lets a test compare whole vectors, so a missing, extra or reordered
    // message fails it.
    bool operator==(const Event&) const = default;
};

// Plays the parent of the controls: it writes down each command, scroll message and notification
// before the base class handles it, and exchanges its fields with the controls through
// DoDataExchange.
class ListDialog : public CDialog {
public:
    std::vector<Event> events;
    // These start values fit the contents added in OnInitDialog: index 1 is Beta, index 0 of the
    // sorted combo box is apple, and 40 lies in the slider's range of 0 to 50.
    int listIndex = 1, comboIndex = 0, slider = 40;
    // While true, the dialog answers a spin button's question with 1, which forbids the step.
    bool refuseSpin = false;
    CString comboText;

protected:
    BOOL OnInitDialog() override
    {
        // The items go in before the base OnInitDialog, because that call runs the first data
        // exchange and an index can only be selected once its item exists.
        for (const char16_t* text : {u"Alpha", u"Beta", u"Gamma"})
            SendDlgItemMessage(m_hWnd, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // Added neither in sorted order nor in one case, so the order read back later shows what
        // the sorting did.
        for (const char16_t* text : {u"Pear", u"apple", u"Fig"})
            SendDlgItemMessage(m_hWnd, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
        // The low word is the minimum and the high word the maximum. The upper end of 50 is what
        // the End key reaches in the data exchange test.
        SendDlgItemMessage(m_hWnd, kSlider, TBM_SETRANGE, TRUE, MAKELPARAM(0, 50));
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_LBIndex(pDX, kList, listIndex);
        // The index and the text are exchanged with the same combo box, so after a save both
        // describe one entry, such as 1 and Fig.
        DDX_CBIndex(pDX, kCombo, comboIndex);
        DDX_CBString(pDX, kCombo, comboText);
        DDX_Slider(pDX, kSlider, slider);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the base class runs, so anything its handling sets off comes later in
        // the vector. The low word of wParam is the control's id and the high word its
        // notification code.
        events.push_back({WM_COMMAND, LOWORD(wParam), HIWORD(wParam)});
        return CDialog::OnCommand(wParam, lParam);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // A scroll message carries the control's window in lParam rather than an id, so the id is
        // looked up from the window. Commands are left to OnCommand and so are not recorded twice.
        if (message == WM_HSCROLL || message == WM_VSCROLL)
            events.push_back({message, ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam)});
        if (message == WM_NOTIFY) {
            const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
            // Packs the position before the step and the step itself into one number: position 5
            // with step 1 gives 501, and position 9 with step -1 gives 899.
            events.push_back({WM_NOTIFY, static_cast<int>(change->hdr.idFrom), change->iPos * 100 + change->iDelta});
            // The question is already recorded at this point, so a refused step still shows up in
            // events. Any nonzero result refuses it, and the base class is not reached.
            if (refuseSpin)
                return 1;
        }
        return CDialog::WindowProc(message, wParam, lParam);
    }
};

// Builds a new dialog for each test. The members are public because the case tables call them
// through a ListControls reference from lambdas inside the derived test classes, where protected
// access would not compile.
class ListControls : public ::testing::Test {
public:
    void SetUp() override
    {
        // A failed assertion here ends SetUp, and gtest then skips the test body, so the tests can
        // rely on the dialog's window.
        ASSERT_TRUE(dialog.CreateIndirect(DialogText::Parse(kTemplate)));
        ::SetFocus(Item(kProgress));
        // The focus has just been parked on the progress bar, so the first click on the list also
        // reports LBN_SETFOCUS. Pumping now delivers what creation left waiting, instead of
        // letting it land among a test's events.
        TestSupport::PumpMessages();
    }
    void TearDown() override { dialog.DestroyWindow(); }
    HWND Item(int id) { return ::GetDlgItem(dialog.m_hWnd, id); }
    // SendMessage returns after the control has handled the message, so notifications the control
    // sends during it are already in dialog.events when this returns.
    LRESULT Send(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
    {
        return ::SendMessage(Item(id), message, wParam, lParam);
    }
    ListDialog dialog;
};

TEST_F(ListControls, UserChangesNotifyAndProgrammaticOnesDoNot)
{
    // The cases share one dialog and build on each other, so their order is part of the test. The
    // click selects row 1 and Down moves to row 2, the last, so End and a further Down change
    // nothing and stay silent. Likewise Up in the combo box has somewhere to go because an earlier
    // case set its index to 2.
    const struct {
        const char* what;
        std::function<void(ListControls&)> change;
        std::vector<Event> expected;
    } cases[] = {
        {"LB_SETCURSEL", [](ListControls& t) { t.Send(kList, LB_SETCURSEL, 2); }, {}},
        {"CB_SETCURSEL", [](ListControls& t) { t.Send(kCombo, CB_SETCURSEL, 2); }, {}},
        {"TBM_SETPOS", [](ListControls& t) { t.Send(kSlider, TBM_SETPOS, TRUE, 10); }, {}},
        {"a click on a list item", [](ListControls& t) { t.Send(kList, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 20)); },
         {{WM_COMMAND, kList, LBN_SETFOCUS}, {WM_COMMAND, kList, LBN_SELCHANGE}}},
        {"Down in the list", [](ListControls& t) { t.Send(kList, WM_KEYDOWN, VK_DOWN); },
         {{WM_COMMAND, kList, LBN_SELCHANGE}}},
        {"Down at the end of the list", [](ListControls& t) { t.Send(kList, WM_KEYDOWN, VK_END); t.Send(kList, WM_KEYDOWN, VK_DOWN); },
         {}},
        {"a double click", [](ListControls& t) { t.Send(kList, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 20)); },
         {{WM_COMMAND, kList, LBN_DBLCLK}}},
        {"Up in the combo box", [](ListControls& t) { t.Send(kCombo, WM_KEYDOWN, VK_UP); },
         {{WM_COMMAND, kCombo, CBN_SELCHANGE}}},
        {"Right on the slider", [](ListControls& t) { t.Send(kSlider, WM_KEYDOWN, VK_RIGHT); },
         {{WM_HSCROLL, kSlider, TB_LINEDOWN}, {WM_HSCROLL, kSlider, TB_ENDTRACK}}},
        {"PBM_SETPOS", [](ListControls& t) { t.Send(kProgress, PBM_SETPOS, 30); }, {}},
    };
    for (const auto& c : cases) {
        // The dialog outlives the case, so its events are dropped here to compare each case with
        // its own messages alone.
        dialog.events.clear();
        c.change(*this);
        // Delivers queued messages before the comparison. Without this, a notification that was
        // posted rather than sent would escape the cases that expect silence.
        TestSupport::PumpMessages();
        EXPECT_EQ(dialog.events, c.expected) << c.what;
    }
    // Shows that the silent TBM_SETPOS did take effect: it set 10, and the Right key added 1.
    EXPECT_EQ(Send(kSlider, TBM_GETPOS), 11);
    // The progress bar likewise holds its new position although it told the parent nothing.
    EXPECT_EQ(Send(kProgress, PBM_GETPOS), 30);
}

TEST_F(ListControls, ItemsSortFindAndKeepTheirData)
{
    // The combo box sorts without regard to case.
    TCHAR text[32] = {};
    // By character code the capitals would come first, giving Fig, Pear, apple; ignoring case puts
    // apple at the front.
    const std::u16string expected[] = {u"apple", u"Fig", u"Pear"};
    for (int i = 0; i < 3; ++i) {
        // The result is the length without the terminating null, so apple gives 5. The assertion
        // stops the test before a failed read is compared as text.
        ASSERT_EQ(Send(kCombo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text)), static_cast<LRESULT>(expected[i].size()));
        EXPECT_EQ(std::u16string(text), expected[i]);
    }
    // Starting after item -1 searches from the top. A prefix is enough and case is ignored, so gam
    // finds Gamma at 2, while the exact search on the next line wants the whole text and finds
    // none.
    EXPECT_EQ(Send(kList, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"gam")), 2);
    EXPECT_EQ(Send(kList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"gam")), LB_ERR);
    // The value is tied to Beta at index 1 and the selection to Gamma at 2. Deleting Alpha moves
    // both up by one, so the data is then read at 0 and the selection at 1.
    Send(kList, LB_SETITEMDATA, 1, 77);
    Send(kList, LB_SETCURSEL, 2);
    Send(kList, LB_DELETESTRING, 0);
    EXPECT_EQ(Send(kList, LB_GETITEMDATA, 0), 77);
    EXPECT_EQ(Send(kList, LB_GETCURSEL), 1) << "the selection follows its item";
    // Two items are left, so index 9 is past the end and is answered with LB_ERR.
    EXPECT_EQ(Send(kList, LB_GETTEXT, 9, reinterpret_cast<LPARAM>(text)), LB_ERR);
    // Selects by prefix without regard to case: p matches Pear at index 2, and the box's own text
    // follows the new selection.
    EXPECT_EQ(Send(kCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(u"p")), 2);
    EXPECT_EQ(GetControlText(Item(kCombo)), CString(u"Pear"));
}

TEST_F(ListControls, AListBoxScrollsSidewaysWithinItsHorizontalExtent)
{
    RECT client{};
    ::GetClientRect(Item(kWideList), &client);
    // The visible width in pixels is taken before an extent is set; the expected page size and end
    // positions below are worked out from it.
    const int width = client.right;
    // Reads the scroll bar afresh on each call, so every check sees the state after the latest
    // message.
    const auto bar = [this] {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        EXPECT_TRUE(::GetScrollInfo(Item(kWideList), SB_HORZ, &info));
        return info;
    };
    // An extent of 1000 pixels gives positions 0 to 999. With a page as wide as the client area
    // the furthest position is 1000 less that width; for a width of 120 it would be 880.
    Send(kWideList, LB_SETHORIZONTALEXTENT, 1000);
    EXPECT_EQ(Send(kWideList, LB_GETHORIZONTALEXTENT), 1000);
    EXPECT_EQ(bar().nMax, 999);
    EXPECT_EQ(bar().nPage, static_cast<UINT>(width));
    // Each step starts where the one before left the list. Position -1 stands for further right
    // than before and -2 for further left, since the test does not fix how far an arrow moves.
    const struct {
        const char* what;
        WPARAM request;
        int position;
    } steps[] = {
        {"the right arrow", SB_LINERIGHT, -1},
        {"the far right", SB_RIGHT, 1000 - width},
        {"past the right", SB_PAGERIGHT, 1000 - width},
        {"the thumb dragged", MAKEWPARAM(SB_THUMBTRACK, 40), 40},
        {"the left arrow", SB_LINELEFT, -2},
        {"the far left", SB_LEFT, 0},
    };
    int before = 0;
    for (const auto& step : steps) {
        // No window goes in lParam, which is how a window hears from its own standard scroll bar.
        // A dragged thumb carries its position in the high word of wParam, here 40.
        Send(kWideList, WM_HSCROLL, step.request);
        const int position = bar().nPos;
        if (step.position == -1)
            EXPECT_GT(position, before) << step.what;
        else if (step.position == -2)
            EXPECT_LT(position, before) << step.what;
        else
            EXPECT_EQ(position, step.position) << step.what;
        // Kept for the next relative step: the left arrow is measured against the 40 the thumb was
        // dragged to.
        before = position;
    }
    // A narrower extent brings a list scrolled beyond it back.
    Send(kWideList, WM_HSCROLL, SB_RIGHT);
    // Half the client width fits on one page, so there is nothing left to scroll and the position
    // falls from the far right to 0.
    Send(kWideList, LB_SETHORIZONTALEXTENT, width / 2);
    EXPECT_EQ(bar().nPos, 0);
    EXPECT_EQ(Send(kList, LB_GETHORIZONTALEXTENT), 0) << "a new list has none";
}

TEST_F(ListControls, DataExchangeMovesSelectionsAndPositions)
{
    // Copies the members into the controls: row 1 in the list, entry 0 in the combo box and 40 on
    // the slider. The keys below start from there.
    dialog.UpdateData(FALSE);
    EXPECT_EQ(Send(kList, LB_GETCURSEL), 1);
    EXPECT_EQ(Send(kSlider, TBM_GETPOS), 40);
    // Each key changes one control without touching the members: the list goes from 1 to 2, the
    // combo box from apple to Fig, and the slider from 40 to its end at 50.
    Send(kList, WM_KEYDOWN, VK_DOWN);
    Send(kCombo, WM_KEYDOWN, VK_DOWN);
    Send(kSlider, WM_KEYDOWN, VK_END);
    // The members change only here, when the exchange runs in the saving direction.
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.listIndex, 2);
    EXPECT_EQ(dialog.comboIndex, 1);
    EXPECT_EQ(dialog.comboText, CString(u"Fig"));
    EXPECT_EQ(dialog.slider, 50);
    // Optional output: when the environment variable is set, its value is used as the path of a
    // picture of the dialog. Otherwise the block is skipped and the dialog is not shown.
    if (const char* keep = std::getenv("LUMIVAULT_LISTS_PNG")) {
        dialog.ShowWindow(SW_SHOWNORMAL);
        Send(kProgress, PBM_SETPOS, 60);
        EXPECT_TRUE(SaveWindowImage(dialog.m_hWnd, keep));
    }
}

TEST_F(ListControls, ASpinButtonStepsItsBuddyAndAsksTheParentFirst)
{
    // The template names no buddy for the spin button; it found the edit box by being created
    // right after it.
    EXPECT_EQ(reinterpret_cast<HWND>(Send(kSpin, UDM_GETBUDDY)), Item(kBuddy));
    RECT buddy{}, spin{};
    ::GetWindowRect(Item(kBuddy), &buddy);
    ::GetWindowRect(Item(kSpin), &spin);
    // Both rectangles are in screen coordinates, so the edges can be compared without conversion.
    EXPECT_EQ(spin.left, buddy.right) << "the spin button sits at the buddy's right";
    // The minimum goes in wParam and the maximum in lParam. With the minimum below the maximum,
    // the upper half of the button counts up.
    Send(kSpin, UDM_SETRANGE32, 0, 10);
    // Presses the upper half at y 1 or the lower half one pixel above the bottom edge, and returns
    // a copy of the events from that press alone.
    auto click = [&](bool up) {
        RECT client{};
        ::GetClientRect(Item(kSpin), &client);
        dialog.events.clear();
        Send(kSpin, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, up ? 1 : client.bottom - 1));
        return dialog.events;
    };
    dialog.events.clear();
    // Setting the position neither asks the parent nor sends a scroll message. The two commands
    // come from the edit box, whose text UDS_SETBUDDYINT rewrites to 5.
    Send(kSpin, UDM_SETPOS32, 0, 5);
    EXPECT_EQ(dialog.events, (std::vector<Event>{{WM_COMMAND, kBuddy, EN_UPDATE}, {WM_COMMAND, kBuddy, EN_CHANGE}}))
        << "a set position notifies only through the buddy's text";
    EXPECT_EQ(GetControlText(Item(kBuddy)), CString(u"5"));
    // The full order of one step: the parent is asked first, with position 5 and step 1, then the
    // buddy's text changes, and the scroll messages come last. A parent handling WM_VSCROLL
    // therefore finds the new text in place.
    EXPECT_EQ(click(true), (std::vector<Event>{{WM_NOTIFY, kSpin, 501},
                                              {WM_COMMAND, kBuddy, EN_UPDATE},
                                              {WM_COMMAND, kBuddy, EN_CHANGE},
                                              {WM_VSCROLL, kSpin, SB_THUMBPOSITION},
                                              {WM_VSCROLL, kSpin, SB_ENDSCROLL}}));
    EXPECT_EQ(Send(kSpin, UDM_GETPOS32), 6);
    ::SetWindowText(Item(kBuddy), u"10");
    // The step starts from the number just put in the buddy, not from the stored 6. From 10 the
    // step up would give 11, which the range holds at 10; starting from 6 would have left 7.
    click(true);
    EXPECT_EQ(GetControlText(Item(kBuddy)), CString(u"10")) << "the typed number, kept in range";
    // The step down from 10 gives 9, which is also the position the refused step below starts
    // from.
    click(false);
    EXPECT_EQ(Send(kSpin, UDM_GETPOS32), 9);
    dialog.refuseSpin = true;
    // 900 - 1 is position 9 with step -1. After the refusal no text change and no scroll message
    // follows, and the position stays at 9.
    EXPECT_EQ(click(false), (std::vector<Event>{{WM_NOTIFY, kSpin, 900 - 1}}));
    EXPECT_EQ(Send(kSpin, UDM_GETPOS32), 9);
}

// A template gives a drop-down combo box the height of its dropped list too: the box shows as
// its field only, moved or not, and its list still drops below it.
TEST(ComboBoxHeight, ADropDownShowsItsFieldWhateverHeightItIsGiven)
{
    // The first box is given 100 units of height, room for a dropped list, and the second only 12,
    // so the two fall on different sides of the rule for heights.
    const char text[] = "DIALOG 0 0 200 160 \"Combos\"\n"
                        "CONTROL 101 ComboBox \"\" 7 7 120 100 CBS_DROPDOWNLIST WS_VSCROLL WS_TABSTOP\n"
                        "CONTROL 102 ComboBox \"\" 7 120 120 12 CBS_DROPDOWNLIST WS_TABSTOP\n"
                        "END\n";
    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(DialogText::Parse(text)));
    HWND tall = ::GetDlgItem(dialog.m_hWnd, 101), shortOne = ::GetDlgItem(dialog.m_hWnd, 102);
    const auto height = [](HWND window) {
        RECT rect{};
        ::GetWindowRect(window, &rect);
        return static_cast<int>(rect.bottom - rect.top);
    };
    // Item -1 asks for the height of the field instead of a list row. The window is expected to be
    // 6 pixels taller than that.
    const int field = static_cast<int>(::SendMessage(tall, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6;
    EXPECT_EQ(height(tall), field);
    // The template's 12 is in dialog units, so it is converted to pixels with the dialog's own
    // font before the comparison.
    RECT templated{0, 0, 120, 12};
    dialog.MapDialogRect(&templated);
    // The smaller value wins. If 12 units came to 24 pixels, a field of 22 would give 22, and a
    // field of 26 would leave the box at 24.
    EXPECT_EQ(height(shortOne), std::min<int>(templated.bottom, field)) << "a box no taller than its field keeps its height";
    ::MoveWindow(tall, 10, 10, 150, 300, TRUE);
    RECT moved{};
    ::GetWindowRect(tall, &moved);
    // The move asked for 150 by 300: the width is taken as given, while the height is again cut to
    // the field.
    EXPECT_EQ(moved.right - moved.left, 150);
    EXPECT_EQ(height(tall), field);
    for (const char16_t* item : {u"Music", u"Travel", u"Sports", u"Comedy"})
        ::SendMessage(tall, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    ::SendMessage(tall, CB_SHOWDROPDOWN, TRUE, 0);
    HWND list = GetComboDropDown(tall);
    // The following calls need a real window, so the test stops here if no list is open.
    ASSERT_NE(list, nullptr);
    RECT dropped{};
    ::GetWindowRect(list, &dropped);
    // Allows the list to overlap the field's bottom edge by one pixel.
    EXPECT_GE(dropped.top, moved.bottom - 1) << "the list drops below the field";
    // More than four row heights means that the four items fit without scrolling, with something
    // left for the list's border.
    EXPECT_GT(dropped.bottom - dropped.top, 4 * static_cast<int>(::SendMessage(tall, CB_GETITEMHEIGHT, 0, 0)));
    ::SendMessage(tall, CB_SHOWDROPDOWN, FALSE, 0);
    dialog.DestroyWindow();
}

// A combo box with its own field (CBS_DROPDOWN) beside one that is only a list, both listing two
// years, and an edit box to take the focus away.
class EditableComboBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char text[] = "DIALOG 0 0 200 60 \"Combos\"\n"
                            "CONTROL 101 ComboBox \"\" 7 7 80 100 CBS_DROPDOWN WS_VSCROLL WS_TABSTOP\n"
                            "CONTROL 102 ComboBox \"\" 7 30 80 100 CBS_DROPDOWNLIST WS_TABSTOP\n"
                            "CONTROL 103 Edit \"\" 100 7 40 14 WS_TABSTOP\n"
                            "END\n";
        ASSERT_TRUE(dialog.CreateIndirect(DialogText::Parse(text)));
        box = ::GetDlgItem(dialog.m_hWnd, 101);
        list = ::GetDlgItem(dialog.m_hWnd, 102);
        other = ::GetDlgItem(dialog.m_hWnd, 103);
        // Both boxes get the same entries, and neither sorts, so index 0 is 2025 and index 1 is
        // 2026 in each.
        for (HWND each : {box, list})
            for (const char16_t* item : {u"2025", u"2026"})
                ::SendMessage(each, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    void TearDown() override { dialog.DestroyWindow(); }

    CDialog dialog;
    HWND box = nullptr, list = nullptr, other = nullptr;
};

// Typed keys make the field's text, leaving no entry of its list chosen; a key typed after the
// focus arrives replaces what it showed.
TEST_F(EditableComboBox, TypedKeysMakeItsTextAndChooseNoEntry)
{
    // Reads through GetWindowText, so the same helper serves the typed box's field and the
    // list-only box's selection.
    const auto textOf = [](HWND window) {
        char16_t buffer[32] = {};
        ::GetWindowText(window, buffer, 32);
        return CString(buffer);
    };
    // Sends the characters straight to the given window whether or not it has the focus, which
    // lets a test type into a box that is not focused. A backspace is the character \b.
    const auto type = [](HWND window, const char16_t* keys) {
        for (const char16_t* key = keys; *key; ++key)
            ::SendMessage(window, WM_CHAR, static_cast<WPARAM>(*key), 0);
    };
    ::SendMessage(box, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(textOf(box), CString(u"2026"));
    ::SetFocus(list);
    // Without a fresh focus the keys edit the end of the text: 2026 becomes 20261, the two
    // backspaces leave 202, and 7 makes 2027.
    type(box, u"1\b\b7");
    EXPECT_EQ(textOf(box), CString(u"2027"));
    // The text came from the keys, so the entry selected earlier no longer counts as chosen.
    EXPECT_EQ(::SendMessage(box, CB_GETCURSEL, 0, 0), CB_ERR);
    ::SetFocus(box);
    // The focus has just arrived, so 1 replaces 2027 as a whole, and 9 is then appended to it.
    type(box, u"19");
    EXPECT_EQ(textOf(box), CString(u"19")) << "the first key after the focus replaces the text";
    ::SetWindowText(box, u"2030");
    EXPECT_EQ(textOf(box), CString(u"2030"));
    // A list without a field takes no typing.
    ::SendMessage(list, CB_SETCURSEL, 0, 0);
    // The text and index have to stay as they were. No entry begins with 9, so picking an entry by
    // its first letter would not move the selection either.
    type(list, u"99");
    EXPECT_EQ(textOf(list), CString(u"2025"));
    EXPECT_EQ(::SendMessage(list, CB_GETCURSEL, 0, 0), 0);
}

// A press in the field of the box the user types into only takes the focus, so the next Enter is
// the dialog's; one on its arrow, or anywhere on the list-only box, drops the list.
TEST_F(EditableComboBox, APressInItsFieldTakesTheFocusAndOnlyTheArrowDropsTheList)
{
    // The arrow sits at the right end, so its place is worked out from the client width.
    const auto width = [](HWND window) {
        RECT client{};
        ::GetClientRect(window, &client);
        return static_cast<int>(client.right);
    };
    // The x values probe both sides of the border between field and arrow. In a box 120 wide with
    // an arrow of 16, 103 is the last pixel of the field and 112 the middle of the arrow.
    const struct {
        const char* what;
        HWND combo;
        int x;
        bool drops;
    } cases[] = {
        {"the typed box's field", box, 5, false},
        {"the typed box's field by its arrow", box, width(box) - ComboArrowWidth - 1, false},
        {"the typed box's arrow", box, width(box) - ComboArrowWidth / 2, true},
        {"the list-only box's field", list, 5, true},
        {"the list-only box's arrow", list, width(list) - ComboArrowWidth / 2, true},
    };
    // Each case starts with the focus on the edit box and ends by closing the list, so neither
    // carries over to the next.
    for (const auto& c : cases) {
        ::SetFocus(other);
        ::SendMessage(c.combo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, 5));
        ::SendMessage(c.combo, WM_LBUTTONUP, 0, MAKELPARAM(c.x, 5));
        // The press takes the focus in every case, whether or not it also drops the list.
        EXPECT_EQ(::GetFocus(), c.combo) << c.what;
        EXPECT_EQ(GetComboDropDown(c.combo) != nullptr, c.drops) << c.what;
        if (!c.drops) {
            // Asks about Enter the way a dialog's message handling does, with the key message
            // itself in lParam. A reply without DLGC_WANTALLKEYS leaves the key to the dialog.
            MSG enter{c.combo, WM_KEYDOWN, VK_RETURN, 0, 0, {}};
            EXPECT_EQ(::SendMessage(c.combo, WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTALLKEYS, 0)
                << c.what << ": Enter is the dialog's";
        }
        ::SendMessage(c.combo, CB_SHOWDROPDOWN, FALSE, 0);
    }
}

} // namespace
