// Accelerators turn matching key presses into commands only through TranslateAccelerator, window
// placements round-trip as 44-byte values, and windows are shown inside the work area.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/ui/ResourceTable.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "platform/uihost/menus/AcceleratorText.h"
#include "platform/uihost/menus/Accelerators.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Runs the accelerator and placement functions against host windows and compares what they return,
// send and place with tables of expected results. The key tests build a table of ACCEL entries,
// set the modifier state with SetKeyDown, hand a MSG straight to TranslateAccelerator and read the
// commands a CommandWnd recorded. The placement tests set or show a window and read its rectangle
// back. The modifier state outlives a test, so each test that sets it releases it at the end. The
// expected rectangles rely on a screen of 1280 by 1024, except where a test passes its own work
// area.
const bool g_qt = TestSupport::UseQtHost();

// Records the whole WPARAM of a command instead of just its id, because the high word tells an
// accelerator (1) from a menu (0). Returning TRUE from OnCommand marks the command as handled.
class CommandWnd : public CWnd {
public:
    std::vector<WPARAM> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(wParam);
        return TRUE;
    }
};

TEST(Accelerators, MatchingKeysBecomeCommands)
{
    CommandWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    // F5 appears twice and differs only in FSHIFT, so the modifiers have to decide between 101 and
    // 102. The last entry has no FVIRTKEY: its key is a character, to be matched against WM_CHAR
    // and not against a key press.
    const ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'O', 100}, {FVIRTKEY, VK_F5, 101}, {FVIRTKEY | FSHIFT, VK_F5, 102},
                             {0, '+', 103}};
    HACCEL table = CreateAcceleratorTable(entries, 4);
    ASSERT_NE(table, nullptr);
    // With no buffer the call copies nothing and returns the number of entries.
    EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 4);

    // Modifiers must match exactly, not merely include those of the entry: Control+O gives 100,
    // while O alone and Control+Shift+O give nothing. The release of F5 is ignored, and '+' counts
    // as WM_CHAR but not as WM_KEYDOWN. MAKEWPARAM(100, 1) holds the id in the low word and the
    // accelerator mark in the high word.
    struct Case {
        UINT message;
        WPARAM key;
        bool control, shift;
        WPARAM command; // 0: not translated
    } cases[] = {
        {WM_KEYDOWN, 'O', true, false, MAKEWPARAM(100, 1)}, {WM_KEYDOWN, 'O', false, false, 0},
        {WM_KEYDOWN, 'O', true, true, 0},                   {WM_KEYDOWN, VK_F5, false, false, MAKEWPARAM(101, 1)},
        {WM_KEYDOWN, VK_F5, false, true, MAKEWPARAM(102, 1)}, {WM_KEYUP, VK_F5, false, false, 0},
        {WM_CHAR, '+', false, false, MAKEWPARAM(103, 1)},   {WM_KEYDOWN, '+', false, false, 0},
    };
    for (const Case& c : cases) {
        SetKeyDown(VK_CONTROL, c.control);
        SetKeyDown(VK_SHIFT, c.shift);
        // Emptied for each row, so that a command left from the row before can't pass for this
        // one's.
        wnd.commands.clear();
        MSG msg;
        msg.hwnd = wnd.m_hWnd;
        msg.message = c.message;
        msg.wParam = c.key;
        EXPECT_EQ(TranslateAccelerator(wnd.m_hWnd, table, &msg), c.command != 0 ? 1 : 0) << c.key;
        // Comparing the whole vector also catches a command that is sent twice, or one sent
        // although the return value was 0.
        EXPECT_EQ(wnd.commands, c.command != 0 ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{}) << c.key;
    }
    SetKeyDown(VK_CONTROL, false);
    SetKeyDown(VK_SHIFT, false);
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    MSG msg;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_F5;
    EXPECT_EQ(TranslateAccelerator(wnd.m_hWnd, table, &msg), 0) << "a destroyed table";
    // An empty table is refused with null rather than created with no entries.
    EXPECT_EQ(CreateAcceleratorTable(entries, 0), nullptr);
    wnd.DestroyWindow();
}

// A window that takes characters, as a tree, list or edit does.
class CharacterWnd : public CWnd {
protected:
    // WM_GETDLGCODE is how a window tells which keys it wants for itself. DLGC_WANTCHARS is the
    // part that claims typed characters; the other messages keep their CWnd handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return message == WM_GETDLGCODE ? DLGC_WANTARROWS | DLGC_WANTCHARS : CWnd::WindowProc(message, wParam, lParam);
    }
};

