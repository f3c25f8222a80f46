// Dialogs: the template text form, layout in dialog units, the dialog keys, the notifications
// of the standard controls, the data exchange with its validation, and message boxes.
#include <algorithm>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include "platform/gdi/Gdi.h"
#include "platform/ui/Activation.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Icons.h"
#include "platform/uihost/host/Input.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowPlacement.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/RunResourceCompiler.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TestFolder.h"

namespace {

// Initialised at namespace scope, so the call runs during static initialisation, before a test
// body creates its first window.
const bool g_qt = TestSupport::UseQtHost();

// kSmall to kLarge must stay consecutive: the radio exchange stores an offset from kSmall, and
// CheckRadioButton takes the three as an id range. kTemplate spells the same numbers as literals,
// so a change here has to be made there too.
constexpr int kName = 1000, kCount = 1001, kKeep = 1002, kSmall = 1003, kMedium = 1004, kLarge = 1005,
              kHidden = 1006;

// The order of the CONTROL lines is the tab order, and the "&Name:" label must stand directly
// before the edit field its mnemonic leads to. WS_GROUP on 1003 opens the radio group and WS_GROUP
// on the hidden 1006 closes it. Ids 1 and 2 are IDOK and IDCANCEL. Tests index the parsed controls
// by position, so inserting a line shifts them.
const char kTemplate[] = "# the test dialog\n"
                         "DIALOG 0 0 200 120 \"Album \\\"Test\\\"\"\n"
                         "FONT 8 \"MS Shell Dlg\"\n"
                         "CONTROL -1 Static \"&Name:\" 7 9 40 8\n"
                         "CONTROL 1000 Edit \"\" 50 7 100 14 ES_AUTOHSCROLL WS_BORDER WS_TABSTOP\n"
                         "CONTROL 1001 Edit \"\" 50 25 40 14 WS_BORDER WS_TABSTOP\n"
                         "CONTROL 1002 Button \"&Keep\" 7 45 80 10 BS_AUTOCHECKBOX WS_TABSTOP\n"
                         "CONTROL 1003 Button \"&Small\" 7 60 60 10 BS_AUTORADIOBUTTON WS_GROUP WS_TABSTOP\n"
                         "CONTROL 1004 Button \"&Medium\" 7 72 60 10 BS_AUTORADIOBUTTON\n"
                         "CONTROL 1005 Button \"&Large\" 7 84 60 10 BS_AUTORADIOBUTTON\n"
                         "CONTROL 1006 Button \"Hidden\" 100 45 50 14 WS_TABSTOP WS_GROUP NOT WS_VISIBLE\n"
                         "CONTROL 1 Button \"OK\" 90 100 50 14 BS_DEFPUSHBUTTON WS_TABSTOP WS_GROUP\n"
                         "CONTROL 2 Button \"Cancel\" 143 100 50 14 WS_TABSTOP\n"
                         "END\n";

DialogText::Template TestTemplate()
{
    return DialogText::Parse(kTemplate);
}

// The two halves of a WM_COMMAND wParam. The defaulted equality lets tests compare whole vectors,
// which also catches extra, missing or reordered notifications.
struct Notification {
    int id;
    int code;
    bool operator==(const Notification&) const = default;
};

// The test dialog run by a script, with the members its exchange fills.
class ScriptedDialog : public TestSupport::ScriptedModal<CDialog, ScriptedDialog> {
public:
    // Fills from the moment the dialog is created, so a test that looks at one action clears it
    // first.
    std::vector<Notification> notifications;
    // Mostly control ids in the order they had the focus; the bad-number test also appends a
    // selection length here.
    std::vector<int> focusIds;
    CString name = u"Summer";
    int count = 5;
    int keep = 1;
    // Zero-based position in the radio group, not an id: 1 means kMedium is checked, because
    // kSmall + 1 is 1004.
    int size = 1;

    // Posted to the focused control and not sent, so the character goes through the message queue
    // and the dialog's key handling can claim it as a mnemonic. With alt set it travels as
    // WM_SYSCHAR, the form a character typed with Alt held has.
    void Char(TCHAR ch, bool alt = false) { ::PostMessage(::GetFocus(), alt ? WM_SYSCHAR : WM_CHAR, ch, 0); }
    void NoteFocus() { focusIds.push_back(::GetDlgCtrlID(::GetFocus())); }

protected:
    // Runs in both directions: it fills the controls from the members, or reads the controls back
    // into them. The range check must directly follow the exchange of count, since it tests the
    // value just read and a failure puts the focus on the control exchanged last.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, kName, name);
        DDX_Text(pDX, kCount, count);
        DDV_MinMaxInt(pDX, count, 1, 10);
        DDX_Check(pDX, kKeep, keep);
        DDX_Radio(pDX, kSmall, size);
    }
    // Records before the base class acts, so the OK or Cancel command that ends the dialog is kept
    // as well. A click on the check box arrives as {1002, BN_CLICKED}.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        notifications.push_back({LOWORD(wParam), HIWORD(wParam)});
        return CDialog::OnCommand(wParam, lParam);
    }
};

// Returns the id that ended the dialog. A script that runs out of steps without ending it gives
// -2, which the tests below expect wherever they only look at focus or state.
INT_PTR RunScript(ScriptedDialog& dialog)
{
    dialog.InitModalIndirect(TestTemplate());
    return dialog.DoModal();
}

// Records the message boxes shown and answers them.
class MessageBoxes {
public:
    // The hook captures this object's address and a copy of the answer, so the object has to stay
    // in place for as long as boxes can appear. The caption parameter is ignored.
    explicit MessageBoxes(int answer = IDOK)
    {
        SetMessageBoxAnswer([this, answer](const CString& text, const CString&, UINT type) {
            texts.push_back(text.ToUtf8());
            types.push_back(type);
            return answer;
        });
    }
    // Without this the hook would go on writing into a destroyed object, and the later tests that
    // open real boxes would get the scripted answer instead.
    ~MessageBoxes() { SetMessageBoxAnswer(nullptr); }
    std::vector<std::string> texts;
    std::vector<UINT> types;
};

