// Unit edits: a length stays the same length whatever unit it is shown in; what is typed is read
// in the unit shown and kept inside the range; the spin beside a box steps the box's length, a
// tenth of an inch or a centimetre, or one millimetre, per click, and never its own position; the
// spinning edit's own arrows and the Up and Down keys step it, Enter takes the typed value in place
// of the dialog's default button, and the parent hears of each.
#include <gtest/gtest.h>

#include "outside/ui/UnitCtrl.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Input.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// The call matters, not the value, which nothing here reads: an initialiser at namespace scope
// sets up the Qt host before the tests run.
const bool g_qt = TestSupport::UseQtHost();

const OCUnit::UnitId kMm(OCUnit::Millimetre), kInch(OCUnit::Inch), kCm(OCUnit::Centimetre);

// A click on the upper or the lower arrow of an up-down.
void PressArrow(CSpinButtonCtrl& arrows, bool up)
{
    CRect client;
    arrows.GetClientRect(&client);
    // The client area starts at y = 0, so y = 1 falls on the upper arrow and bottom - 2 on the
    // lower one; with a client 20 pixels high that is y = 18.
    const LPARAM at = MAKELPARAM(client.Width() / 2, up ? 1 : client.bottom - 2);
    arrows.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    // The release follows before any message is pumped, so no timer for a held arrow can run in
    // between and one click stays one step.
    arrows.SendMessage(WM_LBUTTONUP, 0, at);
    TestSupport::PumpMessages();
}

class UnitCtrl : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The unit table and the precision are static state of OCUnit and outlive a test, so each
        // SetUp sets them again before a length is converted or shown.
        OCUnit::SetupTable(72000.0);
        OCUnit::SetPrecision(kInch, 3, 3, 0.005);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                    100, nullptr, nullptr));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, RECT{10, 10, 70, 30}, &parent, 700));
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS, RECT{70, 10, 84, 30}, &parent, 701));
        // The link is made once both windows exist. Through it a click on the spin changes the
        // edit's length.
        spin.SetUnitBuddy(&edit);
        edit.SetRange(OCUnit(0.0, kMm), OCUnit(500.0, kMm));
        // 101.6 mm is exactly 4 inches and 10.16 cm, so the tests can compare whole texts in each
        // unit.
        edit.SetValue(OCUnit(101.6, kMm));
    }
    // Destroying the parent window destroys its child windows too, so the edit and the spin need
    // no call of their own.
    void TearDown() override { parent.DestroyWindow(); }
    CString Shown() const
    {
        CString text;
        edit.GetWindowText(text);
        return text;
    }
    void Press(bool up) { PressArrow(spin, up); }

    CWnd parent;
    OUIUnitEditSpin edit;
    OUIUnitSpin spin{1};
};

TEST_F(UnitCtrl, TheLengthStaysWhenItsUnitChangesAndTypedTextIsReadInTheUnitShown)
{
    EXPECT_EQ(Shown(), CString(u"101.6"));
    edit.SetDisplayUnit(kInch);
    EXPECT_EQ(Shown(), CString(u"4"));
    EXPECT_NEAR(edit.GetValue().GetValue(kMm), 101.6, 1e-9);
    edit.SetValue(OCUnit(30.0, kMm));
    // 30 mm is 1.1811 inches, and the text shows 1.18, the nearest multiple of 0.005. A length
    // read back from that text would be 29.972 mm, so the next check proves that the stored length
    // is used.
    EXPECT_EQ(Shown(), CString(u"1.18"));
    EXPECT_DOUBLE_EQ(edit.GetValue().GetValue(kMm), 30.0) << "the length, not the rounded text shown";
    edit.SetDisplayUnit(kMm);
    EXPECT_EQ(Shown(), CString(u"30"));
    edit.SetValue(OCUnit(101.6, kMm));
    edit.SetDisplayUnit(kCm);
    EXPECT_EQ(Shown(), CString(u"10.16"));
    // Setting the text stands in for typing. GetValue reads it in the unit shown, so 15 means 15
    // cm, or 150 mm.
    edit.SetWindowText(u"15");
    EXPECT_NEAR(edit.GetValue().GetValue(kMm), 150.0, 1e-9) << "typed, read before the box is left";
    edit.SetWindowText(u"abc");
    // The 150 mm read from "15" was not stored: text without a number falls back to 101.6, the
    // last length given to SetValue.
    EXPECT_NEAR(edit.GetValue().GetValue(kMm), 101.6, 1e-9) << "no number keeps the length shown before";
    edit.SetWindowText(u"-3");
    EXPECT_NEAR(edit.GetValue().GetValue(kMm), 0.0, 1e-9) << "kept inside the range";
    // 90 cm is 900 mm, which is cut to the 500 mm maximum just as -3 was raised to the minimum of
    // 0.
    edit.SetWindowText(u"90");
    EXPECT_NEAR(edit.GetValue().GetValue(kMm), 500.0, 1e-9);
}

TEST_F(UnitCtrl, TheSpinStepsTheBoxsLengthInItsUnit)
{
    struct Case {
        OCUnit::UnitId unit;
        bool up;
        double millimetres;
    };
    // The step follows the unit shown: 4 inches go to 4.1, which is 104.14 mm, and 10.16 cm go
    // down to 10.06, which is 100.6 mm.
    const Case cases[] = {
        {kMm, true, 102.6},
        {kMm, false, 100.6},
        {kInch, true, 101.6 + 2.54},
        {kCm, false, 100.6},
    };
    for (const Case& c : cases) {
        // Each case starts again from 101.6 mm, so steps do not add up from one case to the next.
        edit.SetValue(OCUnit(101.6, kMm));
        edit.SetDisplayUnit(c.unit);
        const int position = spin.GetPos32();
        Press(c.up);
        EXPECT_NEAR(edit.GetValue().GetValue(kMm), c.millimetres, 1e-6) << c.unit.type << (c.up ? " up" : " down");
        EXPECT_EQ(spin.GetPos32(), position) << "the spin's own position stays";
    }
    edit.SetDisplayUnit(kMm);
    // A full step down would give -0.6 mm. The result is the minimum itself, so the step is cut
    // short rather than refused.
    edit.SetValue(OCUnit(0.4, kMm));
    Press(false);
    EXPECT_NEAR(edit.GetValue().GetValue(kMm), 0.0, 1e-9) << "no step below the range";
}