// Sends each key twice, once with the frame as the message's window and once with the tree, while
// the frame stays the target of the commands. Only the window in msg.hwnd differs between the two
// runs, so a different result comes from that window's claim on characters.
TEST(Accelerators, KeysThatTypeCharactersStayWithAFocusedWindowThatWantsThem)
{
    CommandWnd frame;
    CharacterWnd tree;
    ASSERT_TRUE(frame.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    ASSERT_TRUE(tree.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    const ACCEL entries[] = {{FVIRTKEY, '1', 200},          {FVIRTKEY, 'S', 201},       {FVIRTKEY, VK_OEM_MINUS, 202},
                             {FVIRTKEY, VK_NUMPAD0 + 1, 203},   {FVIRTKEY | FSHIFT, 'T', 204}, {0, '+', 205},
                             {FVIRTKEY | FCONTROL, '1', 206}, {FVIRTKEY, VK_F6, 207},    {FVIRTKEY | FALT, 'X', 208}};
    HACCEL table = CreateAcceleratorTable(entries, 9);
    ASSERT_NE(table, nullptr);
    // A key is kept when pressing it would type something: '1', S, the minus key, numpad 1 and
    // Shift+T, which is still a letter. Control+1, F6 and Alt+X type nothing, so 206, 207 and 208
    // reach the frame even from the tree. The Alt row uses WM_SYSKEYDOWN, the message Windows
    // sends for a key pressed with Alt held.
    struct Case {
        UINT message;
        WPARAM key;
        bool shift, control, alt;
        WPARAM command; // translated when the frame's own window has the key
        bool keptByTree;
    };
    const Case cases[] = {
        {WM_KEYDOWN, '1', false, false, false, 200, true},        {WM_KEYDOWN, 'S', false, false, false, 201, true},
        {WM_KEYDOWN, VK_OEM_MINUS, false, false, false, 202, true}, {WM_KEYDOWN, VK_NUMPAD0 + 1, false, false, false, 203, true},
        {WM_KEYDOWN, 'T', true, false, false, 204, true},         {WM_CHAR, '+', false, false, false, 205, true},
        {WM_KEYDOWN, '1', false, true, false, 206, false},        {WM_KEYDOWN, VK_F6, false, false, false, 207, false},
        {WM_SYSKEYDOWN, 'X', false, false, true, 208, false},
    };
    for (const Case& c : cases) {
        SetKeyDown(VK_SHIFT, c.shift);
        SetKeyDown(VK_CONTROL, c.control);
        SetKeyDown(VK_MENU, c.alt);
        for (HWND focus : {frame.m_hWnd, tree.m_hWnd}) {
            frame.commands.clear();
            MSG msg;
            msg.hwnd = focus;
            msg.message = c.message;
            msg.wParam = c.key;
            // The frame doesn't claim characters, so every row translates there; from the tree
            // just the rows with keptByTree false do.
            const bool translated = focus == frame.m_hWnd || !c.keptByTree;
            EXPECT_EQ(TranslateAccelerator(frame.m_hWnd, table, &msg), translated ? 1 : 0) << c.key;
            EXPECT_EQ(frame.commands, translated ? std::vector<WPARAM>{MAKEWPARAM(c.command, 1)} : std::vector<WPARAM>{}) << c.key;
        }
    }
    SetKeyDown(VK_SHIFT, false);
    SetKeyDown(VK_CONTROL, false);
    SetKeyDown(VK_MENU, false);
    DestroyAcceleratorTable(table);
    tree.DestroyWindow();
    frame.DestroyWindow();
}

// Parses the text form directly, then loads the same text as a resource, so both ways in are held
// to the same entries.
TEST(AcceleratorText, ReadsKeysAndRefusesBadEntries)
{
    // One entry a line: key, command id, then flag words. The line starting with # yields no
    // entry, which leaves three. The '+' line has no VIRTKEY, so its flags are 0 and it stands for
    // a character.
    const char text[] = "# the frame's keys\n\"O\" 100 VIRTKEY CONTROL\nVK_F11 101 VIRTKEY SHIFT ALT\n\"+\" 102\n";
    const auto entries = AcceleratorText::Parse(text);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, 'O');
    EXPECT_EQ(entries[0].flags, FVIRTKEY | FCONTROL);
    EXPECT_EQ(entries[1].key, VK_F11);
    EXPECT_EQ(entries[1].flags, FVIRTKEY | FSHIFT | FALT);
    EXPECT_EQ(entries[2].command, 102);
    EXPECT_EQ(entries[2].flags, 0);

    // One mistake each, in order: an unknown key name, command id 0, a modifier without VIRTKEY, a
    // named key without VIRTKEY, an unknown flag word, two characters in the quotes, and a
    // function key past F24.
    const char* bad[] = {"VK_NOPE 5 VIRTKEY\n", "\"O\" 0 VIRTKEY\n", "\"O\" 5 CONTROL\n", "VK_F5 5\n",
                         "\"O\" 5 VIRTKEY BOLD\n", "\"OO\" 5\n", "VK_F25 5 VIRTKEY\n"};
    for (const char* line : bad)
        EXPECT_THROW(AcceleratorText::Parse(line), AcceleratorText::Error) << line;

    // The size leaves out the literal's terminating null, so the parser gets the text alone.
    const ResourceData data[] = {{u"ACCELERATORS", 128, reinterpret_cast<const unsigned char*>(text), sizeof(text) - 1}};
    const ResourceTable table = {0, nullptr, 1, data, 0, nullptr, 0, 0};
    HACCEL loaded = LoadAccelerators(RegisterResourceTable(&table), MAKEINTRESOURCE(128));
    ASSERT_NE(loaded, nullptr);
    ACCEL copied[3];
    EXPECT_EQ(CopyAcceleratorTable(loaded, copied, 3), 3);
    EXPECT_EQ(copied[1].cmd, 101);
    DestroyAcceleratorTable(loaded);
    // No resource has the id 129, which gives null and not an empty table.
    EXPECT_EQ(LoadAccelerators(RegisterResourceTable(&table), MAKEINTRESOURCE(129)), nullptr);
}

TEST(WindowPlacement, RoundTripsThroughItsStoredBytes)
{
    HWND hwnd = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_OVERLAPPEDWINDOW, 10, 20, 300, 200, nullptr, nullptr,
                               nullptr, nullptr);
    WINDOWPLACEMENT placement;
    ASSERT_TRUE(GetWindowPlacement(hwnd, &placement));
    EXPECT_EQ(placement.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
    // The window was created at x 10 with a width of 300, so its right side is 310: the placement
    // holds edges, not sizes.
    EXPECT_EQ(placement.rcNormalPosition.right, 310);

    placement.showCmd = SW_SHOWMAXIMIZED;
    placement.rcNormalPosition = RECT{50, 60, 450, 360};
    // 44 bytes are three 4-byte fields, two points of 8 bytes and a rectangle of 16. Copying
    // through a plain byte array shows that the structure carries all its state in those bytes.
    BYTE stored[44];
    std::memcpy(stored, &placement, sizeof(stored));
    WINDOWPLACEMENT restored;
    std::memcpy(&restored, stored, sizeof(stored));
    // The window was created without WS_VISIBLE, so setting the placement has to show it as well
    // as maximize it.
    ASSERT_TRUE(SetWindowPlacement(hwnd, &restored));
    EXPECT_TRUE(IsZoomed(hwnd));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    RECT rect;
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.right - rect.left, 1280) << "a maximized window fills its monitor";

    WINDOWPLACEMENT again;
    ASSERT_TRUE(GetWindowPlacement(hwnd, &again));
    EXPECT_EQ(again.showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    // The normal rectangle survives while the window fills the screen; it is where the window goes
    // when restored below.
    EXPECT_EQ(again.rcNormalPosition.left, 50);
    EXPECT_EQ(again.rcNormalPosition.bottom, 360);

    again.showCmd = SW_SHOWNORMAL;
    ASSERT_TRUE(SetWindowPlacement(hwnd, &again));
    EXPECT_FALSE(IsZoomed(hwnd));
    GetWindowRect(hwnd, &rect);
    EXPECT_EQ(rect.left, 50);
    EXPECT_EQ(rect.right, 450);

    // A stored rectangle keeps its size where it fits and is moved just far enough: 1200..1400 is
    // 200 wide and ends at 1280, so it starts at 1080. One that is too large is cut to the screen.
    // In the last row the width, 4294967294, doesn't fit in a 32-bit int, yet the result must
    // still be 0..1280.
    struct Case {
        RECT stored;
        RECT placed;
    } cases[] = {
        {{-5000, -5000, -4800, -4900}, {0, 0, 200, 100}},
        {{0, 0, 100000, 100000}, {0, 0, 1280, 1024}},
        {{1200, 1000, 1400, 1100}, {1080, 924, 1280, 1024}},
        {{-2147483647, 0, 2147483647, 10}, {0, 0, 1280, 10}},
    };
    for (const Case& c : cases) {
        again.rcNormalPosition = c.stored;
        ASSERT_TRUE(SetWindowPlacement(hwnd, &again));
        GetWindowRect(hwnd, &rect);
        EXPECT_EQ(rect.left, c.placed.left) << c.stored.left;
        EXPECT_EQ(rect.top, c.placed.top) << c.stored.left;
        EXPECT_EQ(rect.right, c.placed.right) << c.stored.left;
        EXPECT_EQ(rect.bottom, c.placed.bottom) << c.stored.left;
    }

    // Both calls check the length field first and refuse a structure that doesn't claim its full
    // 44 bytes.
    again.length = 40;
    EXPECT_FALSE(SetWindowPlacement(hwnd, &again));
    EXPECT_FALSE(GetWindowPlacement(hwnd, &again));
    again.length = sizeof(WINDOWPLACEMENT);
    // An inverted rectangle, with right 50 left of left 100, is refused instead of being moved or
    // swapped.
    again.rcNormalPosition = RECT{100, 100, 50, 50};
    EXPECT_FALSE(SetWindowPlacement(hwnd, &again));
    DestroyWindow(hwnd);
}

// Checks side by side so that a failure names the wrong edge; the caller's SCOPED_TRACE adds which
// case it was.
void ExpectRect(const RECT& actual, const RECT& expected)
{
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST(WindowPlacement, FittingKeepsTheFrameInsideTheWorkArea)
{
    const RECT work{0, 0, 1600, 1000};
    // The rectangle excludes the frame, whose four numbers are the thickness at left, top, right
    // and bottom. With {4, 24, 4, 4} the right edge may reach 1600 - 4 = 1596, so a window 200
    // wide starts at 1396. Size is given up only when rectangle and frame together exceed the
    // area: 1600 by 1000 becomes 1..1599 by 20..995.
    const struct Case {
        const char* what;
        RECT rect;
        RECT frame;
        RECT fitted;
    } cases[] = {
        {"inside already", {100, 100, 500, 400}, {1, 20, 1, 5}, {100, 100, 500, 400}},
        {"the first start's size", {0, 0, 1600, 1000}, {1, 20, 1, 5}, {1, 20, 1599, 995}},
        {"the first start without a frame", {0, 0, 1600, 1000}, {0, 0, 0, 0}, {0, 0, 1600, 1000}},
        {"caption above the top", {300, 5, 700, 305}, {1, 20, 1, 5}, {300, 20, 700, 320}},
        {"off every monitor", {-5000, -5000, -4800, -4900}, {1, 20, 1, 5}, {1, 20, 201, 120}},
        {"below and right", {1500, 900, 1700, 1000}, {4, 24, 4, 4}, {1396, 896, 1596, 996}},
        {"larger than the work area", {-100, -100, 3000, 3000}, {1, 20, 1, 5}, {1, 20, 1599, 995}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRect(FitInWorkArea(c.rect, c.frame, work), c.fitted);
    }
    // The width left is 1024 - 1 - 1 = 1022 and the height 768 - 20 - 5 = 743.
    const RECT smaller = FitInWorkArea(RECT{0, 0, 1280, 1024}, RECT{1, 20, 1, 5}, RECT{0, 0, 1024, 768});
    EXPECT_EQ(smaller.right - smaller.left, 1022);
    EXPECT_EQ(smaller.bottom - smaller.top, 743);
}

TEST(WindowPlacement, AWindowFirstShownIsBroughtInsideTheWorkArea)
{
    const RECT work = MonitorWorkArea(RECT{0, 0, 1, 1});
    const struct Case {
        const char* what;
        DWORD style;
        RECT created;
        RECT shown;
    } cases[] = {
        {"larger than the screen", WS_OVERLAPPEDWINDOW, {0, 0, 1280, 1100}, {0, 0, 1280, 1024}},
        {"partly off the top left", WS_POPUP | WS_CAPTION | WS_SYSMENU, {-40, -30, 260, 170}, {0, 0, 300, 200}},
        {"off every monitor", WS_OVERLAPPEDWINDOW, {5000, 4000, 5400, 4300}, {880, 724, 1280, 1024}},
        {"inside", WS_OVERLAPPEDWINDOW, {10, 20, 310, 220}, {10, 20, 310, 220}},
    };
    // The expected rectangles below are written for this width, so another screen stops the test
    // here instead of failing row by row.
    ASSERT_EQ(work.right, 1280);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RECT& r = c.created;
        HWND hwnd = CreateWindowEx(0, AfxRegisterWndClass(0), u"", c.style, r.left, r.top, r.right - r.left,
                                   r.bottom - r.top, nullptr, nullptr, nullptr, nullptr);
        ShowWindow(hwnd, SW_SHOW);
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        ExpectRect(rect, c.shown);
        // Where the program puts it later is its own business.
        MoveWindow(hwnd, -50, -50, 100, 100, TRUE);
        // Hiding and showing again must leave the window at -50: the fitting belongs to the first
        // show alone.
        ShowWindow(hwnd, SW_HIDE);
        ShowWindow(hwnd, SW_SHOW);
        GetWindowRect(hwnd, &rect);
        EXPECT_EQ(rect.left, -50);
        DestroyWindow(hwnd);
    }
}

} // namespace
