// Up-down controls: a press on an arrow is offered to the parent first, which may refuse it;
// an accepted step moves the position inside the range, writes it into the buddy and is told
// with WM_VSCROLL; positions the program sets tell nobody.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/controls/SpinButtonCtrl.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

// Presses the arrows of an up-down control tied to an edit box and checks the order of what the
// parent hears, the number in the box and the stored position. The parent writes the UDN_DELTAPOS
// offer and the WM_VSCROLL messages into one list, so their order can be compared directly. Press
// clears that list, sends a button down and up, pumps messages and returns the list. The parent's
// refuse flag decides how the offer is answered.
const bool g_qt = TestSupport::UseQtHost();

using Lines = std::vector<std::string>;

class SpinParent : public CWnd {
public:
    Lines events;
    // When true, OnDeltaPos answers 1, which stops the step; 0 lets it go ahead.
    bool refuse = false;

protected:
    void OnDeltaPos(NMHDR* header, LRESULT* result)
    {
        // iPos is the position before the step and iDelta the proposed change, so a step from 7 to
        // 8 is recorded as "delta 7 1".
        const auto* change = reinterpret_cast<NMUPDOWN*>(header);
        events.push_back("delta " + std::to_string(change->iPos) + " " + std::to_string(change->iDelta));
        *result = refuse ? 1 : 0;
    }
    void OnVScroll(UINT code, UINT position, CScrollBar*)
    {
        events.push_back("scroll " + std::to_string(code) + " " + std::to_string(position));
    }
    DECLARE_MESSAGE_MAP()
};

// The notification entry matches control id 701 only, so it must agree with the id given to
// spin.Create.
BEGIN_MESSAGE_MAP(SpinParent, CWnd)
ON_NOTIFY(UDN_DELTAPOS, 701, OnDeltaPos)
ON_WM_VSCROLL()
END_MESSAGE_MAP()

class SpinButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                    100, nullptr, nullptr));
        // The edit must be created before the up-down control, because UDS_AUTOBUDDY takes the
        // control just before it as the buddy.
        ASSERT_TRUE(buddy.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, RECT{10, 10, 70, 30}, &parent, 700));
        ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS,
                                RECT{70, 10, 84, 30}, &parent, 701));
        spin.SetRange(1, 32767);
    }
    void TearDown() override { parent.DestroyWindow(); }
    // A press on the upper (up) or lower (down) arrow.
    Lines Press(bool up)
    {
        parent.events.clear();
        CRect client;
        spin.GetClientRect(&client);
        // Y 1 falls in the upper arrow and two pixels above the bottom edge in the lower one. The
        // release uses the same point, so the press ends on the arrow it began on.
        spin.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.Width() / 2, up ? 1 : client.bottom - 2));
        spin.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.Width() / 2, up ? 1 : client.bottom - 2));
        TestSupport::PumpMessages();
        return parent.events;
    }
    CString BuddyText() const
    {
        CString text;
        buddy.GetWindowText(text);
        return text;
    }

    SpinParent parent;
    CEdit buddy;
    CSpinButtonCtrl spin;
};

TEST_F(SpinButton, TheRangeAndPositionGoBothWaysAndTellNobody)
{
    int lower = 0, upper = 0;
    spin.GetRange(lower, upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 32767);
    // The 32-bit calls are needed here: 100000 does not fit the 16-bit limits of SetRange.
    spin.SetRange32(-5, 100000);
    spin.GetRange32(lower, upper);
    EXPECT_EQ(lower, -5);
    EXPECT_EQ(upper, 100000);
    EXPECT_EQ(spin.SetPos32(250000), 0) << "the previous position";
    EXPECT_EQ(spin.GetPos32(), 100000) << "kept inside the range";
    EXPECT_EQ(spin.GetBuddy(), &buddy) << "the auto buddy is the control before it";
    EXPECT_TRUE(parent.events.empty());
}

TEST_F(SpinButton, AnArrowIsOfferedFirstThenMovesTheBuddysNumberUnlessRefused)
{
    // No position is set on the control, so the 7 in the first offer can only come from the
    // buddy's text.
    buddy.SetWindowText(u"7");
    // Code 4 carries the new position and code 8 ends the scroll when the button is released.
    EXPECT_EQ(Press(true), (Lines{"delta 7 1", "scroll 4 8", "scroll 8 8"}));
    EXPECT_EQ(BuddyText(), CString(u"8"));
    EXPECT_EQ(Press(false), (Lines{"delta 8 -1", "scroll 4 7", "scroll 8 7"}));
    parent.refuse = true;
    // A refused press yields the offer alone, without even the closing scroll message.
    EXPECT_EQ(Press(true), (Lines{"delta 7 1"}));
    EXPECT_EQ(BuddyText(), CString(u"7")) << "a refused step changes nothing";
    EXPECT_EQ(spin.GetPos32(), 7);
}

} // namespace