// A window that keeps the WM_COMMAND notifications its children send.
class RecordingParent : public CWnd {
public:
    std::vector<std::pair<UINT, UINT>> commands; // id, code

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word of wParam is the control's id and the high word its notification code. The
        // base class still gets the message, so normal command handling goes on.
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

class SpinningEdit : public ::testing::Test {
protected:
    static constexpr UINT Id = 5734;
    const OCUnit::UnitId plain{OCUnit::PlainNumber, 1.0};

    void SetUp() override
    {
        // Made by its class name, as editors made at run time are.
        RegisterStandardControls();
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                    100, nullptr, nullptr));
        ASSERT_TRUE(edit.CreateEx(WS_EX_CLIENTEDGE, u"Edit", nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                  CRect(0, 0, 0, 0), &parent, Id));
        // The edit was created with an empty rectangle, so its arrows must be placed when it gets
        // its size, not just at creation.
        edit.MoveWindow(CRect(10, 10, 130, 30));
        edit.SetDisplayUnit(plain);
        edit.SetRange(OCUnit(-10.0, plain), OCUnit(10.0, plain));
        edit.SetValue(OCUnit(4.0, plain));
        // Drops what creation and the first SetValue may have sent, so the tests count their own
        // notifications alone.
        parent.commands.clear();
    }
    void TearDown() override { parent.DestroyWindow(); }
    double Value() const { return edit.GetValue().GetValue(plain); }
    // Filters by id and code, because the edit's ordinary notifications, such as EN_CHANGE, land
    // in the same list.
    std::vector<UINT> CodesOf(UINT code) const
    {
        std::vector<UINT> found;
        for (const auto& [id, sent] : parent.commands)
            if (id == Id && sent == code)
                found.push_back(sent);
        return found;
    }
    void Click(bool up) { PressArrow(edit.GetArrows(), up); }

    RecordingParent parent;
    OUIUnitSpinningEdit edit;
};

TEST_F(SpinningEdit, ItsArrowsSitInsideItsRightEdgeAndMoveWithIt)
{
    CRect box, arrows;
    edit.GetWindowRect(&box);
    edit.GetArrows().GetWindowRect(&arrows);
    EXPECT_EQ(edit.GetArrows().GetParent(), &edit);
    EXPECT_EQ(arrows.Width(), OUIUnitSpinningEdit::ArrowsWidth);
    EXPECT_TRUE(box.PtInRect(arrows.TopLeft()) && arrows.right <= box.right && arrows.bottom <= box.bottom);
    // The width drops from 120 to 60. A child window moves along with its parent, but the right
    // edge is now nearer to the left one, so the arrows need a new place inside the edit.
    edit.MoveWindow(CRect(40, 50, 100, 70));
    edit.GetWindowRect(&box);
    edit.GetArrows().GetWindowRect(&arrows);
    EXPECT_TRUE(box.PtInRect(arrows.TopLeft()) && arrows.right <= box.right) << "placed again after a move";
}

TEST_F(SpinningEdit, ArrowsAndKeysStepTheValueInsideTheRangeAndTellTheParent)
{
    // The value goes 4, 5, 4, 3 with one notification per click; the two keys below bring the
    // count from three to five.
    Click(true);
    EXPECT_DOUBLE_EQ(Value(), 5.0);
    Click(false);
    Click(false);
    EXPECT_DOUBLE_EQ(Value(), 3.0);
    EXPECT_EQ(CodesOf(OUIUnitSpinningEdit::SpinValueStepped).size(), 3u);
    edit.SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_DOUBLE_EQ(Value(), 4.0);
    edit.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_DOUBLE_EQ(Value(), 3.0);
    EXPECT_EQ(CodesOf(OUIUnitSpinningEdit::SpinValueStepped).size(), 5u);
    edit.SetValue(OCUnit(10.0, plain));
    Click(true);
    EXPECT_DOUBLE_EQ(Value(), 10.0) << "no step past the maximum";
    EXPECT_EQ(edit.GetArrows().GetPos32(), 0) << "the arrows' own position never moves";
}

TEST_F(SpinningEdit, EnterTakesTheTypedValueRatherThanTheDialogsDefaultButton)
{
    MSG enter{edit.m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    // A dialog asks with WM_GETDLGCODE, passing the pending message in lParam, before it turns
    // Enter into its default button. DLGC_WANTMESSAGE claims the key for the edit.
    EXPECT_NE(edit.SendMessage(WM_GETDLGCODE, VK_RETURN, reinterpret_cast<LPARAM>(&enter)) & DLGC_WANTMESSAGE, 0);
    edit.SetWindowText(u"-2.9");
    edit.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_DOUBLE_EQ(Value(), -2.9);
    CString shown;
    edit.GetWindowText(shown);
    EXPECT_EQ(shown, CString(u"-2.9"));
    EXPECT_EQ(CodesOf(OUIUnitSpinningEdit::SpinValueEntered).size(), 1u);
    // 25 lies above the maximum of 10, so Enter stores 10 instead of rejecting the entry.
    edit.SetWindowText(u"25");
    edit.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_DOUBLE_EQ(Value(), 10.0) << "kept inside the range";
}

} // namespace