TEST(DialogText, ReadsTheDialogItsControlsAndStyles)
{
    const auto t = TestTemplate();
    EXPECT_EQ(t.caption, "Album \"Test\"");
    EXPECT_EQ(t.cx, 200);
    EXPECT_EQ(t.pointSize, 8);
    ASSERT_EQ(t.controls.size(), 10u);
    // The -1 of the label reads back as an unsigned 16-bit id, 65535.
    EXPECT_EQ(t.controls[0].id, 65535u);
    EXPECT_EQ(t.controls[1].className, "Edit");
    // WS_CHILD and WS_VISIBLE are not written in the template line; the parser adds them to each
    // control's named styles.
    EXPECT_EQ(t.controls[1].style, static_cast<std::uint32_t>(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
    // Control 7 is the hidden button: NOT WS_VISIBLE removes the bit that is otherwise set by
    // default.
    EXPECT_EQ(t.controls[7].style & WS_VISIBLE, 0u);
    // Button types are numbers held in the low bits and not separate flags, so the type is masked
    // out before it is compared.
    EXPECT_EQ(t.controls[8].style & BS_TYPEMASK, static_cast<std::uint32_t>(BS_DEFPUSHBUTTON));
}

// The parser keeps its own table of names and values, which must agree with the constants the
// controls are built with. A drift would parse without an error and give a control the wrong
// behaviour.
TEST(DialogText, StyleNamesHaveTheLayersValues)
{
    const struct {
        const char* name;
        std::uint32_t value;
    } expected[] = {{"WS_TABSTOP", WS_TABSTOP}, {"WS_GROUP", WS_GROUP}, {"WS_VISIBLE", WS_VISIBLE},
                    {"WS_DISABLED", WS_DISABLED}, {"WS_BORDER", WS_BORDER}, {"WS_CAPTION", WS_CAPTION},
                    {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON}, {"BS_GROUPBOX", BS_GROUPBOX},
                    {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX}, {"SS_NOTIFY", SS_NOTIFY}, {"ES_MULTILINE", ES_MULTILINE},
                    {"ES_WANTRETURN", ES_WANTRETURN}, {"ES_NUMBER", ES_NUMBER}, {"ES_READONLY", ES_READONLY},
                    {"DS_MODALFRAME", DS_MODALFRAME}};
    for (const auto& e : expected) {
        // Told apart from a wrong value: a name absent from the table would otherwise run through
        // the inner loop without a single check.
        bool found = false;
        for (const auto& name : DialogText::StyleNames())
            if (std::string(name.name) == e.name) {
                EXPECT_EQ(name.value, e.value) << e.name;
                found = true;
            }
        EXPECT_TRUE(found) << e.name;
    }
}

TEST(DialogText, RejectsMalformedTemplates)
{
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "DIALOG without END"},
        {"CONTROL 1 Button \"a\" 0 0 1 1\nEND\n", "line 1: DIALOG is expected first"},
        {"DIALOG 0 0 10 10 \"a\"\n", "DIALOG without END"},
        {"DIALOG 0 0 10 \"a\"\nEND\n", "line 1: a size is expected"},
        {"DIALOG 0 0 10 99999 \"a\"\nEND\n", "line 1: a size is out of range"},
        {"DIALOG 0 0 10 10 \"a\"\nCONTROL 70000 Button \"a\" 0 0 1 1\nEND\n", "line 2: a control id is out of range"},
        {"DIALOG 0 0 10 10 \"a\"\nCONTROL 1 Frobber \"a\" 0 0 1 1\nEND\n", "line 2: unknown control class Frobber"},
        {"DIALOG 0 0 10 10 \"a\"\nCONTROL 1 Button \"a\" 0 0 1 1 BS_BOLD\nEND\n", "line 2: unknown style BS_BOLD"},
        {"DIALOG 0 0 10 10 \"a\"\nCONTROL 1 Button \"a\" 0 0 1 1 NOT\nEND\n", "line 2: NOT without a style"},
        {"DIALOG 0 0 10 10 \"a\nEND\n", "line 1: the text has no closing quote"},
        {"DIALOG 0 0 10 10 \"a\"\nFONT 0 \"x\"\nEND\n", "line 2: a point size is out of range"},
        {"DIALOG 0 0 10 10 \"a\"\nEND\nCONTROL 1 Button \"a\" 0 0 1 1\n", "line 3: text after END"},
        {"DIALOG 0 0 10 10 \"a\" extra\nEND\n", "line 1: text after DIALOG"},
        {"DIALOG 0 0 10 10 \"a\"\nMENU 5\nEND\n", "line 2: unknown statement MENU"},
    };
    for (const auto& c : cases) {
        try {
            DialogText::Parse(c.text);
            // Reached only if Parse returned normally, which means a malformed template was
            // accepted.
            ADD_FAILURE() << c.text;
        } catch (const DialogText::Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

// Runs the compiler on a manifest naming one dialog file, to show that a template error stops the
// build step and is reported with both positions: the manifest's line first, then the line in the
// dialog file.
TEST(DialogText, TheResourceCompilerChecksDialogs)
{
    TestSupport::TestFolder folder;
    folder.Write("good.dlg", kTemplate);
    folder.Write("bad.dlg", "DIALOG 0 0 10 10 \"a\"\n");
    const struct {
        const char* file;
        // A null message marks the case that has to succeed.
        const char* message;
    } cases[] = {{"good.dlg", nullptr}, {"bad.dlg", "resources.txt:1: bad.dlg line 1: DIALOG without END"}};
    for (const auto& c : cases) {
        const auto manifest = folder.Write("resources.txt", std::string("DIALOG\t200\t") + c.file + "\n");
        const auto run = TestSupport::RunResourceCompiler(folder, "--manifest '" + manifest.string() + "'");
        EXPECT_EQ(run.ok, c.message == nullptr) << c.file;
        if (!run.ok) {
            EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        }
    }
}

// Gives a control's rectangle in the dialog's client coordinates. GetWindowRect answers in screen
// coordinates, so both corners are converted; the result can then be compared with template
// positions scaled to pixels.
RECT ControlRect(HWND dialog, int id)
{
    RECT r{};
    ::GetWindowRect(::GetDlgItem(dialog, id), &r);
    POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
    ::ScreenToClient(dialog, &topLeft);
    ::ScreenToClient(dialog, &bottomRight);
    return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

TEST(DialogLayout, ControlsSitAtTheirDialogUnitsInTheDialogFont)
{
    const auto t = TestTemplate();
    // This font serves only to measure the base units and is deleted before the dialog is created
    // from the same template.
    HFONT font = CreateDialogFont(t);
    const SIZE base = GetDialogBaseUnitsOfFont(font);
    DeleteObject(font);
    // An 8-point font at 96 dots an inch is about 11 pixels high and 5 to 7 wide on average.
    EXPECT_GE(base.cy, 11);
    EXPECT_LE(base.cy, 16);
    EXPECT_GE(base.cx, 5);
    EXPECT_LE(base.cx, 8);

    CDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(t));
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height. Adding d / 2 before dividing rounds to the nearest pixel: 7 units at a base width of
    // 6 give (42 + 2) / 4 = 11.
    auto px = [&](int units, int b, int d) { return (units * b + d / 2) / d; };
    RECT client{};
    dialog.GetClientRect(&client);
    EXPECT_EQ(client.right, px(200, base.cx, 4));
    EXPECT_EQ(client.bottom, px(120, base.cy, 8));
    for (const auto& c : t.controls) {
        // The label's id is the shared "no id" value, so it is not looked up by id.
        if (c.id == 65535u)
            continue;
        const RECT r = ControlRect(dialog.m_hWnd, static_cast<int>(c.id));
        EXPECT_EQ(r.left, px(c.x, base.cx, 4)) << c.id;
        EXPECT_EQ(r.top, px(c.y, base.cy, 8)) << c.id;
        // The far edge is rounded from the sum and not from position and width apart. For the OK
        // button at a base width of 5, px(140) is 175, while px(90) + px(50) would be 113 + 63 =
        // 176.
        EXPECT_EQ(r.right, px(c.x + c.cx, base.cx, 4)) << c.id;
        EXPECT_EQ(r.bottom, px(c.y + c.cy, base.cy, 8)) << c.id;
    }
    // Four horizontal and eight vertical units are exactly one base unit, so the mapped corner
    // must equal the measured base with no rounding involved.
    RECT units{4, 8, 8, 16};
    dialog.MapDialogRect(&units);
    EXPECT_EQ(units.left, base.cx);
    EXPECT_EQ(units.top, base.cy);
    // A control without WS_VISIBLE is still created and can be found by its id; it is only not
    // shown.
    EXPECT_EQ(::GetDlgItem(dialog.m_hWnd, kHidden) != nullptr, true);
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(dialog.m_hWnd, kHidden)));
    dialog.DestroyWindow();
}

// A dialog that sizes or moves itself as it initialises.
class SelfPlacingDialog : public CDialog {
public:
    // Pixels added to the window's outer width and height; zero in both leaves the size alone.
    SIZE grow{};
    // Screen position of the top left corner; empty means the dialog does not place itself.
    std::optional<POINT> moveTo;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Measured before any move. That does no harm, because only the width and height are used
        // from it below, and the move keeps the size.
        RECT r{};
        GetWindowRect(&r);
        if (moveTo)
            SetWindowPos(nullptr, moveTo->x, moveTo->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        if (grow.cx != 0 || grow.cy != 0)
            SetWindowPos(nullptr, 0, 0, r.right - r.left + grow.cx, r.bottom - r.top + grow.cy,
                         SWP_NOMOVE | SWP_NOZORDER);
        // TRUE leaves the first focus to the dialog code.
        return TRUE;
    }
};

TEST(DialogLayout, ADialogThatGrowsAsItInitialisesStaysCentredOnItsOwnerAndOneThatMovesStaysPut)
{
    HWND owner = ::CreateWindowEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 30, 700,
                                  500, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    RECT around{};
    ::GetWindowRect(owner, &around);
    // Taken from the owner's outer rectangle, the same kind of rectangle as is read from the
    // dialog below.
    const POINT middle{(around.left + around.right) / 2, (around.top + around.bottom) / 2};
    const struct {
        const char* what;
        SIZE grow;
        std::optional<POINT> moveTo;
    } cases[] = {{"kept its size", {0, 0}, std::nullopt},
                 {"grew right and down", {240, 130}, std::nullopt},
                 {"moved itself and grew", {240, 130}, POINT{50, 60}}};
    // Growing by 240 by 130 with the top left corner fixed would push the middle 120 pixels right
    // and 65 down, far beyond the tolerance of one, so the second case passes only if the dialog
    // is centred by its final size.
    for (const auto& c : cases) {
        SelfPlacingDialog dialog;
        dialog.grow = c.grow;
        dialog.moveTo = c.moveTo;
        ASSERT_TRUE(dialog.CreateIndirect(TestTemplate(), CWnd::FromHandle(owner))) << c.what;
        RECT r{};
        dialog.GetWindowRect(&r);
        // A dialog that chose its own place must keep that corner exactly, even though it grew
        // afterwards and a centring step would have moved it.
        if (c.moveTo) {
            EXPECT_EQ(r.left, c.moveTo->x) << c.what;
            EXPECT_EQ(r.top, c.moveTo->y) << c.what;
        } else {
            // Halving an odd sum drops half a pixel, hence the tolerance of one.
            EXPECT_LE(std::abs((r.left + r.right) / 2 - middle.x), 1) << c.what;
            EXPECT_LE(std::abs((r.top + r.bottom) / 2 - middle.y), 1) << c.what;
        }
        dialog.DestroyWindow();
    }
    ::DestroyWindow(owner);
}

TEST(DialogKeys, TabAndShiftTabVisitTheVisibleTabStopsInOrder)
{
    ScriptedDialog dialog;
    // The starting focus is noted before the first key. After that, each key and the reading of
    // its effect are separate steps, so the key has been handled by the time the focus is read.
    dialog.steps.push_back([](ScriptedDialog& d) { d.NoteFocus(); });
    // Six presses visit the six visible tab stops and come back to the first, which proves the
    // wrap.
    for (int i = 0; i < 6; ++i) {
        dialog.steps.push_back([](ScriptedDialog& d) { d.Key(VK_TAB); });
        dialog.steps.push_back([](ScriptedDialog& d) { d.NoteFocus(); });
    }
    // The simulated Shift stays down until it is cleared, so it is released in the last step; left
    // down, it would turn later Tab presses around, in other tests too.
    dialog.steps.push_back([](ScriptedDialog&) { SetKeyDown(VK_SHIFT, true); });
    dialog.steps.push_back([](ScriptedDialog& d) { d.Key(VK_TAB); });
    dialog.steps.push_back([](ScriptedDialog& d) { d.NoteFocus(); });
    dialog.steps.push_back([](ScriptedDialog& d) { d.Key(VK_TAB); });
    dialog.steps.push_back([](ScriptedDialog& d) {
        d.NoteFocus();
        SetKeyDown(VK_SHIFT, false);
    });
    EXPECT_EQ(RunScript(dialog), -2);
    // kMedium is the checked button but lacks WS_TABSTOP, so Tab lands on kSmall and goes on from
    // the group to OK. kHidden is a tab stop yet is passed over because it is not visible. The
    // last two entries are the Shift+Tab presses.
    const std::vector<int> expected{kName, kCount, kKeep, kSmall, IDOK, IDCANCEL, kName, IDCANCEL, IDOK};
    EXPECT_EQ(dialog.focusIds, expected);
}

TEST(DialogKeys, ArrowsMoveAndChooseWithinTheRadioGroup)
{
    ScriptedDialog dialog;
    // Starts with kSmall checked, so the first Down changes both the focus and the choice.
    dialog.size = 0;
    dialog.steps = {
        [](ScriptedDialog& d) { ::SetFocus(d.GetDlgItem(kSmall)->m_hWnd); },
        [](ScriptedDialog& d) { d.notifications.clear(); d.Key(VK_DOWN); },
        [](ScriptedDialog& d) { d.NoteFocus(); d.Key(VK_DOWN); },
        [](ScriptedDialog& d) { d.NoteFocus(); d.Key(VK_DOWN); }, // wraps to the first of the group
        [](ScriptedDialog& d) { d.NoteFocus(); d.Key(VK_UP); },
        [](ScriptedDialog& d) { d.NoteFocus(); },
    };
    EXPECT_EQ(RunScript(dialog), -2);
    // The hidden button's WS_GROUP ends the group after kLarge, so Down there returns to kSmall,
    // and Up from kSmall goes round to kLarge.
    EXPECT_EQ(dialog.focusIds, (std::vector<int>{kMedium, kLarge, kSmall, kLarge}));
    // One click per key, from the button newly chosen; the button losing the choice sends nothing.
    // The list was cleared just before the first key, so start-up notifications are not in it.
    EXPECT_EQ(dialog.notifications, (std::vector<Notification>{{kMedium, BN_CLICKED}, {kLarge, BN_CLICKED},
                                                               {kSmall, BN_CLICKED}, {kLarge, BN_CLICKED}}));
}

TEST(DialogKeys, EnterEscAndMnemonicsEndOrMoveAsInADialog)
{
    // Each case runs a fresh dialog whose last step must end it. The one with SetDefID presses
    // Enter while the focus is still in the edit field, so the result comes from the changed
    // default and not from a focused button.
    const struct {
        const char* what;
        std::vector<ScriptedDialog::Step> steps;
        INT_PTR result;
    } cases[] = {
        {"Enter in an edit field presses the default button",
         {[](ScriptedDialog& d) { d.Key(VK_RETURN); }}, IDOK},
        {"Esc cancels", {[](ScriptedDialog& d) { d.Key(VK_ESCAPE); }}, IDCANCEL},
        {"Enter on a focused push button presses that one",
         {[](ScriptedDialog& d) { ::SetFocus(d.GetDlgItem(IDCANCEL)->m_hWnd); },
          [](ScriptedDialog& d) { d.Key(VK_RETURN); }},
         IDCANCEL},
        {"a changed default id takes Enter",
         {[](ScriptedDialog& d) { d.SetDefID(IDCANCEL); }, [](ScriptedDialog& d) { d.Key(VK_RETURN); }}, IDCANCEL},
        {"closing the window cancels", {[](ScriptedDialog& d) { d.PostMessage(WM_CLOSE); }}, IDCANCEL},
    };
    for (const auto& c : cases) {
        ScriptedDialog dialog;
        dialog.steps = c.steps;
        EXPECT_EQ(RunScript(dialog), c.result) << c.what;
    }

    // A plain letter works as a mnemonic here because the focus is on a push button, which takes
    // no text. In an edit field the same letter would be typed, so the second mnemonic needs Alt.
    ScriptedDialog dialog;
    dialog.steps = {
        [](ScriptedDialog& d) { ::SetFocus(d.GetDlgItem(IDOK)->m_hWnd); },
        [](ScriptedDialog& d) { d.Char(u'n'); },         // the label's mnemonic reaches the field after it
        [](ScriptedDialog& d) { d.NoteFocus(); d.Char(u'k', true); }, // Alt+K works from an edit field
        [](ScriptedDialog& d) { d.NoteFocus(); },
    };
    EXPECT_EQ(RunScript(dialog), -2);
    EXPECT_EQ(dialog.focusIds, (std::vector<int>{kName, kKeep}));
    // Alt+K toggles the check box on the screen, but the script runs out and the dialog ends with
    // -2, so the controls are not read back and the member keeps its starting value.
    EXPECT_EQ(dialog.keep, 1) << "the dialog ended without saving";
    EXPECT_NE(std::find(dialog.notifications.begin(), dialog.notifications.end(), Notification{kKeep, BN_CLICKED}),
              dialog.notifications.end());
}

// A top-level window that takes F4, Ctrl+A, Delete and Home as its accelerators, as a frame does.
class AcceleratorFrame : public CWnd {
public:
    // Keys the frame claimed, in order; the test empties it before each key.
    std::vector<WPARAM> taken;
    // Returning TRUE marks the message as handled, so it is neither translated nor dispatched to
    // the focused control. The left arrow is claimed as well, and the match goes by the virtual
    // key alone.
    BOOL PreTranslateMessage(MSG* msg) override
    {
        const bool accelerator = msg->message == WM_KEYDOWN &&
                                 (msg->wParam == VK_F4 || msg->wParam == 'A' || msg->wParam == VK_DELETE ||
                                  msg->wParam == VK_HOME || msg->wParam == VK_LEFT);
        if (accelerator)
            taken.push_back(msg->wParam);
        return accelerator ? TRUE : FALSE;
    }
};

// Uses ids 1000 to 1002 for an edit, a drop-down list and a push button, unlike the main template.
// The three are chosen for the different keys they need: the edit its editing keys, the list F4
// and Home, the button none of those tested.
const char kChildTemplate[] = "DIALOG 0 0 200 60 \"\"\n"
                              "FONT 8 \"MS Shell Dlg\"\n"
                              "STYLE WS_CHILD\n"
                              "CONTROL 1000 Edit \"Summer\" 5 5 100 14 WS_BORDER WS_TABSTOP\n"
                              "CONTROL 1001 ComboBox \"\" 5 22 100 40 CBS_DROPDOWNLIST WS_TABSTOP\n"
                              "CONTROL 1002 Button \"Show\" 110 5 50 14 WS_TABSTOP\n"
                              "END\n";

TEST(DialogKeys, AChildDialogLeavesTheKeysItsFocusedControlDoesNotTakeToTheFrameAround)
{
    AcceleratorFrame frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 200, nullptr,
                               nullptr));
    CDialog child;
    ASSERT_TRUE(child.CreateIndirect(DialogText::Parse(kChildTemplate), &frame));
    // toFrame says who should get the key. F4 goes to the frame from the edit but opens or closes
    // the drop-down list, so it stays there; Delete edits text in the edit but means nothing to
    // the button, so the frame gets it.
    const struct {
        int control;
        WPARAM key;
        bool ctrl;
        bool toFrame;
    } cases[] = {
        {1000, VK_F4, false, true},     {1000, 'A', true, false},    {1000, VK_DELETE, false, false},
        {1000, VK_HOME, false, false},  {1000, VK_LEFT, false, false}, {1001, VK_F4, false, false},
        {1001, VK_HOME, false, false},  {1002, VK_F4, false, true},    {1002, VK_DELETE, false, true},
        {1002, 'A', true, true},
    };
    for (const auto& c : cases) {
        HWND control = ::GetDlgItem(child.m_hWnd, c.control);
        ::SetFocus(control);
        frame.taken.clear();
        SetKeyDown(VK_CONTROL, c.ctrl);
        // Built by hand and offered to AfxPreTranslateMessage first, as a message loop does. Only
        // a key that nobody claims there is translated and dispatched to the control.
        MSG key{control, WM_KEYDOWN, c.key, 0, 0, {0, 0}};
        if (!AfxPreTranslateMessage(&key)) {
            ::TranslateMessage(&key);
            ::DispatchMessage(&key);
        }
        SetKeyDown(VK_CONTROL, false);
        // An exact comparison: a key meant for the control must leave the list empty, and one
        // meant for the frame must appear once.
        EXPECT_EQ(frame.taken, c.toFrame ? std::vector<WPARAM>{c.key} : std::vector<WPARAM>{})
            << "control " << c.control << " key " << c.key;
    }
    child.DestroyWindow();
    frame.DestroyWindow();
}

