// Unit edits: a length stays the same length whatever unit it is shown in; what is typed is read
// in the unit shown and kept inside the range; the spin beside a box steps the box's length, a
// tenth of an inch or a centimetre, or one millimetre, per click, and never its own position.
#include <gtest/gtest.h>

#include "outside/ui/UnitCtrl.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

const OCUnit::UnitId kMm(OCUnit::Millimetre), kInch(OCUnit::Inch), kCm(OCUnit::Centimetre);

class UnitCtrl : public ::testing::Test {
protected:
    void SetUp() override
    {
        OCUnit::SetupTable(72000.0);
        OCUnit::SetPrecision(kInch, 3, 3, 0.005);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                    100, nullptr, nullptr));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, RECT{10, 10, 70, 30}, &parent, 700));
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_ARROWKEYS, RECT{70, 10, 84, 30}, &parent, 701));
        spin.SetUnitBuddy(&edit);
        edit.SetRange(OCUnit(0.0, kMm), OCUnit(500.0, kMm));
        edit.SetValue(OCUnit(101.6, kMm));
    }
    void TearDown() override { parent.DestroyWindow(); }
    CString Shown() const
    {
        CString text;
        edit.GetWindowText(text);
        return text;
    }
    void Press(bool up)
    {
        CRect client;
        spin.GetClientRect(&client);
        const LPARAM at = MAKELPARAM(client.Width() / 2, up ? 1 : client.bottom - 2);
        spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        spin.SendMessage(WM_LBUTTONUP, 0, at);
        TestSupport::PumpMessages();
    }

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
    EXPECT_EQ(Shown(), CString(u"1.18"));
    EXPECT_DOUBLE_EQ(edit.GetValue().GetValue(kMm), 30.0) << "the length, not the rounded text shown";
    edit.SetDisplayUnit(kMm);
    EXPECT_EQ(Shown(), CString(u"30"));
    edit.SetValue(OCUnit(101.6, kMm));
    edit.SetDisplayUnit(kCm);
    EXPECT_EQ(Shown(), CString(u"10.16"));
    edit.SetWindowText(u"15");
    EXPECT_NEAR(edit.GetValue().GetValue(kMm), 150.0, 1e-9) << "typed, read before the box is left";
    edit.SetWindowText(u"abc");
    EXPECT_NEAR(edit.GetValue().GetValue(kMm), 101.6, 1e-9) << "no number keeps the length shown before";
    edit.SetWindowText(u"-3");
    EXPECT_NEAR(edit.GetValue().GetValue(kMm), 0.0, 1e-9) << "kept inside the range";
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
    const Case cases[] = {
        {kMm, true, 102.6},
        {kMm, false, 100.6},
        {kInch, true, 101.6 + 2.54},
        {kCm, false, 100.6},
    };
    for (const Case& c : cases) {
        edit.SetValue(OCUnit(101.6, kMm));
        edit.SetDisplayUnit(c.unit);
        const int position = spin.GetPos32();
        Press(c.up);
        EXPECT_NEAR(edit.GetValue().GetValue(kMm), c.millimetres, 1e-6) << c.unit.type << (c.up ? " up" : " down");
        EXPECT_EQ(spin.GetPos32(), position) << "the spin's own position stays";
    }
    edit.SetDisplayUnit(kMm);
    edit.SetValue(OCUnit(0.4, kMm));
    Press(false);
    EXPECT_NEAR(edit.GetValue().GetValue(kMm), 0.0, 1e-9) << "no step below the range";
}

} // namespace