TEST(DialogKeys, CtrlAInAnEditSelectsItsWholeTextSoTypingReplacesIt)
{
    CString typed;
    ScriptedDialog dialog;
    // The caret is put after "Su" first, so a Ctrl+A that did nothing would leave "SuWmmer". Ctrl
    // is released before the letter is typed, and the text is read while the dialog still exists,
    // ahead of EndDialog.
    dialog.steps = {
        [](ScriptedDialog& d) { ::SetFocus(d.GetDlgItem(kName)->m_hWnd); },
        [](ScriptedDialog& d) { d.GetDlgItem(kName)->SendMessage(EM_SETSEL, 2, 2); },
        [](ScriptedDialog&) { SetKeyDown(VK_CONTROL, true); },
        [](ScriptedDialog& d) { d.Key('A'); },
        [](ScriptedDialog&) { SetKeyDown(VK_CONTROL, false); },
        [](ScriptedDialog& d) { d.Char(u'W'); },
        [&typed](ScriptedDialog& d) { d.GetDlgItemText(kName, typed); },
        [](ScriptedDialog& d) { d.EndDialog(IDCANCEL); },
    };
    RunScript(dialog);
    EXPECT_EQ(typed, CString(u"W")) << "the old name went, not only the part after the caret";
}

// Notifications the parent received for each change, programmatic or the user's.
class ControlNotifications : public ::testing::Test {
public:
    // Created modeless, so no modal loop is running and messages move only when a test pumps them.
    void SetUp() override { ASSERT_TRUE(dialog.CreateIndirect(TestTemplate())); }
    void TearDown() override { dialog.DestroyWindow(); }
    // Pumping before the list is cleared flushes what earlier actions left in the queue, so it is
    // not counted against this change. Pumping again afterwards collects notifications that were
    // posted and not sent.
    std::vector<Notification> During(const std::function<void()>& change)
    {
        TestSupport::PumpMessages();
        dialog.notifications.clear();
        change();
        TestSupport::PumpMessages();
        return dialog.notifications;
    }
    HWND Item(int id) { return ::GetDlgItem(dialog.m_hWnd, id); }
    ScriptedDialog dialog;
};

TEST_F(ControlNotifications, UserChangesNotifyAndProgrammaticOnesDoNot)
{
    // The dialog is driven from outside here, so it has no script to run.
    dialog.steps.clear();
    // All cases share one dialog and run in order, so state carries over: CheckRadioButton picks
    // kLarge, and the space key later moves the choice to kMedium. The field is made read-only in
    // the last case for the same reason. SetWindowText on an edit notifies even though it comes
    // from the program; setting a check state does not.
    const struct {
        const char* what;
        std::function<void(ControlNotifications&)> change;
        std::vector<Notification> expected;
    } cases[] = {
        {"BM_SETCHECK", [](ControlNotifications& t) { ::SendMessage(t.Item(kKeep), BM_SETCHECK, BST_CHECKED, 0); }, {}},
        {"CheckRadioButton", [](ControlNotifications& t) { ::CheckRadioButton(t.dialog.m_hWnd, kSmall, kLarge, kLarge); }, {}},
        {"a click on a check box",
         [](ControlNotifications& t) {
             ::SendMessage(t.Item(kKeep), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
             ::SendMessage(t.Item(kKeep), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
         },
         {{kKeep, BN_CLICKED}}},
        {"a click released outside",
         [](ControlNotifications& t) {
             ::SendMessage(t.Item(IDOK), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
             ::SendMessage(t.Item(IDOK), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(500, 2));
             ::SendMessage(t.Item(IDOK), WM_LBUTTONUP, 0, MAKELPARAM(500, 2));
         },
         {}},
        {"space on a radio button",
         [](ControlNotifications& t) {
             ::SendMessage(t.Item(kMedium), WM_KEYDOWN, VK_SPACE, 0);
             ::SendMessage(t.Item(kMedium), WM_KEYUP, VK_SPACE, 0);
         },
         {{kMedium, BN_CLICKED}}},
        {"SetWindowText on an edit field",
         [](ControlNotifications& t) { ::SetWindowText(t.Item(kName), u"Autumn"); },
         {{kName, EN_UPDATE}, {kName, EN_CHANGE}}},
        {"typing in an edit field",
         [](ControlNotifications& t) { ::SendMessage(t.Item(kName), WM_CHAR, u'x', 0); },
         {{kName, EN_UPDATE}, {kName, EN_CHANGE}}},
        {"EM_SETSEL and caret keys", [](ControlNotifications& t) {
             ::SendMessage(t.Item(kName), EM_SETSEL, 0, -1);
             ::SendMessage(t.Item(kName), WM_KEYDOWN, VK_HOME, 0);
         }, {}},
        {"moving the focus between fields",
         [](ControlNotifications& t) {
             ::SetFocus(t.Item(kName));
             ::SetFocus(t.Item(kCount));
         },
         {{kName, EN_SETFOCUS}, {kName, EN_KILLFOCUS}, {kCount, EN_SETFOCUS}}},
        {"a digit typed into a read-only field",
         [](ControlNotifications& t) {
             ::SendMessage(t.Item(kCount), EM_SETREADONLY, TRUE, 0);
             ::SendMessage(t.Item(kCount), WM_CHAR, u'7', 0);
         },
         {}},
    };
    // The focus is parked on Cancel before each case and outside During, which then clears the
    // list, so notifications from leaving the previous field are dropped. It also makes the focus
    // case start from a control that is not an edit.
    for (const auto& c : cases) {
        ::SetFocus(Item(IDCANCEL));
        EXPECT_EQ(During([&] { c.change(*this); }), c.expected) << c.what;
    }
    // Confirms that the space key really changed the choice: kLarge had been checked by an earlier
    // case and must now be cleared.
    EXPECT_EQ(::IsDlgButtonChecked(dialog.m_hWnd, kMedium), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(::IsDlgButtonChecked(dialog.m_hWnd, kLarge), static_cast<UINT>(BST_UNCHECKED));
}

TEST_F(ControlNotifications, EditFieldsKeepSelectionLimitAndModifiedState)
{
    CEdit* edit = static_cast<CEdit*>(dialog.GetDlgItem(kName));
    ::SetWindowText(Item(kName), u"abcdef");
    // Setting the whole text resets the modified flag, whereas replacing a selection, as done
    // next, sets it.
    EXPECT_FALSE(::SendMessage(Item(kName), EM_GETMODIFY, 0, 0));
    ::SendMessage(Item(kName), EM_SETSEL, 1, 3);
    ::SendMessage(Item(kName), EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(u"XY Z"));
    CString text;
    dialog.GetDlgItemText(kName, text);
    // Positions 1 to 3 cover "bc", which gives way to "XY Z", making eight characters.
    EXPECT_EQ(text, CString(u"aXY Zdef"));
    EXPECT_TRUE(::SendMessage(Item(kName), EM_GETMODIFY, 0, 0));
    ::SendMessage(Item(kName), EM_LIMITTEXT, 9, 0);
    ::SendMessage(Item(kName), EM_SETSEL, 8, 8);
    // With eight characters and a limit of nine, the "1" fits and reports an update and a change.
    // The "2" is refused and reports only EN_MAXTEXT.
    EXPECT_EQ(During([&] { ::SendMessage(Item(kName), WM_CHAR, u'1', 0); ::SendMessage(Item(kName), WM_CHAR, u'2', 0); }),
              (std::vector<Notification>{{kName, EN_UPDATE}, {kName, EN_CHANGE}, {kName, EN_MAXTEXT}}));
    dialog.GetDlgItemText(kName, text);
    EXPECT_EQ(text, CString(u"aXY Zdef1"));
    ::SendMessage(Item(kName), WM_CHAR, VK_BACK, 0);
    ::SendMessage(Item(kName), WM_KEYDOWN, VK_HOME, 0);
    ::SendMessage(Item(kName), WM_KEYDOWN, VK_DELETE, 0);
    dialog.GetDlgItemText(kName, text);
    // Backspace removed the "1" at the caret; Home and Delete then removed the leading "a".
    EXPECT_EQ(text, CString(u"XY Zdef"));
    (void)edit;
}

// A radio group is chosen by its first and last id in either order; buttons outside it are left.
TEST_F(ControlNotifications, CheckRadioButtonTakesTheRangeInEitherDirection)
{
    const struct {
        int first, last, check;
        std::vector<int> checked;
    } cases[] = {
        {kSmall, kLarge, kMedium, {kMedium}},
        {kLarge, kSmall, kSmall, {kSmall}},
        {kLarge, kMedium, kLarge, {kLarge}},
        {kMedium, kSmall, kMedium, {kMedium}},
    };
    // All three buttons are checked beforehand, a state a user could not produce, so that clearing
    // inside the range and leaving alone outside it both become visible. For kLarge to kMedium
    // choosing kLarge, kMedium must be cleared and kSmall must stay checked.
    for (const auto& c : cases) {
        ::CheckDlgButton(dialog.m_hWnd, kSmall, BST_CHECKED);
        ::CheckDlgButton(dialog.m_hWnd, kMedium, BST_CHECKED);
        ::CheckDlgButton(dialog.m_hWnd, kLarge, BST_CHECKED);
        dialog.CheckRadioButton(c.first, c.last, c.check);
        std::vector<int> checked;
        for (int id : {kSmall, kMedium, kLarge}) {
            // Sorts the two ends, since a case may name the last button first.
            const bool inRange = id >= std::min(c.first, c.last) && id <= std::max(c.first, c.last);
            if (::IsDlgButtonChecked(dialog.m_hWnd, id) == BST_CHECKED && inRange)
                checked.push_back(id);
            if (!inRange) {
                EXPECT_EQ(::IsDlgButtonChecked(dialog.m_hWnd, id), static_cast<UINT>(BST_CHECKED)) << id;
            }
        }
        EXPECT_EQ(checked, c.checked) << c.first << ".." << c.last;
    }
}

TEST(DataExchange, MovesValuesBothWays)
{
    ScriptedDialog dialog;
    dialog.steps = {
        [](ScriptedDialog& d) {
            CString name;
            d.GetDlgItemText(kName, name);
            EXPECT_EQ(name, CString(u"Summer"));
            EXPECT_EQ(d.GetDlgItemInt(kCount), 5u);
            EXPECT_EQ(d.IsDlgButtonChecked(kKeep), static_cast<UINT>(BST_CHECKED));
            EXPECT_EQ(d.IsDlgButtonChecked(kMedium), static_cast<UINT>(BST_CHECKED));
            // These calls change only the controls. The members follow when Enter presses OK and
            // the exchange reads the fields back.
            d.SetDlgItemText(kName, u"Winter");
            // Spaces around a number are accepted, so this reads as 7.
            d.SetDlgItemText(kCount, u" 7 ");
            d.CheckDlgButton(kKeep, BST_UNCHECKED);
            d.CheckRadioButton(kSmall, kLarge, kLarge);
        },
        [](ScriptedDialog& d) { d.Key(VK_RETURN); },
    };
    EXPECT_EQ(RunScript(dialog), IDOK);
    EXPECT_EQ(dialog.name, CString(u"Winter"));
    EXPECT_EQ(dialog.count, 7);
    EXPECT_EQ(dialog.keep, 0);
    // kLarge is the third button of the group, so its position is 2.
    EXPECT_EQ(dialog.size, 2);
}

// A dialog that refreshes its fields from their own change notifications writes back what the
// user typed; an unchanged field keeps its caret, so typing goes on where it was.
TEST(DataExchange, WritingBackAnUnchangedFieldKeepsItsCaret)
{
    ScriptedDialog dialog;
    // EM_GETSEL returns both ends packed in one value, the start in the low word and the end in
    // the high word, which is why the expected values are built with MAKELONG.
    std::vector<DWORD> selections;
    dialog.steps = {
        [&](ScriptedDialog& d) {
            d.GetDlgItem(kName)->SendMessage(EM_SETSEL, 3, 3);
            d.GetDlgItem(kCount)->SendMessage(EM_SETSEL, 1, 1);
            // Writes the members out while the fields already hold the same text. Setting the text
            // again regardless would lose the caret positions chosen above.
            d.UpdateData(FALSE);
            selections.push_back(static_cast<DWORD>(d.GetDlgItem(kName)->SendMessage(EM_GETSEL)));
            selections.push_back(static_cast<DWORD>(d.GetDlgItem(kCount)->SendMessage(EM_GETSEL)));
            // The counterpart: skipping the write must depend on the text being equal, so a
            // changed member still has to reach its field.
            d.name = u"Autumn";
            d.UpdateData(FALSE);
            CString name;
            d.GetDlgItemText(kName, name);
            EXPECT_EQ(name, CString(u"Autumn")) << "a changed value is still written";
        },
        [](ScriptedDialog& d) { d.EndDialog(IDCANCEL); },
    };
    RunScript(dialog);
    EXPECT_EQ(selections, (std::vector<DWORD>{MAKELONG(3, 3), MAKELONG(1, 1)}));
}

TEST(DataExchange, ABadNumberShowsItsMessageAndKeepsTheDialogOpen)
{
    // Two different checks fail here. "11" and "0" are numbers outside 1 to 10 and fail the range
    // check; a word, a number too large for an int and an empty field already fail the conversion.
    const struct {
        const char16_t* typed;
        const char* message;
    } cases[] = {{u"11", "Enter an integer between 1 and 10."},
                 {u"0", "Enter an integer between 1 and 10."},
                 {u"seven", "Please enter an integer."},
                 {u"99999999999", "Please enter an integer."},
                 {u"", "Please enter an integer."}};
    for (const auto& c : cases) {
        MessageBoxes boxes;
        ScriptedDialog dialog;
        // Copied into a string that the first step captures by value and that is still at hand
        // afterwards to compare its length.
        const CString typed(c.typed);
        dialog.steps = {
            [typed](ScriptedDialog& d) { d.SetDlgItemText(kCount, typed); },
            [](ScriptedDialog& d) { d.Key(VK_RETURN); },
            [](ScriptedDialog& d) {
                // Runs after the refused Enter, which proves the dialog stayed open. The second
                // entry pushed is the number of selected characters, 2 for "11" and 0 for the
                // empty field.
                d.NoteFocus();
                DWORD start = 0, end = 0;
                ::SendMessage(::GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
                d.focusIds.push_back(static_cast<int>(end - start));
            },
            [](ScriptedDialog& d) { d.SetDlgItemText(kCount, u"3"); },
            [](ScriptedDialog& d) { d.Key(VK_RETURN); },
        };
        EXPECT_EQ(RunScript(dialog), IDOK) << c.message;
        // Exactly one message per case: a failed conversion ends the exchange, so the range check
        // does not add a second, and the corrected value passes silently.
        EXPECT_EQ(boxes.texts, std::vector<std::string>{c.message});
        ASSERT_EQ(dialog.focusIds.size(), 2u);
        EXPECT_EQ(dialog.focusIds[0], kCount) << "the failing field takes the focus";
        EXPECT_EQ(dialog.focusIds[1], typed.GetLength()) << "with its text selected";
        EXPECT_EQ(dialog.count, 3);
    }
}

TEST(MessageBoxes, TheAnswerHookSeesTextAndType)
{
    MessageBoxes boxes(IDNO);
    EXPECT_EQ(AfxMessageBox(u"Delete the album?", MB_YESNO | MB_ICONQUESTION), IDNO);
    // This form takes a string id, looks up the text and defaults to a plain OK box. The hook
    // gives its fixed answer whatever buttons the box has.
    EXPECT_EQ(AfxMessageBox(AFX_IDP_PARSE_INT), IDNO);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"Delete the album?", "Please enter an integer."}));
    EXPECT_EQ(boxes.types, (std::vector<UINT>{MB_YESNO | MB_ICONQUESTION, MB_OK}));
}

// Keys still to be delivered to the open box. A window procedure gets no context of its own, so
// they are shared through a global.
std::vector<std::pair<UINT, WPARAM>> g_keys;

// Gives the box's focus the next key, then queues itself for the one after.
LRESULT RelayProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_APP + 7)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    if (!g_keys.empty()) {
        // Handled here as the modal loop would, since posted messages overtake keys in the queue.
        MSG key{::GetFocus(), g_keys.front().first, g_keys.front().second, 0, 0, {0, 0}};
        // Taken off the list before it is handled, so code that pumps messages while handling it
        // cannot deliver the same key twice.
        g_keys.erase(g_keys.begin());
        if (!AfxPreTranslateMessage(&key)) {
            ::TranslateMessage(&key);
            ::DispatchMessage(&key);
        }
        ::PostMessage(hwnd, WM_APP + 7, 0, 0);
    }
    return 0;
}

// A hidden window of its own class, whose posted messages run inside the box's modal loop.
HWND RelayWindow(LPCTSTR className, WNDPROC proc)
{
    WNDCLASS wc;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = className;
    RegisterClass(&wc);
    return ::CreateWindowEx(0, className, u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
}

// Shows a real box and plays keys into it from inside its modal loop. The keys must end with one
// that closes the box, otherwise the call keeps waiting.
int BoxWithKeys(UINT type, std::vector<std::pair<UINT, WPARAM>> keys)
{
    // Created on the first call and kept, so the window class is registered once.
    static HWND relay = RelayWindow(u"DialogTestRelay", RelayProc);
    // The keys are stored and the first relay message is queued before the box opens; the message
    // then waits until the box's own loop fetches it.
    g_keys = std::move(keys);
    ::PostMessage(relay, WM_APP + 7, 0, 0);
    return ::MessageBox(nullptr, u"Replace the existing caption of the photo?", u"Lumivault", type);
}

TEST(MessageBoxes, ButtonsDefaultsAndKeys)
{
    // Esc gives the Cancel button if there is one, OK in a plain OK box and No in a Yes/No box
    // whichever button is the default. The Abort/Retry/Ignore case sends Esc first to show that it
    // leaves the box open, then answers with a mnemonic. The last case moves from Yes to No with
    // Tab.
    const struct {
        UINT type;
        std::vector<std::pair<UINT, WPARAM>> keys;
        int result;
    } cases[] = {
        {MB_OK, {{WM_KEYDOWN, VK_RETURN}}, IDOK},
        {MB_OK | MB_ICONINFORMATION, {{WM_KEYDOWN, VK_ESCAPE}}, IDOK},
        {MB_OKCANCEL, {{WM_KEYDOWN, VK_ESCAPE}}, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, {{WM_KEYDOWN, VK_RETURN}}, IDNO},
        {MB_YESNO, {{WM_KEYDOWN, VK_ESCAPE}}, IDNO},
        {MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {{WM_KEYDOWN, VK_ESCAPE}}, IDNO},
        {MB_YESNOCANCEL, {{WM_KEYDOWN, VK_ESCAPE}}, IDCANCEL},
        {MB_ABORTRETRYIGNORE, {{WM_KEYDOWN, VK_ESCAPE}, {WM_CHAR, u'r'}}, IDRETRY}, // no safe answer to Esc
        {MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3, {{WM_KEYDOWN, VK_RETURN}}, IDCANCEL},
        {MB_YESNOCANCEL, {{WM_KEYDOWN, VK_TAB}, {WM_KEYDOWN, VK_RETURN}}, IDNO},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoxWithKeys(c.type, c.keys), c.result) << c.type;
}

// What a message box showed while it was up: its caption, its place and its icon's pixels.
struct BoxSeen {
    CString caption;
    RECT rect{};
    // Stays empty when the box has no icon control.
    IconPixels icon;
};
BoxSeen g_boxSeen;

LRESULT InspectProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_APP + 8)
        return ::DefWindowProc(hwnd, message, wParam, lParam);
    // While the relay message runs, the box is up and is the active window, so no handle has to be
    // passed in.
    HWND box = ::GetActiveWindow();
    TCHAR caption[128] = {};
    ::GetWindowText(box, caption, 128);
    g_boxSeen.caption = caption;
    ::GetWindowRect(box, &g_boxSeen.rect);
    // Looks for the icon among the children by static type and copies its pixels now, while the
    // box that shows it still exists.
    for (HWND child = ::GetWindow(box, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
        if ((::GetWindowLong(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
            GetIconPixels(reinterpret_cast<HICON>(::SendMessage(child, STM_GETICON, 0, 0)), &g_boxSeen.icon);
    ::PostMessage(box, WM_COMMAND, IDOK, 0);
    return 0;
}

// Queues the inspection and then calls show, which must open a box with an OK button: the
// inspector closes it by posting that command, and the result is checked against IDOK.
BoxSeen InspectBox(const std::function<int()>& show)
{
    static HWND relay = RelayWindow(u"DialogTestInspector", InspectProc);
    // Cleared for each box, so an icon seen earlier cannot pass for one in a box that shows none.
    g_boxSeen = BoxSeen{};
    ::PostMessage(relay, WM_APP + 8, 0, 0);
    EXPECT_EQ(show(), IDOK);
    return g_boxSeen;
}

// Integer halves, so two centres may differ by one through rounding alone; the callers allow for
// that.
POINT Centre(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// Each pixel takes four bytes with the alpha last, so the scan reads bytes 3, 7, 11 and so on. No
// pixels at all counts as not opaque.
bool HasOpaquePixels(const IconPixels& icon)
{
    for (size_t i = 3; i < icon.pixels.size(); i += 4)
        if (icon.pixels[i] != 0)
            return true;
    return false;
}

TEST(MessageBoxes, TheCaptionIsTheProgramsTitleAndABoxWithoutOwnerSitsInTheMiddleOfTheScreen)
{
    const BoxSeen seen = InspectBox([] { return AfxMessageBox(u"Another instance of the program is currently running."); });
    EXPECT_EQ(seen.caption, CString(u"Lumivault"));
    const POINT centre = Centre(seen.rect);
    // Uses the work area of the monitor the box is on, which leaves out space reserved by task
    // bars.
    const RECT work = MonitorWorkArea(seen.rect);
    EXPECT_NEAR(centre.x, (work.left + work.right) / 2, 1);
    EXPECT_NEAR(centre.y, (work.top + work.bottom) / 2, 1);
    EXPECT_TRUE(seen.icon.pixels.empty()) << "a box of no icon type shows none";
}

TEST(MessageBoxes, ABoxWithAnOwnerSitsOnItAndShowsTheIconOfItsType)
{
    HWND owner = ::CreateWindowEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 700,
                                  500, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    // The question type is paired with OK and Cancel; all four therefore have the OK button the
    // inspector presses.
    for (UINT type : {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION, MB_ICONQUESTION | MB_OKCANCEL}) {
        SCOPED_TRACE(type);
        const BoxSeen seen = InspectBox([&] { return ::MessageBox(owner, u"Failed to open document.", u"Lumivault", type); });
        RECT ownerRect{};
        ::GetWindowRect(owner, &ownerRect);
        EXPECT_NEAR(Centre(seen.rect).x, Centre(ownerRect).x, 1);
        EXPECT_NEAR(Centre(seen.rect).y, Centre(ownerRect).y, 1);
        EXPECT_EQ(seen.icon.width, GetSystemMetrics(SM_CXICON));
        EXPECT_TRUE(HasOpaquePixels(seen.icon)) << "the system's icon, drawn";
    }
    ::DestroyWindow(owner);
}

TEST(DialogWidgets, AModalDialogStaysEnabledAndTopLevelWhileItsOwnerIsDisabled)
{
    HWND owner = ::CreateWindowEx(0, AfxRegisterWndClass(0), u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 600,
                                  400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    // Each flag starts at the opposite of what is expected, so the checks below fail if the step
    // never ran.
    struct Seen {
        bool ownerEnabled = true, dialogEnabled = false, dialogWindow = false, qtParent = true, controlEnabled = false;
    } seen;
    ScriptedDialog dialog;
    // Sampled inside the modal loop, because the owner is enabled again by the time DoModal
    // returns.
    dialog.steps = {[&](ScriptedDialog& d) {
        QWidget* widget = GetHostWidget(d.m_hWnd);
        ASSERT_NE(widget, nullptr);
        seen.ownerEnabled = GetHostWidget(owner)->isEnabled();
        seen.dialogEnabled = widget->isEnabled();
        seen.dialogWindow = widget->isWindow();
        // Qt disables the children of a widget along with it, so a Qt parent link to the owner
        // would draw the dialog into the owner's disabled state.
        seen.qtParent = widget->parentWidget() != nullptr;
        seen.controlEnabled = GetHostWidget(::GetDlgItem(d.m_hWnd, IDOK))->isEnabled();
    }};
    dialog.InitModalIndirect(TestTemplate(), CWnd::FromHandle(owner));
    EXPECT_EQ(dialog.DoModal(), -2);
    EXPECT_FALSE(seen.ownerEnabled) << "the modal loop disables the owner";
    EXPECT_TRUE(seen.dialogEnabled) << "but not the dialog it owns";
    EXPECT_TRUE(seen.controlEnabled);
    EXPECT_TRUE(seen.dialogWindow);
    EXPECT_FALSE(seen.qtParent);
    // The owner must be usable again once the dialog has ended.
    EXPECT_TRUE(GetHostWidget(owner)->isEnabled());
    ::DestroyWindow(owner);
}

TEST(DialogImage, RendersTheDialog)
{
    ScriptedDialog dialog;
    ASSERT_TRUE(dialog.CreateIndirect(TestTemplate()));
    dialog.ShowWindow(SW_SHOWNORMAL);
    ::SetFocus(::GetDlgItem(dialog.m_hWnd, kName));
    ::SetWindowText(::GetDlgItem(dialog.m_hWnd, kName), u"Summer 2026");
    ::CheckDlgButton(dialog.m_hWnd, kKeep, BST_CHECKED);
    ::CheckDlgButton(dialog.m_hWnd, kMedium, BST_CHECKED);
    TestSupport::TestFolder folder;
    const auto path = folder / "dialog.png";
    // Names a file in which to keep the picture for a look by eye. If the variable is not set, the
    // image goes into the test folder.
    const char* keep = std::getenv("LUMIVAULT_DIALOG_PNG");
    ASSERT_TRUE(SaveWindowImage(dialog.m_hWnd, keep != nullptr ? keep : path.c_str()));
    const QImage image = RenderWindowImage(dialog.m_hWnd);
    RECT client{};
    dialog.GetClientRect(&client);
    // Only a lower bound, so the image may be wider than the client area.
    EXPECT_GE(image.width(), client.right);
    // The check box's mark is dark on the window colour.
    const RECT box = ControlRect(dialog.m_hWnd, kKeep);
    bool dark = false;
    // Client coordinates are used directly as image pixels. Only the first 13 columns of the
    // control are searched, and a single pixel with a gray value below 60 is enough.
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.left + 13; ++x)
            dark = dark || qGray(image.pixel(x, y)) < 60;
    EXPECT_TRUE(dark);
    dialog.DestroyWindow();
}

} // namespace
